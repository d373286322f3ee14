// Palette picker: a 16 x 16 grid of the palette in force.
#ifndef GUI_PALETA_H
#define GUI_PALETA_H

#include "gui/fuente.h"

// Called with the pointer hidden; returns the colour index clicked.
int GUI_elige_color(const Fuente *fuente);

#endif
