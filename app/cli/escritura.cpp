// What recorta may write over, and the last step of a write (see escritura.h).

#include "app/cli/escritura.h"

#include <cerrno>     // Required for: errno, EISDIR
#include <climits>    // Required for: PATH_MAX
#include <unistd.h>   // Required for: write(), close()

#include "app/cli/salida.h"

int destino_de_escritura(const char *ruta, const char *que, Destino &destino, std::string &motivo)
{
   // The one rule of gui/guardado: nothing there (or no such folder: the
   // write says so), a regular file, or a link to one, written through.
   destino = GUI_examina_destino(ruta);
   std::string sufijo = texto_propio(formatea(": %s s\xA2lo se escribe en un fichero normal", que).c_str());
   switch (destino.clase) {
   case DESTINO_LIBRE:
      return 1;
   case DESTINO_FICHERO:
   case DESTINO_ENLACE:
      if (destino.clase == DESTINO_ENLACE && destino.lleva_a != DESTINO_FICHERO) {
         motivo = formatea("%s %s%s", ruta, texto_propio(GUI_texto_rechazo(destino)), sufijo.c_str());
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
      motivo = formatea("%s %s%s", ruta, texto_propio(GUI_texto_rechazo(destino)), sufijo.c_str());
      return 0;
   }
}

int publica_escritura(const char *temporal, const Destino &destino, const char *ruta, const char *mientras,
                      std::string &motivo)
{
   // Something else may have come in its place meanwhile: it stays.
   if (!GUI_reemplaza_destino(temporal, destino)) {
      if (errno == EEXIST || errno == ESTALE)
         motivo = formatea("%s ha cambiado mientras %s: no se reemplaza", ruta, texto_propio(mientras));
      else
         motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(errno));
      return 0;
   }
   return 1;
}

int escribe_fichero_texto(const Destino &destino, const char *ruta, const std::string &contenido,
                          std::string &motivo)
{
   char temporal[PATH_MAX];
   int fd = GUI_crea_temporal(destino.ruta, "recorta-", temporal, sizeof temporal);
   if (fd < 0) {
      motivo = formatea("no se puede crear un fichero junto a %s: %s", ruta, texto_errno(errno));
      return 0;
   }
   size_t hecho = 0;
   while (hecho < contenido.size()) {
      ssize_t n = write(fd, contenido.data() + hecho, contenido.size() - hecho);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
         int e = (n < 0) ? errno : EIO;
         close(fd);
         GUI_descarta_temporal(temporal);
         motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(e));
         return 0;
      }
      hecho += (size_t)n;
   }
   if (!GUI_cierra_temporal(fd)) {
      int e = errno;
      GUI_descarta_temporal(temporal);
      motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(e));
      return 0;
   }
   return publica_escritura(temporal, destino, ruta, "se escrib\xA1" "a", motivo);
}
