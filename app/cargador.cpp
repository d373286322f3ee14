// The window program's held polygon and segment, and their loader (see
// cargador.h): the core's reader walks the file's "%i" tokens, so that a
// number too large for an int is refused instead of being silently changed.
#include "app/cargador.h"

#include <cstdio>   // Required for: fclose()

#include "app/nucleo/lectura.h"   // Required for: lee_poligono_fichero()

Poligono poligono;   // the held polygon (file coordinates)
Segmento segmento;   // the held segment (file coordinates)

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
