// Convexity test by turn signs, and the edge frame it shares with the run.
#ifndef APP_CONVEXO_H
#define APP_CONVEXO_H

#include "app/nucleo/poligono.h"
#include "geometria/matriz.h"

// Edge frame of edge e (0 .. n-2): the frame angle a_e = -atan2(dy, dx) as a
// float, the matrix that brings the edge onto the +x axis, and the turn sign
// s_e (-1, 0 or +1) of the vertex after it.
struct MarcoArista {
   float angulo;   // a_e
   Matriz3 M;      // T(-x[e], -y[e]) x R(a_e)
   float giro;     // s_e
};

// Called by es_convexo and recorta_segmento. The turn is measured at the
// vertex after the edge's end, e + 2 (vertex 1 for the last edge), or past
// it while that entry repeats the edge's end right after it in the list (in
// a closed list, entry 1 follows the last entry). An edge of no length (a vertex
// repeated in a row) has turn 0. An edge e outside 0 .. n-2 gives angle 0,
// the identity and turn 0. num_vertices beyond 0 .. MAX_VERTICES is held to
// that range.
void marco_arista(const Poligono &p, int e, MarcoArista &marco);

// The frame angle a_e = -atan2(dy, dx) as a float, and the turn sign s_e,
// each as marco_arista gives it (0 for an edge e outside 0 .. n-2), without
// the matrix: recorta_segmento's per-edge work. The turn is decided from the
// integer coordinates wherever the float frame's rounding cannot change its
// truncation, and by the float frame itself elsewhere: the same value.
float angulo_arista(const Poligono &p, int e);
float giro_arista(const Poligono &p, int e);

// giro_arista of every edge e (0 .. n-2) into giro[e], the list's length
// and closedness looked at once: prepara_poligono's turns.
void giros_aristas(const Poligono &p, float *giro);

// The polygon's orientation: the first non-zero turn sign in edge order, or
// 0 when there is none. recorta_segmento gives it to edges whose turn is 0.
float signo_referencia(const Poligono &p);

// Why a list passes the convexity test or not.
enum MotivoConvexo {
   CONVEXO_SI,               // every non-zero turn agrees
   CONVEXO_POCAS_ENTRADAS,   // fewer than 4 entries: no area
   CONVEXO_SIN_GIRO,         // no non-zero turn: all on one line
   CONVEXO_GIRO_CONTRARIO    // a turn opposite to the first one
};

// What the convexity test decided, edge by edge, for a face to show.
struct AnalisisConvexo {
   int num_aristas;                   // n - 1 (0 when n < 2)
   float giro[MAX_VERTICES - 1];      // s_e of edge e
   int longitud_nula[MAX_VERTICES - 1];   // 1 when edge e joins two equal entries
   int cerrado;                       // 1 when the last entry repeats the first
   float referencia;                  // first non-zero turn (the orientation), or 0
   int arista_referencia;             // the edge that gives it, or -1
   int arista_contraria;              // first edge e >= 1 whose turn is opposite, or -1
   int vertice_contrario;             // the vertex that edge turns at (0 for the closing one), or -1
   MotivoConvexo motivo;
   int convexo;                       // es_convexo's result
};

// The whole test with its reasons; a.convexo equals es_convexo(p).
void analiza_convexo(const Poligono &p, AnalisisConvexo &a);

// 1 when every non-zero turn sign agrees, else 0. Fewer than 4 entries give
// 0, and so does a polygon with no non-zero turn sign (every vertex within
// one unit of the lines of the edges before it).
int es_convexo(Poligono p);

#endif
