// Fuzz target: arbitrary bytes as a polygon file, through the loader, the
// convexity test and the clipping computation. Checks that the held polygon
// stays within its arrays, that a reported inside part lies on the segment,
// and that the reader gives the loader's numbers from memory too, in one
// piece or in two, and in its whole-word mode accepts no more than the loader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>   // Required for: getpid()
#include "app/nucleo/convexo.h"
#include "app/nucleo/lectura.h"
#include "app/nucleo/recorte.h"
#include "geometria/escalar.h"

static void comprueba(bool condicion, const char *que)
{
   if (!condicion) {
      std::fprintf(stderr, "objetivo_fuzz: %s\n", que);
      std::abort();
   }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   static std::string ruta;
   if (ruta.empty()) {
      const char *dir = std::getenv("TMPDIR");
      ruta = std::string(dir ? dir : "/tmp") + "/volunt2_fuzz_" + std::to_string((long)getpid()) + ".txt";
   }
   FILE *f = std::fopen(ruta.c_str(), "wb");
   if (f == nullptr)
      return 0;
   if (tam > 0)
      std::fwrite(datos, 1, tam, f);
   std::fclose(f);

   int cargado = carga_poligono(ruta.c_str());
   std::remove(ruta.c_str());   // no scratch file left behind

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

   int convexo = es_convexo(poligono);
   comprueba(convexo == 0 || convexo == 1, "es_convexo no da 0 ni 1");

   // As the run does it: endpoints truncated, then the clip (tried on every
   // polygon, convex or not).
   static ResultadoRecorte r;
   recorta_segmento(poligono, trunca_a_entero(segmento.x0), trunca_a_entero(segmento.y0),
                    trunca_a_entero(segmento.x1), trunca_a_entero(segmento.y1), r);
   comprueba(r.num_aristas == (poligono.num_vertices >= 2 ? poligono.num_vertices - 1 : 0),
             "num_aristas no es n - 1");
   if (r.dentro)
      comprueba(r.tE >= 0.0f && r.tE < r.tL && r.tL <= 1.0f, "parte interior fuera de [0, 1]");
   return 0;
}
