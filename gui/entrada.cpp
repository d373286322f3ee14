// One-line text input: the field (a black box with a bevelled border, typing,
// Backspace, Enter) and the titled dialog that asks for a line of text.

#include "gui/entrada.h"

#include <cstring>   // Required for: memcpy()

#include "gui/relieve.h"
#include "gui/dialogos.h"
#include "gui/runtime.h"

// ---------------------------------------------------------------------------
// Constants

static const int TECLA_ENTER = 13;
static const int TECLA_RETROCESO = 8;
// Widest field: one character less than a Cadena's 100 bytes.
static const int MAX_CAMPO = 99;

// ---------------------------------------------------------------------------
// Internal helpers

static void dibuja_cursor(CampoTexto c, BITMAP *destino)
{
   int pen = c.x + 8 * c.cuenta;
   rectfill(destino, pen, c.y + 2, pen + 8, c.y + 14, GUI_gris(204));
}

// Appends ch. cadena_anade stops at 98; the record holds 99, so a field 99
// wide takes its 99th character too and shows what it returns.
static Cadena anade_al_campo(Cadena t, char ch)
{
   if (t.longitud < 98) return cadena_anade(t, ch);
   if (t.longitud >= MAX_CAMPO) return t;
   char texto[MAX_CAMPO + 1];
   memcpy(texto, t.texto, t.longitud);
   texto[t.longitud] = ch;
   texto[t.longitud + 1] = '\0';
   return cadena_de_texto(texto);
}

// ---------------------------------------------------------------------------
// Secondary helpers

CampoTexto GUI_campo_abre(int x, int y, int n, BITMAP *destino)
{
   rectfill(destino, x, y, x + 8 * n - 1, y + 15, GUI_gris(0));
   rect(destino, x - 1, y - 1, x + 8 * n, y + 16, GUI_gris(51));
   rect(destino, x - 2, y - 2, x + 8 * n + 1, y + 17, GUI_gris(102));

   CampoTexto c;
   c.x = x;
   c.y = y;
   c.n = n;
   c.texto = cadena_vacia();
   c.cuenta = 0;
   c.terminado = 0;
   if (c.cuenta < c.n) dibuja_cursor(c, destino);
   return c;
}

CampoTexto GUI_campo_tecla(CampoTexto c, int k, const Fuente *fuente, BITMAP *destino)
{
   if (c.terminado) return c;
   if (k == TECLA_ENTER) {
      c.terminado = 1;
      return c;
   }
   int pen = c.x + 8 * c.cuenta;
   if (k == TECLA_RETROCESO) {
      if (c.cuenta > 0) {
         pen -= 8;
         // The last cell and, when it is shown, the cursor to its right.
         rectfill(destino, pen, c.y, c.cuenta < c.n ? pen + 16 : pen + 8, c.y + 15, GUI_gris(0));
         c.texto = cadena_borra_ultimo(c.texto);
         c.cuenta--;
      }
   } else if (k >= 32 && k <= 255 && c.cuenta < c.n) {
      rectfill(destino, pen, c.y + 2, pen + 8, c.y + 14, GUI_gris(0));   // the cursor
      c.texto = anade_al_campo(c.texto, (char)k);
      GUI_texto(c.x, c.y, GUI_gris(255), fuente, c.texto.texto, destino);
      c.cuenta++;
   }
   // Control keys, keys without a character, and printable keys on a full
   // field change nothing.
   if (c.cuenta < c.n) dibuja_cursor(c, destino);
   return c;
}

int GUI_pide_cadena_dibuja(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino)
{
   int ultima = GUI_maqueta_texto(x, y, w, fuente, texto, GUI_ROMPE_ANTES_ESPACIOS, NULL);
   GUI_ventana(x, y, w, ultima + 54 - y, fuente, titulo, destino);
   GUI_maqueta_texto(x, y, w, fuente, texto, GUI_ROMPE_ANTES_ESPACIOS, destino);
   return ultima;
}

// ---------------------------------------------------------------------------
// Public functions

Cadena GUI_campo_texto(int x, int y, int n, const Fuente *fuente, BITMAP *fondo)
{
   if (n > MAX_CAMPO) GUI_error("Cadena muy larga.");
   scare_mouse();
   if (fondo != screen) blit(fondo, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   CampoTexto c = GUI_campo_abre(x, y, n, screen);
   while (!c.terminado)
      c = GUI_campo_tecla(c, GUI_lee_tecla(), fuente, screen);
   unscare_mouse();
   return c.texto;
}

Cadena GUI_pide_cadena(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino)
{
   scare_mouse();
   int ultima = GUI_maqueta_texto(x, y, w, fuente, texto, GUI_ROMPE_ANTES_ESPACIOS, NULL);
   int B = ultima + 54;
   ZonaGuardada zona = GUI_guarda_zona(x, y, w + 1, B - y + 1, destino);
   GUI_pide_cadena_dibuja(x, y, w, fuente, titulo, texto, destino);
   unscare_mouse();

   Cadena r = GUI_campo_texto(x + 10, ultima + 20, (w - 20) / 8, fuente, destino);

   scare_mouse();
   GUI_repone_zona(zona, destino);
   unscare_mouse();
   return r;
}
