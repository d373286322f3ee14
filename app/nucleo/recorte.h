// The Cyrus-Beck computation of a segment against a convex polygon: what
// each edge decides and the entering and leaving parameters. Standard
// library and geometria/ only: the window, the command-line tool, the tests
// and any other face draw what it yields.
#ifndef APP_NUCLEO_RECORTE_H
#define APP_NUCLEO_RECORTE_H

#include "app/nucleo/poligono.h"

// What one edge says about the segment.
enum ClaseArista {
   ARISTA_ENTRA,            // den > 0: t raises tE
   ARISTA_SALE,             // den < 0: t lowers tL
   ARISTA_PARALELA_DENTRO,  // den = 0, num >= 0
   ARISTA_PARALELA_FUERA,   // den = 0, num < 0: the loop stopped here
   ARISTA_NO_EXAMINADA      // after the loop stopped
};

struct DetalleArista {
   float normal_x, normal_y;   // inward unit normal N_e
   float medio_x, medio_y;     // midpoint of the edge
   float den, num;             // D.N and w.N
   float t;                    // -num/den when den != 0
   ClaseArista clase;
   float tE, tL;               // the running tE and tL after this edge
};

struct ResultadoRecorte {
   int num_aristas;                          // n - 1 (0 when n < 2)
   DetalleArista arista[MAX_VERTICES - 1];   // edge e = entry e
   float tE, tL;
   float PE_x, PE_y, PL_x, PL_y;
   int dentro;                               // 1 when a part is inside
};

// Cyrus-Beck of P0-P1 against p (convex, closed by repetition). Called by
// the run and the command-line tool after es_convexo. An edge whose turn is
// 0 takes the polygon's orientation (the first non-zero turn) for its inward
// normal; an edge of no length gets the normal (0, 0) and counts as parallel
// and inside. A list with no non-zero turn (es_convexo refuses it) gives
// dentro 0 with every edge ARISTA_NO_EXAMINADA. Unexamined edges keep den,
// num and t at 0 and their running tE, tL at 0 and 1; t is 0 also on
// parallel edges. Any num_vertices is safe
// (held to 0 .. MAX_VERTICES). PE and PL are computed also when dentro is 0,
// and may then be huge or not finite.
void recorta_segmento(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r);

// A float coordinate (a held segment field, a midpoint, PE or PL) as a pixel
// coordinate: truncated toward zero and kept within +-2e9, so that the line
// helper gets an int; NaN, from a degenerate computation, counts as 0. The run
// and the command-line tool take the segment's endpoints with it.
int trunca_coordenada(float v);

#endif
