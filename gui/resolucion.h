// Resolution dialog shown at start-up, and the stipple of disabled buttons.
#ifndef GUI_RESOLUCION_H
#define GUI_RESOLUCION_H

#include "gui/fuente.h"

// Called at 640 x 480 over the splash picture, pointer shown. Returns once a
// mode switch has succeeded; the pointer is then on no screen.
void GUI_elige_resolucion(const Fuente *fuente);

// Greys every pixel with x + y odd in the rectangle, on the screen.
void GUI_tapa_boton(int x1, int y1, int x2, int y2);

#endif
