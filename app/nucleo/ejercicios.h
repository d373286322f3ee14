// ejercicios.h: exercises, cases for working Cyrus-Beck by hand, made from
// a short code "familia-N" that gives the same case on every machine and in
// every face.
//
// Each family is a kind of case that catches a usual mistake (a t below 0
// taken for tE, a parallel edge whose side is not looked at, a single point
// of contact taken for a part inside...). A case is drawn from a small
// pseudo-random generator of fixed integer arithmetic (splitmix64, seeded
// from the family and N; no library distributions, whose results differ
// between implementations), and then checked with the core's exact lesson
// to really be of its family; a draw that is not is followed by the next
// one, a bounded number of times, and then by the family's fixed case.
//
// Coordinates are small: the polygon's vertices are multiples of 50 within
// 50 .. 450 (an inserted vertex on an edge, multiples of 10), the endpoints
// multiples of 10 within 0 .. 500, and every t an examined edge gives is a
// fraction whose denominator is at most 12, so that a hand calculation
// stays short. Every polygon is listed with turns +1 (clockwise on the
// canvas, y down, as the sample files), but for the family "antihorario".
//
// Standard library and the core only: compiled into every face.
//
// API, by task, and who calls it:
//   name a family   familia_de_nombre, nombre_de_familia, descripcion_de_familia
//                   the workbench (app/explora/programa.cpp), recorta
//                   (app/cli/recorta.cpp, app/cli/hojas.cpp) and the page
//   read a code     lee_codigo_ejercicio
//                   the workbench (app/explora/, app/mesa/ficheros.cpp),
//                   recorta and the page
//   make a case     genera_ejercicio
//                   the same faces, and recorta's sheets (app/cli/hojas.cpp)
//   write it        texto_de_ejercicio   recorta's sheets
//   the draw        familia_de_cualquiera, ejercicio_de_reserva
//                   genera_ejercicio itself (and its tests)
//
// Bad input: a name or code that is not one gives -1 or 0 and changes
// nothing; a family out of range gives 0 (NULL for its name); a text that
// does not fit gives -1 and "". genera_ejercicio always gives a case of its
// family, the fixed one when no draw passes.
#ifndef APP_NUCLEO_EJERCICIOS_H
#define APP_NUCLEO_EJERCICIOS_H

#include <cstdint>
#include "app/nucleo/poligono.h"

// The families, in a fixed order (a code names its family by name, but the
// generator's seed and "cualquiera" use the index: never reorder them).
enum FamiliaEjercicio {
   FAMILIA_CRUZA,            // "cruza": enters through an edge, leaves through another, both ends outside
   FAMILIA_DENTRO,           // "dentro": both ends strictly inside
   FAMILIA_FUERA,            // "fuera": misses, though it crosses an edge's line within [0, 1]
   FAMILIA_T_NEGATIVO,       // "t_negativo": P0 inside; an entering edge's t is below 0
   FAMILIA_T_MAYOR,          // "t_mayor": P1 inside; a leaving edge's t is above 1
   FAMILIA_PARALELO_DENTRO,  // "paralelo_dentro": parallel to an edge, on its inner side, and crossing
   FAMILIA_PARALELO_FUERA,   // "paralelo_fuera": parallel to an edge (not the first) with P0 outside: the loop stops
   FAMILIA_SOBRE_ARISTA,     // "sobre_arista": on an edge's line, along the edge
   FAMILIA_TOCA_VERTICE,     // "toca_vertice": touches the polygon at one vertex only
   FAMILIA_POR_VERTICE,      // "por_vertice": enters or leaves exactly at a vertex
   FAMILIA_PUNTO,            // "punto": P0 = P1 (inside, outside or on the outline)
   FAMILIA_ANTIHORARIO,      // "antihorario": a crossing, the polygon listed the other way (turns -1)
   FAMILIA_GIRO_CERO,        // "giro_cero": a vertex of turn 0 on an edge, and the segment cut by that edge's line
   NUM_FAMILIAS,
   FAMILIA_CUALQUIERA = NUM_FAMILIAS   // "cualquiera": the family numero % NUM_FAMILIAS
};

// The range of every coordinate of an exercise.
const int32_t COORDENADA_MAXIMA_EJERCICIO = 500;

// An exercise: its case as the loader holds it and its code.
struct Ejercicio {
   int familia;          // 0 .. NUM_FAMILIAS - 1 (never FAMILIA_CUALQUIERA)
   uint32_t numero;
   char codigo[40];      // "familia-N"
   Poligono p;           // the closing repeat included
   int32_t x0, y0, x1, y1;
   int reserva;          // 1 when no draw passed and the family's fixed case stands in
};

// The family of a name ("cruza", ..., "cualquiera"), or -1.
int familia_de_nombre(const char *nombre);

// The name of family f (0 .. NUM_FAMILIAS, FAMILIA_CUALQUIERA included), or
// NULL.
const char *nombre_de_familia(int f);

// What the family's cases show, one Spanish sentence (code page 437), or NULL.
const char *descripcion_de_familia(int f);

// The family "cualquiera" takes for number n.
int familia_de_cualquiera(uint32_t numero);

// Reads a code "familia-N": a family's name (or "cualquiera"), '-', and N in
// decimal (0 .. 4294967295, no sign, no leading zero, nothing after). 1 with
// the family and N; 0 for anything else (both left unchanged).
int lee_codigo_ejercicio(const char *codigo, int &familia, uint32_t &numero);

// The exercise of family f (FAMILIA_CUALQUIERA resolved) and number n, into
// e. 1 on success; 0 for a family out of range. Uses a lesson record of the
// module's own: not for several threads at once.
int genera_ejercicio(int familia, uint32_t numero, Ejercicio &e);

// The family's fixed case under the code of number n (what genera_ejercicio
// falls back on), for the tests. 1 on success, 0 for a family out of range.
int ejercicio_de_reserva(int familia, uint32_t numero, Ejercicio &e);

// The case as the polygon file: the count, one vertex a line, then P0 and P1
// a line each ("5\n100 100\n...\n50 200\n400 250\n"). Returns its length,
// or -1 when it does not fit in cap bytes (destino then holds "").
int texto_de_ejercicio(const Ejercicio &e, char *destino, int cap);

#endif
