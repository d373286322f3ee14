// Fuzz target: arbitrary bytes as a polygon file, through the loader, the
// convexity test and the clipping computation. Checks that the held polygon
// stays within its arrays and that a reported inside part lies on the segment.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>   // Required for: getpid()
#include "app/nucleo/convexo.h"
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
   if (!cargado)
      return 0;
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
