// Palette picker: a window with the 256 colours of the palette in force in a
// 16 x 16 grid of 10 x 10 cells; a click on a cell gives its index.
#include "gui/paleta.h"

#include <allegro.h>
#include "gui/relieve.h"
#include "gui/dialogos.h"   // Required for: GUI_guarda_zona(), GUI_repone_zona()
#include "gui/runtime.h"

static const int LADO_CELDA = 10;   // pixels

int GUI_celda_paleta(int mx, int my, int W, int H)
{
   const int x0 = W / 2 - 80, y0 = H / 2 - 69;   // the grid's top-left pixel
   if (mx < x0 || mx > x0 + 16 * LADO_CELDA - 1 || my < y0 || my > y0 + 16 * LADO_CELDA - 1)
      return -1;
   return 16 * ((my - y0) / LADO_CELDA) + (mx - x0) / LADO_CELDA;
}

void GUI_dibuja_paleta(const Fuente *fuente, BITMAP *destino)
{
   const int W = SCREEN_W, H = SCREEN_H;
   GUI_ventana(W / 2 - 85, H / 2 - 96, 170, 192, fuente, "Paleta de colores", destino);
   for (int j = 0; j < 16; j++)
      for (int k = 0; k < 16; k++)
         rectfill(destino, W / 2 - 80 + 10 * k, H / 2 - 69 + 10 * j, W / 2 - 71 + 10 * k,
                  H / 2 - 60 + 10 * j, 16 * j + k);
}

int GUI_elige_color(const Fuente *fuente)
{
   const int W = SCREEN_W, H = SCREEN_H;
   // Without memory for the saved area the picker still works; only the
   // screen under it is not put back (as with the message boxes).
   ZonaGuardada zona = GUI_guarda_zona(W / 2 - 85, H / 2 - 96, 171, 193, screen);
   GUI_dibuja_paleta(fuente, screen);

   int color;
   for (;;) {
      unscare_mouse();
      GUI_espera_click();
      scare_mouse();
      const int mx = mouse_x, my = mouse_y;
      if (GUI_celda_paleta(mx, my, W, H) >= 0) {
         // The pointer is hidden: the pixel read is the cell's own.
         color = getpixel(screen, mx, my);
         break;
      }
   }

   GUI_repone_zona(zona, screen);
   return color;
}
