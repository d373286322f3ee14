// World canvas and scroll bars on memory bitmaps: the grid and its labels,
// the layout's named numbers, the viewport copy, the bars' look, the thumb positions, the clamp, the
// offsets that arrow and track presses give and their retrace waits; and the
// main window's first drawing, which is made of them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/disposicion.h"
#include "app/lienzo.h"
#include "app/recursos.h"
#include "app/ventana.h"
#include "gui/relieve.h"
#include "tests/unit/apoyo.h"

namespace {

// A font whose glyphs are all different and dense enough that any label
// misplaced by one pixel shows.
Fuente fuente_prueba()
{
   Fuente f;
   for (int c = 0; c < 256; c++)
      for (int j = 0; j < 16; j++) f.datos[16 * c + j] = (unsigned char)((c * 37 + j * 11 + 5) ^ (j << 4));
   return f;
}

// Glyph bit of character c at column k (0 = left) of row j.
bool bit_glifo(const Fuente &f, unsigned char c, int k, int j)
{
   return (f.datos[16 * c + j] >> (7 - k)) & 1;
}

// Independent model of the grid: lines every 50 pixels up to 2000, and the
// labels of the lines 0, 500, ... 2000, drawn here glyph bit by glyph bit.
BITMAP *rejilla_esperada(const Fuente &f)
{
   int g = gris(51);
   BITMAP *b = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   clear_to_color(b, 0);
   for (int i = 0; i <= 2000; i += 50)
      for (int t = 0; t < TAM_LIENZO; t++) {
         b->line[i][t] = (unsigned char)g;
         b->line[t][i] = (unsigned char)g;
      }
   auto rotulo = [&](int x, int y, int valor) {
      std::string s = std::to_string(valor);
      for (size_t c = 0; c < s.size(); c++)
         for (int j = 0; j < 16; j++)
            for (int k = 0; k < 8; k++)
               if (bit_glifo(f, (unsigned char)s[c], k, j)) {
                  int px = x + 8 * (int)c + k, py = y + j;
                  if (px < TAM_LIENZO && py < TAM_LIENZO) b->line[py][px] = (unsigned char)g;
               }
   };
   for (int i = 0; i <= 2000; i += 500)
      for (int j = 0; j <= 2000; j += 50) {
         if (j % 500 != 0) rotulo(i, j, j);
         rotulo(j, i, j);
      }
   return b;
}

// Does the 8 x 16 cell at (x, y) of b hold glyph c (over the grid model)?
bool celda_tiene(BITMAP *b, BITMAP *sin_rotulos, const Fuente &f, int x, int y, unsigned char c)
{
   int g = gris(51);
   for (int j = 0; j < 16; j++)
      for (int k = 0; k < 8; k++) {
         int esperado = bit_glifo(f, c, k, j) ? g : getpixel(sin_rotulos, x + k, y + j);
         if (getpixel(b, x + k, y + j) != esperado) return false;
      }
   return true;
}

// Is the 8 x 16 cell at (x, y) of b free of any label (lines only)?
bool celda_vacia(BITMAP *b, BITMAP *sin_rotulos, int x, int y)
{
   for (int j = 0; j < 16; j++)
      for (int k = 0; k < 8; k++)
         if (getpixel(b, x + k, y + j) != getpixel(sin_rotulos, x + k, y + j)) return false;
   return true;
}

// The layout's names against the numbers of each mode: every other test
// places its points with the names.
TEST(Disposicion, NumerosDeCadaModo)
{
   struct Caso {
      int largo;
      int visor_fin, visor_lado, marco_fin, interior, exterior, flecha, fin_recorrido, ultimo, recorrido,
         maximo;
   };
   const Caso casos[] = {
      {480, 423, 384, 424, 425, 440, 408, 407, 392, 336, 1664},
      {600, 543, 504, 544, 545, 560, 528, 527, 512, 456, 1544},
      {640, 583, 544, 584, 585, 600, 568, 567, 552, 496, 1504},
      {768, 711, 672, 712, 713, 728, 696, 695, 680, 624, 1376},
      {800, 743, 704, 744, 745, 760, 728, 727, 712, 656, 1344},
      {1024, 967, 928, 968, 969, 984, 952, 951, 936, 880, 1120},
      {1280, 1223, 1184, 1224, 1225, 1240, 1208, 1207, 1192, 1136, 864},
   };
   EXPECT_EQ(TAM_LIENZO, 2048);
   EXPECT_EQ(PASO_DESPLAZAMIENTO, 8);
   EXPECT_EQ(VISOR_INICIO, 40);
   EXPECT_EQ(MARCO_VISOR_INICIO, 39);
   EXPECT_EQ(FIN_FLECHA_CERCANA, 55);
   EXPECT_EQ(DESLIZADOR_PRIMERO, 56);
   EXPECT_EQ(GROSOR_BARRA, 16);
   for (const Caso &c : casos) {
      SCOPED_TRACE(c.largo);
      EXPECT_EQ(visor_fin(c.largo), c.visor_fin);
      EXPECT_EQ(visor_lado(c.largo), c.visor_lado);
      EXPECT_EQ(marco_visor_fin(c.largo), c.marco_fin);
      EXPECT_EQ(fin_barra(c.largo), c.marco_fin);
      EXPECT_EQ(barra_interior(c.largo), c.interior);
      EXPECT_EQ(barra_exterior(c.largo), c.exterior);
      EXPECT_EQ(flecha_lejana(c.largo), c.flecha);
      EXPECT_EQ(fin_recorrido(c.largo), c.fin_recorrido);
      EXPECT_EQ(deslizador_ultimo(c.largo), c.ultimo);
      EXPECT_EQ(recorrido(c.largo), c.recorrido);
      EXPECT_EQ(desp_maximo(c.largo), c.maximo);
      EXPECT_EQ(posicion_deslizador(c.largo, 0), 56);
      EXPECT_EQ(posicion_deslizador(c.largo, c.maximo), c.ultimo);
   }
   // The row of buttons.
   EXPECT_EQ(fila_botones_arriba(480), 448);
   EXPECT_EQ(fila_botones_abajo(480), 468);
   EXPECT_EQ(EJECUTAR_IZQ, 8);
   EXPECT_EQ(EJECUTAR_DER, 80);
   EXPECT_EQ(SALIR_IZQ, 88);
   EXPECT_EQ(SALIR_DER, 136);
   EXPECT_EQ(autores_izq(640), 568);
   EXPECT_EQ(autores_der(640), 632);
}

class Lienzo : public ::testing::Test {
protected:
   void SetUp() override
   {
      desp_x = desp_y = 0;
      raton_confinado = 0;
   }
   void modo(int w, int h)
   {
      pantalla_falsa(w, h);
      W = w;
      H = h;
   }
   int W = 0, H = 0;
};

TEST_F(Lienzo, RejillaYRotulosCoincidenConElModelo)
{
   Fuente f = fuente_prueba();
   BITMAP *l = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   clear_to_color(l, 77);   // the previous run's drawing must go
   dibuja_rejilla(l, &f);
   BITMAP *esperado = rejilla_esperada(f);
   EXPECT_EQ(pixeles_distintos(l, esperado), 0);

   // A few pixels by hand: line x = 50 at y = 25, empty cell, no line past 2000.
   EXPECT_EQ(getpixel(l, 50, 25), gris(51));
   EXPECT_EQ(getpixel(l, 25, 33), 0);
   EXPECT_EQ(getpixel(l, 2047, 2047), 0);
   EXPECT_EQ(getpixel(l, 2000, 2047), gris(51));
   EXPECT_EQ(getpixel(l, 2047, 2000), gris(51));
   EXPECT_EQ(getpixel(l, 2025, 1999), 0);
   destroy_bitmap(esperado);
   destroy_bitmap(l);
}

TEST_F(Lienzo, RotulosEnLosPuntosDeReferencia)
{
   Fuente f = fuente_prueba();
   BITMAP *l = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   dibuja_rejilla(l, &f);
   // Only the lines, to see what lies under a cell without label.
   BITMAP *lineas = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   Fuente vacia = {};
   dibuja_rejilla(lineas, &vacia);

   // (1000, 500) reads "1000"; (500, 1000) reads "500" and nothing after it.
   for (int c = 0; c < 4; c++)
      EXPECT_TRUE(celda_tiene(l, lineas, f, 1000 + 8 * c, 500, "1000"[c])) << "celda " << c;
   for (int c = 0; c < 3; c++)
      EXPECT_TRUE(celda_tiene(l, lineas, f, 500 + 8 * c, 1000, "500"[c])) << "celda " << c;
   EXPECT_TRUE(celda_vacia(l, lineas, 524, 1000)) << "nada tras \"500\"";
   // A single "0" at the origin: one glyph, not two drawn over each other.
   EXPECT_TRUE(celda_tiene(l, lineas, f, 0, 0, '0'));
   EXPECT_TRUE(celda_vacia(l, lineas, 8, 0));
   // Labels of heights on x = 500, not on x = 250.
   EXPECT_TRUE(celda_tiene(l, lineas, f, 500, 150, '1'));
   EXPECT_TRUE(celda_vacia(l, lineas, 250, 150));
   EXPECT_FALSE(celda_vacia(l, lineas, 500, 150));
   destroy_bitmap(lineas);
   destroy_bitmap(l);
}

TEST_F(Lienzo, VisorCopiaElLienzoEnLosDesplazamientos)
{
   modo(640, 480);
   BITMAP *l = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   for (int y = 0; y < TAM_LIENZO; y++)
      for (int x = 0; x < TAM_LIENZO; x++) l->line[y][x] = (unsigned char)(1 + (x * 7 + y * 3) % 250);
   lienzo = l;
   desp_x = 100;
   desp_y = 200;
   refresca_visor();
   const int v0 = VISOR_INICIO, m0 = MARCO_VISOR_INICIO;
   EXPECT_EQ(getpixel(screen, v0, v0), getpixel(l, 100, 200));
   EXPECT_EQ(getpixel(screen, visor_fin(W), visor_fin(H)),
             getpixel(l, 100 + visor_lado(W) - 1, 200 + visor_lado(H) - 1));
   EXPECT_EQ(getpixel(screen, 300, 250), getpixel(l, 100 + 300 - v0, 200 + 250 - v0));
   for (int t : {m0, 200, marco_visor_fin(W)}) EXPECT_EQ(getpixel(screen, t, m0), gris(102));
   EXPECT_EQ(getpixel(screen, m0, marco_visor_fin(H)), gris(102));
   EXPECT_EQ(getpixel(screen, marco_visor_fin(W), 100), gris(102));
   EXPECT_EQ(getpixel(screen, m0 - 1, m0 - 1), 0);
   EXPECT_EQ(getpixel(screen, barra_interior(W), barra_interior(H)), 0);
   lienzo = nullptr;
   destroy_bitmap(l);
}

TEST_F(Lienzo, BarrasConCarrilesBotonesEIconos)
{
   modo(640, 480);
   // Icons with one marked pixel each; the rest (index 0) is transparent.
   const int marca[4] = {200, 201, 202, 203};
   for (int i = 0; i < 4; i++) {
      flechas[i] = create_bitmap(16, 16);
      clear_to_color(flechas[i], 0);
      putpixel(flechas[i], 5, 6, marca[i]);
   }
   dibuja_barras();
   const int vi = barra_interior(W), ve = barra_exterior(W);   // the vertical bar's columns
   const int hi = barra_interior(H), he = barra_exterior(H);   // the horizontal bar's rows
   // Tracks: grey 51 inside, black outline.
   EXPECT_EQ(getpixel(screen, W - 48, 300), gris(51));
   EXPECT_EQ(getpixel(screen, vi, 300), gris(0));
   EXPECT_EQ(getpixel(screen, ve, 300), gris(0));
   EXPECT_EQ(getpixel(screen, 300, H - 48), gris(51));
   EXPECT_EQ(getpixel(screen, 300, hi), gris(0));
   EXPECT_EQ(getpixel(screen, 300, he), gris(0));
   // Raised buttons: light top-left corner, dark bottom-right corner. The
   // right arrow's last column is in the square where the bars meet.
   struct { int x1, y1, x2, y2; } botones[4] = {
      {vi, VISOR_INICIO, ve, DESLIZADOR_PRIMERO}, {vi, flecha_lejana(H), ve, fin_barra(H)},
      {VISOR_INICIO, hi, DESLIZADOR_PRIMERO, he}, {flecha_lejana(W), hi, vi, he}};
   for (auto &b : botones) {
      EXPECT_EQ(getpixel(screen, b.x1, b.y1 + 1), gris(255)) << b.x1 << "," << b.y1;
      EXPECT_EQ(getpixel(screen, b.x2, b.y2), gris(51)) << b.x2 << "," << b.y2;
   }
   // Icons at their corners; their index 0 lets the face (grey 153) show.
   EXPECT_EQ(getpixel(screen, VISOR_INICIO + 5, hi + 6), marca[0]);
   EXPECT_EQ(getpixel(screen, flecha_lejana(W) + 5, hi + 6), marca[1]);
   EXPECT_EQ(getpixel(screen, vi + 5, VISOR_INICIO + 6), marca[2]);
   EXPECT_EQ(getpixel(screen, vi + 5, flecha_lejana(H) + 6), marca[3]);
   EXPECT_EQ(getpixel(screen, vi + 8, VISOR_INICIO + 8), gris(153));
   for (int i = 0; i < 4; i++) {
      destroy_bitmap(flechas[i]);
      flechas[i] = nullptr;
   }
}

// Thumb positions from the offsets: the raised 16 x 16 button starts there.
struct CasoDeslizador {
   int w, h, dx, dy, tx, ty;
};

TEST_F(Lienzo, DeslizadoresEnLaPosicionDeLaFormula)
{
   const CasoDeslizador casos[] = {
      {640, 480, 0, 0, 56, 56},          {640, 480, 1504, 1664, 552, 392},
      {640, 480, 0, 713, 56, 199},       {640, 480, 0, 4, 56, 56},
      {640, 480, 752, 832, 304, 224},    {1280, 1024, 864, 1120, 1192, 936},
      {800, 600, 1344, 1544, 712, 512},  {1024, 768, 100, 100, 56 + 880 * 100 / 1120, 56 + 624 * 100 / 1376},
   };
   for (const auto &c : casos) {
      modo(c.w, c.h);
      desp_x = c.dx;
      desp_y = c.dy;
      dibuja_deslizadores();
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " desp " + std::to_string(c.dx) +
                   "," + std::to_string(c.dy));
      EXPECT_EQ(getpixel(screen, barra_interior(W), c.ty), gris(255));
      EXPECT_EQ(getpixel(screen, barra_exterior(W), c.ty + 15), gris(51));
      EXPECT_EQ(getpixel(screen, W - 48, c.ty - 1), 0);
      EXPECT_EQ(getpixel(screen, W - 48, c.ty + 16), 0);
      EXPECT_EQ(getpixel(screen, c.tx, barra_interior(H)), gris(255));
      EXPECT_EQ(getpixel(screen, c.tx + 15, barra_exterior(H)), gris(51));
      EXPECT_EQ(getpixel(screen, c.tx - 1, H - 48), 0);
      EXPECT_EQ(getpixel(screen, c.tx + 16, H - 48), 0);
   }
}

TEST_F(Lienzo, RepintaCarrilesSoloElTramoDelDeslizador)
{
   modo(640, 480);
   clear_to_color(screen, 9);
   // Exactly the thumbs' stretch of each track: its inside grey 51, its two
   // outline lines black, nothing else touched.
   BITMAP *esperado = create_bitmap(W, H);
   for (int vertical = 1; vertical >= 0; vertical--) {
      SCOPED_TRACE(vertical ? "vertical" : "horizontal");
      const int largo = vertical ? H : W, ancho = vertical ? W : H;
      clear_to_color(screen, 9);
      clear_to_color(esperado, 9);
      for (int a = DESLIZADOR_PRIMERO; a <= fin_recorrido(largo); a++)
         for (int c = barra_interior(ancho); c <= barra_exterior(ancho); c++) {
            const bool borde = c == barra_interior(ancho) || c == barra_exterior(ancho);
            putpixel(esperado, vertical ? c : a, vertical ? a : c, borde ? gris(0) : gris(51));
         }
      if (vertical)
         repinta_carril_v();
      else
         repinta_carril_h();
      EXPECT_EQ(pixeles_distintos(screen, esperado), 0);
   }
   destroy_bitmap(esperado);
   // By hand, at 640 x 480: the vertical stretch is rows 56 to 407 of
   // columns 585 to 600, the horizontal one columns 56 to 567 of rows 425 to 440.
   clear_to_color(screen, 9);
   repinta_carril_v();
   repinta_carril_h();
   EXPECT_EQ(getpixel(screen, 592, 56), gris(51));
   EXPECT_EQ(getpixel(screen, 592, 407), gris(51));
   EXPECT_EQ(getpixel(screen, 585, 100), gris(0));
   EXPECT_EQ(getpixel(screen, 600, 100), gris(0));
   EXPECT_EQ(getpixel(screen, 592, 55), 9);    // the up arrow stays
   EXPECT_EQ(getpixel(screen, 592, 408), 9);   // the down arrow stays
   EXPECT_EQ(getpixel(screen, 56, 432), gris(51));
   EXPECT_EQ(getpixel(screen, 567, 432), gris(51));
   EXPECT_EQ(getpixel(screen, 100, 425), gris(0));
   EXPECT_EQ(getpixel(screen, 100, 440), gris(0));
   EXPECT_EQ(getpixel(screen, 55, 432), 9);
   EXPECT_EQ(getpixel(screen, 568, 432), 9);
}

struct CasoAjuste {
   int w, h, dx, dy, ex, ey;
};

TEST_F(Lienzo, AjusteMantieneLosDesplazamientosEnSuRango)
{
   const CasoAjuste casos[] = {
      {640, 480, -5, -3, 0, 0},          {640, 480, 1511, 1671, 1504, 1664},
      {640, 480, 700, 800, 700, 800},    {1280, 1024, 900, 1200, 864, 1120},
      {1280, 1024, 864, 1120, 864, 1120}, {800, 600, 2000, -1, 1344, 0},
   };
   for (const auto &c : casos) {
      modo(c.w, c.h);
      desp_x = c.dx;
      desp_y = c.dy;
      ajusta_desplazamiento();
      EXPECT_EQ(desp_x, c.ex) << c.w << "x" << c.h << " " << c.dx;
      EXPECT_EQ(desp_y, c.ey) << c.w << "x" << c.h << " " << c.dy;
   }
}

// Track presses: offset from the pressed point, and the confinement.
struct CasoCarril {
   int w, h;
   bool vertical;
   int punto;              // y for the vertical track, x for the horizontal one
   int desp;               // offset expected (-1: the press does nothing)
};

TEST_F(Lienzo, PulsacionEnCarrilFijaElDesplazamiento)
{
   const CasoCarril casos[] = {
      {640, 480, true, 200, 713},  {640, 480, true, 57, 4},     {640, 480, true, 56, -1},
      {640, 480, true, 392, 1664}, {640, 480, true, 407, 1664}, {640, 480, false, 56, 0},
      {640, 480, false, 552, 1504}, {640, 480, false, 567, 1504}, {640, 480, false, 300, 739},
      {1280, 1024, true, 500, 444 * 1120 / 880}, {1280, 1024, false, 1192, 864},
   };
   for (const auto &c : casos) {
      modo(c.w, c.h);
      desp_x = desp_y = 333;
      raton_confinado = 0;
      int desp_otro;
      if (c.vertical) {
         pulsa_barra_v(W - 48, c.punto);
         desp_otro = desp_x;
      } else {
         pulsa_barra_h(c.punto, H - 48);
         desp_otro = desp_y;
      }
      int desp = c.vertical ? desp_y : desp_x;
      SCOPED_TRACE(std::to_string(c.w) + (c.vertical ? " vertical " : " horizontal ") +
                   std::to_string(c.punto));
      EXPECT_EQ(desp, c.desp < 0 ? 333 : c.desp);
      EXPECT_EQ(raton_confinado, c.desp < 0 ? 0 : 1);
      EXPECT_EQ(desp_otro, 333);
   }
   libera_raton();
   EXPECT_EQ(raton_confinado, 0);
}

TEST_F(Lienzo, FlechasAvanzanDeOchoYSeParanEnLosLimites)
{
   modo(640, 480);
   pulsa_barra_v(W - 48, 45);   // up at 0: nothing
   pulsa_barra_h(45, H - 48);   // left at 0: nothing
   EXPECT_EQ(desp_y, 0);
   EXPECT_EQ(desp_x, 0);

   // From 4 (a track press at y = 57) the down arrow steps 12, 20, ...
   desp_y = 4;
   int pasos = 0, anterior = desp_y;
   for (;;) {
      pulsa_barra_v(W - 48, H - 60);
      ajusta_desplazamiento();
      if (desp_y == anterior) break;
      if (desp_y != 1664) {
         EXPECT_EQ(desp_y, anterior + 8);
      }
      anterior = desp_y;
      pasos++;
   }
   EXPECT_EQ(desp_y, 1664);
   EXPECT_EQ(pasos, 208);   // 4 + 8 * 207 = 1660, then 1668 clamped to 1664

   // The right arrow from 0 ends exactly on 1504; its press region ends at W - 56.
   for (int i = 0; i < 200; i++) {
      pulsa_barra_h(W - 56, H - 48);
      ajusta_desplazamiento();
   }
   EXPECT_EQ(desp_x, 1504);
   pulsa_barra_h(W - 55, H - 48);   // the square where the bars meet
   pulsa_barra_v(W - 48, H - 55);
   EXPECT_EQ(desp_x, 1504);
   EXPECT_EQ(desp_y, 1664);
   pulsa_barra_h(40, H - 48);
   pulsa_barra_v(W - 48, 55);
   EXPECT_EQ(desp_x, 1496);
   EXPECT_EQ(desp_y, 1656);
   EXPECT_EQ(raton_confinado, 0);   // arrows never confine

   // Presses outside the bar's column or row do nothing.
   pulsa_barra_v(W - 56, 45);
   pulsa_barra_v(W - 39, 45);
   pulsa_barra_h(45, H - 56);
   pulsa_barra_h(45, H - 39);
   EXPECT_EQ(desp_x, 1496);
   EXPECT_EQ(desp_y, 1656);
}

// Retrace waits seen through the stand-in driver's vsync (with no timer the
// scroll bars call the library's vsync, which calls the driver's).
int esperas_retrazo = 0;
void cuenta_retrazo() { esperas_retrazo++; }

TEST_F(Lienzo, CadaPasoEsperaUnRetrazoYEnElLimiteNoSeEspera)
{
   const int tamanos[][2] = {{640, 480}, {1280, 1024}};
   for (const auto &t : tamanos) {
      modo(t[0], t[1]);
      SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
      gfx_driver->vsync = cuenta_retrazo;
      ASSERT_EQ(timer_driver, nullptr);
      auto esperas = [&](void (*pulsa)(int16_t, int16_t), int x, int y) {
         esperas_retrazo = 0;
         pulsa(x, y);
         return esperas_retrazo;
      };
      const int max_x = desp_maximo(W), max_y = desp_maximo(H);
      // At the limits the arrows change nothing and do not wait.
      desp_x = desp_y = 0;
      EXPECT_EQ(esperas(pulsa_barra_v, W - 48, 45), 0);
      EXPECT_EQ(esperas(pulsa_barra_h, 45, H - 48), 0);
      desp_x = max_x;
      desp_y = max_y;
      EXPECT_EQ(esperas(pulsa_barra_v, W - 48, H - 60), 0);
      EXPECT_EQ(esperas(pulsa_barra_h, W - 60, H - 48), 0);
      EXPECT_EQ(desp_x, max_x);
      EXPECT_EQ(desp_y, max_y);
      // Every step and every track press waits once.
      EXPECT_EQ(esperas(pulsa_barra_v, W - 48, 45), 1);
      EXPECT_EQ(esperas(pulsa_barra_h, 45, H - 48), 1);
      EXPECT_EQ(esperas(pulsa_barra_v, W - 48, H - 60), 1);
      EXPECT_EQ(esperas(pulsa_barra_h, W - 60, H - 48), 1);
      EXPECT_EQ(esperas(pulsa_barra_v, W - 48, 200), 1);
      EXPECT_EQ(esperas(pulsa_barra_h, 200, H - 48), 1);
      // Nor do presses that hit nothing of a bar.
      EXPECT_EQ(esperas(pulsa_barra_v, W - 48, 56), 0);
      EXPECT_EQ(esperas(pulsa_barra_v, W - 56, 200), 0);
      EXPECT_EQ(esperas(pulsa_barra_h, 200, H - 56), 0);
      libera_raton();
   }
}

// With a timer the wait polls the retrace counter. A thread stands in for
// the timer's: a held arrow may not step more often than the counter moves.
class LienzoConTemporizador : public Lienzo {
protected:
   void SetUp() override
   {
      Lienzo::SetUp();
      timer_driver = &temporizador_falso;
   }
   void TearDown() override
   {
      para_contador();
      timer_driver = nullptr;
   }
   void arranca_contador()
   {
      corriendo = true;
      contador = std::thread([this] {
         while (corriendo) {
            retrace_count++;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
         }
      });
   }
   void para_contador()
   {
      corriendo = false;
      if (contador.joinable()) contador.join();
   }
   TIMER_DRIVER temporizador_falso = {};
   std::atomic<bool> corriendo{false};
   std::thread contador;
};

TEST_F(LienzoConTemporizador, NoMasDeUnPasoPorRetrazo)
{
   modo(640, 480);
   arranca_contador();
   int antes = retrace_count;
   const int pasos = 40;
   for (int i = 0; i < pasos; i++) pulsa_barra_v(W - 48, H - 60);
   int retrazos = retrace_count - antes;
   para_contador();
   EXPECT_EQ(desp_y, 8 * pasos);
   EXPECT_GE(retrazos, pasos);
}

TEST_F(LienzoConTemporizador, UnContadorParadoNoDetieneElPaso)
{
   modo(640, 480);
   int antes = retrace_count;
   pulsa_barra_h(W - 60, H - 48);
   pulsa_barra_v(W - 48, 200);
   EXPECT_EQ(retrace_count, antes);
   EXPECT_EQ(desp_x, 8);
   EXPECT_EQ(desp_y, 713);
   libera_raton();
}

// The main window against its layout drawn step by step on a bitmap of its
// own: frame and title, bars, "Autores", viewport, thumbs, "Ejecutar" and
// "Salir", at the coordinates of each mode.
TEST_F(Lienzo, VentanaPrincipalComoSuDisposicion)
{
   fuente = fuente_prueba();
   BITMAP *l = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   for (int y = 0; y < TAM_LIENZO; y++)
      for (int x = 0; x < TAM_LIENZO; x++) l->line[y][x] = (unsigned char)(1 + (x * 5 + y * 9) % 250);
   lienzo = l;
   for (int i = 0; i < 4; i++) {
      flechas[i] = create_bitmap(16, 16);
      clear_to_color(flechas[i], 0);
      rectfill(flechas[i], 4, 4 + i, 11, 8 + i, 200 + i);
   }
   const int tamanos[][2] = {{640, 480}, {800, 600}, {1280, 1024}};
   for (const auto &t : tamanos) {
      modo(t[0], t[1]);
      SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
      desp_x = 96;
      desp_y = 200;
      dibuja_ventana_principal();
      BITMAP *visto = copia_bitmap(screen);

      // The layout, drawn on the stand-in screen again from scratch.
      clear(screen);
      const int v0 = VISOR_INICIO, t0 = DESLIZADOR_PRIMERO;
      const int vi = barra_interior(W), ve = barra_exterior(W), hi = barra_interior(H), he = barra_exterior(H);
      const int arriba = fila_botones_arriba(H), abajo = fila_botones_abajo(H);
      int ty = posicion_deslizador(H, 200), tx = posicion_deslizador(W, 96);
      GUI_ventana(0, 0, W - 1, H - 1, &fuente, "Pr\xA0" "ctica Voluntaria 2 de QUIB", screen);
      rectfill(screen, vi, v0, ve, fin_barra(H), gris(51));
      rect(screen, vi, v0, ve, fin_barra(H), gris(0));
      rectfill(screen, v0, hi, fin_barra(W), he, gris(51));
      rect(screen, v0, hi, fin_barra(W), he, gris(0));
      GUI_boton(vi, v0, ve, t0, 0, &fuente, "", screen);
      GUI_boton(vi, flecha_lejana(H), ve, fin_barra(H), 0, &fuente, "", screen);
      GUI_boton(v0, hi, t0, he, 0, &fuente, "", screen);
      GUI_boton(flecha_lejana(W), hi, fin_barra(W) + 1, he, 0, &fuente, "", screen);
      draw_sprite(screen, flechas[0], v0, hi);
      draw_sprite(screen, flechas[1], flecha_lejana(W), hi);
      draw_sprite(screen, flechas[2], vi, v0);
      draw_sprite(screen, flechas[3], vi, flecha_lejana(H));
      GUI_boton(autores_izq(W), arriba, autores_der(W), abajo, 0, &fuente, "Autores", screen);
      blit(l, screen, 96, 200, v0, v0, visor_lado(W), visor_lado(H));
      rect(screen, MARCO_VISOR_INICIO, MARCO_VISOR_INICIO, marco_visor_fin(W), marco_visor_fin(H), gris(102));
      GUI_boton(vi, ty, ve, ty + 15, 0, &fuente, "", screen);
      GUI_boton(tx, hi, tx + 15, he, 0, &fuente, "", screen);
      GUI_boton(EJECUTAR_IZQ, arriba, EJECUTAR_DER, abajo, 0, &fuente, "Ejecutar", screen);
      GUI_boton(SALIR_IZQ, arriba, SALIR_DER, abajo, 0, &fuente, "Salir", screen);

      EXPECT_EQ(pixeles_distintos(visto, screen), 0);
      destroy_bitmap(visto);
   }
   for (int i = 0; i < 4; i++) {
      destroy_bitmap(flechas[i]);
      flechas[i] = nullptr;
   }
   lienzo = nullptr;
   destroy_bitmap(l);
}

// A press on the screen's top-left pixel: one pass of the loop, which ends
// it after the redraw (buttons raised, offsets clamped, viewport, thumbs).
TEST_F(Lienzo, PulsacionEnLaEsquinaAcabaElBucleTrasRedibujar)
{
   fuente = fuente_prueba();
   modo(640, 480);
   BITMAP *l = create_bitmap(TAM_LIENZO, TAM_LIENZO);
   for (int y = 0; y < TAM_LIENZO; y++)
      for (int x = 0; x < TAM_LIENZO; x++) l->line[y][x] = (unsigned char)(1 + (x * 3 + y * 7) % 250);
   lienzo = l;
   desp_x = 5000;   // out of range: the pass clamps it before it draws
   desp_y = -3;
   mouse_x = 0;
   mouse_y = 0;
   mouse_b = 2;     // any button
   bucle_principal();
   mouse_b = 0;
   EXPECT_EQ(terminar, 1);
   EXPECT_EQ(desp_x, 1504);
   EXPECT_EQ(desp_y, 0);

   BITMAP *visto = copia_bitmap(screen);
   clear(screen);
   const int arriba = fila_botones_arriba(H), abajo = fila_botones_abajo(H);
   GUI_boton(EJECUTAR_IZQ, arriba, EJECUTAR_DER, abajo, 0, &fuente, "Ejecutar", screen);
   GUI_boton(SALIR_IZQ, arriba, SALIR_DER, abajo, 0, &fuente, "Salir", screen);
   GUI_boton(autores_izq(W), arriba, autores_der(W), abajo, 0, &fuente, "Autores", screen);
   blit(l, screen, 1504, 0, VISOR_INICIO, VISOR_INICIO, visor_lado(W), visor_lado(H));
   rect(screen, MARCO_VISOR_INICIO, MARCO_VISOR_INICIO, marco_visor_fin(W), marco_visor_fin(H), gris(102));
   // The thumbs at their first and last positions.
   GUI_boton(barra_interior(W), 56, barra_exterior(W), 71, 0, &fuente, "", screen);
   GUI_boton(deslizador_ultimo(W), barra_interior(H), fin_recorrido(W), barra_exterior(H), 0, &fuente, "", screen);
   EXPECT_EQ(pixeles_distintos(visto, screen), 0);
   destroy_bitmap(visto);
   lienzo = nullptr;
   destroy_bitmap(l);
}

TEST_F(Lienzo, FlechasA1280x1024LleganAlLimite)
{
   modo(1280, 1024);
   for (int i = 0; i < 200; i++) {
      pulsa_barra_v(W - 48, flecha_lejana(H));
      pulsa_barra_h(flecha_lejana(W), H - 48);
      ajusta_desplazamiento();
   }
   EXPECT_EQ(desp_x, 864);
   EXPECT_EQ(desp_y, 1120);
}

}  // namespace
