// poligono.h: the polygon file's case as every face holds it, and the safe
// opening of a polygon file.
//
// A case is a convex polygon, closed by repeating its first vertex, and a
// segment, in canvas pixel coordinates: 32-bit integers, as the file has
// them. The file's grammar and its reader are lectura.h's; the window
// program's held case and its loader are app/cargador.h's.
//
// API, by task, and who calls it:
//   hold a case       Poligono, Segmento, MAX_VERTICES
//                     every face and the rest of the core
//   walk a polygon    entradas_poligono
//                     the core (convexity, clipping, lesson, exercises,
//                     drawing), the canvas drawing (app/trazado/), the
//                     workbench's case (app/mesa/) and recorta's report
//   open a file       abre_fichero_normal, abre_descriptor_normal
//                     the window's loader (app/cargador.cpp) and start-up
//                     (app/arranque.cpp, the picture files), the workbench
//                     (app/mesa/ficheros.cpp), recorta (app/cli/recorta.cpp,
//                     the font) and comprueba_fichero (comprobacion.h, a
//                     descriptor)
//
// Bad input: a Poligono may carry any num_vertices; entradas_poligono holds
// it to 0 .. MAX_VERTICES wherever a polygon is walked. abre_fichero_normal
// never blocks and never returns a stream on anything but a regular file.
#ifndef APP_NUCLEO_POLIGONO_H
#define APP_NUCLEO_POLIGONO_H

#include <cstdint>
#include <cstdio>   // Required for: FILE

const int MAX_VERTICES = 500;

// The canvas's side: canvas pixels 0 .. TAM_LIENZO - 1 on each axis are drawn
// (the file's coordinates may lie anywhere in 32 bits).
const int TAM_LIENZO = 2048;

struct Poligono {
   int32_t x[MAX_VERTICES];
   int32_t y[MAX_VERTICES];
   int32_t num_vertices;        // entries in use, the closing repeat included
};

// The endpoints as the file's integers: the clipping's decisions and the
// drawing start from them exactly (as floats, a coordinate beyond 2^24
// would be rounded to another point).
struct Segmento {
   int32_t x0, y0, x1, y1;
};

// The entries of p that may be indexed: num_vertices held to 0 .. MAX_VERTICES.
int entradas_poligono(const Poligono &p);

// Opens the named file for reading ("r") if it is a regular file, without
// ever blocking (a pipe with no writer, a terminal). NULL otherwise, with
// errno from the failed open (ENOENT for a NULL name), or EISDIR for a
// directory, EINVAL for another kind; *no_normal (when given) is set to 1
// for a file that exists but is no regular file (a directory included),
// else 0.
FILE *abre_fichero_normal(const char *nombre, int *no_normal);

// The same, as a descriptor open for blocking reads (O_CLOEXEC) instead of a
// stream; -1 otherwise, with errno and *no_normal as above.
int abre_descriptor_normal(const char *nombre, int *no_normal);

#endif
