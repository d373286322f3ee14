// An exact reference of the clipping's verdict, in GMP rationals and nothing
// of the core's own arithmetic: is a part of the segment P0-P1 inside the
// polygon? Used by the fuzz targets (tests/fuzz/comun_fuzz.cpp) and free for
// any test that wants the exact answer. Header only; link -lgmpxx -lgmp.
//
// The rule, from the integers alone:
// - edge e joins entry e to entry e + 1 (0 .. n-2); its turn is measured at
//   the vertex after its end, skipping entries that repeat that end (the
//   step from the last entry goes round to entry 1, as the list is closed
//   by repeating entry 0);
// - the turn is the sign of the cross product of the edge with that vertex
//   when the vertex lies at least 1 unit from the edge's line (cross^2 >=
//   length^2, compared exactly), else 0; an edge of no length has turn 0;
// - the orientation is the first non-zero turn, and every edge's inside is
//   the side of its line that orientation points to (points on the line
//   count as inside); an edge of no length bounds nothing;
// - the inside part is [0, 1] cut by every edge's half-plane: it exists when
//   the orientation is not 0, no edge parallel to the segment has P0
//   strictly outside, and the cut interval has tE < tL.
// veredicto_con_giros takes each edge's inside side as given instead (the
// sides a clip was made with), to check the exact arithmetic of that clip.
#ifndef TESTS_FUZZ_VEREDICTO_EXACTO_H
#define TESTS_FUZZ_VEREDICTO_EXACTO_H

#include <cstdint>
#include <gmpxx.h>

#include "app/nucleo/poligono.h"

struct VeredictoExacto {
   int orientacion;      // +1, -1, or 0 when no edge turns
   int arista_orienta;   // the edge that gives the orientation, or -1
   int paralela_fuera;   // first edge parallel to the segment with P0 strictly outside, or -1
   mpq_class tE, tL;     // the cut interval (tE >= tL when it is empty)
   int dentro;           // 1 when a part of the segment is inside
   // Per edge e (0 .. n-2): 1 when the segment is parallel to it (always for
   // an edge of no length), and the side of P0 against its line, -1
   // outside, 0 on it (or no line), +1 inside.
   int paralela[MAX_VERTICES - 1];
   int lado[MAX_VERTICES - 1];
   int sentido[MAX_VERTICES - 1];   // +1 entering, -1 leaving, 0 parallel
};

// A 64-bit integer as a GMP integer (long may be 32 bits elsewhere).
inline mpz_class entero_exacto(int64_t v)
{
   mpz_class r;
   mpz_set_si(r.get_mpz_t(), (long)(v >> 32));
   r <<= 32;
   r += (unsigned long)(uint32_t)(v & 0xFFFFFFFF);
   return r;
}

// The entries of p that may be indexed: num_vertices held to 0 .. MAX_VERTICES.
inline int entradas_exactas(const Poligono &p)
{
   return p.num_vertices < 0 ? 0 : (p.num_vertices > MAX_VERTICES ? MAX_VERTICES : p.num_vertices);
}

// The entry where edge e's turn is measured: after the edge's end j = e + 1,
// the first entry along the boundary that differs from it (at most a lap);
// from the last entry the boundary goes on at entry 1 when the list is
// closed. In a list left open, entry 1 is taken as it is after the last one.
inline int vertice_tras_arista(const Poligono &p, int n, int e)
{
   int cerrada = n >= 1 && p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0];
   int j = e + 1;
   int previo = j;
   int k = (j + 1 <= n - 1) ? j + 1 : 1;
   for (int paso = 0; paso < n && p.x[k] == p.x[j] && p.y[k] == p.y[j] && (previo != n - 1 || cerrada); paso++) {
      previo = k;
      k = (k + 1 <= n - 1) ? k + 1 : 1;
   }
   return k;
}

// The exact turn of edge e (0 .. n-2): -1, 0 or +1 by the rule above.
inline int giro_exacto(const Poligono &p, int e)
{
   int n = entradas_exactas(p);
   if (e < 0 || e > n - 2)
      return 0;
   mpz_class dx = entero_exacto(p.x[e + 1]) - entero_exacto(p.x[e]);
   mpz_class dy = entero_exacto(p.y[e + 1]) - entero_exacto(p.y[e]);
   if (dx == 0 && dy == 0)
      return 0;
   int k = vertice_tras_arista(p, n, e);
   mpz_class wx = entero_exacto(p.x[k]) - entero_exacto(p.x[e]);
   mpz_class wy = entero_exacto(p.y[k]) - entero_exacto(p.y[e]);
   mpz_class cruz = dx * wy - dy * wx;
   mpz_class largo2 = dx * dx + dy * dy;
   if (cruz * cruz < largo2)
      return 0;   // closer than 1 unit to the line
   return sgn(cruz);
}

// 1 when the list has at least 4 entries, some edge turns, and every
// non-zero exact turn agrees with the first.
inline int convexo_exacto(const Poligono &p)
{
   int n = entradas_exactas(p);
   if (n < 4)
      return 0;
   int referencia = 0;
   for (int e = 0; e <= n - 2; e++) {
      int g = giro_exacto(p, e);
      if (referencia == 0)
         referencia = g;
      else if (g != 0 && g != referencia)
         return 0;
   }
   return referencia != 0;
}

// The parameter of the segment (x0, y0)-(x1, y1) where it crosses the line
// of edge e, for the inside side orientacion (+1 or -1) points to: the cut
// a + t b >= 0 of that edge's half-plane, with b and a as given back. b is
// 0 when the segment is parallel to the edge (or the edge has no length);
// t is then left 0.
inline void corte_arista(const Poligono &p, int e, int orientacion, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         mpz_class &a, mpz_class &b, mpq_class &t)
{
   mpz_class px = entero_exacto(x0), py = entero_exacto(y0);
   mpz_class Dx = entero_exacto(x1) - px, Dy = entero_exacto(y1) - py;
   mpz_class ax = entero_exacto(p.x[e]), ay = entero_exacto(p.y[e]);
   mpz_class dx = entero_exacto(p.x[e + 1]) - ax, dy = entero_exacto(p.y[e + 1]) - ay;
   // Inside of edge e: orientacion * (d x (P(t) - v[e])) >= 0, that is
   // a + t b >= 0 along the segment P(t) = P0 + t D.
   a = dx * (py - ay) - dy * (px - ax);
   b = dx * Dy - dy * Dx;
   if (orientacion < 0) {
      a = -a;
      b = -b;
   }
   t = 0;
   if (b != 0) {
      t = mpq_class(-a, b);
      t.canonicalize();
   }
}

// The cut of [0, 1] by every edge's half-plane, the inside of edge e being
// the side giro[e] (+1 or -1) points to: the rule above with each edge's side
// given, for checking a clip against the sides it was made with. Fills all of
// v but orientacion and arista_orienta.
inline void veredicto_con_giros(const Poligono &p, const int *giro, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                                VeredictoExacto &v)
{
   int n = entradas_exactas(p);
   v.paralela_fuera = -1;
   v.tE = 0;
   v.tL = 1;
   v.dentro = 0;
   mpz_class a, b;
   mpq_class t;
   for (int e = 0; e <= n - 2; e++) {
      v.paralela[e] = 1;
      v.lado[e] = 0;
      v.sentido[e] = 0;
      if (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1])
         continue;   // no length: no line
      corte_arista(p, e, giro[e], x0, y0, x1, y1, a, b, t);
      v.paralela[e] = (b == 0);
      v.lado[e] = sgn(a);
      v.sentido[e] = sgn(b);
      if (b == 0) {
         if (a < 0 && v.paralela_fuera < 0)
            v.paralela_fuera = e;
      } else if (b > 0) {
         if (t > v.tE) v.tE = t;
      } else {
         if (t < v.tL) v.tL = t;
      }
   }
   v.dentro = (v.paralela_fuera < 0 && v.tE < v.tL) ? 1 : 0;
}

// The verdict of the segment (x0, y0)-(x1, y1) against p, by the rule above:
// every edge's inside is the orientation's side.
inline void veredicto_exacto(const Poligono &p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, VeredictoExacto &v)
{
   int n = entradas_exactas(p);
   v.orientacion = 0;
   v.arista_orienta = -1;
   for (int e = 0; e <= n - 2 && v.orientacion == 0; e++) {
      v.orientacion = giro_exacto(p, e);
      if (v.orientacion != 0)
         v.arista_orienta = e;
   }
   if (v.orientacion == 0) {
      // No turn: nothing is inside.
      v.paralela_fuera = -1;
      v.tE = 0;
      v.tL = 1;
      v.dentro = 0;
      for (int e = 0; e <= n - 2; e++) {
         v.paralela[e] = 0;
         v.lado[e] = 0;
         v.sentido[e] = 0;
      }
      return;
   }
   int giro[MAX_VERTICES - 1];
   for (int e = 0; e <= n - 2; e++)
      giro[e] = v.orientacion;
   veredicto_con_giros(p, giro, x0, y0, x1, y1, v);
}

// The point P0 + t (P1 - P0) exactly, and its pixel: each coordinate
// toward zero, as trunca_coordenada takes a float. For checking exact PE and
// PL pixels (t = tE, tL of veredicto_exacto): on the segment, so within the
// 32-bit range.
inline void punto_exacto(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const mpq_class &t, mpq_class &x,
                         mpq_class &y)
{
   x = mpq_class(entero_exacto(x0)) + t * mpq_class(entero_exacto(x1) - entero_exacto(x0));
   y = mpq_class(entero_exacto(y0)) + t * mpq_class(entero_exacto(y1) - entero_exacto(y0));
}

inline int64_t pixel_hacia_cero(const mpq_class &v)
{
   mpz_class cociente;
   mpz_tdiv_q(cociente.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
   return (int64_t)mpz_get_si(cociente.get_mpz_t());
}

#endif
