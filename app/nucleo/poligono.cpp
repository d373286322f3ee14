// The polygon's record and the opening of a polygon file (see poligono.h).
#include "app/nucleo/poligono.h"

#include <cerrno>      // Required for: errno, EISDIR
#include <cstdio>      // Required for: fdopen(), fclose()
#include <cstdint>
#include <fcntl.h>     // Required for: open(), fcntl(), O_NONBLOCK
#include <sys/stat.h>  // Required for: fstat(), S_ISREG()
#include <unistd.h>    // Required for: close()

int abre_descriptor_normal(const char *nombre, int *no_normal)
{
   if (no_normal) *no_normal = 0;
   if (nombre == nullptr) {
      errno = ENOENT;
      return -1;
   }
   // O_NONBLOCK: opening a pipe with no writer returns at once instead of
   // waiting for one; the file's kind is then asked of what was opened.
   int fd = open(nombre, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
   if (fd < 0) return -1;
   struct stat st;
   if (fstat(fd, &st) != 0) {
      int e = errno;
      close(fd);
      errno = e;
      return -1;
   }
   if (!S_ISREG(st.st_mode)) {
      close(fd);
      if (no_normal) *no_normal = 1;
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return -1;
   }
   // Blocking reads again. O_NONBLOCK is the only status flag the open set
   // that F_SETFL can change, so setting none clears it alone.
   fcntl(fd, F_SETFL, 0);
   return fd;
}

FILE *abre_fichero_normal(const char *nombre, int *no_normal)
{
   int fd = abre_descriptor_normal(nombre, no_normal);
   if (fd < 0) return nullptr;
   FILE *f = fdopen(fd, "r");
   if (f == nullptr) {
      int e = errno;
      close(fd);
      errno = e;
   }
   return f;
}

int entradas_poligono(const Poligono &p)
{
   if (p.num_vertices < 0)
      return 0;
   if (p.num_vertices > MAX_VERTICES)
      return MAX_VERTICES;
   return p.num_vertices;
}
