// Draws a message or question box, as GUI_mensaje and GUI_pregunta show it
// before any press, a bare window (GUI_ventana) or a pressed button
// (GUI_boton), over a picture read from a file, and writes the picture back: the end-to-end tests compare it with
// the real window's capture.
// No window and no waiting (Allegro with SYSTEM_NONE, memory bitmaps).
//
//   dibuja_caja FUENTE TIPO X Y ANCHO TITULO TEXTO ENTRADA SALIDA
//
// TIPO is "mensaje", "pregunta", "ventana" or "hundido"; TITULO and TEXTO
// are code page 437 bytes written in hex. For "ventana" ANCHO is "WxH", the
// sizes GUI_ventana takes; for "hundido" it is "WxH" too, the button going
// from (X, Y) to (X + W, Y + H) with TITULO as its label. Neither draws TEXTO. ENTRADA and SALIDA hold "W H\n", the 768 bytes of the
// palette (0..255 per channel, as a capture gives it) and the W x H pixels.
// Prints the box's frame edges "X Y R B" (for a window or a button, X, Y,
// X + W, Y + H).
#include <allegro.h>
#include <cerrno>    // Required for: errno
#include <cstdio>    // Required for: fopen(), fread(), fwrite(), printf()
#include <cstdlib>   // Required for: atoi(), strtol()
#include <cstring>   // Required for: strcmp(), strlen(), strchr()
#include <string>    // Required for: std::string

#include "gui/dialogos.h"   // Required for: GUI_caja_geometria(), GUI_caja_dibuja()
#include "gui/fuente.h"     // Required for: GUI_carga_fuente()
#include "gui/relieve.h"    // Required for: GUI_ventana(), GUI_boton()

// The bytes written as hex digits in `hex`.
static std::string desde_hex(const char *hex)
{
   std::string s;
   for (size_t i = 0; i + 1 < std::strlen(hex); i += 2) {
      char par[3] = {hex[i], hex[i + 1], '\0'};
      s += (char)std::strtol(par, nullptr, 16);
   }
   return s;
}

int main(int argc, char **argv)
{
   if (argc != 10) {
      std::fprintf(stderr, "uso: dibuja_caja FUENTE TIPO X Y ANCHO TITULO TEXTO ENTRADA SALIDA\n");
      return 2;
   }
   install_allegro(SYSTEM_NONE, &errno, atexit);
   set_color_depth(8);

   FILE *f = std::fopen(argv[8], "rb");
   int w = 0, h = 0;
   if (!f || std::fscanf(f, "%d %d", &w, &h) != 2 || std::fgetc(f) != '\n' || w <= 0 || h <= 0) return 3;
   unsigned char rgb[768];
   if (std::fread(rgb, 1, sizeof rgb, f) != sizeof rgb) return 3;
   // The capture's palette is Allegro's 6-bit one scaled to 8 bits; /4 gives
   // it back exactly, so makecol picks the entries the program picked.
   PALETTE pal;
   for (int i = 0; i < 256; i++) {
      pal[i].r = rgb[3 * i] / 4;
      pal[i].g = rgb[3 * i + 1] / 4;
      pal[i].b = rgb[3 * i + 2] / 4;
   }
   set_palette(pal);
   BITMAP *b = create_bitmap(w, h);
   for (int y = 0; y < h; y++)
      if (std::fread(b->line[y], 1, (size_t)w, f) != (size_t)w) return 3;
   std::fclose(f);

   static Fuente fuente;
   GUI_carga_fuente(argv[1], &fuente);
   const int tipo = std::strcmp(argv[2], "pregunta") == 0 ? GUI_CAJA_PREGUNTA : GUI_CAJA_MENSAJE;
   const int x = std::atoi(argv[3]), y = std::atoi(argv[4]), ancho = std::atoi(argv[5]);
   const std::string titulo = desde_hex(argv[6]), texto = desde_hex(argv[7]);
   Caja caja;
   const char *por = std::strchr(argv[5], 'x');
   const int alto = por ? std::atoi(por + 1) : 0;
   if (std::strcmp(argv[2], "ventana") == 0) {
      GUI_ventana(x, y, ancho, alto, &fuente, titulo.c_str(), b);
      caja = {x, y, x + ancho, y + alto, x + (ancho >> 1)};
   } else if (std::strcmp(argv[2], "hundido") == 0) {
      GUI_boton(x, y, x + ancho, y + alto, 1, &fuente, titulo.c_str(), b);
      caja = {x, y, x + ancho, y + alto, x + (ancho >> 1)};
   } else {
      caja = GUI_caja_geometria(x, y, ancho, &fuente, texto.c_str());
      GUI_caja_dibuja(caja, ancho, tipo, &fuente, titulo.c_str(), texto.c_str(), b);
   }

   FILE *g = std::fopen(argv[9], "wb");
   if (!g) return 4;
   std::fprintf(g, "%d %d\n", w, h);
   std::fwrite(rgb, 1, sizeof rgb, g);
   for (int y2 = 0; y2 < h; y2++) std::fwrite(b->line[y2], 1, (size_t)w, g);
   if (std::fclose(g) != 0) return 4;
   std::printf("%d %d %d %d\n", caja.X, caja.Y, caja.R, caja.B);
   destroy_bitmap(b);
   return 0;
}
