// The fuzz targets' exact reference (veredicto_exacto.h) on cases worked
// out by hand: the turn rule at and below 1 unit, the orientation of either
// listing, the cut interval, parallel edges on the line and outside, a single
// point of contact, coordinates at the ends of the 32-bit range, and the
// pixel of a point of the segment.
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

#include "tests/fuzz/veredicto_exacto.h"

static Poligono lista(std::initializer_list<int32_t> coordenadas)
{
   Poligono p;
   p.num_vertices = 0;
   const int32_t *c = coordenadas.begin();
   for (size_t i = 0; i + 1 < coordenadas.size(); i += 2) {
      p.x[p.num_vertices] = c[i];
      p.y[p.num_vertices] = c[i + 1];
      p.num_vertices++;
   }
   return p;
}

static const Poligono CUADRADO = lista({100, 100, 300, 100, 300, 300, 100, 300, 100, 100});
static const Poligono CUADRADO_HORARIO = lista({100, 100, 100, 300, 300, 300, 300, 100, 100, 100});

TEST(VeredictoExacto, EnteroDe64BitsConSigno)
{
   EXPECT_EQ(entero_exacto(-1), -1);
   EXPECT_EQ(entero_exacto(INT32_MIN), mpz_class("-2147483648"));
   EXPECT_EQ(entero_exacto(INT64_MIN), mpz_class("-9223372036854775808"));
   EXPECT_EQ(entero_exacto(INT64_MAX), mpz_class("9223372036854775807"));
   EXPECT_EQ(entero_exacto(4294967296LL + 5), mpz_class("4294967301"));
}

TEST(VeredictoExacto, GiroAUnaUnidadYPorDebajo)
{
   // Vertex (5, 1) is 1 unit from the line y = 0: it turns.
   EXPECT_EQ(giro_exacto(lista({0, 0, 10, 0, 5, 1, 0, 0}), 0), 1);
   EXPECT_EQ(giro_exacto(lista({0, 0, 10, 0, 5, -1, 0, 0}), 0), -1);
   // (4, 3) from the line of (2, 1): cross 2, length^2 5, distance 2/sqrt(5) < 1.
   EXPECT_EQ(giro_exacto(lista({0, 0, 2, 1, 4, 3, 0, 0}), 0), 0);
   // An edge of no length has no turn; the turn is taken past the repeat.
   Poligono repetido = lista({0, 0, 10, 0, 10, 0, 10, 10, 0, 0});
   EXPECT_EQ(giro_exacto(repetido, 1), 0);
   EXPECT_EQ(giro_exacto(repetido, 0), 1);
   EXPECT_EQ(vertice_tras_arista(repetido, 5, 0), 3);
}

TEST(VeredictoExacto, ListaAbiertaConGiroAUnaUnidad)
{
   // (2,4) (2,4) (2,2) (3,4), not closed: edge 1 turns at (3, 4), exactly 1
   // unit from x = 2; edge 2 turns at entry 1, 2/sqrt(5) from its line.
   Poligono p = lista({2, 4, 2, 4, 2, 2, 3, 4});
   EXPECT_EQ(giro_exacto(p, 0), 0);
   EXPECT_EQ(giro_exacto(p, 1), 1);
   EXPECT_EQ(vertice_tras_arista(p, 4, 2), 1);
   EXPECT_EQ(giro_exacto(p, 2), 0);
   EXPECT_EQ(convexo_exacto(p), 1);
}

TEST(VeredictoExacto, Convexidad)
{
   EXPECT_EQ(convexo_exacto(CUADRADO), 1);
   EXPECT_EQ(convexo_exacto(CUADRADO_HORARIO), 1);
   EXPECT_EQ(convexo_exacto(lista({0, 0, 10, 0, 20, 0, 0, 0})), 0);   // on one line
   EXPECT_EQ(convexo_exacto(lista({0, 0, 10, 0, 0, 10})), 0);         // three entries
   // A notch: (200, 150) turns the other way.
   EXPECT_EQ(convexo_exacto(lista({100, 100, 300, 100, 200, 150, 300, 300, 100, 300, 100, 100})), 0);
}

TEST(VeredictoExacto, CorteDeEjemplo)
{
   // P(t) = (50 + 350 t, 200 + 50 t): x >= 100 from t = 1/7, x <= 300 up to 5/7.
   VeredictoExacto v;
   veredicto_exacto(CUADRADO, 50, 200, 400, 250, v);
   EXPECT_EQ(v.orientacion, 1);
   EXPECT_EQ(v.arista_orienta, 0);
   EXPECT_EQ(v.paralela_fuera, -1);
   EXPECT_EQ(v.tE, mpq_class(1, 7));
   EXPECT_EQ(v.tL, mpq_class(5, 7));
   EXPECT_EQ(v.dentro, 1);
   veredicto_exacto(CUADRADO_HORARIO, 50, 200, 400, 250, v);
   EXPECT_EQ(v.orientacion, -1);
   EXPECT_EQ(v.tE, mpq_class(1, 7));
   EXPECT_EQ(v.tL, mpq_class(5, 7));
   EXPECT_EQ(v.dentro, 1);
   // The other way along: from t = 2/7 to 6/7.
   veredicto_exacto(CUADRADO, 400, 250, 50, 200, v);
   EXPECT_EQ(v.tE, mpq_class(2, 7));
   EXPECT_EQ(v.tL, mpq_class(6, 7));
   EXPECT_EQ(v.dentro, 1);
}

TEST(VeredictoExacto, Paralelas)
{
   VeredictoExacto v;
   veredicto_exacto(CUADRADO, 0, 50, 400, 50, v);   // below y = 100
   EXPECT_EQ(v.paralela_fuera, 0);
   EXPECT_EQ(v.dentro, 0);
   veredicto_exacto(CUADRADO, 0, 100, 400, 100, v);   // on the bottom edge's line
   EXPECT_EQ(v.paralela_fuera, -1);
   EXPECT_EQ(v.tE, mpq_class(1, 4));
   EXPECT_EQ(v.tL, mpq_class(3, 4));
   EXPECT_EQ(v.dentro, 1);
   veredicto_exacto(CUADRADO, 200, 200, 200, 200, v);   // a point inside
   EXPECT_EQ(v.dentro, 1);
   veredicto_exacto(CUADRADO, 50, 200, 50, 200, v);   // a point outside
   EXPECT_EQ(v.paralela_fuera, 3);
   EXPECT_EQ(v.dentro, 0);
}

TEST(VeredictoExacto, UnSoloPuntoEsFuera)
{
   VeredictoExacto v;
   veredicto_exacto(CUADRADO, 300, 300, 400, 400, v);   // touches the corner at t = 0
   EXPECT_EQ(v.tE, 0);
   EXPECT_EQ(v.tL, 0);
   EXPECT_EQ(v.dentro, 0);
   veredicto_exacto(CUADRADO, 0, 0, 600, 600, v);   // through two corners: t = 1/6 to 1/2
   EXPECT_EQ(v.tE, mpq_class(1, 6));
   EXPECT_EQ(v.tL, mpq_class(1, 2));
   EXPECT_EQ(v.dentro, 1);
}

TEST(VeredictoExacto, SinGiroNadaDentro)
{
   VeredictoExacto v;
   veredicto_exacto(lista({0, 0, 10, 0, 20, 0, 0, 0}), 5, 0, 6, 0, v);
   EXPECT_EQ(v.orientacion, 0);
   EXPECT_EQ(v.dentro, 0);
}

TEST(VeredictoExacto, ExtremosDelRango)
{
   const int32_t m = INT32_MIN, M = INT32_MAX;
   Poligono p = lista({m, m, M, m, M, M, m, M, m, m});
   VeredictoExacto v;
   veredicto_exacto(p, m, 0, M, 1, v);
   EXPECT_EQ(v.orientacion, 1);
   EXPECT_EQ(v.tE, 0);
   EXPECT_EQ(v.tL, 1);
   EXPECT_EQ(v.dentro, 1);
   // The diagonal from (M, M) to (m, m): all inside.
   veredicto_exacto(p, M, M, m, m, v);
   EXPECT_EQ(v.dentro, 1);
   // A thin sliver 1 unit high far from the origin: y = M - 1 .. M.
   Poligono franja = lista({m, M - 1, M, M - 1, M, M, m, M, m, M - 1});
   veredicto_exacto(franja, 0, M - 3, 0, M, v);
   // P(t) = (0, M - 3 + 3 t): y >= M - 1 from t = 2/3, y <= M up to 1.
   EXPECT_EQ(v.tE, mpq_class(2, 3));
   EXPECT_EQ(v.tL, 1);
   EXPECT_EQ(v.dentro, 1);
}

TEST(VeredictoExacto, PixelDeUnPuntoDelSegmento)
{
   // t = 1/7 on (50, 200)-(400, 250): (100, 200 + 50/7), pixel (100, 207).
   mpq_class x, y;
   punto_exacto(50, 200, 400, 250, mpq_class(1, 7), x, y);
   EXPECT_EQ(x, 100);
   EXPECT_EQ(y, mpq_class(1450, 7));
   EXPECT_EQ(pixel_hacia_cero(x), 100);
   EXPECT_EQ(pixel_hacia_cero(y), 207);
   // Toward zero below 0 too: -7/2 is pixel -3.
   punto_exacto(0, 0, -7, 1, mpq_class(1, 2), x, y);
   EXPECT_EQ(pixel_hacia_cero(x), -3);
   EXPECT_EQ(pixel_hacia_cero(y), 0);
   punto_exacto(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, mpq_class(1), x, y);
   EXPECT_EQ(pixel_hacia_cero(x), INT32_MAX);
   EXPECT_EQ(pixel_hacia_cero(y), INT32_MIN);
}
