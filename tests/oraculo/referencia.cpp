// The reference computations of referencia.h, copied from the core as it
// was before its speed-ups (and, but for recorta_segmento_exacto, before its
// exact decisions). Do not "improve" them. The exact arithmetic they build on
// is the core's own (app/nucleo/exacto.h): the method is frozen here, not its
// primitives, which the outline families check against CGAL.
#include "tests/oraculo/referencia.h"

#include <cmath>     // Required for: std::atan2(), std::cos(), std::sin()
#include <cstdint>
#include "app/nucleo/exacto.h"   // Required for: Fraccion, cruz(), compara(): the core's primitives
#include "geometria/escalar.h"
#include "geometria/matriz.h"

static const double MEDIO_PI = 1.5707963267948966;

static int entradas_validas(const Poligono &p)
{
   if (p.num_vertices < 0)
      return 0;
   if (p.num_vertices > MAX_VERTICES)
      return MAX_VERTICES;
   return p.num_vertices;
}

static int siguiente(int i, int n)
{
   return (i + 1 <= n - 1) ? i + 1 : 1;
}

void marco_arista_matrices(const Poligono &p, int e, MarcoArista &marco)
{
   int n = entradas_validas(p);
   marco.angulo = 0.0f;
   matriz_identidad(marco.M);
   marco.giro = 0.0f;
   if (e < 0 || e > n - 2)
      return;

   int j = e + 1;
   int previo = j;
   int k = siguiente(j, n);
   int64_t dx = (int64_t)p.x[j] - p.x[e];
   int64_t dy = (int64_t)p.y[j] - p.y[e];
   marco.angulo = (float)(-std::atan2((double)dy, (double)dx));

   Matriz3 T;
   matriz_traslacion(-(float)p.x[e], -(float)p.y[e], T);
   matriz_rota(T, marco.angulo, marco.M);

   if (dx == 0 && dy == 0)
      return;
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

float signo_referencia_matrices(const Poligono &p)
{
   int n = entradas_validas(p);
   MarcoArista marco;
   for (int e = 0; e <= n - 2; e++) {
      marco_arista_matrices(p, e, marco);
      if (marco.giro != 0.0f)
         return marco.giro;
   }
   return 0.0f;
}

int es_convexo_matrices(const Poligono &p)
{
   int n = entradas_validas(p);
   if (n < 4)
      return 0;
   float referencia = signo_referencia_matrices(p);
   if (referencia == 0.0f)
      return 0;
   MarcoArista marco;
   for (int e = 1; e <= n - 2; e++) {
      marco_arista_matrices(p, e, marco);
      if (marco.giro != 0.0f && marco.giro != referencia)
         return 0;
   }
   return 1;
}

void recorta_segmento_flotante(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r)
{
   int n = entradas_validas(p);
   r.num_aristas = (n >= 2) ? n - 1 : 0;
   float referencia = signo_referencia_matrices(p);

   for (int e = 0; e < r.num_aristas; e++) {
      DetalleArista &a = r.arista[e];
      MarcoArista marco;
      marco_arista_matrices(p, e, marco);
      float giro = (marco.giro != 0.0f) ? marco.giro : referencia;
      if (giro == 0.0f)
         giro = 1.0f;
      if (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1]) {
         a.normal_x = 0.0f;
         a.normal_y = 0.0f;
      } else {
         float fi = (float)((double)giro * MEDIO_PI - (double)marco.angulo);
         a.normal_x = (float)std::cos((double)fi);
         a.normal_y = (float)std::sin((double)fi);
      }
      double xa = (float)p.x[e], ya = (float)p.y[e];
      double xb = (float)p.x[e + 1], yb = (float)p.y[e + 1];
      a.medio_x = (float)(xa + (xb - xa) / 2.0);
      a.medio_y = (float)(ya + (yb - ya) / 2.0);
      a.den = 0.0f;
      a.num = 0.0f;
      a.t = 0.0f;
      a.clase = ARISTA_NO_EXAMINADA;
      a.tE = 0.0f;
      a.tL = 1.0f;
   }

   int64_t dx = (int64_t)x1 - x0;
   int64_t dy = (int64_t)y1 - y0;
   Vector2 D = {(float)dx, (float)dy};
   r.tE = 0.0f;
   r.tL = 1.0f;
   int fuera = (referencia == 0.0f);

   for (int e = 0; e < r.num_aristas && !fuera; e++) {
      DetalleArista &a = r.arista[e];
      Vector2 N = {a.normal_x, a.normal_y};
      Vector2 w = {(float)((double)x0 - a.medio_x), (float)((double)y0 - a.medio_y)};
      a.den = (float)producto_escalar(D, N);
      a.num = (float)producto_escalar(w, N);
      if (a.den == 0.0f) {
         if (a.num < 0.0f) {
            a.clase = ARISTA_PARALELA_FUERA;
            fuera = 1;
         } else {
            a.clase = ARISTA_PARALELA_DENTRO;
         }
      } else {
         a.t = (float)(-(double)a.num / (double)a.den);
         if (a.den > 0.0f) {
            a.clase = ARISTA_ENTRA;
            r.tE = maximo(a.t, r.tE);
         } else {
            a.clase = ARISTA_SALE;
            r.tL = minimo(a.t, r.tL);
         }
      }
      a.tE = r.tE;
      a.tL = r.tL;
   }

   r.dentro = (!fuera && r.tE < r.tL) ? 1 : 0;
   r.PE_x = (float)((double)x0 + (double)dx * r.tE);
   r.PE_y = (float)((double)y0 + (double)dy * r.tE);
   r.PL_x = (float)((double)x0 + (double)dx * r.tL);
   r.PL_y = (float)((double)y0 + (double)dy * r.tL);
}

// ---------------------------------------------------------------------------
// Cyrus-Beck with the exact decisions, as it stood before its speed-ups: every
// edge's cross products from the vertices, every t divided, every parameter
// compared exactly.

// What den and num alone say, as the method's text reads them.
static ClaseArista clase_por_flotantes(float den, float num)
{
   if (den == 0.0f)
      return (num < 0.0f) ? ARISTA_PARALELA_FUERA : ARISTA_PARALELA_DENTRO;
   return (den > 0.0f) ? ARISTA_ENTRA : ARISTA_SALE;
}

// The prepared polygon as the core kept it then: entries, turns, normals
// and midpoints.
struct PreparadoExacto {
   int num_aristas;
   int orientado;
   int corto;
   int32_t x[MAX_VERTICES], y[MAX_VERTICES];
   int giro[MAX_VERTICES - 1];
   float normal_x[MAX_VERTICES - 1], normal_y[MAX_VERTICES - 1];
   float medio_x[MAX_VERTICES - 1], medio_y[MAX_VERTICES - 1];
};

static void prepara_exacto(const Poligono &p, PreparadoExacto &pp)
{
   int n = p.num_vertices;
   if (n < 0)
      n = 0;
   if (n > MAX_VERTICES)
      n = MAX_VERTICES;
   pp.num_aristas = (n >= 2) ? n - 1 : 0;
   pp.corto = 1;
   for (int i = 0; i < n; i++) {
      pp.x[i] = p.x[i];
      pp.y[i] = p.y[i];
      pp.corto = pp.corto && corto(p.x[i]) && corto(p.y[i]);
   }

   float giros[MAX_VERTICES - 1];
   // An edge whose vertex after it lies on its line has turn 0; its inward
   // side is the polygon's orientation, the first non-zero turn.
   float referencia = 0.0f;
   giros_aristas(p, giros);
   for (int e = 0; e < pp.num_aristas; e++) {
      if (referencia == 0.0f)
         referencia = giros[e];
   }
   pp.orientado = (referencia != 0.0f);

   for (int e = 0; e < pp.num_aristas; e++) {
      float giro = (giros[e] != 0.0f) ? giros[e] : referencia;
      if (giro == 0.0f)
         giro = 1.0f;   // no orientation at all: any perpendicular; no segment is clipped
      pp.giro[e] = (giro > 0.0f) ? 1 : -1;
      if (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1]) {
         // An edge of no length has no line: a zero normal makes it a
         // parallel edge that never stops the loop.
         pp.normal_x[e] = 0.0f;
         pp.normal_y[e] = 0.0f;
      } else {
         float fi = (float)((double)giro * MEDIO_PI - (double)angulo_arista(p, e));
         // cos and sin of one angle: the compiler may make them one sincos
         // call, which gives the same bits.
         pp.normal_x[e] = (float)std::cos((double)fi);
         pp.normal_y[e] = (float)std::sin((double)fi);
      }
      double xa = (float)p.x[e], ya = (float)p.y[e];
      double xb = (float)p.x[e + 1], yb = (float)p.y[e + 1];
      pp.medio_x[e] = (float)(xa + (xb - xa) / 2.0);
      pp.medio_y[e] = (float)(ya + (yb - ya) / 2.0);
   }
}

static void recorta_preparado_exacto(const PreparadoExacto &pp, int x0, int y0, int x1, int y1, ResultadoRecorte &r)
{
   r.num_aristas = pp.num_aristas;
   int64_t dx = (int64_t)x1 - x0;
   int64_t dy = (int64_t)y1 - y0;
   Vector2 D = {(float)dx, (float)dy};
   r.tE = 0.0f;
   r.tL = 1.0f;
   Fraccion tE_exacto = {0, 1}, tL_exacto = {1, 1};
   r.arista_tE = -1;
   r.arista_tL = -1;
   // Without a single non-zero turn the list bounds no area: nothing is inside.
   int fuera = !pp.orientado;
   int cortas = pp.corto && corto(x0) && corto(y0) && corto(x1) && corto(y1);

   int e = 0;
   for (; e < r.num_aristas && !fuera; e++) {
      DetalleArista &a = r.arista[e];
      a.normal_x = pp.normal_x[e];
      a.normal_y = pp.normal_y[e];
      a.medio_x = pp.medio_x[e];
      a.medio_y = pp.medio_y[e];
      a.t = 0.0f;
      Vector2 N = {a.normal_x, a.normal_y};
      Vector2 w = {(float)((double)x0 - a.medio_x), (float)((double)y0 - a.medio_y)};
      a.den = (float)producto_escalar(D, N);
      a.num = (float)producto_escalar(w, N);
      a.clase_flotante = clase_por_flotantes(a.den, a.num);

      // With E the edge's direction, D.N and (P0 - M).N are E x D and
      // E x (P0 - v[e]) over |E|, times the turn: their exact signs.
      int64_t ex = (int64_t)pp.x[e + 1] - pp.x[e], ey = (int64_t)pp.y[e + 1] - pp.y[e];
      int64_t wx = (int64_t)x0 - pp.x[e], wy = (int64_t)y0 - pp.y[e];
      Entero128 cruz_D, cruz_P0;
      if (cortas) {
         cruz_D = ex * dy - ey * dx;
         cruz_P0 = ex * wy - ey * wx;
      } else {
         cruz_D = cruz(ex, ey, dx, dy);
         cruz_P0 = cruz(ex, ey, wx, wy);
      }
      a.paralela_exacta = (cruz_D == 0);
      a.lado_exacto = (LadoRecta)(pp.giro[e] * signo_entero(cruz_P0));

      if (a.paralela_exacta) {
         if (a.lado_exacto == LADO_FUERA) {
            a.clase = ARISTA_PARALELA_FUERA;
            fuera = 1;
         } else {
            a.clase = ARISTA_PARALELA_DENTRO;
         }
      } else {
         // t = -(E x (P0 - v[e])) / (E x D), kept with a positive denominator.
         Fraccion t = (cruz_D > 0) ? Fraccion{-cruz_P0, cruz_D} : Fraccion{cruz_P0, -cruz_D};
         a.clase = (pp.giro[e] * signo_entero(cruz_D) > 0) ? ARISTA_ENTRA : ARISTA_SALE;
         // -num/den in floats: the same float as in doubles rounded once
         // (a quotient of floats rounds innocuously twice).
         if (a.clase == a.clase_flotante)
            a.t = -a.num / a.den;
         else
            a.t = a_real(t);   // den = 0 or of the wrong sign: -num/den means nothing
         if (a.clase == ARISTA_ENTRA) {
            r.tE = maximo(a.t, r.tE);
            if (compara(t, tE_exacto, cortas) > 0) {
               tE_exacto = t;
               r.arista_tE = e;
            }
         } else {
            r.tL = minimo(a.t, r.tL);
            if (compara(t, tL_exacto, cortas) < 0) {
               tL_exacto = t;
               r.arista_tL = e;
            }
         }
      }
      a.tE = r.tE;
      a.tL = r.tL;
   }
   // The edges after the loop stopped.
   for (; e < r.num_aristas; e++) {
      DetalleArista &a = r.arista[e];
      a.normal_x = pp.normal_x[e];
      a.normal_y = pp.normal_y[e];
      a.medio_x = pp.medio_x[e];
      a.medio_y = pp.medio_y[e];
      a.den = 0.0f;
      a.num = 0.0f;
      a.t = 0.0f;
      a.clase = ARISTA_NO_EXAMINADA;
      a.tE = 0.0f;
      a.tL = 1.0f;
      a.paralela_exacta = 0;
      a.lado_exacto = LADO_SOBRE;
      a.clase_flotante = ARISTA_NO_EXAMINADA;
   }

   r.orden_exacto = compara(tE_exacto, tL_exacto, cortas);
   r.dentro = (!fuera && r.orden_exacto < 0) ? 1 : 0;
   r.PE_x = (float)((double)x0 + (double)dx * r.tE);
   r.PE_y = (float)((double)y0 + (double)dy * r.tE);
   r.PL_x = (float)((double)x0 + (double)dx * r.tL);
   r.PL_y = (float)((double)y0 + (double)dy * r.tL);
}

void recorta_segmento_exacto(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r)
{
   PreparadoExacto pp;
   prepara_exacto(p, pp);
   recorta_preparado_exacto(pp, x0, y0, x1, y1, r);
}
