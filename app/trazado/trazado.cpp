// The canvas drawing the three window programs share (see trazado.h).
//
// Everything drawn here is in canvas pixels, which are the file's
// coordinates: no offset, no flip.

#include "app/trazado/trazado.h"

#include "app/nucleo/dibujo_paso.h"   // Required for: color_de_tinta(), NUM_TINTAS, TINTA_REJILLA
#include "app/nucleo/lamina.h"        // Required for: extremos_lejanos()
#include "geometria/escalar.h"        // Required for: desplaza_entero()
#include "gui/cadena.h"               // Required for: cadena_de_entero()

static const int SEPARACION_REJILLA = 50;    // canvas pixels between grid lines
static const int SEPARACION_ROTULOS = 500;   // labelled lines: every tenth one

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

void prepara_paleta_trabajo(PALETTE pal)
{
   generate_332_palette(pal);
   pal[0].r = pal[0].g = pal[0].b = 0;
}

int color_rejilla()
{
   // The core's grid colour (TINTA_REJILLA), so the canvas and the step
   // pictures cannot disagree on it.
   ColorRGB c = color_de_tinta(TINTA_REJILLA);
   return makecol(c.r, c.g, c.b);
}

void dibuja_rejilla(BITMAP *destino, const Fuente *letra)
{
   int gris51 = color_rejilla();
   clear_to_color(destino, FONDO_REJILLA);
   for (int i = 0; i < TAM_LIENZO; i += SEPARACION_REJILLA) {
      hline(destino, 0, i, TAM_LIENZO - 1, gris51);
      vline(destino, i, 0, TAM_LIENZO - 1, gris51);
      if (i % SEPARACION_ROTULOS != 0) continue;
      for (int j = 0; j < TAM_LIENZO; j += SEPARACION_REJILLA) {
         Cadena s = cadena_de_entero(j);
         // Where two labelled lines cross only the x label is drawn.
         if (j % SEPARACION_ROTULOS != 0)
            GUI_texto(i, j, gris51, letra, s.texto, destino);
         GUI_texto(j, i, gris51, letra, s.texto, destino);
      }
   }
}

