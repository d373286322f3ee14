// The Cyrus-Beck clipping run of the window program: the "Ejecutar" action
// that ties the computation (app/nucleo/recorte.h) to the dialogs and draws
// the result with the shared canvas drawing (app/trazado/trazado.h).
#ifndef APP_EJECUTAR_H
#define APP_EJECUTAR_H

#include <allegro.h>
#include "app/trazado/trazado.h"
#include "gui/fuente.h"

// "Ejecutar": asks for a file, loads, tests, clips and draws on the canvas.
// Entered and left with the pointer hidden.
void ejecuta_recorte(const Fuente *fuente, BITMAP *lienzo);

#endif
