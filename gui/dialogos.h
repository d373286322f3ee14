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

// As GUI_pregunta, answered also with the keyboard: S for "S\xA1", N or Esc
// for "No" (the button is shown pressed as with a click). Keys typed before
// the box count for nothing.
int16_t GUI_pregunta_teclado(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto,
                             BITMAP *destino);

// The answer a key gives (its code page 437 byte, as GUI_lee_tecla returns
// it): 1 "S\xA1", 0 "No", -1 none.
int GUI_respuesta_de_tecla(int tecla);

// ---------------------------------------------------------------------------
// Secondary helpers: the parts of a box that do not wait for the user, used
// by the two boxes above, by the other dialogs (the saved area) and by the
// tests.

// Kinds of box: one "Vale" button, or "S\xA1" and "No".
enum { GUI_CAJA_MENSAJE = 0, GUI_CAJA_PREGUNTA = 1 };

// Geometry of a box in destination pixels: frame edges (all included) and
// centre column. B follows the text (break-before layout, last line + 54).
struct Caja {
   int X, Y, R, B;
   int cx;   // x + (ancho >> 1)
};

Caja GUI_caja_geometria(int x, int y, int ancho, const Fuente *fuente, const char *texto);

// Frame, title, text and the raised buttons of a box, on `destino`.
void GUI_caja_dibuja(Caja caja, int ancho, int tipo, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino);

// Button of a box whose click area holds (mx, my): 1 for "Vale" or "S\xA1",
// 0 for "No", -1 for none (the top four rows of a button do not answer).
int GUI_caja_boton_en(Caja caja, int tipo, int mx, int my);

// Draws button `boton` (as GUI_caja_boton_en gives it) pressed.
void GUI_caja_pulsa(Caja caja, int tipo, int boton, const Fuente *fuente, BITMAP *destino);

// What lay under a dialog: the part of its rectangle inside the bitmap, so
// a dialog larger than its bitmap saves only what can be seen. `copia` is
// NULL when nothing was saved (empty part, or no memory for the copy).
struct ZonaGuardada {
   BITMAP *copia;
   int x, y;   // where the copy goes back, in the bitmap's pixels
};

// Saves the w x h rectangle at (x, y) of `origen`.
ZonaGuardada GUI_guarda_zona(int x, int y, int w, int h, BITMAP *origen);

// Puts the saved pixels back into `destino` and releases the copy. With
// nothing saved it leaves `destino` as it is.
void GUI_repone_zona(ZonaGuardada zona, BITMAP *destino);

#endif
