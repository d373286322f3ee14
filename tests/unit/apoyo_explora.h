// Support shared by the workbench's unit tests (test_explora*.cpp): the
// cases they study. Built into those tests and the workbench's benchmark.
#ifndef TESTS_UNIT_APOYO_EXPLORA_H
#define TESTS_UNIT_APOYO_EXPLORA_H

#include "app/mesa/caso.h"

// The square example, as ejemplos/cuadrado.txt holds it: the square from
// (100, 100) to (300, 300), closed, and the segment from (50, 200) to
// (400, 250), which crosses it.
Caso caso_cuadrado();

// A convex polygon of many short edges, closed, from (x, y) on: whole,
// distinct edge directions sorted by angle (4 base_lados primitive vectors
// (a, b), a, b >= 1, in their four quarter turns, and (40, 0), (0, 40),
// (-40, -40)); points on a circle rounded to whole pixels would not be
// convex. The segment is left as caso_vacio() has it.
Caso caso_de_muchos_lados(int base_lados, int x, int y);

// The first vertex v, desde <= v < hasta, that `pixeles` canvas pixels of
// drag in the direction (dx, dy: right, left, down or up, tried in that
// order) leave convex (a concave state would be drawn, not clipped), or -1.
int vertice_que_se_mueve(const Caso &c, int desde, int hasta, int &dx, int &dy, int pixeles = 1);

#endif
