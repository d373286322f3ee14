// The method step by step, as the core's lesson tells it (leccion.h), cut
// into the lines of the workbench's side panel. No Allegro, and nothing of
// the method decided here: every step, number, decision and sentence is the
// lesson's; this file only wraps its lines to the panel's width.
//
// Steps of a convex case: 0 is the convexity test and the start (tE = 0,
// tL = 1), 1 .. m the edges in the loop's order (those after a parallel
// edge with P0 outside are shown as not examined), m + 1 the verdict. A
// polygon that is not convex has step 0 only.
#ifndef APP_MESA_PASOS_H
#define APP_MESA_PASOS_H

#include <cstdint>
#include "app/mesa/caso.h"
#include "app/nucleo/leccion.h"

struct Explicacion {
   Leccion leccion;   // the core's lesson of the case (large: keep it static)
};

// The lesson of the case. Called after every change of the case.
void explica_caso(const Caso &c, Explicacion &x);

// Steps of the case: m + 2 for a convex one, 1 otherwise.
int num_pasos(const Explicacion &x);
int paso_final(const Explicacion &x);

// The edge shown at step s, or -1 at step 0 and the verdict.
int arista_del_paso(const Explicacion &x, int s);

// A float as the panel writes it: the core's texto_real with whole parts of
// up to 7 digits in full (300, not 3e+02; 1.5e+07 past them).
void texto_numero(float v, char *destino, int cap);

// Lines of the side panel, code page 437 text, each at most
// CARACTERES_PANEL characters (what fits in the panel's width).
const int LINEAS_PANEL = 48;
const int CARACTERES_PANEL = 37;
struct TextoPanel {
   int lineas;
   char linea[LINEAS_PANEL][CARACTERES_PANEL + 1];
   int destacada;     // first line of the step's decision (drawn in the warning colour when a miss), or -1
   int destacadas;    // how many lines it takes
   int fuera;         // 1 when the decision says nothing is inside
};

// Appends `texto` to the panel, cut into lines of at most CARACTERES_PANEL
// characters at blanks (a longer word is cut where it must be; the lines
// after the first begin with `sangria`). Returns the number of lines it took.
int envuelve_en_panel(TextoPanel &t, const char *texto, const char *sangria);

// The panel at step s of case c: "Paso s de N", then the lesson's lines of
// that step, each wrapped at word boundaries.
void texto_panel(const Caso &c, const Explicacion &x, int s, TextoPanel &t);

// The t strip's words at step s: tE and tL as they stand (exact), then the
// values met so far that fall outside [0, 1], which the strip can only show
// at its ends.
void texto_franja(const Explicacion &x, int s, TextoPanel &t);

// The pseudocode of the method, one line each, and the line of step s.
void texto_pseudocodigo(const Explicacion &x, int s, TextoPanel &t);

// The "Error" box's text for a case that is not convex.
void texto_no_convexo(const Explicacion &x, char *destino, int cap);

#endif
