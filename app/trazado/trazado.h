// The canvas drawing the three window programs share (volunt2, explora and
// recorta's pictures): the working palette, the canvas's grid, polylines cut
// as the core cuts far-off lines, the drawing of a clipping run, and the
// palette entries of the core's colour roles. On Allegro bitmaps; the
// clipping itself is the core's (app/nucleo/).
#ifndef APP_TRAZADO_TRAZADO_H
#define APP_TRAZADO_TRAZADO_H

#include <allegro.h>
#include "app/nucleo/colores.h"
#include "app/nucleo/poligono.h"   // Required for: TAM_LIENZO, the canvas's side
#include "app/nucleo/recorte.h"
#include "gui/fuente.h"

// Fills `pal` with the working palette the canvas and the windows are drawn
// in: the 3-3-2 colour cube, with entry 0 black (Allegro makes it magenta).
void prepara_paleta_trabajo(PALETTE pal);

// Clears `destino` (a canvas) to FONDO_REJILLA and draws the 50-pixel grid
// and its labels in color_rejilla() with `letra`, a label every 50 pixels
// on every tenth line.
const int FONDO_REJILLA = 0;   // clear()'s colour, which makecol never gives
void dibuja_rejilla(BITMAP *destino, const Fuente *letra);

// The grid's grey (51, the core's TINTA_REJILLA) in the palette in force.
int color_rejilla();

// The colour of a role of the drawing (app/nucleo/colores.h) in the
// palette in force.
int color_rol(RolColor rol);

// The palette index of every colour of the core's pictures (dibujo_paso.h's
// NUM_TINTAS), as makecol gives them on the palette in force.
const int *colores_de_tintas();

// Polyline through the entries of p.
void dibuja_poligono(Poligono p, int color, BITMAP *bmp);

// The run's drawing on the canvas: grid, outline, midpoint crosses, segment
// parts in their colours (PE and PL the exact ones).
void dibuja_resultado(const Poligono &p, int x0, int y0, int x1, int y1,
                      const ResultadoRecorte &r, const Fuente *fuente, BITMAP *lienzo);

#endif
