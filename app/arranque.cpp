// Entry point of the workbench: start-up, the resources held for the whole
// run, and shutdown.
#include "app/arranque.h"

#include <allegro.h>
#include <csignal>   // Required for: signal(), SIGPIPE
#include <cstdio>    // Required for: printf(), snprintf(), fread()
#include <cstdlib>   // Required for: srand(), exit()
#include <ctime>     // Required for: time()

#include "app/autores.h"
#include "app/lienzo.h"      // Required for: dibuja_rejilla(), TAM_LIENZO
#include "app/cargador.h"    // Required for: poligono
#include "app/nucleo/poligono.h"    // Required for: abre_fichero_normal()
#include "app/recursos.h"    // Required for: fuente, flechas, lienzo
#include "app/ventana.h"     // Required for: dibuja_ventana_principal(), bucle_principal()
#include "gui/resolucion.h"  // Required for: GUI_elige_resolucion()
#include "gui/runtime.h"

static PALETTE paleta;                   // picture palettes, then the working palette
static BITMAP *presentacion = nullptr;   // the splash picture, kept until shutdown

static const char *const FICHERO_ICONOS = "iconos.pcx";
static const char *const FICHERO_PRESENTACION = "volunt2.pcx";
static const char *const FICHERO_FUENTE = "MAC_OS.fnt";
static const int LADO_ICONO = 16;
// Largest side of a picture file: the library would try to make a bitmap of
// whatever size the header claims (65535 x 65535 is 4 GB).
static const int LADO_MAXIMO_IMAGEN = 4096;

[[noreturn]] static void imagen_ilegible(const char *nombre)
{
   char mensaje[256];
   std::snprintf(mensaje, sizeof mensaje, "No se puede leer la imagen \"%s\".", nombre);
   GUI_error(mensaje);
}

// Checks what the library will be given: a regular file (a pipe would stop
// the start-up, a directory is no picture) whose PCX header claims a size it
// can hold. The size is xmax - xmin + 1 by ymax - ymin + 1, from the
// little-endian words at bytes 4 to 11, as the library reads it. A header
// too short to hold them, or not of 8 bits per plane (byte 3), is left to
// the library, which refuses it before it looks at the size.
static void comprueba_cabecera(const char *nombre)
{
   FILE *f = abre_fichero_normal(nombre, nullptr);
   if (f == nullptr) imagen_ilegible(nombre);
   unsigned char cabecera[12];
   size_t n = std::fread(cabecera, 1, sizeof cabecera, f);
   std::fclose(f);
   if (n < sizeof cabecera || cabecera[3] != 8) return;
   int xmin = cabecera[4] | cabecera[5] << 8, ymin = cabecera[6] | cabecera[7] << 8;
   int xmax = cabecera[8] | cabecera[9] << 8, ymax = cabecera[10] | cabecera[11] << 8;
   int ancho = xmax - xmin + 1, alto = ymax - ymin + 1;
   if (ancho < 1 || alto < 1) imagen_ilegible(nombre);
   if (ancho > LADO_MAXIMO_IMAGEN || alto > LADO_MAXIMO_IMAGEN) {
      char mensaje[256];
      std::snprintf(mensaje, sizeof mensaje, "La imagen \"%s\" mide %dx%d; ha de medir a lo sumo %dx%d.",
                    nombre, ancho, alto, LADO_MAXIMO_IMAGEN, LADO_MAXIMO_IMAGEN);
      GUI_error(mensaje);
   }
}

// A picture that must be there: fatal, naming the file, when it cannot be read.
static BITMAP *carga_imagen(const char *nombre)
{
   comprueba_cabecera(nombre);
   BITMAP *imagen = load_pcx(nombre, paleta);
   if (!imagen) imagen_ilegible(nombre);
   return imagen;
}

// A bitmap that must be made: fatal, saying what it was for, when there is
// no memory for it.
static BITMAP *crea_bitmap(int w, int h, const char *para)
{
   BITMAP *b = create_bitmap(w, h);
   if (!b) {
      char mensaje[256];
      std::snprintf(mensaje, sizeof mensaje, "No hay memoria para %s (%dx%d).", para, w, h);
      GUI_error(mensaje);
   }
   return b;
}

// The four arrows side by side in the top 16 rows of the icon picture.
static void carga_flechas()
{
   BITMAP *iconos = carga_imagen(FICHERO_ICONOS);
   if (iconos->w < 4 * LADO_ICONO || iconos->h < LADO_ICONO) {
      char mensaje[256];
      std::snprintf(mensaje, sizeof mensaje,
                    "La imagen \"%s\" mide %dx%d; ha de medir al menos %dx%d.",
                    FICHERO_ICONOS, iconos->w, iconos->h, 4 * LADO_ICONO, LADO_ICONO);
      destroy_bitmap(iconos);
      GUI_error(mensaje);
   }
   for (int i = 0; i < 4; i++) {
      flechas[i] = crea_bitmap(LADO_ICONO, LADO_ICONO, "los iconos");
      blit(iconos, flechas[i], LADO_ICONO * i, 0, 0, 0, LADO_ICONO, LADO_ICONO);
   }
   destroy_bitmap(iconos);
}

// Releases what start-up acquired and ends with status 0.
[[noreturn]] static void termina_programa()
{
   destroy_bitmap(presentacion);
   presentacion = nullptr;
   for (int i = 0; i < 4; i++) {
      destroy_bitmap(flechas[i]);
      flechas[i] = nullptr;
   }
   GUI_termina(0);
}

void ejecuta_programa()
{
   GUI_inicializa();
   std::srand((unsigned)std::time(nullptr));
   set_color_depth(8);
   if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) {
      // A reader gone away (volunt2 | true) must not turn 255 into SIGPIPE.
      std::signal(SIGPIPE, SIG_IGN);
      std::printf("Necesito al menos SVGA VESA 640x480x256 para funcionar.\n");
      std::exit(255);
   }

   carga_flechas();
   calcula_tablas_trig();
   GUI_carga_fuente(FICHERO_FUENTE, &fuente);
   set_color_conversion(COLORCONV_TOTAL);
   show_mouse(screen);

   // The splash, with its own palette, until a press of either button. A
   // picture of another size is shown from its top-left corner, clipped.
   presentacion = carga_imagen(FICHERO_PRESENTACION);
   set_palette(paleta);
   scare_mouse();
   blit(presentacion, screen, 0, 0, 0, 0, 640, 480);
   unscare_mouse();
   GUI_espera_click();

   // The working mode; from here on all geometry follows SCREEN_W, SCREEN_H.
   GUI_elige_resolucion(&fuente);
   poligono.num_vertices = 0;   // nothing loaded yet
   scare_mouse();
   clear(screen);
   unscare_mouse();

   // Working palette, in force before any makecol below: the 3-3-2 cube
   // with entry 0 black (the library makes it magenta).
   prepara_paleta_trabajo(paleta);
   set_palette(paleta);

   lienzo = crea_bitmap(TAM_LIENZO, TAM_LIENZO, "el lienzo");
   dibuja_rejilla(lienzo, &fuente);

   show_mouse(screen);   // the mode change took the pointer off the screen
   dibuja_ventana_principal();
   bucle_principal();

   termina_programa();
}
