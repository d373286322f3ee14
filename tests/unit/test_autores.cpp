// Credits screen: the tables, the point transform, the row angles, the
// tiling, the frames of the renderer and the state of the animation, and a
// showing closed at once (screen put back, two draws of rand).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include "app/autores.h"
#include "tests/unit/apoyo.h"

#include "tests/unit/malloc_falla.h"

namespace {

struct PreparaTablas {
   PreparaTablas() { calcula_tablas_trig(); }
} prepara_tablas;

// A 400 x 400 texture whose pixels follow a seeded pseudo-random sequence,
// values 0..254 (255 is kept for "not written").
BITMAP *textura_prueba(unsigned semilla)
{
   BITMAP *t = create_bitmap(400, 400);
   unsigned v = semilla;
   for (int y = 0; y < 400; y++)
      for (int x = 0; x < 400; x++) {
         v = v * 1103515245u + 12345u;
         putpixel(t, x, y, (int)((v >> 16) % 255));
      }
   return t;
}

// The point transform written out plainly, as a check independent of the
// renderer's own code: products and sums in long double, a cast truncates.
void formula_del_punto(int X, int Y, int ox, int oy, int r, int s, int &x, int &y)
{
   const long double c = tabla_coseno[r], sn = tabla_seno[r], cz = tabla_coseno[s];
   x = ox + (int)((long double)X * c - (long double)Y * sn + (long double)(8 * Y) * cz);
   y = oy + (int)((long double)X * sn + (long double)Y * c - (long double)(8 * X) * cz);
}

TEST(Tablas, EntradasExactas)
{
   EXPECT_EQ(tabla_seno[64], 1.0f);
   EXPECT_EQ(tabla_coseno[128], -1.0f);
   EXPECT_EQ(tabla_seno[0], 0.0f);
   EXPECT_EQ(tabla_coseno[0], 1.0f);
   EXPECT_EQ(tabla_seno[192], -1.0f);
   // cos(pi/2) is not 0 in the table: the float nearest to 6.12e-17.
   EXPECT_GT(tabla_coseno[64], 6.0e-17f);
   EXPECT_LT(tabla_coseno[64], 6.2e-17f);
}

TEST(RotaPunto, Casos)
{
   struct Caso {
      int x, y, ox, oy;
      float angulo, zoom;
      int rx, ry;
   };
   const Caso casos[] = {
      // The zoom term 80 cos(pi/2) pulls 5 just below 5.
      {10, 5, 0, 0, 0, 64, 10, 4},
      // Half a turn with zoom -1, and the offsets added after the truncation.
      {3, 2, 5, -3, 128, 128, -14, 19},
      // 700 - 6.1e-17 is below 700 only in extended precision (a double
      // sum would give 700).
      {-1, 100, 0, 0, 64, 0, 699, 7},
      // Angles are table indices: truncated, low 8 bits (256.7 is 0).
      {10, 5, 0, 0, 256.7f, 64.9f, 10, 4},
   };
   for (const Caso &c : casos) {
      int x = c.x, y = c.y;
      rota_punto(x, y, c.ox, c.oy, c.angulo, c.zoom);
      EXPECT_EQ(x, c.rx) << "(" << c.x << ", " << c.y << ") angulo " << c.angulo << " zoom " << c.zoom;
      EXPECT_EQ(y, c.ry) << "(" << c.x << ", " << c.y << ") angulo " << c.angulo << " zoom " << c.zoom;
   }
}

// rota_punto against the formula evaluated plainly (a long double cast to
// int truncates), over every angle and zoom index and a spread of points.
TEST(RotaPunto, BarridoContraLaFormula)
{
   unsigned semilla = 12345;
   long casos = 0, distintos = 0;
   for (int r = 0; r < 256; r++)
      for (int s = 0; s < 256; s++)
         for (int k = 0; k < 4; k++) {
            semilla = semilla * 1103515245u + 12345u;
            const int X = (int)((semilla >> 8) % 241) - 120, Y = (int)((semilla >> 20) % 181) - 90;
            int ex, ey;
            formula_del_punto(X, Y, 7, -3, r, s, ex, ey);
            int x = X, y = Y;
            rota_punto(x, y, 7, -3, (float)r, (float)s);
            casos++;
            if (x != ex || y != ey) {
               if (distintos++ == 0)
                  ADD_FAILURE() << "(" << X << ", " << Y << ") r " << r << " s " << s << ": (" << x << ", " << y
                                << ") en vez de (" << ex << ", " << ey << ")";
            }
         }
   EXPECT_EQ(distintos, 0) << "de " << casos;
}

TEST(GiroFilas, AngulosPorModo)
{
   struct Caso {
      uint8_t modo;
      float angulo;
      float filas[6];
   };
   const Caso casos[] = {
      {0, 2, {2, 2, 2, 2, 2, 2}},
      {1, 2, {1, 255, 254, 253, 252, 251}},
      {1, 0, {255, 254, 253, 252, 251, 250}},
      {2, 2, {1, 2, 0, 2, 255, 2}},
      {2, 0, {255, 0, 254, 0, 253, 0}},
   };
   for (const Caso &c : casos) {
      GiroFilas g = empieza_giro_filas(c.angulo, c.modo);
      for (int i = 0; i < 6; i++)
         EXPECT_EQ(siguiente_angulo_fila(g), c.filas[i]) << "modo " << (int)c.modo << " fila " << i;
   }
}

TEST(Textura, CoordenadasSeRepiten)
{
   const int casos[][2] = {{-1, 399}, {400, 0}, {0, 0}, {399, 399}, {-400, 0}, {-401, 399}, {1234, 34}};
   for (const auto &c : casos) EXPECT_EQ(envuelve_coordenada(c[0], 400), c[1]) << c[0];
}

TEST(Rotozoom, CentroDeLaImagen)
{
   BITMAP *t = textura_prueba(7);
   BITMAP *imagen = create_bitmap(240, 180);
   struct Caso {
      int cx, cy;
      int tx, ty;   // texture point expected at (120, 90)
   };
   const Caso casos[] = {
      {160, 100, 40, 100},   // the first frame
      {201, 300, 399, 300},  // X = -1 wraps to 399
      {-200, 200, 0, 0},     // X = 400 wraps to 0
      {100, -399, 100, 199}, // Y = 599
   };
   for (const Caso &c : casos)
      for (uint8_t modo = 0; modo < 3; modo++) {
         clear_to_color(imagen, 255);
         dibuja_rotozoom(t, 400, 400, 38, 17, imagen, 240, 180, c.cx, c.cy, modo);
         EXPECT_EQ(getpixel(imagen, 120, 90), getpixel(t, c.tx, c.ty))
            << "centro (" << c.cx << ", " << c.cy << ") modo " << (int)modo;
      }
   destroy_bitmap(imagen);
   destroy_bitmap(t);
}

TEST(Rotozoom, PrimerFotograma)
{
   BITMAP *t = textura_prueba(11);
   BITMAP *imagen = create_bitmap(240, 180);
   Animacion an = empieza_animacion();
   dibuja_rotozoom(t, 400, 400, an.a, an.z, imagen, 240, 180, an.cx, an.cy, 0);
   EXPECT_EQ(getpixel(imagen, 120, 90), getpixel(t, 40, 100));
   destroy_bitmap(imagen);
   destroy_bitmap(t);
}

TEST(Rotozoom, CadaPixelSeEscribe)
{
   BITMAP *t = textura_prueba(3);
   BITMAP *imagen = create_bitmap(240, 180);
   const float angulos[][2] = {{0, 0}, {64, 64}, {2, 100}, {200, 254}, {129, 33}};
   for (uint8_t modo = 0; modo < 3; modo++)
      for (const auto &az : angulos) {
         clear_to_color(imagen, 255);   // a value the texture does not hold
         dibuja_rotozoom(t, 400, 400, az[0], az[1], imagen, 240, 180, 160, 100, modo);
         long sin_escribir = 0;
         for (int y = 0; y < 180; y++)
            for (int x = 0; x < 240; x++)
               if (getpixel(imagen, x, y) == 255) sin_escribir++;
         EXPECT_EQ(sin_escribir, 0) << "modo " << (int)modo << " angulo " << az[0] << " zoom " << az[1];
      }
   destroy_bitmap(imagen);
   destroy_bitmap(t);
}

// Every pixel shows the texture point that the formula gives for it (after
// the tiling), in every mode: three textures that hold the low bits of x,
// the low bits of y and their high bits tell the point each pixel shows.
// The frames: chosen angles and zooms (64 and 192, where the cosine is a
// tiny non-zero float, included) in the three modes, and the first 255
// frames of a showing, which go through every zoom index, each in a mode.
TEST(Rotozoom, CadaPixelSegunLaFormula)
{
   BITMAP *bajo_x = create_bitmap(400, 400), *bajo_y = create_bitmap(400, 400), *altos = create_bitmap(400, 400);
   for (int y = 0; y < 400; y++)
      for (int x = 0; x < 400; x++) {
         putpixel(bajo_x, x, y, x & 255);
         putpixel(bajo_y, x, y, y & 255);
         putpixel(altos, x, y, (x >> 8) | ((y >> 8) << 1));
      }
   BITMAP *img[3];
   for (BITMAP *&b : img) b = create_bitmap(240, 180);
   struct Caso {
      float angulo, zoom;
      int cx, cy;
      uint8_t modo;
   };
   std::vector<Caso> casos;
   const Caso elegidos[] = {{0, 0, 160, 100, 0},   {64, 64, 127, 100, 0}, {2, 100, -37, 250, 0},
                            {200, 254, 440, 90, 0}, {129, 33, 120, -70, 0}, {191, 192, 0, 0, 0},
                            {192, 64, 300, 20, 0},  {128, 192, 77, 311, 0}};
   for (uint8_t modo = 0; modo < 3; modo++)
      for (Caso c : elegidos) {
         c.modo = modo;
         casos.push_back(c);
      }
   Animacion an = empieza_animacion();
   for (int f = 0; f < 255; f++) {
      casos.push_back({an.a, an.z, an.cx, an.cy, (uint8_t)(f % 3)});
      avanza_animacion(an);
   }
   long frames_distintos = 0;
   for (const Caso &c : casos) {
      dibuja_rotozoom(bajo_x, 400, 400, c.angulo, c.zoom, img[0], 240, 180, c.cx, c.cy, c.modo);
      dibuja_rotozoom(bajo_y, 400, 400, c.angulo, c.zoom, img[1], 240, 180, c.cx, c.cy, c.modo);
      dibuja_rotozoom(altos, 400, 400, c.angulo, c.zoom, img[2], 240, 180, c.cx, c.cy, c.modo);
      GiroFilas g = empieza_giro_filas(c.angulo, c.modo);
      long distintos = 0;
      for (int i = 0; i < 180; i++) {
         const int r = (int)siguiente_angulo_fila(g) & 255;
         for (int j = 0; j < 240; j++) {
            int x, y;
            formula_del_punto(j - 120, i - 90, 200 - c.cx, 200 - c.cy, r, (int)c.zoom & 255, x, y);
            x = ((x % 400) + 400) % 400;
            y = ((y % 400) + 400) % 400;
            const int a = getpixel(img[2], j, i);
            const int vx = getpixel(img[0], j, i) | ((a & 1) << 8);
            const int vy = getpixel(img[1], j, i) | ((a >> 1) << 8);
            if (vx != x || vy != y) {
               if (distintos++ == 0 && frames_distintos < 3)
                  ADD_FAILURE() << "modo " << (int)c.modo << " angulo " << c.angulo << " zoom " << c.zoom
                                << " centro (" << c.cx << ", " << c.cy << ") pixel (" << j << ", " << i
                                << "): (" << vx << ", " << vy << ") en vez de (" << x << ", " << y << ")";
            }
         }
      }
      if (distintos) frames_distintos++;
   }
   EXPECT_EQ(frames_distintos, 0) << "de " << casos.size() << " fotogramas";
   for (BITMAP *b : img) destroy_bitmap(b);
   destroy_bitmap(altos);
   destroy_bitmap(bajo_y);
   destroy_bitmap(bajo_x);
}

// Each row is drawn with the angle that the row sequence gives it: row i of
// a twisted frame equals row i of an untwisted frame at that angle.
TEST(Rotozoom, FilasConSuAngulo)
{
   BITMAP *t = textura_prueba(5);
   BITMAP *torcida = create_bitmap(240, 180);
   BITMAP *recta = create_bitmap(240, 180);
   struct Caso {
      uint8_t modo;
      int fila;
      float angulo_recta;
   };
   const Caso casos[] = {{1, 0, 1}, {1, 1, 255}, {1, 2, 254}, {2, 0, 1}, {2, 1, 2}, {2, 2, 0}, {2, 4, 255}};
   for (const Caso &c : casos) {
      dibuja_rotozoom(t, 400, 400, 2, 10, torcida, 240, 180, 160, 100, c.modo);
      dibuja_rotozoom(t, 400, 400, c.angulo_recta, 10, recta, 240, 180, 160, 100, 0);
      int distintos = 0;
      for (int x = 0; x < 240; x++)
         if (getpixel(torcida, x, c.fila) != getpixel(recta, x, c.fila)) distintos++;
      EXPECT_EQ(distintos, 0) << "modo " << (int)c.modo << " fila " << c.fila;
   }
   // And the twist changes the picture exactly where the formula, with each
   // row's angle, reaches a texture point of another value.
   dibuja_rotozoom(t, 400, 400, 2, 10, torcida, 240, 180, 160, 100, 1);
   dibuja_rotozoom(t, 400, 400, 2, 10, recta, 240, 180, 160, 100, 0);
   GiroFilas g = empieza_giro_filas(2, 1);
   long esperados = 0;
   for (int i = 0; i < 180; i++) {
      const int r = (int)siguiente_angulo_fila(g) & 255;
      for (int j = 0; j < 240; j++) {
         int xt, yt, xr, yr;
         formula_del_punto(j - 120, i - 90, 40, 100, r, 10, xt, yt);
         formula_del_punto(j - 120, i - 90, 40, 100, 2, 10, xr, yr);
         const int vt = getpixel(t, ((xt % 400) + 400) % 400, ((yt % 400) + 400) % 400);
         const int vr = getpixel(t, ((xr % 400) + 400) % 400, ((yr % 400) + 400) % 400);
         esperados += vt != vr;
      }
   }
   EXPECT_GT(esperados, 1000);   // the case is one where the twist shows
   EXPECT_EQ(pixeles_distintos(torcida, recta), esperados);
   destroy_bitmap(recta);
   destroy_bitmap(torcida);
   destroy_bitmap(t);
}

// Bitmaps whose rows the renderer may not address itself (not in memory, as
// the library sees it) go pixel by pixel through the library's accessors,
// with the same pixels: memory bitmaps marked as system bitmaps for the
// frame, their mark taken off before they are released.
TEST(Rotozoom, SinFilasDirectasLosMismosPixeles)
{
   BITMAP *t = textura_prueba(13);
   BITMAP *directa = create_bitmap(240, 180), *por_pixel = create_bitmap(240, 180);
   const float angulos[][2] = {{0, 0}, {64, 192}, {37, 201}};
   for (uint8_t modo = 0; modo < 3; modo++)
      for (const auto &az : angulos)
         for (int sin_memoria : {1, 2, 3}) {   // bit 0 the texture, bit 1 the image
            dibuja_rotozoom(t, 400, 400, az[0], az[1], directa, 240, 180, 150, 95, modo);
            clear_to_color(por_pixel, 255);
            if (sin_memoria & 1) t->id |= BMP_ID_SYSTEM;
            if (sin_memoria & 2) por_pixel->id |= BMP_ID_SYSTEM;
            EXPECT_FALSE(is_memory_bitmap(sin_memoria & 1 ? t : por_pixel));
            dibuja_rotozoom(t, 400, 400, az[0], az[1], por_pixel, 240, 180, 150, 95, modo);
            t->id &= ~BMP_ID_SYSTEM;
            por_pixel->id &= ~BMP_ID_SYSTEM;
            EXPECT_EQ(pixeles_distintos(directa, por_pixel), 0)
               << "modo " << (int)modo << " angulo " << az[0] << " zoom " << az[1] << " marcas " << sin_memoria;
         }
   destroy_bitmap(por_pixel);
   destroy_bitmap(directa);
   destroy_bitmap(t);
}

// A smaller area is centred in the 240 x 180 image and leaves the rest.
TEST(Rotozoom, AreaMenorCentrada)
{
   BITMAP *t = textura_prueba(9);
   BITMAP *imagen = create_bitmap(240, 180);
   clear_to_color(imagen, 255);
   dibuja_rotozoom(t, 400, 400, 0, 0, imagen, 100, 60, 160, 100, 0);
   long escritos = 0;
   for (int y = 0; y < 180; y++)
      for (int x = 0; x < 240; x++)
         if (getpixel(imagen, x, y) != 255) {
            escritos++;
            EXPECT_TRUE(x >= 70 && x < 170 && y >= 60 && y < 120) << x << ", " << y;
         }
   EXPECT_EQ(escritos, 100 * 60);
   destroy_bitmap(imagen);
   destroy_bitmap(t);
}

TEST(Animacion, Pasos)
{
   Animacion an = empieza_animacion();
   EXPECT_EQ(an.cx, 160);
   EXPECT_EQ(an.cy, 100);
   avanza_animacion(an);
   EXPECT_EQ(an.cx, 127);   // the second frame's centre
   EXPECT_EQ(an.cy, 100);
   EXPECT_EQ(an.a, 2.0f);
   EXPECT_EQ(an.z, 1.0f);
   for (int f = 2; f <= 256; f++) {
      avanza_animacion(an);
      if (f == 128) {
         EXPECT_EQ(an.a, 0.0f) << "the turn repeats every 128 frames";
      }
      if (f == 255) {
         EXPECT_EQ(an.z, 0.0f) << "the zoom phase runs through 0..254";
      }
   }
   EXPECT_EQ(an.p, 0.0f);
   EXPECT_EQ(an.q, 0.0f);
   EXPECT_EQ(an.cx, 120);   // sin 0 * 320 + 120
   EXPECT_EQ(an.cy, 90);
}

TEST(Textura, CuandoSePuedeUsar)
{
   struct Caso {
      int bits, w, h, util;
   };
   const Caso casos[] = {{8, 400, 400, 1}, {8, 640, 480, 1}, {8, 399, 400, 0}, {8, 400, 399, 0},
                         {16, 400, 400, 0}, {32, 400, 400, 0}};
   for (const Caso &c : casos) {
      BITMAP *b = create_bitmap_ex(c.bits, c.w, c.h);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(textura_util(b), c.util) << c.bits << " bits " << c.w << " x " << c.h;
      destroy_bitmap(b);
   }
   EXPECT_EQ(textura_util(NULL), 0);
}

TEST(Textura, Nombres)
{
   const char *esperados[] = {"textura1.pcx", "textura2.pcx", "textura3.pcx", "textura4.pcx", "textura5.pcx"};
   for (int k = 0; k < 5; k++) EXPECT_STREQ(nombre_textura(k), esperados[k]);
}

TEST(Autores, LineasCentradas)
{
   EXPECT_EQ(std::strlen(LINEA_AUTOR_1), 19u);
   EXPECT_EQ(std::strlen(LINEA_AUTOR_2), 17u);
   EXPECT_EQ(44, (240 - 8 * 19) / 2);
   EXPECT_EQ(52, (240 - 8 * 17) / 2);
}

// A showing with a button already down draws one frame and closes: the
// screen is put back exactly and rand has been drawn twice, with or without
// a usable texture in the working directory.
class Muestra : public ::testing::Test {
protected:
   std::string previa, carpeta;
   void SetUp() override
   {
      char buf[4096];
      ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
      previa = buf;
      char plantilla[] = "/tmp/autores_XXXXXX";
      ASSERT_NE(mkdtemp(plantilla), nullptr);
      carpeta = plantilla;
      ASSERT_EQ(chdir(carpeta.c_str()), 0);
   }
   void TearDown() override
   {
      ASSERT_EQ(chdir(previa.c_str()), 0);
      std::string orden = "rm -rf '" + carpeta + "'";
      ASSERT_EQ(std::system(orden.c_str()), 0);
      mouse_b = 0;
   }
   void pon_texturas()
   {
      PALETTE pal;
      get_palette(pal);
      BITMAP *t = textura_prueba(1);
      for (int k = 0; k < 5; k++) ASSERT_EQ(save_pcx(nombre_textura(k), t, pal), 0);
      destroy_bitmap(t);
   }
   // abre: the window opens (two draws of rand) or nothing happens at all.
   void comprueba_muestra(bool abre = true)
   {
      pantalla_falsa(640, 480);
      for (int y = 0; y < 480; y++)
         for (int x = 0; x < 640; x++) putpixel(screen, x, y, (x * 3 + y * 7) & 255);
      BITMAP *antes = copia_bitmap(screen);
      Fuente fuente;
      std::memset(&fuente, 0xFF, sizeof fuente);   // solid cells: the text shows
      srand(99);
      const int primero = rand();
      rand();
      const int tercero = rand();
      srand(99);
      mouse_b = 4;   // the middle button
      muestra_autores(&fuente);
      EXPECT_EQ(pixeles_distintos(antes, screen), 0);
      EXPECT_EQ(rand(), abre ? tercero : primero);
      destroy_bitmap(antes);
   }
};

TEST_F(Muestra, SinTexturas) { comprueba_muestra(); }

TEST_F(Muestra, TexturasPequenas)
{
   PALETTE pal;
   get_palette(pal);
   BITMAP *b = create_bitmap(300, 400);
   clear_to_color(b, 17);
   for (int k = 0; k < 5; k++) ASSERT_EQ(save_pcx(nombre_textura(k), b, pal), 0);
   destroy_bitmap(b);
   comprueba_muestra();
}

TEST_F(Muestra, ConTexturas)
{
   pon_texturas();
   comprueba_muestra();
}

// Without memory for the image (240 x 180 bytes) the plain face shows and
// a press closes; without memory for the saved area (250 x 212) nothing
// opens. Either way the screen ends as it was.
TEST_F(Muestra, SinMemoria)
{
#if MALLOC_PROPIO
   pon_texturas();
   for (size_t bytes : {(size_t)240 * 180, (size_t)250 * 212}) {
      fallos = 0;
      tamano_que_falla = bytes;
      comprueba_muestra(bytes == (size_t)240 * 180);
      tamano_que_falla = 0;
      EXPECT_GT(fallos, 0) << bytes << " bytes: the allocation was not the size expected";
   }
#else
   GTEST_SKIP() << "the sanitizers' allocator cannot be made to fail";
#endif
}

}  // namespace
