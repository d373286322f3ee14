// What recorta may write over, and giving a finished temporary file its
// name: gui/guardado's rule with the tool's words, shared by the pictures
// (imagen.h) and the exercise sheets (hojas.h). Nothing is ever asked: a
// read-only file, like anything that is not a regular file, stays.
#ifndef APP_CLI_ESCRITURA_H
#define APP_CLI_ESCRITURA_H

#include <string>
#include "gui/guardado.h"

// Where a file the user named `ruta` is written: at `ruta` when nothing is
// there or a regular file is (it is replaced); where a symbolic link leads,
// when it leads to a regular file (the link stays as it is). 1 with the
// examination in `destino` (the path in destino.ruta); 0 with the reason in
// `motivo` for anything else there (a folder, a pipe, a device, a socket, or
// a link to one of them or to nothing) and for a read-only file. `que` names
// what is written, code page 437 ("la imagen", "la hoja").
int destino_de_escritura(const char *ruta, const char *que, Destino &destino, std::string &motivo);

// Gives the temporary file the place `destino` was examined for, once more
// checked to be still free or still the same unchanged file (whose
// permissions, owner and group it takes); 1 on success; on failure 0, with
// the reason in `motivo` and the temporary removed. `mientras` says what was
// going on meanwhile, code page 437 ("se dibujaba").
int publica_escritura(const char *temporal, const Destino &destino, const char *ruta, const char *mientras,
                      std::string &motivo);

// Writes `contenido` to the place `destino` was examined for (the user's
// name `ruta`, for the reasons): a temporary file beside it (".recorta-"
// and six characters), every write, the flush to the disk and the close
// checked, then publica_escritura. 1 on success; 0 with the reason in
// `motivo` and no temporary left.
int escribe_fichero_texto(const Destino &destino, const char *ruta, const std::string &contenido,
                          std::string &motivo);

#endif
