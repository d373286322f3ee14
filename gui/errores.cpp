// Why a file operation failed, in Spanish (see errores.h).

#include "gui/errores.h"

#include <cerrno>
#include <cstring>   // Required for: strerror()
#include <string>

const char *GUI_texto_errno(int e)
{
   const char *texto;
   switch (e) {
   case ENOENT: texto = "no existe"; break;
   case EACCES: texto = "no hay permiso"; break;
   case EISDIR: texto = "es un directorio"; break;
   case ENOTDIR: texto = "una parte de la ruta no es un directorio"; break;
   case ENOSPC: texto = "no queda sitio en el disco"; break;
   case EROFS: texto = "el sistema de ficheros es de s\xA2lo lectura"; break;
   case ENAMETOOLONG: texto = "el nombre es demasiado largo"; break;
   case ELOOP: texto = "demasiados enlaces simb\xA2licos seguidos"; break;
   case EIO: texto = "error de entrada o salida del disco"; break;
   case EPERM: texto = "operaci\xA2n no permitida"; break;
   case EFBIG: texto = "el fichero ser\xA1" "a demasiado grande"; break;
   case EDQUOT: texto = "se ha agotado la cuota de disco"; break;
   case EMFILE: case ENFILE: texto = "hay demasiados ficheros abiertos"; break;
   case ENOMEM: texto = "no queda memoria"; break;
   default: {
      // The C library's words, in its own locale (the C one: plain ASCII),
      // after a Spanish lead.
      static std::string otro;
      otro = "error del sistema: ";
      otro += strerror(e);
      return otro.c_str();
   }
   }
   return texto;
}
