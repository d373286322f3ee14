// The table of the drawing's colours (see colores.h).
#include "app/nucleo/colores.h"

struct EntradaColor {
   ColorRGB rgb;
   const char *nombre;
};

// Indexed by RolColor, so the entries must keep the enum's order; a role added without its entry
// would get black and a null name.
static const EntradaColor COLORES[NUM_ROLES_COLOR] = {
   {{0, 255, 64}, "contorno"},
   {{255, 0, 0}, "punto medio"},
   {{255, 255, 64}, "dentro"},
   {{255, 64, 255}, "fuera"},
   {{0, 64, 255}, "no corta"},
   {{0, 255, 255}, "normal"},
   {{255, 255, 255}, "arista, marca"},
   {{204, 204, 204}, "segmento, recta"},
};

ColorRGB color_de_rol(RolColor rol)
{
   // Checked at both ends because NUM_ROLES_COLOR is itself a RolColor value.
   return (rol >= 0 && rol < NUM_ROLES_COLOR) ? COLORES[rol].rgb : ColorRGB{0, 0, 0};
}

const char *nombre_de_rol(RolColor rol)
{
   return (rol >= 0 && rol < NUM_ROLES_COLOR) ? COLORES[rol].nombre : "";
}
