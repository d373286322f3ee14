// World canvas (2048 x 2048, canvas coordinates = polygon file coordinates),
// its grid, the on-screen viewport onto it and both scroll bars. The layout's
// numbers are in app/disposicion.h.
#ifndef APP_LIENZO_H
#define APP_LIENZO_H

#include <allegro.h>
#include <cstdint>
#include "app/disposicion.h"   // Required for: PASO_DESPLAZAMIENTO, the layout
#include "app/trazado/trazado.h"   // Required for: TAM_LIENZO, prepara_paleta_trabajo(), dibuja_rejilla()
#include "gui/fuente.h"

extern int32_t desp_x, desp_y;      // canvas point at the viewport's top-left (canvas coords)
extern int16_t raton_confinado;     // 1 while the pointer is kept on a track

// The following draw on the screen with the pointer hidden by the caller;
// the main window calls them (app/ventana). They draw with the resources of
// app/recursos: `lienzo`, `fuente` and `flechas`.
void refresca_visor();
void dibuja_barras();
void dibuja_deslizadores();
void repinta_carril_v();
void repinta_carril_h();

// A press at the screen point (x, y) on the vertical or the horizontal bar:
// an arrow steps the view, a track press jumps it and confines the pointer
// to the track; anywhere else nothing. Shows the pointer only while it
// waits for the retrace.
void pulsa_barra_v(int16_t x, int16_t y);
void pulsa_barra_h(int16_t x, int16_t y);

void ajusta_desplazamiento();   // both offsets into their ranges
void libera_raton();            // the pointer on the whole screen again

#endif
