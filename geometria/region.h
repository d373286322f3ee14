// region.h: region codes of a point against a clip rectangle (the
// Cohen-Sutherland side).
//
// Who uses it: no program; only its test (tests/unit/test_region.cpp).
#ifndef GEOMETRIA_REGION_H
#define GEOMETRIA_REGION_H

struct VentanaRecorte {
   float xmin, ymin, xmax, ymax;
};

extern VentanaRecorte ventana_recorte;   // all 0.0 at start

// Stores the four values as given; ordena_ventana puts the corners in order.
void fija_ventana_recorte(float xmin, float ymin, float xmax, float ymax);
void ordena_ventana();
int codigo_region(float x, float y);    // 8 left, 4 right, 2 above, 1 below

#endif
