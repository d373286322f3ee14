// Start-up, the resources held for the whole run, and shutdown.
#ifndef APP_ARRANQUE_H
#define APP_ARRANQUE_H

#include <allegro.h>
#include "gui/fuente.h"

extern Fuente fuente;          // read from "MAC_OS.fnt"
extern PALETTE paleta;         // picture palettes, then the working palette
extern BITMAP *flechas[4];     // arrow icons: left, right, up, down
extern BITMAP *presentacion;   // the splash picture
extern BITMAP *lienzo;         // the world canvas

// The whole program: start-up, main window, shutdown. Does not return.
[[noreturn]] void ejecuta_programa();

#endif
