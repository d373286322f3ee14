// colores.h: the colours of the drawing, one table for every face.
//
// Each role of the scene (the outline, the midpoint crosses, the result's
// three colours, the edge in focus, the normal's arrow, the labels, the
// segment under study) has its RGB, which the faces hand to their colour
// functions (makecol in the window and the workbench, the page's canvas).
// Standard library only.
//
// API, by task, and who calls it:
//   a role's colour   color_de_rol    the step's picture (dibujo_paso.cpp) and
//                                     the canvas drawing (app/trazado/trazado.cpp)
//   a role's name     nombre_de_rol   the legends of the workbench
//                                     (app/mesa/dibujo.cpp) and the page
//
// Bad input: a role outside 0 .. NUM_ROLES_COLOR - 1 gives black and "".
#ifndef APP_NUCLEO_COLORES_H
#define APP_NUCLEO_COLORES_H

enum RolColor {
   COLOR_CONTORNO,       // the polygon's outline
   COLOR_MEDIO,          // the midpoint crosses; a vertex at fault
   COLOR_DENTRO,         // the part inside; the candidate interval
   COLOR_FUERA,          // the parts outside
   COLOR_NO_CORTA,       // a segment that misses the polygon
   COLOR_NORMAL,         // the inward normal's arrow
   COLOR_ROTULO,         // the edge in focus, the ticks, the labels
   COLOR_SEGMENTO,       // the segment while it is studied; its line beyond P0 and P1
   NUM_ROLES_COLOR
};

struct ColorRGB {
   int r, g, b;
};

// The role's colour.
ColorRGB color_de_rol(RolColor rol);

// What the legend says of the role, code page 437 (short: it fits a column
// of the workbench's panel).
const char *nombre_de_rol(RolColor rol);

#endif
