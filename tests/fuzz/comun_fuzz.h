// What every fuzz target shares: the failing check, the scratch file that
// the file-reading faces are given, and the checks of a clip of a polygon
// the convexity test accepted (the only polygons any face clips).
#ifndef TESTS_FUZZ_COMUN_FUZZ_H
#define TESTS_FUZZ_COMUN_FUZZ_H

#include <cstddef>
#include <cstdint>

#include "app/nucleo/poligono.h"
#include "app/nucleo/recorte.h"

// The target's name, for the messages (each target defines it).
extern const char *const NOMBRE_OBJETIVO;

// Ends the run with "NOMBRE_OBJETIVO: que" (and the case being checked,
// when one was set with pon_caso) when the condition does not hold.
void comprueba(bool condicion, const char *que);

// The case the following checks are about, printed when one fails.
void pon_caso(const Poligono &p, int x0, int y0, int x1, int y1);

// Writes the bytes to a file of this process's own (in TMPDIR, else /tmp)
// and returns its name, or NULL when it cannot be written. The caller
// removes it (borra_temporal) once the face has read it.
const char *escribe_temporal(const uint8_t *datos, size_t tam);
void borra_temporal();

// The clip r of the segment (x0, y0)-(x1, y1) against p, which es_convexo
// accepted: num_aristas is n - 1, a part inside has the exact tE < tL
// (orden_exacto < 0), r is the oracle's recorta_segmento_exacto bit for bit,
// comprueba_decisiones_exactas, comprueba_veredicto_exacto, and the lesson
// tells the same verdict.
void comprueba_recorte(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r);

// The clip's exact decisions against GMP's, with the sides the clip takes
// (each edge's exact turn, or the orientation for a turn of 0, as
// analiza_convexo gives them): each examined edge's parallelism, side of P0 and branch, the
// verdict, and the exact tE and tL (veredicto_con_giros of veredicto_exacto.h).
// What recorte.h promises for every 32-bit coordinate, whatever the turns.
void comprueba_decisiones_exactas(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r);

// The same checks with every edge's inside on the side of the exact rule's
// orientation (veredicto_exacto): r.dentro equals the exact verdict, and so
// on. Only on lists the exact rule holds convex too (convexo_exacto): on the
// others the sides differ by definition, which is the convexity check's
// finding.
void comprueba_veredicto_exacto(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r);

// The convexity test of any list: analiza_convexo agrees with es_convexo,
// and, when convexidad_exacta_activa(), es_convexo with the exact rule
// (convexo_exacto of veredicto_exacto.h). Returns es_convexo(p).
int comprueba_convexidad(const Poligono &p);

// A float coordinate as a pixel: toward zero, saturated at INT_MIN and
// INT_MAX, NaN as 0; written here apart from the core's trunca_coordenada,
// to check the pixels a face hands on.
int32_t pixel_esperado(float v);

// 1 when the NUL-terminated text is well-formed UTF-8 (no overlong form, no
// surrogate, nothing beyond U+10FFFF) without a control byte.
int utf8_sin_controles(const char *texto);

#endif
