// recorta --pasos CARPETA: the lesson as pictures, one PNG a step, drawn
// without a display: the slides explora's "Todos los pasos" writes (its
// viewport fitted to the case with "Encuadrar", the step's picture and the
// panel beside it), for a screen of the chosen mode and text scale. Each
// picture goes through the product's writer (imagen.h): CARPETA/paso_00.png,
// paso_01.png, ...
// In recorta's drawing module (app/cli/modulo_dibujo.h).
#ifndef APP_CLI_DIBUJO_PASOS_H
#define APP_CLI_DIBUJO_PASOS_H

#include <string>
#include "app/cli/modulo_dibujo.h"   // Required for: FormatoPasos
#include "app/nucleo/leccion.h"
#include "gui/fuente.h"

// Writes the pictures of every step of lesson l into `carpeta` (which must be
// a folder), the font `fuente` for the text, and with `con_animacion` the
// animation of them all (pasos_animados.png). Returns how many steps were
// written; -1 on the first failure, with the reason in `motivo` (the
// pictures before it stay, each whole).
int escribe_pasos(const char *carpeta, const Leccion &l, const Fuente *fuente, const FormatoPasos &formato,
                  int con_animacion, std::string &motivo);

// recorta --hoja SALIDA: the lesson as a self-contained HTML handout that
// prints on A4, a page a step: its picture (the same as --pasos, inside the
// page), its lines with the decision marked and the pseudocode with its line
// marked. `nombre` names the case in the title. Written by the common
// writer; 1 on success, 0 with the reason.
int escribe_hoja_pasos(const char *ruta, const char *nombre, const Leccion &l, const Fuente *fuente,
                       const FormatoPasos &formato, std::string &motivo);

#endif
