// The resource files in datos/: the font and the pictures load, have the sizes
// and the depth the program relies on, the arrow icons sit on a transparent
// background and point their own way, and the textures tile without seams.
#include <gtest/gtest.h>
#include "tests/unit/apoyo.h"

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Picture loaded from datos/ (nullptr if it cannot be read).
BITMAP *carga(const char *nombre)
{
   PALETTE pal;
   return load_pcx(ruta_datos(nombre).c_str(), pal);
}

std::vector<unsigned char> lee_fichero(const char *nombre)
{
   std::vector<unsigned char> datos;
   FILE *f = std::fopen(ruta_datos(nombre).c_str(), "rb");
   if (!f) return datos;
   int c;
   while ((c = std::fgetc(f)) != EOF) datos.push_back((unsigned char)c);
   std::fclose(f);
   return datos;
}

// ---------------------------------------------------------------------------
// Font

TEST(Datos, FuenteDe4096BytesConGlifosDistintos)
{
   std::vector<unsigned char> f = lee_fichero("MAC_OS.fnt");
   ASSERT_EQ(f.size(), 4096u);
   auto glifo = [&](int c) { return std::vector<unsigned char>(f.begin() + 16 * c, f.begin() + 16 * c + 16); };
   EXPECT_NE(glifo(0xA0), glifo('a'));            // á is not a plain a
   EXPECT_NE(glifo(0xA4), glifo('n'));            // ñ
   EXPECT_EQ(glifo(' '), std::vector<unsigned char>(16, 0));
   int bits_A = 0;
   for (unsigned char b : glifo('A'))
      for (int k = 0; k < 8; k++) bits_A += (b >> k) & 1;
   EXPECT_GT(bits_A, 20);
}

// ---------------------------------------------------------------------------
// Pictures: sizes and depth

struct Dimensiones { const char *nombre; int ancho; int alto; };

const Dimensiones DIMENSIONES[] = {
   {"iconos.pcx", 64, 16},   {"volunt2.pcx", 640, 480},
   {"textura1.pcx", 400, 400}, {"textura2.pcx", 400, 400}, {"textura3.pcx", 400, 400},
   {"textura4.pcx", 400, 400}, {"textura5.pcx", 400, 400},
};

TEST(Datos, ImagenesDeOchoBitsConSuTamano)
{
   for (const Dimensiones &d : DIMENSIONES) {
      SCOPED_TRACE(d.nombre);
      BITMAP *b = carga(d.nombre);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(bitmap_color_depth(b), 8);
      if (d.ancho == 64) {                      // the icon strip may be larger
         EXPECT_GE(b->w, 64);
         EXPECT_GE(b->h, 16);
      } else {
         EXPECT_EQ(b->w, d.ancho);
         EXPECT_EQ(b->h, d.alto);
      }
      destroy_bitmap(b);
   }
}

// The splash brings the exact greys that the resolution dialog asks for with
// makecol(g, g, g) while the splash palette is in force.
TEST(Datos, PresentacionConLosGrisesDelDialogo)
{
   PALETTE pal, antes;
   get_palette(antes);
   BITMAP *b = load_pcx(ruta_datos("volunt2.pcx").c_str(), pal);
   ASSERT_NE(b, nullptr);
   set_palette(pal);
   for (int g : {0, 51, 102, 153, 204, 255}) {
      SCOPED_TRACE(g);
      int i = makecol(g, g, g);
      EXPECT_EQ(pal[i].r, g >> 2);
      EXPECT_EQ(pal[i].g, g >> 2);
      EXPECT_EQ(pal[i].b, g >> 2);
   }
   // A picture, not a flat fill: many different indices.
   std::vector<bool> visto(256, false);
   int distintos = 0;
   for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) {
         int c = getpixel(b, x, y);
         if (!visto[c]) { visto[c] = true; distintos++; }
      }
   EXPECT_GT(distintos, 60);
   set_palette(antes);
   destroy_bitmap(b);
}

// ---------------------------------------------------------------------------
// Arrow icons

// Pixels of icon i (0 left, 1 right, 2 up, 3 down) that are not transparent,
// counted in the half of the cell the arrow points to and in the other half.
void mitades(BITMAP *b, int i, int *delante, int *detras)
{
   *delante = *detras = 0;
   for (int y = 0; y < 16; y++)
      for (int x = 0; x < 16; x++) {
         if (getpixel(b, 16 * i + x, y) == 0) continue;
         bool adelante = i == 0 ? x < 8 : i == 1 ? x >= 8 : i == 2 ? y < 8 : y >= 8;
         (adelante ? *delante : *detras) += 1;
      }
}

TEST(Datos, FlechasSobreFondoTransparente)
{
   BITMAP *b = carga("iconos.pcx");
   ASSERT_NE(b, nullptr);
   for (int i = 0; i < 4; i++) {
      SCOPED_TRACE(i);
      // The cell's outer ring is transparent (index 0).
      for (int k = 0; k < 16; k++) {
         EXPECT_EQ(getpixel(b, 16 * i + k, 0), 0);
         EXPECT_EQ(getpixel(b, 16 * i + k, 15), 0);
         EXPECT_EQ(getpixel(b, 16 * i, k), 0);
         EXPECT_EQ(getpixel(b, 16 * i + 15, k), 0);
      }
      // Solid in the middle, and drawn in a dark index: black in the
      // working palette (254 is black there, as is 0 but that one is masked).
      EXPECT_NE(getpixel(b, 16 * i + 7, 7), 0);
      EXPECT_NE(getpixel(b, 16 * i + 8, 8), 0);
      int oscuros = 0;
      for (int y = 0; y < 16; y++)
         for (int x = 0; x < 16; x++) {
            int c = getpixel(b, 16 * i + x, y);
            if (c != 0 && (c == 254 || ((c >> 5) < 3 && ((c >> 2) & 7) < 3))) oscuros++;
         }
      EXPECT_GT(oscuros, 25);
      // It points its way: thinner in the half it points to.
      int delante, detras;
      mitades(b, i, &delante, &detras);
      EXPECT_GT(detras, delante + 10);
   }
   destroy_bitmap(b);
}

// ---------------------------------------------------------------------------
// Textures tile: the wrap-around seams look like any inner pair of columns
// (rows) of the same picture.

// Red, green and blue (6-bit steps) of a 3-3-2 index.
void componentes(int c, double rgb[3])
{
   rgb[0] = 9 * ((c >> 5) & 7);
   rgb[1] = 9 * ((c >> 2) & 7);
   rgb[2] = 21 * (c & 3);
}

// How much the picture changes across the line between column x and column
// x + 1 (wrapping) on row k, or between rows x and x + 1 on column k when
// por_filas: the mean colour of the 4 pixels before the line against that of
// the 4 after it (4 covers the dither pattern, which so drops out).
double salto(BITMAP *b, int k, int x, bool por_filas)
{
   int lado = por_filas ? b->h : b->w;
   double antes[3] = {0, 0, 0}, despues[3] = {0, 0, 0}, rgb[3];
   for (int d = 0; d < 4; d++) {
      int a = ((x - d) % lado + lado) % lado, z = (x + 1 + d) % lado;
      componentes(por_filas ? getpixel(b, k, a) : getpixel(b, a, k), rgb);
      for (int c = 0; c < 3; c++) antes[c] += rgb[c] / 4;
      componentes(por_filas ? getpixel(b, k, z) : getpixel(b, z, k), rgb);
      for (int c = 0; c < 3; c++) despues[c] += rgb[c] / 4;
   }
   double suma = 0;
   for (int c = 0; c < 3; c++) suma += std::fabs(antes[c] - despues[c]);
   return suma;
}

// Share of the rows (and of the columns) on which the jump across the
// wrap-around seam is larger than every jump inside the picture on that same
// row. Where the picture tiles, the seam is one more line like the others
// and tops its row about once in 400 rows; a seam that does not match stands
// out on many rows.
double parte_con_costura(BITMAP *b)
{
   double peor = 0;
   for (int por_filas = 0; por_filas < 2; por_filas++) {
      int lado = por_filas ? b->h : b->w, n = por_filas ? b->w : b->h;
      int sobresale = 0;
      for (int k = 0; k < n; k++) {
         double mayor = 0;
         for (int x = 0; x + 1 < lado; x++) {
            double d = salto(b, k, x, por_filas);
            if (d > mayor) mayor = d;
         }
         if (salto(b, k, lado - 1, por_filas) > mayor) sobresale++;
      }
      double parte = (double)sobresale / n;
      if (parte > peor) peor = parte;
   }
   return peor;
}

// Most rows on which a tiling picture's seam may stand out.
const double PARTE_TOLERADA = 0.03;

const char *TEXTURAS[] = {"textura1.pcx", "textura2.pcx", "textura3.pcx", "textura4.pcx", "textura5.pcx"};

TEST(Datos, TexturasSinCostura)
{
   for (const char *nombre : TEXTURAS) {
      SCOPED_TRACE(nombre);
      BITMAP *b = carga(nombre);
      ASSERT_NE(b, nullptr);
      EXPECT_LE(parte_con_costura(b), PARTE_TOLERADA);
      destroy_bitmap(b);
   }
}

// The check above does see a seam: the top-left 360 x 360 of a texture
// stretched to 400 x 400 no longer tiles, and is rejected. (Shown on the
// three textures without grout lines: on bricks and tiles a mismatched seam
// can pass for one more joint.)
TEST(Datos, LaPruebaDeCosturaDetectaUnaImagenQueNoEmpalma)
{
   for (const char *nombre : {"textura1.pcx", "textura4.pcx", "textura5.pcx"}) {
      SCOPED_TRACE(nombre);
      BITMAP *b = carga(nombre);
      ASSERT_NE(b, nullptr);
      BITMAP *c = create_bitmap(400, 400);
      for (int y = 0; y < 400; y++)
         for (int x = 0; x < 400; x++) putpixel(c, x, y, getpixel(b, x * 9 / 10, y * 9 / 10));
      EXPECT_GT(parte_con_costura(c), PARTE_TOLERADA);
      destroy_bitmap(c);
      destroy_bitmap(b);
   }
}

// The five textures are different pictures.
TEST(Datos, TexturasDistintas)
{
   std::vector<BITMAP *> t;
   for (const char *nombre : TEXTURAS) {
      t.push_back(carga(nombre));
      ASSERT_NE(t.back(), nullptr) << nombre;
   }
   for (size_t i = 0; i < t.size(); i++)
      for (size_t j = i + 1; j < t.size(); j++)
         EXPECT_GT(pixeles_distintos(t[i], t[j]), 400L * 400 / 2) << i + 1 << " y " << j + 1;
   for (BITMAP *b : t) destroy_bitmap(b);
}

}  // namespace
