// The method step by step: what the core decided for a case (the convexity
// analysis and the clipping record), cut into the steps the workbench shows,
// and the side panel's text for each step. No Allegro: every number shown
// comes from the core's records, written as text here.
//
// Steps of a convex case: 0 is the start (nothing examined, tE = 0, tL = 1),
// 1 .. k are the edges the loop examined in order (edge s - 1 at step s; the
// loop stops at an edge parallel and outside), k + 1 is the verdict.
#ifndef APP_EXPLORA_PASOS_H
#define APP_EXPLORA_PASOS_H

#include "app/explora/caso.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/recorte.h"

struct Explicacion {
   AnalisisConvexo convexidad;
   ResultadoRecorte recorte;   // filled only when convexidad.convexo
   int aristas_examinadas;     // k: edges of the loop that are not ARISTA_NO_EXAMINADA
   int arista_fallo;           // first examined edge after which tE >= tL, or -1
};

// Runs the core on the case: analiza_convexo, then recorta_segmento when
// it is convex. Called after every change of the case.
void explica_caso(const Caso &c, Explicacion &x);

// Steps of the case: k + 2 for a convex one, 1 (only the verdict) otherwise.
int num_pasos(const Explicacion &x);
int paso_final(const Explicacion &x);

// The edge shown at step s, or -1 at the start and the verdict.
int arista_del_paso(const Explicacion &x, int s);

// The running tE and tL as they stand at step s.
void intervalo_del_paso(const Explicacion &x, int s, float &tE, float &tL);

// A float as the panel writes it: the core's texto_real with whole parts of
// up to 7 digits in full (300, not 3e+02; 1.5e+07 past them).
void texto_numero(float v, char *destino, int cap);

// Lines of the side panel, code page 437 text.
const int LINEAS_PANEL = 16;
const int ANCHO_LINEA_PANEL = 48;
struct TextoPanel {
   int lineas;
   char linea[LINEAS_PANEL][ANCHO_LINEA_PANEL];
   int destacada;   // line to draw in the warning colour (the miss called out), or -1
};

// The panel at step s of case c.
void texto_panel(const Caso &c, const Explicacion &x, int s, TextoPanel &t);

// The "Error" box's text for a case that is not convex.
void texto_no_convexo(const Explicacion &x, char *destino, int cap);

#endif
