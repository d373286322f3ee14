// File names between code page 437 and the locale's character set: a typed
// name finds the file the locale spells so, or the one of its very bytes, or
// names a new file in the locale's spelling; a listed name is shown as the
// font can show it. The locale is asked once per process: each locale's
// table runs in a process of its own, which ends with status 0 only when
// every row held (the rows that did not are written to stderr).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "gui/nombres.h"

namespace {

std::string carpeta_nueva()
{
   char plantilla[] = "/tmp/volunt2_nombres_XXXXXX";
   const char *c = mkdtemp(plantilla);
   return c ? c : "/tmp";
}

void pon(const std::string &ruta)
{
   FILE *f = std::fopen(ruta.c_str(), "w");
   if (f) std::fclose(f);
}

void con_locale(const char *lang)
{
   unsetenv("LC_ALL");
   unsetenv("LC_CTYPE");
   setenv("LANG", lang, 1);
}

struct FilaVisible {
   const char *nombre, *visible;
};

struct FilaTecleado {
   const char *tecleado;
   const char *hay[2];   // the files there beforehand (nullptr: none)
   const char *elegido;
};

// Runs both tables in this process; exits 0 when every row held.
void comprueba(const char *lang, const FilaVisible *vis, int nv, const FilaTecleado *tec, int nt)
{
   con_locale(lang);
   int fallos = 0;
   for (int i = 0; i < nv; i++) {
      char visto[256];
      GUI_nombre_visible(vis[i].nombre, visto, sizeof visto);
      if (std::string(visto) != vis[i].visible) {
         std::fprintf(stderr, "visible %d: [%s] y no [%s]\n", i, visto, vis[i].visible);
         fallos++;
      }
   }
   for (int i = 0; i < nt; i++) {
      const std::string c = carpeta_nueva();
      if (chdir(c.c_str()) != 0) std::exit(2);
      for (const char *h : tec[i].hay)
         if (h) pon(h);
      char elegido[256];
      GUI_nombre_tecleado(tec[i].tecleado, elegido, sizeof elegido);
      if (std::string(elegido) != tec[i].elegido) {
         std::fprintf(stderr, "tecleado %d: [%s] y no [%s]\n", i, elegido, tec[i].elegido);
         fallos++;
      }
      if (std::system(("rm -rf '" + c + "'").c_str()) != 0) std::exit(2);
   }
   std::exit(fallos == 0 ? 0 : 1);
}

TEST(NombresMuerte, EnUtf8)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const FilaVisible vis[] = {
      {"cuadrado.txt", "cuadrado.txt"},
      {"a\xC3\xB1o.txt", "a\xA4o.txt"},                  // UTF-8 ñ: code page 437's ñ
      {"\xC3\x81rbol \xC3\xA9xito.txt", "?rbol \x82xito.txt"},   // Á has no place in the code page
      {"ni\xA4o.txt", "ni\xA4o.txt"},                    // a name in code page 437 bytes: as it is
      {"\xE6\x97\xA5.txt", "?.txt"},
      {"\xCE\xB1\xCE\xB2.txt", "\xE0\xE1.txt"},            // α and ß-like β? α is 0xE0; β is not there
   };
   const FilaTecleado tec[] = {
      {"a\xA4o.txt", {"a\xC3\xB1o.txt", nullptr}, "a\xC3\xB1o.txt"},
      {"ni\xA4o.txt", {"ni\xA4o.txt", nullptr}, "ni\xA4o.txt"},
      {"ni\xA4o.txt", {nullptr, nullptr}, "ni\xC3\xB1o.txt"},          // a new file: as the locale spells it
      {"ni\xA4o.txt", {"ni\xA4o.txt", "ni\xC3\xB1o.txt"}, "ni\xC3\xB1o.txt"},
      {"caso.txt", {nullptr, nullptr}, "caso.txt"},
   };
   EXPECT_EXIT(comprueba("C.UTF-8", vis, 5, tec, 5), testing::ExitedWithCode(0), "");
}

TEST(NombresMuerte, EnAscii)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const FilaVisible vis[] = {
      {"cuadrado.txt", "cuadrado.txt"},
      {"ni\xA4o.txt", "ni\xA4o.txt"},
   };
   const FilaTecleado tec[] = {
      {"ni\xA4o.txt", {nullptr, nullptr}, "ni\xA4o.txt"},   // no character set to write it in: as typed
      {"caso.txt", {"caso.txt", nullptr}, "caso.txt"},
   };
   EXPECT_EXIT(comprueba("C", vis, 2, tec, 2), testing::ExitedWithCode(0), "");
}

}  // namespace
