// Support shared by the workbench's unit tests (see apoyo_explora.h).
#include "tests/unit/apoyo_explora.h"

#include "tests/unit/apoyo.h"   // Required for: hace_poligono()

Caso caso_cuadrado()
{
   Caso c = caso_vacio();
   c.p = hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100});
   c.x0 = 50;
   c.y0 = 200;
   c.x1 = 400;
   c.y1 = 250;
   return c;
}
