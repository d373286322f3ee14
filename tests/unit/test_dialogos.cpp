// Message and question boxes: geometry, drawing, hit test and the saved area,
// without waiting on the mouse.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

#include "gui/dialogos.h"
#include "tests/unit/apoyo.h"

namespace {

// Every glyph but 0 and the space is its cell's top-left pixel alone.
Fuente fuente_marca()
{
   Fuente f;
   for (int c = 0; c < 256; c++)
      for (int j = 0; j < 16; j++) f.datos[16 * c + j] = (c != 0 && c != ' ' && j == 0) ? 0x80 : 0;
   return f;
}

// A picture with no two neighbours alike, so any pixel left out shows.
void pinta_fondo(BITMAP *b, unsigned semilla)
{
   srand(semilla);
   for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++) putpixel(b, x, y, rand() % 256);
}

const char *const TEXTO_ERROR = "No se pudo activar el modo 640 x 480 x 8 bpp";
const char *const TEXTO_SALIR = "\xA8" "Est\xA0 seguro?";


// The keys that answer a question box, and those that do not.
TEST(Dialogos, TeclasQueRespondenUnaPregunta)
{
   struct Fila {
      int tecla, respuesta;
   };
   const Fila filas[] = {
      {'S', 1}, {'s', 1}, {'N', 0}, {'n', 0}, {27, 0}, {13, -1}, {' ', -1}, {'a', -1}, {0xA4, -1}, {0, -1},
   };
   for (const Fila &f : filas) EXPECT_EQ(GUI_respuesta_de_tecla(f.tecla), f.respuesta) << f.tecla;
}

}  // namespace

TEST(Caja, GeometriaDeLosEjemplos)
{
   Fuente f = fuente_marca();
   Caja m = GUI_caja_geometria(240, 190, 159, &f, TEXTO_ERROR);
   EXPECT_EQ(240, m.X);
   EXPECT_EQ(190, m.Y);
   EXPECT_EQ(399, m.R);
   EXPECT_EQ(304, m.B);
   EXPECT_EQ(319, m.cx);
   Caja p = GUI_caja_geometria(220, 210, 200, &f, TEXTO_SALIR);
   EXPECT_EQ(292, p.B);
   EXPECT_EQ(320, p.cx);
   // The byte 170 makes the word it closes begin a new line.
   EXPECT_EQ(100 + 44 + 54, GUI_caja_geometria(100, 100, 200, &f, "uno\xAA" "dos").B);
}

TEST(Caja, DibujoDelMensaje)
{
   Fuente f = fuente_marca();
   pantalla_falsa(640, 480);
   Caja c = GUI_caja_geometria(240, 190, 159, &f, TEXTO_ERROR);
   GUI_caja_dibuja(c, 159, GUI_CAJA_MENSAJE, &f, "Error", TEXTO_ERROR, screen);
   // Frame from (240, 190) to (399, 304).
   EXPECT_EQ(gris(51), getpixel(screen, 240, 190));
   EXPECT_EQ(gris(51), getpixel(screen, 399, 304));
   EXPECT_EQ(0, getpixel(screen, 400, 304));
   EXPECT_EQ(0, getpixel(screen, 399, 305));
   // Title "Error" at 240 + 79 - 20 = 299, row 199.
   EXPECT_EQ(gris(0), getpixel(screen, 299, 199));
   EXPECT_EQ(gris(0), getpixel(screen, 331, 199));
   // First words of the three lines.
   EXPECT_EQ(gris(0), getpixel(screen, 248, 218));
   EXPECT_EQ(gris(0), getpixel(screen, 248, 234));
   EXPECT_EQ(gris(0), getpixel(screen, 248, 250));
   EXPECT_EQ(gris(0), getpixel(screen, 384, 218));   // "activar" ends at 336 + 48
   // "Vale" raised from (279, 270) to (359, 294), label at (303, 275).
   EXPECT_EQ(gris(255), getpixel(screen, 279, 270));
   EXPECT_EQ(gris(51), getpixel(screen, 359, 294));
   EXPECT_EQ(gris(153), getpixel(screen, 359, 270));
   EXPECT_EQ(gris(0), getpixel(screen, 303, 275));
   EXPECT_EQ(gris(153), getpixel(screen, 278, 282));   // outside the button: the body
   // Pressed.
   GUI_caja_pulsa(c, GUI_CAJA_MENSAJE, 1, &f, screen);
   EXPECT_EQ(gris(0), getpixel(screen, 279, 270));
   EXPECT_EQ(gris(51), getpixel(screen, 280, 271));
   EXPECT_EQ(gris(102), getpixel(screen, 300, 290));
}

TEST(Caja, DibujoDeLaPregunta)
{
   Fuente f = fuente_marca();
   pantalla_falsa(640, 480);
   Caja c = GUI_caja_geometria(220, 210, 200, &f, TEXTO_SALIR);
   GUI_caja_dibuja(c, 200, GUI_CAJA_PREGUNTA, &f, "Salir", TEXTO_SALIR, screen);
   EXPECT_EQ(gris(0), getpixel(screen, 228, 238));    // the one text line
   EXPECT_EQ(gris(255), getpixel(screen, 248, 258));  // "Sí"
   EXPECT_EQ(gris(51), getpixel(screen, 312, 282));
   EXPECT_EQ(gris(255), getpixel(screen, 328, 258));  // "No"
   EXPECT_EQ(gris(51), getpixel(screen, 392, 282));
   EXPECT_EQ(gris(153), getpixel(screen, 320, 270));  // the gap between them
   // Labels: "Sí" at 248 + 32 - 8 = 272 (its "í" at 280), "No" at 352; row 263.
   EXPECT_EQ(gris(0), getpixel(screen, 272, 263));
   EXPECT_EQ(gris(0), getpixel(screen, 280, 263));
   EXPECT_EQ(gris(0), getpixel(screen, 352, 263));
   // Each answer presses its own button only.
   GUI_caja_pulsa(c, GUI_CAJA_PREGUNTA, 0, &f, screen);
   EXPECT_EQ(gris(0), getpixel(screen, 328, 258));
   EXPECT_EQ(gris(255), getpixel(screen, 248, 258));
   GUI_caja_pulsa(c, GUI_CAJA_PREGUNTA, 1, &f, screen);
   EXPECT_EQ(gris(0), getpixel(screen, 248, 258));
}

TEST(Caja, QueBotonAtiendeCadaPunto)
{
   struct Caso { int tipo; int x, y, ancho; const char *texto; int mx, my; int boton; };
   const Caso casos[] = {
      // The question of the example: B = 292, cx = 320.
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 320, 270, -1},   // between the buttons
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 250, 260, -1},   // top rows of "Sí"
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 250, 261, -1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 250, 262, 1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 248, 282, 1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 312, 262, 1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 247, 270, -1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 313, 270, -1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 327, 270, -1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 328, 270, 0},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 392, 282, 0},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 393, 282, -1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 350, 283, -1},
      {GUI_CAJA_PREGUNTA, 220, 210, 200, TEXTO_SALIR, 350, 261, -1},
      // The message of the example: only columns 279..359, rows 274..294.
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 279, 274, 1},
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 359, 294, 1},
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 319, 273, -1},
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 278, 280, -1},
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 360, 280, -1},
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 319, 295, -1},
      {GUI_CAJA_MENSAJE, 240, 190, 159, TEXTO_ERROR, 319, 250, -1},
   };
   Fuente f = fuente_marca();
   for (const Caso &k : casos) {
      Caja c = GUI_caja_geometria(k.x, k.y, k.ancho, &f, k.texto);
      EXPECT_EQ(k.boton, GUI_caja_boton_en(c, k.tipo, k.mx, k.my)) << "(" << k.mx << ", " << k.my << ")";
   }
}

TEST(ZonaGuardada, DevuelveExactamenteLoQueHabia)
{
   Fuente f = fuente_marca();
   pantalla_falsa(640, 480);
   pinta_fondo(screen, 1);
   BITMAP *antes = copia_bitmap(screen);
   Caja c = GUI_caja_geometria(240, 190, 159, &f, TEXTO_ERROR);
   ZonaGuardada z = GUI_guarda_zona(240, 190, 160, c.B - 190 + 1, screen);
   ASSERT_NE(nullptr, z.copia);
   EXPECT_EQ(160, z.copia->w);   // the saved area of the example: 160 x 115
   EXPECT_EQ(115, z.copia->h);
   GUI_caja_dibuja(c, 159, GUI_CAJA_MENSAJE, &f, "Error", TEXTO_ERROR, screen);
   GUI_caja_pulsa(c, GUI_CAJA_MENSAJE, 1, &f, screen);
   EXPECT_GT(pixeles_distintos(antes, screen), 160 * 100);
   GUI_repone_zona(z, screen);
   EXPECT_EQ(0, pixeles_distintos(antes, screen));
   destroy_bitmap(antes);
}

TEST(ZonaGuardada, CajaMayorQueElDestino)
{
   // A box far wider than any bitmap (the whole of it would not even fit in
   // memory) saves only what lies inside the destination, and gives it back.
   struct Caso { int x, y, w, h; int ox, oy, cw, ch; };
   const Caso casos[] = {
      {-1000000000, 100, 2000000641, 115, 0, 100, 320, 115},
      {-50, -60, 100, 100, 0, 0, 50, 40},
      {300, 200, 1000000, 1000000, 300, 200, 20, 40},
      {100, 10, 2147483647, 2147483647, 100, 10, 220, 230},
   };
   Fuente f = fuente_marca();
   pantalla_falsa(320, 240);
   for (const Caso &k : casos) {
      pinta_fondo(screen, 2);
      BITMAP *antes = copia_bitmap(screen);
      ZonaGuardada z = GUI_guarda_zona(k.x, k.y, k.w, k.h, screen);
      ASSERT_NE(nullptr, z.copia) << k.x;
      EXPECT_EQ(k.ox, z.x);
      EXPECT_EQ(k.oy, z.y);
      EXPECT_EQ(k.cw, z.copia->w);
      EXPECT_EQ(k.ch, z.copia->h);
      rectfill(screen, 0, 0, 319, 239, 5);
      GUI_repone_zona(z, screen);
      // Inside the saved rectangle everything is back; outside, nothing moved.
      for (int y = 0; y < 240; y++)
         for (int x = 0; x < 320; x++) {
            bool dentro = x >= k.ox && x < k.ox + k.cw && y >= k.oy && y < k.oy + k.ch;
            ASSERT_EQ(dentro ? getpixel(antes, x, y) : 5, getpixel(screen, x, y)) << x << "," << y;
         }
      destroy_bitmap(antes);
   }
   // The huge box itself: drawn and put back on the same destination.
   pinta_fondo(screen, 3);
   BITMAP *antes = copia_bitmap(screen);
   Caja c = GUI_caja_geometria(-1000000000, 60, 2000000320, &f, "Texto");
   EXPECT_EQ(160, c.cx);
   ZonaGuardada z = GUI_guarda_zona(-1000000000, 60, 2000000321, c.B - 60 + 1, screen);
   GUI_caja_dibuja(c, 2000000320, GUI_CAJA_PREGUNTA, &f, "Grande", "Texto", screen);
   EXPECT_EQ(gris(255), getpixel(screen, 160 - 72, c.B - 34));   // "Sí" is on the screen
   GUI_repone_zona(z, screen);
   EXPECT_EQ(0, pixeles_distintos(antes, screen));
   destroy_bitmap(antes);
}

TEST(ZonaGuardada, NadaQueGuardarNoTocaElDestino)
{
   pantalla_falsa(100, 100);
   pinta_fondo(screen, 4);
   BITMAP *antes = copia_bitmap(screen);
   struct Caso { int x, y, w, h; };
   const Caso casos[] = {{200, 10, 50, 50}, {10, -80, 50, 50}, {10, 10, 0, 5}, {10, 10, -30, 5}};
   for (const Caso &k : casos) {
      ZonaGuardada z = GUI_guarda_zona(k.x, k.y, k.w, k.h, screen);
      EXPECT_EQ(nullptr, z.copia);
      GUI_repone_zona(z, screen);
   }
   // A copy that could not be made (no memory) is the same case.
   ZonaGuardada sin_copia = {nullptr, 10, 10};
   GUI_repone_zona(sin_copia, screen);
   EXPECT_EQ(0, pixeles_distintos(antes, screen));
   destroy_bitmap(antes);
}

#if defined(__SANITIZE_ADDRESS__)
#define CON_SANEADO 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CON_SANEADO 1
#endif
#endif

// Without memory for the copy nothing is saved and nothing breaks: the
// address space is capped just above what the process holds, in a child.
static void sin_memoria_para_la_copia()
{
   BITMAP *grande = create_bitmap(4000, 4000);
   if (!grande) std::exit(3);
   clear_to_color(grande, 9);
   long paginas = 0;
   FILE *f = std::fopen("/proc/self/statm", "r");
   if (!f || std::fscanf(f, "%ld", &paginas) != 1) std::exit(4);
   std::fclose(f);
   struct rlimit limite;
   limite.rlim_cur = limite.rlim_max = (rlim_t)paginas * sysconf(_SC_PAGESIZE) + 4 * 1024 * 1024;
   if (setrlimit(RLIMIT_AS, &limite) != 0) std::exit(5);
   ZonaGuardada z = GUI_guarda_zona(-10, -10, 5000, 5000, grande);
   if (z.copia) std::exit(6);   // the cap did not bite: the test proves nothing
   GUI_repone_zona(z, grande);
   if (getpixel(grande, 0, 0) != 9 || getpixel(grande, 3999, 3999) != 9) std::exit(7);
   std::exit(0);
}

TEST(ZonaGuardadaMuerte, SinMemoriaNoSeGuardaNadaYNoFalla)
{
#ifdef CON_SANEADO
   GTEST_SKIP() << "the address sanitizer needs more address space than the cap leaves";
#endif
   EXPECT_EXIT(sin_memoria_para_la_copia(), ::testing::ExitedWithCode(0), "");
}
