// Bevelled look: buttons, titled window frames and word-wrapped text windows,
// all in the grey ramp 0, 51, 102, 153, 204, 255.
#ifndef GUI_ASPECTO_H
#define GUI_ASPECTO_H

#include <allegro.h>
#include "gui/fuente.h"

// Push button, raised (pulsado 0) or pressed, label centred. Does not hide
// the pointer: callers drawing on the screen do.
void GUI_boton(int x1, int y1, int x2, int y2, int pulsado, const Fuente *fuente, const char *texto, BITMAP *destino);

// Titled window frame over columns x..x+ancho and rows y..y+alto.
void GUI_ventana(int x, int y, int ancho, int alto, const Fuente *fuente, const char *titulo, BITMAP *destino);

// Titled window whose height follows its word-wrapped text (break-after).
void GUI_cartel(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino);

// The 28 frame primitives for left X, top Y, right R, bottom B, then the
// title centred on the width argument `ancho`. Shared by every window.
void GUI_marco(int X, int Y, int R, int B, int ancho, const Fuente *fuente, const char *titulo, BITMAP *destino);

// Word layout of a body text inside a frame of left X, top Y and width
// argument ancho. variante: GUI_ROMPE_DESPUES (text windows) or
// GUI_ROMPE_ANTES (boxes). Draws the words when `destino` is not NULL.
// Returns the top of the last line.
enum { GUI_ROMPE_DESPUES = 0, GUI_ROMPE_ANTES = 1 };
// Break-before where only the space separates words (the byte 170 is an
// ordinary character): the prompt of the text-input dialog.
enum { GUI_ROMPE_ANTES_ESPACIOS = 2 };
int GUI_maqueta_texto(int X, int Y, int ancho, const Fuente *fuente, const char *texto, int variante, BITMAP *destino);

#endif
