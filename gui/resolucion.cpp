// Resolution dialog shown at start-up over the splash picture, at 640 x 480,
// and the stipple that shows a button as disabled.
//
// A mode switch that fails leaves no graphics mode in force (the library
// drops the old mode before it tries the new one). The dialog then sets
// 640 x 480 again, puts back the picture and palette that were under it,
// redraws itself, shows the pointer and reports the failure in an "Error"
// box; the user may choose again.

#include "gui/resolucion.h"

#include <allegro.h>

#include "gui/relieve.h"    // Required for: GUI_ventana(), GUI_boton()
#include "gui/dialogos.h"   // Required for: GUI_mensaje()
#include "gui/runtime.h"    // Required for: GUI_espera_click(), GUI_espera_suelta(), GUI_error()

// ---------------------------------------------------------------------------
// Internal helpers

struct FilaResolucion {
   const char *rotulo;
   int ancho, alto;         // mode set by the row; 0 for the disabled rows
   const char *error;       // text of the "Error" box when the switch fails
};

static const int NUM_FILAS = 6;
static const FilaResolucion FILAS[NUM_FILAS] = {
   {"320 x 200", 0, 0, nullptr},
   {"400 x 300", 0, 0, nullptr},
   {"640 x 480", 640, 480, "No se pudo activar el modo 640 x 480 x 8 bpp"},
   {"800 x 600", 800, 600, "No se pudo activar el modo 800 x 600 x 8 bpp"},
   {"1024 x 768", 1024, 768, "No se pudo activar el modo 1024 x 768 x 8 bpp"},
   {"1280 x 1024", 1280, 1024, "No se pudo activar el modo 1280 x 1024 x 8 bpp"},
};

// Screen geometry of the dialog (its own 640 x 480 mode).
static const int BOTON_IZQ = 200, BOTON_DER = 439;
static const int PRIMERA_FILA = 177;   // top of row 0
static const int PASO_FILA = 25;       // rows between two button tops
static const int ALTO_BOTON = 20;

static int arriba_fila(int k) { return PRIMERA_FILA + PASO_FILA * k; }

static void boton_fila(int k, int pulsado, const Fuente *fuente)
{
   GUI_boton(BOTON_IZQ, arriba_fila(k), BOTON_DER, arriba_fila(k) + ALTO_BOTON - 1, pulsado, fuente,
             FILAS[k].rotulo, screen);
}

// The window, the two disabled rows stippled, then the active rows.
// Pointer hidden by the caller.
static void dibuja_dialogo(const Fuente *fuente)
{
   GUI_ventana(160, 140, 319, 199, fuente, "Elecci\xA2n de resoluci\xA2n gr\xA0" "fica", screen);
   boton_fila(0, 0, fuente);
   boton_fila(1, 0, fuente);
   for (int k = 0; k < 2; k++)
      GUI_tapa_boton(BOTON_IZQ, arriba_fila(k), BOTON_DER, arriba_fila(k) + ALTO_BOTON - 1);
   for (int k = 2; k < NUM_FILAS; k++) boton_fila(k, 0, fuente);
}

// After a failed switch: the dialog's mode, picture and palette again, and
// the pointer on the new screen.
static void restaura_dialogo(BITMAP *fondo, PALETTE paleta_fondo, const Fuente *fuente)
{
   if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0)
      GUI_error("GUI_elige_resolucion: no se pudo volver al modo 640 x 480 x 8 bpp");
   set_palette(paleta_fondo);
   if (fondo) blit(fondo, screen, 0, 0, 0, 0, fondo->w, fondo->h);
   dibuja_dialogo(fuente);
   show_mouse(screen);
}

// ---------------------------------------------------------------------------
// Public functions

// k is divided with truncation toward zero, so a point just above row 0
// gives k = 0 or -1 and fails the band test or the range test.
int GUI_fila_resolucion(int mx, int my)
{
   if (mx < BOTON_IZQ || mx > BOTON_DER) return -1;
   int k = (my - PRIMERA_FILA) / PASO_FILA;
   if (my < arriba_fila(k) || my > arriba_fila(k) + ALTO_BOTON) return -1;
   if (k < 0 || k >= NUM_FILAS) return -1;
   return k;
}

void GUI_tapa_boton(int x1, int y1, int x2, int y2)
{
   BITMAP *trama = create_bitmap(2, 2);
   if (trama == nullptr) GUI_error("GUI_tapa_boton: sin memoria para la trama");
   int gris153 = makecol(153, 153, 153);
   putpixel(trama, 0, 0, 0);
   putpixel(trama, 1, 1, 0);
   putpixel(trama, 0, 1, gris153);
   putpixel(trama, 1, 0, gris153);
   drawing_mode(DRAW_MODE_MASKED_PATTERN, trama, 0, 0);
   rectfill(screen, x1, y1, x2, y2, gris153);
   drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0);
   destroy_bitmap(trama);
}

void GUI_elige_resolucion(const Fuente *fuente)
{
   scare_mouse();
   // What lies under the dialog (the splash picture) and its palette, kept
   // to rebuild the screen after a failed switch.
   PALETTE paleta_fondo;
   get_palette(paleta_fondo);
   BITMAP *fondo = create_bitmap(SCREEN_W, SCREEN_H);
   if (fondo) blit(screen, fondo, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   dibuja_dialogo(fuente);
   unscare_mouse();

   for (;;) {
      GUI_espera_click();
      int mx = (int16_t)mouse_x;
      int my = (int16_t)mouse_y;
      scare_mouse();

      int k = GUI_fila_resolucion(mx, my);
      if (k < 2) {   // disabled rows and no row at all choose nothing
         unscare_mouse();
         continue;
      }

      boton_fila(k, 1, fuente);
      GUI_espera_suelta(-1);
      unscare_mouse();
      if (set_gfx_mode(GFX_AUTODETECT, FILAS[k].ancho, FILAS[k].alto, 0, 0) == 0) {
         if (fondo) destroy_bitmap(fondo);
         return;
      }
      restaura_dialogo(fondo, paleta_fondo, fuente);
      GUI_mensaje(240, 190, 159, fuente, "Error", FILAS[k].error, screen);
   }
}
