// recorta --json: the lesson record of a run as JSON on standard output, so
// that scripts and the faces' tests read numbers, not prose. Always UTF-8.
//
// A good file gives {"fichero", "poligono", "segmento", "convexidad",
// "pseudocodigo", "pasos", "veredicto", "error": null}. Each step has its
// text lines ("lineas", the one with the decision at "linea_veredicto") and
// its pseudocode line; an edge step also "arista", "vertices", "decision"
// (entra, sale, paralela_dentro, paralela_fuera, no_examinada), "flotantes"
// (the program's numbers: N, M, den, num, t, tE, tL, as JSON numbers, the
// strings "inf", "-inf" or "nan" where not finite) and "exactos" (n, M as halves, Dn, wn, t, tE, tL as
// strings: integers, "p/q" fractions or "p.5" halves, which no JSON number
// holds exactly), "vacio" and "desacuerdo" (the names of what the floats say
// otherwise). A file that cannot be read gives {"fichero", "error": {"estado",
// "texto", "linea", "columna"}} (linea and columna null where the fault has
// no place).
#ifndef APP_CLI_JSON_H
#define APP_CLI_JSON_H

#include <cstdint>
#include "app/nucleo/leccion.h"

void escribe_json_leccion(const char *fichero, const Leccion &l);

// The fault as the report words it: the tool's words before and after (code
// page 437) around the file's own word at fault (its bytes, as read; "" when
// none); linea < 0 when the fault has no place.
void escribe_json_fallo(const char *fichero, int estado, const char *antes_cp437, const char *palabra,
                        const char *despues_cp437, int64_t linea, int64_t columna);

#endif
