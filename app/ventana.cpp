// Main window and its event loop: the whole screen is one titled window with
// the viewport onto the canvas, both scroll bars and the buttons "Ejecutar",
// "Salir" and "Autores". The loop acts on every pass that finds a mouse
// button down (so a held arrow scrolls on and a held thumb follows the
// pointer) and yields the processor on every pass that finds none.
//
// All positions here are screen pixels; W and H are SCREEN_W and SCREEN_H.

#include "app/ventana.h"

#include "app/autores.h"    // Required for: muestra_autores()
#include "app/lienzo.h"     // Required for: the scroll bars and the viewport, the layout
#include "app/recursos.h"   // Required for: fuente, lienzo
#include "app/ejecutar.h"    // Required for: ejecuta_recorte()
#include "gui/relieve.h"    // Required for: GUI_ventana(), GUI_boton()
#include "gui/dialogos.h"   // Required for: GUI_pregunta()
#include "gui/runtime.h"    // Required for: GUI_espera_suelta(), GUI_pausa_sondeo()
#include "gui/teclas.h"     // Required for: GUI_atiende_teclas()

// ---------------------------------------------------------------------------
// Module state

int16_t terminar = 0;   // the loop runs while it is 0

// ---------------------------------------------------------------------------
// Internal helpers

static const char *const TITULO_VENTANA = "Pr\xA0" "ctica Voluntaria 2 de QUIB";

// The three buttons of the bottom row; pulsado 0 raised, 1 pressed.
static void boton_fila(int x1, int x2, int pulsado, const char *rotulo)
{
   GUI_boton(x1, fila_botones_arriba(SCREEN_H), x2, fila_botones_abajo(SCREEN_H), pulsado, &fuente, rotulo,
             screen);
}

static void boton_ejecutar(int pulsado) { boton_fila(EJECUTAR_IZQ, EJECUTAR_DER, pulsado, "Ejecutar"); }
static void boton_salir(int pulsado) { boton_fila(SALIR_IZQ, SALIR_DER, pulsado, "Salir"); }
static void boton_autores(int pulsado)
{
   boton_fila(autores_izq(SCREEN_W), autores_der(SCREEN_W), pulsado, "Autores");
}

// "Salir": asks for confirmation; entered and left with the pointer hidden.
static void accion_salir()
{
   boton_salir(1);
   GUI_espera_suelta(-1);
   unscare_mouse();
   terminar = GUI_pregunta(SCREEN_W / 2 - 100, SCREEN_H / 2 - 30, 200, &fuente, "Salir",
                           "\xA8" "Est\xA0 seguro?", screen);
   scare_mouse();
}

// "Autores": the credits screen; the press that closes it is let go before
// the loop looks at the buttons again.
static void accion_autores()
{
   boton_autores(1);
   GUI_espera_suelta(-1);
   muestra_autores(&fuente);
   GUI_espera_suelta(-1);
}

// One pass with a button down at the screen point (x, y), pointer hidden.
static void atiende_pulsacion(int16_t x, int16_t y)
{
   int W = SCREEN_W, H = SCREEN_H;

   pulsa_barra_v(x, y);
   pulsa_barra_h(x, y);

   if (y >= fila_botones_arriba(H) && y <= fila_botones_abajo(H)) {
      if (x >= EJECUTAR_IZQ && x <= EJECUTAR_DER)
         ejecuta_recorte(&fuente, lienzo);
      else if (x >= SALIR_IZQ && x <= SALIR_DER)
         accion_salir();
      else if (x >= autores_izq(W) && x <= autores_der(W))
         accion_autores();
   }
   if (x == 0 && y == 0) terminar = 1;

   boton_ejecutar(0);
   boton_salir(0);
   boton_autores(0);
   ajusta_desplazamiento();
   refresca_visor();
   dibuja_deslizadores();
}

// ---------------------------------------------------------------------------
// Public functions

void dibuja_ventana_principal()
{
   scare_mouse();
   GUI_ventana(0, 0, SCREEN_W - 1, SCREEN_H - 1, &fuente, TITULO_VENTANA, screen);
   dibuja_barras();
   boton_autores(0);
   refresca_visor();
   dibuja_deslizadores();
   boton_ejecutar(0);
   boton_salir(0);
   unscare_mouse();
}

void bucle_principal()
{
   terminar = 0;
   while (terminar == 0) {
      if (mouse_needs_poll()) poll_mouse();
      if (mouse_b != 0) {
         scare_mouse();
         int16_t x = (int16_t)mouse_x;
         int16_t y = (int16_t)mouse_y;
         atiende_pulsacion(x, y);
         unscare_mouse();
         // A held button repeats the pass at full speed; the hotkeys are
         // still served between two passes, without the polling pause.
         GUI_atiende_teclas();
      } else {
         if (raton_confinado) libera_raton();
         GUI_pausa_sondeo();
      }
   }
}
