// The polygon file: a convex polygon (closed by repeating its first vertex)
// and a segment, in canvas pixel coordinates, and the held pair they load into.
#ifndef APP_POLIGONO_H
#define APP_POLIGONO_H

#include <cstdint>

const int MAX_VERTICES = 500;

struct Poligono {
   int32_t x[MAX_VERTICES];
   int32_t y[MAX_VERTICES];
   int32_t num_vertices;        // entries in use, the closing repeat included
};

struct Segmento {
   float x0, y0, x1, y1;
};

extern Poligono poligono;   // the held polygon
extern Segmento segmento;   // the held segment

// Reads the named file into poligono and segmento; 1 on success, 0 if it
// cannot be opened or read (nothing held changes when it cannot be opened).
int carga_poligono(const char *nombre);

// The held polygon, by value.
Poligono copia_poligono();

#endif
