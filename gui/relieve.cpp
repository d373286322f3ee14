// Bevelled look shared by every widget: push buttons, the titled window frame
// and the word layout of body texts. Each grey follows the palette in force
// when it is drawn: makecol's answer is kept until the palette changes
// (makecol searches the whole palette, and a frame asks for hundreds).

#include "gui/relieve.h"

#include <cstring>   // Required for: strlen(), memcmp(), memcpy(), memset()

// ---------------------------------------------------------------------------
// Constants

// Bytes of a word that are kept; the rest of a longer word is dropped.
static const int MAX_PALABRA = 19;
// Byte that separates words like a space and also breaks the line.
static const unsigned char SALTO_LINEA = 170;

// ---------------------------------------------------------------------------
// Internal helpers

static int negro() { return GUI_gris(0); }

// ---------------------------------------------------------------------------
// Public functions

GUI_ClavePaleta GUI_clave_paleta_vacia()
{
   GUI_ClavePaleta c;
   std::memset(&c, 0, sizeof c);
   c.profundidad = -1;
   return c;
}

int GUI_misma_paleta(GUI_ClavePaleta &clave)
{
   int profundidad = get_color_depth();
   if (!rgb_map && clave.profundidad == profundidad &&
       std::memcmp(clave.paleta, _current_palette, sizeof(PALETTE)) == 0)
      return 1;
   std::memcpy(clave.paleta, _current_palette, sizeof(PALETTE));
   clave.profundidad = profundidad;
   return 0;
}

int GUI_gris(int g)
{
   static GUI_ClavePaleta clave = GUI_clave_paleta_vacia();
   static int grises[256];   // makecol(g, g, g) on the palette noted in `clave`, or -1
   if (g < 0 || g > 255) return makecol(g, g, g);
   if (!GUI_misma_paleta(clave))
      for (int &v : grises) v = -1;
   if (grises[g] < 0) grises[g] = makecol(g, g, g);
   return grises[g];
}

void GUI_boton(int x1, int y1, int x2, int y2, int pulsado, const Fuente *fuente, const char *texto, BITMAP *destino)
{
   if (pulsado == 0) {
      rectfill(destino, x1, y1, x2, y2, GUI_gris(153));
      hline(destino, x1, y1, x2 - 1, GUI_gris(255));
      vline(destino, x1, y1, y2 - 1, GUI_gris(255));
      hline(destino, x1 + 1, y1 + 1, x2 - 2, GUI_gris(204));
      vline(destino, x1 + 1, y1 + 1, y2 - 2, GUI_gris(204));
      hline(destino, x1 + 1, y2, x2, GUI_gris(51));
      vline(destino, x2, y1 + 1, y2, GUI_gris(51));
      hline(destino, x1 + 2, y2 - 1, x2 - 1, GUI_gris(102));
      vline(destino, x2 - 1, y1 + 2, y2 - 1, GUI_gris(102));
   } else {
      rectfill(destino, x1, y1, x2, y2, GUI_gris(102));
      rect(destino, x1, y1, x2, y2, GUI_gris(0));
      rect(destino, x1 + 1, y1 + 1, x2 - 1, y2 - 1, GUI_gris(51));
   }
   int tx = x1 + ((x2 - x1) >> 1) - 4 * (int)strlen(texto);
   int ty = y1 + ((y2 - y1) >> 1) - 7;
   GUI_texto(tx, ty, negro(), fuente, texto, destino);
}

void GUI_marco(int X, int Y, int R, int B, int ancho, const Fuente *fuente, const char *titulo, BITMAP *destino)
{
   // Body, outer and inner outlines, client outline.
   rectfill(destino, X, Y, R, B, GUI_gris(153));
   rect(destino, X, Y, R, B, GUI_gris(51));
   rect(destino, X + 4, Y + 4, R - 4, B - 4, GUI_gris(51));
   rect(destino, X + 5, Y + 27, R - 5, B - 5, GUI_gris(102));
   // Raised rim and the sunken line around the inner outline.
   hline(destino, X + 1, Y + 1, R - 2, GUI_gris(204));
   vline(destino, X + 1, Y + 1, B - 2, GUI_gris(204));
   hline(destino, X + 4, B - 3, R - 3, GUI_gris(204));
   vline(destino, R - 3, Y + 4, B - 3, GUI_gris(204));
   hline(destino, X + 3, Y + 3, R - 4, GUI_gris(102));
   vline(destino, X + 3, Y + 3, B - 4, GUI_gris(102));
   hline(destino, X + 1, B - 1, R - 1, GUI_gris(102));
   vline(destino, R - 1, Y + 2, B - 1, GUI_gris(102));
   // Title strip, white in the middle and shaded towards its border.
   rectfill(destino, X + 5, Y + 5, R - 5, Y + 24, GUI_gris(255));
   hline(destino, X + 5, Y + 23, R - 5, GUI_gris(204));
   hline(destino, X + 5, Y + 24, R - 5, GUI_gris(153));
   hline(destino, X + 5, Y + 25, R - 5, GUI_gris(102));
   hline(destino, X + 5, Y + 26, R - 5, GUI_gris(51));
   hline(destino, X + 5, Y + 7, R - 5, GUI_gris(204));
   hline(destino, X + 5, Y + 6, R - 5, GUI_gris(153));
   hline(destino, X + 5, Y + 5, R - 5, GUI_gris(102));
   vline(destino, X + 5, Y + 5, Y + 26, GUI_gris(51));
   vline(destino, R - 5, Y + 5, Y + 26, GUI_gris(51));
   vline(destino, X + 6, Y + 6, Y + 25, GUI_gris(102));
   vline(destino, R - 6, Y + 6, Y + 25, GUI_gris(102));
   vline(destino, X + 7, Y + 7, Y + 24, GUI_gris(153));
   vline(destino, R - 7, Y + 7, Y + 24, GUI_gris(153));
   vline(destino, X + 8, Y + 8, Y + 23, GUI_gris(204));
   vline(destino, R - 8, Y + 8, Y + 23, GUI_gris(204));

   int tx = X + (ancho >> 1) - 4 * (int)strlen(titulo);
   GUI_texto(tx, Y + 9, negro(), fuente, titulo, destino);
}

int GUI_maqueta_texto(int X, int Y, int ancho, const Fuente *fuente, const char *texto, int variante, BITMAP *destino)
{
   const int limite = X + ancho - 7;   // right limit for a word's end
   const int solo_espacio = (variante == GUI_ROMPE_ANTES_ESPACIOS);
   int px = X + 8;
   int py = Y + 28;

   char palabra[MAX_PALABRA + 1];   // the kept bytes of the current word
   int n = 0;

   for (const char *p = texto; ; p++) {
      unsigned char c = (unsigned char)*p;
      int es_salto = (c == SALTO_LINEA && !solo_espacio);
      if (c != ' ' && c != '\0' && !es_salto) {
         if (n < MAX_PALABRA) palabra[n++] = (char)c;
         continue;
      }
      palabra[n] = '\0';
      int cabe = (px + 8 * n <= limite);

      if (variante == GUI_ROMPE_DESPUES) {
         if (!cabe) {
            py += 16;
            px = X + 8;
            if (destino) GUI_texto(px, py, negro(), fuente, palabra, destino);
            px += 8 * (n + 1);
         } else if (es_salto) {
            if (destino) GUI_texto(px, py, negro(), fuente, palabra, destino);
            py += 16;
            px = X + 8;
         } else {
            if (destino) GUI_texto(px, py, negro(), fuente, palabra, destino);
            px += 8 * (n + 1);
         }
      } else {
         if (!cabe || es_salto) {
            py += 16;
            px = X + 8;
         }
         if (destino) GUI_texto(px, py, negro(), fuente, palabra, destino);
         px += 8 * (n + 1);
      }

      n = 0;
      if (c == '\0') break;
   }
   return py;
}

void GUI_ventana(int x, int y, int ancho, int alto, const Fuente *fuente, const char *titulo, BITMAP *destino)
{
   scare_mouse();
   GUI_marco(x, y, x + ancho, y + alto, ancho, fuente, titulo, destino);
   unscare_mouse();
}

void GUI_cartel(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino)
{
   scare_mouse();
   int ultima = GUI_maqueta_texto(x, y, ancho, fuente, texto, GUI_ROMPE_DESPUES, NULL);
   GUI_marco(x, y, x + ancho, ultima + 26, ancho, fuente, titulo, destino);
   GUI_maqueta_texto(x, y, ancho, fuente, texto, GUI_ROMPE_DESPUES, destino);
   unscare_mouse();
}
