// matriz.h: homogeneous 3 x 3 matrices of the plane.
//
// Points are row vectors: P x M is the image of P, and A x B applies A
// first. Elements are single precision, each computed in double and rounded
// once when stored. Outputs come last and must be distinct from every input.
//
// Who uses what: no program calls these. The convexity test's float
// turn (app/nucleo/convexo.cpp) reproduces the roundings of matriz_rota and
// punto_por_matriz for the one ordinate it needs; the oracle's reference
// builds the method's edge frame with matriz_identidad, matriz_traslacion,
// matriz_rota and punto_por_matriz (tests/oraculo/referencia.cpp), and
// test_convexo checks the frame angle with them. The rest are exercised by
// tests/unit/test_matriz.cpp only.
#ifndef GEOMETRIA_MATRIZ_H
#define GEOMETRIA_MATRIZ_H

struct Matriz3 {
   float m[3][3];   // row by row
};

struct Punto3 {
   float x, y, w;
};

void matriz_identidad(Matriz3 &M);
void matriz_rellena(float v, Matriz3 &M);
void matriz_asigna(float a00, float a01, float a02,
                   float a10, float a11, float a12,
                   float a20, float a21, float a22, Matriz3 &M);
void matriz_suma(const Matriz3 &A, const Matriz3 &B, Matriz3 &D);
void matriz_producto(const Matriz3 &A, const Matriz3 &B, Matriz3 &D);
void matriz_rotacion(float a, Matriz3 &M);
void matriz_rota(const Matriz3 &A, float a, Matriz3 &D);
void matriz_rotacion_punto(float a, float px, float py, Matriz3 &D);
void matriz_escalado(float sx, float sy, Matriz3 &M);
void matriz_escala(const Matriz3 &A, float sx, float sy, Matriz3 &D);
void matriz_escalado_punto(float sx, float sy, float px, float py, Matriz3 &D);
void matriz_traslacion(float tx, float ty, Matriz3 &M);
void matriz_traslada(const Matriz3 &A, float tx, float ty, Matriz3 &D);
void matriz_refleja_x(const Matriz3 &A, Matriz3 &D);
void matriz_refleja_y(const Matriz3 &A, Matriz3 &D);
void matriz_refleja_diagonal(const Matriz3 &A, Matriz3 &D);
void matriz_refleja_antidiagonal(const Matriz3 &A, Matriz3 &D);
void matriz_refleja_recta(float pendiente, float ordenada, Matriz3 &D);
void punto_por_matriz(const Punto3 &P, const Matriz3 &M, Punto3 &Q);

#endif
