// Checking reader of the polygon file for the command-line tool: it walks the
// file's tokens by the loader's rules ("%i" numbers that fit in 32 bits, a
// count from 0 to MAX_VERTICES) and says where and why a file is refused, so
// that the tool can explain a failure that the loader only reports as 0. It
// is stricter in one point: a number must make up its whole word ("08" or
// "12abc" are refused, where the loader would read 0 and 8, or 12 and then
// fail), except after the last number, where anything may follow. The values
// the tool works with still come from carga_poligono; these are kept only to
// check that both readers agree.
#ifndef APP_CLI_COMPROBACION_H
#define APP_CLI_COMPROBACION_H

#include "app/nucleo/poligono.h"


enum FalloFichero {
   FICHERO_BIEN,
   FICHERO_NO_ABRE,          // cannot be opened or read
   FICHERO_NO_NORMAL,        // a pipe or a device: it could not be read twice
   FICHERO_VACIO,            // no token at all
   FICHERO_NO_ENTERO,        // a token that is not a whole integer
   FICHERO_FALTAN_VERTICES,  // fewer vertex pairs than the count says
   FICHERO_FALTAN_EXTREMOS,  // fewer than two endpoint pairs
   FICHERO_DEMASIADOS,       // count above MAX_VERTICES
   FICHERO_CUENTA_NEGATIVA,  // count below 0
   FICHERO_NUMERO_GRANDE     // a coordinate that does not fit in 32 bits
};

// What the checking reader found. Line and column (from 1, in bytes) locate
// the token at fault, or the end of the file when data is missing.
struct Comprobacion {
   FalloFichero fallo;
   int errno_apertura;     // FICHERO_NO_ABRE: errno of the failed open/read
   int linea, columna;
   char palabra[48];       // the word at fault, cut to fit; a NUL byte as \x00
   long cuenta;            // the vertex count read (-1 before)
   int pares_leidos;       // vertex pairs read, or endpoint pairs read
   int x[MAX_VERTICES], y[MAX_VERTICES];
   int extremo[4];         // x0 y0 x1 y1
};

// Checks the named file; fills `c` (c.fallo says the outcome).
void comprueba_fichero(const char *nombre, Comprobacion &c);

#endif
