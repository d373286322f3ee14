// The tool's step-by-step report of a run: the polygon and its turns, then
// every edge of the Cyrus-Beck loop and the verdict. It only formats what the
// core decided: the convexity test's record (analiza_convexo) and the
// clipping's (recorta_segmento, with the running tE and tL of each edge and
// its exact decisions, told where the floats alone would say otherwise).
#ifndef APP_CLI_EXPLICACION_H
#define APP_CLI_EXPLICACION_H

#include "app/nucleo/convexo.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/recorte.h"

// Vertices, turn signs, orientation, and whether (and where not) convex:
// p and its convexity record `a` (analiza_convexo).
void explica_poligono(const char *nombre, const Poligono &p, const AnalisisConvexo &a);

// The segment, each edge of the loop, tE, tL, PE, PL and the verdict; `a` is
// p's convexity record (for the edges of no length or turn 0).
void explica_recorte(const Poligono &p, const AnalisisConvexo &a, int x0, int y0, int x1, int y1,
                     const ResultadoRecorte &r);

#endif
