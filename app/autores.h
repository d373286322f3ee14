// Credits screen: sine and cosine tables and the rotozoom effect behind the
// authors' names.
#ifndef APP_AUTORES_H
#define APP_AUTORES_H

#include <allegro.h>
#include <cstdint>
#include "gui/fuente.h"

extern float tabla_seno[256];     // sin(i * pi / 128)
extern float tabla_coseno[256];   // cos(i * pi / 128)

void calcula_tablas_trig();
void rota_punto(int &x, int &y, int ox, int oy, float angulo, float zoom);
void dibuja_rotozoom(BITMAP *textura, int ancho_textura, int alto_textura, float angulo, float zoom,
                     BITMAP *destino, int ancho, int alto, int centro_x, int centro_y, uint8_t modo);

// Called by the main window with the pointer hidden; returns at a press.
void muestra_autores(const Fuente *fuente);

#endif
