// The tool's reading of the polygon file (see comprobacion.h).

#include "app/nucleo/comprobacion.h"

#include <cerrno>    // Required for: errno, EISDIR
#include <cstring>   // Required for: memset()
#include <unistd.h>  // Required for: close()

void comprueba_fichero(const char *nombre, Comprobacion &c)
{
   memset(&c, 0, sizeof c);
   int no_normal = 0;
   // A descriptor, read straight: no stream's buffer to size and fill.
   int fd = abre_descriptor_normal(nombre, &no_normal);
   if (fd < 0) {
      // A directory is said as such, by its errno; a pipe or a device by
      // its kind.
      c.apertura = (no_normal && errno != EISDIR) ? APERTURA_NO_NORMAL : APERTURA_FALLA;
      c.errno_apertura = errno;
      return;
   }
   errno = 0;
   if (!lee_poligono_descriptor(fd, LECTURA_PALABRA_ENTERA, c.lectura)) {
      c.apertura = APERTURA_FALLA;
      c.errno_apertura = errno;
   }
   close(fd);
}
