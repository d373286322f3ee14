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
// take the next free number). Only then is the signal given
// (GUI_senal_captura): the one of a saved capture when the file is there
// under its name, the other one when no file was left (a full disk, a
// failed write, no name left). Returns the number used (also when the write
// failed: no file, the number used up), or -1 when no name is left (or no
// graphics mode is set yet, so there is no screen to save, and no signal).
int GUI_captura_pantalla();

// The signal that follows a capture: the keyboard light Allegro is asked to
// light while it lasts (a KB_*_FLAG of set_leds; 0 for none) and how many
// short bells ring meanwhile (sound(), gui/sonido.h).
struct SenalCaptura {
   int luz;
   int campanadas;
};

// Saved (1): the Scroll Lock light and one bell. Not saved (0): no light and
// two bells, so that a failure never looks like a success. (The Caps Lock
// and Num Lock lights follow their keys' state under X and cannot be asked
// for, so none of them could tell a failure apart.)
SenalCaptura GUI_senal_captura(int guardada);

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
