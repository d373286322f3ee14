// Toolkit runtime: bring-up and take-down of the input and timer services,
// fatal errors, and the blocking input helpers the dialogs use.
#ifndef GUI_RUNTIME_H
#define GUI_RUNTIME_H

#include <cstdint>

// Called first of all by the application, before any graphics mode is set.
// Brings up Allegro, keyboard, mouse (fatal without one), timer and the
// hotkey monitor. A second call does nothing.
void GUI_inicializa();

// Takes the services down (if they were brought up) and ends the process with
// `codigo`. Main thread only.
[[noreturn]] void GUI_termina(int codigo);

// Prints "\nOcurrió un error: MSG\n\n" and ends with status 127.
[[noreturn]] void GUI_error(const char *msg);

// Waits for a key and returns its character code (0..255; 0 for keys that
// have none). Fatal before GUI_inicializa.
int GUI_lee_tecla();

// Mouse waits: first let a held button go, then wait for a fresh press.
void GUI_espera_click();      // left or right
void GUI_espera_izquierdo();  // left only
void GUI_espera_derecho();    // right only

// Waits while any bit of `mascara` is set in mouse_b (3: left and right,
// -1: every button, the middle one included).
void GUI_espera_suelta(int mascara);

// Icon size for GUI_raton_en_icono; both ends of each span are included.
void GUI_tam_icono(int w, int h);
int GUI_raton_en_icono(int x, int y);

// Every polling wait of the program calls this between two polls: it yields
// the processor for a moment and carries out, on the main thread, what the
// hotkey monitor asked for (a screen capture, the emergency exit).
void GUI_pausa_sondeo();

// 1 once GUI_inicializa has finished.
int GUI_inicializado();

#endif
