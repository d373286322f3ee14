// recorta --resumen and --csv: one row per file of a run over many (a
// class's files), in the order given. A file that was read gives whether its
// polygon is convex and, when it is, the lesson's verdict, the exact tE and
// tL and the pixels of PE and PL (when a part is inside); a file that could
// not be read gives the diagnostic recorta writes for it alone, with its
// line and column. --resumen writes the rows as columns aligned for a
// terminal, then a line of counts; --csv as RFC 4180 CSV in UTF-8.
#ifndef APP_CLI_RESUMEN_H
#define APP_CLI_RESUMEN_H

#include <cstdint>
#include <string>
#include <vector>
#include "app/nucleo/leccion.h"

struct FilaResumen {
   std::string nombre;             // as given: the user's bytes
   int estado;                     // the exit status of the file alone
   int leido;                      // 1: read (convex or not); 0: the diagnostic below
   int convexo;
   VeredictoLeccion veredicto;
   std::string tE, tL;             // exact, as text (convex only)
   int dentro;                     // 1 when a part is inside: PE and PL hold
   int32_t PE_x, PE_y, PL_x, PL_y; // the drawn pixels
   std::string error_salida;       // the diagnostic in the output's character set, not yet escaped
   std::string error_utf8;         // the same in UTF-8
   int64_t linea, columna;         // where the fault is, or -1
};

// The row of a file read, from its lesson.
FilaResumen fila_de_leccion(const char *nombre, int estado, const Leccion &l);

// The row of a file that could not be read: its diagnostic (without the
// leading "recorta: ") in the output's character set and in UTF-8.
FilaResumen fila_de_fallo(const char *nombre, int estado, const std::string &error_salida,
                          const std::string &error_utf8, int64_t linea, int64_t columna);

// The aligned rows and the counts, on standard output (salida.h's lines).
void escribe_resumen(const std::vector<FilaResumen> &filas);

// The CSV: a header row, then one row per file, CRLF line ends. The names
// (and the diagnostics, which start with them) have control bytes and bytes
// that are not UTF-8 written as \xNN, and a leading apostrophe when they
// start with =, +, - or @, so that no spreadsheet takes them for a formula.
std::string texto_csv(const std::vector<FilaResumen> &filas);

#endif
