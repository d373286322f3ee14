// Writing a file so that nothing the user keeps is lost (see guardado.h).
//
// Allegro's save_pcx writes through a buffered PACKFILE and looks at no
// error of the last flush, made by pack_fclose after its result is decided:
// on a full disk it returns 0 for a truncated file. Here the savers write
// through a PACKFILE of our own (pack_fopen_vtable, the interface Allegro
// gives for that), whose every write is checked, and the file is synced and
// closed before anything trusts it.
#include "gui/guardado.h"

#include <cerrno>       // Required for: errno, EEXIST, EINTR
#include <climits>      // Required for: PATH_MAX
#include <csignal>      // Required for: sigaction(), raise()
#include <cstdio>       // Required for: snprintf(), renameat2()
#include <cstdlib>      // Required for: mkstemp(), malloc(), free()
#include <cstring>      // Required for: strrchr(), strlen(), memcpy()
#include <fcntl.h>      // Required for: AT_FDCWD
#include <pthread.h>    // Required for: pthread_sigmask()
#include <sys/stat.h>   // Required for: umask(), fchmod()
#include <unistd.h>     // Required for: write(), fsync(), close(), link(), unlink()

// ---------------------------------------------------------------------------
// Constants

// The signals that end a process and whose end must not leave the temporary.
static const int SENALES_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};
static const int NUM_SENALES = (int)(sizeof SENALES_DE_FIN / sizeof SENALES_DE_FIN[0]);

// Bytes the writer gathers before each write(2).
static const int TAM_BLOQUE = 64 * 1024;

// ---------------------------------------------------------------------------
// Module state

// The temporary file while it exists, for the signal handlers.
static char temporal_vivo[PATH_MAX];
static volatile sig_atomic_t hay_temporal = 0;

// What each signal did before our handler took it over (valid where
// `senal_tomada` is 1); the handler hands the signal back to it.
static struct sigaction accion_previa[NUM_SENALES];
static int senal_tomada[NUM_SENALES];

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

static void al_recibir_senal(int senal)
{
   const int e = errno;
   if (hay_temporal) unlink(temporal_vivo);
   hay_temporal = 0;
   for (int i = 0; i < NUM_SENALES; i++) {
      if (SENALES_DE_FIN[i] != senal) continue;
      // Back to what the signal did before; raised again, it is delivered
      // to that as soon as this handler returns.
      if (senal_tomada[i]) sigaction(senal, &accion_previa[i], nullptr);
      else signal(senal, SIG_DFL);
      senal_tomada[i] = 0;
      raise(senal);
   }
   errno = e;
}

// Our handler on every ending signal that is not ignored (a signal that the
// parent made the process ignore stays ignored).
static void toma_senales()
{
   for (int i = 0; i < NUM_SENALES; i++) {
      struct sigaction actual;
      if (sigaction(SENALES_DE_FIN[i], nullptr, &actual) != 0) continue;
      if (!(actual.sa_flags & SA_SIGINFO) &&
          (actual.sa_handler == al_recibir_senal || actual.sa_handler == SIG_IGN))
         continue;
      struct sigaction nueva;
      nueva.sa_handler = al_recibir_senal;
      sigemptyset(&nueva.sa_mask);
      for (int s : SENALES_DE_FIN) sigaddset(&nueva.sa_mask, s);
      nueva.sa_flags = SA_RESTART;
      accion_previa[i] = actual;
      senal_tomada[i] = 1;
      sigaction(SENALES_DE_FIN[i], &nueva, nullptr);
   }
}

// The ending signals blocked on this thread (bloquea 1) or as they were.
static void bloquea_senales(int bloquea, sigset_t *previas)
{
   if (bloquea) {
      sigset_t juego;
      sigemptyset(&juego);
      for (int s : SENALES_DE_FIN) sigaddset(&juego, s);
      pthread_sigmask(SIG_BLOCK, &juego, previas);
   } else {
      pthread_sigmask(SIG_SETMASK, previas, nullptr);
   }
}

// Removes the temporary, or only forgets it (borra 0: it has its name now),
// with the signals held off so that the handler never sees half of it.
static void olvida_temporal(const char *temporal, int borra)
{
   sigset_t previas;
   bloquea_senales(1, &previas);
   if (borra) unlink(temporal);
   hay_temporal = 0;
   bloquea_senales(0, &previas);
}

// Writes all of `n` bytes; 0 with errno on failure.
static int escribe_todo(int fd, const unsigned char *datos, long n)
{
   while (n > 0) {
      ssize_t hechos = write(fd, datos, (size_t)n);
      if (hechos < 0) {
         if (errno == EINTR) continue;
         return 0;
      }
      if (hechos == 0) {
         errno = EIO;
         return 0;
      }
      datos += hechos;
      n -= hechos;
   }
   return 1;
}

static void vacia_bloque(Escritor *e)
{
   if (e->usados > 0 && e->error == 0 && !escribe_todo(e->fd, e->bloque, e->usados))
      e->error = errno ? errno : EIO;
   e->usados = 0;
}

// fsync() then close(), the first failure's errno kept; a descriptor that
// cannot be synced at all (a device) counts as synced.
static int sincroniza_y_cierra(int fd)
{
   int error = 0;
   if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
   if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
   errno = error;
   return error == 0;
}

// The writer's PACKFILE operations. Only writing is offered.
static int escritor_cierra(void *datos)
{
   Escritor *e = (Escritor *)datos;
   vacia_bloque(e);
   if (!sincroniza_y_cierra(e->fd) && e->error == 0) e->error = errno;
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

int GUI_crea_temporal(const char *destino, const char *prefijo, char *temporal, int cap)
{
   const char *barra = strrchr(destino, '/');
   const int carpeta = barra ? (int)(barra - destino) + 1 : 0;   // "dir/" kept, slash included
   if (snprintf(temporal, cap, "%.*s.%sXXXXXX", carpeta, destino, prefijo) >= cap) {
      errno = ENAMETOOLONG;
      return -1;
   }
   sigset_t previas;
   bloquea_senales(1, &previas);
   toma_senales();
   const int fd = mkstemp(temporal);
   const int e = errno;
   if (fd >= 0 && strlen(temporal) < sizeof temporal_vivo) {
      memcpy(temporal_vivo, temporal, strlen(temporal) + 1);
      hay_temporal = 1;
   }
   bloquea_senales(0, &previas);
   if (fd < 0) {
      errno = e;
      return -1;
   }
   const mode_t mascara = umask(0);   // the permissions fopen would have given
   umask(mascara);
   fchmod(fd, 0666 & ~mascara);
   return fd;
}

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

int GUI_cierra_temporal(int fd)
{
   return sincroniza_y_cierra(fd);
}

int GUI_reclama_nombre(const char *temporal, const char *destino)
{
   if (link(temporal, destino) == 0) {
      olvida_temporal(temporal, 1);   // the file has its name; the temporary one goes
      return 1;
   }
   if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
      // A file system without hard links: a rename that refuses to replace.
      if (renameat2(AT_FDCWD, temporal, AT_FDCWD, destino, RENAME_NOREPLACE) == 0) {
         olvida_temporal(temporal, 0);
         return 1;
      }
   }
   const int e = errno;
   if (e != EEXIST) olvida_temporal(temporal, 1);
   errno = e;
   return 0;
}

int GUI_reemplaza_nombre(const char *temporal, const char *destino)
{
   if (rename(temporal, destino) != 0) {
      const int e = errno;
      olvida_temporal(temporal, 1);
      errno = e;
      return 0;
   }
   olvida_temporal(temporal, 0);
   return 1;
}

void GUI_descarta_temporal(const char *temporal)
{
   olvida_temporal(temporal, 1);
}

void GUI_descarta_temporal_vivo()
{
   if (hay_temporal) unlink(temporal_vivo);
   hay_temporal = 0;
}
