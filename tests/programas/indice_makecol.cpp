// Prints the palette index that makecol(r, g, b) gives on the working palette
// (3-3-2 cube with entry 0 black), for the end-to-end tests' colour checks.
// Usage: indice_makecol R G B
#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include "app/lienzo.h"   // Required for: prepara_paleta_trabajo()

int main(int argc, char **argv)
{
   if (argc != 4) {
      std::fprintf(stderr, "uso: indice_makecol R G B\n");
      return 2;
   }
   install_allegro(SYSTEM_NONE, &errno, atexit);
   set_color_depth(8);
   PALETTE pal;
   prepara_paleta_trabajo(pal);
   set_palette(pal);
   std::printf("%d\n", makecol(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])));
   return 0;
}
END_OF_MAIN()
