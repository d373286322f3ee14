// The workbench's files (see ficheros.h).
#include "app/explora/ficheros.h"

#include <cerrno>     // Required for: errno
#include <cstdio>     // Required for: snprintf(), fclose()
#include <fcntl.h>    // Required for: open()
#include <loadpng.h>  // Required for: save_png(), load_png()
#include <sys/stat.h> // Required for: stat()
#include <unistd.h>   // Required for: close()

#include "app/nucleo/lectura.h"    // Required for: lee_poligono_fichero(), texto_fallo_lectura()
#include "app/nucleo/poligono.h"   // Required for: abre_fichero_normal()
#include "gui/guardado.h"         // Required for: GUI_crea_temporal(), GUI_abre_escritor(), GUI_reemplaza_nombre()

// ---------------------------------------------------------------------------
// Constants

// The hidden temporary beside a file being written: ".explora-XXXXXX".
static const char *const PREFIJO_TEMPORAL = "explora-";
static const int TAM_TEMPORAL = 4200;   // its path: a folder's path and the name

// ---------------------------------------------------------------------------
// Internal helpers

// Why `nombre` was not written (an errno value) into `motivo`: 0, the
// failed write's result.
static int no_guardado(const char *nombre, int e, char *motivo, int cap)
{
   std::snprintf(motivo, cap, "No se puede guardar %s: %s.", nombre, texto_error(e));
   return 0;
}

// The hidden temporary a write of `nombre` starts with (path in `temporal`,
// TAM_TEMPORAL bytes), open for writing; a folder of that name is refused
// first. -1 with the reason in `motivo` on failure.
static int abre_temporal(const char *nombre, char *temporal, char *motivo, int cap)
{
   struct stat st;
   if (stat(nombre, &st) == 0 && S_ISDIR(st.st_mode)) {
      no_guardado(nombre, EISDIR, motivo, cap);
      return -1;
   }
   int fd = GUI_crea_temporal(nombre, PREFIJO_TEMPORAL, temporal, TAM_TEMPORAL);
   if (fd < 0) no_guardado(nombre, errno, motivo, cap);
   return fd;
}

// ---------------------------------------------------------------------------
// Public functions

const char *texto_error(int e)
{
   switch (e) {
   case ENOENT: return "no existe";
   case EACCES: case EPERM: return "no hay permiso";
   case EISDIR: return "es una carpeta";
   case ENOTDIR: return "una parte de la ruta no es una carpeta";
   case ENOSPC: return "no queda sitio en el disco";
   case EDQUOT: return "se ha agotado la cuota de disco";
   case EROFS: return "el disco es de s\xA2lo lectura";
   case ENAMETOOLONG: return "el nombre es demasiado largo";
   case EIO: return "error de entrada o salida";
   case ELOOP: return "demasiados enlaces simb\xA2licos";
   case EMFILE: case ENFILE: return "hay demasiados ficheros abiertos";
   default: return "error del sistema";
   }
}

int lee_caso(const char *nombre, Caso &c, char *motivo, int cap)
{
   // The core's reader in the loader's mode: the workbench opens exactly the
   // files the main program opens, with the same numbers.
   int no_normal = 0;
   FILE *f = abre_fichero_normal(nombre, &no_normal);
   if (f == nullptr) {
      if (no_normal && errno != EISDIR)
         std::snprintf(motivo, cap, "No se puede leer %s: no es un fichero normal.", nombre);
      else
         std::snprintf(motivo, cap, "No se puede leer %s: %s.", nombre, texto_error(errno));
      return 0;
   }
   static LecturaPoligono l;   // some 4 kB: off the stack
   errno = 0;
   int leido = lee_poligono_fichero(f, LECTURA_COMO_I, l);
   int e = errno;
   std::fclose(f);
   if (!leido) {
      std::snprintf(motivo, cap, "No se puede leer %s: %s.", nombre, texto_error(e));
      return 0;
   }
   if (l.fallo != LECTURA_BIEN) {
      TextoFalloLectura t;
      texto_fallo_lectura(l, t);
      if (fallo_con_lugar(l))
         std::snprintf(motivo, cap, "%s, l\xA1nea %lld, columna %lld: %s%s%s.", nombre,
                       (long long)l.linea, (long long)l.columna, t.antes, t.palabra, t.despues);
      else
         std::snprintf(motivo, cap, "%s: %s.", nombre, t.antes);
      return 0;
   }
   Segmento s = {l.extremo[0], l.extremo[1], l.extremo[2], l.extremo[3]};
   c = caso_de(l.poligono, s);
   return 1;
}

int existe_fichero(const char *nombre)
{
   struct stat st;
   return stat(nombre, &st) == 0;
}

int guarda_caso(const char *nombre, const Caso &c, char *motivo, int cap)
{
   static char texto[MAX_VERTICES * 26 + 64];
   int largo = caso_a_texto(c, texto, sizeof texto);
   if (largo < 0)   // no room for the text (the buffer holds the largest case)
      return no_guardado(nombre, errno, motivo, cap);
   char temporal[TAM_TEMPORAL];
   int fd = abre_temporal(nombre, temporal, motivo, cap);
   if (fd < 0) return 0;
   // Every write, the sync and the close checked; only then the name.
   int bien = 0, e = ENOMEM;
   PACKFILE *escritor = GUI_abre_escritor(fd);
   if (escritor == nullptr) {
      close(fd);
      GUI_descarta_temporal(temporal);
   } else {
      pack_fwrite(texto, largo, escritor);
      if (!GUI_cierra_escritor(escritor)) {
         e = errno;
         GUI_descarta_temporal(temporal);
      } else if (!GUI_reemplaza_nombre(temporal, nombre)) {
         e = errno;
      } else {
         bien = 1;
      }
   }
   return bien ? 1 : no_guardado(nombre, e, motivo, cap);
}

int guarda_png(const char *nombre, BITMAP *imagen, const PALETTE paleta, char *motivo, int cap)
{
   char temporal[TAM_TEMPORAL];
   int fd = abre_temporal(nombre, temporal, motivo, cap);
   if (fd < 0) return 0;
   close(fd);   // loadpng saves only by name
   // save_png reports success even when its last buffered write fails (a
   // full disk): the picture is synced and read back before it takes its
   // name.
   int bien = save_png(temporal, imagen, paleta) == 0;
   int e = errno;
   if (bien) {
      int sinc = open(temporal, O_RDONLY);
      bien = sinc >= 0 && GUI_cierra_temporal(sinc);
      e = errno;
   }
   if (bien) {
      PALETTE leida;
      BITMAP *vuelta = load_png(temporal, leida);
      bien = vuelta != nullptr && vuelta->w == imagen->w && vuelta->h == imagen->h;
      if (vuelta) destroy_bitmap(vuelta);
      if (!bien) e = ENOSPC;
   }
   if (!bien) {
      GUI_descarta_temporal(temporal);
   } else if (!GUI_reemplaza_nombre(temporal, nombre)) {
      bien = 0;
      e = errno;
   }
   return bien ? 1 : no_guardado(nombre, e, motivo, cap);
}
