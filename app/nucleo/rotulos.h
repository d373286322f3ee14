// rotulos.h: where a label goes so that it covers nothing it names.
//
// The places around a point are tried nearest first, against the boxes of
// the labels already placed and the lines of the scene (the normal's arrow,
// the edge in focus, the segment). Screen pixels; no drawing here.
//
// API, by task, and who calls it:
//   build a scene    escena_vacia, escena_linea
//                                   the step's picture (dibujo_paso.cpp, drawn
//                                   by the workbench and the page) and the
//                                   workbench's panel (app/mesa/dibujo.cpp)
//   place a label    coloca_rotulo  the same two, one label after the other
//   geometry         cajas_se_solapan, linea_cruza_caja
//                                   what coloca_rotulo checks of each place
//                                   (and the tests of the workbench's drawing)
//
// Bad input: lines past MAX_LINEAS_ESCENA are ignored, and labels past
// MAX_CAJAS_ESCENA are placed but no longer kept off; a label larger than
// the frame still gets a place (the near ring's first one).
#ifndef APP_NUCLEO_ROTULOS_H
#define APP_NUCLEO_ROTULOS_H

// A box of screen pixels, both corners included.
struct CajaRotulo {
   int x1, y1, x2, y2;
};

// A line of the scene that labels keep off, with a margin of its own.
struct LineaEscena {
   float x1, y1, x2, y2;
};

const int MAX_CAJAS_ESCENA = 32;
const int MAX_LINEAS_ESCENA = 16;

struct Escena {
   CajaRotulo marco;                         // where labels may go (the viewport)
   int num_cajas;
   CajaRotulo caja[MAX_CAJAS_ESCENA];        // labels placed so far
   int num_lineas;
   LineaEscena linea[MAX_LINEAS_ESCENA];
};

// An empty scene within `marco`.
void escena_vacia(const CajaRotulo &marco, Escena &e);

// Adds a line for labels to keep off (ignored past MAX_LINEAS_ESCENA).
void escena_linea(Escena &e, float x1, float y1, float x2, float y2);

// The place of a label ancho x alto for the point (px, py), and whether it
// needs a leader line back to the point: the first free place of the near
// ring (8 directions, 6 to 54 pixels out); else the first free place of a
// far ring (16 directions, up to 150 pixels out) with a leader; else, when
// no place is free, the near ring's first place inside the frame (or the
// first one). The chosen box is added to the scene's labels.
struct LugarRotulo {
   CajaRotulo caja;
   int con_guia;   // 1: draw a line from the point to the box
   int libre;      // 1 when it covers no label and crosses no line
};
LugarRotulo coloca_rotulo(Escena &e, float px, float py, int ancho, int alto);

// 1 when the two boxes share a pixel.
int cajas_se_solapan(const CajaRotulo &a, const CajaRotulo &b);

// 1 when the line passes through the box grown by `margen` pixels each side.
int linea_cruza_caja(const LineaEscena &l, const CajaRotulo &c, float margen);

#endif
