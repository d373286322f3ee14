// One-line text input: the field (a black box with a bevelled border, typing,
// Backspace, Enter) and the titled dialog that asks for a line of text.

#include "gui/entrada.h"

#include <cstring>   // Required for: memcpy()

#include "gui/consola.h"    // Required for: GUI_unicode_a_cp437()
#include "gui/relieve.h"
#include "gui/dialogos.h"
#include "gui/runtime.h"

// ---------------------------------------------------------------------------
// Constants

static const int TECLA_ENTER = 13;
// Both codes lie below 32, so neither can pass the printable test in GUI_campo_tecla and end up in
// the text.
static const int TECLA_RETROCESO = 8;
// Widest field: one character less than a Cadena's 100 bytes.
static const int MAX_CAMPO = 99;

// ---------------------------------------------------------------------------
// Internal helpers

static void dibuja_cursor(CampoTexto c, BITMAP *destino)
{
   // Cells are 8 pixels wide: with c.x 10 and three characters typed the cursor starts at column
   // 34.
   int pen = c.x + 8 * c.cuenta;
   rectfill(destino, pen, c.y + 2, pen + 8, c.y + 14, GUI_gris(204));
}

// Appends ch. cadena_anade stops at 98; the record holds 99, so a field 99
// wide takes its 99th character too and shows what it returns.
static Cadena anade_al_campo(Cadena t, char ch)
{
   if (t.longitud < 98) return cadena_anade(t, ch);
   if (t.longitud >= MAX_CAMPO) return t;
   // Reached only at length 98: ch goes to index 98 and the NUL to index 99, the last byte. ch
   // must not be 0, because cadena_de_texto measures the text with strlen.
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
   // Allegro's rectangles include both corners, hence the -1: a field of 10 characters fills
   // x..x+79. The two borders lie outside that area, so the field takes 2 more pixels on every
   // side.
   rectfill(destino, x, y, x + 8 * n - 1, y + 15, GUI_gris(0));
   rect(destino, x - 1, y - 1, x + 8 * n, y + 16, GUI_gris(51));
   rect(destino, x - 2, y - 2, x + 8 * n + 1, y + 17, GUI_gris(102));

   CampoTexto c;
   c.x = x;
   c.y = y;
   c.n = n;
   c.texto = cadena_vacia();
   // cuenta follows texto.longitud as long as n is at most 99; beyond that anade_al_campo returns
   // the text unchanged while cuenta would go on growing.
   c.cuenta = 0;
   c.terminado = 0;
   if (c.cuenta < c.n) dibuja_cursor(c, destino);
   return c;
}

// Takes the field by value and returns its new state, which the caller must keep for the next key.
// It draws straight on destino, so the callers working on the screen hide the pointer first.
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
         // The count drops only after the erase, which needs the old one to know whether a cursor
         // was showing. With n 10 and 10 typed there was none, and only x+72..x+80 is cleared.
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
   // A first pass without a bitmap only measures: the window's height depends on where the last
   // line falls, and the window has to be drawn before the words.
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
   // The field lives on the screen alone, so a dialog drawn on another bitmap is copied there
   // first; copying later would cover the field.
   if (fondo != screen) blit(fondo, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   CampoTexto c = GUI_campo_abre(x, y, n, screen);
   // Only Enter ends this loop. Esc is a control key that the field ignores, so there is no way to
   // cancel here.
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
   // The frame includes its right and bottom edges, hence the + 1 on both sizes. This must come
   // before the drawing, or the dialog itself would be saved.
   ZonaGuardada zona = GUI_guarda_zona(x, y, w + 1, B - y + 1, destino);
   GUI_pide_cadena_dibuja(x, y, w, fuente, titulo, texto, destino);
   unscare_mouse();

   // Ten pixels of margin on each side, and whole cells only: w 300 gives (300 - 20) / 8 = 35
   // characters.
   Cadena r = GUI_campo_texto(x + 10, ultima + 20, (w - 20) / 8, fuente, destino);

   scare_mouse();
   GUI_repone_zona(zona, destino);
   unscare_mouse();
   return r;
}

// Lays the buttons out from the right edge leftwards; the drawing and the click test both use it,
// so they agree. With x 0, w 300 and ultima 100, "Cancelar" takes columns 201..288, "Aceptar"
// 120..191, and both rows 148..170.
BotonesCadena GUI_botones_cadena(int x, int w, int ultima)
{
   BotonesCadena b;
   b.y1 = ultima + 48;
   b.y2 = b.y1 + 22;
   b.cancela_x2 = x + w - 12;
   b.cancela_x1 = b.cancela_x2 - 87;   // "Cancelar": 8 letters and 16
   b.acepta_x2 = b.cancela_x1 - 10;
   b.acepta_x1 = b.acepta_x2 - 71;     // "Aceptar"
   return b;
}

int GUI_pide_cadena_cancelable_dibuja(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto,
                                      int pulsado, BITMAP *destino)
{
   int ultima = GUI_maqueta_texto(x, y, w, fuente, texto, GUI_ROMPE_ANTES_ESPACIOS, NULL);
   // 84 instead of the plain dialog's 54: the 30 extra rows hold the buttons.
   // GUI_pide_cadena_cancelable saves its area with the same 84, so the two must change together.
   GUI_ventana(x, y, w, ultima + 84 - y, fuente, titulo, destino);
   GUI_maqueta_texto(x, y, w, fuente, texto, GUI_ROMPE_ANTES_ESPACIOS, destino);
   BotonesCadena b = GUI_botones_cadena(x, w, ultima);
   GUI_boton(b.acepta_x1, b.y1, b.acepta_x2, b.y2, pulsado == 1, fuente, "Aceptar", destino);
   GUI_boton(b.cancela_x1, b.y1, b.cancela_x2, b.y2, pulsado == 2, fuente, "Cancelar", destino);
   return ultima;
}

// Returns 1 for accepted and 0 for cancelled. An accepted text may be empty too, so only the
// return value tells the two apart.
int GUI_pide_cadena_cancelable(int x, int y, int w, const Fuente *fuente, const char *titulo, const char *texto,
                               BITMAP *destino, Cadena &r)
{
   scare_mouse();
   int ultima = GUI_maqueta_texto(x, y, w, fuente, texto, GUI_ROMPE_ANTES_ESPACIOS, NULL);
   ZonaGuardada zona = GUI_guarda_zona(x, y, w + 1, ultima + 84 - y + 1, destino);
   GUI_pide_cadena_cancelable_dibuja(x, y, w, fuente, titulo, texto, 0, destino);
   if (destino != screen) blit(destino, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   CampoTexto c = GUI_campo_abre(x + 10, ultima + 20, (w - 20) / 8, screen);
   unscare_mouse();
   BotonesCadena b = GUI_botones_cadena(x, w, ultima);
   // Waits for both buttons to be up, so that a press begun before the dialog is not taken as a
   // click on it.
   GUI_espera_suelta(3);
   // -1 means undecided; 0 or 1 ends the loop and is the value returned.
   int aceptado = -1;
   while (aceptado < 0) {
      if (keyboard_needs_poll()) poll_keyboard();
      if (mouse_needs_poll()) poll_mouse();
      while (aceptado < 0 && keypressed()) {
         // A character that the code page lacks becomes 0, which the field ignores.
         int k = GUI_unicode_a_cp437(ureadkey(nullptr)) & 0xFF;
         if (k == 27) {
            aceptado = 0;
            break;
         }
         scare_mouse();
         c = GUI_campo_tecla(c, k, fuente, screen);
         unscare_mouse();
         if (c.terminado) aceptado = 1;
      }
      // A key that has already decided in this pass wins over the mouse.
      if (aceptado < 0 && (mouse_b & 1)) {
         int mx = mouse_x, my = mouse_y;
         int boton = (my < b.y1 || my > b.y2) ? 0
                     : (mx >= b.acepta_x1 && mx <= b.acepta_x2) ? 1
                     : (mx >= b.cancela_x1 && mx <= b.cancela_x2) ? 2 : 0;
         if (boton) {
            const char *nombre = boton == 1 ? "Aceptar" : "Cancelar";
            int x1 = boton == 1 ? b.acepta_x1 : b.cancela_x1, x2 = boton == 1 ? b.acepta_x2 : b.cancela_x2;
            scare_mouse();
            GUI_boton(x1, b.y1, x2, b.y2, 1, fuente, nombre, screen);
            unscare_mouse();
            // The answer is taken on release, from where the pointer is then, so a press can be
            // undone by moving off the button.
            GUI_espera_suelta(1);
            // Let go away from it: nothing done.
            if (mouse_x >= x1 && mouse_x <= x2 && mouse_y >= b.y1 && mouse_y <= b.y2) aceptado = (boton == 1);
            scare_mouse();
            GUI_boton(x1, b.y1, x2, b.y2, 0, fuente, nombre, screen);
            unscare_mouse();
         }
      }
      if (aceptado < 0) GUI_pausa_sondeo();
   }
   scare_mouse();
   GUI_repone_zona(zona, destino);
   // Typed text and pressed buttons were drawn on the screen only, so restoring another bitmap
   // does not remove them until it is copied over.
   if (destino != screen) blit(destino, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   unscare_mouse();
   r = aceptado ? c.texto : cadena_vacia();
   return aceptado;
}
