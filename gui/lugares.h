// The places where a data file is looked for, in the order they are tried,
// each with the words that name it in a message, and the search through
// them. The caller says which folders; this module builds the file's path in
// each, finds the first that serves and names every place when none does.
//
// Texts are code page 437, as the toolkit's.
#ifndef GUI_LUGARES_H
#define GUI_LUGARES_H

#include <cstddef>

enum { LUGARES_MAX = 8, LUGAR_MAX_RUTA = 4200 };

struct Lugar {
   char ruta[LUGAR_MAX_RUTA];   // the file's path in that place; "" when the place is not known
   const char *que;             // how a message names the place: "en el directorio de trabajo"
};

struct Lugares {
   int n;
   Lugar lugar[LUGARES_MAX];
};

// The folder of the running program (its path as /proc/self/exe gives it,
// links resolved) into `carpeta` (cap bytes); false when it cannot be read or
// does not fit.
bool GUI_carpeta_del_programa(char *carpeta, size_t cap);

// Empties the list.
void GUI_lugares_vacia(Lugares &l);

// Adds the file `nombre` in `carpeta`: "" is the working directory (the path
// is the name alone), NULL a place that is not known (the path stays ""); a
// path too long for LUGAR_MAX_RUTA counts as not known. "." and ".." in the
// path are resolved by name ("/a/b/../c" is "/a/c"), which is right for a
// folder whose links are already resolved, as GUI_carpeta_del_programa's.
// `que` must outlive the list. Past LUGARES_MAX places nothing is added.
void GUI_lugares_agrega(Lugares &l, const char *carpeta, const char *nombre, const char *que);

// Whether something of that name exists (a file, a folder, a pipe...).
bool GUI_lugar_existe(const char *ruta);

// The index of the first known place whose path passes `sirve`, or -1.
int GUI_lugares_busca(const Lugares &l, bool (*sirve)(const char *ruta) = GUI_lugar_existe);

// Every place with its path, as a message says where it looked: "en el
// directorio de trabajo (MAC_OS.fnt), junto al programa (/x/MAC_OS.fnt) y en
// la carpeta de datos instalada (/share/volunt2/datos/MAC_OS.fnt)"; a place
// not known reads "no se sabe donde esta" (with its accents) in its brackets.
// Cut short to fit cap bytes.
void GUI_lugares_texto(const Lugares &l, char *texto, size_t cap);

#endif
