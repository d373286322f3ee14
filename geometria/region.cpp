// The rectangle side of a Cohen-Sutherland clipper: the clip rectangle and
// the 4-bit region code of a point against it.
#include "geometria/region.h"

VentanaRecorte ventana_recorte = {0.0f, 0.0f, 0.0f, 0.0f};

void fija_ventana_recorte(float xmin, float ymin, float xmax, float ymax)
{
   ventana_recorte.xmin = xmin;
   ventana_recorte.ymin = ymin;
   ventana_recorte.xmax = xmax;
   ventana_recorte.ymax = ymax;
}

void ordena_ventana()
{
   float t;
   if (ventana_recorte.xmin > ventana_recorte.xmax) {
      t = ventana_recorte.xmin;
      ventana_recorte.xmin = ventana_recorte.xmax;
      ventana_recorte.xmax = t;
   }
   if (ventana_recorte.ymin > ventana_recorte.ymax) {
      t = ventana_recorte.ymin;
      ventana_recorte.ymin = ventana_recorte.ymax;
      ventana_recorte.ymax = t;
   }
}

int codigo_region(float x, float y)
{
   int codigo = 0;
   if (x < ventana_recorte.xmin)
      codigo |= 8;
   else if (x > ventana_recorte.xmax)
      codigo |= 4;
   if (y < ventana_recorte.ymin)
      codigo |= 2;
   else if (y > ventana_recorte.ymax)
      codigo |= 1;
   return codigo;
}
