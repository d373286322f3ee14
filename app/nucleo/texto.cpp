// Texts every face words alike (see texto.h).

#include "app/nucleo/texto.h"

#include <cmath>     // Required for: std::fabs()
#include <cstdio>    // Required for: std::snprintf()
#include <cstdlib>   // Required for: std::strtof()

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
