// Convexity test: turn signs edge by edge, the edge frame's angle, and the
// polygons that bound no area.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "app/nucleo/convexo.h"
#include "geometria/matriz.h"
#include "tests/unit/apoyo.h"

// The float frame's turns, as the convexity analysis shows them.
static std::vector<float> giros_flotantes(const Poligono &p)
{
   static AnalisisConvexo a;
   analiza_convexo(p, a);
   return std::vector<float>(a.giro_flotante, a.giro_flotante + a.num_aristas);
}

// The exact turns, which decide: the clipping's (giros_aristas), which the
// analysis must show too.
static std::vector<float> giros(const Poligono &p)
{
   static AnalisisConvexo a;
   analiza_convexo(p, a);
   float g[MAX_VERTICES - 1];
   giros_aristas(p, g);
   std::vector<float> s(g, g + a.num_aristas);
   EXPECT_EQ(s, std::vector<float>(a.giro, a.giro + a.num_aristas));
   return s;
}

struct CasoConvexo {
   const char *nombre;
   std::vector<int> vertices;
   std::vector<float> giros;
   int convexo;
   // What the float frame gives where its rounding says otherwise (empty:
   // the same as the exact turns).
   std::vector<float> giros_flotantes;
};

TEST(EsConvexo, Tabla)
{
   const std::vector<CasoConvexo> casos = {
      {"cuadrado", {100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, {1, 1, 1, 1}, 1, {}},
      {"cuadrado al reves", {100, 100, 100, 300, 300, 300, 300, 100, 100, 100}, {-1, -1, -1, -1}, 1, {}},
      {"concavo", {100, 100, 300, 100, 200, 150, 300, 300, 100, 300, 100, 100}, {1, -1, 1, 1, 1}, 0, {}},
      {"vertice en medio de un lado", {0, 0, 100, 0, 200, 0, 200, 200, 0, 200, 0, 0}, {0, 1, 1, 1, 1}, 1, {}},
      {"a medio punto de la recta", {0, 0, 1000, 1, 1500, 1, 1500, 1000, 0, 1000, 0, 0}, {0, 1, 1, 1, 1}, 1, {}},
      // 0.7 units the other way: truncated, not rounded, so still 0.
      {"a 0,7 de la recta", {0, 0, 1000, 1, 1700, 1, 1700, 1000, 0, 1000, 0, 0}, {0, 1, 1, 1, 1}, 1, {}},
      {"estrella de cinco puntas",
       {500, 200, 676, 742, 214, 407, 785, 407, 323, 742, 500, 200}, {1, 1, 1, 1, 1}, 1, {}},
      // Not closed: the side back to the first entry is never examined, the
      // last listed edge turns at vertex 1.
      {"lista sin cerrar", {100, 100, 300, 100, 300, 300, 100, 300}, {1, 1, 1}, 1, {}},
      // Not closed, its last entry equal to vertex 1: that is no repeated
      // vertex, and the last edge's turn is still measured at vertex 1 (on
      // its own line: 0), not past it at vertex 2 (which would give -1).
      {"sin cerrar, acaba en el vertice 1",
       {200, 200, 100, 200, 0, 100, 200, 200, 0, 200, 100, 200}, {1, 1, 1, 0, 0}, 1, {}},
      {"triangulo", {0, 0, 10, 0, 0, 10, 0, 0}, {1, 1, 1}, 1, {}},
      // A vertex repeated in a row gives an edge of no length, which turns
      // neither way; the edge before it measures its turn past the copy.
      {"vertice repetido", {100, 100, 100, 100, 100, 300, 300, 300, 300, 100, 100, 100}, {0, -1, -1, -1, -1}, 1, {}},
      {"vertice repetido al final", {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 100, 100}, {1, 1, 1, 1, 0}, 1, {}},
      {"concavo por un vertice repetido",
       {100, 100, 300, 100, 200, 150, 200, 150, 300, 300, 100, 300, 100, 100}, {1, -1, 0, 1, 1, 1}, 0, {}},
      {"tres copias", {0, 0, 10, 0, 10, 0, 10, 0, 0, 10, 0, 0}, {1, 0, 0, 1, 1}, 1, {}},
      // No non-zero turn: refused.
      {"sin vertices", {}, {}, 0, {}},
      {"un vertice", {5, 5}, {}, 0, {}},
      {"dos entradas", {0, 0, 10, 10}, {0}, 0, {}},
      {"ida y vuelta", {0, 0, 10, 10, 0, 0}, {0, 0}, 0, {}},
      {"todos en una recta", {0, 0, 100, 100, 300, 300, 0, 0}, {0, 0, 0}, 0, {}},
      {"todos el mismo punto", {7, 7, 7, 7, 7, 7, 7, 7}, {0, 0, 0}, 0, {}},
      // Differences beyond 32 bits: taken in 64.
      {"coordenadas extremas",
       {-2000000000, -2000000000, 2000000000, -2000000000, 2000000000, 2000000000,
        -2000000000, 2000000000, -2000000000, -2000000000}, {1, 1, 1, 1}, 1, {}},
      // Where the float frame rounds: the exact turns decide. Legs of one
      // unit: two vertices lie exactly one unit from the opposite side's
      // line, the third 0.7; the float frame puts the first two just short.
      {"triangulo de lado 1", {487, 1214, 488, 1213, 487, 1213, 487, 1214}, {0, -1, -1}, 1, {0, 0, 0}},
      // Beyond 2^24 floats round the coordinates: the frame sees another
      // triangle, turning the other way.
      {"triangulo de lado 1 en 10^8",
       {100000000, 100000000, 100000001, 100000000, 100000001, 99999999, 100000000, 100000000}, {-1, -1, 0}, 1,
       {0, 1, 1}},
      // v1 exactly on the line from v0 to v2: the float frame turns it the
      // other way, and would refuse the polygon.
      {"vertice alineado lejos",
       {45, 58, 778414152, 27109007, 1556828259, 54217956, 1556828259, 363946956, 45, 363946956, 45, 58},
       {0, 1, 1, 1, 1}, 1, {-1, 1, 1, 1, 1}},
   };
   for (const CasoConvexo &c : casos) {
      SCOPED_TRACE(c.nombre);
      Poligono p = hace_poligono(c.vertices);
      EXPECT_EQ(giros(p), c.giros);
      EXPECT_EQ(giros_flotantes(p), c.giros_flotantes.empty() ? c.giros : c.giros_flotantes);
      EXPECT_EQ(es_convexo(p), c.convexo);
   }
}

// A right triangle with legs of one unit, in each of its four rotations,
// both orientations and every starting vertex, at every position of the
// canvas: convex everywhere (the float frame refused it at about a fifth of
// the positions). The exact turns of the three edges are those of the same
// triangle at the origin.
TEST(EsConvexo, TriangulosDeLadoUnoEnTodoElLienzo)
{
   const int LADO_LIENZO = 2048;
   const int PIERNAS[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
   int listas = 0;
   for (const auto &pierna : PIERNAS)
      for (int sentido = 0; sentido < 2; sentido++)
         for (int inicio = 0; inicio < 3; inicio++) {
            int v[3][2] = {{0, 0}, {pierna[0], 0}, {0, pierna[1]}};
            if (sentido)
               std::swap(v[1], v[2]);
            Poligono p;
            p.num_vertices = 4;
            for (int i = 0; i < 4; i++) {
               p.x[i] = v[(inicio + i) % 3][0];
               p.y[i] = v[(inicio + i) % 3][1];
            }
            ASSERT_EQ(es_convexo(p), 1);
            float esperados[3], g[3];
            giros_aristas(p, esperados);
            int mal = 0;
            static Poligono q;
            q.num_vertices = 4;
            for (int y = 0; y < LADO_LIENZO; y++)
               for (int x = 0; x < LADO_LIENZO; x++) {
                  for (int i = 0; i < 4; i++) {
                     q.x[i] = p.x[i] + x;
                     q.y[i] = p.y[i] + y;
                  }
                  giros_aristas(q, g);
                  mal += (g[0] != esperados[0] || g[1] != esperados[1] || g[2] != esperados[2]);
                  // The whole test at a sample of the positions (the turns decide it).
                  if (((x ^ y) & 63) == 0)
                     mal += es_convexo(q) != 1;
               }
            EXPECT_EQ(mal, 0) << "piernas (" << pierna[0] << ", " << pierna[1] << "), sentido " << sentido
                              << ", desde el vertice " << inicio;
            listas++;
         }
   EXPECT_EQ(listas, 24);
}

// Fewer than 4 entries bound no area and are refused, whatever their turn
// signs: an open list of three distinct vertices has a turn, and far out the
// float frame's rounding alone gives a vertex on the edge's line a turn.
TEST(EsConvexo, MenosDeCuatroEntradas)
{
   const std::vector<int> listas[] = {
      {0, 0, 10, 0, 0, 10},
      {0, 0, 10, 0, 10, 10},
      {-1114291430, -160658923, -21318737, 795741155},
      {-1385006649, -847013969, -1735290827, -223287256, -1385006649, -847013969},
   };
   for (const std::vector<int> &v : listas) {
      Poligono p = hace_poligono(v);
      SCOPED_TRACE(testing::Message() << p.num_vertices << " entradas, (" << v[0] << ", " << v[1] << ")");
      EXPECT_EQ(es_convexo(p), 0);
   }
}

TEST(EsConvexo, CuentasFueraDeRango)
{
   Poligono p = hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100});
   p.num_vertices = -3;
   EXPECT_EQ(es_convexo(p), 0);
   // More entries than fit: only MAX_VERTICES are looked at, nothing beyond.
   Poligono q;
   for (int i = 0; i < MAX_VERTICES; i++) {
      double a = 2 * M_PI * i / (MAX_VERTICES - 1);
      q.x[i] = (int)std::lround(100000 * std::cos(a));
      q.y[i] = (int)std::lround(100000 * std::sin(a));
   }
   q.num_vertices = MAX_VERTICES;
   EXPECT_EQ(es_convexo(q), 1);
   q.num_vertices = 100000;
   EXPECT_EQ(es_convexo(q), 1);
}

// The frame angle brings the edge onto the +x axis: the translation to its
// start and the rotation by it put the edge's end at (|E|, 0).
TEST(AnguloArista, DiagonalSobreElEje)
{
   Poligono p = hace_poligono({100, 100, 300, 300, 100, 300, 100, 100});
   float angulo = angulo_arista(p, 0);
   EXPECT_EQ(angulo, (float)(-M_PI / 4));
   Matriz3 T, M;
   matriz_traslacion(-100.0f, -100.0f, T);
   matriz_rota(T, angulo, M);
   Punto3 P = {300, 300, 1}, Q;
   punto_por_matriz(P, M, Q);
   EXPECT_NEAR(Q.x, 282.8427f, 1e-3);
   EXPECT_NEAR(Q.y, 0.0f, 1e-3);
   // Vertex (100, 300) lies about 141.42 units to the right on screen.
   AnalisisConvexo a;
   analiza_convexo(p, a);
   EXPECT_EQ(a.giro_flotante[0], 1.0f);
   EXPECT_EQ(a.giro[0], 1.0f);
   EXPECT_EQ(a.referencia, 1.0f);
   EXPECT_EQ(a.arista_referencia, 0);
}

TEST(AnguloArista, AristaFueraDeLaLista)
{
   Poligono p = hace_poligono({0, 0, 10, 0, 0, 10, 0, 0});
   EXPECT_EQ(angulo_arista(p, 1), (float)(-std::atan2(10.0, -10.0)));
   for (int e : {-1, 3, 499, 1000})
      EXPECT_EQ(angulo_arista(p, e), 0.0f) << "arista " << e;
}
