// The steps of the method and the panel's text (see pasos.h).
#include "app/mesa/pasos.h"


#include <cstdio>    // Required for: snprintf()
#include <cstring>   // Required for: strlen(), memcpy()
#include "app/nucleo/texto.h"   // Required for: texto_real(), motivo_no_convexo()

// ---------------------------------------------------------------------------
// Public functions

int envuelve_en_panel(TextoPanel &t, const char *texto, const char *sangria)
{
   int antes = t.lineas;
   size_t n = std::strlen(texto), i = 0;
   size_t margen = std::strlen(sangria);
   int primera = 1;
   while (i < n && t.lineas < LINEAS_PANEL) {
      // Lines after the first give up the width of `sangria`: with two blanks, 37 characters for
      // the first line and 35 for each later one. `sangria` must be shorter than CARACTERES_PANEL.
      size_t largo = largo_de_renglon(texto + i, n - i, CARACTERES_PANEL - (primera ? 0 : margen));
      char *l = t.linea[t.lineas++];
      size_t usado = 0;
      if (!primera) {
         std::memcpy(l, sangria, margen);
         usado = margen;
      }
      std::memcpy(l + usado, texto + i, largo);
      l[usado + largo] = '\0';
      // The blanks at the cut are skipped, so a continuation starts with its indentation alone.
      i += largo;
      while (i < n && texto[i] == ' ') i++;
      primera = 0;
   }
   // When the panel fills up the rest of the text is dropped, and the count covers only the lines
   // really added.
   return t.lineas - antes;
}

void explica_caso(const Caso &c, Explicacion &x)
{
   // The functions below read only this lesson, so it has to be prepared before any of them is
   // called.
   prepara_leccion(c.p, c.x0, c.y0, c.x1, c.y1, x.leccion);
}

int num_pasos(const Explicacion &x)
{
   return num_pasos_leccion(x.leccion);
}

int paso_final(const Explicacion &x)
{
   return num_pasos(x) - 1;
}

int arista_del_paso(const Explicacion &x, int s)
{
   return arista_del_paso_leccion(x.leccion, s);
}

void texto_numero(float v, char *destino, int cap)
{
   texto_real(v, ENTERAS_PANEL, destino, cap);
}

void texto_panel(const Caso &c, const Explicacion &x, int s, TextoPanel &t)
{
   (void)c;
   const Leccion &l = x.leccion;
   t.lineas = 0;
   t.destacada = -1;
   t.destacadas = 0;
   t.fuera = 0;
   // A step out of range shows the nearest valid one; for four edges the steps run from 0 to 5.
   if (s < 0) s = 0;
   if (s > paso_final(x)) s = paso_final(x);
   std::snprintf(t.linea[t.lineas++], CARACTERES_PANEL + 1, "Paso %d de %d", s, paso_final(x));
   static TextoPaso paso;   // off the stack
   texto_paso_leccion(l, s, paso);
   for (int i = 0; i < paso.lineas && t.lineas < LINEAS_PANEL; i++) {
      int desde = t.lineas;
      int n = envuelve_en_panel(t, paso.linea[i], "  ");
      if (i == paso.veredicto) {
         t.destacada = desde;
         t.destacadas = n;
      }
   }
   // What the marked decision says: nothing inside from here on.
   int e = arista_del_paso(x, s);
   // An edge's step counts as a miss only at the edge recorded in `arista_vacio`; the verdict asks
   // for the whole result, and step 0 of a convex case stays 0.
   if (!l.convexidad.convexo)
      t.fuera = 1;
   else if (e >= 0)
      t.fuera = l.paso[e].vacio && l.arista_vacio == e;
   else if (s > 0)
      t.fuera = !algo_dentro(l);
}

void texto_franja(const Explicacion &x, int s, TextoPanel &t)
{
   // Reset before the early return, so that a case that is not convex leaves no lines from an
   // earlier call.
   t.lineas = 0;
   t.destacada = -1;
   t.destacadas = 0;
   t.fuera = 0;
   if (!x.leccion.convexidad.convexo)
      return;
   static FranjaT f;
   franja_leccion(x.leccion, s, f);
   char a[96], b[96], texto[1024];
   std::snprintf(texto, sizeof texto, "tE = %s, tL = %s%s", texto_racional(f.tE, a, sizeof a),
                 texto_racional(f.tL, b, sizeof b), f.abierto ? "" : ": nada dentro");
   envuelve_en_panel(t, texto, "  ");
   int usado = 0;
   // The guard keeps the remaining size above 64. snprintf returns the uncut length, so `usado`
   // may pass the end of the buffer; the loop then stops with the text cut but terminated.
   for (int i = 0; i < f.num_marcas && usado < (int)sizeof texto - 64; i++) {
      const MarcaFranja &m = f.marca[i];
      if (!m.fuera_de_rango)
         continue;
      usado += std::snprintf(texto + usado, sizeof texto - usado, "%st%d = %s (%s)",
                             usado ? ", " : "Fuera de [0, 1]: ", m.arista, texto_racional(m.t, a, sizeof a),
                             m.entra ? "E" : "L");
   }
   // With no value out of range `texto` still holds the tE and tL line, which would be added
   // twice.
   if (usado)
      envuelve_en_panel(t, texto, "  ");
}

void texto_pseudocodigo(const Explicacion &x, int s, TextoPanel &t)
{
   t.lineas = 0;
   t.destacadas = 1;
   t.fuera = 0;
   // The pseudocode is copied one line to one line, unwrapped, so this index serves for the panel
   // too.
   t.destacada = linea_pseudocodigo(x.leccion, s);
   for (int i = 0; i < LINEAS_PSEUDOCODIGO && t.lineas < LINEAS_PANEL; i++)
      std::snprintf(t.linea[t.lineas++], CARACTERES_PANEL + 1, "%s", PSEUDOCODIGO[i]);
}

void texto_no_convexo(const Explicacion &x, char *destino, int cap)
{
   const AnalisisConvexo &a = x.leccion.convexidad;
   char motivo[TAM_MOTIVO_NO_CONVEXO];
   // Only a contrary turn has a vertex to mark in red; too few entries or no turn at all get the
   // plain sentence.
   if (a.motivo == CONVEXO_GIRO_CONTRARIO)
      std::snprintf(destino, cap, "El pol\xA1gono ha de ser convexo. %s, marcado en rojo.",
                    motivo_no_convexo(a, motivo, sizeof motivo));
   else
      std::snprintf(destino, cap, "El pol\xA1gono ha de ser convexo.");
}
