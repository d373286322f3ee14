// Homogeneous 3 x 3 matrices: elementary matrices, composites, products and
// the edge alignment the convexity test and the clipping run rely on.
#include <gtest/gtest.h>
#include <cmath>
#include "geometria/matriz.h"

static Punto3 aplica(float x, float y, const Matriz3 &M)
{
   Punto3 P = {x, y, 1.0f}, Q;
   punto_por_matriz(P, M, Q);
   return Q;
}

static void espera_punto(const Punto3 &Q, float x, float y, float tol)
{
   EXPECT_NEAR(Q.x, x, tol);
   EXPECT_NEAR(Q.y, y, tol);
   EXPECT_NEAR(Q.w, 1.0f, 1e-6);
}

TEST(Matriz, Traslacion)
{
   Matriz3 T;
   matriz_traslacion(10, -2, T);
   Punto3 Q = aplica(3, 4, T);
   EXPECT_EQ(Q.x, 13.0f);
   EXPECT_EQ(Q.y, 2.0f);
   EXPECT_EQ(Q.w, 1.0f);
}

TEST(Matriz, RotacionCuartoDeVuelta)
{
   Matriz3 R;
   matriz_rotacion((float)(M_PI / 2), R);
   Punto3 Q = aplica(1, 0, R);
   // The angle is a float slightly above pi/2: the cosine is about -4.4e-8.
   EXPECT_EQ(Q.x, (float)std::cos((double)(float)(M_PI / 2)));
   EXPECT_LT(Q.x, 0.0f);
   EXPECT_GT(Q.x, -1e-7f);
   EXPECT_EQ(Q.y, 1.0f);
}

TEST(Matriz, MarcoDeArista)
{
   // Edge (100, 100) - (300, 300) onto the +x axis, as the convexity test does it.
   Matriz3 T, M;
   matriz_traslacion(-100, -100, T);
   matriz_rota(T, (float)-std::atan2(200.0, 200.0), M);
   espera_punto(aplica(300, 300, M), 282.8427f, 0.0f, 1e-3f);
   espera_punto(aplica(100, 300, M), 141.4214f, 141.4214f, 1e-3f);
   espera_punto(aplica(100, 100, M), 0.0f, 0.0f, 1e-5f);   // float elements: not exactly 0
}

TEST(Matriz, EscaladoAlrededorDeUnPunto)
{
   Matriz3 D;
   matriz_escalado_punto(2, 2, 10, 10, D);
   espera_punto(aplica(10, 10, D), 10, 10, 0);
   espera_punto(aplica(11, 10, D), 12, 10, 0);
}

TEST(Matriz, RotacionAlrededorDeUnPunto)
{
   Matriz3 D;
   matriz_rotacion_punto((float)(M_PI / 2), 10, 10, D);
   espera_punto(aplica(10, 10, D), 10, 10, 1e-5f);
   espera_punto(aplica(11, 10, D), 10, 11, 1e-5f);
}

TEST(Matriz, EspejosFijos)
{
   Matriz3 I, D;
   matriz_identidad(I);
   const struct { void (*refleja)(const Matriz3 &, Matriz3 &); float x, y; } casos[] = {
      {matriz_refleja_x, 3, -4},
      {matriz_refleja_y, -3, 4},
      {matriz_refleja_diagonal, 4, 3},
      {matriz_refleja_antidiagonal, -4, -3},
   };
   for (const auto &c : casos) {
      c.refleja(I, D);
      espera_punto(aplica(3, 4, D), c.x, c.y, 0);
   }
}

TEST(Matriz, EspejosDespuesDeLaEntrada)
{
   // D = A x F: A's translation by (0, 10) comes first, the mirror after it.
   // (3, 4) -> (3, 14) -> mirrored; the other order would move the image.
   Matriz3 A, D;
   matriz_traslacion(0, 10, A);
   const struct { void (*refleja)(const Matriz3 &, Matriz3 &); float x, y; } casos[] = {
      {matriz_refleja_x, 3, -14},
      {matriz_refleja_y, -3, 14},
      {matriz_refleja_diagonal, 14, 3},
      {matriz_refleja_antidiagonal, -14, -3},
   };
   for (const auto &c : casos) {
      c.refleja(A, D);
      espera_punto(aplica(3, 4, D), c.x, c.y, 0);
   }
   // The same for the rotation: (1, 0) -> (1, 10) -> turned a quarter.
   matriz_rota(A, (float)(M_PI / 2), D);
   espera_punto(aplica(1, 0, D), -10, 1, 1e-5f);
}

TEST(Matriz, EspejoEnUnaRecta)
{
   Matriz3 D;
   matriz_refleja_recta(1, 0, D);
   espera_punto(aplica(2, 0, D), 0, 2, 1e-5f);
   matriz_refleja_recta(0, 5, D);
   espera_punto(aplica(1, 7, D), 1, 3, 1e-5f);
}

TEST(Matriz, RellenaSumaYAsigna)
{
   Matriz3 M, I, D;
   matriz_rellena(0, M);
   matriz_identidad(I);
   matriz_suma(M, I, D);
   for (int r = 0; r < 3; r++)
      for (int c = 0; c < 3; c++)
         EXPECT_EQ(D.m[r][c], r == c ? 1.0f : 0.0f);
   matriz_rellena(2.5f, M);
   for (int r = 0; r < 3; r++)
      for (int c = 0; c < 3; c++)
         EXPECT_EQ(M.m[r][c], 2.5f);
   matriz_asigna(1, 2, 3, 4, 5, 6, 7, 8, 9, M);
   EXPECT_EQ(M.m[0][1], 2.0f);
   EXPECT_EQ(M.m[1][0], 4.0f);
   EXPECT_EQ(M.m[2][2], 9.0f);
}

TEST(Matriz, ProductoAplicaPrimeroLaIzquierda)
{
   // T(1, 0) then S(2, 1): (0, 0) -> (1, 0) -> (2, 0). The other order gives (1, 0).
   Matriz3 T, S, D;
   matriz_traslacion(1, 0, T);
   matriz_escalado(2, 1, S);
   matriz_producto(T, S, D);
   espera_punto(aplica(0, 0, D), 2, 0, 0);
   matriz_producto(S, T, D);
   espera_punto(aplica(0, 0, D), 1, 0, 0);
   Matriz3 E;
   matriz_escala(T, 2, 1, E);
   espera_punto(aplica(0, 0, E), 2, 0, 0);
   matriz_traslada(S, 1, 0, E);
   espera_punto(aplica(0, 0, E), 1, 0, 0);
}

TEST(Matriz, ProductoRedondeaUnaVez)
{
   // 1 + 2^-24 + 2^-24: in float steps each addition is a tie that rounds
   // back to 1; in double the sum is 1 + 2^-23, a float, stored once.
   const float p = std::ldexp(1.0f, -24);
   Matriz3 A, B, D;
   matriz_asigna(1, p, p, 0, 0, 0, 0, 0, 0, A);
   matriz_asigna(1, 0, 0, 1, 0, 0, 1, 0, 0, B);
   matriz_producto(A, B, D);
   EXPECT_EQ(D.m[0][0], 1.0f + 2 * p);
}

TEST(Matriz, PesoSinDivision)
{
   Matriz3 T;
   matriz_traslacion(10, 20, T);
   Punto3 P = {1, 2, 2}, Q;
   punto_por_matriz(P, T, Q);
   EXPECT_EQ(Q.x, 21.0f);
   EXPECT_EQ(Q.y, 42.0f);
   EXPECT_EQ(Q.w, 2.0f);
}
