// Resources held for the whole run and shared by the workbench's modules:
// the font, the arrow icons and the world canvas. Start-up (app/arranque)
// fills them before the main window is drawn; the main window and the
// scroll bars (app/ventana, app/lienzo) draw with them.
#ifndef APP_RECURSOS_H
#define APP_RECURSOS_H

#include <allegro.h>
#include "gui/fuente.h"

extern Fuente fuente;          // read from "MAC_OS.fnt"
extern BITMAP *flechas[4];     // arrow icons, 16 x 16: left, right, up, down
extern BITMAP *lienzo;         // the world canvas (2048 x 2048, canvas pixels)

#endif
