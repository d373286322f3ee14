// Prints, one per line, the code GUI_lee_tecla gives for each key pressed in
// a 640 x 480 window; "q" ends it through GUI_termina(0).
#include <allegro.h>
#include <cstdio>

#include "gui/runtime.h"

int main()
{
   GUI_inicializa();
   GUI_inicializa();   // a second call changes nothing
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) return 255;
   clear_to_color(screen, 255);
   std::printf("listo\n");
   for (;;) {
      int c = GUI_lee_tecla();
      std::printf("%d\n", c);
      std::fflush(stdout);
      if (c == 'q') GUI_termina(0);
   }
}
END_OF_MAIN()
