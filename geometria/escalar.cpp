// Scalar helpers of the plane geometry: dot product, minimum and maximum with
// fixed tie and NaN rules, three-valued sign, and the float-to-integer
// conversions and integer offsets that must not overflow.
#include "geometria/escalar.h"

#include <climits>
#include <cmath>   // Required for: std::floor(), std::isnan()

double producto_escalar(const Vector2 &a, const Vector2 &b)
{
   return (double)a.x * (double)b.x + (double)a.y * (double)b.y;
}

float minimo(float a, float b)
{
   if (a < b || a == b)
      return a;
   return b;
}

float maximo(float a, float b)
{
   if (a > b || a == b)
      return a;
   return b;
}

float signo(float v)
{
   if (v == 0.0f)
      return 0.0f;
   if (v > 0.0f)
      return 1.0f;
   return -1.0f;
}

int redondea_abajo(float v)
{
   return trunca_a_entero((float)std::floor((double)v));
}

int desplaza_entero(int v, int d)
{
   long long r = (long long)v + d;
   if (r > INT_MAX) return INT_MAX;
   if (r < INT_MIN) return INT_MIN;
   return (int)r;
}

int trunca_a_entero(float v)
{
   // 2^31 is exact in float; anything at or beyond it does not fit.
   if (std::isnan(v))
      return 0;
   if (v >= 2147483648.0f)
      return INT_MAX;
   if (v < -2147483648.0f)
      return INT_MIN;
   return (int)v;
}
