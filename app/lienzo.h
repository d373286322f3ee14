// World canvas (2048 x 2048, canvas coordinates = polygon file coordinates),
// its grid, the on-screen viewport onto it and both scroll bars.
#ifndef APP_LIENZO_H
#define APP_LIENZO_H

#include <allegro.h>
#include <cstdint>
#include "gui/fuente.h"

const int TAM_LIENZO = 2048;
const int PASO_DESPLAZAMIENTO = 8;

extern int32_t desp_x, desp_y;      // canvas point at the viewport's top-left (canvas coords)
extern int16_t raton_confinado;     // 1 while the pointer is kept on a track

// Fills `pal` with the working palette the canvas and the main window are
// drawn in: the 3-3-2 colour cube, with entry 0 black (Allegro makes it
// magenta).
void prepara_paleta_trabajo(PALETTE pal);

// Clears the canvas and draws the 50-pixel grid and its labels.
void dibuja_rejilla(BITMAP *lienzo, const Fuente *fuente);

// The following draw on the screen with the pointer hidden by the caller.
void refresca_visor();
void dibuja_barras();
void dibuja_deslizadores();
void repinta_carril_v();
void repinta_carril_h();
void pulsa_barra_v(int16_t x, int16_t y);
void pulsa_barra_h(int16_t x, int16_t y);

void ajusta_desplazamiento();
void libera_raton();

#endif
