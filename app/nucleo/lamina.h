// lamina.h: the one raster rule of the faces' pictures.
//
// Lines, boxes, circles and the 8 x 16 font on rows of bytes (one colour
// value a pixel), so that the workbench (on an Allegro bitmap's rows) and
// the page (on a buffer of the WebAssembly module) light the same pixels for
// the same scene. A line is the drawing library's: Bresenham along the
// longer axis from the first end, both ends included, the pixels Allegro's
// line() lights; the main program's far-off lines are cut as it cuts them.
// Standard library only.
//
// API, by task, and who calls it:
//   a surface      lamina_de, lamina_recorte
//                                 the workbench (app/mesa/dibujo.cpp) and the
//                                 page; the step's picture (dibujo_paso.cpp)
//   primitives     lamina_linea, lamina_linea_lejana, lamina_caja,
//                  lamina_caja_llena, lamina_circulo, lamina_texto_escalado
//                                 the step's picture (pinta_lienzo, pinta_pantalla)
//                  lamina_texto   lamina_texto_escalado and lamina_rejilla
//                  lamina_punto   only the tests
//   far lines      extremos_lejanos
//                                 the canvas drawing on Allegro bitmaps
//                                 (app/trazado/trazado.cpp)
//   the grid       lamina_rejilla the page's canvas
//
// Bad input: any coordinates are safe. No pixel outside the clip rectangle
// is touched, and lamina_recorte holds the rectangle within the rows (an
// empty one draws nothing); a colour is stored as its low byte.
#ifndef APP_NUCLEO_LAMINA_H
#define APP_NUCLEO_LAMINA_H

#include <cstdint>

// Rows of pixels and the rectangle (both corners included) that drawing
// may change; no pixel outside it is touched.
struct Lamina {
   unsigned char **fila;   // fila[y][x], 0 <= x < ancho, 0 <= y < alto
   int ancho, alto;
   int x1, y1, x2, y2;     // the clip rectangle, held within the rows
};

// A lamina over `fila`, its clip the whole of it.
Lamina lamina_de(unsigned char **fila, int ancho, int alto);

// Sets the clip rectangle, held to the rows.
void lamina_recorte(Lamina &l, int x1, int y1, int x2, int y2);

void lamina_punto(Lamina &l, int x, int y, int color);

// Allegro's line() between two int points.
void lamina_linea(Lamina &l, int x1, int y1, int x2, int y2, int color);

// The main program's line between any two 32-bit points: as lamina_linea
// when every coordinate lies within 2^20, else first cut (in doubles, the
// ends truncated) to the square of side 2^21 about the origin.
void lamina_linea_lejana(Lamina &l, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color);

// The ends that line walks between: the points themselves, or the cut
// ones; 0 when nothing of it lies within the square. The main program's
// drawing on Allegro bitmaps cuts its lines with it too.
int extremos_lejanos(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int &a1, int &b1, int &a2, int &b2);

// rect() and rectfill(): the outline, the filled box.
void lamina_caja(Lamina &l, int x1, int y1, int x2, int y2, int color);
void lamina_caja_llena(Lamina &l, int x1, int y1, int x2, int y2, int color);

// A circle's outline of radius r (midpoint rule, eight-way symmetric).
void lamina_circulo(Lamina &l, int cx, int cy, int r, int color);

// Text in the 8 x 16 font `glifos` (256 glyphs of 16 row bytes, bit 7 the
// leftmost pixel), the first cell's top-left corner at (x, y), transparent
// background: the pixels GUI_texto lights. At most n characters (-1: all).
void lamina_texto(Lamina &l, const unsigned char *glifos, int x, int y, const char *texto, int color,
                  int n = -1);

// As lamina_texto with every font pixel an escala x escala block (1 or more):
// cells of 8 escala x 16 escala pixels.
void lamina_texto_escalado(Lamina &l, const unsigned char *glifos, int x, int y, const char *texto, int color,
                           int escala, int n = -1);

// The canvas's grid as the main program leaves it before drawing: cleared to
// `fondo`, a line every 50 pixels up to 2000 each way in `rejilla`, and on
// every tenth line the numbers every 50 pixels (where two such lines cross,
// only the x one). Only the clip rectangle is touched, with the pixels the
// whole grid has there, at a cost that follows its size: a view can have
// its grid drawn a piece at a time, as it needs it.
void lamina_rejilla(Lamina &l, const unsigned char *glifos, int fondo, int rejilla);

#endif
