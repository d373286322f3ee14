// The window that the toolkit's driver programs (prueba_dialogos,
// prueba_paleta) open for the end-to-end tests, and the lines they print for
// the tests to follow them. A header only: every .cpp in this folder is a
// program of its own.
#ifndef TESTS_PROGRAMAS_VENTANA_PRUEBA_H
#define TESTS_PROGRAMAS_VENTANA_PRUEBA_H

#include <allegro.h>
#include <cstdio>

#include "gui/fuente.h"
#include "gui/runtime.h"

// Prints a line and flushes it at once: the test waits for it.
inline void dice(const char *texto)
{
   std::printf("%s\n", texto);
   std::fflush(stdout);
}

// GUI_inicializa, an ancho x alto window in 8-bit colour with the palette
// `pal` (the caller's, made from the working palette), MAC_OS.fnt of the
// working directory in `fuente`, the fixed pattern (x * 3 + y * 7) over the
// whole screen and the mouse shown; then "fondo". 0 when the mode cannot be
// set (nothing is printed then).
inline int abre_ventana_prueba(int ancho, int alto, const PALETTE pal, Fuente *fuente)
{
   GUI_inicializa();
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT, ancho, alto, 0, 0) != 0) return 0;
   set_palette(pal);
   GUI_carga_fuente("MAC_OS.fnt", fuente);

   for (int y = 0; y < SCREEN_H; y++)
      for (int x = 0; x < SCREEN_W; x++) putpixel(screen, x, y, (x * 3 + y * 7) & 255);
   show_mouse(screen);
   dice("fondo");
   return 1;
}

// "fin", then the program ends with status 0 at one more click.
inline void termina_al_clic()
{
   dice("fin");
   GUI_espera_click();
   GUI_termina(0);
}

#endif
