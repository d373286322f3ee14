// The entry table of recorta's drawing module (see app/cli/modulo_dibujo.h):
// the canvas picture, its publication, the step pictures and the handout,
// each over the module's own writers, so that a temporary it made is also
// given its name or removed here.

#include <allegro.h>
#include <string>

#include "app/cli/modulo_dibujo.h"
#include "app/cli/dibujo/imagen.h"
#include "app/cli/dibujo/pasos.h"

// ---------------------------------------------------------------------------
// Module state

// The reason of the last call that failed (TablaDibujo's *motivo).
static std::string motivo_ultimo;

// ---------------------------------------------------------------------------
// Internal helpers

static FinImagen imagen(const PeticionImagen *q, const char **motivo)
{
   motivo_ultimo.clear();
   *motivo = motivo_ultimo.c_str();
   PALETTE paleta;
   if (!prepara_dibujo(paleta)) return IMAGEN_SIN_BIBLIOTECA;
   BITMAP *lienzo = pinta_lienzo(*q->p, q->x0, q->y0, q->x1, q->y1, *q->resultado, q->fuente);
   if (lienzo == NULL) return IMAGEN_SIN_LIENZO;
   int ok = guarda_imagen(lienzo, q->x, q->y, q->ancho, q->alto, q->destino, q->ruta, paleta, q->temporal,
                          q->cap_temporal, motivo_ultimo);
   destroy_bitmap(lienzo);
   *motivo = motivo_ultimo.c_str();
   return ok ? IMAGEN_GUARDADA : IMAGEN_NO_GUARDADA;
}

static int publica(const char *temporal, const Destino *destino, const char *ruta, const char **motivo)
{
   motivo_ultimo.clear();
   int ok = publica_imagen(temporal, *destino, ruta, motivo_ultimo);
   *motivo = motivo_ultimo.c_str();
   return ok;
}

static void descarta(const char *temporal)
{
   descarta_imagen(temporal);
}

static int pasos(const char *carpeta, const Leccion *l, const Fuente *fuente, const FormatoPasos *formato,
                 int con_animacion, const char **motivo)
{
   motivo_ultimo.clear();
   int hechos = escribe_pasos(carpeta, *l, fuente, *formato, con_animacion, motivo_ultimo);
   *motivo = motivo_ultimo.c_str();
   return hechos;
}

static int hoja(const char *ruta, const char *nombre, const Leccion *l, const Fuente *fuente,
                const FormatoPasos *formato, const char **motivo)
{
   motivo_ultimo.clear();
   int ok = escribe_hoja_pasos(ruta, nombre, *l, fuente, *formato, motivo_ultimo);
   *motivo = motivo_ultimo.c_str();
   return ok;
}

static const TablaDibujo TABLA = {
   VERSION_MODULO_DIBUJO,
   sizeof(TablaDibujo), sizeof(Poligono), sizeof(ResultadoRecorte), sizeof(Leccion), sizeof(Fuente), sizeof(Destino),
   imagen, publica, descarta, pasos, hoja,
};

// ---------------------------------------------------------------------------
// Public functions

// The module's only exported symbol (exporta.map).
extern "C" const TablaDibujo *volunt2_tabla_dibujo(void)
{
   return &TABLA;
}
