// Text output of the command-line tool (see salida.h).

#include "app/cli/salida.h"

#include <cerrno>     // Required for: ENOENT and the other errno values
#include <clocale>    // Required for: setlocale()
#include <cmath>      // Required for: fabs()
#include <cstdarg>    // Required for: va_list
#include <cstdio>     // Required for: vsnprintf(), fputs()
#include <cstdlib>    // Required for: strtof()
#include <cstring>    // Required for: strcmp()
#include <langinfo.h> // Required for: nl_langinfo()
#include <string>

#include "gui/consola.h"

// ---------------------------------------------------------------------------
// Internal helpers

// Longest line the tool writes, in code page 437 bytes.
static const int LARGO_LINEA = 1024;

// 1 when standard error takes UTF-8, -1 before it is known.
static int error_en_utf8 = -1;

// Asks the environment's locale once, as the toolkit's console writer does
// for standard output, and leaves the program's own locale as it was.
static bool locale_utf8()
{
   if (error_en_utf8 < 0) {
      std::string previo = setlocale(LC_CTYPE, NULL) ? setlocale(LC_CTYPE, NULL) : "C";
      error_en_utf8 = 0;
      if (setlocale(LC_CTYPE, "")) {
         const char *juego = nl_langinfo(CODESET);
         error_en_utf8 = (juego != NULL && (strcmp(juego, "UTF-8") == 0 || strcmp(juego, "utf8") == 0)) ? 1 : 0;
      }
      setlocale(LC_CTYPE, previo.c_str());
   }
   return error_en_utf8 == 1;
}

// ---------------------------------------------------------------------------
// Public functions

void informa(const char *formato, ...)
{
   char linea[LARGO_LINEA];
   va_list args;
   va_start(args, formato);
   vsnprintf(linea, sizeof linea, formato, args);
   va_end(args);
   GUI_consola_linea(linea);
}

void informa_blanco()
{
   GUI_consola_linea("");
}

void avisa(const char *formato, ...)
{
   char linea[LARGO_LINEA];
   va_list args;
   va_start(args, formato);
   vsnprintf(linea, sizeof linea, formato, args);
   va_end(args);
   fflush(stdout);
   fputs("recorta: ", stderr);
   if (locale_utf8()) {
      // Each code page 437 byte becomes at most 3 UTF-8 bytes.
      char utf8[3 * LARGO_LINEA + 1];
      GUI_cp437_a_utf8(linea, utf8, sizeof utf8);
      fputs(utf8, stderr);
   } else {
      fputs(linea, stderr);
   }
   fputc('\n', stderr);
}

const char *texto_errno(int e)
{
   switch (e) {
   case ENOENT: return "no existe";
   case EACCES: return "no hay permiso";
   case EISDIR: return "es un directorio";
   case ENOTDIR: return "una parte de la ruta no es un directorio";
   case ENOSPC: return "no queda sitio en el disco";
   case EROFS: return "el sistema de ficheros es de s\xA2lo lectura";
   case ENAMETOOLONG: return "el nombre es demasiado largo";
   default: return strerror(e);
   }
}

const char *texto_real(float v, char *destino, int cap)
{
   // Never fewer digits than the whole part has, so that 200 reads "200"
   // and not "2e+02".
   int enteras = 1;
   for (double m = fabs((double)v); m >= 10.0 && enteras < 9; m /= 10.0) enteras++;
   for (int cifras = enteras; cifras <= 9; cifras++) {
      snprintf(destino, cap, "%.*g", cifras, (double)v);
      if (strtof(destino, NULL) == v) break;
   }
   return destino;
}
