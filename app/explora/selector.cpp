// The chooser of a polygon file (see selector.h).
#include "app/explora/selector.h"

#include <algorithm>   // Required for: std::sort()
#include <cstdio>      // Required for: snprintf()
#include <cstdlib>     // Required for: free()
#include <string>
#include <vector>

#include "app/mesa/dibujo.h"   // Required for: color_gris()
#include "gui/entrada.h"    // Required for: GUI_campo_abre(), GUI_campo_tecla()
#include "gui/ficheros.h"   // Required for: GUI_lista_ficheros()
#include "gui/relieve.h"    // Required for: GUI_marco(), GUI_boton()
#include "gui/runtime.h"    // Required for: GUI_pausa_sondeo(), GUI_espera_suelta()
#include "gui/consola.h"    // Required for: GUI_unicode_a_cp437()
#include "gui/nombres.h"    // Required for: GUI_nombre_tecleado(), GUI_nombre_visible()

// ---------------------------------------------------------------------------
// Internal helpers

static const int ALTO_FILA = 16;
static const int TECLA_ESC = 27;

// The names of the working directory's *.txt files, sorted.
static std::vector<std::string> lista_ordenada()
{
   // The lister leaves its result in the globals GUI_fichas and GUI_num_fichas. The names are
   // copied into strings before the array is freed, and both globals are then reset so that
   // nothing reads the freed array.
   GUI_lista_ficheros("*.txt");
   std::vector<std::string> nombres;
   for (uint32_t i = 0; i < GUI_num_fichas; i++) nombres.push_back(GUI_fichas[i].nombre);
   std::free(GUI_fichas);
   GUI_fichas = nullptr;
   GUI_num_fichas = 0;
   // Order is by byte value, so "B.txt" comes before "a.txt".
   std::sort(nombres.begin(), nombres.end());
   return nombres;
}

// Repaints the whole list on `marco`, background first, so the previous names and highlight
// vanish. `primera` is an index into `nombres`, while `resaltada` is a row on the screen (-1 for
// none) and doesn't move with the wheel.
static void dibuja_lista(const DisposicionSelector &d, const std::vector<std::string> &nombres,
                         int primera, int resaltada, const Fuente *fuente, BITMAP *marco)
{
   // rectfill() and rect() include both corners, hence the -1 here and below.
   int x2 = d.lista_x + d.lista_ancho - 1;
   int y2 = d.lista_y + FILAS_SELECTOR * ALTO_FILA - 1;
   rectfill(marco, d.lista_x, d.lista_y, x2, y2, color_gris(204));
   // The outline lies one pixel outside the list, where the row fills can't overwrite it.
   rect(marco, d.lista_x - 1, d.lista_y - 1, x2 + 1, y2 + 1, color_gris(51));
   if (nombres.empty())
      GUI_texto(d.lista_x + 4, d.lista_y, color_gris(102), fuente, "(no hay ning\xA3n fichero .txt)", marco);
   for (int f = 0; f < FILAS_SELECTOR && primera + f < (int)nombres.size(); f++) {
      int y = d.lista_y + f * ALTO_FILA;
      if (f == resaltada) rectfill(marco, d.lista_x, y, x2, y + ALTO_FILA - 1, color_gris(255));
      // The name as the font can show it; a click opens it by its own bytes.
      char visible[1024];
      GUI_nombre_visible(nombres[primera + f].c_str(), visible, sizeof visible);
      // With the 416-pixel list the limit is (416 - 8) / 8 = 51 characters.
      GUI_texto_n(d.lista_x + 4, y, color_gris(0), fuente, visible, (d.lista_ancho - 8) / 8, marco);
   }
}

static void muestra(BITMAP *marco)
{
   // The pointer is hidden during the copy; otherwise the blit would paint over it and the
   // background saved under it would be out of date.
   scare_mouse();
   blit(marco, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   unscare_mouse();
}

// ---------------------------------------------------------------------------
// Public functions

DisposicionSelector disposicion_selector(int W, int H)
{
   // Each position derives from the ones above it, so the order matters. The height is 28 + 24 +
   // 192 + 12 + 16 + 20 + 25 + 12 = 329. On an 800 x 600 screen the window starts at (180, 136),
   // the list at (192, 188), the field at y = 408 and the buttons span y = 436 to 458.
   DisposicionSelector d;
   d.ancho = ANCHO_SELECTOR;
   d.alto = 28 + 24 + FILAS_SELECTOR * ALTO_FILA + 12 + 16 + 20 + 25 + 12;
   d.x = W / 2 - d.ancho / 2;
   d.y = H / 2 - d.alto / 2;
   d.lista_x = d.x + 12;
   d.lista_y = d.y + 28 + 24;
   d.lista_ancho = d.ancho - 24;
   d.campo_x = d.x + 12;
   d.campo_y = d.lista_y + FILAS_SELECTOR * ALTO_FILA + 12 + 16;
   d.campo_n = (d.ancho - 24) / 8;
   d.botones_y1 = d.campo_y + 16 + 12;
   d.botones_y2 = d.botones_y1 + 22;
   d.nuevo_x1 = d.x + 12;
   d.nuevo_x2 = d.nuevo_x1 + 79;
   d.ejercicio_x1 = d.nuevo_x2 + 12;
   d.ejercicio_x2 = d.ejercicio_x1 + 95;
   d.cancela_x2 = d.x + d.ancho - 12;
   d.cancela_x1 = d.cancela_x2 - 95;
   return d;
}

int fila_selector(const DisposicionSelector &d, int sx, int sy)
{
   // The bounds are tested before dividing because integer division rounds towards zero: a point 5
   // pixels above the list would give -5 / 16 = 0, the first row. The row returned may still lie
   // past the last name, which the caller has to check.
   if (sx < d.lista_x || sx >= d.lista_x + d.lista_ancho) return -1;
   if (sy < d.lista_y || sy >= d.lista_y + FILAS_SELECTOR * ALTO_FILA) return -1;
   return (sy - d.lista_y) / ALTO_FILA;
}

// Runs its own loop until a choice is made. The frame, labels and buttons are drawn once; later
// rounds repaint just the list and the field on `marco` and copy it to the screen. `nombre` is
// written only when ELIGE_FICHERO is returned.
EleccionFichero elige_fichero(const Fuente *fuente, BITMAP *marco, char *nombre, int cap)
{
   DisposicionSelector d = disposicion_selector(SCREEN_W, SCREEN_H);
   std::vector<std::string> nombres = lista_ordenada();
   int primera = 0, resaltada = -1;

   GUI_marco(d.x, d.y, d.x + d.ancho, d.y + d.alto, d.ancho, fuente, "Abrir", marco);
   GUI_texto(d.x + 12, d.y + 30, color_gris(0), fuente, "Elige un fichero con el rat\xA2n:", marco);
   GUI_texto(d.x + 12, d.campo_y - 20, color_gris(0), fuente, "o escribe su nombre e Intro:", marco);
   GUI_boton(d.nuevo_x1, d.botones_y1, d.nuevo_x2, d.botones_y2, 0, fuente, "Nuevo", marco);
   GUI_boton(d.ejercicio_x1, d.botones_y1, d.ejercicio_x2, d.botones_y2, 0, fuente, "Ejercicio", marco);
   GUI_boton(d.cancela_x1, d.botones_y1, d.cancela_x2, d.botones_y2, 0, fuente, "Cancelar", marco);
   dibuja_lista(d, nombres, primera, resaltada, fuente, marco);
   CampoTexto campo = GUI_campo_abre(d.campo_x, d.campo_y, d.campo_n, marco);
   muestra(marco);

   // Keys pressed before the chooser appeared would otherwise be typed into the field.
   clear_keybuf();
   GUI_espera_suelta(3);
   // The wheel position is absolute, so its value now is the reference for later turns.
   int z_antes = mouse_z;
   EleccionFichero r = ELIGE_CANCELA;
   for (;;) {
      if (keyboard_needs_poll()) poll_keyboard();
      if (mouse_needs_poll()) poll_mouse();
      int cambio = 0;
      // Takes all waiting keys before drawing, so fast typing costs one repaint per round.
      while (keypressed()) {
         int u = ureadkey(nullptr);
         int k = GUI_unicode_a_cp437(u) & 0xFF;
         if (k == TECLA_ESC) return ELIGE_CANCELA;
         if (k == 20 || k == 0) continue;   // Ctrl+T of the capture hotkey, keys without a character
         campo = GUI_campo_tecla(campo, k, fuente, marco);
         cambio = 1;
         if (campo.terminado) {
            // An empty name can't be accepted: the finished mark is cleared and the field goes on
            // taking keys.
            if (campo.texto.longitud > 0) {
               // Typed in code page 437: the file the locale spells so.
               GUI_nombre_tecleado(campo.texto.texto, nombre, (size_t)cap);
               return ELIGE_FICHERO;
            }
            campo.terminado = 0;
         }
      }
      if (mouse_z != z_antes) {
         // mouse_z grows as the wheel turns up, so turning it down gives a positive step towards
         // later names.
         int paso = z_antes - mouse_z;
         z_antes = mouse_z;
         int maximo = (int)nombres.size() - FILAS_SELECTOR;
         primera += paso;
         // The upper limit goes first because `maximo` is negative for a short list: 5 names give
         // 5 - 12 = -7, which the second test brings back to 0. In the opposite order `primera`
         // would stay at -7 and index before the first name.
         if (primera > maximo) primera = maximo;
         if (primera < 0) primera = 0;
         cambio = 1;
      }
      int fila = fila_selector(d, mouse_x, mouse_y);
      // Blank rows below the last name count as no row, which keeps the index inside `nombres`.
      if (fila >= 0 && primera + fila >= (int)nombres.size()) fila = -1;
      if (fila != resaltada) {
         resaltada = fila;
         cambio = 1;
      }
      if (cambio) {
         dibuja_lista(d, nombres, primera, resaltada, fuente, marco);
         muestra(marco);
      }
      // Bits 0 and 1 are the left and right buttons; either one chooses.
      if (mouse_b & 3) {
         // The row under the pointer as it is now: a move and a press that
         // arrive together must not open the row the pointer has just left.
         int mx = mouse_x, my = mouse_y;
         fila = fila_selector(d, mx, my);
         if (fila >= 0 && primera + fila >= (int)nombres.size()) fila = -1;
         int en_botones = my >= d.botones_y1 && my <= d.botones_y2;
         if (fila >= 0) {
            // Copies the file's own bytes, not the form drawn in the list; snprintf() cuts at cap
            // - 1 and ends the string.
            std::snprintf(nombre, cap, "%s", nombres[primera + fila].c_str());
            r = ELIGE_FICHERO;
         } else if (en_botones && mx >= d.nuevo_x1 && mx <= d.nuevo_x2) {
            GUI_boton(d.nuevo_x1, d.botones_y1, d.nuevo_x2, d.botones_y2, 1, fuente, "Nuevo", marco);
            r = ELIGE_NUEVO;
         } else if (en_botones && mx >= d.ejercicio_x1 && mx <= d.ejercicio_x2) {
            GUI_boton(d.ejercicio_x1, d.botones_y1, d.ejercicio_x2, d.botones_y2, 1, fuente, "Ejercicio", marco);
            r = ELIGE_EJERCICIO;
         } else if (en_botones && mx >= d.cancela_x1 && mx <= d.cancela_x2) {
            GUI_boton(d.cancela_x1, d.botones_y1, d.cancela_x2, d.botones_y2, 1, fuente, "Cancelar", marco);
            r = ELIGE_CANCELA;
         } else {
            // A press on nothing useful must pause too, since `continue` skips the pause at the
            // loop's end and a held button would spin without yielding.
            GUI_pausa_sondeo();
            continue;
         }
         // Shown before the wait, so that the pressed button is seen during it.
         muestra(marco);
         GUI_espera_suelta(3);
         return r;
      }
      GUI_pausa_sondeo();
   }
}
