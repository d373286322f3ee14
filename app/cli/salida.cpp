// Text output of the command-line tool (see salida.h).

#include "app/cli/salida.h"

#include <cerrno>     // Required for: ENOENT and the other errno values
#include <cstdio>     // Required for: vsnprintf(), fwrite()
#include <cstring>    // Required for: strlen(), strerror()
#include <string>
#include <vector>

#include "gui/consola.h"   // Required for: GUI_consola_utf8(), GUI_cp437_a_utf8(), GUI_caracter_utf8()

// ---------------------------------------------------------------------------
// Internal helpers

// The output takes UTF-8 when the environment's locale does (the toolkit's
// console rule).
static bool locale_utf8()
{
   return GUI_consola_utf8() == 1;
}

// A code page 437 text of the tool in the output's character set.
static std::string del_sistema(const char *texto)
{
   if (!locale_utf8()) return texto;
   // Each code page 437 byte becomes at most 3 UTF-8 bytes.
   std::vector<char> utf8(3 * strlen(texto) + 1);
   GUI_cp437_a_utf8(texto, utf8.data(), (int)utf8.size());
   return utf8.data();
}

// Formats one line: the format in the output's character set, the values as
// they are, then the bytes that a terminal would take for commands escaped.
static std::string formatea_v(const char *formato, va_list args)
{
   va_list copia;
   va_copy(copia, args);
   int n = vsnprintf(NULL, 0, formato, copia);
   va_end(copia);
   std::string texto;
   if (n > 0) {
      std::vector<char> b((size_t)n + 1);
      vsnprintf(b.data(), b.size(), formato, args);
      texto.assign(b.data(), (size_t)n);
   }
   return texto;
}

static std::string compone(const char *formato, va_list args)
{
   std::string linea = formatea_v(del_sistema(formato).c_str(), args);
   bool utf8 = locale_utf8();
   std::string limpia;
   for (size_t i = 0; i < linea.size();) {
      unsigned char c = (unsigned char)linea[i];
      size_t largo = (c < 0x80 || !utf8) ? 1 : (size_t)GUI_caracter_utf8(linea.data(), i, linea.size());
      if (c < 0x20 || c == 0x7F || largo == 0) {
         char escape[8];
         snprintf(escape, sizeof escape, "\\x%02X", c);
         limpia += escape;
         i++;
      } else {
         limpia.append(linea, i, largo);
         i += largo;
      }
   }
   limpia += '\n';
   return limpia;
}

// ---------------------------------------------------------------------------
// Public functions

void informa(const char *formato, ...)
{
   va_list args;
   va_start(args, formato);
   std::string linea = compone(formato, args);
   va_end(args);
   fwrite(linea.data(), 1, linea.size(), stdout);
}

void informa_blanco()
{
   fputc('\n', stdout);
}

void avisa_v(const char *formato, va_list args)
{
   std::string linea = "recorta: " + compone(formato, args);
   fflush(stdout);
   fwrite(linea.data(), 1, linea.size(), stderr);
}

void avisa(const char *formato, ...)
{
   va_list args;
   va_start(args, formato);
   avisa_v(formato, args);
   va_end(args);
}

const char *texto_propio(const char *texto_cp437)
{
   static std::string convertidos[4];
   static int siguiente = 0;
   std::string &t = convertidos[siguiente];
   siguiente = (siguiente + 1) % 4;
   t = del_sistema(texto_cp437);
   return t.c_str();
}

std::string formatea(const char *formato, ...)
{
   va_list args;
   va_start(args, formato);
   std::string texto = formatea_v(formato, args);
   va_end(args);
   return texto;
}

const char *texto_errno(int e)
{
   const char *texto;
   switch (e) {
   case ENOENT: texto = "no existe"; break;
   case EACCES: texto = "no hay permiso"; break;
   case EISDIR: texto = "es un directorio"; break;
   case ENOTDIR: texto = "una parte de la ruta no es un directorio"; break;
   case ENOSPC: texto = "no queda sitio en el disco"; break;
   case EROFS: texto = "el sistema de ficheros es de s\xA2lo lectura"; break;
   case ENAMETOOLONG: texto = "el nombre es demasiado largo"; break;
   case ELOOP: texto = "demasiados enlaces simb\xA2licos seguidos"; break;
   case EIO: texto = "error de entrada o salida del disco"; break;
   case EPERM: texto = "operaci\xA2n no permitida"; break;
   case EFBIG: texto = "el fichero ser\xA1" "a demasiado grande"; break;
   case EDQUOT: texto = "se ha agotado la cuota de disco"; break;
   case EMFILE: case ENFILE: texto = "hay demasiados ficheros abiertos"; break;
   case ENOMEM: texto = "no queda memoria"; break;
   default: {
      // The C library's words, in its own locale, after a Spanish lead.
      static std::string otro;
      otro = texto_propio("error del sistema: ");
      otro += strerror(e);
      return otro.c_str();
   }
   }
   return texto_propio(texto);
}

