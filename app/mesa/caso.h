// The case the workbench studies: a polygon as the file holds it (closed by
// repeating its first vertex) and a segment of whole-pixel endpoints, the
// edits a user makes on it, and the undo history. No Allegro, no screen: the
// editing state machine (edicion.h) and the tests call these.
#ifndef APP_MESA_CASO_H
#define APP_MESA_CASO_H

#include <cstdint>
#include "app/nucleo/poligono.h"

struct Caso {
   Poligono p;
   int32_t x0, y0, x1, y1;   // P0 and P1, canvas pixels
};

// An empty case: no vertex, both endpoints at (0, 0).
Caso caso_vacio();

// The case of a loaded polygon and segment (the endpoints the integers the
// file holds).
Caso caso_de(const Poligono &p, const Segmento &s);

// 1 when a and b hold the same entries and endpoints.
int casos_iguales(const Caso &a, const Caso &b);

// 1 when the last entry repeats the first (and there are at least 2).
int caso_cerrado(const Caso &c);

// Number of vertices the user can grab: the entries without the closing
// repeat (all entries when the list is not closed).
int caso_num_vertices(const Caso &c);

// Edits. Each returns 1 when it changed the case, 0 when it refused (index
// out of range, the list full, fewer than 3 vertices left). Moving vertex 0
// of a closed list moves its closing repeat with it.
int caso_mueve_vertice(Caso &c, int k, int x, int y);
// A new vertex between entries e and e + 1 (edge e).
int caso_inserta_vertice(Caso &c, int e, int x, int y);
int caso_borra_vertice(Caso &c, int k);
// A new last vertex before the closing repeat; the first one makes the list
// [v, v].
int caso_anade_vertice(Caso &c, int x, int y);
void caso_mueve_extremo(Caso &c, int cual, int x, int y);   // cual 0: P0, 1: P1

// The case in the polygon file's format: the count, one entry per line, then
// P0 and P1. Returns the length written (without the NUL), or -1 when it
// does not fit in cap.
int caso_a_texto(const Caso &c, char *destino, int cap);

// ---------------------------------------------------------------------------
// Undo and redo: the cases before each edit, and those undone since.

const int MAX_DESHACER = 128;

struct Historial {
   Caso atras[MAX_DESHACER];      // ring of earlier cases, the newest at (inicio + cuenta - 1)
   int inicio, cuenta;
   Caso adelante[MAX_DESHACER];   // cases undone, the newest last
   int cuenta_adelante;
};

void historial_vacia(Historial &h);

// Records `antes`, the case an edit is about to change; drops the redo
// list; past MAX_DESHACER the oldest is forgotten.
void historial_anota(Historial &h, const Caso &antes);

// Forgets the last record (an edit that changed nothing after all).
void historial_retira(Historial &h);

// Undo: `actual` goes to the redo list and the last record comes back into
// it. 0 when there is nothing to undo.
int historial_deshaz(Historial &h, Caso &actual);

// Redo: the reverse. 0 when there is nothing to redo.
int historial_rehaz(Historial &h, Caso &actual);

#endif
