// The tool's step-by-step report (see explicacion.h). Texts are code page 437
// bytes, as everywhere in the system; salida.h turns them into the console's
// character set.

#include "app/cli/explicacion.h"

#include <cstdio>   // Required for: snprintf()
#include "app/nucleo/convexo.h"
#include "app/nucleo/leccion.h"
#include "app/nucleo/texto.h"    // Required for: motivo_no_convexo()
#include "app/cli/salida.h"

// ---------------------------------------------------------------------------
// Internal helpers

static const char *texto_giro(float giro)
{
   // Only the sign counts. The parameter is a float so that the exact turn and the floating-point
   // one share the same wording.
   if (giro > 0) return "+1";
   if (giro < 0) return "-1";
   return "0";
}

// ---------------------------------------------------------------------------
// Public functions

void explica_poligono(const char *nombre, const Poligono &p, const AnalisisConvexo &a)
{
   // Entries and edges are counted separately: a closed square has 5 entries, v0 to v4, with v4
   // repeating v0, but 4 edges.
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
   // With fewer than two entries there is no gap between a last and a first vertex to warn about.
   if (n >= 2 && !a.cerrado)
      informa("  Aviso: la \xA3ltima entrada no repite la primera; el contorno queda abierto"
              " entre v%d y v0.", n - 1);
   informa_blanco();
   informa("Giros (lado de la arista en que cae el v\x82rtice que la sigue):");
   // Edge e runs from entry e to entry e + 1. Zero length is tested first, so such an edge is
   // reported as turn 0 without comparing its two turns.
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
   // Negative when no edge turns against the reference; otherwise it indexes the turns, and both
   // the orientation and the convexity verdict below depend on it.
   int cambio = a.arista_contraria;
   // Order matters: a zero reference means no turn at all, and a change of sign rules out an
   // orientation, so the sign of the reference is read only after both.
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
      // Names the vertex and the two edges that disagree, so the reader can check the verdict
      // against the turns listed above.
      int v = a.vertice_contrario;
      informa("Convexo: no; el giro cambia de signo en v%d = (%d, %d): la arista %d da %s"
              " y la arista %d, la primera con giro, da %s",
              v, p.x[v], p.y[v], cambio, texto_giro(a.giro[cambio]), a.arista_referencia,
              texto_giro(a.referencia));
   } else {
      // Not convex, yet no sign change to point at, so the core words the reason into this buffer.
      char motivo[TAM_MOTIVO_NO_CONVEXO];
      informa("Convexo: no (%s)", texto_propio(motivo_no_convexo(a, motivo, sizeof motivo)));
   }
}

void explica_recorte(const Leccion &l)
{
   informa_blanco();
   // The casts make the arguments match %lld whatever integer type the lesson uses for the
   // differences.
   informa("Segmento: P0 = (%d, %d), P1 = (%d, %d), D = P1 - P0 = (%lld, %lld)", l.x0, l.y0, l.x1, l.y1,
           (long long)l.Dx, (long long)l.Dy);
   informa_blanco();
   informa("Cyrus-Beck, paso a paso (tE = 0 y tL = 1 al empezar), con los n\xA3meros exactos y los del"
           " programa:");
   static TextoPaso t;
   // Starts at 1 because step 0 is the convexity test, which explica_poligono reports. `t` is
   // refilled on each turn, so its lines must be printed before the next one.
   for (int s = 1; s < num_pasos_leccion(l); s++) {
      texto_paso_leccion(l, s, t);
      informa_blanco();
      informa("Paso %d. %s", s, texto_propio(t.linea[0]));
      // The pseudocode carries its nesting as leading spaces; they are skipped because the line is
      // quoted alone here.
      const char *codigo = PSEUDOCODIGO[linea_pseudocodigo(l, s)];
      while (*codigo == ' ') codigo++;
      // The literal is split because a hexadecimal escape takes every hex digit after it, and the
      // "d" of "digo" would be read as part of \xA2.
      informa("    [pseudoc\xA2" "digo: %s]", texto_propio(codigo));
      for (int i = 1; i < t.lineas; i++)
         informa("    %s", texto_propio(t.linea[i]));
   }
}
