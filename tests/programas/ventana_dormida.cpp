// The yardstick of idle cost: a bare 640 x 480 Allegro window with the same
// input and timer services the program brings up, whose main thread only
// sleeps. What it costs is Allegro's own threads.
#include <allegro.h>
#include <cstdio>
#include <unistd.h>

int main()
{
   if (allegro_init() != 0) {
      std::printf("sin pantalla\n");
      return 127;
   }
   install_keyboard();
   install_mouse();
   install_timer();
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) return 255;
   clear_to_color(screen, 255);
   show_mouse(screen);
   for (;;) sleep(1);
}
END_OF_MAIN()
