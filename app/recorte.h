// The Cyrus-Beck clipping run on the canvas: the drawing of a result and the
// "Ejecutar" action that ties the computation (app/nucleo/recorte.h) to the
// dialogs.
#ifndef APP_RECORTE_H
#define APP_RECORTE_H

#include <allegro.h>
#include "app/nucleo/colores.h"
#include "app/nucleo/recorte.h"
#include "gui/fuente.h"

// The colour of a role of the drawing (app/nucleo/colores.h) in the
// palette in force.
int color_rol(RolColor rol);

// The palette index of every colour of the core's pictures (dibujo_paso.h's
// NUM_TINTAS), as makecol gives them on the palette in force.
const int *colores_de_tintas();

// Polyline through the entries of p.
void dibuja_poligono(Poligono p, int color, BITMAP *bmp);

// The run's drawing on the canvas: grid, outline, midpoint crosses, segment
// parts in their colours.
void dibuja_resultado(const Poligono &p, int x0, int y0, int x1, int y1,
                      const ResultadoRecorte &r, const Fuente *fuente, BITMAP *lienzo);

// "Ejecutar": asks for a file, loads, tests, clips and draws on the canvas.
// Entered and left with the pointer hidden.
void ejecuta_recorte(const Fuente *fuente, BITMAP *lienzo);

#endif
