// Font loading and text drawing, on memory bitmaps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/fuente.h"
#include "tests/unit/apoyo.h"

namespace {

// Glyph c: row 0 holds the bits of c, row 15 the two outer columns; glyph 0
// and the space are empty. Where a character lands and which glyph it took
// can both be read back from the picture.
Fuente fuente_codigo()
{
   Fuente f;
   for (int c = 0; c < 256; c++)
      for (int j = 0; j < 16; j++) {
         unsigned char b = 0;
         if (c != 0 && c != ' ') b = (j == 0) ? (unsigned char)c : (j == 15 ? 0x81 : 0);
         f.datos[16 * c + j] = b;
      }
   return f;
}

const int FONDO = 7;   // background index, never a makecol result here

int cuenta_color(BITMAP *b, int color)
{
   int n = 0;
   for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
         if (getpixel(b, x, y) == color) n++;
   return n;
}

// The glyph code drawn in the cell at (x, y), read from its row 0.
int codigo_en(BITMAP *b, int x, int y, int color)
{
   int c = 0;
   for (int k = 0; k < 8; k++)
      if (getpixel(b, x + 7 - k, y) == color) c |= 1 << k;
   return c;
}

std::string archivo_temporal(const std::string &contenido)
{
   char plantilla[] = "/tmp/fuente_pruebaXXXXXX";
   int fd = mkstemp(plantilla);
   EXPECT_GE(fd, 0);
   EXPECT_EQ((ssize_t)contenido.size(), write(fd, contenido.data(), contenido.size()));
   close(fd);
   return plantilla;
}

}  // namespace

// The centring width the program starts with, 0, is only there before any
// test sets it: the case runs in a process of its own (the "threadsafe"
// style starts the test program again for this test alone), whatever ran
// before it here. The child says what it drew: the glyph code at (0, 4) and
// the count of pixels drawn.
TEST(TextoCentrado, SinAnchoQuedaEnMenosCuatroPorLongitud)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(
      {
         pantalla_falsa(64, 32);
         Fuente f = fuente_codigo();
         int color = makecol(255, 255, 255);
         clear_to_color(screen, FONDO);
         GUI_texto_centrado(4, color, &f, "AB", screen);   // left edge at -8: only "B"
         std::fprintf(stderr, "glifo %d pixeles %d\n", codigo_en(screen, 0, 4, color), cuenta_color(screen, color));
         std::exit(0);
      },
      ::testing::ExitedWithCode(0), "glifo 66 pixeles 4\n");   // "B": 2 bits in row 0, 2 in row 15
}

TEST(TextoCentrado, AnchoSeisCientosCuarentaYDiezCaracteres)
{
   pantalla_falsa(640, 32);
   Fuente f = fuente_codigo();
   int color = makecol(255, 255, 255);
   clear_to_color(screen, FONDO);
   GUI_ancho_centrado(640);
   GUI_texto_centrado(4, color, &f, "ABCDEFGHIJ", screen);
   EXPECT_EQ('A', codigo_en(screen, 280, 4, color));
   EXPECT_EQ('J', codigo_en(screen, 352, 4, color));
   EXPECT_EQ(color, getpixel(screen, 280, 19));    // left column of row 15
   EXPECT_EQ(FONDO, getpixel(screen, 279, 19));
   // Odd widths halve rounding down.
   clear_to_color(screen, FONDO);
   GUI_ancho_centrado(101);
   GUI_texto_centrado(4, color, &f, "A", screen);
   EXPECT_EQ('A', codigo_en(screen, 46, 4, color));
}

TEST(Texto, CeldasYGlifos)
{
   pantalla_falsa(200, 40);
   Fuente f = fuente_codigo();
   int color = makecol(255, 0, 0);
   clear_to_color(screen, FONDO);
   // 0xA0 and 0xFF must take glyphs 160 and 255, not negative indices.
   const char *texto = "a \xA0\xFF" "b";
   GUI_texto(10, 5, color, &f, texto, screen);
   EXPECT_EQ('a', codigo_en(screen, 10, 5, color));
   EXPECT_EQ(0, codigo_en(screen, 18, 5, color));   // the empty space glyph still advances
   EXPECT_EQ(0xA0, codigo_en(screen, 26, 5, color));
   EXPECT_EQ(0xFF, codigo_en(screen, 34, 5, color));
   EXPECT_EQ('b', codigo_en(screen, 42, 5, color));
   // Row 15: bits 7 and 0, that is columns 0 and 7 of every non-empty cell.
   EXPECT_EQ(color, getpixel(screen, 26, 20));
   EXPECT_EQ(color, getpixel(screen, 33, 20));
   EXPECT_EQ(FONDO, getpixel(screen, 27, 20));
   EXPECT_EQ(FONDO, getpixel(screen, 18, 20));
   // Nothing but set bits is drawn: the rest of the background is intact.
   int bits = 0;
   for (const char *p = texto; *p; p++) {
      int c = (unsigned char)*p;
      if (c == ' ') continue;
      bits += __builtin_popcount(c) + 2;
   }
   EXPECT_EQ(bits, cuenta_color(screen, color));
   EXPECT_EQ(200 * 40 - bits, cuenta_color(screen, FONDO));
}

TEST(Texto, VacioNoDibujaNada)
{
   pantalla_falsa(40, 40);
   Fuente f = fuente_codigo();
   clear_to_color(screen, FONDO);
   GUI_texto(0, 0, 255, &f, "", screen);
   GUI_texto_n(0, 0, 255, &f, "", 5, screen);
   EXPECT_EQ(40 * 40, cuenta_color(screen, FONDO));
}

TEST(Texto, FueraDelDestinoSeRecorta)
{
   pantalla_falsa(16, 16);
   Fuente f = fuente_codigo();
   clear_to_color(screen, FONDO);
   GUI_texto(-12, -4, 255, &f, "\xFF\xFF\xFF", screen);
   // Cells at -12, -4 and 4: the row 15 bits fall at row 11.
   EXPECT_EQ(255, getpixel(screen, 3, 11));
   EXPECT_EQ(255, getpixel(screen, 4, 11));
   EXPECT_EQ(255, getpixel(screen, 11, 11));
   EXPECT_EQ(3, cuenta_color(screen, 255));
}

TEST(TextoN, Limites)
{
   struct Caso { int n; int dibujados; };
   const Caso casos[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {1000, 3}};
   Fuente f = fuente_codigo();
   pantalla_falsa(64, 20);
   for (const Caso &c : casos) {
      clear_to_color(screen, FONDO);
      GUI_texto_n(0, 0, 255, &f, "ABC", c.n, screen);
      for (int i = 0; i < 3; i++)
         EXPECT_EQ(i < c.dibujados ? 'A' + i : 0, codigo_en(screen, 8 * i, 0, 255)) << "n=" << c.n << " i=" << i;
   }
}

TEST(CargaFuente, LeeCuatroMilNoventaYSeisBytes)
{
   std::string datos(5000, '\0');
   for (size_t i = 0; i < datos.size(); i++) datos[i] = (char)(i * 7 + 3);
   std::string nombre = archivo_temporal(datos);
   Fuente f;
   GUI_carga_fuente(nombre.c_str(), &f);
   unlink(nombre.c_str());
   for (int i = 0; i < 4096; i++) ASSERT_EQ((unsigned char)datos[i], f.datos[i]) << i;
}

TEST(CargaFuente, ArchivoCortoRellenaConFF)
{
   std::string nombre = archivo_temporal("\x01\x02\x03");
   Fuente f;
   GUI_carga_fuente(nombre.c_str(), &f);
   unlink(nombre.c_str());
   EXPECT_EQ(1, f.datos[0]);
   EXPECT_EQ(3, f.datos[2]);
   for (int i = 3; i < 4096; i++) ASSERT_EQ(0xFF, f.datos[i]) << i;
}

TEST(CargaFuenteMuerte, ArchivoQueFaltaEsFatal)
{
   Fuente f;
   // The message goes to standard output; send it where the death test looks.
   EXPECT_EXIT({ dup2(2, 1); GUI_carga_fuente("/no/existe/MAC_OS.fnt", &f); },
               ::testing::ExitedWithCode(127),
               "Ocurri.* un error: Error cargando archivo de fuente /no/existe/MAC_OS\\.fnt");
}

// A directory or a pipe named as the font is the fatal font error, at once:
// a directory used to read as 4096 bytes of 0xFF, a pipe to wait for a
// writer (the alarm ends a child that waits).
TEST(CargaFuenteMuerte, NoEsUnFicheroNormal)
{
   std::string dir = testing::TempDir() + "fuente_no_normal_" + std::to_string(getpid());
   ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
   std::string tubo = dir + "/MAC_OS.fnt";
   ASSERT_EQ(mkfifo(tubo.c_str(), 0600), 0);
   for (const std::string &nombre : {dir, tubo}) {
      SCOPED_TRACE(nombre);
      Fuente f;
      EXPECT_EXIT({ alarm(5); dup2(2, 1); GUI_carga_fuente(nombre.c_str(), &f); },
                  ::testing::ExitedWithCode(127), "Error cargando archivo de fuente " + nombre);
   }
   unlink(tubo.c_str());
   rmdir(dir.c_str());
}

TEST(CargaFuenteMuerte, NombreMuyLargoNoDesborda)
{
   Fuente f;
   static std::string nombre = "/no/existe/" + std::string(20000, 'x');
   EXPECT_EXIT({ dup2(2, 1); GUI_carga_fuente(nombre.c_str(), &f); },
               ::testing::ExitedWithCode(127), "Error cargando archivo de fuente /no/existe/xxxx");
}

TEST(CargaFuente, LaFuenteDelPrograma)
{
   std::string ruta = ruta_datos("MAC_OS.fnt");
   FILE *a = fopen(ruta.c_str(), "rb");
   if (!a) GTEST_SKIP() << "sin " << ruta;
   unsigned char bytes[4096];
   size_t leidos = fread(bytes, 1, sizeof bytes, a);
   fclose(a);
   ASSERT_EQ(4096u, leidos);
   Fuente f;
   GUI_carga_fuente(ruta.c_str(), &f);
   for (int i = 0; i < 4096; i++) ASSERT_EQ(bytes[i], f.datos[i]) << i;
   // Drawn with it, "ñ" (0xA4) differs from "n" and leaves its cell's
   // background alone outside its set bits.
   pantalla_falsa(16, 16);
   clear_to_color(screen, FONDO);
   GUI_texto(0, 0, 255, &f, "\xA4" "n", screen);
   int distintos = 0, tinta = 0;
   for (int y = 0; y < 16; y++)
      for (int x = 0; x < 8; x++) {
         int a0 = getpixel(screen, x, y) == 255, a1 = getpixel(screen, x + 8, y) == 255;
         distintos += a0 != a1;
         tinta += a0;
         // Each cell pixel for pixel: the file's bit 7 - x of row y.
         const int b0 = bytes[16 * 0xA4 + y] >> (7 - x) & 1, b1 = bytes[16 * 'n' + y] >> (7 - x) & 1;
         EXPECT_EQ(getpixel(screen, x, y), b0 ? 255 : FONDO) << x << "," << y;
         EXPECT_EQ(getpixel(screen, x + 8, y), b1 ? 255 : FONDO) << x + 8 << "," << y;
      }
   // And the file's two glyphs are letters of their own: "ñ" has ink and is
   // not "n" (a property of the resource, not of the drawing).
   EXPECT_GT(tinta, 0);
   EXPECT_GT(distintos, 0);
}
