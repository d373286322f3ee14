// The steps of the method and the panel's text (see pasos.h).
#include "app/explora/pasos.h"

#include <cstdarg>   // Required for: va_list
#include <cstdio>    // Required for: snprintf(), vsnprintf()
#include "app/nucleo/texto.h"   // Required for: texto_real(), motivo_no_convexo()

// ---------------------------------------------------------------------------
// Internal helpers

static void linea(TextoPanel &t, const char *formato, ...) __attribute__((format(printf, 2, 3)));

// Appends one formatted line to the panel and counts it. Once LINEAS_PANEL lines are in, further
// ones are dropped without notice, so callers need no room check of their own; a text longer than
// ANCHO_LINEA_PANEL - 1 characters is cut.
static void linea(TextoPanel &t, const char *formato, ...)
{
   if (t.lineas >= LINEAS_PANEL) return;
   va_list args;
   va_start(args, formato);
   std::vsnprintf(t.linea[t.lineas], ANCHO_LINEA_PANEL, formato, args);
   va_end(args);
   t.lineas++;
}

// Text of a float, kept in a small record so that several fit in one call.
struct Real {
   char t[24];
};

// Returned by value: the temporary lives until the end of the full expression, so `real(v).t` may
// be passed straight to linea() but its pointer must not be kept for a later statement.
static Real real(float v)
{
   Real r;
   texto_numero(v, r.t, sizeof r.t);
   return r;
}

static const char *texto_decision(ClaseArista clase)
{
   switch (clase) {
   case ARISTA_ENTRA: return "entra";
   case ARISTA_SALE: return "sale";
   case ARISTA_PARALELA_DENTRO: return "paralelo y dentro";
   case ARISTA_PARALELA_FUERA: return "paralelo y fuera";
   default: return "no examinada";
   }
}

// The highlighted line is the one after the title: `destacada` takes the index the next linea()
// will fill, so it has to be set just before that call. The vertex and edge numbers are read only
// for a turn that changes sign.
static void panel_no_convexo(const Explicacion &x, TextoPanel &t)
{
   const AnalisisConvexo &a = x.convexidad;
   linea(t, "Veredicto");
   t.destacada = t.lineas;
   linea(t, "El pol\xA1gono ha de ser convexo.");
   switch (a.motivo) {
   case CONVEXO_POCAS_ENTRADAS:
      linea(t, "Tiene menos de 4 entradas: no");
      linea(t, "encierra ning\xA3n \xA0rea.");
      break;
   case CONVEXO_SIN_GIRO:
      linea(t, "Todos sus v\x82rtices est\xA0n en");
      linea(t, "una l\xA1nea: no hay ning\xA3n giro.");
      break;
   default:
      linea(t, "El giro cambia de signo en v%d", a.vertice_contrario);
      linea(t, "(arista %d): marcado en rojo.", a.arista_contraria);
      break;
   }
}

// Needs a step from 1 to x.aristas_examinadas, since arista_del_paso() gives -1 for others and
// that would index the edges; texto_panel() filters the rest out first.
static void panel_arista(const Caso &c, const Explicacion &x, int s, TextoPanel &t)
{
   int e = arista_del_paso(x, s);
   const DetalleArista &a = x.recorte.arista[e];
   // With 4 vertices, edge 3 is labelled v3 - v0, while its end coordinates are still read from
   // index 4.
   int f = (e + 1 < caso_num_vertices(c)) ? e + 1 : 0;   // the closing repeat is v0
   linea(t, "Paso %d de %d: arista %d", s, paso_final(x), e);
   linea(t, "v%d (%d, %d) - v%d (%d, %d)", e, (int)c.p.x[e], (int)c.p.y[e], f,
         (int)c.p.x[e + 1], (int)c.p.y[e + 1]);
   linea(t, "N = (%s, %s)", real(a.normal_x).t, real(a.normal_y).t);
   linea(t, "M = (%s, %s)", real(a.medio_x).t, real(a.medio_y).t);
   linea(t, "D\xFAN = %s", real(a.den).t);
   linea(t, "(P0-M)\xFAN = %s", real(a.num).t);
   if (a.clase == ARISTA_ENTRA || a.clase == ARISTA_SALE)
      linea(t, "t%d = %s", e, real(a.t).t);
   else
      linea(t, "t%d: no hay (D\xFAN = 0)", e);
   linea(t, "Decisi\xA2n: %s", texto_decision(a.clase));
   linea(t, "tE = %s", real(a.tE).t);
   linea(t, "tL = %s", real(a.tL).t);
   // At most one line is highlighted, and a parallel edge outside goes before the crossing of tE
   // and tL. On other edges `destacada` keeps the -1 set by texto_panel().
   if (a.clase == ARISTA_PARALELA_FUERA) {
      t.destacada = t.lineas;
      linea(t, "Paralelo y fuera: no corta.");
   } else if (e == x.arista_fallo) {
      t.destacada = t.lineas;
      linea(t, "tE \xF2 tL: el segmento queda fuera.");
   }
}

static void panel_final(const Explicacion &x, TextoPanel &t)
{
   const ResultadoRecorte &r = x.recorte;
   linea(t, "Paso %d de %d: veredicto", paso_final(x), paso_final(x));
   t.destacada = t.lineas;
   if (r.dentro) {
      linea(t, "El segmento corta el pol\xA1gono.");
   } else {
      linea(t, "El segmento no corta el pol\xA1gono.");
   }
   linea(t, "tE = %s", real(r.tE).t);
   linea(t, "tL = %s", real(r.tL).t);
   // When the segment misses, the reason is sought first in the last examined edge, then in
   // arista_fallo. The count is checked before it is used as an index, as it may be 0.
   if (r.dentro) {
      linea(t, "PE = (%s, %s)", real(r.PE_x).t, real(r.PE_y).t);
      linea(t, "PL = (%s, %s)", real(r.PL_x).t, real(r.PL_y).t);
      // The drawing takes the exact points; say so where the floats would
      // have given other pixels.
      if (pixeles_flotantes_difieren(r))
         linea(t, "Se dibujan PE y PL exactos, no los flotantes.");
   } else if (x.aristas_examinadas > 0 &&
              r.arista[x.aristas_examinadas - 1].clase == ARISTA_PARALELA_FUERA) {
      linea(t, "Paralelo y fuera de la arista %d.", x.aristas_examinadas - 1);
   } else if (x.arista_fallo >= 0) {
      linea(t, "tE \xF2 tL desde la arista %d.", x.arista_fallo);
   }
}

// ---------------------------------------------------------------------------
// Public functions

void explica_caso(const Caso &c, Explicacion &x)
{
   // The results are emptied before the convexity test, so a polygon that is not convex leaves
   // with no edges, no failing edge and `dentro` at 0.
   analiza_convexo(c.p, x.convexidad);
   x.aristas_examinadas = 0;
   x.arista_fallo = -1;
   x.recorte.num_aristas = 0;
   x.recorte.dentro = 0;
   if (!x.convexidad.convexo) return;
   recorta_segmento(c.p, c.x0, c.y0, c.x1, c.y1, x.recorte);
   for (int e = 0; e < x.recorte.num_aristas; e++) {
      const DetalleArista &a = x.recorte.arista[e];
      // Stopping here makes aristas_examinadas the length of an unbroken run from edge 0, which
      // lets step s stand for edge s - 1.
      if (a.clase == ARISTA_NO_EXAMINADA) break;
      x.aristas_examinadas = e + 1;
      // Keeps the first edge where the interval closes; equality counts, so tE = tL = 0.5 is
      // already a failure.
      if (x.arista_fallo < 0 && a.tE >= a.tL) x.arista_fallo = e;
   }
}

// The start, one step per examined edge and the verdict: 4 edges give 6 steps, numbered 0 to 5. A
// polygon that is not convex has the single step 0.
int num_pasos(const Explicacion &x)
{
   return x.convexidad.convexo ? x.aristas_examinadas + 2 : 1;
}

int paso_final(const Explicacion &x)
{
   return num_pasos(x) - 1;
}

// -1 for the steps without an edge: the start, the verdict, those out of range, and all of them
// when the polygon is not convex.
int arista_del_paso(const Explicacion &x, int s)
{
   if (!x.convexidad.convexo || s < 1 || s > x.aristas_examinadas) return -1;
   return s - 1;
}

// The start and a polygon that is not convex give the whole segment, 0 to 1. Steps past the last
// are taken as the verdict, so the index below stays within the examined edges.
void intervalo_del_paso(const Explicacion &x, int s, float &tE, float &tL)
{
   tE = 0.0f;
   tL = 1.0f;
   if (!x.convexidad.convexo || s <= 0) return;
   if (s >= paso_final(x)) {
      tE = x.recorte.tE;
      tL = x.recorte.tL;
      return;
   }
   tE = x.recorte.arista[s - 1].tE;
   tL = x.recorte.arista[s - 1].tL;
}

void texto_numero(float v, char *destino, int cap)
{
   texto_real(v, ENTERAS_PANEL, destino, cap);
}

void texto_panel(const Caso &c, const Explicacion &x, int s, TextoPanel &t)
{
   t.lineas = 0;
   t.destacada = -1;
   // This test goes first because the only step is then 0, which would otherwise show the start
   // panel.
   if (!x.convexidad.convexo) {
      panel_no_convexo(x, t);
      return;
   }
   if (s <= 0) {
      linea(t, "Paso 0 de %d: inicio", paso_final(x));
      linea(t, "P0 = (%d, %d)", (int)c.x0, (int)c.y0);
      linea(t, "P1 = (%d, %d)", (int)c.x1, (int)c.y1);
      linea(t, "tE = 0");
      linea(t, "tL = 1");
      linea(t, "Cada arista da su t; las que");
      linea(t, "entran suben tE, las que salen");
      linea(t, "bajan tL.");
      return;
   }
   if (s >= paso_final(x)) {
      panel_final(x, t);
      return;
   }
   panel_arista(c, x, s, t);
}

// Only a contrary turn adds its reason to the sentence; the other refusals have no single edge to
// mark in red.
void texto_no_convexo(const Explicacion &x, char *destino, int cap)
{
   const AnalisisConvexo &a = x.convexidad;
   char motivo[TAM_MOTIVO_NO_CONVEXO];
   if (a.motivo == CONVEXO_GIRO_CONTRARIO)
      std::snprintf(destino, cap, "El pol\xA1gono ha de ser convexo. %s, marcado en rojo.",
                    motivo_no_convexo(a, motivo, sizeof motivo));
   else
      std::snprintf(destino, cap, "El pol\xA1gono ha de ser convexo.");
}
