// Scalar helpers: dot product, tie and NaN rules of minimo / maximo, signo,
// and the saturating float-to-int conversions.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <limits>
#include "geometria/escalar.h"

// A quiet NaN compares unequal even to itself, so rows that expect it are checked with isnan and
// not with EXPECT_EQ.
static const float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(ProductoEscalar, Casos)
{
   // Perpendicular vectors: 3 * -4 + 4 * 3 = 0.
   Vector2 a = {3, 4}, b = {-4, 3};
   EXPECT_EQ(producto_escalar(a, b), 0.0);
   Vector2 c = {1.5f, 2}, d = {2, 0.5f};
   EXPECT_EQ(producto_escalar(c, d), 4.0);
   // Formed in double: 16777217 is no float, but the sum is kept unrounded.
   Vector2 e = {16777216.0f, 1.0f}, f = {1.0f, 1.0f};
   // In float the sum 16777216 + 1 would round back to 16777216, so this fails if the product is
   // accumulated in single precision.
   EXPECT_EQ(producto_escalar(e, f), 16777217.0);
}

// The argument order matters in each row: swapping a and b changes which zero or NaN comes back.
struct CasoMinMax {
   float a, b;
   float minimo, maximo;   // expected results
};

TEST(MinimoMaximo, EmpatesYNaN)
{
   const CasoMinMax casos[] = {
      {1, 2, 1, 2},
      {2, 1, 1, 2},
      {-0.0f, +0.0f, -0.0f, -0.0f},   // a tie returns the first argument
      {+0.0f, -0.0f, +0.0f, +0.0f},
      {NaN, 1, 1, 1},                 // unordered: the second argument
      {1, NaN, NaN, NaN},
   };
   for (const CasoMinMax &c : casos) {
      SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
      float mi = minimo(c.a, c.b), ma = maximo(c.a, c.b);
      // The expected value picks the check: a NaN result can't be compared with ==.
      if (std::isnan(c.minimo))
         EXPECT_TRUE(std::isnan(mi));
      else {
         EXPECT_EQ(mi, c.minimo);
         // -0.0 == +0.0 holds, so the sign bit is what tells which of the two zeros was returned.
         EXPECT_EQ(std::signbit(mi), std::signbit(c.minimo));
      }
      if (std::isnan(c.maximo))
         EXPECT_TRUE(std::isnan(ma));
      else {
         EXPECT_EQ(ma, c.maximo);
         EXPECT_EQ(std::signbit(ma), std::signbit(c.maximo));
      }
   }
}

TEST(Signo, Casos)
{
   // NaN is neither zero nor positive and counts as -1; the smallest denormal still counts as
   // positive.
   const struct { float v, s; } casos[] = {
      {-0.0f, 0}, {+0.0f, 0}, {-3, -1}, {5, 1},
      {std::numeric_limits<float>::denorm_min(), 1},
      {NaN, -1},
      {-std::numeric_limits<float>::infinity(), -1},
   };
   for (const auto &c : casos) {
      SCOPED_TRACE(c.v);
      float s = signo(c.v);
      EXPECT_EQ(s, c.s);
      // EXPECT_EQ above lets -0.0 pass as 0.
      EXPECT_FALSE(std::signbit(s) && s == 0.0f);   // the zero is +0.0
   }
}

TEST(RedondeaAbajo, RedondeaHaciaAbajo)
{
   // -0.5 goes to -1, where a plain cast would give 0; ±1e10 doesn't fit an int and saturates.
   const struct { float v; int r; } casos[] = {
      {0, 0}, {2.7f, 2}, {3, 3}, {-0.5f, -1}, {-2.0f, -2}, {-2.1f, -3},
      {1e10f, INT_MAX}, {-1e10f, INT_MIN},
   };
   for (const auto &c : casos)
      EXPECT_EQ(redondea_abajo(c.v), c.r) << c.v;
}

TEST(TruncaAEntero, HaciaCeroYSaturado)
{
   // Converting an out-of-range float or a NaN to int is undefined in C++, so these rows pin the
   // chosen results: the nearest limit, and 0 for NaN.
   const struct { float v; int r; } casos[] = {
      {2.9f, 2}, {-2.9f, -2}, {-0.5f, 0},
      {2147483520.0f, 2147483520},      // largest float below 2^31
      {2147483648.0f, INT_MAX},         // (float)INT_MAX rounds up to this
      {-2147483648.0f, INT_MIN},
      {-1e20f, INT_MIN}, {1e20f, INT_MAX},
      {std::numeric_limits<float>::infinity(), INT_MAX},
      {NaN, 0},
   };
   for (const auto &c : casos)
      EXPECT_EQ(trunca_a_entero(c.v), c.r) << c.v;
}

TEST(DesplazaEntero, SumaYSatura)
{
   // A plain v + d would overflow at INT_MAX + 2; moving back from a limit, as in INT_MAX - 2,
   // stays exact.
   const struct { int v, d, r; } casos[] = {
      {100, 2, 102}, {100, -2, 98}, {0, 0, 0},
      {INT_MAX - 1, 1, INT_MAX}, {INT_MAX, 2, INT_MAX}, {INT_MAX, -2, INT_MAX - 2},
      {INT_MIN + 1, -1, INT_MIN}, {INT_MIN, -2, INT_MIN}, {INT_MIN, 2, INT_MIN + 2},
   };
   for (const auto &c : casos)
      EXPECT_EQ(desplaza_entero(c.v, c.d), c.r) << c.v << " + " << c.d;
}
