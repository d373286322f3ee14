// World canvas and scrolling: the 2048 x 2048 canvas with its reference grid,
// the viewport that shows part of it on the screen, and the two scroll bars
// (arrow buttons that step by 8 pixels, tracks whose press jumps the view and
// keeps the pointer on the track while the button is held).
//
// Coordinates: desp_x, desp_y and everything drawn on `lienzo` are canvas
// pixels; every other position in this file is a screen pixel. W and H are
// SCREEN_W and SCREEN_H of the mode in force.

#include "app/lienzo.h"

#include <chrono>           // Required for: steady_clock (bound of the retrace wait)

#include "app/arranque.h"   // Required for: flechas, fuente
#include "gui/relieve.h"    // Required for: GUI_boton()
#include "gui/cadena.h"     // Required for: cadena_de_entero()
#include "gui/runtime.h"    // Required for: GUI_pausa_sondeo()

// ---------------------------------------------------------------------------
// Module state

int32_t desp_x = 0;            // canvas column shown at the viewport's left edge
int32_t desp_y = 0;            // canvas row shown at the viewport's top edge
int16_t raton_confinado = 0;   // 1 while set_mouse_range keeps the pointer on a track

// ---------------------------------------------------------------------------
// Internal helpers

static const int SEPARACION_REJILLA = 50;    // canvas pixels between grid lines
static const int SEPARACION_ROTULOS = 500;   // labelled lines: every tenth one

// Largest offsets, 2144 - W and 2144 - H: the viewport's far edge then shows
// the canvas's last column (row). The viewport is W - 96 by H - 96 pixels.
static int maximo_x() { return TAM_LIENZO - (SCREEN_W - 96); }
static int maximo_y() { return TAM_LIENZO - (SCREEN_H - 96); }

// Waits for the next vertical retrace with the pointer shown, so that a held
// arrow scrolls at most one step per displayed frame. The library's own
// vsync() spins on the retrace counter; this wait yields between looks and
// lets the hotkey monitor's requests through. Without a timer (no retrace
// counter runs) the library call is all there is. The wait never lasts
// more than a few frames, should the counter stop.
static void espera_retrazo()
{
   unscare_mouse();
   if (timer_driver != NULL) {
      int antes = retrace_count;
      auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
      while (retrace_count == antes && std::chrono::steady_clock::now() < limite)
         GUI_pausa_sondeo();
   } else {
      vsync();
   }
   scare_mouse();
}

// The raised, label-less button of the bars.
static void boton_barra(int x1, int y1, int x2, int y2)
{
   GUI_boton(x1, y1, x2, y2, 0, &fuente, "", screen);
}

// ---------------------------------------------------------------------------
// Public functions

void prepara_paleta_trabajo(PALETTE pal)
{
   generate_332_palette(pal);
   pal[0].r = pal[0].g = pal[0].b = 0;
}

void dibuja_rejilla(BITMAP *lienzo, const Fuente *fuente)
{
   int gris51 = makecol(51, 51, 51);
   clear(lienzo);
   for (int i = 0; i < TAM_LIENZO; i += SEPARACION_REJILLA) {
      hline(lienzo, 0, i, TAM_LIENZO - 1, gris51);
      vline(lienzo, i, 0, TAM_LIENZO - 1, gris51);
      if (i % SEPARACION_ROTULOS != 0) continue;
      for (int j = 0; j < TAM_LIENZO; j += SEPARACION_REJILLA) {
         Cadena s = cadena_de_entero(j);
         // Where two labelled lines cross only the x label is drawn.
         if (j % SEPARACION_ROTULOS != 0)
            GUI_texto(i, j, gris51, fuente, s.texto, lienzo);
         GUI_texto(j, i, gris51, fuente, s.texto, lienzo);
      }
   }
}

void refresca_visor()
{
   blit(lienzo, screen, desp_x, desp_y, 40, 40, SCREEN_W - 96, SCREEN_H - 96);
   rect(screen, 39, 39, SCREEN_W - 56, SCREEN_H - 56, makecol(102, 102, 102));
}

void dibuja_barras()
{
   int W = SCREEN_W, H = SCREEN_H;
   rectfill(screen, W - 55, 40, W - 40, H - 56, makecol(51, 51, 51));
   rect(screen, W - 55, 40, W - 40, H - 56, makecol(0, 0, 0));
   rectfill(screen, 40, H - 55, W - 56, H - 40, makecol(51, 51, 51));
   rect(screen, 40, H - 55, W - 56, H - 40, makecol(0, 0, 0));

   boton_barra(W - 55, 40, W - 40, 56);           // up
   boton_barra(W - 55, H - 72, W - 40, H - 56);   // down
   boton_barra(40, H - 55, 56, H - 40);           // left
   boton_barra(W - 72, H - 55, W - 55, H - 40);   // right

   // Icons: 0 left, 1 right, 2 up, 3 down; index 0 lets the face show.
   if (flechas[0]) draw_sprite(screen, flechas[0], 40, H - 55);
   if (flechas[1]) draw_sprite(screen, flechas[1], W - 72, H - 55);
   if (flechas[2]) draw_sprite(screen, flechas[2], W - 55, 40);
   if (flechas[3]) draw_sprite(screen, flechas[3], W - 55, H - 72);
}

void dibuja_deslizadores()
{
   int W = SCREEN_W, H = SCREEN_H;
   int ty = 56 + ((H - 144) * desp_y) / maximo_y();
   int tx = 56 + ((W - 144) * desp_x) / maximo_x();
   boton_barra(W - 55, ty, W - 40, ty + 15);
   boton_barra(tx, H - 55, tx + 15, H - 40);
}

void repinta_carril_v()
{
   int W = SCREEN_W, H = SCREEN_H;
   rectfill(screen, W - 54, 56, W - 41, H - 73, makecol(51, 51, 51));
   vline(screen, W - 55, 56, H - 73, makecol(0, 0, 0));
   vline(screen, W - 40, 56, H - 73, makecol(0, 0, 0));
}

void repinta_carril_h()
{
   int W = SCREEN_W, H = SCREEN_H;
   rectfill(screen, 56, H - 55, W - 73, H - 40, makecol(51, 51, 51));
   hline(screen, 56, H - 55, W - 73, makecol(0, 0, 0));
   hline(screen, 56, H - 40, W - 73, makecol(0, 0, 0));
}

void pulsa_barra_v(int16_t x, int16_t y)
{
   int W = SCREEN_W, H = SCREEN_H;
   if (x < W - 55 || x > W - 40) return;

   if (y >= 40 && y <= 55) {                  // up arrow
      if (desp_y > 0) {
         desp_y -= PASO_DESPLAZAMIENTO;
         espera_retrazo();
         repinta_carril_v();
      }
   } else if (y >= H - 72 && y <= H - 56) {   // down arrow
      if (desp_y < maximo_y()) {
         desp_y += PASO_DESPLAZAMIENTO;
         espera_retrazo();
         repinta_carril_v();
      }
   } else if (y >= 57 && y <= H - 73) {       // track
      int t = y > H - 88 ? H - 88 : y;
      desp_y = ((t - 56) * maximo_y()) / (H - 144);
      espera_retrazo();
      repinta_carril_v();
      set_mouse_range(W - 55, 56, W - 40, H - 72);
      raton_confinado = 1;
   }
}

void pulsa_barra_h(int16_t x, int16_t y)
{
   int W = SCREEN_W, H = SCREEN_H;
   if (y < H - 55 || y > H - 40) return;

   if (x >= 40 && x <= 55) {                  // left arrow
      if (desp_x > 0) {
         desp_x -= PASO_DESPLAZAMIENTO;
         espera_retrazo();
         repinta_carril_h();
      }
   } else if (x >= W - 72 && x <= W - 56) {   // right arrow
      if (desp_x < maximo_x()) {
         desp_x += PASO_DESPLAZAMIENTO;
         espera_retrazo();
         repinta_carril_h();
      }
   } else if (x >= 56 && x <= W - 73) {       // track
      int t = x > W - 88 ? W - 88 : x;
      desp_x = ((t - 56) * maximo_x()) / (W - 144);
      espera_retrazo();
      repinta_carril_h();
      set_mouse_range(55, H - 55, W - 72, H - 40);
      raton_confinado = 1;
   }
}

void ajusta_desplazamiento()
{
   if (desp_x < 0) desp_x = 0;
   if (desp_y < 0) desp_y = 0;
   if (desp_x > maximo_x()) desp_x = maximo_x();
   if (desp_y > maximo_y()) desp_y = maximo_y();
}

void libera_raton()
{
   set_mouse_range(0, 0, SCREEN_W - 1, SCREEN_H - 1);
   raton_confinado = 0;
}
