// Support shared by the unit tests and the benchmarks (see apoyo.h).
#include "tests/unit/apoyo.h"

#include "app/lienzo.h"   // Required for: prepara_paleta_trabajo()

#include <algorithm>   // Required for: std::sort()
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>     // Required for: mkdtemp()
#include <dirent.h>    // Required for: opendir(), readdir()

#ifndef DIR_DATOS
#define DIR_DATOS "datos"
#endif

static bool allegro_listo = false;   // install_allegro has run
static GFX_DRIVER driver_falso;      // gives SCREEN_W and SCREEN_H their sizes

void prepara_allegro_sin_pantalla()
{
   // A repeated call returns here and does not put the working palette back, so a palette set by
   // one test stays in force for the next.
   if (allegro_listo) return;
   install_allegro(SYSTEM_NONE, &errno, atexit);
   // The depth comes before any bitmap is created, because create_bitmap takes the depth in force.
   set_color_depth(8);
   PALETTE pal;
   prepara_paleta_trabajo(pal);
   set_palette(pal);
   allegro_listo = true;
}

void pantalla_falsa(int w, int h)
{
   prepara_allegro_sin_pantalla();
   // Only a screen made by an earlier call is destroyed. On the first call gfx_driver does not yet
   // point to driver_falso, so nothing is released.
   if (screen && gfx_driver == &driver_falso) destroy_bitmap(screen);
   std::memset(&driver_falso, 0, sizeof driver_falso);
   driver_falso.w = w;
   driver_falso.h = h;
   driver_falso.name = driver_falso.desc = driver_falso.ascii_name = "prueba";
   // SCREEN_W and SCREEN_H read their values through gfx_driver, so replacing the screen bitmap
   // alone would leave them with the old size.
   gfx_driver = &driver_falso;
   screen = create_bitmap(w, h);
   clear(screen);
}

int gris(int g) { return makecol(g, g, g); }

std::string ruta_datos(const char *nombre)
{
   return std::string(DIR_DATOS) + "/" + nombre;
}

long pixeles_distintos(BITMAP *a, BITMAP *b)
{
   if (a->w != b->w || a->h != b->h) return -1;
   long n = 0;
   for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++)
         if (getpixel(a, x, y) != getpixel(b, x, y)) n++;
   return n;
}

BITMAP *copia_bitmap(BITMAP *b)
{
   BITMAP *c = create_bitmap(b->w, b->h);
   blit(b, c, 0, 0, 0, 0, b->w, b->h);
   return c;
}

Poligono hace_poligono(const std::vector<int> &xy)
{
   Poligono p;
   // Two numbers make a vertex, and an odd one left at the end is dropped: 10 numbers give 5
   // vertices, 11 also give 5.
   p.num_vertices = (int)xy.size() / 2;
   for (int i = 0; i < p.num_vertices; i++) {
      p.x[i] = xy[2 * i];
      p.y[i] = xy[2 * i + 1];
   }
   return p;
}

std::string contenido(const std::string &ruta)
{
   std::string s;
   FILE *f = std::fopen(ruta.c_str(), "rb");
   if (!f) return s;
   // An int, not a char, so that a byte 0xFF in the file is not taken for EOF.
   int c;
   while ((c = std::fgetc(f)) != EOF) s.push_back((char)c);
   std::fclose(f);
   return s;
}

std::string carpeta_nueva(const char *prefijo)
{
   std::string plantilla = std::string("/tmp/volunt2_") + prefijo + "_XXXXXX";
   std::vector<char> nombre(plantilla.begin(), plantilla.end());
   nombre.push_back('\0');
   const char *c = mkdtemp(nombre.data());
   if (c == nullptr) {   // no test can go on without its folder
      std::fprintf(stderr, "no se pudo crear %s: %s\n", plantilla.c_str(), std::strerror(errno));
      std::abort();
   }
   return c;
}

std::vector<std::string> nombres_en(const std::string &carpeta)
{
   std::vector<std::string> v;
   // A folder that cannot be opened gives an empty list, the same as an empty folder.
   if (DIR *d = opendir(carpeta.c_str())) {
      while (dirent *e = readdir(d)) {
         std::string n = e->d_name;
         if (n != "." && n != "..") v.push_back(n);
      }
      closedir(d);
   }
   // readdir promises no order, so without the sort a comparison with a fixed list could fail by
   // chance.
   std::sort(v.begin(), v.end());
   return v;
}

std::vector<int32_t> numeros_de(const LecturaPoligono &l)
{
   // The result holds 1 + 2 * num_vertices + 4 numbers: a closed square of 5 vertices gives 15.
   std::vector<int32_t> v = {l.poligono.num_vertices};
   for (int i = 0; i < l.poligono.num_vertices; i++) {
      v.push_back(l.poligono.x[i]);
      v.push_back(l.poligono.y[i]);
   }
   for (int i = 0; i < 4; i++) v.push_back(l.extremo[i]);
   return v;
}

const Fuente &fuente_de_datos()
{
   static Fuente f;
   static bool cargada = false;
   if (!cargada) {
      GUI_carga_fuente(ruta_datos("MAC_OS.fnt").c_str(), &f);
      cargada = true;
   }
   return f;
}

std::string diferencias(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2)
{
   std::string s;
   int n = 0;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++)
         if (a->line[y][x] != b->line[y][x] && n++ < 8)
            s += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
   if (n > 8) s += "... " + std::to_string(n) + " en total";
   return s;
}

std::string diferencias(BITMAP *a, BITMAP *b)
{
   return diferencias(a, b, 0, 0, a->w - 1, a->h - 1);
}
