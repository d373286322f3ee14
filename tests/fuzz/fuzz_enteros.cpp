// Fuzz target "enteros": the bytes as raw 32-bit integers rather than text,
// to reach coordinates of any size at once. Byte 0: the number of vertices
// less one (its low 4 bits: 1 .. 16) and, in bit 4, whether the closing
// repeat of the first vertex is added; byte 1: a right shift (0 .. 31) of
// every value, for small coordinates too; then x0 y0 x1 y1 of the segment
// and the vertices' x y, each 4 bytes, little-endian (as many vertices as
// the bytes hold, up to the number). Every list goes through the convexity
// test and the clip (safe on any list); a list es_convexo accepts gets the
// clip's checks of comun_fuzz.h.
#include <cstdint>
#include <cstring>

#include "app/nucleo/convexo.h"
#include "app/nucleo/recorte.h"
#include "tests/fuzz/comun_fuzz.h"

extern const char *const NOMBRE_OBJETIVO = "fuzz_enteros";

static int32_t entero_de(const uint8_t *b, int desplazamiento)
{
   uint32_t v = (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
   return (int32_t)v >> desplazamiento;   // arithmetic shift: the sign stays
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   if (tam < 2 + 16)
      return 0;
   int maximo = (datos[0] & 0x0F) + 1;
   int cerrar = (datos[0] & 0x10) != 0;
   int desplazamiento = datos[1] & 31;
   int32_t extremo[4];
   for (int i = 0; i < 4; i++)
      extremo[i] = entero_de(datos + 2 + 4 * i, desplazamiento);
   static Poligono p;
   std::memset(&p, 0, sizeof p);
   size_t resto = tam - 18;
   int n = 0;
   for (; n < maximo && resto >= 8 * (size_t)(n + 1); n++) {
      p.x[n] = entero_de(datos + 18 + 8 * n, desplazamiento);
      p.y[n] = entero_de(datos + 18 + 8 * n + 4, desplazamiento);
   }
   if (cerrar && n > 0) {
      p.x[n] = p.x[0];
      p.y[n] = p.y[0];
      n++;
   }
   p.num_vertices = n;

   pon_caso(p, extremo[0], extremo[1], extremo[2], extremo[3]);
   int convexo = comprueba_convexidad(p);
   static ResultadoRecorte r;
   recorta_segmento(p, extremo[0], extremo[1], extremo[2], extremo[3], r);
   comprueba(r.num_aristas == (n >= 2 ? n - 1 : 0), "num_aristas no es n - 1");
   if (convexo)
      comprueba_recorte(p, extremo[0], extremo[1], extremo[2], extremo[3], r);
   return 0;
}
