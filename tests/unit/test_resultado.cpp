// The clipping run's drawing on the canvas, on memory bitmaps: the outline,
// the midpoint crosses and the segment parts in their colours for the cases
// of the square example, and the drawing's guards (edge count, far-off
// coordinates, lists with no edge).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>

#include "app/nucleo/convexo.h"
#include "app/lienzo.h"
#include "app/cargador.h"
#include "app/nucleo/poligono.h"
#include "app/ejecutar.h"
#include "tests/unit/apoyo.h"

namespace {

struct Punto {
   int x, y;
};

Poligono hace_poligono(std::initializer_list<Punto> puntos)
{
   Poligono p = {};
   for (Punto q : puntos) {
      p.x[p.num_vertices] = q.x;
      p.y[p.num_vertices] = q.y;
      p.num_vertices++;
   }
   return p;
}

Poligono cuadrado() { return hace_poligono({{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}); }

int verde() { return makecol(0, 255, 64); }
int rojo() { return makecol(255, 0, 0); }
int magenta() { return makecol(255, 64, 255); }
int amarillo() { return makecol(255, 255, 64); }
int azul() { return makecol(0, 64, 255); }

long cuenta(BITMAP *b, int color)
{
   long n = 0;
   for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) n += (b->line[y][x] == color);
   return n;
}

// The five colours are different entries of the working palette, and none is
// the grid's grey: otherwise the checks below would prove nothing.
TEST(Colores, SonDistintos)
{
   int c[] = {verde(), rojo(), magenta(), amarillo(), azul(), gris(51), 0};
   for (int i = 0; i < 7; i++)
      for (int j = i + 1; j < 7; j++) EXPECT_NE(c[i], c[j]) << i << " " << j;
}

// Float coordinates as pixel coordinates: truncation toward zero, saturated
// only where an int cannot hold the value, NaN as 0.
TEST(TruncaCoordenada, TruncaHaciaCeroYSatura)
{
   const float inf = INFINITY;
   const struct {
      float v;
      int esperado;
   } casos[] = {
      {2.9f, 2},          {-2.9f, -2},         {0.5f, 0},           {-0.5f, 0},
      {207.99f, 207},     {-1.0f, -1},         {1.999e9f, 1999000064}, {2.0e9f, 2000000000},
      {2.1e9f, 2100000000}, {-2.1e9f, -2100000000}, {2147483520.0f, 2147483520},
      {-2147483648.0f, INT_MIN}, {2147483648.0f, INT_MAX}, {-2147483904.0f, INT_MIN},
      {3.0e38f, INT_MAX}, {inf, INT_MAX}, {-inf, INT_MIN}, {NAN, 0},
   };
   for (const auto &c : casos) EXPECT_EQ(trunca_coordenada(c.v), c.esperado) << c.v;
}

class Resultado : public ::testing::Test {
protected:
   static void SetUpTestSuite()
   {
      for (int c = 0; c < 256; c++)
         for (int j = 0; j < 16; j++) fuente.datos[16 * c + j] = (j == 3) ? 0x81 : 0;
      lienzo = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   }
   static void TearDownTestSuite() { destroy_bitmap(lienzo); }

   // The whole run's computation and drawing for p and the segment.
   void ejecuta(const Poligono &p, int x0, int y0, int x1, int y1)
   {
      clear_to_color(lienzo, 77);   // must all be wiped
      recorta_segmento(p, x0, y0, x1, y1, r);
      dibuja_resultado(p, x0, y0, x1, y1, r, &fuente, lienzo);
   }
   int px(int x, int y) { return getpixel(lienzo, x, y); }

   static Fuente fuente;
   static BITMAP *lienzo;
   ResultadoRecorte r;
};
Fuente Resultado::fuente;
BITMAP *Resultado::lienzo = nullptr;

// The square's outline and its four crosses: the same in every case.
void comprueba_cuadrado(BITMAP *l)
{
   EXPECT_EQ(getpixel(l, 150, 100), makecol(0, 255, 64));
   EXPECT_EQ(getpixel(l, 300, 260), makecol(0, 255, 64));
   EXPECT_EQ(getpixel(l, 250, 300), makecol(0, 255, 64));
   EXPECT_EQ(getpixel(l, 100, 120), makecol(0, 255, 64));
   const Punto medios[] = {{200, 100}, {300, 200}, {200, 300}, {100, 200}};
   for (Punto m : medios) {
      for (int d = -2; d <= 2; d++) {
         EXPECT_EQ(getpixel(l, m.x + d, m.y), makecol(255, 0, 0)) << m.x + d << "," << m.y;
         EXPECT_EQ(getpixel(l, m.x, m.y + d), makecol(255, 0, 0)) << m.x << "," << m.y + d;
      }
      // Along the edge, the outline goes on past the cross's arm.
      bool horizontal = (m.y == 100 || m.y == 300);
      EXPECT_EQ(getpixel(l, m.x + 3 * horizontal, m.y + 3 * !horizontal), makecol(0, 255, 64))
         << "la cruz mide 5";
   }
}

TEST_F(Resultado, EjemploDelCuadrado)
{
   ejecuta(cuadrado(), 50, 200, 400, 250);
   ASSERT_EQ(r.dentro, 1);
   comprueba_cuadrado(lienzo);
   EXPECT_EQ(px(50, 200), magenta());
   EXPECT_EQ(px(100, 207), amarillo());   // PE
   EXPECT_EQ(px(200, 221), amarillo());
   EXPECT_EQ(px(300, 235), magenta());    // PL: the last part starts there
   EXPECT_EQ(px(360, 244), magenta());
   EXPECT_EQ(px(400, 250), magenta());
   EXPECT_EQ(cuenta(lienzo, azul()), 0);
   // The grid under the drawing and the cleared background.
   EXPECT_EQ(px(50, 400), gris(51));
   EXPECT_EQ(px(33, 433), 0);
   EXPECT_EQ(cuenta(lienzo, 77), 0);
}

TEST_F(Resultado, SegmentoDentroAmarilloConSuUltimoPixelMagenta)
{
   ejecuta(cuadrado(), 150, 150, 250, 250);
   ASSERT_EQ(r.dentro, 1);
   comprueba_cuadrado(lienzo);
   EXPECT_EQ(px(150, 150), amarillo());
   EXPECT_EQ(px(200, 200), amarillo());
   EXPECT_EQ(px(249, 249), amarillo());
   EXPECT_EQ(px(250, 250), magenta());
   EXPECT_EQ(cuenta(lienzo, magenta()), 1);
   EXPECT_EQ(cuenta(lienzo, amarillo()), 100);
}

TEST_F(Resultado, SegmentoQueCruzaDeLadoALado)
{
   ejecuta(cuadrado(), 50, 150, 350, 150);
   ASSERT_EQ(r.dentro, 1);
   comprueba_cuadrado(lienzo);
   for (int x = 50; x < 100; x++) EXPECT_EQ(px(x, 150), magenta()) << x;
   for (int x = 100; x < 300; x++) EXPECT_EQ(px(x, 150), amarillo()) << x;
   for (int x = 300; x <= 350; x++) EXPECT_EQ(px(x, 150), magenta()) << x;
   EXPECT_EQ(px(351, 150), gris(51));   // grid line y = 150 beyond the end
   EXPECT_EQ(px(49, 150), gris(51));
}

// Segments that miss: drawn whole in blue, nothing yellow or magenta.
struct CasoFallo {
   const char *nombre;
   int x0, y0, x1, y1;
   Punto azules[3];
};

TEST_F(Resultado, SegmentosQueNoTocanElCuadradoVanEnAzul)
{
   const CasoFallo casos[] = {
      {"junto al lado izquierdo", 20, 150, 60, 250, {{20, 150}, {40, 200}, {60, 250}}},
      {"paralelo al lado de arriba", 50, 50, 350, 50, {{50, 50}, {200, 50}, {350, 50}}},
      {"por fuera de la esquina", 0, 150, 150, 0, {{0, 150}, {75, 75}, {150, 0}}},
      {"lejos a la derecha", 500, 500, 900, 100, {{500, 500}, {700, 300}, {900, 100}}},
   };
   for (const auto &c : casos) {
      SCOPED_TRACE(c.nombre);
      ejecuta(cuadrado(), c.x0, c.y0, c.x1, c.y1);
      EXPECT_EQ(r.dentro, 0);
      comprueba_cuadrado(lienzo);
      for (Punto q : c.azules) EXPECT_EQ(px(q.x, q.y), azul()) << q.x << "," << q.y;
      EXPECT_EQ(cuenta(lienzo, amarillo()), 0);
      EXPECT_EQ(cuenta(lienzo, magenta()), 0);
   }
}

TEST_F(Resultado, ElSentidoDelPoligonoNoCambiaElDibujo)
{
   ejecuta(cuadrado(), 50, 200, 400, 250);
   BITMAP *directo = copia_bitmap(lienzo);
   Poligono inverso = hace_poligono({{100, 100}, {100, 300}, {300, 300}, {300, 100}, {100, 100}});
   ejecuta(inverso, 50, 200, 400, 250);
   // Same pixels, but for the crosses: each one sits on the other edge's
   // midpoint, which is the same point. The whole canvas must agree.
   EXPECT_EQ(pixeles_distintos(directo, lienzo), 0);
   destroy_bitmap(directo);
}

TEST_F(Resultado, VerticesAlineados)
{
   // A square with an extra vertex in the middle of its top side: that edge
   // has turn 0 and still gets an inward normal.
   Poligono p = hace_poligono({{0, 0}, {100, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}});
   ejecuta(p, -50, 100, 250, 100);
   ASSERT_EQ(r.dentro, 1);
   EXPECT_EQ(px(10, 100), amarillo());
   EXPECT_EQ(px(150, 100), amarillo());
   EXPECT_EQ(px(230, 100), magenta());
   EXPECT_EQ(px(50, 0), rojo());
   EXPECT_EQ(px(150, 0), rojo());
   // Five crosses of 9 pixels; those at (50, 0), (150, 0) and (0, 100) lose
   // 2 pixels off the canvas, and the segment covers the row y = 100 of the
   // crosses at (0, 100) and (200, 100).
   EXPECT_EQ(cuenta(lienzo, rojo()), 7 + 7 + 4 + 4 + 9);
}

TEST_F(Resultado, CasiCirculoDe499Aristas)
{
   // The sample file: 500 entries, convex, its segment crossing it.
   ASSERT_EQ(carga_poligono(DIR_FUENTES "/ejemplos/circulo.txt"), 1);
   Poligono p = poligono;
   ASSERT_EQ(p.num_vertices, 500);
   ASSERT_EQ(es_convexo(p), 1);
   int x0 = (int)segmento.x0, y0 = (int)segmento.y0, x1 = (int)segmento.x1, y1 = (int)segmento.y1;
   ejecuta(p, x0, y0, x1, y1);
   ASSERT_EQ(r.num_aristas, 499);
   ASSERT_EQ(r.dentro, 1);
   EXPECT_EQ(px(x0, y0), magenta());
   int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;   // the line's pixel there: ym or a neighbour
   EXPECT_TRUE(px(xm, ym - 1) == amarillo() || px(xm, ym) == amarillo() || px(xm, ym + 1) == amarillo());
   EXPECT_EQ(px(x1, y1), magenta());
   EXPECT_EQ(px(p.x[0] + 5, p.y[0]), verde());   // first edge (950, 170)-(967, 171)
   EXPECT_EQ(cuenta(lienzo, azul()), 0);

   // The whole canvas against a model drawn from the file's numbers: the
   // grid, the outline with the library's line, a 5 x 5 cross at each edge's
   // midpoint (exact in float for these coordinates, truncated) and the
   // segment's three parts through the computed entering and leaving points.
   BITMAP *modelo = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   dibuja_rejilla(modelo, &fuente);
   for (int i = 1; i < p.num_vertices; i++)
      line(modelo, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i], verde());
   for (int i = 1; i < p.num_vertices; i++) {
      int mx = (int)(((float)p.x[i - 1] + (float)p.x[i]) / 2.0f);
      int my = (int)(((float)p.y[i - 1] + (float)p.y[i]) / 2.0f);
      hline(modelo, mx - 2, my, mx + 2, rojo());
      vline(modelo, mx, my - 2, my + 2, rojo());
   }
   int ex = (int)r.PE_x, ey = (int)r.PE_y, lx = (int)r.PL_x, ly = (int)r.PL_y;
   line(modelo, x0, y0, ex, ey, magenta());
   line(modelo, ex, ey, lx, ly, amarillo());
   line(modelo, lx, ly, x1, y1, magenta());
   EXPECT_EQ(pixeles_distintos(modelo, lienzo), 0);
   EXPECT_EQ(cuenta(lienzo, rojo()), cuenta(modelo, rojo()));
   destroy_bitmap(modelo);
}

TEST_F(Resultado, LasCrucesNoPasanDeLasAristasDelPoligono)
{
   // A result that claims more edges than the polygon has: only the
   // polygon's own four crosses are drawn.
   Poligono p = cuadrado();
   recorta_segmento(p, 50, 200, 400, 250, r);
   r.num_aristas = 400;
   for (int e = 4; e < 400; e++) {
      r.arista[e].medio_x = 1000.0f;
      r.arista[e].medio_y = 1000.0f;
   }
   clear(lienzo);
   dibuja_resultado(p, 50, 200, 400, 250, r, &fuente, lienzo);
   EXPECT_EQ(cuenta(lienzo, rojo()), 4 * 9);
   EXPECT_NE(px(1000, 1000), rojo());
}

TEST_F(Resultado, ListasSinAristasNoSeIndexanFuera)
{
   // A count beyond the arrays or below zero draws no outline and no cross.
   for (int n : {-7, 0, 1, 600}) {
      Poligono p = cuadrado();
      p.num_vertices = n;
      ResultadoRecorte falso = {};
      falso.num_aristas = n > 0 ? n - 1 : 0;
      falso.dentro = 0;
      clear(lienzo);
      if (n == 600) {
         // The outline stops at the arrays' end (500 entries); the result's
         // count still says 599 edges.
         for (int i = 5; i < MAX_VERTICES; i++) {
            p.x[i] = 100;
            p.y[i] = 100;
         }
      }
      dibuja_resultado(p, 10, 10, 20, 10, falso, &fuente, lienzo);
      SCOPED_TRACE(n);
      EXPECT_EQ(px(15, 10), azul());
      if (n <= 1) {
         EXPECT_EQ(cuenta(lienzo, verde()), 0);
         EXPECT_EQ(cuenta(lienzo, rojo()), 0);
      }
   }
}

TEST_F(Resultado, ExtremoLejanoNoTuerceElSegmento)
{
   // P1 beyond 2e9 but within the int range: the line y = x / 2 enters the
   // square at (200, 100) and leaves it at (300, 150), as drawn, whichever
   // way the square is listed (the float tL times 2.1e9 lands just below 300
   // in one of them).
   ejecuta(cuadrado(), 0, 0, 2100000000, 1050000000);
   ASSERT_EQ(r.dentro, 1);
   EXPECT_EQ(r.pixeles.PE_x, 200);
   EXPECT_EQ(r.pixeles.PE_y, 100);
   EXPECT_EQ(r.pixeles.PL_x, 300);
   EXPECT_EQ(r.pixeles.PL_y, 150);
   {
      Poligono inverso = cuadrado();
      for (int i = 0; i < 5; i++) {
         inverso.x[i] = cuadrado().x[4 - i];
         inverso.y[i] = cuadrado().y[4 - i];
      }
      ResultadoRecorte q;
      recorta_segmento(inverso, 0, 0, 2100000000, 1050000000, q);
      ASSERT_EQ(q.dentro, 1);
      EXPECT_EQ(q.pixeles.PE_x, 200);
      EXPECT_EQ(q.pixeles.PE_y, 100);
      EXPECT_EQ(q.pixeles.PL_x, 300);
      EXPECT_EQ(q.pixeles.PL_y, 150);
   }
   // The segment is drawn over the cross at (200, 100), where it enters.
   EXPECT_EQ(px(0, 0), magenta());
   EXPECT_EQ(px(100, 50), magenta());
   EXPECT_EQ(px(202, 101), amarillo());
   EXPECT_EQ(px(250, 125), amarillo());
   EXPECT_EQ(px(298, 149), amarillo());
   EXPECT_EQ(px(400, 200), magenta());
   EXPECT_EQ(px(2046, 1023), magenta());
   EXPECT_EQ(cuenta(lienzo, azul()), 0);
}

TEST_F(Resultado, LaParteDeDentroNuncaSaleDelSegmento)
{
   // Convex by its turns (the last two vertices within a unit of the lines
   // before them). The exact tL is a hair above tE = 0: the inside part is
   // the pixel of P0. The float tL, -0.000165, put PL at (1, 0), before P0,
   // and the drawing ran yellow from (2, 1) back to (1, 0) and magenta from
   // there to P1.
   ejecuta(hace_poligono({{0, 8}, {0, 0}, {500500, 200}, {0, 1}}), 2, 1, 6, 51);
   ASSERT_EQ(r.dentro, 1);
   EXPECT_LT(r.tL, r.tE);
   EXPECT_EQ(r.pixeles.PE_x, 2);
   EXPECT_EQ(r.pixeles.PE_y, 1);
   EXPECT_EQ(r.pixeles.PL_x, 2);
   EXPECT_EQ(r.pixeles.PL_y, 1);
   // Drawn: the one-pixel yellow part under the magenta outer part to P1.
   EXPECT_EQ(px(2, 1), magenta());
   EXPECT_EQ(px(6, 51), magenta());
   EXPECT_NE(px(1, 0), magenta());
   EXPECT_EQ(cuenta(lienzo, amarillo()), 0);
}

TEST_F(Resultado, CoordenadasLejanasSeDibujanYAcabanPronto)
{
   // An outline between points 2^31 apart crosses the canvas on its diagonal.
   Poligono p = hace_poligono({{-2000000000, -2000000000}, {2000000000, 2000000000}, {-2000000000, -2000000000}});
   ResultadoRecorte sin = {};
   clear(lienzo);
   dibuja_resultado(p, -2000000000, 2000002047, 2000000000, -1999997953, sin, &fuente, lienzo);
   for (int k : {0, 1000, 2047}) EXPECT_EQ(px(k, k), verde()) << k;
   // The blue segment runs on the other diagonal, x + y = 2047.
   for (int k : {0, 1000, 2047}) EXPECT_EQ(px(k, 2047 - k), azul()) << k;
}

TEST_F(Resultado, CrucesEnLosExtremosDelRangoDeEnteros)
{
   // Midpoints at INT_MIN and INT_MAX: the crosses' arms stay within the int
   // range (an overflow under the sanitizers) and none of them reaches the
   // canvas. The two long edges' midpoint is (-0.5, -0.5), drawn at (0, 0):
   // only that cross shows, its five pixels on the canvas.
   Poligono p = hace_poligono({{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                               {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}});
   ResultadoRecorte sin = {};
   recorta_segmento(p, 0, 10, 10, 10, sin);
   ASSERT_EQ(sin.num_aristas, 4);
   EXPECT_EQ(trunca_coordenada(sin.arista[0].medio_x), INT_MIN);
   EXPECT_EQ(trunca_coordenada(sin.arista[2].medio_y), INT_MAX);
   clear(lienzo);
   dibuja_resultado(p, 0, 10, 10, 10, sin, &fuente, lienzo);
   EXPECT_EQ(cuenta(lienzo, rojo()), 5);
   for (Punto q : {Punto{0, 0}, Punto{1, 0}, Punto{2, 0}, Punto{0, 1}, Punto{0, 2}})
      EXPECT_EQ(px(q.x, q.y), rojo()) << q.x << "," << q.y;
   for (int k : {3, 1000, 2047}) EXPECT_EQ(px(k, k), verde()) << k;
}

TEST_F(Resultado, CrucesEnLosExtremosDelRangoQuedanFuera)
{
   // Midpoints at the ends of the int range: each cross lies off the canvas,
   // and no arm wraps round the range to run across it.
   Poligono p = hace_poligono({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX},
                               {INT_MIN, INT_MIN}});
   const float medios[4][2] = {
      {100.0f, -2147483648.0f}, {2147483648.0f, 100.0f}, {100.0f, 2147483648.0f}, {-2147483648.0f, 100.0f}};
   ResultadoRecorte falso = {};
   falso.num_aristas = 4;
   for (int e = 0; e < 4; e++) {
      falso.arista[e].medio_x = medios[e][0];
      falso.arista[e].medio_y = medios[e][1];
   }
   clear(lienzo);
   dibuja_resultado(p, 10, 10, 20, 10, falso, &fuente, lienzo);
   EXPECT_EQ(cuenta(lienzo, rojo()), 0);
   EXPECT_EQ(px(15, 10), azul());
}

}  // namespace
