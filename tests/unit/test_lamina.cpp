// The core's raster against the drawing library and the main program, pixel
// for pixel on memory bitmaps: lines (every octant, clipped, far off), boxes,
// the font, the canvas's grid, and the verdict's canvas layer against the
// main program's drawing of the result; then the core's picture of a step:
// the normal's arrow and the tick where the workbench has always put them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "app/lienzo.h"
#include "app/nucleo/dibujo_paso.h"
#include "app/nucleo/lamina.h"
#include "app/nucleo/recorte.h"
#include "app/ejecutar.h"
#include "gui/fuente.h"
#include "tests/unit/apoyo.h"

namespace {

const Fuente &fuente() { return fuente_de_datos(); }

Lamina lamina(Bitmap &b) { return lamina_de(b.b->line, b.b->w, b.b->h); }

const int *colores() { return colores_de_tintas(); }

}  // namespace

TEST(Lamina, LineasComoLasDeLaBiblioteca)
{
   prepara_allegro_sin_pantalla();
   // Every octant, both directions, points, axis-parallel lines, lines that
   // start or end outside the clip or pass it by; then many at random.
   struct Caso { int x1, y1, x2, y2; };
   std::vector<Caso> casos = {{10, 10, 10, 10}, {5, 5, 90, 20}, {90, 20, 5, 5},   {5, 20, 90, 5},
                              {20, 5, 30, 90},  {30, 90, 20, 5}, {30, 5, 20, 90}, {0, 50, 99, 50},
                              {50, 0, 50, 79},  {-40, -30, 140, 110}, {150, 10, -60, 70}, {-5, 100, 200, -20},
                              {10, 10, 11, 30}, {10, 10, 30, 11}, {60, 60, 40, 40}, {-30, 40, -10, 60}};
   std::mt19937 azar(17);
   std::uniform_int_distribution<int> coord(-60, 160);
   for (int i = 0; i < 3000; i++) casos.push_back({coord(azar), coord(azar), coord(azar), coord(azar)});
   for (const Caso &c : casos) {
      Bitmap hecho(100, 80), esperado(100, 80);
      Lamina l = lamina(hecho);
      lamina_recorte(l, 7, 5, 88, 70);
      set_clip_rect(esperado.b, 7, 5, 88, 70);
      lamina_linea(l, c.x1, c.y1, c.x2, c.y2, 9);
      line(esperado.b, c.x1, c.y1, c.x2, c.y2, 9);
      ASSERT_EQ(diferencias(hecho.b, esperado.b), "") << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
   }
}

TEST(Lamina, CajasYTextoComoLaBibliotecaYElToolkit)
{
   prepara_allegro_sin_pantalla();
   struct Caso { int x1, y1, x2, y2; };
   const Caso casos[] = {{10, 10, 30, 20}, {30, 20, 10, 10}, {-5, -5, 50, 40}, {90, 70, 120, 90}, {40, 30, 40, 30}};
   for (const Caso &c : casos) {
      Bitmap hecho(100, 80), esperado(100, 80);
      Lamina l = lamina(hecho);
      lamina_recorte(l, 2, 3, 95, 75);
      set_clip_rect(esperado.b, 2, 3, 95, 75);
      lamina_caja(l, c.x1, c.y1, c.x2, c.y2, 5);
      rect(esperado.b, c.x1, c.y1, c.x2, c.y2, 5);
      lamina_caja_llena(l, c.x1 + 3, c.y1 + 3, c.x2 - 3, c.y2 - 3, 6);
      rectfill(esperado.b, c.x1 + 3, c.y1 + 3, c.x2 - 3, c.y2 - 3, 6);
      EXPECT_EQ(diferencias(hecho.b, esperado.b), "") << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
   }
   // Text, also cut by the clip and with code page 437 letters.
   Bitmap hecho(200, 60), esperado(200, 60);
   Lamina l = lamina(hecho);
   lamina_recorte(l, 4, 4, 150, 40);
   set_clip_rect(esperado.b, 4, 4, 150, 40);
   lamina_texto(l, fuente().datos, -3, 30, "P0 (50, 200) v\x82rtice \xA4", 7);
   GUI_texto(-3, 30, 7, &fuente(), "P0 (50, 200) v\x82rtice \xA4", esperado.b);
   lamina_texto(l, fuente().datos, 20, 2, "tE", 8, 1);
   GUI_texto_n(20, 2, 8, &fuente(), "tE", 1, esperado.b);
   EXPECT_EQ(diferencias(hecho.b, esperado.b), "");
}

TEST(Lamina, LaRejillaDelLienzo)
{
   prepara_allegro_sin_pantalla();
   Bitmap hecho(TAM_LIENZO, TAM_LIENZO), esperado(TAM_LIENZO, TAM_LIENZO);
   clear_to_color(hecho.b, 3);
   Lamina l = lamina(hecho);
   lamina_rejilla(l, fuente().datos, 0, makecol(51, 51, 51));
   dibuja_rejilla(esperado.b, &fuente());
   EXPECT_EQ(diferencias(hecho.b, esperado.b), "");
}

// The grid drawn a rectangle at a time, as the page draws it where a view
// needs it: pieces of several sizes (some across the labels, some past the
// canvas's edge) give the whole grid's pixels, and nothing outside a piece
// is touched before its turn.
TEST(Lamina, LaRejillaAPedazos)
{
   prepara_allegro_sin_pantalla();
   Bitmap entera(TAM_LIENZO, TAM_LIENZO);
   Lamina l = lamina(entera);
   lamina_rejilla(l, fuente().datos, 0, makecol(51, 51, 51));
   for (int lado : {128, 300, 997}) {
      Bitmap pedazos(TAM_LIENZO, TAM_LIENZO);
      clear_to_color(pedazos.b, 3);
      for (int y = -lado / 3; y < TAM_LIENZO; y += lado)
         for (int x = -lado / 2; x < TAM_LIENZO; x += lado) {
            Lamina p = lamina(pedazos);
            lamina_recorte(p, x, y, x + lado - 1, y + lado - 1);
            lamina_rejilla(p, fuente().datos, 0, makecol(51, 51, 51));
            // The rows below this piece and the rest of its row of pieces
            // are still the first clear.
            int xs = x + lado, ys = y + lado;
            if (xs < TAM_LIENZO) {
               ASSERT_EQ(getpixel(pedazos.b, xs, y < 0 ? 0 : y), 3) << lado << " " << x << "," << y;
            }
            if (ys < TAM_LIENZO) {
               ASSERT_EQ(getpixel(pedazos.b, x < 0 ? 0 : x, ys), 3) << lado << " " << x << "," << y;
            }
         }
      EXPECT_EQ(diferencias(pedazos.b, entera.b), "") << lado;
   }
   // Rectangles whose sides fall on and about the edges of the labels' cells
   // (rows 0, 500, ... and their numbers' columns): inside, the whole grid's
   // pixels; on the ring just outside, the first clear.
   Bitmap trozo(TAM_LIENZO, TAM_LIENZO);
   for (int base = 0; base <= 2000; base += 500)
      for (int d = -2; d <= 34; d++) {
         const int r[2][4] = {{base - 40, base + d, base + 60, base + d + 50},
                              {base + d, base - 40, base + d + 50, base + 60}};
         for (const auto &c : r) {
            clear_to_color(trozo.b, 3);
            Lamina p = lamina(trozo);
            lamina_recorte(p, c[0], c[1], c[2], c[3]);
            lamina_rejilla(p, fuente().datos, 0, makecol(51, 51, 51));
            auto dentro = [](int v) { return v < 0 ? 0 : v > TAM_LIENZO - 1 ? TAM_LIENZO - 1 : v; };
            EXPECT_EQ(diferencias(trozo.b, entera.b, dentro(c[0]), dentro(c[1]), dentro(c[2]), dentro(c[3])), "")
               << c[0] << "," << c[1];
            for (int x = c[0] - 1; x <= c[2] + 1; x++)
               for (int y = c[1] - 1; y <= c[3] + 1; y++) {
                  bool anillo = x < c[0] || x > c[2] || y < c[1] || y > c[3];
                  if (anillo && x >= 0 && y >= 0 && x < TAM_LIENZO && y < TAM_LIENZO) {
                     ASSERT_EQ(getpixel(trozo.b, x, y), 3) << x << "," << y;
                  }
               }
         }
      }
}

// The verdict's canvas layer is the main program's picture of the result:
// the samples, a miss, a point inside, and ends far off the canvas.
TEST(DibujoPaso, ElVeredictoEsElDibujoDelProgramaPrincipal)
{
   prepara_allegro_sin_pantalla();
   struct Caso { std::vector<int> p; int x0, y0, x1, y1; };
   const Caso casos[] = {
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 50, 200, 400, 250},
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 150, 150, 250, 250},
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 350, 50, 400, 250},
      {{200, 100, 350, 350, 50, 350, 200, 100}, 0, 300, 400, 200},
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 200, 200, 200, 200},
      {{100, 100, 1900, 100, 1900, 1900, 100, 1900, 100, 100}, -2000000000, 1000, 2000000000, 1200},
   };
   static Leccion leccion;
   for (const Caso &c : casos) {
      Poligono p = hace_poligono(c.p);
      prepara_leccion(p, c.x0, c.y0, c.x1, c.y1, leccion);
      ASSERT_TRUE(leccion.convexidad.convexo);
      Bitmap hecho(TAM_LIENZO, TAM_LIENZO), esperado(TAM_LIENZO, TAM_LIENZO);
      static DibujoPaso d;
      VistaPaso v{0, 0, 1, CajaRotulo{0, 0, 799, 599}, 1, 1};
      dibuja_paso(leccion, num_pasos_leccion(leccion) - 1, v, 1, d);
      EXPECT_EQ(d.num_pantalla, 0);
      Lamina l = lamina(hecho);
      lamina_rejilla(l, fuente().datos, 0, makecol(51, 51, 51));
      pinta_lienzo(d, colores(), l);
      dibuja_resultado(p, c.x0, c.y0, c.x1, c.y1, leccion.recorte, &fuente(), esperado.b);
      EXPECT_EQ(diferencias(hecho.b, esperado.b), "") << c.x0 << "," << c.y0;
   }
}

// Step 2 of the square (edge 1, the right side): the normal's arrow from
// M = (300, 200) 30 pixels left with its head at +-30 degrees, and the
// upright tick where t1 = 5/7 falls, at (300, 221.4) on screen.
TEST(DibujoPaso, LaFlechaYLaMarcaDeUnaArista)
{
   static Leccion leccion;
   prepara_leccion(hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100}), 50, 200, 400, 250, leccion);
   static DibujoPaso d;
   for (int zoom : {1, 2}) {
      VistaPaso v{0, 0, zoom, CajaRotulo{0, 0, 999, 999}, 1, 1};
      dibuja_paso(leccion, 2, v, 1, d);
      int o = (zoom - 1) / 2;
      int mx = 300 * zoom + o, my = 200 * zoom + o;
      const int esperadas[3][4] = {{mx, my, mx - 30, my}, {mx - 30, my, mx - 24, my + 4}, {mx - 30, my, mx - 24, my - 3}};
      int halladas = 0;
      for (int i = 0; i < d.num_pantalla; i++) {
         const TrazoPantalla &t = d.pantalla[i];
         if (t.clase != TRAZO_LINEA || t.tinta != COLOR_NORMAL) continue;
         ASSERT_LT(halladas, 3);
         const int *e = esperadas[halladas++];
         EXPECT_EQ((std::vector<int>{t.x1, t.y1, t.x2, t.y2}), (std::vector<int>{e[0], e[1], e[2], e[3]})) << zoom;
      }
      EXPECT_EQ(halladas, 3);
      // The tick: the segment runs to the right and a little down; the tick
      // crosses it 6 pixels each way, towards (-dy, dx) first.
      int marcas = 0;
      for (int i = 0; i < d.num_pantalla; i++) {
         const TrazoPantalla &t = d.pantalla[i];
         if (t.clase == TRAZO_TEXTO && std::string(t.texto) == "t1 L") marcas++;
      }
      EXPECT_EQ(marcas, 1) << zoom;
   }
}

// The colours the page paints with are those the working palette shows for
// what the workbench asks of makecol.
TEST(DibujoPaso, LosColoresQueMuestraLaPaleta)
{
   prepara_allegro_sin_pantalla();
   PALETTE pal;
   get_palette(pal);
   auto a8 = [](int v) { return (v << 2) | (v >> 4); };
   for (int t = 0; t < NUM_TINTAS; t++) {
      ColorRGB pedido = color_de_tinta(t), mostrado = color_mostrado(t);
      int i = t == TINTA_FONDO ? 0 : makecol(pedido.r, pedido.g, pedido.b);
      EXPECT_EQ((std::vector<int>{a8(pal[i].r), a8(pal[i].g), a8(pal[i].b)}),
                (std::vector<int>{mostrado.r, mostrado.g, mostrado.b}))
         << t;
   }
}

// While a student answers a step, its picture tells nothing the step
// decides: no tick or its label, the interval as before the step; at the
// verdict, the last edge without PE and PL.
TEST(DibujoPaso, SinLasRespuestasDelPaso)
{
   static Leccion leccion;
   prepara_leccion(hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100}), 50, 200, 400, 250, leccion);
   static DibujoPaso d;
   VistaPaso v{0, 0, 1, CajaRotulo{0, 0, 799, 599}, 1, 1};
   auto textos = [&]() {
      std::string s;
      for (int i = 0; i < d.num_pantalla; i++)
         if (d.pantalla[i].clase == TRAZO_TEXTO) s += std::string(d.pantalla[i].texto) + "|";
      return s;
   };
   auto intervalo = [&]() {
      for (int i = 0; i < d.num_lienzo; i++)
         if (d.lienzo[i].tinta == COLOR_DENTRO) return std::vector<int>{d.lienzo[i].x1, d.lienzo[i].y1, d.lienzo[i].x2, d.lienzo[i].y2};
      return std::vector<int>{};
   };
   // Edge 1 (step 2) leaves tL = 5/7: the interval ends at PL (300, 235).
   dibuja_paso(leccion, 2, v, 1, d);
   EXPECT_NE(textos().find("t1 L"), std::string::npos);
   EXPECT_EQ(intervalo(), (std::vector<int>{50, 200, 300, 235}));
   dibuja_paso(leccion, 2, v, 1, d, 1);
   EXPECT_EQ(textos().find("t1 L"), std::string::npos) << textos();
   EXPECT_EQ(intervalo(), (std::vector<int>{50, 200, 400, 250}));
   // The verdict: without its answers, the last edge's picture and no PE, PL.
   dibuja_paso(leccion, 5, v, 1, d, 1);
   EXPECT_GT(d.num_pantalla, 0);
   EXPECT_EQ(textos().find("PE"), std::string::npos) << textos();
   EXPECT_EQ(textos().find("PL"), std::string::npos) << textos();
   dibuja_paso(leccion, 4, v, 1, d);
   EXPECT_NE(textos().find("PE (100, 207)"), std::string::npos) << textos();
}

// "Fit": the largest scale at which the polygon and the segment fit with the
// margin, their box centred; off-canvas ends held to the canvas.
TEST(DibujoPaso, EncuadreDelCaso)
{
   static Leccion leccion;
   const EscalaVista escalas[] = {{8, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 4}};
   struct Caso {
      std::vector<int> p;
      int x0, y0, x1, y1, ancho, alto;
      int zoom, reduccion;
   };
   const Caso casos[] = {
      // The square and its segment: box 50..400 x 100..300 (351 x 201).
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 50, 200, 400, 250, 661, 673, 1, 1},
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 50, 200, 400, 250, 1000, 700, 2, 1},
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, 50, 200, 400, 250, 300, 300, 1, 2},
      // A small triangle: 8x.
      {{200, 200, 240, 230, 200, 230, 200, 200}, 205, 205, 230, 228, 661, 673, 8, 1},
      // Ends far off: the box is the canvas's width, 1/4x.
      {{100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, -2000000000, 200, 2000000000, 250, 661, 673, 1, 4},
   };
   for (const Caso &c : casos) {
      prepara_leccion(hace_poligono(c.p), c.x0, c.y0, c.x1, c.y1, leccion);
      VistaPaso v = encuadre_de(leccion, c.ancho, c.alto, 16, escalas, 6);
      EXPECT_EQ(v.zoom, c.zoom) << c.ancho << "x" << c.alto << " " << c.x0;
      EXPECT_EQ(v.reduccion, c.reduccion) << c.ancho << "x" << c.alto << " " << c.x0;
      // Every point of the box lies in the viewport, margin kept where the
      // scale allowed it.
      for (int i = 0; i < entradas_poligono(leccion.p); i++) {
         float sx = canvas_a_pantalla(v, 0, (float)leccion.p.x[i]), sy = canvas_a_pantalla(v, 1, (float)leccion.p.y[i]);
         EXPECT_GE(sx, 0);
         EXPECT_LT(sx, c.ancho);
         EXPECT_GE(sy, 0);
         EXPECT_LT(sy, c.alto);
      }
   }
}

// The text scale: at 2x each font pixel is a 2 x 2 block, the cells twice as
// wide and high; the character limit and the clip hold as at 1x.
TEST(Lamina, TextoEscaladoEsElTextoAmpliado)
{
   prepara_allegro_sin_pantalla();
   std::string todos;
   for (int c = 1; c < 256; c += 7) todos += (char)c;
   Bitmap uno(8 * 40, 16), dos(16 * 40, 32);
   Lamina a = lamina(uno), b = lamina(dos);
   lamina_texto(a, fuente().datos, 0, 0, todos.c_str(), 5, 30);
   lamina_texto_escalado(b, fuente().datos, 0, 0, todos.c_str(), 5, 2, 30);
   int encendidos = 0;
   for (int y = 0; y < 32; y++)
      for (int x = 0; x < 16 * 40; x++) {
         ASSERT_EQ(dos.b->line[y][x], uno.b->line[y / 2][x / 2]) << x << "," << y;
         encendidos += dos.b->line[y][x] == 5;
      }
   EXPECT_GT(encendidos, 0);
   // Clipped: nothing outside the rectangle, all of it inside as unclipped.
   Bitmap recortado(16 * 40, 32);
   Lamina r = lamina(recortado);
   lamina_recorte(r, 33, 5, 200, 20);
   lamina_texto_escalado(r, fuente().datos, 0, 0, todos.c_str(), 5, 2, 30);
   for (int y = 0; y < 32; y++)
      for (int x = 0; x < 16 * 40; x++) {
         int dentro = x >= 33 && x <= 200 && y >= 5 && y <= 20;
         ASSERT_EQ(recortado.b->line[y][x], dentro ? dos.b->line[y][x] : 0) << x << "," << y;
      }
}

// Labels at text scale 2: the same labels, each drawn in cells of 16 x 32,
// placed where they cover no other label.
TEST(DibujoPaso, RotulosAEscalaDos)
{
   static Leccion leccion;
   prepara_leccion(hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100}), 50, 200, 400, 250, leccion);
   static DibujoPaso d;
   auto rotulos = [&](int escala, std::vector<CajaRotulo> &cajas) {
      VistaPaso v{0, 0, 2, CajaRotulo{0, 0, 999, 699}, 1, escala};
      dibuja_paso(leccion, 2, v, 1, d);
      std::string s;
      cajas.clear();
      for (int i = 0; i < d.num_pantalla; i++)
         if (d.pantalla[i].clase == TRAZO_TEXTO) {
            const TrazoPantalla &t = d.pantalla[i];
            s += std::string(t.texto) + "|";
            int n = (int)std::string(t.texto).size();
            cajas.push_back(CajaRotulo{t.x1, t.y1, t.x1 + 8 * escala * n - 1, t.y1 + 16 * escala - 1});
         }
      return s;
   };
   std::vector<CajaRotulo> a, b;
   std::string uno = rotulos(1, a), dos = rotulos(2, b);
   EXPECT_EQ(uno, dos);
   EXPECT_NE(dos.find("P1 (400, 250)"), std::string::npos) << dos;
   for (size_t i = 0; i < b.size(); i++)
      for (size_t j = i + 1; j < b.size(); j++) EXPECT_FALSE(cajas_se_solapan(b[i], b[j])) << i << " " << j << " " << dos;
   // Drawn at 2x: the P1 label's first letter is the font's P doubled.
   static unsigned char filas[700][1000];
   unsigned char *punteros[700];
   for (int y = 0; y < 700; y++) punteros[y] = filas[y];
   std::memset(filas, 0, sizeof filas);
   Lamina pantalla = lamina_de(punteros, 1000, 700);
   VistaPaso v{0, 0, 2, CajaRotulo{0, 0, 999, 699}, 1, 2};
   pinta_pantalla(d, v, fuente().datos, colores(), pantalla);
   size_t k = 0;
   for (int i = 0; i < d.num_pantalla; i++)
      if (d.pantalla[i].clase == TRAZO_TEXTO && std::string(d.pantalla[i].texto).rfind("P1", 0) == 0) k = (size_t)i;
   const TrazoPantalla &p1 = d.pantalla[k];
   int encendidos = 0;
   for (int j = 0; j < 32; j++)
      for (int x = 0; x < 16; x++) {
         int bit = (fuente().datos[16 * 'P' + j / 2] >> (7 - x / 2)) & 1;
         if (bit) {
            EXPECT_EQ(filas[p1.y1 + j][p1.x1 + x], colores()[COLOR_ROTULO]) << x << "," << j;
            encendidos++;
         }
      }
   EXPECT_GT(encendidos, 0);
}

// A case being placed: a square on each vertex so far (the first one larger:
// it closes the outline) and, with P0 placed, its square and its label,
// whose box follows the text scale as every label's.
TEST(DibujoPaso, CasoNuevo)
{
   static DibujoPaso d;
   Poligono p = hace_poligono({100, 100, 300, 120, 280, 320});
   for (int escala : {1, 2}) {
      SCOPED_TRACE(escala);
      VistaPaso v{0, 0, 2, CajaRotulo{0, 0, 999, 699}, 1, escala};
      dibuja_caso_nuevo(p, 3, 6, 0, 0, 0, v, d);
      EXPECT_EQ(d.num_lienzo, 0);
      ASSERT_EQ(d.num_pantalla, 3);
      const int lado[3] = {6, 2, 2};
      for (int k = 0; k < 3; k++) {
         const TrazoPantalla &t = d.pantalla[k];
         int sx = (int)canvas_a_pantalla(v, 0, (float)p.x[k]) , sy = (int)canvas_a_pantalla(v, 1, (float)p.y[k]);
         EXPECT_EQ(t.clase, TRAZO_CAJA);
         EXPECT_EQ(t.tinta, COLOR_ROTULO);
         EXPECT_EQ((std::vector<int>{t.x1, t.y1, t.x2, t.y2}),
                   (std::vector<int>{sx - lado[k], sy - lado[k], sx + lado[k], sy + lado[k]}));
      }
      dibuja_caso_nuevo(p, 3, 6, 1, 40, 200, v, d);
      ASSERT_EQ(d.num_pantalla, 5);
      EXPECT_EQ(d.pantalla[3].clase, TRAZO_CAJA);
      EXPECT_EQ(d.pantalla[4].clase, TRAZO_TEXTO);
      EXPECT_EQ(std::string(d.pantalla[4].texto), "P0 (40, 200)");
      ASSERT_EQ(d.escena.num_cajas, 1);
      const CajaRotulo &c = d.escena.caja[0];
      EXPECT_EQ(c.x2 - c.x1 + 1, 8 * escala * 12);
      EXPECT_EQ(c.y2 - c.y1 + 1, 16 * escala);
   }
}

// Below 1x no line is lost, however the view is offset: a screen pixel shows
// a drawn pixel of its block where there is one, else a grid pixel, else the
// background; without those two colours named, the block's top-left pixel.
TEST(DibujoPaso, VistaReducidaNoPierdeLineas)
{
   const int FONDO = 0, REJILLA = 1, LINEA = 7;
   static unsigned char filas_lienzo[2048][2048];
   static unsigned char *pl[2048];
   for (int y = 0; y < 2048; y++) pl[y] = filas_lienzo[y];
   std::memset(filas_lienzo, FONDO, sizeof filas_lienzo);
   Lamina lienzo = lamina_de(pl, 2048, 2048);
   lamina_linea(lienzo, 100, 0, 100, 2047, LINEA);   // one pixel wide, at an even column
   lamina_linea(lienzo, 0, 57, 2047, 57, REJILLA);   // a grid row, at an odd one
   lamina_punto(lienzo, 101, 57, LINEA);             // over the grid: the drawing wins
   static unsigned char filas[300][300];
   static unsigned char *pp[300];
   for (int y = 0; y < 300; y++) pp[y] = filas[y];
   Lamina pantalla = lamina_de(pp, 300, 300);
   for (int r : {2, 4})
      for (int desp = 0; desp < r; desp++) {
         SCOPED_TRACE("1/" + std::to_string(r) + "x desde " + std::to_string(desp));
         VistaPaso v{desp, desp, 1, CajaRotulo{0, 0, 299, 299}, r, 1};
         std::memset(filas, 99, sizeof filas);
         amplia_vista(v, lienzo, pantalla, FONDO, REJILLA);
         int col = (100 - desp) / r, fila = (57 - desp) / r, punto = (101 - desp) / r;
         for (int y = 0; y < 300; y++) EXPECT_EQ(filas[y][col], LINEA) << y;
         for (int x = 0; x < 300; x++)
            EXPECT_EQ(filas[fila][x], x == col || x == punto ? LINEA : REJILLA) << x;
         EXPECT_EQ(filas[fila + 3][col + 3], FONDO);
         // Without the colours named: the top-left pixels, as before.
         amplia_vista(v, lienzo, pantalla);
         for (int x = 0; x < 300; x++) EXPECT_EQ(filas[0][x], filas_lienzo[desp][desp + x * r]) << x;
         EXPECT_EQ(filas[5][col], (desp + col * r == 100) ? LINEA : FONDO);
      }
}

// The block rule below 1x against its plain statement, on a canvas mostly
// of the clear colour with grid pixels and drawn ones strewn about (and
// whole runs of each): for every screen pixel, the first drawn pixel of its
// block row by row, else the first grid one, else the block's top-left
// pixel; from offsets before the canvas, within a block and at its far end
// (the last blocks cut by it), with and without the colours named.
TEST(DibujoPaso, VistaReducidaEsLaReglaDelBloque)
{
   const int LADO = 203;   // not a multiple of 4: the last blocks are cut
   static unsigned char filas_lienzo[LADO][LADO];
   static unsigned char *pl[LADO];
   std::mt19937 azar(7);
   for (int y = 0; y < LADO; y++) {
      pl[y] = filas_lienzo[y];
      for (int x = 0; x < LADO; x++) {
         int u = (int)(azar() % 100);
         filas_lienzo[y][x] = (unsigned char)(u < 80 ? 0 : u < 92 ? 1 : 2 + u % 5);
      }
   }
   for (int x = 0; x < LADO; x++) filas_lienzo[40][x] = 1;   // a grid row
   for (int y = 0; y < LADO; y++) filas_lienzo[y][61] = 5;   // a drawn column
   for (int y = 100; y < 140; y++) std::memset(filas_lienzo[y], 0, LADO);   // clear rows
   Lamina lienzo = lamina_de(pl, LADO, LADO);
   static unsigned char filas[80][80];
   static unsigned char *pp[80];
   for (int y = 0; y < 80; y++) pp[y] = filas[y];
   Lamina pantalla = lamina_de(pp, 80, 80);
   const int colores[][2] = {{0, 1}, {-1, -1}, {0, -1}, {-1, 1}, {1, 1}, {3, 0}};
   int comprobados = 0;
   for (int r : {2, 4})
      for (int desp : {-5, -1, 0, 1, 3, 150, 201})
         for (const auto &c : colores) {
            SCOPED_TRACE("1/" + std::to_string(r) + "x desde " + std::to_string(desp) + ", colores " +
                         std::to_string(c[0]) + " " + std::to_string(c[1]));
            VistaPaso v{desp, desp + 2, 1, CajaRotulo{3, 2, 76, 70}, r, 1};
            std::memset(filas, 99, sizeof filas);
            amplia_vista(v, lienzo, pantalla, c[0], c[1]);
            for (int y = 0; y < 80; y++)
               for (int x = 0; x < 80; x++) {
                  int cx = v.desp_x + (x - 3) * r, cy = v.desp_y + (y - 2) * r;
                  int esperado = 99;   // outside the viewport or the canvas: left as it was
                  if (x >= 3 && x <= 76 && y >= 2 && y <= 70 && cx >= 0 && cx < LADO && cy >= 0 && cy < LADO) {
                     int dibujado = -1, rejilla = -1;
                     for (int j = 0; j < r && cy + j < LADO; j++)
                        for (int i = 0; i < r && cx + i < LADO; i++) {
                           int p = filas_lienzo[cy + j][cx + i];
                           if (p != c[0] && p != c[1] && dibujado < 0) dibujado = p;
                           if (p == c[1] && p != c[0] && rejilla < 0) rejilla = p;
                        }
                     if (c[0] < 0 && c[1] < 0) dibujado = rejilla = -1;
                     esperado = dibujado >= 0 ? dibujado : rejilla >= 0 ? rejilla : filas_lienzo[cy][cx];
                     comprobados++;
                  }
                  ASSERT_EQ(filas[y][x], esperado) << x << "," << y;
               }
         }
   EXPECT_GT(comprobados, 20000);
}
