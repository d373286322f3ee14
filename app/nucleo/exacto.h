// exacto.h: the exact arithmetic of the core's decisions.
//
// 128-bit cross products of the 64-bit differences of 32-bit coordinates,
// parameters kept as exact fractions, their comparison in 256 bits, and
// integer division rounded down or up.
// Inline, standard library only.
//
// API, by task, and who calls it:
//   cross products   cruz, signo_entero, magnitud, multiplica
//                    the turn signs (convexo.cpp), the clipping (recorte.cpp)
//                    and the exercises' checks (ejercicios.cpp)
//   fractions        Fraccion, compara, compara_grandes, corto, a_real, mcd64
//                    the clipping, the lesson and the practice (leccion.cpp,
//                    practica.cpp, their exact numbers) and the exercises
//   rounded division divide_abajo, divide_arriba
//                    the view's pixel blocks: the step picture's reduced
//                    canvas (dibujo_paso.cpp), the workbench's reduced view
//                    (app/mesa/dibujo.cpp) and its screen to canvas rule
//                    (app/mesa/edicion.cpp)
//   and the oracle's frozen reference of the clipping (tests/oraculo/), which
//   shares these primitives but not the method.
//
// Bad input: none is checked. The results are exact within the ranges
// stated at each function (vectors below 2^33, fractions below 2^66 with
// den > 0, `cortas` only when every coordinate lies less than 2^30 from 0,
// divisors above 0);
// beyond them a product may overflow. The core's callers keep to them for
// every 32-bit coordinate.
#ifndef APP_NUCLEO_EXACTO_H
#define APP_NUCLEO_EXACTO_H

#include <cstdint>

typedef __int128 Entero128;
typedef unsigned __int128 Natural128;

// An exact parameter t = num / den, den > 0. With 32-bit coordinates both
// are cross products of 33-bit differences: below 2^66 in magnitude.
struct Fraccion {
   Entero128 num, den;
};

// a.x * b.y - a.y * b.x of two vectors of 64-bit components below 2^33.
inline Entero128 cruz(int64_t ax, int64_t ay, int64_t bx, int64_t by)
{
   return (Entero128)ax * by - (Entero128)ay * bx;
}

inline int signo_entero(Entero128 v)
{
   return (v > 0) - (v < 0);
}

inline Natural128 magnitud(Entero128 v)
{
   return v < 0 ? -(Natural128)v : (Natural128)v;
}

// The greatest common divisor of |a| and |b| (0 when both are 0).
inline int64_t mcd64(int64_t a, int64_t b)
{
   if (a < 0) a = -a;
   if (b < 0) b = -b;
   while (b != 0) {
      int64_t r = a % b;
      a = b;
      b = r;
   }
   return a;
}

// The 256-bit product a * b as its high and low 128-bit halves.
struct Natural256 {
   Natural128 alto, bajo;
};

inline Natural256 multiplica(Natural128 a, Natural128 b)
{
   uint64_t a0 = (uint64_t)a, a1 = (uint64_t)(a >> 64);
   uint64_t b0 = (uint64_t)b, b1 = (uint64_t)(b >> 64);
   Natural128 p00 = (Natural128)a0 * b0, p01 = (Natural128)a0 * b1;
   Natural128 p10 = (Natural128)a1 * b0, p11 = (Natural128)a1 * b1;
   Natural128 medio = (p00 >> 64) + (uint64_t)p01 + (uint64_t)p10;
   Natural256 r;
   r.bajo = (medio << 64) | (uint64_t)p00;
   r.alto = p11 + (p01 >> 64) + (p10 >> 64) + (medio >> 64);
   return r;
}

// Sign of a - b, for fractions beyond 64 bits.
inline int compara_grandes(const Fraccion &a, const Fraccion &b)
{
   int sa = signo_entero(a.num), sb = signo_entero(b.num);
   if (sa != sb)
      return (sa > sb) ? 1 : -1;
   if (sa == 0)
      return 0;
   // Same sign: compare |a.num| * b.den with |b.num| * a.den.
   Natural256 x = multiplica(magnitud(a.num), (Natural128)b.den);
   Natural256 y = multiplica(magnitud(b.num), (Natural128)a.den);
   int mayor;
   if (x.alto != y.alto)
      mayor = (x.alto > y.alto) ? 1 : -1;
   else if (x.bajo != y.bajo)
      mayor = (x.bajo > y.bajo) ? 1 : -1;
   else
      return 0;
   return sa > 0 ? mayor : -mayor;
}

// Sign of a - b. With `cortas` (every coordinate less than 2^30 from 0, so
// that numerators and denominators fit in 64 bits) one 128-bit product each
// side.
inline int compara(const Fraccion &a, const Fraccion &b, int cortas)
{
   if (cortas) {
      Entero128 x = (Entero128)(int64_t)a.num * (int64_t)b.den, y = (Entero128)(int64_t)b.num * (int64_t)a.den;
      return (x > y) - (x < y);
   }
   return compara_grandes(a, b);
}

// Whether v lies less than 2^30 from 0: differences of two such values are
// below 2^31, and a cross product of such differences fits in 64 bits.
inline int corto(int64_t v)
{
   return v > -(1 << 30) && v < (1 << 30);
}

// a / b rounded down, also for a negative a (b > 0): C++ rounds towards 0,
// while a pixel block starts at the floor.
inline int64_t divide_abajo(int64_t a, int64_t b)
{
   return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// a / b rounded up (b > 0).
inline int64_t divide_arriba(int64_t a, int64_t b)
{
   return -divide_abajo(-a, b);
}

// The fraction as the float nearest to it, near enough for showing.
inline float a_real(const Fraccion &f)
{
   return (float)((long double)f.num / (long double)f.den);
}

#endif
