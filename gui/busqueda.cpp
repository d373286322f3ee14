// Directory search by wildcard pattern (see busqueda.h).
#include "gui/busqueda.h"

#include <cstring>      // Required for: strlen(), strrchr(), memcpy()
#include <cstdio>       // Required for: snprintf()
#include <fnmatch.h>    // Required for: fnmatch()
#include <sys/stat.h>   // Required for: stat()

int busqueda_separa(const char *patron, char *carpeta, char *comodin)
{
   const char *barra = std::strrchr(patron, '/');
   const char *ultimo = barra ? barra + 1 : patron;
   // A length equal to the capacity is refused too, since the NUL needs the last byte.
   if (std::strlen(ultimo) >= BUSQUEDA_MAX_RUTA) return 0;
   std::memcpy(comodin, ultimo, std::strlen(ultimo) + 1);
   if (barra == NULL) {
      carpeta[0] = '.';
      carpeta[1] = '\0';
      return 1;
   }
   size_t n = (size_t)(barra - patron);
   if (n == 0) n = 1;   // "/name": the root directory
   if (n >= BUSQUEDA_MAX_RUTA) return 0;
   std::memcpy(carpeta, patron, n);
   carpeta[n] = '\0';
   return 1;
}

int busqueda_acepta(const char *nombre, int atributos, int mascara)
{
   // sizeof does not evaluate its operand, so the null pointer is never followed. Names of up to
   // 259 bytes pass, which lets findnext copy them untruncated.
   if (std::strlen(nombre) >= sizeof(((ffblk *)0)->ff_name)) return 0;
   if (std::strcmp(nombre, ".") == 0 || std::strcmp(nombre, "..") == 0) return 0;
   // Read-only is left out, so it never excludes an entry. A hidden directory needs both bits:
   // with FA_DIREC alone in the mask, FA_HIDDEN remains and it is rejected.
   const int exigidos = atributos & (FA_HIDDEN | FA_SYSTEM | FA_DIREC);
   return (exigidos & ~mascara) == 0;
}

// Attributes of one entry; -1 when it cannot be stat'ed.
static int atributos_de(const char *carpeta, const char *nombre, uint64_t *tamano)
{
   char ruta[2 * BUSQUEDA_MAX_RUTA + 2];
   std::snprintf(ruta, sizeof ruta, "%s/%s", carpeta, nombre);
   struct stat st;
   // stat follows symbolic links, so a link to a directory counts as a directory.
   if (stat(ruta, &st) != 0) return -1;
   int a = 0;
   if (S_ISDIR(st.st_mode)) a |= FA_DIREC;
   else if (!S_ISREG(st.st_mode)) a |= FA_SYSTEM;
   if (nombre[0] == '.') a |= FA_HIDDEN;
   // Looks at the owner's write bit only, not at whether this process may write.
   if ((st.st_mode & S_IWUSR) == 0) a |= FA_RDONLY;
   *tamano = S_ISREG(st.st_mode) ? (uint64_t)st.st_size : 0;
   return a;
}

int findnext(ffblk *bloque)
{
   // Covers a directory that failed to open and a search already finished, so calling again after
   // the end keeps giving -1.
   if (bloque->dir == NULL) return -1;
   while (struct dirent *e = readdir(bloque->dir)) {
      if (fnmatch(bloque->comodin, e->d_name, 0) != 0) continue;
      uint64_t tamano = 0;
      const int a = atributos_de(bloque->carpeta, e->d_name, &tamano);
      if (a < 0 || !busqueda_acepta(e->d_name, a, bloque->mascara)) continue;
      // The result fields change only on a match; after a later -1 they still hold the last entry
      // found.
      std::snprintf(bloque->ff_name, sizeof bloque->ff_name, "%s", e->d_name);
      bloque->ff_attrib = a;
      bloque->ff_fsize = tamano;
      return 0;
   }
   findclose(bloque);
   return -1;
}

int findfirst(const char *patron, ffblk *bloque, int mascara)
{
   // Cleared without closing, so a block with a search still open must go through findclose before
   // reuse. The early returns below leave it NULL.
   bloque->dir = NULL;
   bloque->mascara = mascara;
   bloque->ff_name[0] = '\0';
   bloque->ff_attrib = 0;
   bloque->ff_fsize = 0;
   if (!busqueda_separa(patron, bloque->carpeta, bloque->comodin)) return -1;
   if (bloque->comodin[0] == '\0') return -1;   // "dir/": no name to match
   bloque->dir = opendir(bloque->carpeta);
   // A failed opendir needs no test here, as findnext turns the NULL into -1.
   return findnext(bloque);
}

void findclose(ffblk *bloque)
{
   if (bloque->dir) closedir(bloque->dir);
   // Resetting the pointer makes a second findclose harmless.
   bloque->dir = NULL;
}
