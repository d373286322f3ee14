// The workbench's files (see ficheros.h).
#include "app/mesa/ficheros.h"

#include <cerrno>     // Required for: errno
#include <cstdio>     // Required for: snprintf(), fread(), fclose()
#include <cstring>    // Required for: strlen()
#include <fcntl.h>    // Required for: open()
#include <loadpng.h>  // Required for: save_png(), load_png()
#include <sys/stat.h> // Required for: stat(), fstat()
#include <unistd.h>   // Required for: close()

#include "app/nucleo/ejercicios.h"  // Required for: lee_codigo_ejercicio(), genera_ejercicio()
#include "app/nucleo/lectura.h"    // Required for: lee_poligono_texto(), texto_fallo_lectura()
#include "app/nucleo/poligono.h"   // Required for: abre_fichero_normal()
#include "gui/errores.h"          // Required for: GUI_texto_errno()
#include "gui/guardado.h"         // Required for: GUI_examina_destino(), GUI_crea_temporal(), GUI_reemplaza_destino()
#include "gui/escritor.h"         // Required for: GUI_abre_escritor(), GUI_cierra_escritor()
#include "gui/nombres.h"          // Required for: GUI_nombre_visible()

// ---------------------------------------------------------------------------
// Constants

// The hidden temporary beside a file being written: ".explora-XXXXXX".
static const char *const PREFIJO_TEMPORAL = "explora-";
static const int TAM_TEMPORAL = 4200;   // its path: a folder's path and the name

// ---------------------------------------------------------------------------
// Internal helpers

// `nombre` as the font shows it, for a text (one of a few at a time).
static const char *visible(const char *nombre)
{
   static char textos[2][1024];
   static int siguiente = 0;
   char *t = textos[siguiente];
   siguiente = (siguiente + 1) % 2;
   return GUI_nombre_visible(nombre, t, sizeof textos[0]);
}

// Why `nombre` was not written (an errno value) into `motivo`: 0, the
// failed write's result.
static int no_guardado(const char *nombre, int e, char *motivo, int cap)
{
   std::snprintf(motivo, cap, "No se puede guardar %s: %s.", visible(nombre), GUI_texto_errno(e));
   return 0;
}

// Why the write rule refuses the destination `d` found at `nombre`; 0.
static int rechazado(const char *nombre, const Destino &d, char *motivo, int cap)
{
   if (d.clase == DESTINO_ILEGIBLE) return no_guardado(nombre, d.error, motivo, cap);
   if (d.clase == DESTINO_ENLACE_ROTO)
      std::snprintf(motivo, cap, "No se puede guardar %s: %s (%s).", visible(nombre), GUI_texto_rechazo(d),
                    GUI_texto_errno(d.error));
   else if (d.clase == DESTINO_CARPETA)
      std::snprintf(motivo, cap, "No se puede guardar %s: %s.", visible(nombre), GUI_texto_rechazo(d));
   else
      std::snprintf(motivo, cap, "No se puede guardar %s: %s; s\xA2lo se guarda en un fichero normal.",
                    visible(nombre), GUI_texto_rechazo(d));
   return 0;
}

// The hidden temporary a write to `d` starts with (path in `temporal`,
// TAM_TEMPORAL bytes), open for writing, beside the file it replaces. -1
// with the reason in `motivo` on failure.
static int abre_temporal(const Destino &d, const char *nombre, char *temporal, char *motivo, int cap)
{
   if (!GUI_destino_admitido(d)) {
      rechazado(nombre, d, motivo, cap);
      return -1;
   }
   int fd = GUI_crea_temporal(d.ruta, PREFIJO_TEMPORAL, temporal, TAM_TEMPORAL);
   if (fd < 0) no_guardado(nombre, errno, motivo, cap);
   return fd;
}

// The complete temporary takes the place of `d`; 0 with the reason.
static int publica(const char *temporal, const Destino &d, const char *nombre, char *motivo, int cap)
{
   if (GUI_reemplaza_destino(temporal, d)) return 1;
   if (errno == EEXIST || errno == ESTALE) {
      std::snprintf(motivo, cap, "No se puede guardar %s: ha cambiado mientras se guardaba; no se"
                    " reemplaza.", visible(nombre));
      return 0;
   }
   return no_guardado(nombre, errno, motivo, cap);
}

static int es_blanco(char c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static int es_cifra(char c, int base)
{
   if (c >= '0' && c <= '9') return c - '0' < base;
   if (base == 16) return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
   return 0;
}

// ---------------------------------------------------------------------------
// Public functions


OrigenCaso origen_vacio()
{
   OrigenCaso o;
   o.de_fichero = 0;
   o.cola = "\n";
   std::memset(&o.huella, 0, sizeof o.huella);
   return o;
}

size_t fin_de_los_numeros(const char *bytes, size_t n, long long cuantos)
{
   // The reader's tokens: white space, a sign, then 0x and hexadecimal
   // digits, 0 and octal digits, or decimal digits.
   size_t i = 0;
   for (long long k = 0; k < cuantos; k++) {
      while (i < n && es_blanco(bytes[i])) i++;
      if (i < n && (bytes[i] == '+' || bytes[i] == '-')) i++;
      int base = 10;
      if (i < n && bytes[i] == '0') {
         i++;
         base = 8;
         if (i < n && (bytes[i] == 'x' || bytes[i] == 'X')) {
            i++;
            base = 16;
         }
      }
      while (i < n && es_cifra(bytes[i], base)) i++;
   }
   return i;
}

std::string texto_a_guardar(const Caso &c, const OrigenCaso &o)
{
   static char texto[MAX_VERTICES * 26 + 64];
   int largo = caso_a_texto(c, texto, sizeof texto);
   if (largo <= 0) return std::string();
   std::string t(texto, (size_t)largo - 1);   // up to the last number
   if (!o.cola.empty() && o.cola[0] >= '0' && o.cola[0] <= '9') t += ' ';
   t += o.cola;
   return t;
}

int lee_caso(const char *nombre, Caso &c, char *motivo, int cap)
{
   OrigenCaso o = origen_vacio();
   return lee_caso_y_origen(nombre, c, o, motivo, cap);
}

int lee_caso_y_origen(const char *nombre, Caso &c, OrigenCaso &o, char *motivo, int cap)
{
   // The core's reader in the loader's mode: the workbench opens exactly the
   // files the main program opens, with the same numbers. The whole file is
   // read, so that what follows the case can be written back.
   int no_normal = 0;
   FILE *f = abre_fichero_normal(nombre, &no_normal);
   if (f == nullptr) {
      if (no_normal && errno != EISDIR)
         std::snprintf(motivo, cap, "No se puede leer %s: no es un fichero normal.", visible(nombre));
      else
         std::snprintf(motivo, cap, "No se puede leer %s: %s.", visible(nombre), GUI_texto_errno(errno));
      return 0;
   }
   struct stat st;
   errno = 0;
   int leido = fstat(fileno(f), &st) == 0;
   std::string datos;
   static char trozo[65536];
   while (leido) {
      size_t n = std::fread(trozo, 1, sizeof trozo, f);
      datos.append(trozo, n);
      if (n < sizeof trozo) {
         if (std::ferror(f)) leido = 0;
         break;
      }
   }
   int e = errno ? errno : EIO;
   std::fclose(f);
   if (!leido) {
      std::snprintf(motivo, cap, "No se puede leer %s: %s.", visible(nombre), GUI_texto_errno(e));
      return 0;
   }
   // The page's and recorta's rule: a number is its whole word ("08" and
   // "12abc" are faults, with their line and column), but after the last one
   // anything may follow.
   static LecturaPoligono l;   // some 4 kB: off the stack
   lee_poligono_texto(datos.data(), datos.size(), LECTURA_PALABRA_ENTERA, l);
   if (l.fallo != LECTURA_BIEN) {
      TextoFalloLectura t;
      texto_fallo_lectura(l, t);
      if (fallo_con_lugar(l))
         std::snprintf(motivo, cap, "%s, l\xA1nea %lld, columna %lld: %s%s%s.", visible(nombre),
                       (long long)l.linea, (long long)l.columna, t.antes, t.palabra, t.despues);
      else
         std::snprintf(motivo, cap, "%s: %s.", visible(nombre), t.antes);
      return 0;
   }
   // The file's integers as they are: no float between them and the case.
   c = caso_vacio();
   c.p = l.poligono;
   c.p.num_vertices = entradas_poligono(c.p);
   c.x0 = l.extremo[0];
   c.y0 = l.extremo[1];
   c.x1 = l.extremo[2];
   c.y1 = l.extremo[3];
   const size_t fin = fin_de_los_numeros(datos.data(), datos.size(), 1 + 2 * (long long)l.cuenta + 4);
   o.de_fichero = 1;
   o.cola = datos.substr(fin);
   o.huella = GUI_huella_de(st);
   return 1;
}

int examina_para_guardar(const char *nombre, Destino &d, char *motivo, int cap)
{
   d = GUI_examina_destino(nombre);
   if (GUI_destino_admitido(d)) return 1;
   return rechazado(nombre, d, motivo, cap);
}

int cambiado_desde(const OrigenCaso &o, const char *abierto, const char *nombre, const Destino &d)
{
   if (!o.de_fichero || (d.clase != DESTINO_FICHERO && d.clase != DESTINO_ENLACE)) return 0;
   int mismo = std::strcmp(nombre, abierto) == 0 ||
               (d.huella.dispositivo == o.huella.dispositivo && d.huella.inodo == o.huella.inodo);
   return mismo && !GUI_huellas_iguales(d.huella, o.huella);
}

PreguntasReemplazo preguntas_reemplazo(const char *nombre, const Destino &d, int cambiado)
{
   PreguntasReemplazo p;
   p.cuantas = 0;
   p.texto[0][0] = p.texto[1][0] = '\0';
   if (d.clase != DESTINO_FICHERO && d.clase != DESTINO_ENLACE) return p;
   std::string t = visible(nombre);
   t += " ya existe.";
   if (d.clase == DESTINO_ENLACE) {
      t += " Es un enlace simb\xA2lico: se reemplaza el fichero al que lleva, ";
      t += visible(d.ruta);
      t += ".";
   }
   if (cambiado) t += " El fichero ha cambiado desde que se abri\xA2.";
   if (d.enlaces > 1)
      t += " Tiene otros nombres (enlaces duros): s\xA2lo \x82ste tendr\xA0 lo nuevo; los otros se quedan"
           " con el contenido anterior.";
   if (d.solo_lectura) t += " Es de s\xA2lo lectura.";
   t += " \xA8Reemplazarlo?";
   std::snprintf(p.texto[0], sizeof p.texto[0], "%s", t.c_str());
   p.cuantas = 1;
   if (d.solo_lectura) {
      std::snprintf(p.texto[1], sizeof p.texto[1], "%s es de s\xA2lo lectura. \xA8Reemplazarlo de todos modos?",
                    visible(nombre));
      p.cuantas = 2;
   }
   return p;
}

PreguntasReemplazo preguntas_reemplazo_varias(const std::vector<Destino> &d)
{
   PreguntasReemplazo p;
   p.cuantas = 0;
   p.texto[0][0] = p.texto[1][0] = '\0';
   int ya_hay = 0, de_lectura = 0;
   for (const Destino &x : d) {
      ya_hay += x.clase != DESTINO_LIBRE;
      de_lectura += x.clase != DESTINO_LIBRE && x.solo_lectura;
   }
   if (ya_hay > 0)
      std::snprintf(p.texto[p.cuantas++], sizeof p.texto[0],
                    "En la carpeta ya hay %d de estas im\xA0genes. \xA8" "Reemplazarlas?", ya_hay);
   if (de_lectura > 0)   // as for one file: a read-only picture is asked about a second time
      std::snprintf(p.texto[p.cuantas++], sizeof p.texto[0],
                    "%d de ellas son de s\xA2lo lectura. \xA8" "Reemplazarlas tambi\x82n?", de_lectura);
   return p;
}

int guarda_caso(const char *nombre, const Caso &c, char *motivo, int cap)
{
   Destino d;
   if (!examina_para_guardar(nombre, d, motivo, cap)) return 0;
   OrigenCaso o = origen_vacio();
   return guarda_caso_en(d, nombre, c, o, motivo, cap);
}

int guarda_caso_en(const Destino &d, const char *nombre, const Caso &c, OrigenCaso &o, char *motivo,
                   int cap)
{
   const std::string texto = texto_a_guardar(c, o);
   if (texto.empty()) return no_guardado(nombre, ENOMEM, motivo, cap);
   char temporal[TAM_TEMPORAL];
   int fd = abre_temporal(d, nombre, temporal, motivo, cap);
   if (fd < 0) return 0;
   // Every write, the sync and the close checked; only then the name.
   PACKFILE *escritor = GUI_abre_escritor(fd);
   if (escritor == nullptr) {
      close(fd);
      GUI_descarta_temporal(temporal);
      return no_guardado(nombre, ENOMEM, motivo, cap);
   }
   pack_fwrite(texto.data(), (long)texto.size(), escritor);
   if (!GUI_cierra_escritor(escritor)) {
      int e = errno;
      GUI_descarta_temporal(temporal);
      return no_guardado(nombre, e, motivo, cap);
   }
   if (!publica(temporal, d, nombre, motivo, cap)) return 0;
   // The file as it is now, for the next "Guardar" to compare with.
   struct stat st;
   o.de_fichero = 1;
   o.cola = texto.substr(fin_de_los_numeros(texto.data(), texto.size(),
                                            1 + 2 * (long long)entradas_poligono(c.p) + 4));
   if (stat(d.ruta, &st) == 0) o.huella = GUI_huella_de(st);
   return 1;
}

int guarda_png(const char *nombre, BITMAP *imagen, const PALETTE paleta, char *motivo, int cap)
{
   Destino d;
   if (!examina_para_guardar(nombre, d, motivo, cap)) return 0;
   return guarda_png_en(d, nombre, imagen, paleta, motivo, cap);
}

int guarda_png_en(const Destino &d, const char *nombre, BITMAP *imagen, const PALETTE paleta, char *motivo,
                  int cap)
{
   char temporal[TAM_TEMPORAL];
   int fd = abre_temporal(d, nombre, temporal, motivo, cap);
   if (fd < 0) return 0;
   close(fd);   // loadpng saves only by name
   // save_png reports success even when its last buffered write fails (a
   // full disk): the picture is synced and read back before it takes its
   // name.
   int bien = save_png(temporal, imagen, paleta) == 0;
   int e = errno;
   if (bien) {
      int sinc = open(temporal, O_RDONLY);
      bien = sinc >= 0 && GUI_cierra_temporal(sinc);
      e = errno;
   }
   if (bien) {
      PALETTE leida;
      BITMAP *vuelta = load_png(temporal, leida);
      bien = vuelta != nullptr && vuelta->w == imagen->w && vuelta->h == imagen->h;
      if (vuelta) destroy_bitmap(vuelta);
      if (!bien) e = ENOSPC;
   }
   if (!bien) {
      GUI_descarta_temporal(temporal);
      return no_guardado(nombre, e, motivo, cap);
   }
   return publica(temporal, d, nombre, motivo, cap);
}

int guarda_bytes_en(const Destino &d, const char *nombre, const std::string &datos, char *motivo, int cap)
{
   char temporal[TAM_TEMPORAL];
   int fd = abre_temporal(d, nombre, temporal, motivo, cap);
   if (fd < 0) return 0;
   size_t hecho = 0;
   while (hecho < datos.size()) {
      ssize_t n = write(fd, datos.data() + hecho, datos.size() - hecho);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      hecho += (size_t)n;
   }
   int e = errno;
   int bien = hecho == datos.size();
   // The close (with the flush to the disk) is checked too.
   if (!GUI_cierra_temporal(fd)) {
      if (bien) e = errno;
      bien = 0;
   }
   if (!bien) {
      GUI_descarta_temporal(temporal);
      return no_guardado(nombre, e ? e : EIO, motivo, cap);
   }
   return publica(temporal, d, nombre, motivo, cap);
}

int caso_de_ejercicio(const char *nombre, Caso &c)
{
   struct stat st;
   int familia;
   uint32_t numero;
   if (stat(nombre, &st) == 0 || errno != ENOENT || !lee_codigo_ejercicio(nombre, familia, numero)) return 0;
   static Ejercicio e;
   if (!genera_ejercicio(familia, numero, e)) return 0;
   c.p = e.p;
   c.x0 = e.x0;
   c.y0 = e.y0;
   c.x1 = e.x1;
   c.y1 = e.y1;
   return 1;
}
