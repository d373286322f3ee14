// The clipping run behind "Ejecutar": asks for a polygon file, loads it,
// refuses a polygon that is not convex, clips the file's segment with
// Cyrus-Beck (app/nucleo/recorte.cpp) and draws the result on the canvas: the
// outline in green, a red cross at the middle of each edge, the part of the
// segment inside in yellow and the parts outside in magenta, or the whole
// segment in blue when it misses the polygon.
//
// Everything drawn here is in canvas pixels, which are the file's
// coordinates: no offset, no flip.

#include "app/recorte.h"


#include "app/nucleo/convexo.h"    // Required for: es_convexo()
#include "app/nucleo/dibujo_paso.h"   // Required for: color_de_tinta(), NUM_TINTAS
#include "app/nucleo/lamina.h"     // Required for: extremos_lejanos()
#include "app/lienzo.h"     // Required for: dibuja_rejilla()
#include "geometria/escalar.h"   // Required for: desplaza_entero()
#include "gui/nombres.h"    // Required for: GUI_nombre_tecleado()
#include "gui/relieve.h"    // Required for: GUI_boton()
#include "gui/dialogos.h"   // Required for: GUI_mensaje()
#include "gui/entrada.h"    // Required for: GUI_pide_cadena()
#include "gui/runtime.h"    // Required for: GUI_espera_suelta()

// ---------------------------------------------------------------------------
// Internal helpers

// The library's line walks every pixel of a line, also those outside the
// bitmap, in int arithmetic: a line between far-off points (a file may hold
// any 32-bit coordinate) would overflow and take minutes. Lines whose ends
// all lie within 2^20 are drawn as they are, pixel for pixel; the others
// are first cut to that square (the core's rule, lamina.h), which keeps
// every pixel that can fall on the canvas on the same straight line.
static void linea(BITMAP *bmp, int x1, int y1, int x2, int y2, int color)
{
   int a1, b1, a2, b2;
   if (extremos_lejanos(x1, y1, x2, y2, a1, b1, a2, b2)) line(bmp, a1, b1, a2, b2, color);
}

// ---------------------------------------------------------------------------
// Public functions

void dibuja_poligono(Poligono p, int color, BITMAP *bmp)
{
   int n = entradas_poligono(p);
   for (int i = 1; i < n; i++)
      linea(bmp, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i], color);
}

const int *colores_de_tintas()
{
   static int colores[NUM_TINTAS];
   for (int t = 0; t < NUM_TINTAS; t++) {
      ColorRGB c = color_de_tinta(t);
      colores[t] = makecol(c.r, c.g, c.b);
   }
   return colores;
}

int color_rol(RolColor rol)
{
   ColorRGB c = color_de_rol(rol);
   return makecol(c.r, c.g, c.b);
}

void dibuja_resultado(const Poligono &p, int x0, int y0, int x1, int y1,
                      const ResultadoRecorte &r, const Fuente *fuente, BITMAP *lienzo)
{
   dibuja_rejilla(lienzo, fuente);
   dibuja_poligono(p, color_rol(COLOR_CONTORNO), lienzo);

   // One cross per edge; the count never exceeds the edges the polygon has.
   int aristas = r.num_aristas;
   if (aristas > entradas_poligono(p) - 1) aristas = entradas_poligono(p) - 1;
   int rojo = color_rol(COLOR_MEDIO);
   for (int e = 0; e < aristas; e++) {
      int mx = trunca_coordenada(r.arista[e].medio_x);
      int my = trunca_coordenada(r.arista[e].medio_y);
      // A midpoint may lie at the ends of the int range: the arms held to it.
      linea(lienzo, desplaza_entero(mx, -2), my, desplaza_entero(mx, 2), my, rojo);
      linea(lienzo, mx, desplaza_entero(my, -2), mx, desplaza_entero(my, 2), rojo);
   }

   if (r.dentro) {
      // PE and PL from the exact answer: the float ones may stray off it.
      int ex = r.pixeles.PE_x, ey = r.pixeles.PE_y;
      int lx = r.pixeles.PL_x, ly = r.pixeles.PL_y;
      int magenta = color_rol(COLOR_FUERA);
      linea(lienzo, x0, y0, ex, ey, magenta);
      linea(lienzo, ex, ey, lx, ly, color_rol(COLOR_DENTRO));
      linea(lienzo, lx, ly, x1, y1, magenta);
   } else {
      linea(lienzo, x0, y0, x1, y1, color_rol(COLOR_NO_CORTA));
   }
}

void ejecuta_recorte(const Fuente *fuente, BITMAP *lienzo)
{
   int W = SCREEN_W, H = SCREEN_H;

   GUI_boton(8, H - 32, 80, H - 12, 1, fuente, "Ejecutar", screen);
   GUI_espera_suelta(-1);

   Cadena nombre = GUI_pide_cadena(W / 2 - 200, H / 2 - 30, 400, fuente, "Cargar",
                                   "Introduce nombre de archivo:", screen);
   // A name typed with accents or ñ is looked for as the file system spells
   // it (UTF-8 here); one that exists only in code page 437 bytes, as typed.
   char fichero[4 * sizeof nombre.texto];
   GUI_nombre_tecleado(nombre.texto, fichero, sizeof fichero);
   if (!carga_poligono(fichero)) return;   // unreadable: silently nothing

   int x0 = segmento.x0, y0 = segmento.y0, x1 = segmento.x1, y1 = segmento.y1;

   if (!es_convexo(poligono)) {
      unscare_mouse();
      GUI_mensaje(W / 2 - 120, H / 2 - 80, 240, fuente, "Error",
                  "El pol\xA1gono ha de ser convexo.", screen);
      scare_mouse();
      return;
   }

   // Some 18 kB: kept off the stack.
   static ResultadoRecorte resultado;
   recorta_segmento(poligono, x0, y0, x1, y1, resultado);
   dibuja_resultado(poligono, x0, y0, x1, y1, resultado, fuente, lienzo);
}
