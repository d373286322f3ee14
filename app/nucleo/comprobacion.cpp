// The tool's reading of the polygon file (see comprobacion.h).

#include "app/nucleo/comprobacion.h"

#include <cerrno>    // Required for: errno, EISDIR
#include <cstdio>    // Required for: fclose()
#include <cstring>   // Required for: memset()

void comprueba_fichero(const char *nombre, Comprobacion &c)
{
   memset(&c, 0, sizeof c);
   int no_normal = 0;
   FILE *f = abre_fichero_normal(nombre, &no_normal);
   if (f == NULL) {
      // A directory is said as such, by its errno; a pipe or a device by
      // its kind.
      c.apertura = (no_normal && errno != EISDIR) ? APERTURA_NO_NORMAL : APERTURA_FALLA;
      c.errno_apertura = errno;
      return;
   }
   errno = 0;
   if (!lee_poligono_fichero(f, LECTURA_PALABRA_ENTERA, c.lectura)) {
      c.apertura = APERTURA_FALLA;
      c.errno_apertura = errno;
   }
   fclose(f);
}
