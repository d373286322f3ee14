// Hotkey monitor and screen capture.
// Left Ctrl + left Shift + T saves the screen to the next free capNNNN.pcx;
// left Ctrl + left Shift + Esc ends the program with status 0.
#ifndef GUI_TECLAS_H
#define GUI_TECLAS_H

// Timer callback, installed by GUI_inicializa every 16 ms, removed by
// GUI_termina. Runs on Allegro's timer thread: it only reads the keys and
// posts requests that the main thread carries out (GUI_pausa_sondeo).
void GUI_vigila_teclas();

// Carries out pending hotkey requests; called by GUI_pausa_sondeo on the main
// thread. Returns only if no exit was requested.
void GUI_atiende_teclas();

// Saves the whole screen to the next free capture name (main thread).
// Returns the number used, or -1 when no name is left.
int GUI_captura_pantalla();

#endif
