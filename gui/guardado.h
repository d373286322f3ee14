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
// Used by the screen capture (gui/teclas.cpp, main thread), by recorta's
// picture writer (app/cli/imagen.cpp) and by the workbench's Guardar and
// Imagen (app/explora/ficheros.cpp). One temporary file at a time.
#ifndef GUI_GUARDADO_H
#define GUI_GUARDADO_H

#include <allegro.h>

// Creates the temporary file for `destino`: "<folder of destino>.<prefijo>"
// and six random characters, empty, with the permissions of any new file of
// the user (0666 less the umask). The hidden name is no longer than
// `prefijo` + 7 bytes, so that it is valid whenever the folder is. Leaves its
// path in `temporal` (`cap` bytes) and returns its descriptor, open for
// writing; -1 with errno on failure (ENAMETOOLONG when `cap` is too small).
int GUI_crea_temporal(const char *destino, const char *prefijo, char *temporal, int cap);

// A PACKFILE that writes onto the descriptor `fd` and keeps the first error
// of any of its writes; Allegro's savers (save_pcx_pf) write through it.
// Close it with GUI_cierra_escritor, never with pack_fclose alone. NULL
// without memory (then `fd` is left open).
PACKFILE *GUI_abre_escritor(int fd);

// Flushes what the writer holds, fsync()s and closes the descriptor, and
// frees the PACKFILE. 1 when every write, the fsync and the close
// succeeded; 0 otherwise, with errno the first failure's (EIO for a write
// that took fewer bytes and gave no reason).
int GUI_cierra_escritor(PACKFILE *escritor);

// fsync() and close() of a descriptor, both checked: 1 on success, 0 with
// errno. For a temporary written by other means (save_png by name).
int GUI_cierra_temporal(int fd);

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

// Removes the temporary file (a failed or abandoned write).
void GUI_descarta_temporal(const char *temporal);

// Removes the temporary file in progress, if any; async-signal-safe, for a
// path that ends the process (the emergency-exit guard).
void GUI_descarta_temporal_vivo();

#endif
