// recorta --pasos CARPETA: the lesson as pictures, one PNG a step, drawn
// without a display: the view fitted to the case with the step's picture (the
// core's, as explora and the page draw it) and, beside it, the step's lines
// and the pseudocode with the step's line marked. Each picture goes through
// the product's writer (imagen.h): CARPETA/paso_00.png, paso_01.png, ...
#ifndef APP_CLI_PASOS_H
#define APP_CLI_PASOS_H

#include <string>
#include "app/nucleo/leccion.h"
#include "gui/fuente.h"

// The size of a picture.
const int ANCHO_PASO = 1280;
const int ALTO_PASO = 720;

// Writes the pictures of every step of lesson l into `carpeta` (which must be
// a folder), the font `fuente` for the text. Returns how many were written;
// -1 on the first failure, with the reason in `motivo` (the pictures before
// it stay, each whole).
int escribe_pasos(const char *carpeta, const Leccion &l, const Fuente *fuente, std::string &motivo);

// recorta --hoja SALIDA: the lesson as a self-contained HTML handout that
// prints on A4, a page a step: its picture (the same as --pasos, inside the
// page), its lines with the decision marked and the pseudocode with its line
// marked. `nombre` names the case in the title. Written by the common
// writer; 1 on success, 0 with the reason.
int escribe_hoja_pasos(const char *ruta, const char *nombre, const Leccion &l, const Fuente *fuente,
                       std::string &motivo);

#endif
