// Fuzz target "comprobacion": arbitrary bytes as a polygon file, through
// recorta's path: its checking reader (app/nucleo/comprobacion), the convexity
// test with its reasons and, for a polygon it accepts, the clip. Checks that
// the checking reader reads the file as the reader in memory reads the same
// bytes in the whole-word mode, that what it accepts the loader accepts with
// the same numbers, the convexity test's checks and the clip's
// checks of comun_fuzz.h.
#include <cstdint>
#include <cstdio>

#include "app/cargador.h"
#include "app/nucleo/comprobacion.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/lectura.h"
#include "app/nucleo/recorte.h"
#include "tests/fuzz/comun_fuzz.h"

extern const char *const NOMBRE_OBJETIVO = "fuzz_comprobacion";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   const char *ruta = escribe_temporal(datos, tam);
   if (ruta == nullptr)
      return 0;
   static Comprobacion c;
   comprueba_fichero(ruta, c);
   int cargado = carga_poligono(ruta);
   borra_temporal();   // no scratch file left behind

   comprueba(c.apertura == APERTURA_BIEN, "un fichero normal que no se puede leer");
   static LecturaPoligono en_memoria;
   lee_poligono_texto((const char *)datos, tam, LECTURA_PALABRA_ENTERA, en_memoria);
   const LecturaPoligono &l = c.lectura;
   comprueba(l.fallo == en_memoria.fallo && l.linea == en_memoria.linea && l.columna == en_memoria.columna,
             "el fichero y la memoria se leen distinto");
   if (l.fallo != LECTURA_BIEN)
      return 0;
   comprueba(cargado == 1, "recorta acepta un fichero que el cargador no");
   comprueba(l.poligono.num_vertices == poligono.num_vertices, "otra cuenta que el cargador");
   comprueba(l.poligono.num_vertices >= 0 && l.poligono.num_vertices <= MAX_VERTICES,
             "num_vertices fuera de 0 .. MAX_VERTICES");
   for (int i = 0; i < l.poligono.num_vertices; i++)
      comprueba(l.poligono.x[i] == poligono.x[i] && l.poligono.y[i] == poligono.y[i], "otro vertice que el cargador");
   comprueba(l.extremo[0] == segmento.x0 && l.extremo[1] == segmento.y0 && l.extremo[2] == segmento.x1 &&
                l.extremo[3] == segmento.y1,
             "otros extremos que el cargador");

   // As recorta does it: the endpoints as the file's integers; the convexity
   // test (analiza_convexo, the same verdict as es_convexo), then the clip.
   const int32_t *e = l.extremo;
   int x0 = e[0], y0 = e[1], x1 = e[2], y1 = e[3];
   pon_caso(l.poligono, x0, y0, x1, y1);
   if (!comprueba_convexidad(l.poligono))
      return 0;   // recorta refuses it: nothing is clipped
   static ResultadoRecorte r;
   recorta_segmento(l.poligono, x0, y0, x1, y1, r);
   comprueba_recorte(l.poligono, x0, y0, x1, y1, r);
   return 0;
}
