// recorta --ejercicios: a sheet of exercises and, separately, its answer
// key, each as Markdown and as a self-contained HTML page that prints on A4
// (inline style and drawings, nothing fetched). The cases are the core's
// exercises (app/nucleo/ejercicios.h) and the key tells each one's lesson
// (app/nucleo/leccion.h): every step's lines with the exact numbers, the
// verdict, tE, tL, PE and PL. Also recorta --ejercicio: one case's file.
#ifndef APP_CLI_HOJAS_H
#define APP_CLI_HOJAS_H

#include <cstdint>
#include <string>

const int MAX_EJERCICIOS_HOJA = 100;

// The sheet of seed S uses the numbers S * NUMEROS_POR_SEMILLA + i, so
// that two seeds never share an exercise; the largest seed keeps them
// within 32 bits.
const uint32_t NUMEROS_POR_SEMILLA = 1000;
const uint32_t SEMILLA_MAXIMA = 4294966;

struct PeticionHojas {
   int cuantos;           // 1 .. MAX_EJERCICIOS_HOJA
   int familia;           // a family, or FAMILIA_CUALQUIERA
   uint32_t semilla;      // 0 .. SEMILLA_MAXIMA
   const char *carpeta;   // NULL: the working directory
};

enum ResultadoHojas {
   HOJAS_BIEN,
   HOJAS_NO_ESCRITAS,     // a destination refused, or a write failed (said on standard error)
   HOJAS_ERROR_INTERNO    // no case could be made
};

// Writes ejercicios.md, ejercicios.html, soluciones.md and soluciones.html
// into the folder, each by gui/guardado's rule (escritura.h): all four
// names are looked at before anything is written, and none is written when
// one of them may not be replaced. Names each file written on standard
// output.
ResultadoHojas escribe_hojas(const PeticionHojas &p);

// The case's file text on standard output; 1 on success, 0 when it could
// not be written.
int escribe_ejercicio(int familia, uint32_t numero);

// The help lines of the options, for recorta --help.
void ayuda_hojas();

// A code page 437 text of the system in UTF-8, and a text made safe for
// HTML (the pages of the exercises and the lesson's handout).
std::string texto_utf8(const char *cp437);
std::string escapa_html(const std::string &t);

#endif
