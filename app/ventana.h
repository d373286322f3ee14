// Main window and its event loop.
#ifndef APP_VENTANA_H
#define APP_VENTANA_H

#include <cstdint>

extern int16_t terminar;   // the loop runs while it is 0

// First drawing of the window, then the loop; called once each by start-up.
void dibuja_ventana_principal();
void bucle_principal();

#endif
