// The tool's step-by-step report of a run: the polygon and its turns, then
// every step of the Cyrus-Beck loop and the verdict. It only prints what the
// core decided and worded: the convexity test's record (analiza_convexo)
// and the lesson (leccion.h).
#ifndef APP_CLI_EXPLICACION_H
#define APP_CLI_EXPLICACION_H

#include "app/nucleo/convexo.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/recorte.h"
#include "app/nucleo/leccion.h"

// Vertices, turn signs, orientation, and whether (and where not) convex:
// p and its convexity record `a` (analiza_convexo).
void explica_poligono(const char *nombre, const Poligono &p, const AnalisisConvexo &a);

// The segment, then every step of the lesson after the convexity test (each
// edge of the loop, the verdict) as the lesson words it: the exact numbers,
// the decision with the numbers put in, the program's floats, and where they
// tell another story; each step with its line of the pseudocode.
void explica_recorte(const Leccion &l);

#endif
