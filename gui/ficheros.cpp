// File lister: counts and lists the files that match a wildcard pattern,
// over the directory search of busqueda.h.
#include "gui/ficheros.h"

#include <cstdio>    // Required for: snprintf()
#include <cstdlib>   // Required for: malloc()
#include "gui/busqueda.h"

Ficha *GUI_fichas = NULL;
uint32_t GUI_num_fichas = 0;

// Ordinary files plus hidden and system ones; no directories, no label.
static const int MASCARA_FICHEROS = FA_HIDDEN | FA_SYSTEM;

uint32_t GUI_tamano_ficha(uint64_t tamano)
{
   return tamano > UINT32_MAX ? UINT32_MAX : (uint32_t)tamano;
}

size_t GUI_bytes_lista(uint64_t n)
{
   if (n == 0 || n > SIZE_MAX / sizeof(Ficha)) return 0;
   return (size_t)n * sizeof(Ficha);
}

int GUI_cuenta_ficheros(const char *patron)
{
   int n = 0;
   ffblk bloque;
   int r = findfirst(patron, &bloque, MASCARA_FICHEROS);
   while (r == 0) {
      if (n == INT32_MAX) {   // the count stays representable
         findclose(&bloque);
         break;
      }
      n++;
      r = findnext(&bloque);
   }
   return n;
}

void GUI_lista_ficheros(const char *patron)
{
   const int n = GUI_cuenta_ficheros(patron);
   const size_t bytes = GUI_bytes_lista((uint64_t)n);
   // An empty list, or one whose memory cannot be had, is no list at all.
   GUI_fichas = bytes ? (Ficha *)std::malloc(bytes) : NULL;
   GUI_num_fichas = GUI_fichas ? (uint32_t)n : 0;
   if (GUI_fichas == NULL) return;

   uint32_t i = 0;
   ffblk bloque;
   int r = findfirst(patron, &bloque, MASCARA_FICHEROS);
   while (r == 0) {
      if (i < GUI_num_fichas) {
         std::snprintf(GUI_fichas[i].nombre, sizeof GUI_fichas[i].nombre, "%s", bloque.ff_name);
         GUI_fichas[i].tamano = GUI_tamano_ficha(bloque.ff_fsize);
         i++;
      } else {
         findclose(&bloque);   // files added since the count are not listed
         break;
      }
      r = findnext(&bloque);
   }
   if (i < GUI_num_fichas) GUI_num_fichas = i;
}
