// recorte.h: Cyrus-Beck clipping of a segment against a convex polygon.
//
// What each edge decides and the entering and leaving parameters, which
// every face shows and draws. Standard library and geometria/ only.
//
// Two kinds of numbers. The normals, midpoints, D.N, (P0 - M).N, t, tE, tL,
// PE and PL are the method's floats, computed as the method defines them;
// they are what is shown and drawn. The decisions (is the segment parallel
// to an edge, on which side of the edge's line P0 lies, is tE < tL) are taken
// exactly from the integer vertices and endpoints: with float normals a
// segment on an edge's line would get a D.N of some 1e-5 and be cut at the
// edge's midpoint. So a point of the outline counts as inside, and a segment
// whose inside part is a single point (tE = tL exactly) as outside, whichever
// way the polygon is listed.
//
// Exactness: the decisions are exact for every 32-bit coordinate
// (differences in 64 bits, cross products in 128, comparisons of two
// parameters in 256). Which side of an edge is inside follows its exact turn
// sign (convexo.h). What is drawn comes from the exact answer too: PE and PL
// as pixels are the exact points P0 + t D of the exact tE and tL, truncated
// toward zero (so they never leave the segment), while the float PE and PL
// are the method's numbers, to show. Up to 2^24 floats hold the coordinates
// exactly, and the float numbers are the method's own for the polygon as
// given. Beyond, the floats round the coordinates: the float numbers shown
// only approximate the exact ones (a float t may then disagree with the
// exact order of two edges, a float PE lie off the drawn one).
//
// API, by task, and who calls it:
//   clip            recorta_segmento   the window's run (app/ejecutar.cpp),
//                                      recorta (app/cli/recorta.cpp) and the
//                                      lesson (prepara_leccion), whose record
//                                      the workbench, the page and recorta show
//   pixels          trunca_coordenada  the step's picture (dibujo_paso.cpp), the
//                                      canvas drawing (app/trazado/trazado.cpp),
//                                      the workbench's case (app/mesa/caso.cpp)
//                                      and the page
//                   punto_exacto       the step's picture (the candidate interval)
//   floats vs drawn pixeles_flotantes_difieren
//                                      the lesson's texts (leccion.cpp)
//
// Bad input: none fails. Any num_vertices is held to 0 .. MAX_VERTICES,
// and any 32-bit coordinates are exact. A list that is not convex (callers
// test es_convexo first) still gives a record, each edge's inside being its
// own turn's side; one with no non-zero turn gives dentro 0. The float PE
// and PL may be huge or not finite when dentro is 0; the pixels always lie
// on the segment.
#ifndef APP_NUCLEO_RECORTE_H
#define APP_NUCLEO_RECORTE_H

#include "app/nucleo/exacto.h"     // Required for: Fraccion
#include "app/nucleo/poligono.h"

// What one edge says about the segment.
enum ClaseArista {
   ARISTA_ENTRA,            // den > 0: t raises tE
   ARISTA_SALE,             // den < 0: t lowers tL
   ARISTA_PARALELA_DENTRO,  // den = 0, num >= 0
   ARISTA_PARALELA_FUERA,   // den = 0, num < 0: the loop stopped here
   ARISTA_NO_EXAMINADA      // after the loop stopped
};

// Where P0 lies against the line of an edge, exactly; inside is the side
// the edge's inward normal points to.
enum LadoRecta {
   LADO_FUERA = -1,
   LADO_SOBRE = 0,
   LADO_DENTRO = 1
};

struct DetalleArista {
   float normal_x, normal_y;   // inward unit normal N_e
   float medio_x, medio_y;     // midpoint of the edge
   float den, num;             // D.N and w.N
   float t;                    // -num/den when den != 0
   ClaseArista clase;          // the decision used: the exact one
   float tE, tL;               // the running tE and tL after this edge
   // Exact decisions, from the integers (0 on edges not examined):
   int paralela_exacta;        // 1 when D x (v[e+1] - v[e]) = 0 (always for an edge of no length)
   LadoRecta lado_exacto;      // side of P0 (LADO_SOBRE for an edge of no length)
   ClaseArista clase_flotante; // what den and num alone would decide
};

// PE and PL where they are drawn: the exact points of the exact tE and tL,
// truncated toward zero to pixels.
struct PixelesRecorte {
   int32_t PE_x, PE_y, PL_x, PL_y;
};

struct ResultadoRecorte {
   int num_aristas;                          // n - 1 (0 when n < 2)
   DetalleArista arista[MAX_VERTICES - 1];   // edge e = entry e
   float tE, tL;
   float PE_x, PE_y, PL_x, PL_y;             // the method's floats, to show
   int dentro;                               // 1 when a part is inside
   // The exact tE and tL: the edge whose exact t each one is (-1 for the
   // start values 0 and 1), and the sign of exact tE - tL (-1, 0 or +1).
   int arista_tE, arista_tL;
   int orden_exacto;
   Fraccion tE_exacto, tL_exacto;            // as fractions, denominators > 0
   PixelesRecorte pixeles;                   // what is drawn
};

// Cyrus-Beck of P0-P1 against p (convex, closed by repetition), every
// edge's details included, for a polygon es_convexo accepted. The branch of
// each edge is chosen by the exact decisions: parallel and P0 outside (the
// loop stops), parallel and P0 on the line or inside, entering, leaving; dentro
// is 1 when the loop did not stop and the exact tE < tL. The float t of an
// edge is -num/den; where den's sign disagrees with the exact one (den = 0
// on a segment not quite parallel), it is the exact fraction rounded to a
// float. tE and tL are the float maximum and minimum of those t, as the
// method defines them. An edge whose turn is 0 takes the polygon's
// orientation (the first non-zero turn) for its inward normal; an edge of no
// length gets the normal (0, 0) and counts as parallel and inside. A list
// with no non-zero turn (es_convexo refuses it) gives dentro 0 with every
// edge ARISTA_NO_EXAMINADA. Unexamined edges keep den, num and t at 0 and
// their running tE, tL at 0 and 1; t is 0 also on parallel edges. Any
// num_vertices is safe (held to 0 .. MAX_VERTICES). The float PE and PL are
// computed also when dentro is 0, and may then be huge or not finite; the
// pixels always lie on the segment (the exact t held to [0, 1]).
void recorta_segmento(const Poligono &p, int x0, int y0, int x1, int y1, ResultadoRecorte &r);

// A float coordinate (a midpoint, the float PE or PL) as a pixel
// coordinate: trunca_a_entero (toward zero, saturated at INT_MIN and
// INT_MAX, NaN as 0). The drawing takes the midpoint crosses with it.
int trunca_coordenada(float v);

// P0 + t D of the exact t = f, t held to [0, 1], each coordinate truncated
// toward zero: a pixel of the segment. recorta_segmento's pixels.
void punto_exacto(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const Fraccion &f, int32_t &x, int32_t &y);

// 1 when the float PE or PL, truncated, is not the pixel drawn.
int pixeles_flotantes_difieren(const ResultadoRecorte &r);

#endif
