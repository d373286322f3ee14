// Cyrus-Beck computation: the square of the polygon-file example against a
// table of segments, normals and midpoints, edges whose turn is 0, edges of
// no length, lists that bound no area, and extreme coordinates.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <vector>
#include "app/nucleo/recorte.h"
#include "geometria/escalar.h"
#include "tests/unit/apoyo.h"

static const std::vector<int> CUADRADO = {100, 100, 300, 100, 300, 300, 100, 300, 100, 100};
static const std::vector<int> CUADRADO_AL_REVES = {100, 100, 100, 300, 300, 300, 300, 100, 100, 100};

struct CasoRecorte {
   const char *nombre;
   int x0, y0, x1, y1;
   int dentro;
   float tE, tL;          // checked within TOL_T
   int PE_x, PE_y, PL_x, PL_y;   // after truncation, checked when dentro
};

static const float TOL_T = 1e-6f;

static const CasoRecorte CASOS_CUADRADO[] = {
   {"ejemplo", 50, 200, 400, 250, 1, 1.0f / 7, 5.0f / 7, 100, 207, 300, 235},
   {"dentro del todo", 150, 150, 250, 250, 1, 0, 1, 150, 150, 250, 250},
   {"al lado del lado izquierdo", 20, 150, 60, 250, 0, 2, 1, 0, 0, 0, 0},
   {"paralelo al lado de arriba, fuera", 50, 50, 350, 50, 0, 0, 0, 0, 0, 0, 0},
   {"fuera de la esquina", 0, 150, 150, 0, 0, 2.0f / 3, 1.0f / 3, 0, 0, 0, 0},
   {"de lado a lado", 50, 150, 350, 150, 1, 50.0f / 300, 250.0f / 300, 100, 150, 300, 150},
   {"sale por abajo", 200, 200, 200, 400, 1, 0, 0.5f, 200, 200, 200, 300},
   {"entra por la esquina", 0, 0, 200, 200, 1, 0.5f, 1, 100, 100, 200, 200},
};

TEST(RecortaSegmento, CuadradoEnAmbosSentidos)
{
   for (const std::vector<int> *vertices : {&CUADRADO, &CUADRADO_AL_REVES}) {
      Poligono p = hace_poligono(*vertices);
      for (const CasoRecorte &c : CASOS_CUADRADO) {
         SCOPED_TRACE(testing::Message() << c.nombre << (vertices == &CUADRADO ? "" : " (al reves)"));
         ResultadoRecorte r;
         recorta_segmento(p, c.x0, c.y0, c.x1, c.y1, r);
         EXPECT_EQ(r.num_aristas, 4);
         EXPECT_EQ(r.dentro, c.dentro);
         if (c.dentro || c.tE != 0 || c.tL != 0) {
            EXPECT_NEAR(r.tE, c.tE, TOL_T);
            EXPECT_NEAR(r.tL, c.tL, TOL_T);
         }
         if (c.dentro) {
            EXPECT_EQ(trunca_a_entero(r.PE_x), c.PE_x);
            EXPECT_EQ(trunca_a_entero(r.PE_y), c.PE_y);
            EXPECT_EQ(trunca_a_entero(r.PL_x), c.PL_x);
            EXPECT_EQ(trunca_a_entero(r.PL_y), c.PL_y);
         }
      }
   }
}

TEST(RecortaSegmento, EjemploExacto)
{
   ResultadoRecorte r;
   recorta_segmento(hace_poligono(CUADRADO), 50, 200, 400, 250, r);
   EXPECT_EQ(r.tE, 1.0f / 7);
   EXPECT_EQ(r.tL, 5.0f / 7);
   EXPECT_EQ(r.PE_x, 100.0f);
   EXPECT_EQ(r.PL_x, 300.0f);
   // Edge by edge: top, right, bottom, left. The normals exactly: the frame
   // angle and phi are floats (phi of the top edge is the float above pi/2,
   // 1.57079637), so each normal has a component of some 1e-8 along its
   // edge; phi kept in double would give 6e-17 there for the top edge.
   const struct { float nx, ny, mx, my; ClaseArista clase; float t; } aristas[] = {
      {-4.37113883e-08f, 1, 200, 100, ARISTA_ENTRA, -2},
      {-1, -8.74227766e-08f, 300, 200, ARISTA_SALE, 5.0f / 7},
      {1.19248806e-08f, -1, 200, 300, ARISTA_SALE, 2},
      {1, -4.37113883e-08f, 100, 200, ARISTA_ENTRA, 1.0f / 7},
   };
   for (int e = 0; e < 4; e++) {
      SCOPED_TRACE(e);
      const DetalleArista &a = r.arista[e];
      EXPECT_EQ(a.normal_x, aristas[e].nx);
      EXPECT_EQ(a.normal_y, aristas[e].ny);
      EXPECT_EQ(a.medio_x, aristas[e].mx);
      EXPECT_EQ(a.medio_y, aristas[e].my);
      EXPECT_EQ(a.clase, aristas[e].clase);
      EXPECT_NEAR(a.t, aristas[e].t, TOL_T);
      EXPECT_FLOAT_EQ(a.t, -a.num / a.den);
   }
}

TEST(RecortaSegmento, PuntosFormadosEnDouble)
{
   // tE is a float just below the exact crossing of the top side, y = 100:
   // y0 + (y1 - y0) * tE formed in double is 99.99998 and is stored as the
   // float below 100, which truncates to row 99. Float steps would round the
   // product up and reach 100.0 exactly. The drawing takes the exact point,
   // tE = 452/2062: (272.99..., 100), so row 100, on the side it crosses.
   ResultadoRecorte r;
   recorta_segmento(hace_poligono(CUADRADO), 353, -352, -12, 1710, r);
   ASSERT_EQ(r.dentro, 1);
   EXPECT_EQ(r.PE_y, (float)(-352.0 + 2062.0 * (double)r.tE));
   EXPECT_LT(r.PE_y, 100.0f);
   EXPECT_EQ(trunca_a_entero(r.PE_y), 99);
   EXPECT_EQ(trunca_a_entero(r.PE_x), 272);
   EXPECT_EQ(r.pixeles.PE_x, 272);
   EXPECT_EQ(r.pixeles.PE_y, 100);
   EXPECT_TRUE(pixeles_flotantes_difieren(r));
   // The exact tE as the fraction of the edge's cross products.
   EXPECT_TRUE(r.tE_exacto.num * 2062 == r.tE_exacto.den * 452);
}

TEST(RecortaSegmento, SegmentoDeUnPunto)
{
   Poligono p = hace_poligono(CUADRADO);
   ResultadoRecorte r;
   // Outside: the first edge already has the point on its outer side.
   recorta_segmento(p, 50, 50, 50, 50, r);
   EXPECT_EQ(r.dentro, 0);
   EXPECT_EQ(r.arista[0].clase, ARISTA_PARALELA_FUERA);
   for (int e = 1; e < 4; e++)
      EXPECT_EQ(r.arista[e].clase, ARISTA_NO_EXAMINADA);
   recorta_segmento(p, 200, 200, 200, 200, r);
   EXPECT_EQ(r.dentro, 1);
   for (int e = 0; e < 4; e++)
      EXPECT_EQ(r.arista[e].clase, ARISTA_PARALELA_DENTRO);
   EXPECT_EQ(r.tE, 0.0f);
   EXPECT_EQ(r.tL, 1.0f);
}

// A square with an extra vertex in the middle of its top side: the first
// edge's turn is 0, and its normal must still point inwards.
TEST(RecortaSegmento, AristaDeGiroCero)
{
   const std::vector<int> lados[] = {
      {0, 0, 100, 0, 200, 0, 200, 200, 0, 200, 0, 0},
      {0, 0, 0, 200, 200, 200, 200, 0, 100, 0, 0, 0},   // the other way round
   };
   for (const std::vector<int> &v : lados) {
      Poligono p = hace_poligono(v);
      ResultadoRecorte r;
      recorta_segmento(p, 50, -50, 50, 100, r);
      EXPECT_EQ(r.dentro, 1);
      EXPECT_NEAR(r.tE, 1.0f / 3, TOL_T);
      EXPECT_NEAR(r.tL, 1.0f, TOL_T);
      EXPECT_NEAR(r.PE_y, 0.0f, 1e-4);
      // Every normal is a unit vector pointing into the square.
      for (int e = 0; e < r.num_aristas; e++) {
         const DetalleArista &a = r.arista[e];
         EXPECT_NEAR(std::hypot(a.normal_x, a.normal_y), 1.0, 1e-6) << e;
         float hacia_centro = (100 - a.medio_x) * a.normal_x + (100 - a.medio_y) * a.normal_y;
         EXPECT_NEAR(hacia_centro, 100.0f, 1e-3) << e;
      }
      // From below the square along its top side's line: it misses.
      recorta_segmento(p, 50, -10, 150, -10, r);
      EXPECT_EQ(r.dentro, 0);
   }
}

TEST(RecortaSegmento, VerticeRepetido)
{
   // The zero-length edge gets a zero normal and never stops the loop.
   Poligono p = hace_poligono({100, 100, 100, 100, 300, 100, 300, 300, 100, 300, 100, 100});
   ResultadoRecorte r;
   recorta_segmento(p, 50, 200, 400, 250, r);
   EXPECT_EQ(r.num_aristas, 5);
   EXPECT_EQ(r.arista[0].normal_x, 0.0f);
   EXPECT_EQ(r.arista[0].normal_y, 0.0f);
   EXPECT_EQ(r.arista[0].clase, ARISTA_PARALELA_DENTRO);
   EXPECT_EQ(r.dentro, 1);
   EXPECT_EQ(r.tE, 1.0f / 7);
   EXPECT_EQ(r.tL, 5.0f / 7);
}

TEST(RecortaSegmento, ListasSinArea)
{
   const struct { const char *nombre; std::vector<int> v; int aristas; } casos[] = {
      {"vacia", {}, 0},
      {"un vertice", {100, 100}, 0},
      {"dos entradas", {100, 100, 300, 300}, 1},
      {"ida y vuelta", {100, 100, 300, 300, 100, 100}, 2},
      {"en una recta", {0, 0, 100, 100, 300, 300, 0, 0}, 3},
   };
   for (const auto &c : casos) {
      SCOPED_TRACE(c.nombre);
      Poligono p = hace_poligono(c.v);
      ResultadoRecorte r;
      recorta_segmento(p, 0, 0, 400, 400, r);
      EXPECT_EQ(r.num_aristas, c.aristas);
      EXPECT_EQ(r.dentro, 0);
      for (int e = 0; e < r.num_aristas; e++)
         EXPECT_EQ(r.arista[e].clase, ARISTA_NO_EXAMINADA);
   }
}

TEST(RecortaSegmento, CuentasFueraDeRango)
{
   Poligono p = hace_poligono(CUADRADO);
   ResultadoRecorte r;
   p.num_vertices = -7;
   recorta_segmento(p, 0, 0, 400, 400, r);
   EXPECT_EQ(r.num_aristas, 0);
   EXPECT_EQ(r.dentro, 0);
   // Beyond MAX_VERTICES only the first MAX_VERTICES entries count.
   for (int i = 5; i < MAX_VERTICES; i++) {
      p.x[i] = 100;
      p.y[i] = 100;
   }
   p.num_vertices = 1000000;
   recorta_segmento(p, 50, 200, 400, 250, r);
   EXPECT_EQ(r.num_aristas, MAX_VERTICES - 1);
   EXPECT_EQ(r.dentro, 1);
   EXPECT_EQ(r.tE, 1.0f / 7);
   EXPECT_EQ(r.tL, 5.0f / 7);
}

TEST(RecortaSegmento, CoordenadasExtremas)
{
   // Differences of the endpoints do not fit in 32 bits.
   Poligono p = hace_poligono(CUADRADO);
   ResultadoRecorte r;
   recorta_segmento(p, INT_MIN, 200, INT_MAX, 200, r);
   EXPECT_EQ(r.dentro, 1);
   // tE and tL are floats: along 2^32 units they are good to some 2^8.
   EXPECT_NEAR(r.PE_x, 100.0f, 512);
   EXPECT_NEAR(r.PL_x, 300.0f, 512);
   EXPECT_EQ(r.PE_y, 200.0f);

   Poligono q = hace_poligono({INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX,
                               INT_MIN, INT_MAX, INT_MIN, INT_MIN});
   recorta_segmento(q, 0, 0, 1000, 1000, r);
   EXPECT_EQ(r.dentro, 1);
   EXPECT_EQ(r.tE, 0.0f);
   EXPECT_EQ(r.tL, 1.0f);
   recorta_segmento(q, INT_MIN, INT_MIN, INT_MAX, INT_MAX, r);
   EXPECT_EQ(r.dentro, 1);
}

// ---------------------------------------------------------------------------
// On the outline: decided exactly

// The same polygon listed the other way round, from the same first vertex.
static std::vector<int> al_reves(const std::vector<int> &v)
{
   std::vector<int> r;
   for (size_t i = v.size(); i >= 2; i -= 2) {
      r.push_back(v[i - 2]);
      r.push_back(v[i - 1]);
   }
   return r;
}

static const std::vector<int> TRIANGULO = {0, 0, 400, 0, 0, 400, 0, 0};
static const std::vector<int> CON_GIRO_CERO = {0, 0, 100, 0, 200, 0, 200, 200, 0, 200, 0, 0};

struct CasoContorno {
   const char *nombre;
   const std::vector<int> *poligono;
   int x0, y0, x1, y1;
   int dentro;
   double tE, tL;   // the exact ends of the inside part, when dentro
};

static const CasoContorno CASOS_CONTORNO[] = {
   {"a lo largo del lado de arriba", &CUADRADO, 50, 100, 350, 100, 1, 1.0 / 6, 5.0 / 6},
   {"el lado de arriba", &CUADRADO, 100, 100, 300, 100, 1, 0, 1},
   {"el lado de arriba al reves", &CUADRADO, 300, 100, 100, 100, 1, 0, 1},
   {"dentro del lado de arriba", &CUADRADO, 150, 100, 250, 100, 1, 0, 1},
   {"solapa el lado de arriba", &CUADRADO, 50, 100, 250, 100, 1, 0.25, 1},
   {"a lo largo del lado derecho", &CUADRADO, 300, 50, 300, 350, 1, 1.0 / 6, 5.0 / 6},
   {"a lo largo del lado de abajo, al reves", &CUADRADO, 350, 300, 50, 300, 1, 1.0 / 6, 5.0 / 6},
   {"a lo largo del lado izquierdo", &CUADRADO, 100, 350, 100, 50, 1, 1.0 / 6, 5.0 / 6},
   {"el lado izquierdo", &CUADRADO, 100, 300, 100, 100, 1, 0, 1},
   {"en la recta de arriba, desde la esquina", &CUADRADO, 300, 100, 400, 100, 0, 0, 0},
   {"en la recta de arriba, hasta la esquina", &CUADRADO, 0, 100, 100, 100, 0, 0, 0},
   {"en la recta de arriba, aparte", &CUADRADO, 350, 100, 450, 100, 0, 0, 0},
   {"toca la esquina (100, 100)", &CUADRADO, 0, 200, 200, 0, 0, 0, 0},
   {"toca la esquina (300, 100)", &CUADRADO, 200, 0, 400, 200, 0, 0, 0},
   {"toca la esquina (300, 300)", &CUADRADO, 400, 200, 200, 400, 0, 0, 0},
   {"toca la esquina (100, 300)", &CUADRADO, 200, 400, 0, 200, 0, 0, 0},
   {"acaba en la esquina (100, 100)", &CUADRADO, 50, 50, 100, 100, 0, 0, 0},
   {"sale de la esquina (300, 300)", &CUADRADO, 300, 300, 350, 400, 0, 0, 0},
   {"la diagonal, de esquina a esquina", &CUADRADO, 100, 100, 300, 300, 1, 0, 1},
   {"la diagonal prolongada", &CUADRADO, 0, 0, 400, 400, 1, 0.25, 0.75},
   {"la otra diagonal prolongada", &CUADRADO, 400, 0, 0, 400, 1, 0.25, 0.75},
   {"un punto en la mitad izquierda del lado de arriba", &CUADRADO, 150, 100, 150, 100, 1, 0, 1},
   {"un punto en la mitad derecha del lado de arriba", &CUADRADO, 250, 100, 250, 100, 1, 0, 1},
   {"un punto en la esquina (300, 300)", &CUADRADO, 300, 300, 300, 300, 1, 0, 1},
   {"un punto junto al lado de arriba, fuera", &CUADRADO, 250, 99, 250, 99, 0, 0, 0},
   {"a lo largo de la hipotenusa", &TRIANGULO, 450, -50, -50, 450, 1, 0.1, 0.9},
   {"la hipotenusa", &TRIANGULO, 400, 0, 0, 400, 1, 0, 1},
   {"toca el vertice (400, 0)", &TRIANGULO, 400, -100, 400, 100, 0, 0, 0},
   {"un punto en la hipotenusa", &TRIANGULO, 100, 300, 100, 300, 1, 0, 1},
   {"a lo largo del lado con un vertice en medio", &CON_GIRO_CERO, -50, 0, 250, 0, 1, 1.0 / 6, 5.0 / 6},
   {"la arista de giro 0", &CON_GIRO_CERO, 0, 0, 100, 0, 1, 0, 1},
   {"un punto en el vertice de giro 0", &CON_GIRO_CERO, 100, 0, 100, 0, 1, 0, 1},
   {"junto al lado con un vertice en medio, fuera", &CON_GIRO_CERO, 50, -1, 150, -1, 0, 0, 0},
};

TEST(RecortaSegmento, SobreElContornoEnAmbosSentidos)
{
   for (const CasoContorno &c : CASOS_CONTORNO) {
      for (int reves = 0; reves < 2; reves++) {
         SCOPED_TRACE(testing::Message() << c.nombre << (reves ? " (al reves)" : ""));
         Poligono p = hace_poligono(reves ? al_reves(*c.poligono) : *c.poligono);
         ResultadoRecorte r;
         recorta_segmento(p, c.x0, c.y0, c.x1, c.y1, r);
         EXPECT_EQ(r.dentro, c.dentro);
         if (c.dentro) {
            EXPECT_NEAR(r.tE, c.tE, TOL_T);
            EXPECT_NEAR(r.tL, c.tL, TOL_T);
         }
      }
   }
}

// Along the square's top side: that edge is parallel exactly, with P0 on
// its line, though its float D.N is some -1.3e-5; the bottom edge is
// parallel with P0 inside. tE and tL are the float t of the left and the
// right edge, and the record says which edge gave the exact ones.
TEST(RecortaSegmento, RegistraLasDecisionesExactas)
{
   ResultadoRecorte r;
   recorta_segmento(hace_poligono(CUADRADO), 50, 100, 350, 100, r);
   ASSERT_EQ(r.num_aristas, 4);
   const struct { int paralela; LadoRecta lado; ClaseArista clase, flotante; } esperado[] = {
      {1, LADO_SOBRE, ARISTA_PARALELA_DENTRO, ARISTA_SALE},
      {0, LADO_DENTRO, ARISTA_SALE, ARISTA_SALE},
      {1, LADO_DENTRO, ARISTA_PARALELA_DENTRO, ARISTA_ENTRA},
      {0, LADO_FUERA, ARISTA_ENTRA, ARISTA_ENTRA},
   };
   for (int e = 0; e < 4; e++) {
      SCOPED_TRACE(e);
      EXPECT_EQ(r.arista[e].paralela_exacta, esperado[e].paralela);
      EXPECT_EQ(r.arista[e].lado_exacto, esperado[e].lado);
      EXPECT_EQ(r.arista[e].clase, esperado[e].clase);
      EXPECT_EQ(r.arista[e].clase_flotante, esperado[e].flotante);
   }
   EXPECT_LT(r.arista[0].den, 0.0f);   // the float says it leaves
   EXPECT_EQ(r.arista[0].t, 0.0f);     // parallel: no t
   EXPECT_EQ(r.arista[2].t, 0.0f);
   EXPECT_EQ(r.tE, r.arista[3].t);
   EXPECT_EQ(r.tL, r.arista[1].t);
   EXPECT_EQ(r.arista_tE, 3);
   EXPECT_EQ(r.arista_tL, 1);
   EXPECT_EQ(r.orden_exacto, -1);
   EXPECT_EQ(r.dentro, 1);
   EXPECT_EQ(trunca_coordenada(r.PE_x), 100);
   EXPECT_EQ(trunca_coordenada(r.PL_x), 300);
   EXPECT_EQ(r.PE_y, 100.0f);

   // Touching the corner (100, 100): both edges there give t = 1/2 exactly,
   // the floats 0.5 each; the exact tie decides.
   recorta_segmento(hace_poligono(CUADRADO), 0, 200, 200, 0, r);
   EXPECT_EQ(r.orden_exacto, 0);
   EXPECT_EQ(r.dentro, 0);
   EXPECT_EQ(r.arista_tE, 3);
   EXPECT_EQ(r.arista_tL, 0);
}

// The 32-bit extremes: the exact decisions need more than 64 bits there.
TEST(RecortaSegmento, DecisionesExactasEnLosExtremos)
{
   Poligono q = hace_poligono({INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX,
                               INT_MIN, INT_MAX, INT_MIN, INT_MIN});
   ResultadoRecorte r;
   // Along the bottom side (in the canvas, y = INT_MIN), from end to end.
   recorta_segmento(q, INT_MIN, INT_MIN, INT_MAX, INT_MIN, r);
   EXPECT_EQ(r.dentro, 1);
   EXPECT_EQ(r.arista[0].paralela_exacta, 1);
   EXPECT_EQ(r.arista[0].lado_exacto, LADO_SOBRE);
   // Off parallel by one unit in 2^32: it rises into the square at once.
   recorta_segmento(q, INT_MIN, INT_MIN, INT_MAX, INT_MIN + 1, r);
   EXPECT_EQ(r.arista[0].paralela_exacta, 0);
   EXPECT_EQ(r.dentro, 1);
   // From end to end of the int range, one unit above the square's top
   // side: parallel and outside.
   Poligono cuadrado = hace_poligono(CUADRADO);
   recorta_segmento(cuadrado, INT_MIN, 99, INT_MAX, 99, r);
   EXPECT_EQ(r.dentro, 0);
   EXPECT_EQ(r.arista[0].clase, ARISTA_PARALELA_FUERA);
   // The corner (100, 100) touched by a line from one far corner of the
   // int range: (INT_MIN, y) with y chosen so that the line passes exactly
   // through (100, 100) and (300, -100) and leaves the square outside.
   recorta_segmento(cuadrado, 300, -100, -1999999900, 2000000100, r);
   EXPECT_EQ(r.orden_exacto, 0);
   EXPECT_EQ(r.dentro, 0);
   // Squares whose corners lie just inside and at 2^30 (64-bit cross
   // products and 128-bit ones): a segment along the top side and one that
   // touches only a corner, with the same exact answers.
   for (int lado : {(1 << 30) - 2, 1 << 30}) {
      SCOPED_TRACE(lado);
      Poligono g = hace_poligono({-lado, -lado, lado, -lado, lado, lado, -lado, lado, -lado, -lado});
      recorta_segmento(g, -lado, -lado, lado, -lado, r);
      EXPECT_EQ(r.dentro, 1);
      EXPECT_EQ(r.arista[0].lado_exacto, LADO_SOBRE);
      EXPECT_EQ(r.arista_tE, -1);
      EXPECT_EQ(r.arista_tL, -1);
      recorta_segmento(g, lado - 1, -lado - 1, lado + 1, -lado + 1, r);   // through (lado, -lado) only
      EXPECT_EQ(r.orden_exacto, 0);
      EXPECT_EQ(r.dentro, 0);
   }
}
