// Scalar helpers: dot product, minimum and maximum with fixed tie and NaN
// rules, three-valued sign.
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
