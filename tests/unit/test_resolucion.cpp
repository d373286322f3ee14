// The resolution dialog's hit test, and the stipple of disabled buttons on a
// memory screen: a checkerboard anchored at the screen's origin that greys the
// pixels with x + y odd.
#include <gtest/gtest.h>

#include "gui/relieve.h"
#include "gui/resolucion.h"
#include "tests/unit/apoyo.h"

namespace {

// Every pixel of the screen: grey 153 where the stipple covers it (inside
// the rectangle, x + y odd), what was there before everywhere else.
void comprueba_trama(BITMAP *antes, int x1, int y1, int x2, int y2)
{
   int g = gris(153);
   long malos = 0;
   for (int y = 0; y < SCREEN_H; y++)
      for (int x = 0; x < SCREEN_W; x++) {
         bool dentro = x >= x1 && x <= x2 && y >= y1 && y <= y2;
         int esperado = (dentro && (x + y) % 2 == 1) ? g : getpixel(antes, x, y);
         if (getpixel(screen, x, y) != esperado && malos++ < 5)
            ADD_FAILURE() << "(" << x << ", " << y << ") " << getpixel(screen, x, y) << " en vez de " << esperado;
      }
   EXPECT_EQ(malos, 0);
}

TEST(FilaResolucion, PuntosDeLosBordes)
{
   const struct {
      int x, y, fila;
   } casos[] = {
      {200, 177, 0},  {439, 196, 0},  {300, 197, 0},  {300, 198, -1}, {300, 201, -1},
      {300, 202, 1},  {439, 247, 2},  {300, 248, -1}, {300, 227, 2},  {199, 230, -1},
      {440, 230, -1}, {300, 150, -1}, {300, 152, -1}, {300, 160, -1}, {300, 176, -1},
      {300, 302, 5},  {300, 322, 5},  {300, 323, -1}, {300, 327, -1}, {300, 347, -1},
      {-32768, 230, -1}, {300, -32768, -1}, {300, 32767, -1},
   };
   for (const auto &c : casos) EXPECT_EQ(GUI_fila_resolucion(c.x, c.y), c.fila) << c.x << ", " << c.y;
}

// Every point of the dialog and around it against the rows' bands.
TEST(FilaResolucion, CadaFilaEsSuBotonYLaFilaDeDebajo)
{
   for (int y = 100; y < 400; y++)
      for (int x = 150; x < 500; x++) {
         int esperada = -1;
         for (int k = 0; k < 6; k++)
            if (x >= 200 && x <= 439 && y >= 177 + 25 * k && y <= 197 + 25 * k) esperada = k;
         ASSERT_EQ(GUI_fila_resolucion(x, y), esperada) << x << ", " << y;
      }
}

TEST(TapaBoton, DamaAncladaEnElOrigenDeLaPantalla)
{
   pantalla_falsa(640, 480);
   for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) putpixel(screen, x, y, 1 + (x * 3 + y * 5) % 200);
   // Rectangles starting on even and odd corners: the pattern does not move.
   const int rects[][4] = {{200, 177, 439, 196}, {201, 202, 439, 221}, {10, 11, 10, 11}, {0, 0, 3, 2}};
   for (const auto &r : rects) {
      BITMAP *antes = copia_bitmap(screen);
      GUI_tapa_boton(r[0], r[1], r[2], r[3]);
      SCOPED_TRACE(::testing::Message() << r[0] << "," << r[1] << " - " << r[2] << "," << r[3]);
      comprueba_trama(antes, r[0], r[1], r[2], r[3]);
      destroy_bitmap(antes);
   }
}

TEST(TapaBoton, DejaLaCaraDelBotonYApagaLaEtiquetaYLosBordes)
{
   pantalla_falsa(640, 480);
   Fuente f;
   for (int i = 0; i < 4096; i++) f.datos[i] = 0xFF;   // solid glyphs
   GUI_boton(200, 177, 439, 196, 0, &f, "320 x 200", screen);
   BITMAP *antes = copia_bitmap(screen);
   GUI_tapa_boton(200, 177, 439, 196);
   comprueba_trama(antes, 200, 177, 439, 196);
   // The face is grey 153 already: stippled or not it looks the same.
   EXPECT_EQ(getpixel(antes, 210, 186), gris(153));
   EXPECT_EQ(getpixel(screen, 210, 186), gris(153));
   EXPECT_EQ(getpixel(screen, 211, 186), gris(153));
   // The white top edge: every other pixel greyed.
   EXPECT_EQ(getpixel(screen, 301, 177), gris(255));   // 478: even, kept
   EXPECT_EQ(getpixel(screen, 300, 177), gris(153));   // 477: odd, greyed
   // The black label too: a checkerboard of black and grey.
   int negro = gris(0);
   int negros = 0, grises = 0;
   for (int y = 177; y <= 196; y++)
      for (int x = 200; x <= 439; x++)
         if (getpixel(antes, x, y) == negro) {
            if (getpixel(screen, x, y) == negro) negros++;
            if (getpixel(screen, x, y) == gris(153)) grises++;
         }
   EXPECT_GT(negros, 0);
   EXPECT_GT(grises, 0);
   EXPECT_LE(negros - grises, 1);
   EXPECT_GE(negros - grises, -1);
   destroy_bitmap(antes);
}

}  // namespace
