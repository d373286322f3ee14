// Cyrus-Beck clipping of a segment against a convex polygon closed by
// repetition: inward normals from the edge frames, edge midpoints, and the
// entering and leaving parameters. No drawing here.
#include "app/nucleo/recorte.h"

#include <cmath>     // Required for: std::cos(), std::sin(), std::isnan()
#include <cstdint>
#include "app/nucleo/convexo.h"
#include "geometria/escalar.h"

static const double MEDIO_PI = 1.5707963267948966;

void recorta_segmento(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r)
{
   int n = p.num_vertices;
   if (n < 0)
      n = 0;
   if (n > MAX_VERTICES)
      n = MAX_VERTICES;
   r.num_aristas = (n >= 2) ? n - 1 : 0;

   // An edge whose vertex after it lies on its line has turn 0; its inward
   // side is the polygon's orientation, the first non-zero turn.
   float referencia = signo_referencia(p);

   for (int e = 0; e < r.num_aristas; e++) {
      DetalleArista &a = r.arista[e];
      MarcoArista marco;
      marco_arista(p, e, marco);
      float giro = (marco.giro != 0.0f) ? marco.giro : referencia;
      if (giro == 0.0f)
         giro = 1.0f;   // no orientation at all: any perpendicular; the loop below is skipped
      if (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1]) {
         // An edge of no length has no line: a zero normal makes it a
         // parallel edge that never stops the loop.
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
   // Without a single non-zero turn the list bounds no area: nothing is inside.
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

int trunca_coordenada(float v)
{
   if (std::isnan(v)) return 0;
   if (v > 2.0e9f) return 2000000000;
   if (v < -2.0e9f) return -2000000000;
   return (int)v;
}
