// File names between code page 437 and the locale's character set (see
// nombres.h).
#include "gui/nombres.h"

#include <cerrno>       // Required for: errno
#include <cstring>      // Required for: strlen(), memcpy()
#include <iconv.h>      // Required for: iconv_open(), iconv()
#include <sys/stat.h>   // Required for: lstat()

#include "gui/consola.h"   // Required for: GUI_juego_del_entorno(), GUI_consola_utf8(), GUI_unicode_a_cp437()

// ---------------------------------------------------------------------------
// Internal helpers

static int hay_byte_alto(const char *s)
{
   for (const char *p = s; *p; p++)
      if ((unsigned char)*p >= 0x80) return 1;
   return 0;
}

static int existe(const char *nombre)
{
   struct stat st;
   return lstat(nombre, &st) == 0;
}

static void copia(const char *origen, char *destino, size_t cap)
{
   if (cap == 0) return;
   size_t n = strlen(origen);
   if (n > cap - 1) n = cap - 1;
   memcpy(destino, origen, n);
   destino[n] = '\0';
}

// `texto` converted from `de` to `a` into `destino`; 0 when it cannot be
// whole.
static int convierte(const char *texto, const char *de, const char *a, char *destino, size_t cap)
{
   if (cap == 0) return 0;
   iconv_t cd = iconv_open(a, de);
   if (cd == (iconv_t)-1) return 0;
   char *entrada = const_cast<char *>(texto);
   size_t quedan = strlen(texto), libres = cap - 1;
   char *salida = destino;
   size_t r = iconv(cd, &entrada, &quedan, &salida, &libres);
   iconv_close(cd);
   if (r == (size_t)-1 || quedan != 0) return 0;
   *salida = '\0';
   return 1;
}

// Unicode value of the well-formed UTF-8 character of `largo` bytes at s.
static int valor_utf8(const unsigned char *s, int largo)
{
   int u = s[0] & (0xFF >> (largo + 1));
   for (int k = 1; k < largo; k++) u = (u << 6) | (s[k] & 0x3F);
   return u;
}

// ---------------------------------------------------------------------------
// Public functions

const char *GUI_nombre_tecleado(const char *tecleado, char *destino, size_t cap)
{
   char convertido[4096];
   if (hay_byte_alto(tecleado) &&
       convierte(tecleado, "CP437", GUI_juego_del_entorno(), convertido, sizeof convertido) &&
       (existe(convertido) || !existe(tecleado))) {
      copia(convertido, destino, cap);
      return destino;
   }
   copia(tecleado, destino, cap);
   return destino;
}

const char *GUI_nombre_visible(const char *nombre, char *destino, size_t cap)
{
   if (cap == 0) return destino;
   const size_t n = strlen(nombre);
   size_t hecho = 0;
   if (!hay_byte_alto(nombre)) {
      copia(nombre, destino, cap);
      return destino;
   }
   if (GUI_consola_utf8()) {
      // By hand: each character on its own, so that one the code page lacks
      // becomes '?' and a stray byte stays as it is.
      for (size_t i = 0; i < n && hecho + 1 < cap;) {
         const unsigned char c = (unsigned char)nombre[i];
         int largo = c < 0x80 ? 0 : GUI_caracter_utf8(nombre, i, n);
         if (c < 0x80 || largo == 0) {
            destino[hecho++] = (char)c;
            i++;
            continue;
         }
         int cp = GUI_unicode_a_cp437(valor_utf8((const unsigned char *)nombre + i, largo));
         destino[hecho++] = cp ? (char)cp : '?';
         i += (size_t)largo;
      }
      destino[hecho] = '\0';
      return destino;
   }
   // Any other set: the whole name through iconv, or as it is.
   if (!convierte(nombre, GUI_juego_del_entorno(), "CP437", destino, cap)) copia(nombre, destino, cap);
   return destino;
}
