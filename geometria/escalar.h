// escalar.h: scalar helpers of the plane: dot product, minimum and maximum
// with fixed tie and NaN rules, three-valued sign, float to pixel.
//
// Who uses what:
//   producto_escalar, minimo, maximo   the clipping's floats (app/nucleo/recorte.cpp)
//   signo                              the float turn sign (app/nucleo/convexo.cpp)
//   trunca_a_entero                    the clipping's pixels (trunca_coordenada,
//                                      app/nucleo/recorte.cpp) and the float turn
//   desplaza_entero                    the midpoint crosses and thick lines of the
//                                      step's picture (app/nucleo/dibujo_paso.cpp)
//                                      and of the canvas drawing (app/trazado/)
//   redondea_abajo                     only its tests (tests/unit/test_escalar.cpp)
// and the oracle's frozen reference of the clipping (tests/oraculo/).
#ifndef GEOMETRIA_ESCALAR_H
#define GEOMETRIA_ESCALAR_H

struct Vector2 {
   float x, y;
};

// a.x*b.x + a.y*b.y in double, unrounded.
double producto_escalar(const Vector2 &a, const Vector2 &b);
float minimo(float a, float b);   // a on a tie; b when they do not compare
float maximo(float a, float b);   // a on a tie; b when they do not compare
float signo(float v);             // 0 for +-0, 1 for v > 0, -1 otherwise (NaN too)
int redondea_abajo(float v);      // floor, as an int (-0.5 gives -1); saturates like trunca_a_entero

// Truncation toward zero to an int, saturated at INT_MIN / INT_MAX, 0 for NaN.
// Use it wherever a float coordinate becomes a pixel: a plain cast of a float
// at or beyond 2^31 (an int near INT_MAX rounds up to it) is undefined.
int trunca_a_entero(float v);

// v + d held to INT_MIN .. INT_MAX: a pixel offset from a coordinate that may
// be any 32-bit value (the drawings' crosses and thick lines).
int desplaza_entero(int v, int d);

#endif
