// Convexity test by turn signs, and the edge frame it shares with the run.
#ifndef APP_NUCLEO_CONVEXO_H
#define APP_NUCLEO_CONVEXO_H

#include "app/nucleo/poligono.h"
#include "geometria/matriz.h"

// Two turn signs per edge. The exact one (giro_arista) decides: the side
// of the edge's line on which the vertex after the edge lies, -1 or +1 when
// that vertex is at least one unit from the line, 0 when it is nearer (or
// the edge has no length); computed from the integers, for every 32-bit
// coordinate. The float one (giro_flotante_arista) is what the method's float
// frame gives: the vertex's ordinate in the frame, truncated; the same sign
// except next to the one-unit threshold or beyond 2^24, where the frame's
// rounding moves the vertex. Faces show it beside the exact one where they
// differ.

// Edge frame of edge e (0 .. n-2): the frame angle a_e = -atan2(dy, dx) as a
// float, the matrix that brings the edge onto the +x axis, and the float
// turn sign s_e (-1, 0 or +1) of the vertex after it.
struct MarcoArista {
   float angulo;   // a_e
   Matriz3 M;      // T(-x[e], -y[e]) x R(a_e)
   float giro;     // s_e of the float frame
};

// Called by es_convexo and recorta_segmento. The turn is measured at the
// vertex after the edge's end, e + 2 (vertex 1 for the last edge), or past
// it while that entry repeats the edge's end right after it in the list (in
// a closed list, entry 1 follows the last entry). An edge of no length (a vertex
// repeated in a row) has turn 0. An edge e outside 0 .. n-2 gives angle 0,
// the identity and turn 0. num_vertices beyond 0 .. MAX_VERTICES is held to
// that range.
void marco_arista(const Poligono &p, int e, MarcoArista &marco);

// The frame angle a_e = -atan2(dy, dx) as a float (0 for an edge e outside
// 0 .. n-2), as marco_arista gives it.
float angulo_arista(const Poligono &p, int e);

// The exact turn sign of edge e (0 for an edge outside 0 .. n-2).
float giro_arista(const Poligono &p, int e);

// The float frame's turn sign of edge e, as marco_arista gives it, without
// the matrix: from the coordinates as floats hold them wherever the frame's
// rounding cannot change its truncation, from the frame itself elsewhere.
float giro_flotante_arista(const Poligono &p, int e);

// giro_arista of every edge e (0 .. n-2) into giro[e], the list's length
// and closedness looked at once: prepara_poligono's turns.
void giros_aristas(const Poligono &p, float *giro);

// The polygon's orientation: the first non-zero exact turn sign in edge
// order, or 0 when there is none. recorta_segmento gives it to edges whose
// turn is 0.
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
   float giro[MAX_VERTICES - 1];      // exact s_e of edge e: what is decided
   float giro_flotante[MAX_VERTICES - 1];   // the float frame's s_e, to show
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

// 1 when every non-zero exact turn sign agrees, else 0. Fewer than 4 entries
// give 0, and so does a polygon with no non-zero turn sign (every vertex
// within one unit of the lines of the edges before it).
int es_convexo(Poligono p);

#endif
