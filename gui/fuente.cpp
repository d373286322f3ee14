// Bitmap font: loading the 4096-byte font file and drawing text with it,
// pixel by pixel and with a transparent background.

#include "gui/fuente.h"

#include <allegro.h>
#include <cstdio>    // Required for: fdopen(), fgetc(), fclose(), snprintf()
#include <cstring>   // Required for: strlen()
#include <fcntl.h>      // Required for: open(), O_NONBLOCK
#include <sys/stat.h>   // Required for: fstat(), S_ISREG()
#include <unistd.h>     // Required for: close()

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

// Opens the font file if it is a regular file, else NULL. A directory would
// read as 4096 bytes of 0xFF and a pipe would stop the start-up until
// someone wrote to it: opened without waiting (O_NONBLOCK), then asked what
// it is.
static FILE *abre_normal(const char *nombre)
{
   int fd = open(nombre, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
   if (fd < 0) return NULL;
   struct stat st;
   if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return NULL;
   }
   fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
   FILE *f = fdopen(fd, "rb");
   if (f == NULL) close(fd);
   return f;
}

// ---------------------------------------------------------------------------
// Public functions

void GUI_carga_fuente(const char *nombre, Fuente *fuente)
{
   FILE *f = abre_normal(nombre);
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
