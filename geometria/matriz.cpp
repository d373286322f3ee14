// Homogeneous 3 x 3 matrices of the plane, points as row vectors. Every
// element of a result is formed in double and rounded to float once, when it
// is stored; composites start from the identity and build their elementary
// matrix in a temporary.
#include "geometria/matriz.h"

#include <cmath>   // Required for: std::sin(), std::cos(), std::atan()

void matriz_identidad(Matriz3 &M)
{
   matriz_asigna(1.0f, 0.0f, 0.0f,
                 0.0f, 1.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, M);
}

void matriz_rellena(float v, Matriz3 &M)
{
   for (int r = 0; r < 3; r++)
      for (int c = 0; c < 3; c++)
         M.m[r][c] = v;
}

// Arguments run row by row. With row vectors, the first two rows are the images of the x and y
// directions, and the third row holds the translation.
void matriz_asigna(float a00, float a01, float a02,
                   float a10, float a11, float a12,
                   float a20, float a21, float a22, Matriz3 &M)
{
   M.m[0][0] = a00; M.m[0][1] = a01; M.m[0][2] = a02;
   M.m[1][0] = a10; M.m[1][1] = a11; M.m[1][2] = a12;
   M.m[2][0] = a20; M.m[2][1] = a21; M.m[2][2] = a22;
}

// Adds cell by cell, the homogeneous corner included: identity plus identity leaves 2 at m[2][2],
// not 1.
void matriz_suma(const Matriz3 &A, const Matriz3 &B, Matriz3 &D)
{
   for (int r = 0; r < 3; r++)
      for (int c = 0; c < 3; c++)
         D.m[r][c] = (float)((double)A.m[r][c] + (double)B.m[r][c]);
}

// D is filled while A and B are still being read, so sharing storage with either would feed
// finished cells into later sums.
void matriz_producto(const Matriz3 &A, const Matriz3 &B, Matriz3 &D)
{
   for (int r = 0; r < 3; r++)
      for (int c = 0; c < 3; c++) {
         // The product of two floats is exact in double, so only the additions and the final store
         // can round.
         double suma = (double)A.m[r][0] * (double)B.m[0][c];
         suma += (double)A.m[r][1] * (double)B.m[1][c];
         suma += (double)A.m[r][2] * (double)B.m[2][c];
         D.m[r][c] = (float)suma;
      }
}

// The angle is in radians. A positive one turns +x towards +y: at a quarter turn (1, 0) lands on
// (0, 1), give or take rounding.
void matriz_rotacion(float a, Matriz3 &M)
{
   float c = (float)std::cos((double)a);
   float s = (float)std::sin((double)a);
   matriz_asigna(c, s, 0.0f,
                 -s, c, 0.0f,
                 0.0f, 0.0f, 1.0f, M);
}

void matriz_rota(const Matriz3 &A, float a, Matriz3 &D)
{
   Matriz3 R;
   // D is overwritten before A is read, so passing one object as both would lose A and leave just
   // the rotation.
   matriz_identidad(D);
   matriz_rotacion(a, R);
   matriz_producto(A, R, D);
}

// Moves the pivot to the origin, turns there and moves back, so (px, py) stays put. A quarter turn
// about (1, 0) takes (2, 0) through (1, 0) and (0, 1) to (1, 1).
void matriz_rotacion_punto(float a, float px, float py, Matriz3 &D)
{
   Matriz3 T1, T2;
   matriz_identidad(D);
   matriz_traslacion(-px, -py, T1);
   matriz_rota(T1, a, T2);
   matriz_traslada(T2, px, py, D);
}

void matriz_escalado(float sx, float sy, Matriz3 &M)
{
   matriz_asigna(sx, 0.0f, 0.0f,
                 0.0f, sy, 0.0f,
                 0.0f, 0.0f, 1.0f, M);
}

void matriz_escala(const Matriz3 &A, float sx, float sy, Matriz3 &D)
{
   Matriz3 S;
   matriz_identidad(D);
   matriz_escalado(sx, sy, S);
   matriz_producto(A, S, D);
}

// Distances from (px, py) are scaled, not the coordinates themselves: with sx 2 and px 10, x = 12
// becomes 2, then 4, then 14.
void matriz_escalado_punto(float sx, float sy, float px, float py, Matriz3 &D)
{
   Matriz3 T1, T2;
   matriz_identidad(D);
   matriz_traslacion(-px, -py, T1);
   matriz_escala(T1, sx, sy, T2);
   matriz_traslada(T2, px, py, D);
}

void matriz_traslacion(float tx, float ty, Matriz3 &M)
{
   // The offsets sit in the bottom row, where they are multiplied by the point's w; a point with w
   // = 0 is therefore not moved.
   matriz_asigna(1.0f, 0.0f, 0.0f,
                 0.0f, 1.0f, 0.0f,
                 tx, ty, 1.0f, M);
}

void matriz_traslada(const Matriz3 &A, float tx, float ty, Matriz3 &D)
{
   Matriz3 T;
   matriz_identidad(D);
   matriz_traslacion(tx, ty, T);
   matriz_producto(A, T, D);
}

void matriz_refleja_x(const Matriz3 &A, Matriz3 &D)
{
   Matriz3 F;
   matriz_identidad(D);
   // Negates y and keeps x, a mirror across the x axis applied after A.
   matriz_asigna(1.0f, 0.0f, 0.0f,
                 0.0f, -1.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, F);
   matriz_producto(A, F, D);
}

void matriz_refleja_y(const Matriz3 &A, Matriz3 &D)
{
   Matriz3 F;
   matriz_identidad(D);
   matriz_asigna(-1.0f, 0.0f, 0.0f,
                 0.0f, 1.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, F);
   matriz_producto(A, F, D);
}

void matriz_refleja_diagonal(const Matriz3 &A, Matriz3 &D)
{
   Matriz3 F;
   matriz_identidad(D);
   // Swaps x and y: (3, 1) becomes (1, 3).
   matriz_asigna(0.0f, 1.0f, 0.0f,
                 1.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, F);
   matriz_producto(A, F, D);
}

void matriz_refleja_antidiagonal(const Matriz3 &A, Matriz3 &D)
{
   Matriz3 F;
   matriz_identidad(D);
   // Swaps the coordinates and negates both: (3, 1) becomes (-1, -3).
   matriz_asigna(0.0f, -1.0f, 0.0f,
                 -1.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, F);
   matriz_producto(A, F, D);
}

// The line is y = pendiente * x + ordenada, so no finite slope gives a vertical one. For slope 1
// and ordinate 2, the origin ends at (-2, 2).
void matriz_refleja_recta(float pendiente, float ordenada, Matriz3 &D)
{
   // Bring the line onto the x axis, mirror there, and bring it back.
   float alfa = (float)std::atan((double)pendiente);
   Matriz3 T1, T2, T3, T4;
   matriz_traslacion(0.0f, -ordenada, T1);
   matriz_rota(T1, -alfa, T2);
   matriz_refleja_x(T2, T3);
   matriz_rota(T3, alfa, T4);
   matriz_traslada(T4, 0.0f, ordenada, D);
}

void punto_por_matriz(const Punto3 &P, const Matriz3 &M, Punto3 &Q)
{
   double x = (double)P.x * M.m[0][0] + (double)P.y * M.m[1][0] + (double)P.w * M.m[2][0];
   double y = (double)P.x * M.m[0][1] + (double)P.y * M.m[1][1] + (double)P.w * M.m[2][1];
   double w = (double)P.x * M.m[0][2] + (double)P.y * M.m[1][2] + (double)P.w * M.m[2][2];
   // Stored as computed, with no division by w; the caller divides if w is not 1.
   Q.x = (float)x;
   Q.y = (float)y;
   Q.w = (float)w;
}
