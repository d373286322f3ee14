// Writing a file so that nothing the user keeps is lost.
//
// The content goes to a new hidden temporary file in the folder of its final
// name, through a writer that checks every write, the flush to the disk and
// the close; only then does it take its name, either a free name that is
// never replaced (GUI_reclama_nombre: screen captures) or the one the user
// named, replacing the regular file there (GUI_reemplaza_nombre: recorta's
// pictures, the workbench's files). A failure at any step leaves no temporary file behind, and so
// does a signal that ends the process meanwhile (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE, SIGQUIT): the handlers that GUI_crea_temporal installs remove it
// and then do what was done before for that signal.
//
// What may be replaced is decided here, once for every face
// (GUI_examina_destino): what is at the name is looked at with lstat; a
// regular file, or a symbolic link to one (written through: the link stays
// and the file it leads to is replaced), may be; nothing else ever is. The
// replacement keeps the old file's permissions, and its owner and group
// where the process may set them.
//
// Used by the screen capture (gui/teclas.cpp, main thread), by recorta's
// writers (app/cli/escritura.cpp, and app/cli/dibujo/imagen.cpp for the
// pictures) and by the workbench's Guardar and Imagen
// (app/explora/ficheros.cpp). One temporary file at a time. No Allegro:
// the PACKFILE writer the savers use is gui/escritor.
#ifndef GUI_GUARDADO_H
#define GUI_GUARDADO_H

#include <climits>     // Required for: PATH_MAX
#include <cstddef>     // Required for: size_t
#include <ctime>       // Required for: time_t, timespec
#include <sys/stat.h>  // Required for: struct stat
#include <sys/types.h> // Required for: dev_t, ino_t, off_t, mode_t

// What is at a name a write is meant for.
enum ClaseDestino {
   DESTINO_LIBRE,         // nothing: the write creates the file
   DESTINO_FICHERO,       // a regular file: it may be replaced
   DESTINO_ENLACE,        // a symbolic link to a regular file: that file may be replaced
   DESTINO_CARPETA,       // the rest is never replaced
   DESTINO_TUBERIA,
   DESTINO_DISPOSITIVO,
   DESTINO_SOCKET,
   DESTINO_OTRO,
   DESTINO_ENLACE_ROTO,   // a symbolic link that leads nowhere (errno in `error`)
   DESTINO_ILEGIBLE       // it cannot be looked at (errno in `error`)
};

// Which file is at a name, and as it was: it has changed when any of these
// differs.
struct HuellaFichero {
   dev_t dispositivo;
   ino_t inodo;
   off_t tamano;
   struct timespec modificado;
};

// The examination of a name.
struct Destino {
   ClaseDestino clase;
   ClaseDestino lleva_a;   // for a link not to a regular file: what it leads to
   int error;              // errno of DESTINO_ENLACE_ROTO and DESTINO_ILEGIBLE
   char ruta[PATH_MAX];    // what the write replaces: the name, or where its link leads
   // Of the regular file there (DESTINO_FICHERO, DESTINO_ENLACE):
   HuellaFichero huella;
   mode_t modo;            // permission bits
   uid_t dueno;
   gid_t grupo;
   long enlaces;           // its names (hard links); above 1, the others keep the old content
   int solo_lectura;       // 1 when the user may not write to it
};

// Looks at what is at `nombre` (lstat, then where a link leads).
Destino GUI_examina_destino(const char *nombre);

// 1 when a write may go to that destination (nothing there, a regular file
// or a link to one), else 0.
int GUI_destino_admitido(const Destino &d);

// The words of a refused destination, code page 437, after "NAME ":
// "es un directorio", "es una tuber\xA1a con nombre (FIFO)", "es un enlace
// simb\xA2lico que lleva a un directorio", "es un enlace simb\xA2lico que no
// lleva a ning\xA3n fichero"... For DESTINO_ILEGIBLE "" (the caller says
// why, from `error`).
const char *GUI_texto_rechazo(const Destino &d);

// What a refused kind is, in words: "un directorio", "un dispositivo"...
const char *GUI_nombre_clase(ClaseDestino c);

// The identity of what fstat/stat gave.
HuellaFichero GUI_huella_de(const struct stat &st);

// 1 when the two are the same file, unchanged.
int GUI_huellas_iguales(const HuellaFichero &a, const HuellaFichero &b);

// Removes the leftovers of writes that were killed (kill -9) beside
// `destino`: hidden temporaries of this module's patterns (".explora-",
// ".recorta-" or ".captNNNN." and six characters), regular files of this
// user last changed more than a day before `ahora`. Returns how many went.
// GUI_crea_temporal calls it.
int GUI_limpia_temporales(const char *destino, time_t ahora);

// Creates the temporary file for `destino`: "<folder of destino>.<prefijo>"
// and six random characters, empty, with the permissions of any new file of
// the user (0666 less the umask). The hidden name is no longer than
// `prefijo` + 7 bytes, so that it is valid whenever the folder is. Leaves its
// path in `temporal` (`cap` bytes) and returns its descriptor, open for
// writing; -1 with errno on failure (ENAMETOOLONG when `cap` is too small).
int GUI_crea_temporal(const char *destino, const char *prefijo, char *temporal, int cap);

// fsync() and close() of a descriptor, both checked: 1 on success, 0 with
// errno. For a temporary written by other means (GUI_escribe_todo, save_png
// by name).
int GUI_cierra_temporal(int fd);

// Writes all of the `n` bytes at `datos` onto `fd`, again after EINTR and
// after a short write. 1 on success; 0 with errno (EIO for a write that took
// nothing and gave no reason).
int GUI_escribe_todo(int fd, const void *datos, size_t n);

// Gives the complete temporary its final name `destino` only if no entry of
// any kind (file, link, folder, pipe, readable or not) is there: a hard link
// claims the name atomically, so two programs writing at once never take the
// same one; then the temporary name is removed. 1 on success; 0 with errno
// EEXIST when the name is taken (the temporary is kept, to try another), or
// with another errno (the temporary is removed).
int GUI_reclama_nombre(const char *temporal, const char *destino);

// Renames the complete temporary to `destino`, replacing the file there (the
// caller checked that it is a regular file). 1 on success; 0 with errno and
// the temporary removed.
int GUI_reemplaza_nombre(const char *temporal, const char *destino);

// Gives the complete temporary the place `d` was examined for (d.ruta),
// once it is looked at again: still free, or still the very file `d` saw
// (the same file, not changed since); anything else there now is left as it
// is (errno EEXIST for something that came, ESTALE for a file changed or
// replaced meanwhile). A replaced file's permission bits, owner and group
// pass to the new one (an owner the process may not give is left). 1 on
// success; 0 with errno and the temporary removed.
int GUI_reemplaza_destino(const char *temporal, const Destino &d);

// Removes the temporary file (a failed or abandoned write).
void GUI_descarta_temporal(const char *temporal);

// Removes the temporary file in progress, if any; async-signal-safe, for a
// path that ends the process (the emergency-exit guard).
void GUI_descarta_temporal_vivo();

#endif
