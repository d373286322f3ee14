// Resources held for the whole run (see recursos.h).
#include "app/recursos.h"

Fuente fuente;                 // read from "MAC_OS.fnt"
BITMAP *flechas[4] = {};       // arrow icons: left, right, up, down (16 x 16)
BITMAP *lienzo = nullptr;      // the world canvas (2048 x 2048)
