// The GUI_ windowing toolkit: one header that gathers its whole interface.
// The toolkit knows nothing of the application or of the geometry.
#ifndef GUI_GUI_H
#define GUI_GUI_H

#include "gui/runtime.h"
#include "gui/teclas.h"
#include "gui/consola.h"
#include "gui/fuente.h"
#include "gui/cadena.h"
#include "gui/relieve.h"
#include "gui/dialogos.h"
#include "gui/entrada.h"
#include "gui/resolucion.h"
#include "gui/paleta.h"
#include "gui/ficheros.h"

#endif
