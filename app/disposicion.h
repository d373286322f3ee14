// Layout of the workbench's main window: the canvas size, the viewport onto
// it, the two scroll bars and the row of buttons, each number named once.
// The window code (app/lienzo, app/ventana) draws and hit-tests with these;
// the tests and benchmarks place their points with them.
//
// Screen pixels, rectangles by their corner pixels, both included. The bars
// are alike along their length: a function of `largo` takes the screen's
// extent along the bar, W (SCREEN_W) for the horizontal bar and the
// viewport's width, H (SCREEN_H) for the vertical bar and its height. The
// values in the comments are those functions of W or H.
#ifndef APP_DISPOSICION_H
#define APP_DISPOSICION_H

#include "app/trazado/trazado.h"   // Required for: TAM_LIENZO

const int PASO_DESPLAZAMIENTO = 8;      // canvas pixels per arrow step

// ---------------------------------------------------------------------------
// Viewport and the bars across

const int VISOR_INICIO = 40;            // first column (row) of the viewport
const int GROSOR_BARRA = 16;            // a bar across; also a thumb's side
const int MARGEN_BARRA = 40;            // from a bar's outer side to the screen's edge

// A bar's outer and inner side across it: W - 40 and W - 55 (H likewise).
constexpr int barra_exterior(int largo) { return largo - MARGEN_BARRA; }
constexpr int barra_interior(int largo) { return barra_exterior(largo) - GROSOR_BARRA + 1; }

// The viewport's one-pixel frame, 39 to W - 56, just inside the bars.
const int MARCO_VISOR_INICIO = VISOR_INICIO - 1;
constexpr int marco_visor_fin(int largo) { return barra_interior(largo) - 1; }

// The viewport: 40 to W - 57, W - 96 pixels.
constexpr int visor_fin(int largo) { return marco_visor_fin(largo) - 1; }
constexpr int visor_lado(int largo) { return visor_fin(largo) - VISOR_INICIO + 1; }

// Largest scroll offset, 2144 - W: the viewport's far edge then shows the
// canvas's last column (row).
constexpr int desp_maximo(int largo) { return TAM_LIENZO - visor_lado(largo); }

// ---------------------------------------------------------------------------
// Along a bar: near arrow, the thumbs' travel, far arrow

// The bar runs from VISOR_INICIO to W - 56 (its track's far end).
constexpr int fin_barra(int largo) { return marco_visor_fin(largo); }

// The near arrow answers at 40 to 55; its last pixel drawn, 56, is the
// thumbs' first position.
const int FIN_FLECHA_CERCANA = VISOR_INICIO + GROSOR_BARRA - 1;
const int DESLIZADOR_PRIMERO = FIN_FLECHA_CERCANA + 1;

// The far arrow from W - 72 to the bar's end; the thumbs' travel ends at
// W - 73, so the last thumb starts at W - 88, W - 144 past the first.
constexpr int flecha_lejana(int largo) { return fin_barra(largo) - GROSOR_BARRA; }
constexpr int fin_recorrido(int largo) { return flecha_lejana(largo) - 1; }
constexpr int deslizador_ultimo(int largo) { return fin_recorrido(largo) - GROSOR_BARRA + 1; }
constexpr int recorrido(int largo) { return deslizador_ultimo(largo) - DESLIZADOR_PRIMERO; }

// First pixel of the thumb at scroll offset `desp` (integer arithmetic,
// truncating).
constexpr int posicion_deslizador(int largo, int desp)
{
   return DESLIZADOR_PRIMERO + (recorrido(largo) * desp) / desp_maximo(largo);
}

// ---------------------------------------------------------------------------
// The row of buttons under the horizontal bar: H - 32 to H - 12

constexpr int fila_botones_arriba(int alto) { return alto - 32; }
constexpr int fila_botones_abajo(int alto) { return alto - 12; }
const int EJECUTAR_IZQ = 8, EJECUTAR_DER = 80;
const int SALIR_IZQ = 88, SALIR_DER = 136;
constexpr int autores_izq(int ancho) { return ancho - 72; }
constexpr int autores_der(int ancho) { return ancho - 8; }

#endif
