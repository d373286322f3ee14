// Texts every face words alike (see texto.h).

#include "app/nucleo/texto.h"

#include <cmath>     // Required for: std::fabs()
#include <cstdio>    // Required for: std::snprintf()
#include <cstdlib>   // Required for: std::strtof()

// ---------------------------------------------------------------------------
// Public functions

const char *texto_real(float v, int enteras, char *destino, int cap)
{
   int cifras_enteras = 1;
   for (double m = std::fabs((double)v); m >= 10.0 && cifras_enteras < 9; m /= 10.0) cifras_enteras++;
   int desde = (cifras_enteras <= enteras) ? cifras_enteras : 1;
   for (int cifras = desde; cifras <= 9; cifras++) {
      std::snprintf(destino, cap, "%.*g", cifras, (double)v);
      if (std::strtof(destino, nullptr) == v) break;
   }
   return destino;
}
