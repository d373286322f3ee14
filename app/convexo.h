// Convexity test by turn signs, and the edge frame it shares with the run.
#ifndef APP_CONVEXO_H
#define APP_CONVEXO_H

#include "app/poligono.h"
#include "geometria/matriz.h"

// Edge frame of edge e (0 .. n-2): the frame angle a_e = -atan2(dy, dx) as a
// float, the matrix that brings the edge onto the +x axis, and the turn sign
// s_e (-1, 0 or +1) of the vertex after it.
struct MarcoArista {
   float angulo;   // a_e
   Matriz3 M;      // T(-x[e], -y[e]) x R(a_e)
   float giro;     // s_e
};

void marco_arista(const Poligono &p, int e, MarcoArista &marco);

// 1 when every non-zero turn sign agrees, else 0.
int es_convexo(Poligono p);

#endif
