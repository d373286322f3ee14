// The checked PACKFILE writer (see escritor.h).
//
// Allegro's save_pcx writes through a buffered PACKFILE and looks at no
// error of the last flush, made by pack_fclose after its result is decided:
// on a full disk it returns 0 for a truncated file. Here the savers write
// through a PACKFILE of our own (pack_fopen_vtable, the interface Allegro
// gives for that), whose every write is checked, and the file is synced and
// closed before anything trusts it.
#include "gui/escritor.h"

#include <cerrno>    // Required for: errno, EIO
#include <cstdio>    // Required for: EOF
#include <cstdlib>   // Required for: malloc(), free()
#include <cstring>   // Required for: memcpy()

// ---------------------------------------------------------------------------
// Constants

// Bytes the writer gathers before each write(2).
static const int TAM_BLOQUE = 64 * 1024;

// ---------------------------------------------------------------------------
// Module state

// Error of the last writer closed (pack_fclose keeps no errno of its own).
static int error_al_cerrar = 0;

// One checked writer: the descriptor, the bytes not yet written, the first
// failure.
struct Escritor {
   int fd;
   int error;    // errno of the first failed write, fsync or close; 0 none
   int usados;   // bytes waiting in `bloque`
   unsigned char bloque[TAM_BLOQUE];
};

// ---------------------------------------------------------------------------
// Internal helpers

static void vacia_bloque(Escritor *e)
{
   if (e->usados > 0 && e->error == 0 && !GUI_escribe_todo(e->fd, e->bloque, (size_t)e->usados))
      e->error = errno;   // EIO for a write that took nothing
   e->usados = 0;
}

// The writer's PACKFILE operations. Only writing is offered.
static int escritor_cierra(void *datos)
{
   Escritor *e = (Escritor *)datos;
   vacia_bloque(e);
   if (!GUI_cierra_temporal(e->fd) && e->error == 0) e->error = errno;
   error_al_cerrar = e->error;
   free(e);
   errno = error_al_cerrar;
   return error_al_cerrar == 0 ? 0 : -1;
}

static int escritor_lee_byte(void *) { return EOF; }
static int escritor_devuelve_byte(int, void *) { return EOF; }
static long escritor_lee(void *, long, void *) { return 0; }
static int escritor_busca(void *, int) { return -1; }
static int escritor_al_final(void *) { return 1; }

static int escritor_pon_byte(int c, void *datos)
{
   Escritor *e = (Escritor *)datos;
   if (e->usados == TAM_BLOQUE) vacia_bloque(e);
   e->bloque[e->usados++] = (unsigned char)c;
   return e->error ? EOF : c;
}

static long escritor_escribe(const void *p, long n, void *datos)
{
   Escritor *e = (Escritor *)datos;
   const unsigned char *bytes = (const unsigned char *)p;
   for (long hechos = 0; hechos < n;) {
      if (e->usados == TAM_BLOQUE) vacia_bloque(e);
      long parte = n - hechos;
      if (parte > TAM_BLOQUE - e->usados) parte = TAM_BLOQUE - e->usados;
      memcpy(e->bloque + e->usados, bytes + hechos, (size_t)parte);
      e->usados += (int)parte;
      hechos += parte;
   }
   return e->error ? 0 : n;
}

static int escritor_fallo(void *datos) { return ((Escritor *)datos)->error != 0; }

static const PACKFILE_VTABLE OPERACIONES_ESCRITOR = {
   escritor_cierra, escritor_lee_byte, escritor_devuelve_byte, escritor_lee,
   escritor_pon_byte, escritor_escribe, escritor_busca, escritor_al_final, escritor_fallo,
};

// ---------------------------------------------------------------------------
// Public functions

PACKFILE *GUI_abre_escritor(int fd)
{
   Escritor *e = (Escritor *)malloc(sizeof(Escritor));
   if (e == nullptr) return nullptr;
   e->fd = fd;
   e->error = 0;
   e->usados = 0;
   PACKFILE *f = pack_fopen_vtable(&OPERACIONES_ESCRITOR, e);
   if (f == nullptr) free(e);
   return f;
}

int GUI_cierra_escritor(PACKFILE *escritor)
{
   error_al_cerrar = 0;
   if (pack_fclose(escritor) != 0 || error_al_cerrar != 0) {
      errno = error_al_cerrar ? error_al_cerrar : EIO;
      return 0;
   }
   return 1;
}
