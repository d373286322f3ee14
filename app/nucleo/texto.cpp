// Texts every face words alike (see texto.h).

#include "app/nucleo/texto.h"

#include <charconv>  // Required for: std::to_chars()
#include <cmath>     // Required for: std::fabs(), std::isfinite()
#include <cstdio>    // Required for: std::snprintf()
#include <cstdlib>   // Required for: std::strtof()

// ---------------------------------------------------------------------------
// Internal helpers

// The fewest significant digits of any decimal that reads back as v (those
// of its shortest form): no "%.*g" of fewer can read back as v, so
// texto_real's search may start there. 1 where that cannot be told.
static int cifras_minimas(float v)
{
#if defined(__cpp_lib_to_chars)
   if (!std::isfinite(v)) return 1;
   char b[32];
   const std::to_chars_result r = std::to_chars(b, b + sizeof b, v, std::chars_format::scientific);
   if (r.ec != std::errc()) return 1;
   int n = 0;
   for (const char *p = b; p < r.ptr && *p != 'e'; p++)
      if (*p >= '0' && *p <= '9') n++;
   return n > 0 ? n : 1;
#else
   (void)v;
   return 1;
#endif
}

// ---------------------------------------------------------------------------
// Public functions

const char *motivo_no_convexo(const AnalisisConvexo &a, char *destino, int cap)
{
   switch (a.motivo) {
   case CONVEXO_GIRO_CONTRARIO:
      std::snprintf(destino, cap, "El giro cambia de signo en v%d", a.vertice_contrario);
      break;
   case CONVEXO_POCAS_ENTRADAS:
      std::snprintf(destino, cap, "menos de 4 entradas, tres v\x82rtices y la repetici\xA2n del primero:"
                    " no encierra ning\xA3n \xA0rea");
      break;
   case CONVEXO_SIN_GIRO:
      std::snprintf(destino, cap, "ning\xA3n giro es distinto de 0: no encierra ning\xA3n \xA0rea");
      break;
   default:
      // Unlike snprintf, this direct write needs its own check that the buffer has room.
      if (cap > 0) destino[0] = '\0';
      break;
   }
   return destino;
}

const char *texto_real(float v, int enteras, char *destino, int cap)
{
   int cifras_enteras = 1;
   for (double m = std::fabs((double)v); m >= 10.0 && cifras_enteras < 9; m /= 10.0) cifras_enteras++;
   int desde = (cifras_enteras <= enteras) ? cifras_enteras : 1;
   // The same first that reads back, without the tries that cannot.
   const int minimas = cifras_minimas(v);
   if (minimas > desde) desde = minimas;
   for (int cifras = desde; cifras <= 9; cifras++) {
      std::snprintf(destino, cap, "%.*g", cifras, (double)v);
      if (std::strtof(destino, nullptr) == v) break;
   }
   return destino;
}

size_t largo_de_renglon(const char *texto, size_t resto, size_t ancho)
{
   if (resto <= ancho) return resto;
   size_t largo = ancho;
   while (largo > 0 && texto[largo] != ' ') largo--;
   return largo == 0 ? ancho : largo;
}
