// The workbench's files: reading a case with the reasons of a refusal (line
// and column), writing it back in the same format, and the picture of the
// view. A write goes to a temporary name in the same folder first and takes
// its name only once complete, so that a failure leaves the old file as it
// was. Every text is code page 437, for the "Error" box.
#ifndef APP_EXPLORA_FICHEROS_H
#define APP_EXPLORA_FICHEROS_H

#include <allegro.h>
#include "app/explora/caso.h"

const int TAM_MOTIVO = 512;

// Reads the named polygon file into c. 0 when it cannot be read or is
// malformed, with the reason (file, line, column) in `motivo`; c is then
// untouched. A polygon that is not convex is read (the caller shows it).
int lee_caso(const char *nombre, Caso &c, char *motivo, int cap);

// 1 when something of that name exists.
int existe_fichero(const char *nombre);

// Writes c in the polygon file's format under `nombre`. 0 with the reason
// in `motivo` on failure; the file of that name is then as it was.
int guarda_caso(const char *nombre, const Caso &c, char *motivo, int cap);

// Writes `imagen` as PNG under `nombre`, checked by reading it back. 0 with
// the reason on failure, nothing left behind.
int guarda_png(const char *nombre, BITMAP *imagen, const PALETTE paleta, char *motivo, int cap);

// Why a file operation failed (an errno value), in Spanish.
const char *texto_error(int e);

#endif
