// Convexity test by turn signs. Each edge is brought onto the +x axis with a
// translation and a rotation; the side on which the vertex after it falls,
// truncated to whole units, is the edge's turn sign.
#include "app/nucleo/convexo.h"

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

void analiza_convexo(const Poligono &p, AnalisisConvexo &a)
{
   int n = entradas_validas(p);
   a.num_aristas = (n >= 2) ? n - 1 : 0;
   a.cerrado = (n >= 2 && p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0]);
   a.referencia = 0.0f;
   a.arista_referencia = -1;
   a.arista_contraria = -1;
   a.vertice_contrario = -1;
   MarcoArista marco;
   for (int e = 0; e < a.num_aristas; e++) {
      marco_arista(p, e, marco);
      a.giro[e] = marco.giro;
      a.longitud_nula[e] = (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1]);
      if (a.arista_referencia < 0 && marco.giro != 0.0f) {
         a.referencia = marco.giro;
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
