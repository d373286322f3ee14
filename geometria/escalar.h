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
int redondea_abajo(float v);      // floor, as an int

#endif
