// Bevelled look: buttons, the window frame and the word layout, pixel by pixel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/relieve.h"
#include "tests/unit/apoyo.h"

namespace {

// Every glyph but 0 and the space is a solid 8 x 16 block: a label's cells
// are exact rectangles.
Fuente fuente_bloque()
{
   Fuente f;
   // Glyph c owns bytes 16 * c to 16 * c + 15, one byte per pixel row, so 0xFF in all sixteen rows
   // fills the cell. The space stays blank so that gaps between words remain visible as gaps.
   for (int c = 0; c < 256; c++)
      for (int j = 0; j < 16; j++) f.datos[16 * c + j] = (c == 0 || c == ' ') ? 0 : 0xFF;
   return f;
}

// Every glyph but 0, the space included, is the single top-left pixel of its
// cell: each character drawn leaves one pixel at its cell's corner, so any
// space drawn would show.
Fuente fuente_marca()
{
   Fuente f;
   // Bit 7 is the leftmost pixel of a row, so 0x80 in row 0 alone marks the cell's corner and the
   // other fifteen rows stay empty.
   for (int c = 0; c < 256; c++)
      for (int j = 0; j < 16; j++) f.datos[16 * c + j] = (c != 0 && j == 0) ? 0x80 : 0;
   return f;
}

// Pixels as (x, y) pairs. Being a set, it ignores drawing order and repeated drawing, and
// comparing two of them reveals missing and stray pixels alike.
typedef std::set<std::pair<int, int>> Puntos;

// Scans the whole bitmap for an exact colour index. For a sub-bitmap the coordinates count from
// its own corner, not from the screen's.
Puntos pixeles_de_color(BITMAP *b, int color)
{
   Puntos p;
   for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
         if (getpixel(b, x, y) == color) p.insert({x, y});
   return p;
}

// A word as it should appear: the top-left pixel of its first cell and its number of characters.
struct Palabra { int x, y; int letras; };

// The pixels fuente_marca should leave for these words, one per character, 8 apart. {8, 28, 4}
// gives (8, 28), (16, 28), (24, 28) and (32, 28).
Puntos celdas_de(const std::vector<Palabra> &palabras)
{
   Puntos p;
   for (const Palabra &w : palabras)
      for (int i = 0; i < w.letras; i++) p.insert({w.x + 8 * i, w.y});
   return p;
}

// Left, top, right and bottom of the pixels of `color` (-1s if none).
struct Caja4 { int x1, y1, x2, y2; };
// Bounds are inclusive. Coordinates are never negative, so -1 can stand for "not set yet" and the
// first pixel found sets all four sides.
Caja4 extension(BITMAP *b, int color)
{
   Caja4 c = {-1, -1, -1, -1};
   for (const auto &p : pixeles_de_color(b, color)) {
      if (c.x1 < 0 || p.first < c.x1) c.x1 = p.first;
      if (c.x2 < 0 || p.first > c.x2) c.x2 = p.first;
      if (c.y1 < 0 || p.second < c.y1) c.y1 = p.second;
      if (c.y2 < 0 || p.second > c.y2) c.y2 = p.second;
   }
   return c;
}

// g is a grey level, or -1 for an untouched pixel of the cleared bitmap.
struct PixelGris { int x, y, g; const char *que; };

// The table holds grey levels and gris() turns them into the colour to compare. Rows with -1
// expect index 0, so the bitmap must have been cleared before drawing. A failing row does not stop
// the rest.
void comprueba_pixeles(const std::vector<PixelGris> &tabla, BITMAP *b)
{
   for (const PixelGris &p : tabla)
      EXPECT_EQ(p.g < 0 ? 0 : gris(p.g), getpixel(b, p.x, p.y)) << p.que << " (" << p.x << ", " << p.y << ")";
}

}  // namespace

// Light edges are 255 and 204, dark ones 51 and 102, over a 153 face. The probes at the top right
// and bottom left pin where the light strokes stop: those corner pixels keep the face grey. The
// empty label leaves the face free for probing.
TEST(Boton, ElevadoEsquinasYBiseles)
{
   pantalla_falsa(100, 60);
   Fuente f = fuente_bloque();
   // Both corners are inclusive: x2 and y2 are the last column and row drawn, and one pixel
   // further must be untouched.
   const int x1 = 10, y1 = 10, x2 = 80, y2 = 40;
   GUI_boton(x1, y1, x2, y2, 0, &f, "", screen);
   comprueba_pixeles({
      {x1, y1, 255, "esquina superior izquierda"}, {x2, y2, 51, "esquina inferior derecha"},
      {x2, y1, 153, "esquina superior derecha"},   {x1, y2, 153, "esquina inferior izquierda"},
      {x2 - 1, y1, 255, "fila superior"},          {x1, y2 - 1, 255, "columna izquierda"},
      {x1 + 1, y1 + 1, 204, "segundo bisel"},      {x2 - 2, y1 + 1, 204, "fin del segundo bisel"},
      {x2 - 1, y1 + 1, 153, "tras el segundo bisel"}, {x1 + 1, y2 - 2, 204, "segundo bisel izquierdo"},
      {x1 + 1, y2 - 1, 153, "bajo el segundo bisel"}, {x1 + 1, y2, 51, "fila inferior"},
      {x2, y1 + 1, 51, "columna derecha"},         {x1 + 2, y2 - 1, 102, "sombra inferior"},
      {x2 - 1, y2 - 1, 102, "sombra esquina"},     {x2 - 1, y1 + 2, 102, "sombra derecha"},
      {x1 + 30, y1 + 15, 153, "cara"},             {x1 - 1, y1, -1, "fuera"}, {x2 + 1, y2, -1, "fuera"},
   }, screen);
}

// Pressed, the bevels give way to two closed rings, 0 outside and 51 inside, around a darker 102
// face.
TEST(Boton, PulsadoDosMarcos)
{
   pantalla_falsa(100, 60);
   Fuente f = fuente_bloque();
   GUI_boton(10, 10, 80, 40, 1, &f, "", screen);
   comprueba_pixeles({
      {10, 10, 0, "marco exterior"}, {80, 40, 0, "marco exterior"}, {80, 10, 0, "marco exterior"},
      {11, 11, 51, "marco interior"}, {79, 39, 51, "marco interior"}, {12, 12, 102, "cara"},
      {45, 25, 102, "cara"},
   }, screen);
   // Any non-zero value is pressed.
   GUI_boton(10, 10, 80, 40, -7, &f, "", screen);
   // The earlier pressed drawing cannot hide a mistake here: taken as raised, -7 would have
   // repainted this corner 255.
   EXPECT_EQ(gris(0), getpixel(screen, 10, 10));
}

// The 9 characters take 72 pixels. Across 200 to 439 the label starts at 200 + 239 / 2 - 36 = 283,
// with integer division. Its 16 rows, 179 to 194, leave two free above and two below.
TEST(Boton, EtiquetaEnElMismoSitioEnLosDosEstados)
{
   pantalla_falsa(640, 480);
   Fuente f = fuente_bloque();
   for (int pulsado = 0; pulsado <= 1; pulsado++) {
      clear(screen);
      GUI_boton(200, 177, 439, 196, pulsado, &f, "640 x 480", screen);
      // Black inside the button's two outer rings is the label alone (a
      // pressed button's outline is black too).
      BITMAP *cara = create_sub_bitmap(screen, 202, 179, 236, 16);
      // The view starts at (202, 179), so those offsets are added back below. With no black found,
      // the -1s would give 201 and 178 and the checks would fail.
      Caja4 t = extension(cara, gris(0));
      // The sub-bitmap shares the screen's pixels, so destroying it drops the view and leaves the
      // drawing for the checks that follow.
      destroy_bitmap(cara);
      EXPECT_EQ(283, t.x1 + 202) << "pulsado " << pulsado;
      EXPECT_EQ(179, t.y1 + 179) << "pulsado " << pulsado;
      EXPECT_EQ(283 + 8 * 9 - 1, t.x2 + 202) << "pulsado " << pulsado;
      EXPECT_EQ(194, t.y2 + 179) << "pulsado " << pulsado;
      // Nothing black above or left of the label but the outline.
      EXPECT_EQ(pulsado ? gris(51) : gris(204), getpixel(screen, 283, 178));
      // The column just left of the label, which lies inside the view but is worth its own check
      // at mid height.
      EXPECT_NE(gris(0), getpixel(screen, 282, 185));
   }
}

TEST(Boton, EtiquetaMasAnchaSobresaleIgualPorLosLados)
{
   pantalla_falsa(300, 60);
   Fuente f = fuente_bloque();
   GUI_boton(100, 10, 132, 40, 0, &f, "ABCDEFGHIJ", screen);
   Caja4 t = extension(screen, gris(0));
   // Ten letters cover 76 to 155, so the overhang is 24 on the left and 23 on the right. Integer
   // halving is why a difference of 1 is allowed.
   int izquierda = 100 - t.x1, derecha = t.x2 - 132;
   EXPECT_GT(izquierda, 0);
   EXPECT_LE(std::abs(izquierda - derecha), 1);
   EXPECT_EQ(76, t.x1);   // 100 + 16 - 40: drawn, not clipped to the button
}

// Each row's text starts with the number of the stroke it probes. "Fin", "principio" and "antes"
// rows pin where a stroke ends or starts, and the diagonal corners pin which of two meeting
// strokes owns the shared pixel. Around the white title strip the greys darken outwards: 204, 153,
// 102, 51.
TEST(Marco, LosVeintiochoTrazos)
{
   pantalla_falsa(200, 160);
   Fuente f = fuente_bloque();
   const int X = 10, Y = 20, R = 110, B = 100;
   GUI_marco(X, Y, R, B, R - X, &f, "", screen);
   comprueba_pixeles({
      {X + 50, Y + 50, 153, "1 cuerpo"},
      {X, Y, 51, "2 contorno"}, {R, B, 51, "2 contorno"}, {X, Y + 50, 51, "2 contorno"}, {R, Y + 50, 51, "2 contorno"},
      {X + 4, Y + 50, 51, "3 contorno interior"}, {R - 4, Y + 50, 51, "3"}, {X + 50, Y + 4, 51, "3"}, {X + 50, B - 4, 51, "3"},
      {X + 5, Y + 50, 102, "4 cliente"}, {X + 50, Y + 27, 102, "4"}, {X + 50, B - 5, 102, "4"}, {R - 5, Y + 50, 102, "4"},
      {X + 50, Y + 1, 204, "5"}, {R - 2, Y + 1, 204, "5 fin"}, {R - 1, Y + 1, 153, "5 tras el fin"},
      {X + 1, Y + 50, 204, "6"}, {X + 1, B - 2, 204, "6 fin"}, {X + 1, B - 1, 102, "6 tras el fin (11)"},
      {X + 50, B - 3, 204, "7"}, {X + 4, B - 3, 204, "7 principio"}, {X + 3, B - 3, 153, "7 antes"},
      {R - 3, Y + 50, 204, "8"}, {R - 3, Y + 3, 153, "8 antes"}, {R - 3, B - 3, 204, "8 fin"},
      {X + 50, Y + 3, 102, "9"}, {R - 4, Y + 3, 102, "9 fin"},
      {X + 3, Y + 50, 102, "10"}, {X + 3, B - 4, 102, "10 fin"},
      {X + 50, B - 1, 102, "11"}, {R - 1, B - 1, 102, "11 fin"},
      {R - 1, Y + 50, 102, "12"}, {R - 1, Y + 2, 102, "12 principio"},
      {X + 50, Y + 15, 255, "13 título"}, {X + 9, Y + 8, 255, "13 esquina"},
      {X + 50, Y + 23, 204, "14"}, {X + 50, Y + 24, 153, "15"}, {X + 50, Y + 25, 102, "16"}, {X + 50, Y + 26, 51, "17"},
      {X + 50, Y + 7, 204, "18"}, {X + 50, Y + 6, 153, "19"}, {X + 50, Y + 5, 102, "20"},
      {X + 5, Y + 15, 51, "21"}, {R - 5, Y + 15, 51, "22"}, {X + 6, Y + 15, 102, "23"}, {R - 6, Y + 15, 102, "24"},
      {X + 7, Y + 15, 153, "25"}, {R - 7, Y + 15, 153, "26"}, {X + 8, Y + 15, 204, "27"}, {R - 8, Y + 15, 204, "28"},
      {X + 8, Y + 7, 204, "esquina diagonal 18"}, {X + 7, Y + 6, 153, "esquina diagonal 19"},
      {X + 8, Y + 24, 153, "esquina diagonal 15"}, {R - 8, Y + 23, 204, "esquina diagonal 28"},
      {X + 6, Y + 26, 51, "esquina diagonal 17"}, {X - 1, Y, -1, "fuera"}, {R + 1, B, -1, "fuera"}, {X, B + 1, -1, "fuera"},
   }, screen);
}

TEST(Marco, CadaGrisSePideAlPaletaVigente)
{
   // A palette whose greys sit at other entries: the frame must follow it.
   PALETTE pal;
   // Pure red everywhere first, so that the six entries written next are the palette's only greys.
   for (int i = 0; i < 256; i++) { pal[i].r = 63; pal[i].g = 0; pal[i].b = 0; }
   const int niveles[6] = {0, 51, 102, 153, 204, 255};
   // Palette components run from 0 to 63, hence the shift: 153 becomes 38 and 255 becomes 63.
   // Levels 0 to 255 land in entries 20 to 25 in order.
   for (int i = 0; i < 6; i++) pal[20 + i].r = pal[20 + i].g = pal[20 + i].b = niveles[i] >> 2;
   pantalla_falsa(200, 160);
   select_palette(pal);   // the palette makecol works with, no hardware
   Fuente f = fuente_bloque();
   GUI_marco(10, 20, 110, 100, 100, &f, "", screen);
   EXPECT_EQ(23, getpixel(screen, 60, 70));   // 153
   EXPECT_EQ(21, getpixel(screen, 10, 20));   // 51
   EXPECT_EQ(25, getpixel(screen, 60, 35));   // 255
   // Back to the earlier palette for a second drawing: a frame that kept the colours looked up in
   // the first one would fail the last check.
   unselect_palette();
   clear(screen);
   GUI_marco(10, 20, 110, 100, 100, &f, "", screen);
   EXPECT_EQ(gris(153), getpixel(screen, 60, 70));
}

// The third and fourth arguments are distances to the far corner, not sizes: 160 + 319 = 479 and
// 140 + 199 = 339, both inclusive, which makes 320 x 200 pixels.
TEST(Ventana, OcupaSuRectanguloYCentraElTitulo)
{
   pantalla_falsa(640, 480);
   Fuente f = fuente_bloque();
   // The literal is split after \xA0 because a hex escape takes all the hex digits that follow,
   // and the "f" would be swallowed.
   const char *titulo = "Elecci\xA2n de resoluci\xA2n gr\xA0" "fica";
   // The title positions below rest on this length: 30 * 8 = 240 pixels, starting at 160 + 319 / 2
   // - 120 = 199. Another length would make them meaningless, so the test stops here.
   ASSERT_EQ(30u, strlen(titulo));
   GUI_ventana(160, 140, 319, 199, &f, titulo, screen);
   // Starts inside out, so the first painted pixel sets all four sides. extension() would not do,
   // as it looks for a single colour and here any non-zero pixel counts.
   Caja4 todo = {640, 480, -1, -1};
   for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
         if (getpixel(screen, x, y) != 0) {
            todo.x1 = std::min(todo.x1, x); todo.y1 = std::min(todo.y1, y);
            todo.x2 = std::max(todo.x2, x); todo.y2 = std::max(todo.y2, y);
         }
   EXPECT_EQ(160, todo.x1);
   EXPECT_EQ(140, todo.y1);
   EXPECT_EQ(479, todo.x2);
   EXPECT_EQ(339, todo.y2);
   Caja4 t = extension(screen, gris(0));
   EXPECT_EQ(199, t.x1);
   EXPECT_EQ(149, t.y1);
   EXPECT_EQ(199 + 8 * 30 - 1, t.x2);
}

// Text starts at (X + 8, Y + 28), lines are 16 apart and characters 8. The first case follows from
// that: "No" at 248, then 248 + 2 * 8 + 8 = 272 for "se".
TEST(Maqueta, PosicionDeLasPalabras)
{
   struct Caso {
      const char *nombre;
      int X, Y, ancho;
      std::string texto;
      int variante;
      std::vector<Palabra> palabras;
      // The y of the last line, which the function returns. Empty text still counts as one line:
      // 60 + 28 = 88.
      int ultima;
   };
   const std::string largo26 = "abcdefghijklmnopqrstuvwxyz";
   // Words are cut at 19 letters: the 26-letter one draws 19, and the 20 m's lose one. Character
   // 170 is a break in two variants and an ordinary glyph in the field's, hence its single
   // 10-letter word. With two spaces at the limit, "efg" starts at 16, not 8. For the field's
   // limit, width 47 gives 40, exactly where "abcd" ends (8 + 32), while width 46 gives 39 and
   // pushes it down.
   const Caso casos[] = {
      {"mensaje en tres líneas", 240, 190, 159, "No se pudo activar el modo 640 x 480 x 8 bpp", GUI_ROMPE_ANTES,
       {{248, 218, 2}, {272, 218, 2}, {296, 218, 4}, {336, 218, 7}, {248, 234, 2}, {272, 234, 4},
        {312, 234, 3}, {344, 234, 1}, {360, 234, 3}, {248, 250, 1}, {264, 250, 1}, {280, 250, 3}}, 250},
      {"170 rompe tras la palabra", 100, 100, 200, "Hola\xAAmundo", GUI_ROMPE_DESPUES,
       {{108, 128, 4}, {108, 144, 5}}, 144},
      {"170 rompe ante la palabra", 100, 100, 200, "Hola\xAAmundo", GUI_ROMPE_ANTES,
       {{108, 144, 4}, {148, 144, 5}}, 144},
      {"170 corriente en el campo", 100, 100, 200, "Hola\xAAmundo", GUI_ROMPE_ANTES_ESPACIOS,
       {{108, 128, 10}}, 128},
      {"palabra larga, tras", 100, 100, 100, largo26 + " abc", GUI_ROMPE_DESPUES,
       {{108, 144, 19}, {108, 160, 3}}, 160},
      {"palabra larga, ante", 100, 100, 100, largo26 + " abc", GUI_ROMPE_ANTES,
       {{108, 144, 19}, {108, 160, 3}}, 160},
      {"palabra larga, campo", 100, 100, 100, largo26 + " abc", GUI_ROMPE_ANTES_ESPACIOS,
       {{108, 144, 19}, {108, 160, 3}}, 160},
      {"dos espacios al límite, tras", 0, 0, 47, "abcd  efg", GUI_ROMPE_DESPUES,
       {{8, 28, 4}, {16, 44, 3}}, 44},
      {"dos espacios al límite, ante", 0, 0, 47, "abcd  efg", GUI_ROMPE_ANTES,
       {{8, 28, 4}, {16, 44, 3}}, 44},
      {"dos espacios al límite, campo", 0, 0, 47, "abcd  efg", GUI_ROMPE_ANTES_ESPACIOS,
       {{8, 28, 4}, {16, 44, 3}}, 44},
      // In the field's prompt a word that ends on the limit (x + w - 7)
      // stays; one pixel past it, it starts a new line even from an empty one.
      {"límite del campo, justo", 0, 0, 47, "abcd", GUI_ROMPE_ANTES_ESPACIOS, {{8, 28, 4}}, 28},
      {"límite del campo, un píxel más", 0, 0, 46, "abcd", GUI_ROMPE_ANTES_ESPACIOS, {{8, 44, 4}}, 44},
      {"límite del campo, segunda palabra", 0, 0, 63, "ab abc ab", GUI_ROMPE_ANTES_ESPACIOS,
       {{8, 28, 2}, {32, 28, 3}, {8, 44, 2}}, 44},
      {"texto vacío", 50, 60, 100, "", GUI_ROMPE_DESPUES, {}, 88},
      {"bytes altos", 0, 0, 200, "\xA4o\xA1o \xA8y?", GUI_ROMPE_ANTES, {{8, 28, 4}, {48, 28, 3}}, 28},
      {"19 letras justas", 0, 0, 400, std::string(19, 'k') + " " + std::string(20, 'm'), GUI_ROMPE_ANTES,
       {{8, 28, 19}, {168, 28, 19}}, 28},
   };
   // With this font a drawn space would add a pixel that celdas_de() does not expect.
   Fuente f = fuente_marca();
   pantalla_falsa(640, 480);
   for (const Caso &c : casos) {
      clear(screen);
      // A NULL bitmap measures without drawing, and must return the same y as the drawing call
      // below.
      EXPECT_EQ(c.ultima, GUI_maqueta_texto(c.X, c.Y, c.ancho, &f, c.texto.c_str(), c.variante, NULL)) << c.nombre;
      // This works because gris(0) is a different index from the 0 that clear() leaves.
      EXPECT_EQ(0, (int)pixeles_de_color(screen, gris(0)).size()) << c.nombre << ": medir no dibuja";
      EXPECT_EQ(c.ultima, GUI_maqueta_texto(c.X, c.Y, c.ancho, &f, c.texto.c_str(), c.variante, screen)) << c.nombre;
      EXPECT_EQ(celdas_de(c.palabras), pixeles_de_color(screen, gris(0))) << c.nombre;
   }
}

// The bottom edge lies 26 pixels below the last line's y. Empty text at y 30 has its line at 58
// and its edge at 84; two lines from y 100 end at 144 and 170.
TEST(Cartel, AltoSegunElTexto)
{
   struct Caso { const char *texto; int x, y, ancho, borde_inferior; };
   const Caso casos[] = {
      {"", 20, 30, 100, 84},
      {"Hola\xAAmundo", 100, 100, 200, 170},
      {"abcdefghijklmnopqrstuvwxyz abc", 100, 100, 100, 186},
   };
   Fuente f = fuente_marca();
   pantalla_falsa(400, 300);
   for (const Caso &c : casos) {
      clear(screen);
      GUI_cartel(c.x, c.y, c.ancho, &f, "T", c.texto, screen);
      // Outline grey on this row and an untouched pixel on the next one fix the height exactly.
      EXPECT_EQ(gris(51), getpixel(screen, c.x + 40, c.borde_inferior)) << c.texto;
      EXPECT_EQ(gris(51), getpixel(screen, c.x + c.ancho, c.borde_inferior)) << c.texto;
      EXPECT_EQ(0, getpixel(screen, c.x + 40, c.borde_inferior + 1)) << c.texto;
      EXPECT_EQ(gris(255), getpixel(screen, c.x + 40, c.y + 15)) << c.texto;   // the frame's title strip
   }
   // The words over the frame, at their places.
   clear(screen);
   GUI_cartel(100, 100, 200, &f, "", "Hola\xAAmundo", screen);
   EXPECT_EQ(gris(0), getpixel(screen, 108, 128));
   EXPECT_EQ(gris(0), getpixel(screen, 108, 144));
   EXPECT_EQ(gris(0), getpixel(screen, 140, 144));
   // Were the break taken before "Hola", both words would share this line and "mundo" would start
   // at 148. Body grey here shows that the break comes after the word.
   EXPECT_EQ(gris(153), getpixel(screen, 148, 144));
}
