// The workbench's files: reading a case with the reasons of a refusal (line
// and column), writing it back in the same format, and the picture of the
// view. A write goes to a temporary name in the same folder first and takes
// its name only once complete, so that a failure leaves the old file as it
// was; what it may replace is gui/guardado's rule (a regular file, or a
// link to one, written through), and the questions before it are worded
// here. Every text is code page 437, for the "Error" box; file names in
// them are shown as the font can show them (gui/nombres.h).
#ifndef APP_MESA_FICHEROS_H
#define APP_MESA_FICHEROS_H

#include <allegro.h>
#include <string>
#include <vector>
#include "app/mesa/caso.h"
#include "gui/guardado.h"   // Required for: Destino, HuellaFichero

const int TAM_MOTIVO = 512;
const int TAM_PREGUNTA = 640;

// What a case's file holds besides the case, and which file it was: a
// "Guardar" writes the case back with the rest as it was.
struct OrigenCaso {
   int de_fichero;        // 1 once read from a file or saved to one
   std::string cola;      // the bytes after the segment's last number, as the file has them
   HuellaFichero huella;  // the file as it was read or written
};

// The origin of a new case: no file; "\n" after its last number.
OrigenCaso origen_vacio();

// Reads the named polygon file into c, its coordinates the file's integers
// as they are. 0 when it cannot be read or is malformed, with the reason
// (file, line, column) in `motivo`; c is then untouched. A polygon that is
// not convex is read (the caller shows it).
int lee_caso(const char *nombre, Caso &c, char *motivo, int cap);

// The case of an exercise's code ("cruza-17", ejercicios.h) when no file
// has that name: 1 with it in c (else c untouched).
int caso_de_ejercicio(const char *nombre, Caso &c);

// As lee_caso, and what else the file holds and which file it is into `o`
// (untouched on failure).
int lee_caso_y_origen(const char *nombre, Caso &c, OrigenCaso &o, char *motivo, int cap);

// Offset of the byte after the `cuantos`-th number of the polygon file's
// text (as the reader's "%i" mode takes its numbers), or n when there are
// fewer.
size_t fin_de_los_numeros(const char *bytes, size_t n, long long cuantos);

// The text a "Guardar" writes: c in the polygon file's format, the bytes
// after its last number those of `o` (a blank first when they start with a
// digit, which would join the number).
std::string texto_a_guardar(const Caso &c, const OrigenCaso &o);

// What "Guardar" or "Imagen" may do with `nombre` (gui/guardado's rule),
// into `d`: 1 when it may be written (nothing there, or a file that may be
// replaced after the questions); 0 with the reason in `motivo` otherwise.
int examina_para_guardar(const char *nombre, Destino &d, char *motivo, int cap);

// 1 when `d`, the examination of `nombre`, found the file `o` came from
// (named `abierto`, or the same file by another name) and it is no longer
// as it was when it was read or written.
int cambiado_desde(const OrigenCaso &o, const char *abierto, const char *nombre, const Destino &d);

// The questions before a write over the file `d` found at `nombre` (none
// when nothing is there): how many (0, 1 or 2) and their texts. The first
// says that it exists, and also when it is not the file that was opened as
// it was then (`cambiado`), when it has other names (hard links: only this
// one gets the new content) and when it is read-only; a read-only file asks
// a second time.
struct PreguntasReemplazo {
   int cuantas;
   char texto[2][TAM_PREGUNTA];
};
PreguntasReemplazo preguntas_reemplazo(const char *nombre, const Destino &d, int cambiado);

// The same before writing many pictures ("Todos los pasos") over the places
// `d` found: how many are there already, then how many of those are
// read-only, each asked once.
PreguntasReemplazo preguntas_reemplazo_varias(const std::vector<Destino> &d);

// Writes c in the polygon file's format under `nombre`, nothing but a
// regular file (or a link to one) replaced. 0 with the reason in `motivo`
// on failure; the file of that name is then as it was.
int guarda_caso(const char *nombre, const Caso &c, char *motivo, int cap);

// Writes texto_a_guardar(c, o) to the place `d` was examined for
// (examina_para_guardar of `nombre`), if it is still as it was then. On
// success `o` is the written file's origin; 0 with the reason otherwise.
int guarda_caso_en(const Destino &d, const char *nombre, const Caso &c, OrigenCaso &o, char *motivo,
                   int cap);

// Writes `imagen` as PNG under `nombre`, checked by reading it back. 0 with
// the reason on failure, nothing left behind.
int guarda_png(const char *nombre, BITMAP *imagen, const PALETTE paleta, char *motivo, int cap);

// As guarda_png, to the place `d` was examined for.
int guarda_png_en(const Destino &d, const char *nombre, BITMAP *imagen, const PALETTE paleta, char *motivo,
                  int cap);

// Writes the bytes `datos` (a picture made elsewhere) to the place `d` was
// examined for, as guarda_png_en does: 0 with the reason on failure,
// nothing left behind.
int guarda_bytes_en(const Destino &d, const char *nombre, const std::string &datos, char *motivo, int cap);


#endif
