// World canvas and scrolling: the 2048 x 2048 canvas with its reference grid,
// the viewport that shows part of it on the screen, and the two scroll bars
// (arrow buttons that step by 8 pixels, tracks whose press jumps the view and
// keeps the pointer on the track while the button is held).
//
// Coordinates: desp_x, desp_y and everything drawn on `lienzo` are canvas
// pixels; every other position in this file is a screen pixel. W and H are
// SCREEN_W and SCREEN_H of the mode in force. The two bars are one piece of
// code seen along each bar (a record Barra); where the layout makes them
// differ, the record says so.

#include "app/lienzo.h"

#include <chrono>           // Required for: steady_clock (bound of the retrace wait)

#include "app/recursos.h"   // Required for: lienzo, flechas, fuente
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


// One scroll bar, seen along its length: positions along the bar (`a`) run
// over the screen's `largo`, positions across it (`c`) over its `ancho`.
struct Barra {
   bool vertical;
   int largo;              // H for the vertical bar, W for the horizontal one
   int ancho;              // the other one
   int32_t *desp;          // the offset the bar moves
   // Where the layout makes the two bars differ (along the bar):
   int inicio_carril;      // first pixel a track press answers: 57 vertical, 56 horizontal
   int inicio_confinado;   // first pixel the confined pointer reaches: 56 vertical, 55 horizontal
   int fin_boton_lejano;   // the far arrow button's last pixel: H - 56, W - 55 (in the corner square)
};

static Barra barra_vertical()
{
   const int W = SCREEN_W, H = SCREEN_H;
   return {true, H, W, &desp_y, DESLIZADOR_PRIMERO + 1, DESLIZADOR_PRIMERO, fin_barra(H)};
}

static Barra barra_horizontal()
{
   const int W = SCREEN_W, H = SCREEN_H;
   return {false, W, H, &desp_x, DESLIZADOR_PRIMERO, FIN_FLECHA_CERCANA, fin_barra(W) + 1};
}

// Screen x of the point a along and c across the bar, and its y.
static int pantalla_x(const Barra &b, int a, int c) { return b.vertical ? c : a; }
static int pantalla_y(const Barra &b, int a, int c) { return b.vertical ? a : c; }

// The rectangle from a1 to a2 along the bar, across its whole width.
static void rellena_en_barra(const Barra &b, int a1, int a2, int color)
{
   const int c1 = barra_interior(b.ancho), c2 = barra_exterior(b.ancho);
   rectfill(screen, pantalla_x(b, a1, c1), pantalla_y(b, a1, c1), pantalla_x(b, a2, c2), pantalla_y(b, a2, c2),
            color);
}

// A line along the bar at c across it, from a1 to a2.
static void linea_en_barra(const Barra &b, int c, int a1, int a2, int color)
{
   if (b.vertical)
      vline(screen, c, a1, a2, color);
   else
      hline(screen, a1, c, a2, color);
}

// The raised, label-less button of the bars, from a1 to a2 along the bar.
static void boton_en_barra(const Barra &b, int a1, int a2)
{
   const int c1 = barra_interior(b.ancho), c2 = barra_exterior(b.ancho);
   GUI_boton(pantalla_x(b, a1, c1), pantalla_y(b, a1, c1), pantalla_x(b, a2, c2), pantalla_y(b, a2, c2), 0,
             &fuente, "", screen);
}

// The track with its outline, the whole bar's length.
static void dibuja_carril(const Barra &b)
{
   const int c1 = barra_interior(b.ancho), c2 = barra_exterior(b.ancho);
   const int a2 = fin_barra(b.largo);
   rellena_en_barra(b, VISOR_INICIO, a2, makecol(51, 51, 51));
   rect(screen, pantalla_x(b, VISOR_INICIO, c1), pantalla_y(b, VISOR_INICIO, c1), pantalla_x(b, a2, c2),
        pantalla_y(b, a2, c2), makecol(0, 0, 0));
}

// Icon `i` with its top-left corner at a along the bar; index 0 lets the
// face show.
static void icono_en_barra(const Barra &b, int i, int a)
{
   const int c = barra_interior(b.ancho);
   if (flechas[i]) draw_sprite(screen, flechas[i], pantalla_x(b, a, c), pantalla_y(b, a, c));
}

// The thumbs' stretch of the track, from the first thumb position to the
// far arrow: the old thumb goes, the arrows stay.
static void repinta_carril(const Barra &b)
{
   const int a1 = DESLIZADOR_PRIMERO, a2 = fin_recorrido(b.largo);
   rellena_en_barra(b, a1, a2, makecol(51, 51, 51));
   linea_en_barra(b, barra_interior(b.ancho), a1, a2, makecol(0, 0, 0));
   linea_en_barra(b, barra_exterior(b.ancho), a1, a2, makecol(0, 0, 0));
}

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

// A press on the bar: the near arrow steps back, the far arrow forward (not
// past the ends, and without waiting there), a track press sets the offset
// from the pressed point and keeps the pointer on the track.
static void pulsa_barra(const Barra &b, int16_t x, int16_t y)
{
   const int a = b.vertical ? y : x, c = b.vertical ? x : y;
   if (c < barra_interior(b.ancho) || c > barra_exterior(b.ancho)) return;
   int32_t &desp = *b.desp;

   if (a >= VISOR_INICIO && a <= FIN_FLECHA_CERCANA) {
      if (desp > 0) {
         desp -= PASO_DESPLAZAMIENTO;
         espera_retrazo();
         repinta_carril(b);
      }
   } else if (a >= flecha_lejana(b.largo) && a <= fin_barra(b.largo)) {
      if (desp < desp_maximo(b.largo)) {
         desp += PASO_DESPLAZAMIENTO;
         espera_retrazo();
         repinta_carril(b);
      }
   } else if (a >= b.inicio_carril && a <= fin_recorrido(b.largo)) {
      const int t = a > deslizador_ultimo(b.largo) ? deslizador_ultimo(b.largo) : a;
      desp = ((t - DESLIZADOR_PRIMERO) * desp_maximo(b.largo)) / recorrido(b.largo);
      espera_retrazo();
      repinta_carril(b);
      // From the track's near end (one pixel into the arrow, horizontally)
      // to the far arrow's first pixel.
      const int a1 = b.inicio_confinado, a2 = flecha_lejana(b.largo);
      const int c1 = barra_interior(b.ancho), c2 = barra_exterior(b.ancho);
      set_mouse_range(pantalla_x(b, a1, c1), pantalla_y(b, a1, c1), pantalla_x(b, a2, c2), pantalla_y(b, a2, c2));
      raton_confinado = 1;
   }
}

// ---------------------------------------------------------------------------
// Public functions

void refresca_visor()
{
   const int W = SCREEN_W, H = SCREEN_H;
   blit(lienzo, screen, desp_x, desp_y, VISOR_INICIO, VISOR_INICIO, visor_lado(W), visor_lado(H));
   rect(screen, MARCO_VISOR_INICIO, MARCO_VISOR_INICIO, marco_visor_fin(W), marco_visor_fin(H),
        makecol(102, 102, 102));
}

void dibuja_barras()
{
   const Barra v = barra_vertical(), h = barra_horizontal();
   dibuja_carril(v);
   dibuja_carril(h);
   boton_en_barra(v, VISOR_INICIO, DESLIZADOR_PRIMERO);                 // up
   boton_en_barra(v, flecha_lejana(v.largo), v.fin_boton_lejano);       // down
   boton_en_barra(h, VISOR_INICIO, DESLIZADOR_PRIMERO);                 // left
   boton_en_barra(h, flecha_lejana(h.largo), h.fin_boton_lejano);       // right
   // Icons: 0 left, 1 right, 2 up, 3 down.
   icono_en_barra(h, 0, VISOR_INICIO);
   icono_en_barra(h, 1, flecha_lejana(h.largo));
   icono_en_barra(v, 2, VISOR_INICIO);
   icono_en_barra(v, 3, flecha_lejana(v.largo));
}

void dibuja_deslizadores()
{
   const Barra v = barra_vertical(), h = barra_horizontal();
   const int ty = posicion_deslizador(v.largo, desp_y);
   const int tx = posicion_deslizador(h.largo, desp_x);
   boton_en_barra(v, ty, ty + GROSOR_BARRA - 1);
   boton_en_barra(h, tx, tx + GROSOR_BARRA - 1);
}

void repinta_carril_v() { repinta_carril(barra_vertical()); }
void repinta_carril_h() { repinta_carril(barra_horizontal()); }

void pulsa_barra_v(int16_t x, int16_t y) { pulsa_barra(barra_vertical(), x, y); }
void pulsa_barra_h(int16_t x, int16_t y) { pulsa_barra(barra_horizontal(), x, y); }

void ajusta_desplazamiento()
{
   const int max_x = desp_maximo(SCREEN_W), max_y = desp_maximo(SCREEN_H);
   if (desp_x < 0) desp_x = 0;
   if (desp_y < 0) desp_y = 0;
   if (desp_x > max_x) desp_x = max_x;
   if (desp_y > max_y) desp_y = max_y;
}

void libera_raton()
{
   set_mouse_range(0, 0, SCREEN_W - 1, SCREEN_H - 1);
   raton_confinado = 0;
}
