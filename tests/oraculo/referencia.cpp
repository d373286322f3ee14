// The reference computations of referencia.h, copied from the core as it
// was before its speed-ups and its exact decisions. Do not "improve" them.
#include "tests/oraculo/referencia.h"

#include <cmath>     // Required for: std::atan2(), std::cos(), std::sin()
#include <cstdint>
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
