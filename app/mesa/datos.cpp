#include "app/mesa/datos.h"

#include <climits>    // Required for: PATH_MAX
#include <cstdlib>    // Required for: realpath()
#include <cstring>    // Required for: strcmp()
#include <string>

// Given by the build: the installed data folder relative to the installed
// programs' folder, the build tree the programs are made in and the source
// tree's datos/.
#ifndef VOLUNT2_DATOS_INSTALADOS
#define VOLUNT2_DATOS_INSTALADOS "../share/volunt2/datos"
#endif
#ifndef VOLUNT2_DIR_BUILD
#define VOLUNT2_DIR_BUILD ""
#endif
#ifndef VOLUNT2_DATOS_FUENTES
#define VOLUNT2_DATOS_FUENTES ""
#endif

const char *carpeta_del_build()
{
   return VOLUNT2_DIR_BUILD;
}

bool es_carpeta_del_build(const char *carpeta)
{
   if (!VOLUNT2_DIR_BUILD[0]) return false;
   char build[PATH_MAX];
   return realpath(VOLUNT2_DIR_BUILD, build) != nullptr && std::strcmp(build, carpeta) == 0;
}

void lugares_de_datos(const char *nombre, Lugares &l)
{
   GUI_lugares_vacia(l);
   GUI_lugares_agrega(l, "", nombre, "en el directorio de trabajo");
   char programa[LUGAR_MAX_RUTA] = "";
   const bool conocido = GUI_carpeta_del_programa(programa, sizeof programa);
   GUI_lugares_agrega(l, conocido ? programa : nullptr, nombre, "junto al programa");
   if (conocido && VOLUNT2_DATOS_FUENTES[0] && es_carpeta_del_build(programa)) {
      GUI_lugares_agrega(l, VOLUNT2_DATOS_FUENTES, nombre, "en datos/ del \xA0rbol con que se compil\xA2");
   } else {
      const std::string instalados = conocido ? std::string(programa) + "/" + VOLUNT2_DATOS_INSTALADOS : "";
      GUI_lugares_agrega(l, conocido ? instalados.c_str() : nullptr, nombre, "en la carpeta de datos instalada");
   }
}
