// References that the oracle, the clipping tests and the benchmarks compare
// the core with: the edge frame by general 3 x 3 matrix products, the
// convexity test over it, Cyrus-Beck as it stood before its decisions
// were taken exactly (every branch chosen by the float D.N and (P0 - M).N),
// and Cyrus-Beck with the exact decisions as it stood before its speed-ups.
// Kept apart from the core on purpose: they must not follow its changes.
#ifndef TESTS_ORACULO_REFERENCIA_H
#define TESTS_ORACULO_REFERENCIA_H

#include "app/nucleo/convexo.h"
#include "app/nucleo/recorte.h"
#include "geometria/matriz.h"

// Edge frame of edge e (0 .. n-2) as the method defines it: the frame angle
// a_e = -atan2(dy, dx) as a float, the matrix that brings the edge onto the
// +x axis, and the float turn sign s_e (-1, 0 or +1) of the vertex after it,
// the vertex's ordinate in the frame truncated. The core keeps the angle
// (angulo_arista) and that turn (AnalisisConvexo::giro_flotante) without
// the matrix.
struct MarcoArista {
   float angulo;   // a_e
   Matriz3 M;      // T(-x[e], -y[e]) x R(a_e)
   float giro;     // s_e of the float frame
};

// The edge frame of edge e built as the convexity test defines it: the
// translation, then matriz_rota, then punto_por_matriz of the vertex after it.
void marco_arista_matrices(const Poligono &p, int e, MarcoArista &marco);

// First non-zero turn over marco_arista_matrices, or 0.
float signo_referencia_matrices(const Poligono &p);

// es_convexo over marco_arista_matrices.
int es_convexo_matrices(const Poligono &p);

// Cyrus-Beck with the float decisions only, over marco_arista_matrices. Fills
// the fields the record had then; fields added since are left as given.
void recorta_segmento_flotante(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r);

// Cyrus-Beck with the exact decisions, computed edge by edge from the
// vertices as the core did before its per-edge constants and its summary:
// every field of the record, which the core must give bit for bit.
void recorta_segmento_exacto(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r);

#endif
