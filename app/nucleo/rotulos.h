// Where a label goes so that it covers nothing it names: the places around
// a point, tried nearest first, against the boxes of the labels already
// placed and the lines of the scene (the normal's arrow, the edge in focus,
// the segment). Screen pixels; no drawing here. Used by the workbench's
// annotations, which place each label with it, one after the other.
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
