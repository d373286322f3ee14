// comprobacion.h: recorta's reading of the polygon file, with every fault
// reported.
//
// The core's reader (lectura.h) in its whole-word mode, on a file opened
// only if it is a regular one. It is stricter than the window's loader in
// one point: a number must make up its whole word ("08" or "12abc" are
// refused, where the loader would read 0 and 8, or 12 and then fail),
// except after the last number, where anything may follow. Otherwise it
// accepts exactly what the loader accepts, with the same numbers, which are
// the ones the tool works with.
//
// API, and who calls it:
//   comprueba_fichero   recorta (app/cli/recorta.cpp, for each file it is
//                       given) and the page (app/web/nucleo_web.cpp, on the
//                       file put in its in-memory file system)
//
// Bad input: never fails. A name that cannot be opened (NULL included) or
// read gives APERTURA_FALLA with its errno; a pipe, a device or a directory
// APERTURA_NO_NORMAL, never read nor waited on; any bytes of a regular file
// the reader's verdict (LecturaPoligono).
#ifndef APP_NUCLEO_COMPROBACION_H
#define APP_NUCLEO_COMPROBACION_H

#include "app/nucleo/lectura.h"

enum AperturaFichero {
   APERTURA_BIEN,
   APERTURA_FALLA,           // cannot be opened or read (errno_apertura)
   APERTURA_NO_NORMAL        // a pipe or a device: never read
};

struct Comprobacion {
   AperturaFichero apertura;
   int errno_apertura;       // APERTURA_FALLA: errno of the failed open or read
   LecturaPoligono lectura;  // with APERTURA_BIEN: what the reader found
};

// Reads the named file into `c` (large: keep it off the stack).
void comprueba_fichero(const char *nombre, Comprobacion &c);

#endif
