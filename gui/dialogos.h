// Modal message ("Vale") and question ("Sí" / "No") boxes.
#ifndef GUI_DIALOGOS_H
#define GUI_DIALOGOS_H

#include <allegro.h>
#include <cstdint>
#include "gui/fuente.h"

// Shows the box, waits for a click on "Vale", restores what it covered.
void GUI_mensaje(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino);

// As GUI_mensaje with "Sí" and "No"; returns 1 for "Sí", 0 for "No".
int16_t GUI_pregunta(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino);

#endif
