// Palette picker: which pixel answers which cell, and the drawing of the
// window and its grid.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>
#include "gui/paleta.h"
#include "gui/relieve.h"   // Required for: GUI_ventana(), the picture expected
#include "tests/unit/apoyo.h"

#include "tests/unit/malloc_falla.h"

namespace {

TEST(CeldaPaleta, Clics)
{
   struct Caso {
      int W, H, mx, my, celda;
   };
   const Caso casos[] = {
      {640, 480, 240, 171, 0},     // the grid's top-left pixel
      {640, 480, 249, 180, 0},     // (W/2 - 71, H/2 - 60): last pixel of cell 0
      {640, 480, 250, 171, 1},     // (W/2 - 70, H/2 - 69)
      {640, 480, 399, 171, 15},    // top right
      {640, 480, 240, 181, 16},    // second row
      {640, 480, 399, 330, 255},   // (W/2 + 79, H/2 + 90)
      {640, 480, 400, 240, -1},    // (W/2 + 80, H/2): client outline, ignored
      {640, 480, 320, 331, -1},    // (W/2, H/2 + 91): ignored
      {640, 480, 239, 200, -1},    // just left of the grid
      {640, 480, 300, 170, -1},    // just above it
      {640, 480, 300, 150, -1},    // on the title bar
      {640, 480, 10, 10, -1},      // outside the window
      {800, 600, 320, 231, 0},
      {800, 600, 479, 390, 255},
      {1280, 1024, 640 - 80 + 10 * 7 + 3, 512 - 69 + 10 * 9 + 9, 16 * 9 + 7},
   };
   for (const Caso &c : casos)
      EXPECT_EQ(GUI_celda_paleta(c.mx, c.my, c.W, c.H), c.celda)
         << c.W << " x " << c.H << " clic (" << c.mx << ", " << c.my << ")";
}

// Every pixel of the grid answers the cell drawn under it.
TEST(CeldaPaleta, CoincideConElDibujo)
{
   pantalla_falsa(640, 480);
   Fuente fuente;
   std::memset(&fuente, 0, sizeof fuente);
   GUI_dibuja_paleta(&fuente, screen);
   long distintos = 0;
   for (int y = 171; y <= 330; y++)
      for (int x = 240; x <= 399; x++)
         if (GUI_celda_paleta(x, y, 640, 480) != getpixel(screen, x, y)) distintos++;
   EXPECT_EQ(distintos, 0);
}

TEST(DibujaPaleta, VentanaYRejilla)
{
   pantalla_falsa(640, 480);
   clear_to_color(screen, 77);
   BITMAP *antes = copia_bitmap(screen);
   Fuente fuente;
   std::memset(&fuente, 0, sizeof fuente);
   GUI_dibuja_paleta(&fuente, screen);

   // Cells: the index itself, not a makecol value, 10 x 10, no gap.
   const int puntos[][3] = {{240, 171, 0}, {249, 180, 0}, {250, 171, 1}, {399, 171, 15},
                            {240, 330, 240}, {399, 330, 255}, {245, 185, 16}};
   for (const auto &p : puntos) EXPECT_EQ(getpixel(screen, p[0], p[1]), p[2]) << p[0] << ", " << p[1];

   // The window covers 235..405 by 144..336 and nothing else.
   long fuera = 0;
   for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) {
         const bool en_ventana = x >= 235 && x <= 405 && y >= 144 && y <= 336;
         const bool cambia = getpixel(screen, x, y) != getpixel(antes, x, y);
         if (!en_ventana && cambia) fuera++;
      }
   EXPECT_EQ(fuera, 0);
   // The whole screen: the toolkit's window 170 x 192 at (235, 144) with its
   // title, and over it the 16 x 16 cells of 10 x 10 from (240, 171), each
   // showing its own index.
   BITMAP *modelo = copia_bitmap(antes);
   GUI_ventana(235, 144, 170, 192, &fuente, "Paleta de colores", modelo);
   for (int y = 171; y <= 330; y++)
      for (int x = 240; x <= 399; x++) putpixel(modelo, x, y, 16 * ((y - 171) / 10) + (x - 240) / 10);
   EXPECT_EQ(pixeles_distintos(modelo, screen), 0);
   destroy_bitmap(modelo);
   // Its corners are drawn (the frame reaches both ends).
   EXPECT_NE(getpixel(screen, 235, 144), 77);
   EXPECT_NE(getpixel(screen, 405, 336), 77);
   destroy_bitmap(antes);
}

// A hand on the mouse, from another thread: waits until the picker's grid is
// on the screen, then clicks each point in turn (press, hold, release), and
// goes on clicking the last one until the picker has returned, so that a
// press missed on a loaded machine cannot leave the test waiting.
static std::atomic<int> elegido{0};

static void clics(std::vector<std::pair<int, int>> puntos, int boton)
{
   using namespace std::chrono_literals;
   const auto limite = std::chrono::steady_clock::now() + 10s;
   while (getpixel(screen, 250, 171) != 1 || getpixel(screen, 399, 330) != 255) {
      if (std::chrono::steady_clock::now() > limite) return;
      std::this_thread::sleep_for(1ms);
   }
   for (size_t i = 0; !elegido && std::chrono::steady_clock::now() < limite; i++) {
      const auto &p = puntos[i < puntos.size() ? i : puntos.size() - 1];
      mouse_x = p.first;
      mouse_y = p.second;
      std::this_thread::sleep_for(20ms);
      mouse_b = boton;
      std::this_thread::sleep_for(50ms);
      mouse_b = 0;
      std::this_thread::sleep_for(30ms);
   }
}

class Elige : public ::testing::Test {
protected:
   Fuente fuente;
   BITMAP *antes = nullptr;
   void SetUp() override
   {
      std::memset(&fuente, 0, sizeof fuente);
      pantalla_falsa(640, 480);
      for (int y = 0; y < 480; y++)
         for (int x = 0; x < 640; x++) putpixel(screen, x, y, (x * 5 + y) & 255);
      // Nothing of the pattern may pass for the finished grid.
      putpixel(screen, 250, 171, 0);
      antes = copia_bitmap(screen);
      mouse_b = 0;
      elegido = 0;
   }
   void TearDown() override
   {
      destroy_bitmap(antes);
      mouse_b = 0;
   }
};

TEST_F(Elige, ClicsIgnoradosYRepone)
{
   // The client outline, below the grid, the title bar, outside: ignored;
   // then (259, 180), the last pixel of cell 1; all with the right button.
   std::thread mano(clics, std::vector<std::pair<int, int>>{{400, 240}, {320, 331}, {300, 150}, {10, 10}, {259, 180}}, 2);
   const int color = GUI_elige_color(&fuente);
   elegido = 1;
   mano.join();
   EXPECT_EQ(color, 1);
   EXPECT_EQ(pixeles_distintos(antes, screen), 0);
}

TEST_F(Elige, SinMemoriaParaLaCopia)
{
#if MALLOC_PROPIO
   // The saved area's pixels: 171 x 193 bytes.
   fallos = 0;
   tamano_que_falla = 171 * 193;
   std::thread mano(clics, std::vector<std::pair<int, int>>{{399, 330}}, 1);
   const int color = GUI_elige_color(&fuente);
   elegido = 1;
   mano.join();
   tamano_que_falla = 0;
   ASSERT_GT(fallos.load(), 0) << "the saved area's allocation was not the size expected";
   // The pick still works; the window stays, the rest of the screen is untouched.
   EXPECT_EQ(color, 255);
   EXPECT_EQ(getpixel(screen, 399, 330), 255);
   long fuera = 0;
   for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
         if (!(x >= 235 && x <= 405 && y >= 144 && y <= 336) && getpixel(screen, x, y) != getpixel(antes, x, y))
            fuera++;
   EXPECT_EQ(fuera, 0);
#else
   GTEST_SKIP() << "the sanitizers' allocator cannot be made to fail";
#endif
}

}  // namespace
