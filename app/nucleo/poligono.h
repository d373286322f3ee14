// The polygon file: a convex polygon (closed by repeating its first vertex)
// and a segment, in canvas pixel coordinates, and the held pair they load into.
#ifndef APP_POLIGONO_H
#define APP_POLIGONO_H

#include <cstdint>
#include <cstdio>   // Required for: FILE

const int MAX_VERTICES = 500;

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

extern Poligono poligono;   // the held polygon
extern Segmento segmento;   // the held segment

// Reads the named file into poligono and segmento; 1 on success, 0 if it
// cannot be opened or read. Called by the clipping run. Numbers are read as
// fscanf's "%i" reads them (sign; decimal, 0 octal, 0x hexadecimal; any white
// space separates; whatever follows the second endpoint is ignored), by the
// reader of lectura.h. Also 0, as unreadable: anything but a regular file (a
// pipe, a device or a directory, which is never waited on), a count below 0
// or above MAX_VERTICES, and a number outside the 32-bit range. Counts 0 .. 3
// load as they are (es_convexo refuses them). Nothing held changes on a
// failure.
int carga_poligono(const char *nombre);

// Opens the named file for reading ("r") if it is a regular file, without
// ever blocking (a pipe with no writer, a terminal). NULL otherwise, with
// errno from the failed open, or EISDIR for a directory; *no_normal (when
// given) is set to 1 for a file that exists but is no regular file (a
// directory included), else 0. Used by carga_poligono, by the start-up for
// the picture files, and by recorta for the polygon file and the font.
FILE *abre_fichero_normal(const char *nombre, int *no_normal);

// The held polygon, by value.
Poligono copia_poligono();

// The entries of p that may be indexed: num_vertices held to 0 .. MAX_VERTICES.
// Used wherever a polygon is walked that may not come from the reader (the
// convexity test, the prepared polygon, drawing, the workbench's case).
int entradas_poligono(const Poligono &p);

#endif
