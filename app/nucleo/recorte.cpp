// Cyrus-Beck clipping of a segment against a convex polygon closed by
// repetition: inward normals from the edge frames, edge midpoints, and the
// entering and leaving parameters. The float numbers are the method's; the
// branch of each edge and the verdict are decided exactly on the integer
// coordinates (see recorte.h). No drawing here.
#include "app/nucleo/recorte.h"

#include <cstdint>
#include "app/nucleo/convexo.h"
#include "app/nucleo/exacto.h"   // Required for: Fraccion, cruz(), compara()
#include "app/nucleo/normales.h"   // Required for: normales_de_direcciones()
#include "geometria/escalar.h"

// What the clipping computes of a polygon before it looks at a segment: its
// entries, the turn each inward normal was built with, the normals and the
// midpoints, and each edge's direction and line in integers, turned to the
// inside.
struct PoligonoPreparado {
   int num_aristas;                      // n - 1 (0 when n < 2)
   int orientado;                        // 0 when no turn is non-zero: nothing is ever inside
   int corto;                            // 1 when every entry lies less than 2^30 from 0
   int32_t x[MAX_VERTICES], y[MAX_VERTICES];
   int giro[MAX_VERTICES - 1];           // +1 or -1: the side the normal points to
   float normal_x[MAX_VERTICES - 1], normal_y[MAX_VERTICES - 1];
   float medio_x[MAX_VERTICES - 1], medio_y[MAX_VERTICES - 1];
   // giro * (v[e+1] - v[e]): a point q is on the inside of edge e's line when
   // this direction's cross product with q - v[e] is positive.
   int64_t direccion_x[MAX_VERTICES - 1], direccion_y[MAX_VERTICES - 1];
   // That direction's cross product with v[e], when `corto` (below 2^62).
   int64_t constante[MAX_VERTICES - 1];
};

// What den and num alone say, as the method's text reads them.
static ClaseArista clase_por_flotantes(float den, float num)
{
   if (den == 0.0f)
      return (num < 0.0f) ? ARISTA_PARALELA_FUERA : ARISTA_PARALELA_DENTRO;
   return (den > 0.0f) ? ARISTA_ENTRA : ARISTA_SALE;
}

// The exact cross products of one edge with the segment.
struct PasoArista {
   Entero128 cruz_D;        // direccion x D: its sign is the exact one of D.N
   Entero128 cruz_P0;       // direccion x (P0 - v[e]): the exact one of (P0 - M).N
};

// Edge e of pp against the segment from (x0, y0) with direction (dx, dy).
// With `cortas` (every coordinate less than 2^30 from 0) the cross products
// are taken in 64 bits (each product below 2^61, the constant below 2^62),
// the edge's line through its constant.
static inline PasoArista paso_arista(const PoligonoPreparado &pp, int e, int x0, int y0, int64_t dx, int64_t dy,
                                     int cortas)
{
   PasoArista s;
   int64_t ex = pp.direccion_x[e], ey = pp.direccion_y[e];
   if (cortas) {
      s.cruz_D = ex * dy - ey * dx;
      s.cruz_P0 = (ex * y0 - ey * x0) - pp.constante[e];
   } else {
      s.cruz_D = cruz(ex, ey, dx, dy);
      s.cruz_P0 = cruz(ex, ey, (int64_t)x0 - pp.x[e], (int64_t)y0 - pp.y[e]);
   }
   return s;
}

// The method's floats of edge e against the segment from (x0, y0) with
// direction D: D.N and (P0 - M).N.
static inline void flotantes_arista(const PoligonoPreparado &pp, int e, int x0, int y0, const Vector2 &D,
                                    float &den, float &num)
{
   const Vector2 N = {pp.normal_x[e], pp.normal_y[e]};
   const Vector2 w = {(float)((double)x0 - pp.medio_x[e]), (float)((double)y0 - pp.medio_y[e])};
   den = (float)producto_escalar(D, N);
   num = (float)producto_escalar(w, N);
}

// The edge's exact t = -cruz_P0 / cruz_D, kept with a positive denominator.
static inline Fraccion t_exacto(const PasoArista &s)
{
   return (s.cruz_D > 0) ? Fraccion{-s.cruz_P0, s.cruz_D} : Fraccion{s.cruz_P0, -s.cruz_D};
}

// The float t of a crossing edge: -num/den (its quotient q) where den's sign
// is the exact one, else the exact fraction rounded (den = 0 or of the wrong
// sign: -num/den means nothing there).
static inline float t_flotante(const PasoArista &s, int entra, float den, float q)
{
   int concuerda = entra ? (den > 0.0f) : (den < 0.0f);
   return concuerda ? q : a_real(t_exacto(s));
}

// The prepared normal and midpoint of edge e, into its record.
static void pon_normal_y_medio(const PoligonoPreparado &pp, int e, DetalleArista &a)
{
   a.normal_x = pp.normal_x[e];
   a.normal_y = pp.normal_y[e];
   a.medio_x = pp.medio_x[e];
   a.medio_y = pp.medio_y[e];
}

// The exact fractions and the pixels of PE and PL, into the record.
static void pon_exactos(ResultadoRecorte &r, int x0, int y0, int x1, int y1, const Fraccion &tE, const Fraccion &tL)
{
   r.tE_exacto = tE;
   r.tL_exacto = tL;
   punto_exacto(x0, y0, x1, y1, tE, r.pixeles.PE_x, r.pixeles.PE_y);
   punto_exacto(x0, y0, x1, y1, tL, r.pixeles.PL_x, r.pixeles.PL_y);
}

// The polygon made ready for the loop (entries held to 0 .. MAX_VERTICES).
static void prepara_poligono(const Poligono &p, PoligonoPreparado &pp)
{
   int n = entradas_poligono(p);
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
   for (int e = 0; e < pp.num_aristas && referencia == 0.0f; e++)
      referencia = giros[e];
   pp.orientado = (referencia != 0.0f);

   // The inward normals of all the edges at once (normales.h): the library's
   // formula N = (cos fi, sin fi), fi = giro pi/2 - angulo_arista, bit for
   // bit, mostly without its calls.
   double direccion_dx[MAX_VERTICES - 1], direccion_dy[MAX_VERTICES - 1], giro_normal[MAX_VERTICES - 1];
   float angulo[MAX_VERTICES - 1];
   for (int e = 0; e < pp.num_aristas; e++) {
      pp.giro[e] = lado_interior(giros[e], referencia);
      direccion_dx[e] = (double)((int64_t)p.x[e + 1] - p.x[e]);
      direccion_dy[e] = (double)((int64_t)p.y[e + 1] - p.y[e]);
      giro_normal[e] = (double)pp.giro[e];
   }
   normales_de_direcciones(pp.num_aristas, direccion_dx, direccion_dy, giro_normal, angulo, pp.normal_x,
                           pp.normal_y);

   for (int e = 0; e < pp.num_aristas; e++) {
      if (p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1]) {
         // An edge of no length has no line: a zero normal makes it a
         // parallel edge that never stops the loop.
         pp.normal_x[e] = 0.0f;
         pp.normal_y[e] = 0.0f;
      }
      double xa = (float)p.x[e], ya = (float)p.y[e];
      double xb = (float)p.x[e + 1], yb = (float)p.y[e + 1];
      pp.medio_x[e] = (float)(xa + (xb - xa) / 2.0);
      pp.medio_y[e] = (float)(ya + (yb - ya) / 2.0);
      // With E the edge's direction, D.N and (P0 - M).N are E x D and
      // E x (P0 - v[e]) over |E|, times the turn: the direction is kept
      // turned, so that their signs are those of the cross products.
      pp.direccion_x[e] = pp.giro[e] * ((int64_t)p.x[e + 1] - p.x[e]);
      pp.direccion_y[e] = pp.giro[e] * ((int64_t)p.y[e + 1] - p.y[e]);
      pp.constante[e] = pp.corto ? pp.direccion_x[e] * p.y[e] - pp.direccion_y[e] * p.x[e] : 0;
   }
}

// The loop over the edges of a prepared polygon, and the verdict.
static void recorta_preparado(const PoligonoPreparado &pp, int x0, int y0, int x1, int y1, ResultadoRecorte &r)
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
      PasoArista s = paso_arista(pp, e, x0, y0, dx, dy, cortas);
      pon_normal_y_medio(pp, e, a);
      flotantes_arista(pp, e, x0, y0, D, a.den, a.num);
      a.t = 0.0f;
      a.clase_flotante = clase_por_flotantes(a.den, a.num);
      a.paralela_exacta = (s.cruz_D == 0);
      a.lado_exacto = (LadoRecta)signo_entero(s.cruz_P0);

      if (a.paralela_exacta) {
         if (a.lado_exacto == LADO_FUERA) {
            a.clase = ARISTA_PARALELA_FUERA;
            fuera = 1;
         } else {
            a.clase = ARISTA_PARALELA_DENTRO;
         }
      } else {
         int entra = (s.cruz_D > 0);
         Fraccion t = t_exacto(s);
         a.clase = entra ? ARISTA_ENTRA : ARISTA_SALE;
         a.t = t_flotante(s, entra, a.den, -a.num / a.den);
         if (entra) {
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
      pon_normal_y_medio(pp, e, a);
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
   pon_exactos(r, x0, y0, x1, y1, tE_exacto, tL_exacto);
   r.PE_x = (float)((double)x0 + (double)dx * r.tE);
   r.PE_y = (float)((double)y0 + (double)dy * r.tE);
   r.PL_x = (float)((double)x0 + (double)dx * r.tL);
   r.PL_y = (float)((double)y0 + (double)dy * r.tL);
}

// ---------------------------------------------------------------------------
// Public functions

void recorta_segmento(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r)
{
   PoligonoPreparado pp;
   prepara_poligono(p, pp);
   recorta_preparado(pp, x0, y0, x1, y1, r);
}

int trunca_coordenada(float v)
{
   return trunca_a_entero(v);
}

// One coordinate: (a den + (b - a) num) / den, toward zero, t held to
// [0, 1] (a tE beyond tL may lie past P1). The value then lies between a and
// b, and the numerator below 2^99.
static int32_t coordenada_exacta(int32_t a, int32_t b, const Fraccion &f)
{
   if (f.num <= 0)
      return a;
   if (f.num >= f.den)
      return b;
   Entero128 numerador = (Entero128)a * f.den + (Entero128)((int64_t)b - a) * f.num;
   return (int32_t)(numerador / f.den);   // C++ division truncates toward zero
}

void punto_exacto(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const Fraccion &f, int32_t &x, int32_t &y)
{
   x = coordenada_exacta(x0, x1, f);
   y = coordenada_exacta(y0, y1, f);
}

int pixeles_flotantes_difieren(const ResultadoRecorte &r)
{
   return trunca_coordenada(r.PE_x) != r.pixeles.PE_x || trunca_coordenada(r.PE_y) != r.pixeles.PE_y ||
          trunca_coordenada(r.PL_x) != r.pixeles.PL_x || trunca_coordenada(r.PL_y) != r.pixeles.PL_y;
}
