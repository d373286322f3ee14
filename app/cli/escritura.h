// What recorta writes into files the user names (the picture, the CSV
// summary), by gui/guardado's one rule: the name is examined before the run,
// the content goes to a hidden temporary beside it (".recorta-" and six
// characters) and takes the name only at the end, once more checked to be
// still free or the same unchanged file.
#ifndef APP_CLI_ESCRITURA_H
#define APP_CLI_ESCRITURA_H

#include <string>
#include "gui/guardado.h"

enum FormatoImagen { IMAGEN_DESCONOCIDA, IMAGEN_PNG, IMAGEN_PCX };

// The picture format named by the file's extension (.png or .pcx, any case).
FormatoImagen formato_de(const char *ruta);

// 1 when the name ends in `extension` (".png"; any case) after something
// that is not a folder's slash.
int nombre_acaba_en(const char *ruta, const char *extension);

// Where a write the user named `ruta` goes: at `ruta` when nothing is there
// or a regular file is (it is replaced); where a symbolic link leads, when
// it leads to a regular file (the link stays as it is). 1 with the
// examination in `destino` (the path in destino.ruta); 0 with the reason in
// `motivo` for anything else there (a folder, a pipe, a device, a socket, or
// a link to one of them or to nothing), which is never replaced, and for a
// read-only file, which no one is there to be asked about. `que_cp437` names
// what is written ("la imagen") in the reason.
int destino_de_escritura(const char *ruta, const char *que_cp437, Destino &destino, std::string &motivo);

// Where the picture the user named `ruta` is written: destino_de_escritura
// for a picture. Checked before anything is drawn.
int destino_de_imagen(const char *ruta, Destino &destino, std::string &motivo);

// Gives the complete temporary the place `destino` was examined for, once
// more checked to be still free or still the same unchanged file (whose
// permissions, owner and group the new one takes); `mientras_cp437` says
// what went on meanwhile ("se dibujaba") in the reason of a file that
// changed. 1 on success; on failure 0, with the reason in `motivo` and the
// temporary removed.
int publica_escritura(const char *temporal, const Destino &destino, const char *ruta,
                      const char *mientras_cp437, std::string &motivo);

// Writes `texto` to the place `destino` was examined for (the user named it
// `ruta`): a temporary beside it, every write, the flush to the disk and the
// close checked, then publica_escritura. 1 on success; on failure 0, with
// the reason in `motivo` and nothing left behind.
int guarda_texto(const std::string &texto, const Destino &destino, const char *ruta, std::string &motivo);

#endif
