// The workbench's slides written to files: "Imagen" (the step shown) and
// "Todos los pasos" (a slide a step, in a folder), and recorta's --pasos,
// which draws the same slides without a display. Every picture goes through
// the product's safe writer (ficheros.h): nothing but a regular file is
// replaced, a failure says why, and nothing half-written is left.
#ifndef APP_MESA_DIAPOSITIVAS_H
#define APP_MESA_DIAPOSITIVAS_H

#include <allegro.h>
#include <string>
#include <vector>

#include "app/mesa/dibujo.h"
#include "app/mesa/edicion.h"
#include "gui/guardado.h"   // Required for: Destino

// The names "Todos los pasos" writes in `carpeta` for a case of `pasos`
// steps: paso_00.png, paso_01.png, ... (two digits at least), then the
// animated picture, pasos_animados.png.
std::vector<std::string> nombres_de_pasos(const char *carpeta, int pasos);

// The folder the pictures go to: made (mode 0777 less the umask) when
// nothing is there; 1 when it is a folder then, else 0 with the reason.
int prepara_carpeta(const char *carpeta, char *motivo, int cap);

// Every step's slide drawn in turn, `cada(s, diapositiva, datos)` called
// with each once it is drawn (to write it), stopping when it returns 0.
// With `con_animacion`, the run as an animated PNG made of them on the way:
// RITMO_ANIMACION hundredths of a second a step and the verdict
// FINAL_ANIMACION, looping; its bytes, or "" when `cada` returned 0 or the
// memory ran out. Without it, "". e's step is changed on the way.
const int RITMO_ANIMACION = 120;
const int FINAL_ANIMACION = 400;
std::string diapositivas_de_pasos(EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l,
                                  BITMAP *marco, const PALETTE paleta, int con_animacion,
                                  int (*cada)(int paso, BITMAP *diapositiva, void *datos), void *datos);

// Every step of e's case as a slide (compone_diapositiva), written to
// nombres[s] (examined into destinos[s]), and the run as an animated PNG to
// the last name. e's step is changed on the way. Returns the steps written,
// or -1 with the reason in `motivo` (the pictures before the failing one
// stay written).
int guarda_pasos(EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l, BITMAP *marco,
                 const PALETTE paleta, const std::vector<std::string> &nombres, const std::vector<Destino> &destinos,
                 char *motivo, int cap);

#endif
