// Convexity test by turn signs. Each edge is brought onto the +x axis with a
// translation and a rotation; the side on which the vertex after it falls,
// truncated to whole units, is the edge's turn sign.
#include "app/convexo.h"

#include <cmath>     // Required for: std::atan2()
#include <cstdint>
#include "geometria/escalar.h"

// Entries of p that can be indexed: num_vertices held to 0 .. MAX_VERTICES.
static int entradas_validas(const Poligono &p)
{
   if (p.num_vertices < 0)
      return 0;
   if (p.num_vertices > MAX_VERTICES)
      return MAX_VERTICES;
   return p.num_vertices;
}

// The entry after entry i along the closed boundary: entry n - 1 repeats
// entry 0, so the one after it is entry 1.
static int siguiente(int i, int n)
{
   return (i + 1 <= n - 1) ? i + 1 : 1;
}

void marco_arista(const Poligono &p, int e, MarcoArista &marco)
{
   int n = entradas_validas(p);
   marco.angulo = 0.0f;
   matriz_identidad(marco.M);
   marco.giro = 0.0f;
   if (e < 0 || e > n - 2)
      return;

   int j = e + 1;
   int previo = j;
   int k = siguiente(j, n);   // e + 2; for the last edge, vertex 1
   // Differences in 64 bits: two int32 coordinates may be 2^32 apart.
   int64_t dx = (int64_t)p.x[j] - p.x[e];
   int64_t dy = (int64_t)p.y[j] - p.y[e];
   marco.angulo = (float)(-std::atan2((double)dy, (double)dx));

   Matriz3 T;
   matriz_traslacion(-(float)p.x[e], -(float)p.y[e], T);
   matriz_rota(T, marco.angulo, marco.M);

   // A repeated vertex gives an edge of no length and no direction: it says
   // nothing about the turn (its frame angle would be atan2(0, 0) = 0).
   if (dx == 0 && dy == 0)
      return;
   // Copies of vertex j right after it would hide the turn at j: look past
   // them. The step from the last entry round to entry 1 follows the
   // boundary only when the last entry repeats the first; in a list left
   // open, vertex 1 is taken as it is, even when it equals vertex j.
   int cerrada = (p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0]);
   for (int paso = 0; paso < n && p.x[k] == p.x[j] && p.y[k] == p.y[j] &&
                      (previo != n - 1 || cerrada); paso++) {
      previo = k;
      k = siguiente(k, n);
   }
   Punto3 P = {(float)p.x[k], (float)p.y[k], 1.0f};
   Punto3 Q;
   punto_por_matriz(P, marco.M, Q);
   marco.giro = signo((float)trunca_a_entero(Q.y));
}

float signo_referencia(const Poligono &p)
{
   int n = entradas_validas(p);
   MarcoArista marco;
   for (int e = 0; e <= n - 2; e++) {
      marco_arista(p, e, marco);
      if (marco.giro != 0.0f)
         return marco.giro;
   }
   return 0.0f;
}

int es_convexo(Poligono p)
{
   // Fewer than 4 entries (three vertices and the closing repeat) bound no
   // area and are refused, whatever the turn signs say: far from the origin
   // the float frame's rounding alone can give such a list a turn.
   int n = entradas_validas(p);
   if (n < 4)
      return 0;
   float referencia = signo_referencia(p);
   // No turn at all: all the vertices on one line. Refused too.
   if (referencia == 0.0f)
      return 0;
   MarcoArista marco;
   for (int e = 1; e <= n - 2; e++) {
      marco_arista(p, e, marco);
      if (marco.giro != 0.0f && marco.giro != referencia)
         return 0;
   }
   return 1;
}
