// Console output of the system's texts. They are code page 437 bytes (the
// font is indexed by byte); a UTF-8 terminal gets them converted, any other
// gets the bytes as they are.
#include "gui/consola.h"

#include <clocale>     // Required for: setlocale()
#include <csignal>     // Required for: signal(), SIGPIPE
#include <cstdio>      // Required for: fputs(), fputc()
#include <cstring>     // Required for: strcmp(), strlen()
#include <langinfo.h>  // Required for: nl_langinfo(CODESET)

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
