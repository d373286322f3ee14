// Brings the toolkit up in a 640 x 480 window and then computes forever
// without ever reaching a polling wait: the emergency exit hotkey must end it
// all the same (status 0).
#include <allegro.h>
#include <cstdio>

#include "gui/runtime.h"

static volatile unsigned long vueltas = 0;   // keeps the loop from being optimised away

int main()
{
   GUI_inicializa();
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) return 255;
   clear_to_color(screen, 255);
   std::printf("ocupado\n");
   std::fflush(stdout);
   for (;;) vueltas = vueltas + 1;
}
END_OF_MAIN()
