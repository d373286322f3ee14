// The picture of a run, drawn without any display: the whole canvas exactly as
// the window program leaves it after a run, saved as PNG or PCX.
// In recorta's drawing module (app/cli/modulo_dibujo.h).
#ifndef APP_CLI_DIBUJO_IMAGEN_H
#define APP_CLI_DIBUJO_IMAGEN_H

#include <allegro.h>
#include <string>
#include "app/cli/escritura.h"   // Required for: FormatoImagen, formato_de(), destino_de_imagen()
#include "app/nucleo/poligono.h"
#include "app/trazado/trazado.h"
#include "gui/fuente.h"
#include "gui/guardado.h"

// Allegro without a display (SYSTEM_NONE), 8-bit colour and the working
// palette, the 3-3-2 cube with entry 0 black, as the window program installs
// it before it first draws. 1 on success. The palette is left in `paleta`.
int prepara_dibujo(PALETTE paleta);

// A new TAM_LIENZO x TAM_LIENZO 8-bit canvas with the run drawn on it by
// dibuja_resultado; NULL without memory. Call after prepara_dibujo.
BITMAP *pinta_lienzo(const Poligono &p, int x0, int y0, int x1, int y1,
                     const ResultadoRecorte &r, const Fuente *fuente);

// Saves the region (x, y, ancho, alto) of `lienzo` in the format of the
// extension of `ruta` (the user's name, which the reasons quote), under a
// temporary name in the folder of `destino` (".recorta-" and six
// characters), left in `temporal`: every write, the flush to the disk and
// the close are checked, and a PNG is read back and compared with the
// canvas, so that a full disk never passes for a picture. publica_imagen
// then gives it its name, so that a failure at any step leaves no partial
// file (and an existing file of that name untouched). Until then SIGINT,
// SIGTERM, SIGHUP, SIGPIPE and SIGQUIT remove the temporary before they end
// the process. 1 on success; on failure 0, with the reason in `motivo` and
// no temporary left.
int guarda_imagen(BITMAP *lienzo, int x, int y, int ancho, int alto, const char *destino,
                  const char *ruta, const PALETTE paleta, char *temporal, int cap_temporal,
                  std::string &motivo);

// Gives the temporary picture its name: publica_escritura (escritura.h).
int publica_imagen(const char *temporal, const Destino &destino, const char *ruta, std::string &motivo);

// Removes the temporary picture.
void descarta_imagen(const char *temporal);

#endif
