// recorta's drawing module. What draws (--imagen's canvas, --pasos' slides,
// --hoja's handout) is built on its own, as recorta_dibujo.so (app/cli/dibujo/),
// with Allegro, loadpng and the workbench's drawing; the program itself (the
// report, --resumen, --csv, --json, the exercises, the help and the usage
// errors) links none of them, so that a text run never loads Allegro and
// the libraries behind it. The program loads the module the first time a
// picture is asked for and calls it through one table of C functions over
// the plain records both were built with.
//
// Where the module is looked for, from the program's own folder (links
// resolved), never from the environment or the working directory: in the
// build tree, beside the program; installed, in <bin>/../lib/volunt2 as
// `cmake --install` lays it out (the same relative path, so a moved tree
// still finds it); and last, for a copy of the build's program, in the build
// tree it was compiled in.
#ifndef APP_CLI_MODULO_DIBUJO_H
#define APP_CLI_MODULO_DIBUJO_H

#include <cstddef>
#include "app/nucleo/leccion.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/recorte.h"
#include "gui/fuente.h"
#include "gui/guardado.h"

// The workbench's screen the step pictures are drawn for (--modo, --texto).
struct FormatoPasos {
   int ancho, alto;   // one of explora's modes: 1024 x 768 unless asked
   int escala;        // the text scale: 1 or 2
};

// How drawing the canvas picture ended.
enum FinImagen {
   IMAGEN_GUARDADA,       // under the temporary name
   IMAGEN_SIN_BIBLIOTECA, // Allegro could not start
   IMAGEN_SIN_LIENZO,     // no memory for the canvas
   IMAGEN_NO_GUARDADA     // the reason in *motivo
};

// The canvas picture of a run: the case and its clipping, the region saved,
// where it goes (the examined path and the user's name, which the reasons
// quote) and room for the temporary's name.
struct PeticionImagen {
   const Poligono *p;
   int x0, y0, x1, y1;
   const ResultadoRecorte *resultado;
   const Fuente *fuente;
   int x, y, ancho, alto;
   const char *destino;
   const char *ruta;
   char *temporal;
   int cap_temporal;
};

// Changed whenever the table or a record it takes changes.
const int VERSION_MODULO_DIBUJO = 1;

// The module's functions. The reasons (*motivo) are the texts recorta writes
// after "no se pudo guardar la imagen: " and the like, in the output's
// character set; they stay valid until the module's next call.
struct TablaDibujo {
   int version;
   // The sizes of the records as the module was built: the program refuses a
   // module built with others.
   size_t tam_tabla, tam_poligono, tam_resultado, tam_leccion, tam_fuente, tam_destino;
   // Draws the canvas and saves it under a temporary name in the folder of
   // q->destino, left in q->temporal (dibujo/imagen.h's guarda_imagen).
   FinImagen (*imagen)(const PeticionImagen *q, const char **motivo);
   // Gives that temporary its name, or removes it.
   int (*publica_imagen)(const char *temporal, const Destino *destino, const char *ruta, const char **motivo);
   void (*descarta_imagen)(const char *temporal);
   // --pasos and --hoja (dibujo/pasos.h): the count of steps written (-1 on
   // failure), and 1 or 0.
   int (*pasos)(const char *carpeta, const Leccion *l, const Fuente *fuente, const FormatoPasos *formato,
                int con_animacion, const char **motivo);
   int (*hoja)(const char *ruta, const char *nombre, const Leccion *l, const Fuente *fuente,
               const FormatoPasos *formato, const char **motivo);
};

// The module's one exported symbol gives its table.
#define SIMBOLO_MODULO_DIBUJO "volunt2_tabla_dibujo"
extern "C" typedef const TablaDibujo *FuncionTablaDibujo(void);

// The file's name, wherever it is.
#define NOMBRE_MODULO_DIBUJO "recorta_dibujo.so"

// The module's table, loaded the first time; NULL once it cannot be found,
// loaded or is not this program's, having said why on standard error.
const TablaDibujo *modulo_dibujo();

#endif
