// Hotkey monitor and screen capture.
// Left Ctrl + left Shift + T saves the screen to the next free captNNNN.pcx;
// left Ctrl + left Shift + Esc ends the program with status 0.
#ifndef GUI_TECLAS_H
#define GUI_TECLAS_H

#include <cstdint>

// Timer callback, installed by GUI_inicializa every 16 ms, removed by
// GUI_termina. Runs on Allegro's timer thread: it only reads the keys and
// posts requests that the main thread carries out (GUI_pausa_sondeo).
void GUI_vigila_teclas();

// Carries out pending hotkey requests, on the main thread: called by
// GUI_pausa_sondeo, and by loops that repeat without pausing (the main
// window while a button is held). Returns only if no exit was requested.
void GUI_atiende_teclas();

// Saves the whole screen to the next free capture name (main thread). A name
// at which anything exists (readable or not, a link, a folder, a pipe) is
// taken; the file gets its name only once completely written, and never
// replaces anything (another program capturing in the same folder makes it
// take the next free number). Returns the number used (also when the write
// failed: no file, the number used up), or -1 when no name is left (or no
// graphics mode is set yet, so there is no screen to save).
int GUI_captura_pantalla();

// Called by GUI_inicializa before it installs the monitor: locks the
// monitor's code and data where the platform needs it and starts the guard
// that makes the emergency exit happen within 100 ms even while the main
// thread reaches no poll.
void GUI_prepara_vigilancia();

// Writes the capture file name of `numero` (0..9999) into `nombre` (13
// bytes): "captNNNN.pcx" with the four low decimal digits.
void GUI_nombre_captura(int numero, char *nombre);

// Next capture number to try (only grows; above 9999 no capture is made).
int16_t GUI_contador_capturas();

#endif
