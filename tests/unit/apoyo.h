// Support shared by the unit tests and the benchmarks: Allegro brought up
// with SYSTEM_NONE, a memory bitmap standing in for the screen, and small
// pixel helpers.
#ifndef TESTS_UNIT_APOYO_H
#define TESTS_UNIT_APOYO_H

#include <allegro.h>
#include <string>
#include <vector>
#include "app/nucleo/lectura.h"
#include "app/nucleo/poligono.h"
#include "gui/fuente.h"

// install_allegro(SYSTEM_NONE), 8-bit colour, the 3-3-2 palette with entry 0
// black. Safe to call more than once.
void prepara_allegro_sin_pantalla();

// Makes `screen` a cleared w x h memory bitmap and gives SCREEN_W/SCREEN_H
// those sizes (through a stand-in graphics driver record). Call again to
// change the size; the previous stand-in screen is destroyed.
void pantalla_falsa(int w, int h);

// makecol(g, g, g) on the palette in force.
int gris(int g);

// Full path of a file in datos/ (the resource files).
std::string ruta_datos(const char *nombre);

// The program's font (datos/MAC_OS.fnt), read once.
const Fuente &fuente_de_datos();

// Number of pixels in which two bitmaps of the same size differ (-1 if the
// sizes differ).
long pixeles_distintos(BITMAP *a, BITMAP *b);

// A copy of a bitmap (caller destroys it).
BITMAP *copia_bitmap(BITMAP *b);

// A polygon from its coordinates x0, y0, x1, y1, ... as listed (the closing
// repeat, if any, included).
Poligono hace_poligono(const std::vector<int> &xy);

// The bytes of a file ("" when it cannot be opened).
std::string contenido(const std::string &ruta);

// A new empty folder /tmp/volunt2_PREFIJO_XXXXXX; the process ends with a
// message if it cannot be made.
std::string carpeta_nueva(const char *prefijo);

// The names in a folder, hidden ones included, sorted.
std::vector<std::string> nombres_en(const std::string &carpeta);

// A reading's numbers in the file's order: count, vertices, endpoints.
std::vector<int32_t> numeros_de(const LecturaPoligono &l);

// An 8-bit memory bitmap of the test's own, cleared to 0, freed at the end.
struct Bitmap {
   BITMAP *b;
   Bitmap(int w, int h) : b(create_bitmap_ex(8, w, h)) { clear(b); }
   ~Bitmap() { destroy_bitmap(b); }
   Bitmap(const Bitmap &) = delete;
   Bitmap &operator=(const Bitmap &) = delete;
};

// Where two 8-bit bitmaps differ within x1..x2, y1..y2 (all of them when
// not given), as "(x,y)" for the first eight and how many in all; "" where
// they are the same.
std::string diferencias(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2);
std::string diferencias(BITMAP *a, BITMAP *b);

#endif
