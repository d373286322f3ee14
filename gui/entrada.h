// One-line text input: the field and the titled dialog around it.
#ifndef GUI_ENTRADA_H
#define GUI_ENTRADA_H

#include <allegro.h>
#include "gui/cadena.h"
#include "gui/fuente.h"

// Field of n characters (1..99) whose first cell is at (x, y), on the screen;
// `fondo` is the picture that must be under it. Returns on Enter.
Cadena GUI_campo_texto(int x, int y, int n, const Fuente *fuente, BITMAP *fondo);

// Titled dialog with a word-wrapped prompt and a field; restores what it
// covered and returns the text typed.
Cadena GUI_pide_cadena(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino);

#endif
