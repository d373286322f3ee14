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

// As GUI_pide_cadena, with "Aceptar" and "Cancelar" under the field: Enter
// or "Aceptar" accept (1, the text in `r`, maybe empty), Esc or "Cancelar"
// cancel (0, `r` empty). For the programs whose boxes may be left without
// an answer; the window program's dialog stays as it is.
int GUI_pide_cadena_cancelable(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto,
                               BITMAP *destino, Cadena &r);

// ---------------------------------------------------------------------------
// Secondary helpers: the field as a state that one key at a time moves on,
// and the dialog's drawing, so both can be driven without a keyboard.

// State of an open field on the screen.
struct CampoTexto {
   int x, y;        // top-left corner of the first character cell
   int n;           // width in characters
   Cadena texto;    // what has been typed
   int cuenta;      // characters shown, 0..n
   int terminado;   // 1 once Enter has been pressed
};

// Draws the empty field with its cursor on `destino`. n must be 1..99.
CampoTexto GUI_campo_abre(int x, int y, int n, BITMAP *destino);

// Takes one key code (0..255) as the field does and redraws what changed.
CampoTexto GUI_campo_tecla(CampoTexto campo, int k, const Fuente *fuente, BITMAP *destino);

// Draws the dialog (frame, title, prompt) on `destino`; returns the top of
// the prompt's last line, L: the window ends at L + 54, the field's first
// cell is at (x + 10, L + 20).
int GUI_pide_cadena_dibuja(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino);

// The cancelable dialog: as GUI_pide_cadena_dibuja, the window 30 pixels
// taller, with the two buttons (pulsado: 1 "Aceptar", 2 "Cancelar" drawn
// pressed, 0 none); returns L as above. The buttons' rectangles, from L:
struct BotonesCadena {
   int acepta_x1, acepta_x2, cancela_x1, cancela_x2, y1, y2;
};
BotonesCadena GUI_botones_cadena(int x, int w, int ultima);
int GUI_pide_cadena_cancelable_dibuja(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto,
                                      int pulsado, BITMAP *destino);

#endif
