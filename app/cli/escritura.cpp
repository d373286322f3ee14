// What recorta writes into files the user names (see escritura.h).

#include "app/cli/escritura.h"

#include <cerrno>     // Required for: errno, EISDIR
#include <cstring>    // Required for: strlen()
#include <strings.h>  // Required for: strcasecmp()
#include <unistd.h>   // Required for: close()

#include "app/cli/salida.h"

int nombre_acaba_en(const char *ruta, const char *extension)
{
   const size_t n = strlen(ruta), m = strlen(extension);
   if (n <= m) return 0;   // a name before the extension
   const char *ext = ruta + n - m;
   return ext[-1] != '/' && strcasecmp(ext, extension) == 0;
}

FormatoImagen formato_de(const char *ruta)
{
   if (nombre_acaba_en(ruta, ".png")) return IMAGEN_PNG;
   if (nombre_acaba_en(ruta, ".pcx")) return IMAGEN_PCX;
   return IMAGEN_DESCONOCIDA;
}

int destino_de_escritura(const char *ruta, const char *que_cp437, Destino &destino, std::string &motivo)
{
   // The one rule of gui/guardado: nothing there (or no such folder: the
   // write says so), a regular file, or a link to one, written through.
   destino = GUI_examina_destino(ruta);
   const std::string sufijo = formatea(": %s s\xA2lo se escribe en un fichero normal", que_cp437);
   const char *solo_fichero = texto_propio(sufijo.c_str());
   switch (destino.clase) {
   case DESTINO_LIBRE:
      return 1;
   case DESTINO_FICHERO:
   case DESTINO_ENLACE:
      if (destino.clase == DESTINO_ENLACE && destino.lleva_a != DESTINO_FICHERO) {
         motivo = formatea("%s %s%s", ruta, texto_propio(GUI_texto_rechazo(destino)), solo_fichero);
         return 0;
      }
      if (destino.solo_lectura) {
         // Nobody is there to be asked: a file kept from writing stays.
         motivo = formatea("%s %s", ruta, texto_propio("es de s\xA2lo lectura: no se reemplaza"));
         return 0;
      }
      return 1;
   case DESTINO_CARPETA:
      motivo = formatea("%s %s", ruta, texto_errno(EISDIR));   // "es un directorio"
      return 0;
   case DESTINO_ENLACE_ROTO:
      motivo = formatea("%s %s: %s", ruta, texto_propio(GUI_texto_rechazo(destino)), texto_errno(destino.error));
      return 0;
   case DESTINO_ILEGIBLE:
      motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(destino.error));
      return 0;
   default:
      motivo = formatea("%s %s%s", ruta, texto_propio(GUI_texto_rechazo(destino)), solo_fichero);
      return 0;
   }
}

int destino_de_imagen(const char *ruta, Destino &destino, std::string &motivo)
{
   return destino_de_escritura(ruta, "la imagen", destino, motivo);
}

int publica_escritura(const char *temporal, const Destino &destino, const char *ruta,
                      const char *mientras_cp437, std::string &motivo)
{
   // Something else may have come in its place meanwhile: it stays.
   if (!GUI_reemplaza_destino(temporal, destino)) {
      if (errno == EEXIST || errno == ESTALE)
         motivo = formatea("%s ha cambiado mientras %s: no se reemplaza", ruta, texto_propio(mientras_cp437));
      else
         motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(errno));
      return 0;
   }
   return 1;
}

int guarda_texto(const std::string &texto, const Destino &destino, const char *ruta, std::string &motivo)
{
   char temporal[PATH_MAX];
   int fd = GUI_crea_temporal(destino.ruta, "recorta-", temporal, sizeof temporal);
   if (fd < 0) {
      motivo = formatea("no se puede crear un fichero junto a %s: %s", ruta, texto_errno(errno));
      return 0;
   }
   // Every write checked, then the flush to the disk and the close; the
   // first failure's errno is the reason.
   int e = 0;
   if (!GUI_escribe_todo(fd, texto.data(), texto.size())) {   // errno set, EIO for a write that took nothing
      e = errno;
      close(fd);
   } else if (!GUI_cierra_temporal(fd)) {
      e = errno;
   }
   if (e != 0) {
      GUI_descarta_temporal(temporal);
      motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(e));
      return 0;
   }
   return publica_escritura(temporal, destino, ruta, "se escrib\xA1" "a", motivo);
}
