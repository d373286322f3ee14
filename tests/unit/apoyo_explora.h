// Support shared by the workbench's unit tests (test_explora*.cpp): the
// cases they study. Built into those tests only (tests/explora/).
#ifndef TESTS_UNIT_APOYO_EXPLORA_H
#define TESTS_UNIT_APOYO_EXPLORA_H

#include "app/mesa/caso.h"

// The square example, as ejemplos/cuadrado.txt holds it: the square from
// (100, 100) to (300, 300), closed, and the segment from (50, 200) to
// (400, 250), which crosses it.
Caso caso_cuadrado();

#endif
