// Bitmap font: loading the 4096-byte font file and drawing text with it,
// pixel by pixel and with a transparent background.

#include "gui/fuente.h"

#include <cstdio>    // Required for: fopen(), fgetc(), fclose(), snprintf()
#include <cstring>   // Required for: strlen()

#include "gui/runtime.h"

// ---------------------------------------------------------------------------
// Module state

// Width about whose half GUI_texto_centrado centres, in destination pixels.
static int ancho_centrado = 0;

// ---------------------------------------------------------------------------
// Internal helpers

// Draws one 8 x 16 glyph with its top-left corner at (x, y).
static void dibuja_glifo(int x, int y, int color, const Fuente *fuente, unsigned char c, BITMAP *destino)
{
   const unsigned char *glifo = &fuente->datos[16 * c];
   for (int j = 0; j < 16; j++) {
      unsigned char b = glifo[j];
      for (int k = 0; k < 8; k++) {
         if (b & (1 << k))
            putpixel(destino, x + 7 - k, y + j, color);
      }
   }
}

// ---------------------------------------------------------------------------
// Public functions

void GUI_carga_fuente(const char *nombre, Fuente *fuente)
{
   FILE *f = fopen(nombre, "rb");
   if (f == NULL) {
      // Sized for any name: the message is truncated, never overrun.
      char mensaje[512];
      snprintf(mensaje, sizeof mensaje, "Error cargando archivo de fuente %s", nombre);
      GUI_error(mensaje);
   }
   // A short file leaves EOF (low byte 0xFF) in the missing bytes.
   for (int i = 0; i < 4096; i++)
      fuente->datos[i] = (unsigned char)(fgetc(f) & 0xFF);
   fclose(f);
}

void GUI_texto(int x, int y, int color, const Fuente *fuente, const char *texto, BITMAP *destino)
{
   size_t n = strlen(texto);
   for (size_t i = 0; i < n; i++) {
      dibuja_glifo(x, y, color, fuente, (unsigned char)texto[i], destino);
      x += 8;
   }
}

void GUI_texto_n(int x, int y, int color, const Fuente *fuente, const char *texto, int n, BITMAP *destino)
{
   for (int i = 0; i < n && texto[i] != '\0'; i++) {
      dibuja_glifo(x, y, color, fuente, (unsigned char)texto[i], destino);
      x += 8;
   }
}

void GUI_ancho_centrado(int ancho)
{
   ancho_centrado = ancho;
}

void GUI_texto_centrado(int y, int color, const Fuente *fuente, const char *texto, BITMAP *destino)
{
   int x = (ancho_centrado >> 1) - 4 * (int)strlen(texto);
   GUI_texto(x, y, color, fuente, texto, destino);
}
