// The tool's step-by-step report (see explicacion.h). Texts are code page 437
// bytes, as everywhere in the system; salida.h turns them into the console's
// character set.

#include "app/cli/explicacion.h"

#include <cstdio>   // Required for: snprintf()
#include "app/nucleo/convexo.h"
#include "app/nucleo/texto.h"    // Required for: texto_real(), motivo_no_convexo()
#include "app/cli/salida.h"

// ---------------------------------------------------------------------------
// Internal helpers

// Room for one float written by texto_real, as the report writes it.
struct Real {
   char t[32];
};

static Real real(float v)
{
   Real r;
   texto_real(v, ENTERAS_INFORME, r.t, sizeof r.t);
   return r;
}

static const char *texto_giro(float giro)
{
   if (giro > 0) return "+1";
   if (giro < 0) return "-1";
   return "0";
}

// Where an exact tE or tL comes from: an edge, or the start value.
struct Origen {
   char t[48];
};

static Origen origen(int arista, const char *inicial)
{
   Origen o;
   if (arista >= 0)
      snprintf(o.t, sizeof o.t, "de la arista %d", arista);
   else
      snprintf(o.t, sizeof o.t, "el %s del principio", inicial);
   return o;
}

// ---------------------------------------------------------------------------
// Public functions

void explica_poligono(const char *nombre, const Poligono &p, const AnalisisConvexo &a)
{
   int n = entradas_poligono(p);
   int aristas = a.num_aristas;
   informa("Fichero: %s", nombre);
   informa_blanco();
   informa("Pol\xA1gono: %d entrada%s, %d arista%s", n, n == 1 ? "" : "s", aristas, aristas == 1 ? "" : "s");
   for (int i = 0; i < n; i++) {
      if (i == n - 1 && a.cerrado)
         informa("  v%d = (%d, %d), repite v0", i, p.x[i], p.y[i]);
      else
         informa("  v%d = (%d, %d)", i, p.x[i], p.y[i]);
   }
   if (n >= 2 && !a.cerrado)
      informa("  Aviso: la \xA3ltima entrada no repite la primera; el contorno queda abierto"
              " entre v%d y v0.", n - 1);
   informa_blanco();
   informa("Giros (lado de la arista en que cae el v\x82rtice que la sigue):");
   for (int e = 0; e < aristas; e++) {
      if (a.longitud_nula[e])
         informa("  arista %d (v%d-v%d), de longitud 0: giro 0", e, e, e + 1);
      else if (a.giro_flotante[e] != a.giro[e])
         // The float frame rounds next to the one-unit threshold and
         // beyond 2^24: the exact turn decides.
         informa("  arista %d (v%d-v%d): giro %s (el marco en coma flotante, redondeado, da %s)", e, e, e + 1,
                 texto_giro(a.giro[e]), texto_giro(a.giro_flotante[e]));
      else
         informa("  arista %d (v%d-v%d): giro %s", e, e, e + 1, texto_giro(a.giro[e]));
   }
   int cambio = a.arista_contraria;
   if (a.referencia == 0)
      informa("Orientaci\xA2n: indefinida (ning\xA3n giro distinto de 0)");
   else if (cambio >= 0)
      informa("Orientaci\xA2n: indefinida (los giros cambian de signo)");
   else if (a.referencia > 0)
      informa("Orientaci\xA2n: sentido horario en el lienzo (y hacia abajo), giros +1");
   else
      informa("Orientaci\xA2n: sentido antihorario en el lienzo (y hacia abajo), giros -1");
   if (a.convexo) {
      informa("Convexo: s\xA1");
   } else if (cambio >= 0) {
      int v = a.vertice_contrario;
      informa("Convexo: no; el giro cambia de signo en v%d = (%d, %d): la arista %d da %s"
              " y la arista %d, la primera con giro, da %s",
              v, p.x[v], p.y[v], cambio, texto_giro(a.giro[cambio]), a.arista_referencia,
              texto_giro(a.referencia));
   } else {
      char motivo[TAM_MOTIVO_NO_CONVEXO];
      informa("Convexo: no (%s)", texto_propio(motivo_no_convexo(a, motivo, sizeof motivo)));
   }
}

// What an edge decided, in the method's words. Where the exact decision is
// not what D.N and (P0 - M).N alone would say, it is told as exact, with the
// float number that says otherwise put down to the normal's rounding.
static void explica_decision(int e, const DetalleArista &a)
{
   int distinta = (a.clase != a.clase_flotante);
   int den_flotante_nulo = (a.clase_flotante == ARISTA_PARALELA_DENTRO ||
                            a.clase_flotante == ARISTA_PARALELA_FUERA);
   switch (a.clase) {
   case ARISTA_ENTRA:
      if (!distinta)
         informa("    t = -(P0 - M)\xFAN / D\xFAN = %s; D\xFAN > 0, entra: tE = m\xA0x(t, tE) = %s",
                 real(a.t).t, real(a.tE).t);
      else
         informa("    no es paralelo a la arista %d: en exacto D\xFAN > 0 (%s solo por el redondeo"
                 " de la normal); t exacto = %s, entra: tE = m\xA0x(t, tE) = %s",
                 e, den_flotante_nulo ? "da 0" : "es negativo", real(a.t).t, real(a.tE).t);
      break;
   case ARISTA_SALE:
      if (!distinta)
         informa("    t = -(P0 - M)\xFAN / D\xFAN = %s; D\xFAN < 0, sale: tL = m\xA1n(t, tL) = %s",
                 real(a.t).t, real(a.tL).t);
      else
         informa("    no es paralelo a la arista %d: en exacto D\xFAN < 0 (%s solo por el redondeo"
                 " de la normal); t exacto = %s, sale: tL = m\xA1n(t, tL) = %s",
                 e, den_flotante_nulo ? "da 0" : "es positivo", real(a.t).t, real(a.tL).t);
      break;
   case ARISTA_PARALELA_DENTRO:
      if (!distinta)
         informa("    D\xFAN = 0: paralelo a la arista, y (P0 - M)\xFAN >= 0: del lado de dentro; sigue");
      else if (!den_flotante_nulo)
         informa("    paralelo a la arista %d: el segmento est\xA0 %s (D\xFAN no es 0 solo por el"
                 " redondeo de la normal, y su t no cuenta); sigue",
                 e, a.lado_exacto == LADO_SOBRE ? "sobre su recta" : "del lado de dentro de su recta");
      else
         informa("    D\xFAN = 0: paralelo a la arista, y P0 est\xA0 sobre su recta ((P0 - M)\xFAN < 0"
                 " solo por el redondeo de la normal): cuenta como dentro; sigue");
      break;
   case ARISTA_PARALELA_FUERA:
      if (!distinta)
         informa("    D\xFAN = 0: paralelo a la arista, y (P0 - M)\xFAN < 0: del lado de fuera;"
                 " el segmento queda fuera y el bucle para");
      else if (!den_flotante_nulo)
         informa("    paralelo a la arista %d: el segmento est\xA0 del lado de fuera de su recta"
                 " (D\xFAN no es 0 solo por el redondeo de la normal); el segmento queda fuera y"
                 " el bucle para", e);
      else
         informa("    D\xFAN = 0: paralelo a la arista, y P0 est\xA0 del lado de fuera de su recta"
                 " ((P0 - M)\xFAN >= 0 solo por el redondeo de la normal); el segmento queda fuera"
                 " y el bucle para");
      break;
   default:
      break;
   }
}

// PE or PL: the float point and the pixel drawn, the exact point truncated.
// Where the float point, truncated, is another pixel, that is said too.
static void explica_punto(const char *nombre, const char *t, float x, float y, int32_t px, int32_t py)
{
   if (trunca_coordenada(x) == px && trunca_coordenada(y) == py)
      informa("%s = P0 + %s\xFA" "D = (%s, %s), en p\xA1xeles (%d, %d)", nombre, t, real(x).t, real(y).t, px, py);
   else
      informa("%s = P0 + %s\xFA" "D = (%s, %s), en p\xA1xeles (%d, %d): el punto exacto, truncado (los"
              " flotantes, redondeados, dar\xA1" "an (%d, %d))",
              nombre, t, real(x).t, real(y).t, px, py, trunca_coordenada(x), trunca_coordenada(y));
}

void explica_recorte(const Poligono &p, const AnalisisConvexo &analisis_p, int x0, int y0, int x1, int y1,
                     const ResultadoRecorte &r)
{
   informa_blanco();
   informa("Segmento: P0 = (%d, %d), P1 = (%d, %d), D = P1 - P0 = (%lld, %lld)",
           x0, y0, x1, y1, (long long)x1 - x0, (long long)y1 - y0);
   informa_blanco();
   informa("Cyrus-Beck, arista por arista (tE = 0 y tL = 1 al empezar):");
   int parada = -1;   // edge at which the loop stopped
   for (int e = 0; e < r.num_aristas; e++) {
      const DetalleArista &a = r.arista[e];
      informa("  Arista %d: v%d (%d, %d) -> v%d (%d, %d)",
              e, e, p.x[e], p.y[e], e + 1, p.x[e + 1], p.y[e + 1]);
      if (a.clase == ARISTA_NO_EXAMINADA) {
         informa("    no se examina: el bucle par\xA2 en la arista %d", parada);
         continue;
      }
      informa("    normal interior N = (%s, %s)", real(a.normal_x).t, real(a.normal_y).t);
      if (e < analisis_p.num_aristas && analisis_p.longitud_nula[e])
         informa("    (arista de longitud 0: sin direcci\xA2n, su normal es (0, 0) y cuenta como"
                 " paralela y por dentro)");
      else if (e < analisis_p.num_aristas && analisis_p.giro[e] == 0)
         informa("    (giro 0, el v\x82rtice siguiente cae sobre su recta: la normal sigue"
                 " la orientaci\xA2n del pol\xA1gono)");
      informa("    punto medio M = (%s, %s)", real(a.medio_x).t, real(a.medio_y).t);
      informa("    D\xFAN = %s, (P0 - M)\xFAN = %s", real(a.den).t, real(a.num).t);
      explica_decision(e, a);
      if (a.clase == ARISTA_PARALELA_FUERA)
         parada = e;
   }
   informa_blanco();
   informa("tE = %s, tL = %s", real(r.tE).t, real(r.tL).t);
   // Pixel positions only when they are drawn: outside [0, 1] a parameter can
   // be huge, and so can PE or PL.
   if (r.dentro) {
      explica_punto("PE", "tE", r.PE_x, r.PE_y, r.pixeles.PE_x, r.pixeles.PE_y);
      explica_punto("PL", "tL", r.PL_x, r.PL_y, r.pixeles.PL_x, r.pixeles.PL_y);
   } else {
      informa("PE = P0 + tE\xFA" "D = (%s, %s)", real(r.PE_x).t, real(r.PE_y).t);
      informa("PL = P0 + tL\xFA" "D = (%s, %s)", real(r.PL_x).t, real(r.PL_y).t);
   }
   // The exact order of tE and tL decides; the floats, rounded, may say
   // otherwise next to a vertex.
   int flotante_menor = (r.tE < r.tL);
   Origen de_tE = origen(r.arista_tE, "0"), de_tL = origen(r.arista_tL, "1");
   if (r.dentro && !flotante_menor) {
      informa("Veredicto: tE (%s) < tL (%s) en exacto, aunque en flotante, redondeados, tE >= tL:"
              " una parte del segmento est\xA0 dentro del pol\xA1gono: de PE a PL (amarillo);"
              " de P0 a PE y de PL a P1, fuera (magenta).", de_tE.t, de_tL.t);
   } else if (r.dentro && r.tE == 0.0f && r.tL == 1.0f) {
      informa("Veredicto: tE = 0 y tL = 1, todo el segmento est\xA0 dentro del pol\xA1gono (amarillo);"
              " los tramos de fuera miden 0 y se dibujan igual (magenta).");
   } else if (r.dentro) {
      informa("Veredicto: tE < tL, una parte del segmento est\xA0 dentro del pol\xA1gono:"
              " de PE a PL (amarillo); de P0 a PE y de PL a P1, fuera (magenta).");
   } else if (parada >= 0) {
      informa("Veredicto: el segmento no corta el pol\xA1gono: es paralelo a la arista %d"
              " y queda fuera de ella (todo en azul).", parada);
   } else if (r.num_aristas == 0) {
      informa("Veredicto: el pol\xA1gono no tiene aristas (todo en azul).");
   } else if (flotante_menor && r.orden_exacto == 0) {
      informa("Veredicto: tE (%s) = tL (%s) en exacto, aunque en flotante tE < tL: el segmento"
              " solo toca el pol\xA1gono en un punto y cuenta como fuera (todo en azul).", de_tE.t, de_tL.t);
   } else if (flotante_menor) {
      informa("Veredicto: tE (%s) > tL (%s) en exacto, aunque en flotante tE < tL: el segmento"
              " no corta el pol\xA1gono (todo en azul).", de_tE.t, de_tL.t);
   } else {
      informa("Veredicto: tE >= tL, el segmento no corta el pol\xA1gono (todo en azul).");
   }
}
