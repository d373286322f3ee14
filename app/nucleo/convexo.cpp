// Convexity test by turn signs. The turn sign of an edge says on which side
// of the edge's line the vertex after it lies, counting a vertex less than
// one unit from the line as on it. It is decided exactly from the integers:
// the vertex's distance is the cross product over the edge's length, so the
// sign is that of the cross product when its square reaches the squared
// length, else 0. The method also builds each edge's frame in floats (a
// translation and a rotation onto the +x axis) and truncates the vertex's
// ordinate there: that float turn is kept as a number to show, since
// next to the threshold or beyond 2^24 the float frame's rounding can give
// another answer.
#include "app/nucleo/convexo.h"

#include <cmath>     // Required for: std::cos(), std::sin(), std::fabs()
#include <cstdint>
#include "app/nucleo/exacto.h"   // Required for: Entero128, cruz(), magnitud()
#include "app/nucleo/normales.h"   // Required for: angulo_de_direccion()
#include "geometria/escalar.h"

// The entry after entry i along the closed boundary: entry n - 1 repeats
// entry 0, so the one after it is entry 1.
static int siguiente(int i, int n)
{
   return (i + 1 <= n - 1) ? i + 1 : 1;
}

// 1 when the last entry repeats the first.
static int lista_cerrada(const Poligono &p, int n)
{
   return n >= 1 && p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0];
}

// The entry at which edge e's turn is measured: the vertex after its end,
// e + 2 (vertex 1 for the last edge), or past it while that entry repeats
// the end right after it. The step from the last entry round to entry 1
// follows the boundary only when the list is closed; in a list left open,
// vertex 1 is taken as it is, even when it equals the edge's end.
static int vertice_del_giro(const Poligono &p, int n, int cerrada, int e)
{
   int j = e + 1;
   int previo = j;
   int k = siguiente(j, n);
   for (int paso = 0; paso < n && p.x[k] == p.x[j] && p.y[k] == p.y[j] &&
                      (previo != n - 1 || cerrada); paso++) {
      previo = k;
      k = siguiente(k, n);
   }
   return k;
}

// y' of vertex k in the frame of edge e: the product of (x[k], y[k], 1) by
// T(-x[e], -y[e]) x R(angulo), with the products and roundings of
// matriz_rota and punto_por_matriz, but only those that give y' (column 1 of
// the matrix, whose rows are s, c and the translated offset).
static float ordenada_en_marco(const Poligono &p, int e, int k, float angulo)
{
   float c = (float)std::cos((double)angulo);
   float s = (float)std::sin((double)angulo);
   float tx = -(float)p.x[e], ty = -(float)p.y[e];
   float m01 = (float)((double)1.0f * (double)s + (double)0.0f * (double)c + (double)0.0f * (double)0.0f);
   float m11 = (float)((double)0.0f * (double)s + (double)1.0f * (double)c + (double)0.0f * (double)0.0f);
   float m21 = (float)((double)tx * (double)s + (double)ty * (double)c + (double)1.0f * (double)0.0f);
   return (float)((double)(float)p.x[k] * m01 + (double)(float)p.y[k] * m11 + (double)1.0f * m21);
}

// The float frame gives y' within a few 2^-23 of the coordinates' size of
// the vertex's true distance from the edge's line (the frame angle rounded
// to a float moves c and s by up to 1.25 * 2^-23, the offset and y' are
// rounded to floats once each). The margin taken here is over twice that:
// 2^-21 of the coordinates' size, and 2^-20 of the distance and of the
// threshold itself, 1. A distance clear of the threshold by the margin
// decides the turn without the frame. Compared squared, so that neither the
// edge's length nor the distance needs a square root; the doubles'
// rounding of the squares (some 2^-50) is far inside the margin.
static float giro_por_distancia(double cruz, double largo2, double tamano, int *decidido)
{
   const double DOS_A_MENOS_21 = 1.0 / 2097152.0, DOS_A_MENOS_20 = 1.0 / 1048576.0;
   double cruz2 = cruz * cruz;
   double holgura = tamano * DOS_A_MENOS_21 + DOS_A_MENOS_20;
   // |d| (1 - 2^-20) >= 1 + holgura: beyond the threshold.
   double encima = 1.0 + holgura, factor_encima = 1.0 - DOS_A_MENOS_20;
   if (cruz2 * factor_encima * factor_encima >= largo2 * encima * encima * (1.0 + DOS_A_MENOS_20)) {
      *decidido = 1;
      return cruz > 0 ? 1.0f : -1.0f;
   }
   // |d| (1 + 2^-20) <= 1 - holgura: short of it.
   double debajo = 1.0 - holgura, factor_debajo = 1.0 + DOS_A_MENOS_20;
   if (debajo > 0.0 && cruz2 * factor_debajo * factor_debajo * (1.0 + DOS_A_MENOS_20) <= largo2 * debajo * debajo) {
      *decidido = 1;
      return 0.0f;
   }
   *decidido = 0;
   return 0.0f;
}

// Edge e's direction (dx, dy) in 64 bits and the entry its turn is measured
// at; -1 for an edge of no length (a vertex repeated in a row), which has no
// direction and says nothing about the turn (its frame angle would be
// atan2(0, 0) = 0).
static int arista_y_vertice(const Poligono &p, int n, int cerrada, int e, int64_t &dx, int64_t &dy)
{
   dx = (int64_t)p.x[e + 1] - p.x[e];
   dy = (int64_t)p.y[e + 1] - p.y[e];
   if (dx == 0 && dy == 0)
      return -1;
   return vertice_del_giro(p, n, cerrada, e);
}

// s_e of edge e as the float frame gives it: from the vertex's distance to
// the edge's line, computed from the coordinates as floats hold them (as the
// frame takes them), wherever that decides it; from the frame itself next to
// the threshold.
static float giro_flotante_de_arista(const Poligono &p, int n, int cerrada, int e)
{
   int64_t dx, dy;
   int k = arista_y_vertice(p, n, cerrada, e, dx, dy);
   if (k < 0)
      return 0.0f;
   // The frame translates and rotates the coordinates as floats: integers,
   // rounded beyond 2^24.
   double xe = (float)p.x[e], ye = (float)p.y[e];
   double xk = (float)p.x[k], yk = (float)p.y[k];
   // The cross product in doubles: off by some 2^-52 of its terms, nothing
   // beside the margin.
   double cruz = (yk - ye) * (double)dx - (xk - xe) * (double)dy;
   double largo2 = (double)dx * (double)dx + (double)dy * (double)dy;
   double tamano = std::fabs(xe) + std::fabs(ye) + std::fabs(xk) + std::fabs(yk);
   int decidido;
   float giro = giro_por_distancia(cruz, largo2, tamano, &decidido);
   if (decidido)
      return giro;
   float y = ordenada_en_marco(p, e, k, angulo_arista(p, e));
   return signo((float)trunca_a_entero(y));
}

// s_e of edge e, exactly: the sign of the cross product of the edge's
// direction with the vertex after it, when the vertex lies at least one unit
// from the edge's line (cross^2 >= length^2), else 0. The cross product of
// 33-bit differences fits in 67 bits, the squared length in 67.
static float giro_de_arista(const Poligono &p, int n, int cerrada, int e)
{
   int64_t dx, dy;
   int k = arista_y_vertice(p, n, cerrada, e, dx, dy);
   if (k < 0)
      return 0.0f;
   Entero128 c = cruz(dx, dy, (int64_t)p.x[k] - p.x[e], (int64_t)p.y[k] - p.y[e]);
   if (c == 0)
      return 0.0f;
   Natural128 largo2 = (Natural128)((Entero128)dx * dx) + (Natural128)((Entero128)dy * dy);
   // cross^2 < length^2 only when |cross| < 2^64 (the length^2 is below
   // 2^67); that square is one 64 x 64-bit product.
   Natural128 m = magnitud(c);
   if ((m >> 64) == 0 && (Natural128)(uint64_t)m * (uint64_t)m < largo2)
      return 0.0f;
   return c > 0 ? 1.0f : -1.0f;
}

float angulo_arista(const Poligono &p, int e)
{
   int n = entradas_poligono(p);
   if (e < 0 || e > n - 2)
      return 0.0f;
   // Differences in 64 bits: two int32 coordinates may be 2^32 apart.
   int64_t dx = (int64_t)p.x[e + 1] - p.x[e];
   int64_t dy = (int64_t)p.y[e + 1] - p.y[e];
   // -atan2(dy, dx) as a float, the library's bits (normales.h).
   return angulo_de_direccion(dx, dy);
}

void giros_aristas(const Poligono &p, float *giro)
{
   int n = entradas_poligono(p);
   int cerrada = lista_cerrada(p, n);
   for (int e = 0; e <= n - 2; e++)
      giro[e] = giro_de_arista(p, n, cerrada, e);
}

int es_convexo(Poligono p)
{
   // Fewer than 4 entries (three vertices and the closing repeat) bound no
   // area and are refused, whatever the turn signs say.
   int n = entradas_poligono(p);
   if (n < 4)
      return 0;
   int cerrada = lista_cerrada(p, n);
   float referencia = 0.0f;
   for (int e = 0; e <= n - 2; e++) {
      float giro = giro_de_arista(p, n, cerrada, e);
      if (referencia == 0.0f)
         referencia = giro;
      else if (giro != 0.0f && giro != referencia)
         return 0;
   }
   // No turn at all: all the vertices on one line. Refused too.
   return referencia != 0.0f;
}

void analiza_convexo(const Poligono &p, AnalisisConvexo &a)
{
   int n = entradas_poligono(p);
   a.num_aristas = (n >= 2) ? n - 1 : 0;
   a.cerrado = (n >= 2 && p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0]);
   a.referencia = 0.0f;
   a.arista_referencia = -1;
   a.arista_contraria = -1;
   a.vertice_contrario = -1;
   int cerrada = lista_cerrada(p, n);
   for (int e = 0; e < a.num_aristas; e++) {
      a.giro[e] = giro_de_arista(p, n, cerrada, e);
      a.giro_flotante[e] = giro_flotante_de_arista(p, n, cerrada, e);
      a.longitud_nula[e] = (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1]);
      if (a.arista_referencia < 0 && a.giro[e] != 0.0f) {
         a.referencia = a.giro[e];
         a.arista_referencia = e;
      }
   }
   // The same order of checks as es_convexo.
   if (n < 4) {
      a.motivo = CONVEXO_POCAS_ENTRADAS;
   } else if (a.referencia == 0.0f) {
      a.motivo = CONVEXO_SIN_GIRO;
   } else {
      a.motivo = CONVEXO_SI;
      for (int e = 1; e < a.num_aristas; e++) {
         if (a.giro[e] != 0.0f && a.giro[e] != a.referencia) {
            a.motivo = CONVEXO_GIRO_CONTRARIO;
            a.arista_contraria = e;
            // Edge e turns at its end vertex; the closing repeat is vertex 0.
            a.vertice_contrario = (e + 1 == n - 1 && a.cerrado) ? 0 : e + 1;
            break;
         }
      }
   }
   a.convexo = (a.motivo == CONVEXO_SI);
}
