// Loading recorta's drawing module (see modulo_dibujo.h).

#include "app/cli/modulo_dibujo.h"

#include <dlfcn.h>     // Required for: dlopen(), dlsym(), dlerror()
#include <string>
#include <sys/stat.h>  // Required for: stat()
#include <unistd.h>    // Required for: geteuid()

#include "app/cli/salida.h"
#include "app/mesa/datos.h"   // Required for: carpeta_del_build(), es_carpeta_del_build()
#include "gui/lugares.h"

// Given by the build: the installed module's folder relative to the installed
// program's.
#ifndef VOLUNT2_MODULO_INSTALADO
#define VOLUNT2_MODULO_INSTALADO "../lib/volunt2"
#endif

// ---------------------------------------------------------------------------
// Internal helpers

// The build tree's module, for a copy of the build's program: only a file of
// this user's or root's that no one else may change (it is not where the
// program itself is, so it is trusted no further than that).
static bool modulo_del_build_fiable(const char *ruta)
{
   struct stat st;
   return stat(ruta, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == 0 || st.st_uid == geteuid()) &&
          (st.st_mode & S_IWOTH) == 0;
}

// The places the module is looked for, in order (see modulo_dibujo.h);
// returns the index of the build tree's for a copy of the program, or -1.
static int lugares_del_modulo(Lugares &l)
{
   GUI_lugares_vacia(l);
   char programa[LUGAR_MAX_RUTA] = "";
   const bool conocido = GUI_carpeta_del_programa(programa, sizeof programa);
   if (conocido && es_carpeta_del_build(programa)) {
      GUI_lugares_agrega(l, programa, NOMBRE_MODULO_DIBUJO, "junto al programa");
      return -1;
   }
   const std::string instalado = conocido ? std::string(programa) + "/" + VOLUNT2_MODULO_INSTALADO : "";
   GUI_lugares_agrega(l, conocido ? instalado.c_str() : nullptr, NOMBRE_MODULO_DIBUJO,
                      "en la carpeta de bibliotecas instalada");
   if (!carpeta_del_build()[0]) return -1;
   GUI_lugares_agrega(l, carpeta_del_build(), NOMBRE_MODULO_DIBUJO, "en el \xA0rbol con que se compil\xA2");
   return l.n - 1;
}

// The module at `ruta` loaded and its table checked; NULL after saying why.
static const TablaDibujo *carga(const char *ruta)
{
   void *modulo = dlopen(ruta, RTLD_NOW | RTLD_LOCAL);
   if (modulo == nullptr) {
      const char *e = dlerror();
      avisa("no se puede cargar el m\xA2" "dulo de dibujo %s: %s", ruta, e ? e : "");
      return nullptr;
   }
   FuncionTablaDibujo *tabla_de = (FuncionTablaDibujo *)dlsym(modulo, SIMBOLO_MODULO_DIBUJO);
   const TablaDibujo *t = tabla_de ? tabla_de() : nullptr;
   if (t == nullptr || t->version != VERSION_MODULO_DIBUJO || t->tam_tabla != sizeof(TablaDibujo) ||
       t->tam_poligono != sizeof(Poligono) || t->tam_resultado != sizeof(ResultadoRecorte) ||
       t->tam_leccion != sizeof(Leccion) || t->tam_fuente != sizeof(Fuente) || t->tam_destino != sizeof(Destino)) {
      avisa("el m\xA2" "dulo de dibujo %s no es el de este recorta", ruta);
      return nullptr;
   }
   return t;
}

// ---------------------------------------------------------------------------
// Public functions

const TablaDibujo *modulo_dibujo()
{
   static const TablaDibujo *tabla = nullptr;
   static bool intentado = false;
   if (intentado) return tabla;
   intentado = true;
   static Lugares lugares;
   const int del_build = lugares_del_modulo(lugares);
   int i = GUI_lugares_busca(lugares);
   // The build tree's module counts only when it may be trusted.
   if (i >= 0 && i == del_build && !modulo_del_build_fiable(lugares.lugar[i].ruta)) i = -1;
   if (i < 0) {
      static char donde[LUGARES_MAX * (LUGAR_MAX_RUTA + 80)];
      GUI_lugares_texto(lugares, donde, sizeof donde);
      avisa("no se encuentra el m\xA2" "dulo de dibujo %s, que hace falta para dibujar: se ha buscado %s",
            NOMBRE_MODULO_DIBUJO, donde);
      return nullptr;
   }
   tabla = carga(lugares.lugar[i].ruta);
   return tabla;
}
