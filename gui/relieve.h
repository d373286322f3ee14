// Bevelled look: buttons, titled window frames and word-wrapped text windows,
// all in the grey ramp 0, 51, 102, 153, 204, 255.
#ifndef GUI_RELIEVE_H
#define GUI_RELIEVE_H

#include <allegro.h>
#include "gui/fuente.h"

// Grey of level g (0, 51, 102, 153, 204, 255): makecol(g, g, g) on the
// palette in force when it is asked. Used by every widget that draws greys.
// The answers are kept for the palette they were worked out on and asked
// of makecol again once it changes (GUI_ClavePaleta).
int GUI_gris(int g);

// What makecol's answers rest on: the palette in force, the colour depth
// and the RGB map. A colour worked out once can be kept while this stays
// the same; with an RGB map set (whose entries may change in place) it
// never counts as the same.
struct GUI_ClavePaleta {
   PALETTE paleta;
   int profundidad;   // -1: nothing noted yet
};

// The note of nothing: the first GUI_misma_paleta on it answers 0.
GUI_ClavePaleta GUI_clave_paleta_vacia();

// 1 when `clave` still notes the palette in force; else it is noted anew
// and 0 is returned (what was worked out on the old one must be again).
int GUI_misma_paleta(GUI_ClavePaleta &clave);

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

// Kinds of word layout.
enum {
   GUI_ROMPE_DESPUES = 0,         // text windows: the byte 170 ends the line after its word
   GUI_ROMPE_ANTES = 1,           // boxes: the byte 170 puts its word on a new line
   GUI_ROMPE_ANTES_ESPACIOS = 2,  // the input dialog's prompt: only the space separates
};

// Word layout of a body text inside a frame of left X, top Y and width
// argument ancho, in one of the kinds above. Draws the words when `destino`
// is not NULL. Returns the top of the last line.
int GUI_maqueta_texto(int X, int Y, int ancho, const Fuente *fuente, const char *texto, int variante, BITMAP *destino);

#endif
