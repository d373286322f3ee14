// Resolution dialog shown at start-up, and the stipple of disabled buttons.
#ifndef GUI_RESOLUCION_H
#define GUI_RESOLUCION_H

#include "gui/fuente.h"

// Called at 640 x 480 over the splash picture, pointer shown. Returns once a
// mode switch has succeeded; the pointer is then on no screen.
void GUI_elige_resolucion(const Fuente *fuente);

// Row of the dialog's button list under the screen point (mx, my): 0 to 5
// (rows 0 and 1 are the disabled ones), or -1 for none. Each row answers to
// its button's 20 rows and the one below.
int GUI_fila_resolucion(int mx, int my);

// Greys every pixel with x + y odd in the rectangle, on the screen.
void GUI_tapa_boton(int x1, int y1, int x2, int y2);

#endif
