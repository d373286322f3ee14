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
#include "app/lienzo.h"   // Required for: prepara_paleta_trabajo()
#include "tests/programas/ventana_prueba.h"

int main(int argc, char **argv)
{
   const int veces = argc > 1 ? std::atoi(argv[1]) : 1;
   const bool repite = argc > 2 && std::strcmp(argv[2], "repite") == 0;

   PALETTE pal;
   prepara_paleta_trabajo(pal);
   if (repite) pal[200] = pal[5];
   static Fuente fuente;
   if (!abre_ventana_prueba(640, 480, pal, &fuente)) return 255;

   for (int i = 0; i < veces; i++) {
      GUI_espera_click();
      scare_mouse();
      const int color = GUI_elige_color(&fuente);
      unscare_mouse();
      std::printf("color %d\n", color);
      std::fflush(stdout);
   }
   termina_al_clic();
}
END_OF_MAIN()
