// Modal message and question boxes: save what they cover, draw themselves,
// wait for a click on a button with visible feedback, put the area back.

#include "gui/dialogos.h"

#include "gui/consola.h"   // Required for: GUI_unicode_a_cp437()
#include "gui/relieve.h"
#include "gui/runtime.h"

// ---------------------------------------------------------------------------
// Constants

// Mouse buttons that count for a click: left (bit 0) and right (bit 1).
static const int BOTONES_CLIC = 3;

// ---------------------------------------------------------------------------
// Internal helpers

// Columns of the buttons, relative to the centre column.
struct Columnas { int izq, der; };

static Columnas columnas_boton(int tipo, int boton)
{
   if (tipo == GUI_CAJA_MENSAJE) return Columnas{-40, 40};
   if (boton == 1) return Columnas{-72, -8};
   return Columnas{8, 72};
}

static const char *etiqueta_boton(int tipo, int boton)
{
   if (tipo == GUI_CAJA_MENSAJE) return "Vale";
   return boton == 1 ? "S\xA1" : "No";
}

static void dibuja_boton(Caja caja, int tipo, int boton, int pulsado, const Fuente *fuente, BITMAP *destino)
{
   Columnas c = columnas_boton(tipo, boton);
   GUI_boton(caja.cx + c.izq, caja.B - 34, caja.cx + c.der, caja.B - 10, pulsado, fuente,
             etiqueta_boton(tipo, boton), destino);
}

static int en_columnas(Caja caja, Columnas c, int mx)
{
   return mx >= caja.cx + c.izq && mx <= caja.cx + c.der;
}

static void sondea_raton()
{
   if (mouse_needs_poll()) poll_mouse();
}

// The whole modal run of a box; returns the button taken. With `teclas`, a
// key that answers (GUI_respuesta_de_tecla) takes its button too.
static int caja_modal(int tipo, int x, int y, int ancho, const Fuente *fuente, const char *titulo,
                      const char *texto, BITMAP *destino, int teclas = 0)
{
   scare_mouse();
   Caja caja = GUI_caja_geometria(x, y, ancho, fuente, texto);
   ZonaGuardada zona = GUI_guarda_zona(x, y, ancho + 1, caja.B - y + 1, destino);
   GUI_caja_dibuja(caja, ancho, tipo, fuente, titulo, texto, destino);
   if (destino != screen) blit(destino, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   unscare_mouse();

   // A button still held from before the box counts for nothing, and so
   // does a key typed before it.
   GUI_espera_suelta(BOTONES_CLIC);
   if (teclas) clear_keybuf();
   int boton = -1;
   for (;;) {
      sondea_raton();
      int b = mouse_b, mx = mouse_x, my = mouse_y;
      if (b & BOTONES_CLIC) {
         boton = GUI_caja_boton_en(caja, tipo, mx, my);
         if (boton >= 0) break;
      }
      if (teclas) {
         if (keyboard_needs_poll()) poll_keyboard();
         while (boton < 0 && keypressed())
            boton = GUI_respuesta_de_tecla(GUI_unicode_a_cp437(ureadkey(nullptr)) & 0xFF);
         if (boton >= 0) {
            scare_mouse();
            GUI_caja_pulsa(caja, tipo, boton, fuente, screen);
            unscare_mouse();
            rest(120);   // the pressed button seen, as a click shows it
            scare_mouse();
            GUI_repone_zona(zona, destino);
            unscare_mouse();
            return boton;
         }
      }
      GUI_pausa_sondeo();
   }

   scare_mouse();
   GUI_caja_pulsa(caja, tipo, boton, fuente, screen);
   unscare_mouse();
   // The release closes the box wherever it happens.
   GUI_espera_suelta(BOTONES_CLIC);

   scare_mouse();
   GUI_repone_zona(zona, destino);
   unscare_mouse();
   return boton;
}

// ---------------------------------------------------------------------------
// Secondary helpers

Caja GUI_caja_geometria(int x, int y, int ancho, const Fuente *fuente, const char *texto)
{
   Caja c;
   c.X = x;
   c.Y = y;
   c.R = x + ancho;
   c.B = GUI_maqueta_texto(x, y, ancho, fuente, texto, GUI_ROMPE_ANTES, NULL) + 54;
   c.cx = x + (ancho >> 1);
   return c;
}

void GUI_caja_dibuja(Caja caja, int ancho, int tipo, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino)
{
   GUI_marco(caja.X, caja.Y, caja.R, caja.B, ancho, fuente, titulo, destino);
   GUI_maqueta_texto(caja.X, caja.Y, ancho, fuente, texto, GUI_ROMPE_ANTES, destino);
   if (tipo == GUI_CAJA_MENSAJE) {
      dibuja_boton(caja, tipo, 1, 0, fuente, destino);
   } else {
      dibuja_boton(caja, tipo, 1, 0, fuente, destino);
      dibuja_boton(caja, tipo, 0, 0, fuente, destino);
   }
}

int GUI_caja_boton_en(Caja caja, int tipo, int mx, int my)
{
   if (my < caja.B - 30 || my > caja.B - 10) return -1;
   if (en_columnas(caja, columnas_boton(tipo, 1), mx)) return 1;
   if (tipo == GUI_CAJA_PREGUNTA && en_columnas(caja, columnas_boton(tipo, 0), mx)) return 0;
   return -1;
}

void GUI_caja_pulsa(Caja caja, int tipo, int boton, const Fuente *fuente, BITMAP *destino)
{
   dibuja_boton(caja, tipo, boton, 1, fuente, destino);
}

ZonaGuardada GUI_guarda_zona(int x, int y, int w, int h, BITMAP *origen)
{
   // Intersection with the bitmap, in 64 bits: a huge box must not overflow.
   long long x1 = x, y1 = y;
   long long x2 = x1 + w, y2 = y1 + h;   // exclusive
   if (x1 < 0) x1 = 0;
   if (y1 < 0) y1 = 0;
   if (x2 > origen->w) x2 = origen->w;
   if (y2 > origen->h) y2 = origen->h;

   ZonaGuardada z;
   z.copia = NULL;
   z.x = (int)x1;
   z.y = (int)y1;
   if (x2 <= x1 || y2 <= y1) return z;
   z.copia = create_bitmap((int)(x2 - x1), (int)(y2 - y1));
   if (z.copia) blit(origen, z.copia, z.x, z.y, 0, 0, z.copia->w, z.copia->h);
   return z;
}

void GUI_repone_zona(ZonaGuardada zona, BITMAP *destino)
{
   if (!zona.copia) return;
   blit(zona.copia, destino, 0, 0, zona.x, zona.y, zona.copia->w, zona.copia->h);
   destroy_bitmap(zona.copia);
}

// ---------------------------------------------------------------------------
// Public functions

void GUI_mensaje(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino)
{
   caja_modal(GUI_CAJA_MENSAJE, x, y, ancho, fuente, titulo, texto, destino);
}

int16_t GUI_pregunta(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto, BITMAP *destino)
{
   return (int16_t)caja_modal(GUI_CAJA_PREGUNTA, x, y, ancho, fuente, titulo, texto, destino);
}

int16_t GUI_pregunta_teclado(int x, int y, int ancho, const Fuente *fuente, const char *titulo, const char *texto,
                             BITMAP *destino)
{
   return (int16_t)caja_modal(GUI_CAJA_PREGUNTA, x, y, ancho, fuente, titulo, texto, destino, 1);
}

int GUI_respuesta_de_tecla(int tecla)
{
   if (tecla == 'S' || tecla == 's') return 1;
   if (tecla == 'N' || tecla == 'n' || tecla == 27) return 0;
   return -1;
}
