// The window program's held case: the polygon and the segment that its
// clipping run (app/ejecutar.cpp) loads from a polygon file and draws.
// Standard library and the core only: the loader's fuzz targets
// (tests/fuzz/) build it without Allegro.
#ifndef APP_CARGADOR_H
#define APP_CARGADOR_H

#include "app/nucleo/poligono.h"

extern Poligono poligono;   // the held polygon (file coordinates); none at start-up (app/arranque.cpp)
extern Segmento segmento;   // the held segment (file coordinates)

// Reads the named file into poligono and segmento; 1 on success, 0 if it
// cannot be opened or read. Called by the clipping run. Numbers are read as
// fscanf's "%i" reads them (sign; decimal, 0 octal, 0x hexadecimal; any white
// space separates; whatever follows the second endpoint is ignored), by the
// core's reader (lee_poligono_fichero in LECTURA_COMO_I, app/nucleo/lectura.h).
// Also 0, as unreadable: anything but a regular file (a pipe, a device or a
// directory, which is never waited on), a count below 0 or above
// MAX_VERTICES, and a number outside the 32-bit range. Counts 0 .. 3 load as
// they are (es_convexo refuses them). Nothing held changes on a failure.
int carga_poligono(const char *nombre);

#endif
