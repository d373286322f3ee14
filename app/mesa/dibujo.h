// The workbench's picture: the canvas layer (grid, polygon, segment, the
// edge of the step and the candidate interval, or at the verdict exactly the
// main program's drawing), zoomed into the viewport; over it the step's
// annotations in screen pixels (the inward normal as an arrow, the tick
// where t falls, the labels); the side panel with the explanation and the
// legend; the scroll bars and the buttons. Everything is drawn into a
// bitmap of the screen's size: the program copies it to the screen, the
// tests and "Imagen" read it.
#ifndef APP_MESA_DIBUJO_H
#define APP_MESA_DIBUJO_H

#include <allegro.h>
#include "app/nucleo/rotulos.h"
#include "app/mesa/edicion.h"
#include "gui/fuente.h"

struct CachesCuadro;

// The two canvases: the grid alone, drawn once, and the one each frame is
// composed on. Both TAM_LIENZO x TAM_LIENZO, 8 bits. With them, what the
// last frame left that the next one can keep (dibuja_explora): made and
// freed with them.
struct Lienzos {
   BITMAP *rejilla;
   BITMAP *trabajo;
   CachesCuadro *caches = nullptr;
   int color_rejilla = -1;   // the grid's colour on both (dibuja_rejilla's, as prepara_lienzos drew it)
};

// Makes both and draws the grid; 0 without memory. Call with the working
// palette in force.
int prepara_lienzos(Lienzos &l, const Fuente *fuente);
void libera_lienzos(Lienzos &l);

// The whole frame of state e on `destino` (at least d.W x d.H; that part of
// it is drawn). `titulo` goes on the window's title strip.
//
// A drag redraws the frame on every move, and most of it stays as it was:
// the frame keeps, in l.caches, the window without the annotations (the
// toolkit's frame, the scroll bars, the panel and the buttons drawn once,
// again only when what they show changes; the canvas zoomed into the
// viewport) and what the canvas layer drew on l.trabajo, and redraws only
// the canvas pixels of lines that changed. Every frame has the pixels a
// frame drawn from nothing would have. The caches take the palette in force
// into account (a new one, and they start again), but not drawing on the
// canvases by other hands: olvida_caches then.
void dibuja_explora(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente,
                    const char *titulo, Lienzos &l, BITMAP *destino);

// Empties l's caches: the next frame is drawn from nothing.
void olvida_caches(Lienzos &l);

// A slide of the step shown: the viewport as the frame shows it (canvas,
// annotations, its frame) and beside it the panel (the step's lines, the t
// strip, the pseudocode, the legend; not the help of the keys), at the
// layout's text scale, on the window's grey with MARGEN_DIAPOSITIVA pixels
// about them. `marco` (d.W x d.H) is drawn on the way; `diapositiva` must be
// of tam_diapositiva's size.
const int MARGEN_DIAPOSITIVA = 8;
void tam_diapositiva(const Disposicion &d, int &ancho, int &alto);
void compone_diapositiva(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l,
                         BITMAP *marco, BITMAP *diapositiva);

// The help written under the panel's text: what the mode waits for.
const char *aviso_del_modo(const EstadoExplora &e);

// Where the "Error" box opens on a 1024 x 768 screen (GUI_mensaje's x, y, ancho).
const int X_CAJA_ERROR = 1024 / 2 - 200;
const int Y_CAJA_ERROR = 768 / 2 - 60;
const int ANCHO_CAJA_ERROR = 400;

// The window's title for the case read from `nombre` ("" for a new one).
void titulo_ventana(const char *nombre, int modificado, char *destino, int cap);

// Parts of the frame, for the tests.

// The canvas layer of the step on l.trabajo, at least within the canvas
// rectangle the view shows.
void dibuja_capa_lienzo(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l);

// Copies the part of `lienzo` the view shows into the viewport of `destino`,
// each canvas pixel as a zoom x zoom block; below 1x each screen pixel
// shows one pixel of its block by the core's rule (amplia_vista, with the
// canvas's clear colour `fondo` and grid colour `rejilla`; -1 and -1: the
// block's top-left pixel), as the frame does with FONDO_REJILLA and
// Lienzos::color_rejilla.
void amplia_lienzo(const Vista &v, const Disposicion &d, BITMAP *lienzo, BITMAP *destino, int fondo = -1,
                   int rejilla = -1);

// The step's annotations in the viewport, the core's picture of the step
// (dibujo_paso.h) drawn with the core's raster, as the page draws it: at an
// edge's step its normal, its tick, the candidate interval's ends, P0 and
// P1 and the vertices' names, each label where the scene has room; at the
// verdict none; for a concave case the vertex at fault. While a new case is
// being placed, its vertices and P0. The scene used is left in `escena`
// when given.
void dibuja_anotaciones(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino,
                        Escena *escena = nullptr);

// The side panel: the explanation of the step, the help, the zoom, the legend.
void dibuja_panel(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino);

// Screen rows of the panel's text lines: line i has its top at
// d.panel.y1 + PANEL_MARGEN_Y + 16 i and starts at d.panel.x1 + PANEL_MARGEN_X.
const int PANEL_MARGEN_X = 10;
const int PANEL_MARGEN_Y = 10;

// Colours of the picture (makecol on the palette in force).
int color_contorno();    // green: the polygon
int color_medio();       // red: the midpoint crosses, the vertex at fault
int color_dentro();      // yellow: the part inside, the candidate interval
int color_normal();      // cyan: the inward normal
int color_rotulo();      // white: the edge of the step, ticks, labels
int color_gris(int g);   // the toolkit's grey g (0, 51, ..., 255)

#endif
