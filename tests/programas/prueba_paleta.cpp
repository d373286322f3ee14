// Drives the palette picker in a real 640 x 480 window for the end-to-end
// tests. Draws a fixed pattern, prints "fondo", then N times (argument 1,
// default 1): waits for a click, runs GUI_elige_color and prints
// "color INDEX". Prints "fin" and ends at one more click.
// With "repite" as argument 2, palette entry 200 holds the colour of entry 5.
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/fuente.h"
#include "gui/paleta.h"
#include "gui/runtime.h"
#include "app/lienzo.h"   // Required for: prepara_paleta_trabajo()

static void dice(const char *texto)
{
   std::printf("%s\n", texto);
   std::fflush(stdout);
}

int main(int argc, char **argv)
{
   const int veces = argc > 1 ? std::atoi(argv[1]) : 1;
   const bool repite = argc > 2 && std::strcmp(argv[2], "repite") == 0;

   GUI_inicializa();
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) return 255;
   PALETTE pal;
   prepara_paleta_trabajo(pal);
   if (repite) pal[200] = pal[5];
   set_palette(pal);
   static Fuente fuente;
   GUI_carga_fuente("MAC_OS.fnt", &fuente);

   for (int y = 0; y < SCREEN_H; y++)
      for (int x = 0; x < SCREEN_W; x++) putpixel(screen, x, y, (x * 3 + y * 7) & 255);
   show_mouse(screen);
   dice("fondo");

   for (int i = 0; i < veces; i++) {
      GUI_espera_click();
      scare_mouse();
      const int color = GUI_elige_color(&fuente);
      unscare_mouse();
      std::printf("color %d\n", color);
      std::fflush(stdout);
   }
   dice("fin");
   GUI_espera_click();
   GUI_termina(0);
}
END_OF_MAIN()
