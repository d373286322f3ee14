// The clipping run behind "Ejecutar": asks for a polygon file, loads it,
// refuses a polygon that is not convex, clips the file's segment with
// Cyrus-Beck (app/nucleo/recorte.cpp) and draws the result on the canvas: the
// outline in green, a red cross at the middle of each edge, the part of the
// segment inside in yellow and the parts outside in magenta, or the whole
// segment in blue when it misses the polygon.
//
// Everything drawn here is in canvas pixels, which are the file's
// coordinates: no offset, no flip.

#include "app/ejecutar.h"

#include "app/cargador.h"      // Required for: carga_poligono(), poligono, segmento
#include "app/nucleo/convexo.h"    // Required for: es_convexo()
#include "gui/nombres.h"    // Required for: GUI_nombre_tecleado()
#include "gui/relieve.h"    // Required for: GUI_boton()
#include "gui/dialogos.h"   // Required for: GUI_mensaje()
#include "gui/entrada.h"    // Required for: GUI_pide_cadena()
#include "gui/runtime.h"    // Required for: GUI_espera_suelta()

// ---------------------------------------------------------------------------
// Public functions

void ejecuta_recorte(const Fuente *fuente, BITMAP *lienzo)
{
   int W = SCREEN_W, H = SCREEN_H;

   GUI_boton(8, H - 32, 80, H - 12, 1, fuente, "Ejecutar", screen);
   GUI_espera_suelta(-1);

   Cadena nombre = GUI_pide_cadena(W / 2 - 200, H / 2 - 30, 400, fuente, "Cargar",
                                   "Introduce nombre de archivo:", screen);
   // A name typed with accents or ñ is looked for as the file system spells
   // it (UTF-8 here); one that exists only in code page 437 bytes, as typed.
   char fichero[4 * sizeof nombre.texto];
   GUI_nombre_tecleado(nombre.texto, fichero, sizeof fichero);
   if (!carga_poligono(fichero)) return;   // unreadable: silently nothing

   int x0 = segmento.x0, y0 = segmento.y0, x1 = segmento.x1, y1 = segmento.y1;

   if (!es_convexo(poligono)) {
      unscare_mouse();
      GUI_mensaje(W / 2 - 120, H / 2 - 80, 240, fuente, "Error",
                  "El pol\xA1gono ha de ser convexo.", screen);
      scare_mouse();
      return;
   }

   // Some 18 kB: kept off the stack.
   static ResultadoRecorte resultado;
   recorta_segmento(poligono, x0, y0, x1, y1, resultado);
   dibuja_resultado(poligono, x0, y0, x1, y1, resultado, fuente, lienzo);
}
