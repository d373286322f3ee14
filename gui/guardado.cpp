// Writing a file so that nothing the user keeps is lost (see guardado.h).
// Every write is checked, and the file is synced and closed before anything
// trusts it; Allegro's savers write through gui/escritor's PACKFILE.
#include "gui/guardado.h"

#include <cerrno>       // Required for: errno, EEXIST, EINTR
#include <climits>      // Required for: PATH_MAX
#include <csignal>      // Required for: sigaction(), raise()
#include <cstdio>       // Required for: snprintf(), renameat2()
#include <cstdlib>      // Required for: mkstemp(), malloc(), free()
#include <cstring>      // Required for: strrchr(), strlen(), memcpy()
#include <dirent.h>     // Required for: opendir(), readdir()
#include <fcntl.h>      // Required for: AT_FDCWD
#include <pthread.h>    // Required for: pthread_sigmask()
#include <sys/stat.h>   // Required for: umask(), fchmod()
#include <unistd.h>     // Required for: write(), fsync(), close(), link(), unlink()

// ---------------------------------------------------------------------------
// Constants

// The signals that end a process and whose end must not leave the temporary.
static const int SENALES_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};
static const int NUM_SENALES = (int)(sizeof SENALES_DE_FIN / sizeof SENALES_DE_FIN[0]);

// The prefixes of this module's hidden temporaries after their dot: the
// workbench's, recorta's, and the capture's ("capt" and four digits and a
// dot); six characters of mkstemp follow.
static const char *const PREFIJOS_TEMPORALES[] = {"explora-", "recorta-", "capt####."};

// A temporary older than this is the leftover of a killed write.
static const time_t EDAD_TEMPORAL_ABANDONADO = 24 * 60 * 60;

// ---------------------------------------------------------------------------
// Module state

// The temporary file while it exists, for the signal handlers.
static char temporal_vivo[PATH_MAX];
static volatile sig_atomic_t hay_temporal = 0;

// What each signal did before our handler took it over (valid where
// `senal_tomada` is 1); the handler hands the signal back to it.
static struct sigaction accion_previa[NUM_SENALES];
static int senal_tomada[NUM_SENALES];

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

// 1 when `nombre` is one of the module's temporaries: a dot, a prefix ('#'
// for any digit) and the six letters or digits of mkstemp.
static int es_nombre_temporal(const char *nombre)
{
   if (nombre[0] != '.') return 0;
   for (const char *prefijo : PREFIJOS_TEMPORALES) {
      const char *p = nombre + 1;
      const char *q = prefijo;
      while (*q && *p && (*q == '#' ? (*p >= '0' && *p <= '9') : *p == *q)) {
         p++;
         q++;
      }
      if (*q) continue;
      int letras = 0;
      while (p[letras] && ((p[letras] >= 'a' && p[letras] <= 'z') || (p[letras] >= 'A' && p[letras] <= 'Z') ||
                           (p[letras] >= '0' && p[letras] <= '9')))
         letras++;
      if (letras == 6 && p[6] == '\0') return 1;
   }
   return 0;
}

// What a mode that is not a regular file's is.
static ClaseDestino clase_de_modo(mode_t modo)
{
   if (S_ISREG(modo)) return DESTINO_FICHERO;
   if (S_ISDIR(modo)) return DESTINO_CARPETA;
   if (S_ISFIFO(modo)) return DESTINO_TUBERIA;
   if (S_ISCHR(modo) || S_ISBLK(modo)) return DESTINO_DISPOSITIVO;
   if (S_ISSOCK(modo)) return DESTINO_SOCKET;
   return DESTINO_OTRO;
}

static void anota_fichero(Destino &d, const struct stat &st, const char *ruta)
{
   d.huella = GUI_huella_de(st);
   d.modo = st.st_mode & 07777;
   d.dueno = st.st_uid;
   d.grupo = st.st_gid;
   d.enlaces = (long)st.st_nlink;
   // No write bit for anyone (also for root, whom access() lets write), or
   // none for this user.
   d.solo_lectura = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                    (access(ruta, W_OK) != 0 && errno == EACCES);
}

// ---------------------------------------------------------------------------
// Public functions

Destino GUI_examina_destino(const char *nombre)
{
   Destino d;
   memset(&d, 0, sizeof d);
   d.clase = DESTINO_ILEGIBLE;
   d.lleva_a = DESTINO_ILEGIBLE;
   if (strlen(nombre) >= sizeof d.ruta) {
      d.error = ENAMETOOLONG;
      return d;
   }
   memcpy(d.ruta, nombre, strlen(nombre) + 1);
   struct stat st;
   if (lstat(nombre, &st) != 0) {
      // Nothing there; no such folder is for the write to say.
      if (errno == ENOENT) d.clase = DESTINO_LIBRE;
      else d.error = errno;
      return d;
   }
   if (!S_ISLNK(st.st_mode)) {
      d.clase = clase_de_modo(st.st_mode);
      if (d.clase == DESTINO_FICHERO) anota_fichero(d, st, nombre);
      return d;
   }
   struct stat final;
   if (stat(nombre, &final) != 0) {
      d.clase = DESTINO_ENLACE_ROTO;
      d.error = errno;
      return d;
   }
   if (!S_ISREG(final.st_mode)) {
      d.clase = DESTINO_ENLACE;
      d.lleva_a = clase_de_modo(final.st_mode);
      return d;
   }
   // Written through: the temporary goes beside the file the link leads to.
   char *real = realpath(nombre, nullptr);
   if (real == nullptr || strlen(real) >= sizeof d.ruta) {
      d.error = real ? ENAMETOOLONG : errno;
      free(real);
      return d;
   }
   memcpy(d.ruta, real, strlen(real) + 1);
   free(real);
   d.clase = DESTINO_ENLACE;
   d.lleva_a = DESTINO_FICHERO;
   anota_fichero(d, final, d.ruta);
   return d;
}

int GUI_destino_admitido(const Destino &d)
{
   return d.clase == DESTINO_LIBRE || d.clase == DESTINO_FICHERO ||
          (d.clase == DESTINO_ENLACE && d.lleva_a == DESTINO_FICHERO);
}

const char *GUI_nombre_clase(ClaseDestino c)
{
   switch (c) {
   case DESTINO_CARPETA: return "un directorio";
   case DESTINO_TUBERIA: return "una tuber\xA1" "a con nombre (FIFO)";
   case DESTINO_DISPOSITIVO: return "un dispositivo";
   case DESTINO_SOCKET: return "un socket";
   default: return "algo que no es un fichero normal";
   }
}

const char *GUI_texto_rechazo(const Destino &d)
{
   static char texto[160];
   switch (d.clase) {
   case DESTINO_LIBRE: case DESTINO_FICHERO: case DESTINO_ILEGIBLE:
      return "";
   case DESTINO_ENLACE_ROTO:
      return "es un enlace simb\xA2lico que no lleva a ning\xA3n fichero";
   case DESTINO_ENLACE:
      if (d.lleva_a == DESTINO_FICHERO) return "";
      snprintf(texto, sizeof texto, "es un enlace simb\xA2lico que lleva a %s", GUI_nombre_clase(d.lleva_a));
      return texto;
   default:
      snprintf(texto, sizeof texto, "es %s", GUI_nombre_clase(d.clase));
      return texto;
   }
}

HuellaFichero GUI_huella_de(const struct stat &st)
{
   HuellaFichero h;
   memset(&h, 0, sizeof h);
   h.dispositivo = st.st_dev;
   h.inodo = st.st_ino;
   h.tamano = st.st_size;
   h.modificado = st.st_mtim;
   return h;
}

int GUI_huellas_iguales(const HuellaFichero &a, const HuellaFichero &b)
{
   return a.dispositivo == b.dispositivo && a.inodo == b.inodo && a.tamano == b.tamano &&
          a.modificado.tv_sec == b.modificado.tv_sec && a.modificado.tv_nsec == b.modificado.tv_nsec;
}

int GUI_limpia_temporales(const char *destino, time_t ahora)
{
   const char *barra = strrchr(destino, '/');
   char carpeta[PATH_MAX];
   if (barra == nullptr) {
      memcpy(carpeta, ".", 2);
   } else {
      const int largo = barra == destino ? 1 : (int)(barra - destino);
      if (largo >= (int)sizeof carpeta) return 0;
      memcpy(carpeta, destino, (size_t)largo);
      carpeta[largo] = '\0';
   }
   DIR *dir = opendir(carpeta);
   if (dir == nullptr) return 0;
   const int fd_dir = dirfd(dir);
   int quitados = 0;
   while (struct dirent *e = readdir(dir)) {
      if (!es_nombre_temporal(e->d_name)) continue;
      struct stat st;
      if (fstatat(fd_dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
      if (ahora - st.st_mtime <= EDAD_TEMPORAL_ABANDONADO) continue;
      if (unlinkat(fd_dir, e->d_name, 0) == 0) quitados++;
   }
   closedir(dir);
   return quitados;
}

int GUI_crea_temporal(const char *destino, const char *prefijo, char *temporal, int cap)
{
   const char *barra = strrchr(destino, '/');
   const int carpeta = barra ? (int)(barra - destino) + 1 : 0;   // "dir/" kept, slash included
   if (snprintf(temporal, cap, "%.*s.%sXXXXXX", carpeta, destino, prefijo) >= cap) {
      errno = ENAMETOOLONG;
      return -1;
   }
   GUI_limpia_temporales(destino, time(nullptr));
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

int GUI_cierra_temporal(int fd)
{
   return sincroniza_y_cierra(fd);
}

int GUI_escribe_todo(int fd, const void *datos, size_t n)
{
   return escribe_todo(fd, (const unsigned char *)datos, (long)n);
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

int GUI_reemplaza_destino(const char *temporal, const Destino &d)
{
   int e = 0;
   struct stat st;
   if (!GUI_destino_admitido(d)) {
      e = EINVAL;
   } else if (lstat(d.ruta, &st) != 0) {
      if (errno != ENOENT) e = errno;
      else if (d.clase != DESTINO_LIBRE) e = ESTALE;   // the file went meanwhile
   } else if (d.clase == DESTINO_LIBRE) {
      e = EEXIST;
   } else if (!S_ISREG(st.st_mode) || !GUI_huellas_iguales(GUI_huella_de(st), d.huella)) {
      e = ESTALE;
   }
   if (e == 0 && d.clase != DESTINO_LIBRE) {
      // The old file's owner and group where they may be given, then its
      // permission bits (a change of owner may clear set-user-ID).
      if (chown(temporal, d.dueno, d.grupo) != 0 && errno != EPERM) e = errno;
      if (e == 0 && chmod(temporal, d.modo) != 0) e = errno;
   }
   if (e == 0 && d.clase == DESTINO_LIBRE) {
      // Claimed, never replaced: what came there since stays.
      if (GUI_reclama_nombre(temporal, d.ruta)) return 1;
      e = errno;
      if (e == EEXIST) olvida_temporal(temporal, 1);
      errno = e;
      return 0;
   }
   if (e == 0) return GUI_reemplaza_nombre(temporal, d.ruta);
   olvida_temporal(temporal, 1);
   errno = e;
   return 0;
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
