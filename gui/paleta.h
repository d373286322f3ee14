// Palette picker: a 16 x 16 grid of the palette in force.
#ifndef GUI_PALETA_H
#define GUI_PALETA_H

#include "gui/fuente.h"

#include <allegro.h>

// Index 16 j + k of the cell of the grid under (mx, my) on a W x H screen,
// or -1 when the point is off the 160 x 160 grid (such clicks are ignored).
int GUI_celda_paleta(int mx, int my, int W, int H);

// The window "Paleta de colores" with its grid, on `destino`.
void GUI_dibuja_paleta(const Fuente *fuente, BITMAP *destino);

// Called with the pointer hidden; returns the colour index clicked.
int GUI_elige_color(const Fuente *fuente);

#endif
