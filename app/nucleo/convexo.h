// convexo.h: the convexity test by turn signs, which every face runs before
// it clips.
//
// A polygon is a list of entries closed by repeating the first (poligono.h).
// The turn sign of edge e says on which side of the edge's line the vertex
// after it lies: -1 or +1 when that vertex is at least one unit from the
// line, 0 when it is nearer (or the edge has no length). It is decided
// exactly from the integers, for every 32-bit coordinate. The list is convex
// when every non-zero turn agrees with the first one (the orientation).
//
// The method also builds each edge's frame in floats (a translation and a
// rotation onto the +x axis) and truncates the vertex's ordinate there. That
// float turn is kept to show beside the exact one: next to the one-unit
// threshold, or beyond 2^24 where floats round the coordinates, the frame
// can give another answer.
//
// API, by task, and who calls it:
//   decide    es_convexo        the window's run (app/ejecutar.cpp)
//   explain   analiza_convexo   the lesson (prepara_leccion, whose record the
//                               workbench, the page and recorta show) and
//                               recorta's report (app/cli/recorta.cpp)
//   clip      giros_aristas, lado_interior
//                               the clipping's inward normals (recorte.cpp);
//                               lado_interior also the lesson's (leccion.cpp)
//   show      angulo_arista     the float frame's turn (analiza_convexo) and
//                               the web build's check of the normals
//                               (tests/web/normales); the clipping takes the
//                               same angle from normales_de_direcciones
//
// Bad input: none fails. A count below 0 or above MAX_VERTICES is held to
// 0 .. MAX_VERTICES; an edge index outside 0 .. n-2 gives angle 0. Lists of
// fewer than 4 entries, or with no non-zero turn, are not convex.
#ifndef APP_NUCLEO_CONVEXO_H
#define APP_NUCLEO_CONVEXO_H

#include "app/nucleo/poligono.h"

// The turn is measured at the vertex after the edge's end, e + 2 (vertex 1
// for the last edge), or past it while that entry repeats the edge's end
// right after it in the list (in a closed list, entry 1 follows the last
// entry). An edge of no length (a vertex repeated in a row) has turn 0.

// The frame angle a_e = -atan2(dy, dx) of edge e as a float (0 for an edge e
// outside 0 .. n-2): the angle the inward normal is turned from.
float angulo_arista(const Poligono &p, int e);

// The exact turn sign of every edge e (0 .. n-2) into giro[e] (room for
// MAX_VERTICES - 1), the list's length and closedness looked at once.
void giros_aristas(const Poligono &p, float *giro);

// The side an edge's inward normal points to, +1 or -1: its turn, or for a
// turn of 0 the polygon's orientation (its first non-zero turn), or +1 with
// neither (a list with no orientation clips nothing). The clipping's normals
// and the lesson's exact ones both take it.
inline int lado_interior(float giro, float referencia)
{
   float g = (giro != 0.0f) ? giro : referencia;
   return (g < 0.0f) ? -1 : 1;
}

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
