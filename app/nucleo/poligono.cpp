// The polygon file and the held polygon and segment. The file is a list of
// integer tokens written as "%i" reads them (sign, then decimal, 0 octal or
// 0x hexadecimal); the reader of lectura.h walks them, so that a number too
// large for an int is refused instead of being silently changed.
#include "app/nucleo/poligono.h"

#include <cerrno>      // Required for: errno, EISDIR
#include <cstdio>      // Required for: fdopen(), fclose()
#include <cstdint>
#include <fcntl.h>     // Required for: open(), fcntl(), O_NONBLOCK
#include <sys/stat.h>  // Required for: fstat(), S_ISREG()
#include <unistd.h>    // Required for: close()

#include "app/nucleo/lectura.h"

Poligono poligono;   // the held polygon (file coordinates)
Segmento segmento;   // the held segment (file coordinates)

FILE *abre_fichero_normal(const char *nombre, int *no_normal)
{
   if (no_normal) *no_normal = 0;
   if (nombre == nullptr) {
      errno = ENOENT;
      return nullptr;
   }
   // O_NONBLOCK: opening a pipe with no writer returns at once instead of
   // waiting for one; the file's kind is then asked of what was opened.
   int fd = open(nombre, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
   if (fd < 0) return nullptr;
   struct stat st;
   if (fstat(fd, &st) != 0) {
      int e = errno;
      close(fd);
      errno = e;
      return nullptr;
   }
   if (!S_ISREG(st.st_mode)) {
      close(fd);
      if (no_normal) *no_normal = 1;
      errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      return nullptr;
   }
   fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
   FILE *f = fdopen(fd, "r");
   if (f == nullptr) {
      int e = errno;
      close(fd);
      errno = e;
   }
   return f;
}

// The whole file is read into the reader's record first: a failed load
// leaves the held polygon and segment as they were.
int carga_poligono(const char *nombre)
{
   FILE *f = abre_fichero_normal(nombre, nullptr);
   if (f == nullptr)
      return 0;
   static LecturaPoligono leido;   // static: 4 KB that need not sit on the stack
   int ok = lee_poligono_fichero(f, LECTURA_COMO_I, leido);
   std::fclose(f);
   if (!ok || leido.fallo != LECTURA_BIEN)
      return 0;

   poligono.num_vertices = leido.poligono.num_vertices;
   for (int i = 0; i < leido.poligono.num_vertices; i++) {
      poligono.x[i] = leido.poligono.x[i];
      poligono.y[i] = leido.poligono.y[i];
   }
   segmento.x0 = leido.extremo[0];
   segmento.y0 = leido.extremo[1];
   segmento.x1 = leido.extremo[2];
   segmento.y1 = leido.extremo[3];
   return 1;
}

int entradas_poligono(const Poligono &p)
{
   if (p.num_vertices < 0)
      return 0;
   if (p.num_vertices > MAX_VERTICES)
      return MAX_VERTICES;
   return p.num_vertices;
}

Poligono copia_poligono()
{
   Poligono p;
   p.num_vertices = poligono.num_vertices;
   int n = entradas_poligono(poligono);
   for (int i = 0; i < n; i++) {
      p.x[i] = poligono.x[i];
      p.y[i] = poligono.y[i];
   }
   return p;
}
