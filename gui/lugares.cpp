/*
 * Builds candidate paths for a data file as text, then tests them against the file system in the
 * order they were added. A caller empties a Lugares, adds its places, searches them and, if none
 * serves, turns the same list into message text. The list holds all the state, and the index a
 * search returns refers to it.
 */
#include "gui/lugares.h"

#include <cstdio>      // Required for: snprintf()
#include <cstring>     // Required for: strlen(), strrchr(), memcpy()
#include <string>
#include <vector>
#include <sys/stat.h>  // Required for: stat()
#include <unistd.h>    // Required for: readlink()

static const char *const LUGAR_DESCONOCIDO = "no se sabe d\xA2nde est\xA0";

bool GUI_carpeta_del_programa(char *carpeta, size_t cap)
{
   if (cap == 0) return false;
   char programa[LUGAR_MAX_RUTA];
   ssize_t n = readlink("/proc/self/exe", programa, sizeof programa - 1);
   if (n <= 0) return false;
   // readlink writes no terminator, which is why one byte of the buffer was held back.
   programa[n] = '\0';
   char *barra = std::strrchr(programa, '/');
   if (barra == nullptr) return false;
   // The root's own programs are in "/".
   size_t largo = barra == programa ? 1 : (size_t)(barra - programa);
   // The terminator needs a byte too: "/opt/x/prog" gives largo 6, so cap must be at least 7.
   if (largo >= cap) return false;
   std::memcpy(carpeta, programa, largo);
   carpeta[largo] = '\0';
   return true;
}

void GUI_lugares_vacia(Lugares &l)
{
   // A local Lugares starts with an indeterminate n, so this must run before the first add.
   l.n = 0;
}

// `ruta` with "." and "..", empty components and repeated slashes taken out
// by name. A ".." at the root stays at the root; at the start of a relative
// path it stays.
static std::string normaliza(const std::string &ruta)
{
   const bool absoluta = !ruta.empty() && ruta[0] == '/';
   std::vector<std::string> partes;
   size_t i = 0;
   while (i <= ruta.size()) {
      size_t fin = ruta.find('/', i);
      if (fin == std::string::npos) fin = ruta.size();
      std::string parte = ruta.substr(i, fin - i);
      if (parte == "..") {
         // A kept ".." cannot be cancelled by another: "a/../../b" becomes "../b", while
         // "/a/../../b" becomes "/b".
         if (!partes.empty() && partes.back() != "..")
            partes.pop_back();
         else if (!absoluta)
            partes.push_back(parte);
      } else if (!parte.empty() && parte != ".") {
         partes.push_back(parte);
      }
      i = fin + 1;
   }
   std::string hecha = absoluta ? "/" : "";
   for (size_t k = 0; k < partes.size(); k++) {
      if (k > 0) hecha += '/';
      hecha += partes[k];
   }
   return hecha.empty() ? "." : hecha;
}

void GUI_lugares_agrega(Lugares &l, const char *carpeta, const char *nombre, const char *que)
{
   if (l.n < 0 || l.n >= LUGARES_MAX) return;
   Lugar &lugar = l.lugar[l.n++];
   lugar.que = que;
   // The slot is already taken, so an unknown place still appears in the message.
   lugar.ruta[0] = '\0';
   if (carpeta == nullptr) return;
   // Joining an empty folder with "/" would turn a relative name into one at the root.
   std::string ruta = carpeta[0] ? normaliza(std::string(carpeta) + "/" + nombre) : std::string(nombre);
   if (ruta.size() < sizeof lugar.ruta) std::memcpy(lugar.ruta, ruta.c_str(), ruta.size() + 1);
}

bool GUI_lugar_existe(const char *ruta)
{
   struct stat st;
   return stat(ruta, &st) == 0;
}

int GUI_lugares_busca(const Lugares &l, bool (*sirve)(const char *ruta))
{
   for (int i = 0; i < l.n; i++)
      if (l.lugar[i].ruta[0] && sirve(l.lugar[i].ruta)) return i;
   return -1;
}

void GUI_lugares_texto(const Lugares &l, char *texto, size_t cap)
{
   if (cap == 0) return;
   std::string t;
   for (int i = 0; i < l.n; i++) {
      // Three places read "A, B y C".
      if (i > 0) t += i == l.n - 1 ? " y " : ", ";
      const Lugar &lugar = l.lugar[i];
      t += lugar.que;
      t += " (";
      t += lugar.ruta[0] ? lugar.ruta : LUGAR_DESCONOCIDO;
      t += ")";
   }
   std::snprintf(texto, cap, "%s", t.c_str());
}
