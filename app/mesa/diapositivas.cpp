// The workbench's slides written to files (see diapositivas.h).
#include "app/mesa/diapositivas.h"

#include <cerrno>
#include <cstdio>      // Required for: snprintf()
#include <sys/stat.h>  // Required for: stat(), mkdir()

#include "app/mesa/ficheros.h"
#include "gui/apng.h"      // Required for: GUI_apng_de()
#include "gui/errores.h"   // Required for: GUI_texto_errno()
#include "gui/nombres.h"   // Required for: GUI_nombre_visible()

// The result has pasos + 1 entries, with the animated picture at index pasos, where guarda_pasos
// looks for it. For "out" and 2 steps: out/paso_00.png, out/paso_01.png, out/pasos_animados.png.
std::vector<std::string> nombres_de_pasos(const char *carpeta, int pasos)
{
   std::vector<std::string> r;
   std::string base = carpeta;
   // An empty folder gets no slash: with one, the names would land in the root directory.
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
      // Only a missing path is made, and only its last component, since mkdir makes no parents.
      // The errno reported is stat's when that was not ENOENT, else mkdir's.
      if (errno != ENOENT || mkdir(carpeta, 0777) != 0) {
         std::snprintf(motivo, cap, "No se puede crear la carpeta %s: %s.", visible, GUI_texto_errno(errno));
         return 0;
      }
      // The first stat failed and left st unfilled, so it is read again for the S_ISDIR test
      // below.
      if (stat(carpeta, &st) != 0) {
         std::snprintf(motivo, cap, "No se puede usar la carpeta %s: %s.", visible, GUI_texto_errno(errno));
         return 0;
      }
   }
   if (!S_ISDIR(st.st_mode)) {
      std::snprintf(motivo, cap, "%s no es una carpeta.", visible);
      return 0;
   }
   return 1;
}

// What the animation's frames are drawn with.
struct PedidoAnimacion {
   EstadoExplora *e;
   const Disposicion *d;
   const Fuente *fuente;
   Lienzos *l;
   // The one slide bitmap is reused by each step, each drawing replacing the one before.
   BITMAP *marco, *diapositiva;
   int (*cada)(int, BITMAP *, void *);
   void *datos;
};

// Draws step s and hands back its rows; null rows tell the caller to stop. The rows point into the
// shared bitmap, so they hold only until the next call.
static GUI_CuadroApng cuadro_del_paso(int s, void *datos)
{
   PedidoAnimacion &p = *(PedidoAnimacion *)datos;
   p.e->paso = s;
   compone_diapositiva(*p.e, *p.d, p.fuente, *p.l, p.marco, p.diapositiva);
   if (p.cada && !p.cada(s, p.diapositiva, p.datos)) return GUI_CuadroApng{nullptr};
   return GUI_CuadroApng{(const unsigned char *const *)p.diapositiva->line};
}

std::string diapositivas_de_pasos(EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l,
                                  BITMAP *marco, const PALETTE paleta, int con_animacion,
                                  int (*cada)(int paso, BITMAP *diapositiva, void *datos), void *datos)
{
   int w, h;
   tam_diapositiva(d, w, h);
   BITMAP *diapositiva = create_bitmap_ex(8, w, h);
   if (!diapositiva) return std::string();
   PedidoAnimacion p = {&e, &d, fuente, &l, marco, diapositiva, cada, datos};
   if (!con_animacion) {
      // With no animation to build, the same frame function is run just for its calls to cada.
      int s = 0;
      while (s < num_pasos(e.explicacion) && cuadro_del_paso(s, &p).filas) s++;
      destroy_bitmap(diapositiva);
      return std::string();
   }
   // The colours as the PNG writer puts them: 6-bit entries scaled to 8.
   unsigned char colores[256][3];
   // The mask keeps each component within the table's 64 entries; 63 becomes 255.
   for (int i = 0; i < 256; i++) {
      colores[i][0] = (unsigned char)_rgb_scale_6[paleta[i].r & 63];
      colores[i][1] = (unsigned char)_rgb_scale_6[paleta[i].g & 63];
      colores[i][2] = (unsigned char)_rgb_scale_6[paleta[i].b & 63];
   }
   // The encoder asks for the frames through cuadro_del_paso, so the bitmap and p must outlive
   // this call.
   std::string r = GUI_apng_de(w, h, colores, 256, num_pasos(e.explicacion), RITMO_ANIMACION, FINAL_ANIMACION,
                               cuadro_del_paso, &p);
   destroy_bitmap(diapositiva);
   return r;
}

// Writes each slide to its name, as "Imagen" does.
struct EscrituraPasos {
   const RGB *paleta;
   const std::vector<std::string> *nombres;
   const std::vector<Destino> *destinos;
   char *motivo;
   int cap;
   // Slides written so far; guarda_pasos compares it with the number of steps to tell which stage
   // failed.
   int hechos;
};

static int escribe_paso(int s, BITMAP *diapositiva, void *datos)
{
   EscrituraPasos &w = *(EscrituraPasos *)datos;
   if (!guarda_png_en((*w.destinos)[(size_t)s], (*w.nombres)[(size_t)s].c_str(), diapositiva, w.paleta, w.motivo,
                      w.cap))
      return 0;
   w.hechos++;
   return 1;
}

int guarda_pasos(EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l, BITMAP *marco,
                 const PALETTE paleta, const std::vector<std::string> &nombres, const std::vector<Destino> &destinos,
                 char *motivo, int cap)
{
   int pasos = num_pasos(e.explicacion);
   // One place more than the steps, for the animation: 5 steps need 6 names and 6 destinations.
   if ((int)nombres.size() < pasos + 1 || (int)destinos.size() < pasos + 1) {
      std::snprintf(motivo, cap, "Faltan nombres para las im\xA0genes.");
      return -1;
   }
   // Emptied first, so that a reason found here later can only have come from writing a slide.
   motivo[0] = '\0';
   EscrituraPasos w = {paleta, &nombres, &destinos, motivo, cap, 0};
   std::string animada = diapositivas_de_pasos(e, d, fuente, l, marco, paleta, 1, escribe_paso, &w);
   // An empty result alone does not say what went wrong. Fewer slides than steps means a write
   // failed, with its reason already in motivo, or memory ran out; all slides written means only
   // the animation is lacking.
   if (w.hechos < pasos) {
      if (!motivo[0]) std::snprintf(motivo, cap, "No hay memoria para las im\xA0genes.");
      return -1;
   }
   if (animada.empty()) {
      std::snprintf(motivo, cap, "No hay memoria para la imagen animada.");
      return -1;
   }
   // The animation goes last, and is not counted in the number returned.
   if (!guarda_bytes_en(destinos[(size_t)pasos], nombres[(size_t)pasos].c_str(), animada, motivo, cap)) return -1;
   return pasos;
}
