// texto.h: texts that every face words alike.
//
// Numbers as the report, the panel and the page write them, why a list is
// not convex, and where a long line is cut. Code page 437 bytes, like every
// text of the system; each face converts them for its output. Standard
// library only (and convexo.h's record).
//
// API, by task, and who calls it:
//   a float          texto_real          the lesson's texts (leccion.cpp), recorta's
//                                        --json (app/cli/json.cpp), the workbench's
//                                        panel (app/mesa/pasos.cpp) and the page
//   a refusal        motivo_no_convexo   the lesson, recorta (app/cli/recorta.cpp,
//                                        app/cli/explicacion.cpp), the workbench
//                                        (app/mesa/pasos.cpp) and the page
//   a wrapped line   largo_de_renglon    the workbench's panel (app/mesa/pasos.cpp)
//
// Bad input: texto_real and motivo_no_convexo write at most cap bytes, the
// NUL included (cap at least 1), cutting the text to fit; texto_real writes
// a NaN or an infinity as "%g" does ("nan", "-inf").
#ifndef APP_NUCLEO_TEXTO_H
#define APP_NUCLEO_TEXTO_H

#include <cstddef>
#include "app/nucleo/convexo.h"   // Required for: AnalisisConvexo

// How many whole digits each face writes in full. recorta's report and the
// web page count up to 9 (texto_real), the workbench's panel up to 7 (plain
// decimals below 1e7, exponents above).
const int ENTERAS_INFORME = 9;
const int ENTERAS_PANEL = 7;

// v as the shortest "%g" text of at most 9 significant digits that reads
// back as the same float. While its whole part has no more than `enteras`
// digits (counted up to 9), the text has at least that many significant
// digits, so that 300 reads "300" and not "3e+02"; past it, the shortest
// text wins ("1.5e+07"). Returns destino.
const char *texto_real(float v, int enteras, char *destino, int cap);

// Why the convexity test refused a list, without a final stop: "El giro
// cambia de signo en vN" for a turn opposite to the first, else why there is
// no turn to compare; empty for a convex list. recorta and the page put it
// in parentheses after "FILE: El pol\xA1gono ha de ser convexo.", the
// workbench's message names the vertex with it. Returns destino.
const int TAM_MOTIVO_NO_CONVEXO = 128;   // room for each reason and its NUL
const char *motivo_no_convexo(const AnalisisConvexo &a, char *destino, int cap);

// A line of a text cut at blanks to fit `ancho` characters: the length of
// the next one from `texto` (`resto` characters left): all of them when they
// fit, else up to the last blank within the width, or `ancho` for a word
// longer than a line.
size_t largo_de_renglon(const char *texto, size_t resto, size_t ancho);

#endif
