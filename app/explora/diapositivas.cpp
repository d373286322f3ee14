// The workbench's slides written to files (see diapositivas.h).
#include "app/explora/diapositivas.h"

#include <cerrno>
#include <cstdio>      // Required for: snprintf()
#include <sys/stat.h>  // Required for: stat(), mkdir()

#include "app/explora/ficheros.h"
#include "gui/nombres.h"   // Required for: GUI_nombre_visible()

// Returns pasos + 1 paths in the order guarda_pasos indexes them, step s at position s and the
// animation last: "out" with 2 steps gives out/paso_00.png, out/paso_01.png,
// out/pasos_animados.png.
std::vector<std::string> nombres_de_pasos(const char *carpeta, int pasos)
{
   std::vector<std::string> r;
   std::string base = carpeta;
   // An empty folder gets no slash, which would turn the names into paths at the root.
   if (!base.empty() && base.back() != '/') base += '/';
   for (int s = 0; s < pasos; s++) {
      char nombre[32];
      std::snprintf(nombre, sizeof nombre, "paso_%02d.png", s);
      r.push_back(base + nombre);
   }
   r.push_back(base + "pasos_animados.png");
   return r;
}

int prepara_carpeta(const char *carpeta, char *motivo, int cap)
{
   char visible[4096];
   GUI_nombre_visible(carpeta, visible, sizeof visible);
   struct stat st;
   if (stat(carpeta, &st) != 0) {
      // Only a missing path is created, and mkdir makes just the last level; errno is stat's or
      // mkdir's, whichever failed.
      if (errno != ENOENT || mkdir(carpeta, 0777) != 0) {
         std::snprintf(motivo, cap, "No se puede crear la carpeta %s: %s.", visible, texto_error(errno));
         return 0;
      }
      // The failed stat left st unfilled, and the S_ISDIR test below reads it.
      if (stat(carpeta, &st) != 0) {
         std::snprintf(motivo, cap, "No se puede usar la carpeta %s: %s.", visible, texto_error(errno));
         return 0;
      }
   }
   if (!S_ISDIR(st.st_mode)) {
      std::snprintf(motivo, cap, "%s no es una carpeta.", visible);
      return 0;
   }
   return 1;
}

// Returns the number of slides written, or -1 with the reason in motivo. It moves e.paso and
// leaves it at the last step composed.
int guarda_pasos(EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l, BITMAP *marco,
                 const PALETTE paleta, const std::vector<std::string> &nombres, const std::vector<Destino> &destinos,
                 char *motivo, int cap)
{
   int pasos = num_pasos(e.explicacion);
   // The extra entry is the animation's, required here though the loop writes only the steps.
   if ((int)nombres.size() < pasos + 1 || (int)destinos.size() < pasos + 1) {
      std::snprintf(motivo, cap, "Faltan nombres para las im\xA0genes.");
      return -1;
   }
   int w, h;
   tam_diapositiva(d, w, h);
   BITMAP *diapositiva = create_bitmap_ex(8, w, h);
   if (!diapositiva) {
      std::snprintf(motivo, cap, "No hay memoria para las im\xA0genes.");
      return -1;
   }
   int hechos = 0;
   for (int s = 0; s < pasos; s++) {
      e.paso = s;
      compone_diapositiva(e, d, fuente, l, marco, diapositiva);
      if (!guarda_png_en(destinos[(size_t)s], nombres[(size_t)s].c_str(), diapositiva, paleta, motivo, cap)) {
         // Slides already written stay on disk.
         hechos = -1;
         break;
      }
      hechos++;
   }
   destroy_bitmap(diapositiva);
   return hechos;
}
