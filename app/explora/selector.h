// The chooser of a polygon file: the working directory's *.txt files (the
// toolkit's file lister), sorted by name, one per row, each shown as the
// font can show it (gui/nombres.h); a click on a row opens it, or a name
// typed into the field and Enter (the file the locale spells so, as the
// window program's "Cargar" finds it); "Nuevo" starts from
// an empty canvas; Esc or "Cancelar" gives up.
#ifndef APP_EXPLORA_SELECTOR_H
#define APP_EXPLORA_SELECTOR_H

#include <allegro.h>
#include "gui/fuente.h"

enum EleccionFichero { ELIGE_CANCELA, ELIGE_FICHERO, ELIGE_NUEVO, ELIGE_EJERCICIO };

const int FILAS_SELECTOR = 12;   // rows shown at once; the wheel scrolls the list
const int ANCHO_SELECTOR = 440;

// Geometry of the chooser on a W x H screen.
struct DisposicionSelector {
   int x, y, ancho, alto;        // the window, as GUI_ventana takes it
   int lista_x, lista_y;         // top-left of the first row (16 rows high each)
   int lista_ancho;
   int campo_x, campo_y, campo_n;   // the field's first cell and its width in characters
   int nuevo_x1, nuevo_x2, ejercicio_x1, ejercicio_x2, cancela_x1, cancela_x2, botones_y1, botones_y2;
};

DisposicionSelector disposicion_selector(int W, int H);

// Row of the list under (sx, sy) (0 for the first one shown), or -1.
int fila_selector(const DisposicionSelector &d, int sx, int sy);

// Asks with the pointer shown; draws on `marco` (the screen's copy) and
// shows it. The name chosen is left in `nombre`.
EleccionFichero elige_fichero(const Fuente *fuente, BITMAP *marco, char *nombre, int cap);

#endif
