// leccion.h: the lesson of a case, the record every face explains the
// method from.
//
// What the method does at each step, with the numbers a hand calculation
// gives beside the program's floats, the decision (taken from the core's
// exact decisions only), the step's text with the numbers put in, and the
// line of the pseudocode it carries out. Every face (the workbench, the
// page, recorta) shows this record and decides nothing of the method itself.
//
// Steps: 0 is the convexity test and the start (tE = 0, tL = 1); 1 .. m are
// the edges 0 .. m - 1 in the loop's order (those after a parallel edge with
// P0 outside are "not examined"); m + 1 is the verdict. A polygon the
// convexity test refuses has step 0 only.
//
// Exact numbers: the edge's inward normal n is its smallest integer
// perpendicular pointing inside (the side the core's turn gives), the
// midpoint M is kept in halves, D.n and (P0 - M).n are integers (M - v_e runs
// along the edge, so (P0 - M).n = (P0 - v_e).n), t, tE and tL are reduced
// fractions. Texts are code page 437 bytes, like every text of the system.
// Standard library only (and the rest of the core).
//
// API, by task, and who calls it:
//   make it        prepara_leccion   the workbench (app/mesa/pasos.cpp), the page,
//                                    recorta (app/cli/recorta.cpp, app/cli/hojas.cpp)
//                                    and the exercises' checks (ejercicios.cpp)
//   walk it        num_pasos_leccion, arista_del_paso_leccion, algo_dentro,
//                  intervalo_leccion, franja_leccion, linea_pseudocodigo
//                                    the faces above, the step's picture
//                                    (dibujo_paso.cpp) and the practice
//                                    (practica.cpp); the t strip (franja_leccion)
//                                    only the workbench's drawing (app/mesa/,
//                                    also behind recorta --pasos)
//   word it        texto_paso_leccion, texto_racional, texto_racional_aprox,
//                  texto_entero128, texto_mitades, aproxima, nombre_veredicto
//                                    the faces above (recorta's --json,
//                                    app/cli/json.cpp, for the integers and
//                                    halves) and the practice's corrections
//   arithmetic     reduce            the lesson's own fractions (and its tests)
//
// Bad input: any list (a refused one gets its step 0 and the refusal as the
// verdict) and any 32-bit coordinates; a step below 1 reads as step 0, one
// past the last edge as the verdict. Texts are cut to fit their records and
// the caps given. reduce wants den != 0.
#ifndef APP_NUCLEO_LECCION_H
#define APP_NUCLEO_LECCION_H

#include <cstdint>
#include "app/nucleo/convexo.h"
#include "app/nucleo/exacto.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/recorte.h"

// An exact rational num / den in lowest terms, den > 0.
struct Racional {
   Entero128 num, den;
};

// What an edge decides, exactly.
enum DecisionPaso {
   PASO_ENTRA,              // D.n > 0: potentially entering, t may raise tE
   PASO_SALE,               // D.n < 0: potentially leaving, t may lower tL
   PASO_PARALELA_DENTRO,    // D.n = 0, (P0 - M).n >= 0: on with the next edge
   PASO_PARALELA_FUERA,     // D.n = 0, (P0 - M).n < 0: outside, the loop stops
   PASO_NO_EXAMINADO        // after the loop stopped
};

// Where the program's floats tell another story than the exact numbers
// (bits of PasoLeccion::desacuerdo).
enum DesacuerdoPaso {
   DESACUERDO_PARALELA = 1,   // the float D.N is not 0 but the segment is parallel, or the reverse
   DESACUERDO_SENTIDO = 2,    // the float D.N has the other sign: entering for leaving or the reverse
   DESACUERDO_LADO = 4,       // parallel: the float (P0 - M).N puts P0 on the other side
   DESACUERDO_VACIO = 8,      // the float tE >= tL says otherwise than the exact interval
};

struct PasoLeccion {
   int arista;                    // e
   int vertice_a, vertice_b;      // the names of its ends: v_e and v_(e+1), the closing repeat named v0
   DecisionPaso decision;
   // The program's floats (the method's numbers, as it computes them).
   float normal_x, normal_y, medio_x, medio_y, den, num, t, tE, tL;
   // Exact.
   int64_t n_x, n_y;              // inward integer normal
   int64_t medio2_x, medio2_y;    // 2 M
   int64_t w2_x, w2_y;            // 2 (P0 - M)
   Entero128 Dn, wn;              // D.n and (P0 - M).n
   Racional t_exacto;             // -wn / Dn (0 when parallel or not examined)
   Racional tE_exacto, tL_exacto; // after this edge (the values before it when not examined)
   int vacio;                     // 1 when nothing can be inside from this edge on
   int desacuerdo;                // DesacuerdoPaso bits
};

enum VeredictoLeccion {
   VEREDICTO_NO_CONVEXO,      // refused before clipping
   VEREDICTO_TODO,            // tE = 0 and tL = 1: the whole segment inside
   VEREDICTO_PARTE,           // 0 <= tE < tL <= 1, not both ends: a part inside
   VEREDICTO_PUNTO_DENTRO,    // P0 = P1, inside or on the boundary
   VEREDICTO_UN_PUNTO,        // tE = tL: touches the polygon at one point only, counts as outside
   VEREDICTO_FUERA,           // tE > tL: misses the polygon
   VEREDICTO_PARALELO_FUERA   // parallel to an edge and outside it (P0 = P1 outside too)
};

struct Leccion {
   Poligono p;
   int32_t x0, y0, x1, y1;
   int64_t Dx, Dy;                      // D = P1 - P0
   AnalisisConvexo convexidad;
   ResultadoRecorte recorte;            // valid when convexidad.convexo
   int num_aristas;                     // edge steps (0 when refused)
   PasoLeccion paso[MAX_VERTICES - 1];  // edge e's step, e = 0 .. num_aristas - 1
   int arista_vacio;                    // the first edge from which nothing is inside, or -1
   int arista_parada;                   // the parallel edge that stopped the loop, or -1
   VeredictoLeccion veredicto;
   Racional tE, tL;                     // the final exact ones
   Racional PE_x, PE_y, PL_x, PL_y;     // the exact points (when a part is inside)
};

// The lesson of the polygon p and the segment P0-P1 (any list: a refused
// one gets its step 0 and the refusal as the verdict).
void prepara_leccion(const Poligono &p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Leccion &l);

// 1 when the verdict leaves something inside: the whole segment, a part,
// or a point segment inside.
int algo_dentro(const Leccion &l);

// Steps 0 .. num_pasos - 1: num_aristas + 2, or 1 for a refused polygon.
int num_pasos_leccion(const Leccion &l);

// The edge of step s, or -1 (step 0, the verdict, a step out of range).
int arista_del_paso_leccion(const Leccion &l, int s);

// The running exact tE and tL after step s (0 and 1 at step 0).
void intervalo_leccion(const Leccion &l, int s, Racional &tE, Racional &tL);

// The t strip of step s: the parameter line with every t met so far (the
// edges up to the step's, or all at the verdict), tE and tL as they stand,
// and the candidate interval between them. Positions are doubles for
// placing the marks only; every value shown is the exact one.
struct MarcaFranja {
   int arista;
   int entra;               // 1: E (potentially entering), 0: L
   Racional t;
   double aproximado;       // t, for placing its mark
   int fuera_de_rango;      // -1 below 0, +1 above 1, 0 within [0, 1]
};
struct FranjaT {
   int num_marcas;
   MarcaFranja marca[MAX_VERTICES - 1];
   int actual;              // the mark of the step's own edge, or -1
   Racional tE, tL;
   double tE_aproximado, tL_aproximado;
   int abierto;             // 1 while tE < tL (and nothing stopped the loop)
};
void franja_leccion(const Leccion &l, int s, FranjaT &f);

// The pseudocode of the method, one line each (at most 37 characters: it
// fits the workbench's panel), and the line step s carries out.
const int LINEAS_PSEUDOCODIGO = 10;
extern const char *const PSEUDOCODIGO[LINEAS_PSEUDOCODIGO];
int linea_pseudocodigo(const Leccion &l, int s);

// The text of step s: its lines, code page 437, each at most ANCHO_TEXTO_PASO
// - 1 bytes. The first line names the step; then the exact numbers and the
// decision with the numbers put in; then the program's floats; then, where
// they tell another story, what the floats say.
const int MAX_LINEAS_PASO = 16;
const int ANCHO_TEXTO_PASO = 160;
struct TextoPaso {
   int lineas;
   char linea[MAX_LINEAS_PASO][ANCHO_TEXTO_PASO];
   int veredicto;   // the line that gives the decision or the verdict, or -1
};
void texto_paso_leccion(const Leccion &l, int s, TextoPaso &t);

// The verdict's name in the records (recorta --json, the sheets' drawings,
// the page): "todo", "parte", "punto_dentro", "un_punto", "fuera",
// "paralelo_fuera" or "no_convexo".
const char *nombre_veredicto(VeredictoLeccion v);

// Exact numbers as text: an integer, a fraction "p/q" (just "p" when q is 1),
// a half-integer "p.5". Returns destino.
const char *texto_entero128(Entero128 v, char *destino, int cap);
const char *texto_racional(const Racional &r, char *destino, int cap);
const char *texto_mitades(int64_t doble, char *destino, int cap);

// A fraction with its value about: "5/7 \xF7 0.714286"; just "3" for an
// integer (the form the step's texts use).
const char *texto_racional_aprox(const Racional &r, char *destino, int cap);

// The fraction in lowest terms with a positive denominator (den != 0).
Racional reduce(Entero128 num, Entero128 den);

// The nearest double, for "about" texts.
double aproxima(const Racional &r);

#endif
