// normales.h: the frame angle and the inward normal of an edge direction,
// the same bits as the maths library's formula, mostly without calling it.
//
// The method defines them through the library (recorte.h, convexo.h):
//   a   = (float)(-atan2((double)dy, (double)dx))           the frame angle
//   fi  = (float)((double)giro * MEDIO_PI - (double)a)
//   N   = ((float)cos((double)fi), (float)sin((double)fi))   the inward normal
// Here a is atan2 by a short polynomial and N the unit direction (dx, dy)/|d|
// turned a quarter turn and corrected by the small angle fi - giro pi/2 - theta.
// Each float is taken only when the approximation's error bound, with the
// library's own error, cannot reach a float rounding boundary; the few
// others (24 of 11 million directions and turns tried, short and 32-bit
// long) are the library's formula. So the floats are the formula's, bit for
// bit, wherever the library's atan2, cos and sin are within 2^-47 of the
// true values, relatively (16 units in the last place: glibc and
// emscripten's musl are within one or two).
//
// API, by task, and who calls it:
//   one edge    angulo_de_direccion      angulo_arista (convexo.cpp)
//   a polygon   normales_de_direcciones  prepara_poligono (recorte.cpp)
//   check       repertorio_normales, normales_con_repertorio
//                                        the tests (tests/unit/test_normales.cpp)
#ifndef APP_NUCLEO_NORMALES_H
#define APP_NUCLEO_NORMALES_H

#include <cstdint>

// The float frame angle -atan2(dy, dx) of the direction (dx, dy), as the
// library's formula rounds it; -0.0f for (dx, dy) = (0, 0) as atan2(0, 0)
// gives. Any 64-bit differences of two 32-bit coordinates.
float angulo_de_direccion(int64_t dx, int64_t dy);

// For i in 0 .. cuantas-1: the frame angle of the direction (dx[i], dy[i])
// (integers, each within 2^33 of 0, as doubles) and the inward normal that
// the turn giro[i] (+1 or -1) gives from it, as the library's formula
// gives them. A direction (0, 0) gets the formula's numbers (angle -0.0f).
void normales_de_direcciones(int cuantas, const double *dx, const double *dy, const double *giro, float *angulo,
                             float *normal_x, float *normal_y);

// The instruction sets the loop of normales_de_direcciones has been built
// for, which give the same bits: 0 the baseline (the only one off x86-64
// with GCC), 1 AVX2, 2 AVX-512 (F, VL, DQ). repertorio_normales is the
// widest this processor has, the one normales_de_direcciones uses;
// normales_con_repertorio runs the loop with the one named (held to the
// processor's), so that the tests check each.
int repertorio_normales();
void normales_con_repertorio(int repertorio, int cuantas, const double *dx, const double *dy, const double *giro,
                             float *angulo, float *normal_x, float *normal_y);

#endif
