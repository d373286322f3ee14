// dibujo_paso.h: the picture of a lesson's step, the same for the workbench
// and the page.
//
// What goes on the canvas (in canvas pixels, zoomed afterwards by whole
// pixels) and the annotations over it (in screen pixels: the segment's line
// dashed beyond P0 and P1, the normal's arrow, the tick of t, the points'
// squares, the vertices' handles and names (up to 12 vertices), the
// candidate interval's ends, every label where the scene has room,
// rotulos.h), as a list of primitives in colour roles. Both faces draw the
// lists with lamina.h, so that for the same case, step, view and viewport
// they light the same pixels. Standard library only.
//
// The view: canvas pixel (desp_x, desp_y) has its top-left corner at screen
// (visor.x1, visor.y1), each canvas pixel a zoom x zoom block; a canvas
// point's screen point is the block's middle pixel (zoom - 1) / 2 in. Below
// 1x, each screen pixel shows the canvas pixel at its top-left corner.
//
// API, by task, and who calls it:
//   colours        color_de_tinta   the canvas drawing (app/trazado/trazado.cpp)
//                  color_mostrado   the page
//   the picture    dibuja_paso, dibuja_caso_nuevo, pinta_lienzo, pinta_pantalla, amplia_vista
//                                   the workbench (app/mesa/dibujo.cpp, also
//                                   behind recorta --pasos) and the page
//   the view       encuadre_de, centro_del_caso
//                                   the workbench (app/mesa/edicion.cpp) and
//                                   the page
//   view helpers   escala_texto_de, caja_del_caso, intervalo_del_paso_leccion
//                                   dibujo_paso.cpp's own steps
//                  canvas_a_pantalla
//                                   those steps and the workbench's screen
//                                   points (app/mesa/edicion.cpp)
//
// Bad input: a step below 1 draws as step 0, one past the last edge as the
// verdict; primitives past MAX_TRAZOS_LIENZO or MAX_TRAZOS_PANTALLA are left
// out; drawing never touches a pixel outside the lamina's clip (nor, for the
// annotations, outside the viewport). A view's zoom must be 1 or more
// (amplia_vista and encuadre_de hold it there; the others take it as it is).
#ifndef APP_NUCLEO_DIBUJO_PASO_H
#define APP_NUCLEO_DIBUJO_PASO_H

#include <cstdint>
#include "app/nucleo/colores.h"
#include "app/nucleo/leccion.h"
#include "app/nucleo/lamina.h"
#include "app/nucleo/rotulos.h"

// Colours beyond the legend's roles: a label's leader line, and the
// canvas's clear colour and grid (as the main program's grid has them).
enum TintaExtra {
   TINTA_GUIA = NUM_ROLES_COLOR,   // grey 153
   TINTA_FONDO,                    // black
   TINTA_REJILLA,                  // grey 51
   NUM_TINTAS
};

// The RGB of a role or an extra colour, as the faces ask for it (makecol).
ColorRGB color_de_tinta(int tinta);

// The RGB the working palette (the 3-3-2 cube) shows for it: the entry
// makecol picks, as the screen and the saved pictures show that entry. The
// page paints with these.
ColorRGB color_mostrado(int tinta);

struct VistaPaso {
   int desp_x, desp_y;   // canvas pixel at the viewport's top-left (may lie off the canvas)
   int zoom;             // screen pixels per canvas pixel, 1 or more
   CajaRotulo visor;     // the viewport, screen pixels, both corners included
   int reduccion;        // canvas pixels per screen pixel when zoom is 1 (the faces' 1/2x, 1/4x); 0 or 1: none
   int escala_texto;     // the labels' font pixels as blocks of this side: 1 or 2 (0: 1)
};

// The text scale of a view, 1 or more.
int escala_texto_de(const VistaPaso &v);

// A line of the canvas layer, between any two 32-bit canvas points, drawn
// as the main program draws lines (lamina_linea_lejana); `grueso` lines are
// drawn five times, one canvas pixel left, right, up and down too.
struct TrazoLienzo {
   int32_t x1, y1, x2, y2;
   int tinta;
   int grueso;
};

enum ClaseTrazo { TRAZO_LINEA, TRAZO_CAJA, TRAZO_CAJA_LLENA, TRAZO_CIRCULO, TRAZO_TEXTO };

// An annotation, screen pixels: a line from (x1, y1) to (x2, y2), a box with
// those corners, a circle of centre (x1, y1) and radius x2, or `texto` with
// its top-left corner at (x1, y1).
struct TrazoPantalla {
   int clase;
   int tinta;
   int x1, y1, x2, y2;
   char texto[40];
};

const int MAX_TRAZOS_LIENZO = 3 * MAX_VERTICES + 8;
const int MAX_TRAZOS_PANTALLA = 1024;

struct DibujoPaso {
   int num_lienzo;
   TrazoLienzo lienzo[MAX_TRAZOS_LIENZO];       // in drawing order, over the grid
   int num_pantalla;
   TrazoPantalla pantalla[MAX_TRAZOS_PANTALLA]; // in drawing order, over the zoomed canvas
   Escena escena;                               // the lines and label boxes the labels kept off
};

// The picture of step s of lesson l in view v. At the verdict of a convex
// case the canvas layer is the main program's drawing of the result and
// there are no annotations; before it, the outline, the edge in focus
// (thick), the segment, the midpoint crosses and the exact candidate
// interval (thick); for a polygon that is not convex, the outline and the
// segment, and the vertex at fault ringed. Without `con_rotulos` the points'
// and vertices' labels are left out (the tick's label stays). With
// `sin_respuestas` (a student answering the step first) nothing the step
// would answer is drawn: at an edge, no tick and the interval, tE and tL as
// they stood before it; at the verdict, the last edge's picture without PE
// and PL.
void dibuja_paso(const Leccion &l, int s, const VistaPaso &v, int con_rotulos, DibujoPaso &d,
                 int sin_respuestas = 0);

// The picture of a case being placed, annotations only: a square on each of
// the first n vertices of p (of half side `radio_primero` on the first,
// which closes the outline, 2 on the others) and, once P0 is placed
// (`con_p0`), its square and label "P0 (x0, y0)".
void dibuja_caso_nuevo(const Poligono &p, int n, int radio_primero, int con_p0, int32_t x0, int32_t y0,
                       const VistaPaso &v, DibujoPaso &d);

// The exact candidate interval [tE, tL] as it stands at step s, as the
// pixels of its ends on the segment (the exact points, truncated): 1 when it
// holds more than one point, else 0 (the ends then undefined).
int intervalo_del_paso_leccion(const Leccion &l, int s, int32_t &ax, int32_t &ay, int32_t &bx, int32_t &by);

// Screen point of a canvas coordinate along one axis (the block's middle),
// as a float: `inicio` is the viewport's first screen pixel on that axis.
float canvas_a_pantalla(const VistaPaso &v, int eje, float c);

// Draws the canvas layer's lines on l (the canvas's own pixels, over the
// grid already there); colores[t] is the face's value of colour t.
void pinta_lienzo(const DibujoPaso &d, const int *colores, Lamina &l);

// Draws the annotations on l, clipped to the viewport, with the 8 x 16 font.
void pinta_pantalla(const DibujoPaso &d, const VistaPaso &v, const unsigned char *glifos, const int *colores,
                    Lamina &l);

// A scale of a face's view: zoom screen pixels per canvas pixel, or with
// zoom 1, one screen pixel per `reduccion` canvas pixels.
struct EscalaVista {
   int zoom, reduccion;
};

// The box of the polygon's vertices and the segment's ends, held to the
// canvas (0 .. 2047 each way), and its middle canvas pixel.
void caja_del_caso(const Leccion &l, int &x1, int &y1, int &x2, int &y2);
void centro_del_caso(const Leccion &l, int &cx, int &cy);

// "Fit": the view that shows the polygon and the segment whole (what of them
// lies on the canvas) in a viewport of ancho x alto screen pixels with
// `margen` pixels left free each side: the first of the n scales (largest
// first) at which their box fits, else the last; the box centred. The
// viewport of the result is (0, 0) .. (ancho - 1, alto - 1).
VistaPaso encuadre_de(const Leccion &l, int ancho, int alto, int margen, const EscalaVista *escalas, int n);

// Copies the viewport's part of `lienzo` (the TAM_LIENZO canvas, grid and
// canvas layer drawn) into `pantalla`'s viewport, each canvas pixel a zoom x
// zoom block; the viewport's pixels beyond the canvas are left as they are.
// Below 1x each screen pixel shows one of its reduccion x reduccion canvas
// pixels: a drawn one (neither `fondo` nor `rejilla`) where the block has
// one, else a grid pixel where it has one, else its top-left pixel; so that
// no line of the drawing or the grid is lost however the view is offset
// (with fondo and rejilla -1, always the top-left pixel).
void amplia_vista(const VistaPaso &v, const Lamina &lienzo, Lamina &pantalla, int fondo = -1, int rejilla = -1);

#endif
