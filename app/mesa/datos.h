// Where explora and recorta look for a data file of theirs (the font) when
// none is named: the working directory, beside the program, then the data
// folder of the installation the program is part of (<bin>/../share/volunt2/
// datos as `cmake --install` lays it out, found from the program's own
// folder, so an installed tree can be moved whole); a program run from its
// build tree looks in the source tree's datos/ instead.
#ifndef APP_MESA_DATOS_H
#define APP_MESA_DATOS_H

#include "gui/lugares.h"

// The places for the file `nombre`, in the order they are tried.
void lugares_de_datos(const char *nombre, Lugares &l);

// The build tree the programs were made in ("" when not known), and whether
// `carpeta` (links resolved) is it: a program run from there looks for its
// data, and recorta for its drawing module, in that tree.
const char *carpeta_del_build();
bool es_carpeta_del_build(const char *carpeta);

#endif
