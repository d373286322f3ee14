// Credits screen: sine and cosine tables and the rotozoom effect behind the
// authors' names.
#ifndef APP_AUTORES_H
#define APP_AUTORES_H

#include <allegro.h>
#include <cstdint>
#include "gui/fuente.h"

extern float tabla_seno[256];     // sin(i * pi / 128)
extern float tabla_coseno[256];   // cos(i * pi / 128)

// Fills both tables; called once by the start-up, before any showing.
void calcula_tablas_trig();

// Turns (x, y) by `angulo` and adds the shear of the zoom phase, then the
// offsets: products and sums in long double (80-bit extended here),
// truncated toward zero. Angles are in 256ths of a turn.
void rota_punto(int &x, int &y, int ox, int oy, float angulo, float zoom);

// One frame: every pixel of the ancho x alto area, centred in the 240 x 180
// `destino`, shows the tiled texture point that rota_punto gives it, each
// row with its angle by `modo` (0, 1 or 2, see GiroFilas).
void dibuja_rotozoom(BITMAP *textura, int ancho_textura, int alto_textura, float angulo, float zoom,
                     BITMAP *destino, int ancho, int alto, int centro_x, int centro_y, uint8_t modo);

// Row angles of the renderer: modo 0 keeps the frame's angle on every row,
// modo 1 turns each row one step further back (0 is never used, 1 is followed
// by 255), modo 2 twists the even rows one step further back every two rows
// while the odd rows keep the frame's angle; any other modo acts as 0.
struct GiroFilas {
   float base;      // the frame's angle
   float angulo;    // angle of the last row
   float b;         // twist of the even rows (modo 2)
   int t;           // 0 before an even row (modo 2)
   uint8_t modo;
};
GiroFilas empieza_giro_filas(float angulo, uint8_t modo);
float siguiente_angulo_fila(GiroFilas &g);   // angle for the next row

// v brought into 0..lado-1 by whole multiples of lado: endless tiling.
int envuelve_coordenada(int v, int lado);

// Animation state of one showing: turn a, swing phases p and q, zoom phase
// z, swing centre (cx, cy).
struct Animacion {
   float a, p, q, z;
   int cx, cy;
};
Animacion empieza_animacion();            // a = p = q = z = 0, centre (160, 100)
void avanza_animacion(Animacion &an);     // one frame's step, centre included

// "textura1.pcx" ... "textura5.pcx" for k = 0..4.
const char *nombre_textura(int k);

// 1 when the renderer may run on the picture: it exists, is 8-bit and at
// least 400 x 400. Otherwise the window shows the authors on a plain face.
int textura_util(BITMAP *textura);

// The authors' two lines: 19 and 17 characters.
extern const char *const LINEA_AUTOR_1;
extern const char *const LINEA_AUTOR_2;

// Called by the main window with the pointer hidden; returns at a press.
void muestra_autores(const Fuente *fuente);

#endif
