// Console output of the system's texts. They are code page 437 bytes (the
// font is indexed by byte); a UTF-8 terminal gets them converted, any other
// gets the bytes as they are.
#include "gui/consola.h"

#include <clocale>     // Required for: setlocale()
#include <csignal>     // Required for: signal(), SIGPIPE
#include <cstdio>      // Required for: fputs(), fputc()
#include <cstring>     // Required for: strcmp(), strlen()
#include <langinfo.h>  // Required for: nl_langinfo(CODESET)

// Unicode code points of the bytes 0x80..0xFF of code page 437.
static const unsigned short UNICODE_CP437_ALTO[128] = {
   0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
   0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
   0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
   0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
   0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
   0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
   0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
   0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
   0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
   0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
   0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
   0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
   0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
   0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
   0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
   0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

static char juego_entorno[64] = "";   // the environment's character set, once asked

const char *GUI_juego_del_entorno()
{
   if (juego_entorno[0] != '\0') return juego_entorno;
   char previo[256] = "C";
   const char *actual = setlocale(LC_CTYPE, nullptr);
   if (actual && std::strlen(actual) < sizeof previo) std::strcpy(previo, actual);
   std::strcpy(juego_entorno, "ANSI_X3.4-1968");
   if (setlocale(LC_CTYPE, "")) {
      const char *j = nl_langinfo(CODESET);
      if (j && j[0] != '\0' && std::strlen(j) < sizeof juego_entorno) std::strcpy(juego_entorno, j);
   }
   setlocale(LC_CTYPE, previo);
   return juego_entorno;
}

int GUI_consola_utf8()
{
   const char *juego = GUI_juego_del_entorno();
   return std::strcmp(juego, "UTF-8") == 0 || std::strcmp(juego, "utf8") == 0;
}

int GUI_cp437_a_utf8(const char *texto_cp437, char *destino, int cap)
{
   if (cap <= 0) return 0;
   int n = 0;
   for (const unsigned char *p = (const unsigned char *)texto_cp437; *p; p++) {
      unsigned int u = *p < 0x80 ? *p : UNICODE_CP437_ALTO[*p - 0x80];
      char trozo[3];
      int largo;
      if (u < 0x80) { trozo[0] = (char)u; largo = 1; }
      else if (u < 0x800) {
         trozo[0] = (char)(0xC0 | (u >> 6));
         trozo[1] = (char)(0x80 | (u & 0x3F));
         largo = 2;
      } else {
         trozo[0] = (char)(0xE0 | (u >> 12));
         trozo[1] = (char)(0x80 | ((u >> 6) & 0x3F));
         trozo[2] = (char)(0x80 | (u & 0x3F));
         largo = 3;
      }
      if (n + largo > cap - 1) break;   // never half a character
      for (int i = 0; i < largo; i++) destino[n++] = trozo[i];
   }
   destino[n] = '\0';
   return n;
}

int GUI_caracter_utf8(const char *s, size_t i, size_t n)
{
   unsigned char c = (unsigned char)s[i];
   size_t largo = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
   if (largo == 0 || i + largo > n) return 0;
   for (size_t k = 1; k < largo; k++)
      if (((unsigned char)s[i + k] & 0xC0) != 0x80) return 0;
   unsigned char c1 = (unsigned char)s[i + 1];
   if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) ||   // overlong, surrogate
       (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))      // overlong, beyond U+10FFFF
      return 0;
   return (int)largo;
}

int GUI_unicode_a_cp437(int unicode)
{
   if (unicode >= 0 && unicode < 0x80) return unicode;
   for (int i = 0; i < 128; i++)
      if (UNICODE_CP437_ALTO[i] == unicode) return 0x80 + i;
   return 0;
}

// The console texts are the messages before a fatal end: a reader that has
// gone away (volunt2 | true) must not turn its status 127 into a death by
// SIGPIPE. From the first text on, a write to a closed pipe only fails.
static void sin_sigpipe()
{
   static int hecho = 0;
   if (hecho) return;
   std::signal(SIGPIPE, SIG_IGN);
   hecho = 1;
}

void GUI_consola_texto(const char *texto_cp437)
{
   sin_sigpipe();
   if (!GUI_consola_utf8()) {
      std::fputs(texto_cp437, stdout);
      return;
   }
   // In pieces, so a text of any length goes out whole.
   char trozo_cp437[256];
   char trozo_utf8[256 * 3 + 1];
   const char *p = texto_cp437;
   while (*p) {
      int n = 0;
      while (p[n] && n < (int)sizeof trozo_cp437 - 1) { trozo_cp437[n] = p[n]; n++; }
      trozo_cp437[n] = '\0';
      GUI_cp437_a_utf8(trozo_cp437, trozo_utf8, sizeof trozo_utf8);
      std::fputs(trozo_utf8, stdout);
      p += n;
   }
}

void GUI_consola_linea(const char *texto_cp437)
{
   GUI_consola_texto(texto_cp437);
   std::fputc('\n', stdout);
}
