// Text input: the field driven key by key and the dialog's drawing, on a
// memory screen.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "gui/entrada.h"
#include "tests/unit/apoyo.h"

namespace {

// Glyph c: row 0 holds the bits of c (glyph 0 and the space empty), so the
// code drawn in a cell can be read back.
Fuente fuente_codigo()
{
   Fuente f;
   for (int c = 0; c < 256; c++)
      for (int j = 0; j < 16; j++) f.datos[16 * c + j] = (j == 0 && c != ' ') ? (unsigned char)c : 0;
   return f;
}

int codigo_en(BITMAP *b, int x, int y)
{
   int c = 0;
   for (int k = 0; k < 8; k++)
      if (getpixel(b, x + 7 - k, y) == gris(255)) c |= 1 << k;
   return c;
}

const int X = 100, Y = 50;   // first cell of the fields below

CampoTexto teclea(CampoTexto c, const std::vector<int> &teclas, const Fuente *f)
{
   for (int k : teclas) c = GUI_campo_tecla(c, k, f, screen);
   return c;
}

std::vector<int> teclas_de(const std::string &s)
{
   std::vector<int> v;
   for (char ch : s) v.push_back((unsigned char)ch);
   return v;
}

// Cursor block of cell i: 9 x 13 in grey 204 from (x + 8i, y + 2).
bool cursor_en(int i)
{
   for (int yy = Y + 2; yy <= Y + 14; yy++)
      for (int xx = X + 8 * i; xx <= X + 8 * i + 8; xx++)
         if (getpixel(screen, xx, yy) != gris(204)) return false;
   return true;
}

int pixeles_de_cursor()
{
   int n = 0;
   for (int yy = Y - 2; yy <= Y + 17; yy++)
      for (int xx = X - 2; xx <= X + 8 * 99 + 1; xx++)
         if (getpixel(screen, xx, yy) == gris(204)) n++;
   return n;
}

// Column x of the field's frame, rows y - 2..y + 17, one letter a pixel:
// '0' black, '5' grey 51, '1' grey 102, 'c' grey 204, '?' anything else.
std::string columna(int x)
{
   std::string s;
   for (int yy = Y - 2; yy <= Y + 17; yy++) {
      int p = getpixel(screen, x, yy);
      s += p == gris(0) ? '0' : p == gris(51) ? '5' : p == gris(102) ? '1' : p == gris(204) ? 'c' : '?';
   }
   return s;
}

// The inner border column right of the last cell as the field leaves it:
// its ends (rows y - 1 and y + 16) always grey 51, rows y..y + 15 given by
// `dentro`, 16 letters as in columna().
std::string borde(const std::string &dentro)
{
   return "15" + dentro + "51";
}

}  // namespace

TEST(Campo, DibujoInicial)
{
   pantalla_falsa(640, 200);
   CampoTexto c = GUI_campo_abre(X, Y, 5, screen);
   EXPECT_EQ(0, c.cuenta);
   EXPECT_EQ(0, c.terminado);
   EXPECT_EQ(0, c.texto.longitud);
   EXPECT_EQ(gris(0), getpixel(screen, X + 39, Y + 15));   // black box x..x+8n-1
   EXPECT_EQ(gris(0), getpixel(screen, X + 20, Y + 1));
   EXPECT_EQ(gris(51), getpixel(screen, X - 1, Y - 1));
   EXPECT_EQ(gris(51), getpixel(screen, X + 40, Y + 16));
   EXPECT_EQ(gris(102), getpixel(screen, X - 2, Y - 2));
   EXPECT_EQ(gris(102), getpixel(screen, X + 41, Y + 17));
   EXPECT_EQ(0, getpixel(screen, X + 42, Y));
   EXPECT_TRUE(cursor_en(0));
   EXPECT_EQ(9 * 13, pixeles_de_cursor());
}

TEST(Campo, Tecleo)
{
   struct Caso { const char *nombre; int n; std::vector<int> teclas; const char *texto; int cuenta; };
   const Caso casos[] = {
      {"a b c, retroceso, d", 47, {'a', 'b', 'c', 8, 'd'}, "abd", 3},
      {"nada", 47, {}, "", 0},
      {"retroceso en vacío", 47, {8, 8}, "", 0},
      {"teclas de control y flechas", 47, {'x', 27, 9, 0, 1, 31, 10, 'y'}, "xy", 2},
      {"campo lleno", 5, {'1', '2', '3', '4', '5', '6', '7'}, "12345", 5},
      {"lleno, retroceso y otra", 5, {'1', '2', '3', '4', '5', '6', 8, 'z'}, "1234z", 5},
      {"letras de la página 437", 47, {'a', 0xA4, 'o', 0xA0, 0xFF, 128}, "a\xA4o\xA0\xFF\x80", 6},
      {"supr y espacio", 47, {' ', 127, 'a'}, " \x7F" "a", 3},
   };
   Fuente f = fuente_codigo();
   pantalla_falsa(900, 200);
   for (const Caso &k : casos) {
      clear(screen);
      CampoTexto c = teclea(GUI_campo_abre(X, Y, k.n, screen), k.teclas, &f);
      EXPECT_EQ(0, c.terminado) << k.nombre;
      EXPECT_STREQ(k.texto, c.texto.texto) << k.nombre;
      EXPECT_EQ((int)strlen(k.texto), c.texto.longitud) << k.nombre;
      EXPECT_EQ(k.cuenta, c.cuenta) << k.nombre;
      // What the field shows is what it holds, cell by cell.
      for (int i = 0; i < k.n; i++) {
         int esperado = i < c.texto.longitud ? (unsigned char)c.texto.texto[i] : 0;
         if (esperado == ' ') esperado = 0;
         EXPECT_EQ(esperado, codigo_en(screen, X + 8 * i, Y)) << k.nombre << ", celda " << i;
      }
      EXPECT_EQ(c.cuenta < k.n, cursor_en(c.cuenta)) << k.nombre;
      EXPECT_EQ(c.cuenta < k.n ? 9 * 13 : 0, pixeles_de_cursor()) << k.nombre;
      c = GUI_campo_tecla(c, 13, &f, screen);
      EXPECT_EQ(1, c.terminado) << k.nombre;
      EXPECT_STREQ(k.texto, c.texto.texto) << k.nombre;
   }
}

TEST(Campo, TeclasIgnoradasNoCambianNada)
{
   Fuente f = fuente_codigo();
   pantalla_falsa(640, 200);
   CampoTexto c = teclea(GUI_campo_abre(X, Y, 10, screen), {'a', 'b'}, &f);
   BITMAP *antes = copia_bitmap(screen);
   for (int k : {27, 9, 0, 1, 7, 10, 12, 31}) {
      c = GUI_campo_tecla(c, k, &f, screen);
      EXPECT_EQ(0, pixeles_distintos(antes, screen)) << k;
      EXPECT_STREQ("ab", c.texto.texto) << k;
      EXPECT_EQ(2, c.cuenta);
   }
   // After Enter the field takes nothing more.
   c = GUI_campo_tecla(c, 13, &f, screen);
   c = GUI_campo_tecla(c, 'q', &f, screen);
   EXPECT_STREQ("ab", c.texto.texto);
   EXPECT_EQ(0, pixeles_distintos(antes, screen));
   destroy_bitmap(antes);
}

TEST(Campo, RetrocesoBorraLaCeldaYElCursor)
{
   Fuente f = fuente_codigo();
   pantalla_falsa(640, 200);
   CampoTexto c = teclea(GUI_campo_abre(X, Y, 10, screen), teclas_de("\xFF\xFF\xFF"), &f);
   c = GUI_campo_tecla(c, 8, &f, screen);
   EXPECT_EQ(0, codigo_en(screen, X + 16, Y));
   EXPECT_EQ(0xFF, codigo_en(screen, X + 8, Y));
   EXPECT_TRUE(cursor_en(2));
   EXPECT_EQ(9 * 13, pixeles_de_cursor());
}

TEST(Campo, BordeDerechoBajoElCursorYLosBorrados)
{
   // The cursor of the last cell is 9 pixels wide and covers the border
   // column right of the field (x + 8n); erasing it, and Backspace next to
   // it, fill that column black as they fill the cells. The outer border
   // (x + 8n + 1) is never touched: a full field's Backspace stops at x + 8n.
   Fuente f = fuente_codigo();
   pantalla_falsa(640, 200);
   const int n = 3, borde_x = X + 8 * n;
   const std::string trece_c(13, 'c'), trece_0(13, '0');
   const std::string exterior(20, '1');
   CampoTexto c = GUI_campo_abre(X, Y, n, screen);
   EXPECT_EQ(borde(std::string(16, '5')), columna(borde_x)) << "recién abierto";
   c = teclea(c, {'a', 'b'}, &f);
   EXPECT_TRUE(cursor_en(2));
   EXPECT_EQ(borde("55" + trece_c + "5"), columna(borde_x)) << "cursor en la última celda";
   c = GUI_campo_tecla(c, 'c', &f, screen);       // fills the field: cursor erased
   EXPECT_EQ(borde("55" + trece_0 + "5"), columna(borde_x)) << "campo lleno";
   c = GUI_campo_tecla(c, 8, &f, screen);         // back from full: (pen, y)-(pen + 8, y + 15)
   EXPECT_TRUE(cursor_en(2));
   EXPECT_EQ(borde("00" + trece_c + "0"), columna(borde_x)) << "retroceso desde lleno";
   EXPECT_EQ(exterior, columna(borde_x + 1)) << "retroceso desde lleno";
   c = GUI_campo_tecla(c, 8, &f, screen);         // (pen, y)-(pen + 16, y + 15)
   EXPECT_TRUE(cursor_en(1));
   EXPECT_EQ(9 * 13, pixeles_de_cursor());
   EXPECT_EQ(borde(std::string(16, '0')), columna(borde_x)) << "retroceso junto al borde";
   c = teclea(c, {8, 8}, &f);
   EXPECT_EQ(0, c.cuenta);
   EXPECT_EQ(exterior, columna(borde_x + 1));
   EXPECT_EQ("1" + std::string(18, '5') + "1", columna(X - 1)) << "el borde izquierdo no se toca";
}

TEST(Campo, NoventaYNueveCaracteres)
{
   // The widest field takes its 99th character: it shows and returns 99.
   Fuente f = fuente_codigo();
   pantalla_falsa(900, 200);
   std::string s;
   for (int i = 0; i < 100; i++) s += (char)('A' + i % 26);
   CampoTexto c = teclea(GUI_campo_abre(X, Y, 99, screen), teclas_de(s), &f);
   EXPECT_EQ(99, c.cuenta);
   EXPECT_EQ(99, c.texto.longitud);
   EXPECT_EQ(s.substr(0, 99), c.texto.texto);
   EXPECT_EQ(s[98], codigo_en(screen, X + 8 * 98, Y));
   EXPECT_EQ(0, pixeles_de_cursor());
   EXPECT_EQ(borde("55" + std::string(13, '0') + "5"), columna(X + 8 * 99));
   c = GUI_campo_tecla(c, 8, &f, screen);
   EXPECT_EQ(98, c.texto.longitud);
   EXPECT_EQ(0, codigo_en(screen, X + 8 * 98, Y));
   EXPECT_EQ(s[97], codigo_en(screen, X + 8 * 97, Y));
   EXPECT_TRUE(cursor_en(98));
   c = GUI_campo_tecla(c, '#', &f, screen);
   EXPECT_EQ('#', c.texto.texto[98]);
   EXPECT_EQ('#', codigo_en(screen, X + 8 * 98, Y));
}

TEST(Dialogo, LlamadaDeLaAplicacion)
{
   Fuente f = fuente_codigo();
   pantalla_falsa(640, 480);
   const int x = 640 / 2 - 200, y = 480 / 2 - 30;
   int L = GUI_pide_cadena_dibuja(x, y, 400, &f, "Cargar", "Introduce nombre de archivo:", screen);
   EXPECT_EQ(y + 28, L);
   // A window 401 x 83: columns x..x+400, rows y..y+82.
   EXPECT_EQ(gris(51), getpixel(screen, x, y));
   EXPECT_EQ(gris(51), getpixel(screen, x + 400, y + 82));
   EXPECT_EQ(0, getpixel(screen, x + 401, y + 82));
   EXPECT_EQ(0, getpixel(screen, x + 400, y + 83));
   // Title centred: x + 200 - 24, row y + 9.
   EXPECT_EQ(gris(0), getpixel(screen, x + 176 + 1, y + 9));   // "C" = 0x43: bit 6 is column 1
   // The field of (400 - 20) / 8 = 47 cells at (x + 10, y + 48): its frame
   // sits on the window, 2 pixels out, left edge at x + 8.
   CampoTexto c = GUI_campo_abre(x + 10, L + 20, (400 - 20) / 8, screen);
   EXPECT_EQ(47, c.n);
   EXPECT_EQ(gris(102), getpixel(screen, x + 8, L + 18));
   EXPECT_EQ(gris(102), getpixel(screen, x + 10 + 8 * 47 + 1, L + 37));
   EXPECT_EQ(gris(102), getpixel(screen, x + 5, y + 60));      // client outline still there
}

TEST(Dialogo, PromptQueRompeYPalabraLarga)
{
   struct Caso { const char *texto; int lineas_extra; };
   const Caso casos[] = {
      {"corto", 0},
      {"uno\xAA" "dos", 0},    // 170 is an ordinary byte here
      {"aaaaaaaaaa bbbbbbbbbb cccccccccc", 1},
      {"aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff", 2},
   };
   Fuente f = fuente_codigo();
   pantalla_falsa(640, 480);
   for (const Caso &k : casos) {
      clear(screen);
      int L = GUI_pide_cadena_dibuja(10, 20, 200, &f, "", k.texto, screen);
      EXPECT_EQ(20 + 28 + 16 * k.lineas_extra, L) << k.texto;
      EXPECT_EQ(gris(51), getpixel(screen, 10, L + 54)) << k.texto;
      EXPECT_EQ(0, getpixel(screen, 10, L + 55)) << k.texto;
   }
   // A 25-letter word shows its first 19 letters only.
   clear(screen);
   std::string palabra;
   for (int i = 0; i < 25; i++) palabra += (char)('a' + i);
   GUI_pide_cadena_dibuja(0, 0, 400, &f, "", palabra.c_str(), screen);
   for (int i = 0; i < 25; i++) {
      int visto = 0;
      for (int k = 0; k < 8; k++)
         if (getpixel(screen, 8 + 8 * i + 7 - k, 28) == gris(0)) visto |= 1 << k;
      EXPECT_EQ(i < 19 ? 'a' + i : 0, visto) << i;
   }
}

TEST(CampoMuerte, CienCaracteresEsFatal)
{
   Fuente f = fuente_codigo();
   EXPECT_EXIT({ dup2(2, 1); pantalla_falsa(64, 64); GUI_campo_texto(0, 0, 100, &f, screen); },
               ::testing::ExitedWithCode(127), "un error: Cadena muy larga\\.");
   EXPECT_EXIT({ dup2(2, 1); pantalla_falsa(64, 64);
                 GUI_pide_cadena(0, 0, 820, &f, "T", "t", screen); },
               ::testing::ExitedWithCode(127), "Cadena muy larga\\.");
}
