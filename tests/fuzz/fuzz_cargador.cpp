// Fuzz target "cargador": arbitrary bytes as a polygon file, through the
// window program's path: the loader carga_poligono, the convexity test and,
// for a polygon it accepts, the clip. Checks that the held polygon stays
// within its arrays, that the reader gives the loader's numbers from memory
// too, in one piece or in two, and in its whole-word mode accepts no more
// than the loader, and the clip's checks of comun_fuzz.h.
#include <cstdint>
#include <cstdio>

#include "app/nucleo/convexo.h"
#include "app/nucleo/lectura.h"
#include "app/nucleo/recorte.h"
#include "tests/fuzz/comun_fuzz.h"

extern const char *const NOMBRE_OBJETIVO = "fuzz_cargador";

// A held endpoint as the run's integer: a float field is truncated (as the
// run does), an integer one taken as it is (one of the two is unused).
[[maybe_unused]] static int extremo_entero(float v)
{
   return trunca_coordenada(v);
}

[[maybe_unused]] static int extremo_entero(int32_t v)
{
   return v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   const char *ruta = escribe_temporal(datos, tam);
   if (ruta == nullptr)
      return 0;
   int cargado = carga_poligono(ruta);
   borra_temporal();   // no scratch file left behind

   static LecturaPoligono en_memoria, palabra_entera;
   static LectorPoligono en_dos;
   const char *bytes = (const char *)datos;
   lee_poligono_texto(bytes, tam, LECTURA_COMO_I, en_memoria);
   comprueba((en_memoria.fallo == LECTURA_BIEN) == (cargado == 1), "la lectura en memoria y el cargador discrepan");
   lector_empieza(en_dos, LECTURA_COMO_I);
   size_t mitad = tam / 2;
   size_t usados = lector_trozo(en_dos, bytes, mitad);
   if (usados == mitad) lector_trozo(en_dos, bytes + mitad, tam - mitad);
   lector_fin(en_dos);
   comprueba(en_dos.r.fallo == en_memoria.fallo && en_dos.r.linea == en_memoria.linea &&
                en_dos.r.columna == en_memoria.columna,
             "la lectura en dos trozos no es la de uno");
   lee_poligono_texto(bytes, tam, LECTURA_PALABRA_ENTERA, palabra_entera);
   if (palabra_entera.fallo == LECTURA_BIEN)
      comprueba(cargado == 1, "la lectura de palabras enteras acepta lo que el cargador no");
   if (!cargado)
      return 0;
   comprueba(en_memoria.poligono.num_vertices == poligono.num_vertices, "otra cuenta en memoria");
   for (int i = 0; i < poligono.num_vertices; i++)
      comprueba(en_memoria.poligono.x[i] == poligono.x[i] && en_memoria.poligono.y[i] == poligono.y[i],
                "otro vertice en memoria");
   comprueba(poligono.num_vertices >= 0 && poligono.num_vertices <= MAX_VERTICES,
             "num_vertices fuera de 0 .. MAX_VERTICES");

   // As the run does it: the held endpoints as integers, the convexity
   // test, then the clip.
   int x0 = extremo_entero(segmento.x0), y0 = extremo_entero(segmento.y0);
   int x1 = extremo_entero(segmento.x1), y1 = extremo_entero(segmento.y1);
   pon_caso(poligono, x0, y0, x1, y1);
   if (!comprueba_convexidad(poligono))
      return 0;   // the run refuses it: nothing is clipped
   static ResultadoRecorte r;
   recorta_segmento(poligono, x0, y0, x1, y1, r);
   comprueba_recorte(poligono, x0, y0, x1, y1, r);
   return 0;
}
