// Directory search by wildcard pattern with file attributes, in the manner of
// the DOS findfirst / findnext with their ffblk record, over POSIX opendir,
// readdir, stat and fnmatch.
//
// The pattern's last component is the wildcard, matched with fnmatch as the
// shell matches a name (*, ?, [...]); a leading dot needs no explicit dot, so
// hidden files match "*". Everything before the last '/' is the directory to
// open, taken literally ("." when there is none). Entries come in the order
// readdir gives them.
//
// Attributes: ordinary files (read-only ones included) are always found;
// names starting with a dot count as FA_HIDDEN, anything that is neither a
// regular file nor a directory (fifo, socket, device) as FA_SYSTEM, and
// directories as FA_DIREC; each of those is found only when its bit is in the
// mask. "." and "..", entries that cannot be stat'ed (dangling links) and
// names that do not fit in ff_name are never found.
#ifndef GUI_BUSQUEDA_H
#define GUI_BUSQUEDA_H

#include <allegro.h>   // Required for: FA_RDONLY, FA_HIDDEN, FA_SYSTEM, FA_DIREC
#include <dirent.h>
#include <cstdint>

enum { BUSQUEDA_MAX_RUTA = 4096 };

struct ffblk {
   char ff_name[260];     // name of the entry found, NUL-terminated
   int ff_attrib;         // FA_ bits of the entry
   uint64_t ff_fsize;     // size in bytes as the file system gives it
   // State of the search in progress.
   DIR *dir;
   int mascara;
   char carpeta[BUSQUEDA_MAX_RUTA];   // directory part, "." when empty
   char comodin[BUSQUEDA_MAX_RUTA];   // last component of the pattern
};

// Start a search: 0 and the first entry in `bloque`, or -1 when nothing
// matches (or the directory cannot be read). The search releases its
// directory itself when it reports -1; a caller that stops early calls
// findclose.
int findfirst(const char *patron, ffblk *bloque, int mascara);
int findnext(ffblk *bloque);
void findclose(ffblk *bloque);

// Whether an entry of name `nombre` and attributes `atributos` is found by a
// search with `mascara` (name length, ".", "..", the FA_ rules above).
int busqueda_acepta(const char *nombre, int atributos, int mascara);

// Splits `patron` into its directory part and its last component. 0 when a
// part does not fit in BUSQUEDA_MAX_RUTA.
int busqueda_separa(const char *patron, char *carpeta, char *comodin);

#endif
