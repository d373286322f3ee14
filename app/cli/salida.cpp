// Text output of the command-line tool (see salida.h).

#include "app/cli/salida.h"

#include "gui/errores.h"   // Required for: GUI_texto_errno()

#include <cerrno>     // Required for: ENOENT and the other errno values
#include <cstdio>     // Required for: vsnprintf(), fwrite()
#include <cstring>    // Required for: strlen()
#include <string>
#include <vector>

#include "gui/consola.h"   // Required for: GUI_consola_utf8(), GUI_cp437_a_utf8(), GUI_caracter_utf8()

// ---------------------------------------------------------------------------
// Internal helpers

// A code page 437 text of the tool in the output's character set.
static std::string del_sistema(const char *texto)
{
   return texto_en(texto, salida_utf8());
}

// Formats one line: the format in the output's character set, the values as
// they are, then the bytes that a terminal would take for commands escaped.
static std::string compone(const char *formato, va_list args)
{
   return texto_limpio(formatea_v(del_sistema(formato).c_str(), args), salida_utf8()) + '\n';
}

// ---------------------------------------------------------------------------
// Public functions

std::string formatea_v(const char *formato, va_list args)
{
   // Most lines fit a small buffer: formatted once; a longer one is measured
   // first.
   char corto[512];
   va_list copia;
   va_copy(copia, args);
   int n = vsnprintf(corto, sizeof corto, formato, copia);
   va_end(copia);
   std::string texto;
   if (n > 0 && (size_t)n < sizeof corto) {
      texto.assign(corto, (size_t)n);
   } else if (n > 0) {
      std::vector<char> b((size_t)n + 1);
      vsnprintf(b.data(), b.size(), formato, args);
      texto.assign(b.data(), (size_t)n);
   }
   return texto;
}

std::string formatea(const char *formato, ...)
{
   va_list args;
   va_start(args, formato);
   std::string texto = formatea_v(formato, args);
   va_end(args);
   return texto;
}

// The output takes UTF-8 when the environment's locale does (the toolkit's
// console rule).
bool salida_utf8()
{
   return GUI_consola_utf8() == 1;
}

// Whether every byte of the text is below 0x80 (code page 437 and UTF-8
// agree there).
static bool todo_ascii(const char *texto)
{
   for (const unsigned char *p = (const unsigned char *)texto; *p; p++)
      if (*p >= 0x80) return false;
   return true;
}

std::string texto_en(const char *texto_cp437, bool utf8)
{
   if (!utf8 || todo_ascii(texto_cp437)) return texto_cp437;
   // Each code page 437 byte becomes at most 3 UTF-8 bytes.
   std::vector<char> convertido(3 * strlen(texto_cp437) + 1);
   GUI_cp437_a_utf8(texto_cp437, convertido.data(), (int)convertido.size());
   return convertido.data();
}

std::string texto_limpio(const std::string &texto, bool utf8)
{
   // Nothing to escape in printable ASCII (nor, without UTF-8, above it).
   size_t i = 0;
   while (i < texto.size()) {
      unsigned char c = (unsigned char)texto[i];
      if (c < 0x20 || c == 0x7F || (c >= 0x80 && utf8)) break;
      i++;
   }
   if (i == texto.size()) return texto;
   std::string limpio(texto, 0, i);
   while (i < texto.size()) {
      unsigned char c = (unsigned char)texto[i];
      size_t largo = (c < 0x80 || !utf8) ? 1 : (size_t)GUI_caracter_utf8(texto.data(), i, texto.size());
      if (c < 0x20 || c == 0x7F || largo == 0) {
         char escape[8];
         snprintf(escape, sizeof escape, "\\x%02X", c);
         limpio += escape;
         i++;
      } else {
         limpio.append(texto, i, largo);
         i += largo;
      }
   }
   return limpio;
}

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

const char *texto_errno(int e)
{
   return texto_propio(GUI_texto_errno(e));
}

