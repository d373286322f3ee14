// The lesson as pictures, one a step (see pasos.h).

#include "app/cli/dibujo/pasos.h"

#include <allegro.h>
#include <climits>    // Required for: PATH_MAX
#include <cstdio>     // Required for: snprintf()
#include <cstring>    // Required for: strlen()
#include <cstdlib>    // Required for: mkdtemp(), getenv()
#include <fstream>
#include <iterator>
#include <sys/stat.h> // Required for: stat()
#include <unistd.h>   // Required for: unlink(), rmdir()
#include <vector>

#include "app/cli/escritura.h"
#include "app/cli/hojas.h"
#include "app/cli/dibujo/imagen.h"
#include "app/mesa/diapositivas.h"   // Required for: compone_diapositiva(), nombres_de_pasos()

// ---------------------------------------------------------------------------
// Public functions

int escribe_pasos(const char *carpeta, const Leccion &l, const Fuente *fuente, const FormatoPasos &formato,
                  int con_animacion, std::string &motivo)
{
   struct stat st;
   if (stat(carpeta, &st) != 0 || !S_ISDIR(st.st_mode)) {
      motivo = std::string(carpeta) + " no es una carpeta";
      return -1;
   }
   PALETTE paleta;
   if (!prepara_dibujo(paleta)) {
      motivo = "no se puede iniciar la biblioteca de dibujo";
      return -1;
   }
   // The workbench as it opens the case, fitted to it with "Encuadrar".
   static EstadoExplora e;
   // Braces convert without narrowing only if the lesson's coordinates fit the fields of Segmento.
   // The segment and l.p together make the case the workbench opens, so the pictures show the
   // lesson's own run.
   Segmento segmento = {l.x0, l.y0, l.x1, l.y1};
   explora_empieza(e, caso_de(l.p, segmento), 0);
   // The layout comes first because the fitting below, the frame's size and the drawing of the
   // slides must all use the same one.
   Disposicion d = disposicion_de(formato.ancho, formato.alto, formato.escala);
   explora_encuadra(e, d);
   // Both start as null because a failed frame skips prepara_lienzos in the test below, and
   // libera_lienzos is still called on the pair.
   Lienzos lienzos = {nullptr, nullptr};
   BITMAP *marco = create_bitmap_ex(8, d.W, d.H);
   if (!marco || !prepara_lienzos(lienzos, fuente)) {
      if (marco) destroy_bitmap(marco);
      libera_lienzos(lienzos);
      motivo = "sin memoria para los dibujos";
      return -1;
   }
   // Each slide written as it is drawn, then the animation of them all
   // when asked for.
   std::vector<std::string> nombres = nombres_de_pasos(carpeta, num_pasos(e.explicacion));
   // What the callback needs from this function: it captures nothing, so all of this reaches it
   // through the `datos` pointer. `hechos` counts the pictures that already have their final name.
   struct Escritura {
      const std::vector<std::string> *nombres;
      const PALETTE *paleta;
      std::string *motivo;
      int hechos;
   } w = {&nombres, &paleta, &motivo, 0};
   // Examines the name, saves to a temporary, then publishes it. The first step that fails ends
   // the chain with its reason in `motivo`, and 0 reports the failure to the caller.
   auto escribe = [](int s, BITMAP *diapositiva, void *datos) {
      Escritura &w = *(Escritura *)datos;
      const char *ruta = (*w.nombres)[(size_t)s].c_str();
      // Static storage keeps these buffers off the stack. Each call overwrites them, which is fine
      // because a slide is published before the next one starts.
      static Destino destino;
      static char temporal[PATH_MAX];
      if (!destino_de_imagen(ruta, destino, *w.motivo) ||
          !guarda_imagen(diapositiva, 0, 0, diapositiva->w, diapositiva->h, destino.ruta, ruta, *w.paleta, temporal,
                         sizeof temporal, *w.motivo) ||
          !publica_imagen(temporal, destino, ruta, *w.motivo))
         return 0;
      // Counted only after publication, so a short count means that some slide never got its name.
      w.hechos++;
      return 1;
   };
   std::string animada = diapositivas_de_pasos(e, d, fuente, lienzos, marco, paleta, con_animacion, escribe, &w);
   int hechos = w.hechos;
   // A short count has two causes. If a writer failed, it left its reason; if `motivo` is still
   // empty, the drawing itself stopped. This relies on the caller passing `motivo` empty.
   if (hechos < num_pasos(e.explicacion)) {
      if (motivo.empty()) motivo = "sin memoria para los dibujos";
      hechos = -1;
   } else if (!con_animacion) {
      // the pictures only
   } else if (animada.empty()) {
      motivo = "sin memoria para la imagen animada";
      hechos = -1;
   } else {
      // The animation is binary but can go through guarda_texto, which writes data() for size()
      // bytes and so does not stop at a zero byte. If this fails the result is -1, though the step
      // pictures are already published.
      static Destino destino;
      const char *ruta = nombres.back().c_str();
      if (!destino_de_escritura(ruta, "la imagen animada", destino, motivo) ||
          !guarda_texto(animada, destino, ruta, motivo))
         hechos = -1;
   }
   // Success and late failures both come through here, so the frame and canvases are released once
   // on either path.
   destroy_bitmap(marco);
   libera_lienzos(lienzos);
   return hechos;
}

// ---------------------------------------------------------------------------
// The handout

static std::string base64(const std::string &datos)
{
   // A digit's position is its 6-bit value: 0 is A, 26 is a, 52 is 0 and 63 is the slash.
   static const char *const CIFRAS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
   std::string r;
   size_t i = 0;
   for (; i + 2 < datos.size(); i += 3) {
      // Three bytes make 24 bits, cut into four groups of 6. "Man" is 0x4D616E, giving 19, 22, 5,
      // 46, or "TWFu". The casts keep bytes above 127 from being sign-extended over their
      // neighbours.
      unsigned v = ((unsigned char)datos[i] << 16) | ((unsigned char)datos[i + 1] << 8) | (unsigned char)datos[i + 2];
      r += CIFRAS[v >> 18];
      r += CIFRAS[(v >> 12) & 63];
      r += CIFRAS[(v >> 6) & 63];
      r += CIFRAS[v & 63];
   }
   // One or two bytes are left over; the missing ones count as zero and are marked with "=". "Ma"
   // gives "TWE=" and "M" gives "TQ==". An empty input gives an empty string.
   if (i < datos.size()) {
      unsigned v = (unsigned char)datos[i] << 16;
      if (i + 1 < datos.size()) v |= (unsigned char)datos[i + 1] << 8;
      r += CIFRAS[v >> 18];
      r += CIFRAS[(v >> 12) & 63];
      r += i + 1 < datos.size() ? CIFRAS[(v >> 6) & 63] : '=';
      r += '=';
   }
   return r;
}

// Each section fills its own page; the last one drops the break so that no blank sheet follows.
// The classes `decision` and `marcada` must match those written in escribe_hoja_pasos.
static const char *const ESTILO_HOJA =
   "@page { size: A4; margin: 12mm; }\n"
   "body { font-family: 'DejaVu Sans', sans-serif; font-size: 10.5pt; color: #000; margin: 0; }\n"
   "h1 { font-size: 15pt; margin: 0 0 4mm; }\n"
   "section { page-break-after: always; break-after: page; }\n"
   "section:last-child { page-break-after: auto; break-after: auto; }\n"
   "h2 { font-size: 12pt; margin: 0 0 2mm; }\n"
   "img { width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #888; }\n"
   "p { margin: 1mm 0; }\n"
   ".decision { color: #004; font-weight: bold; }\n"
   "ol { font-family: 'DejaVu Sans Mono', monospace; font-size: 9.5pt; margin: 2mm 0 0 6mm; }\n"
   "li.marcada { background: #ffe98a; font-weight: bold; }\n";

int escribe_hoja_pasos(const char *ruta, const char *nombre, const Leccion &l, const Fuente *fuente,
                       const FormatoPasos &formato, std::string &motivo)
{
   static Destino destino;
   // Examined before any drawing, so an unusable name costs nothing and leaves no temporary folder
   // to remove.
   if (!destino_de_escritura(ruta, "la hoja", destino, motivo)) return 0;
   // The pictures, drawn into a folder of this run's own, read back into the page.
   const char *tmp = std::getenv("TMPDIR");
   std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/recorta-hoja-XXXXXX";
   // mkdtemp replaces the six X in place, so it needs a writable, zero-terminated copy; afterwards
   // this buffer holds the real folder name.
   std::vector<char> carpeta(plantilla.begin(), plantilla.end());
   carpeta.push_back('\0');
   if (!mkdtemp(carpeta.data())) {
      motivo = "no se puede crear una carpeta temporal para los dibujos";
      return 0;
   }
   // Without the animation the folder receives only the step pictures, which the loop below
   // removes one by one.
   int pasos = escribe_pasos(carpeta.data(), l, fuente, formato, 0, motivo);
   std::vector<std::string> png;
   // On failure `pasos` is -1 and doesn't say how many pictures were left, so the loop tries every
   // step's name; unlink simply fails for those never written. Contents are read only after a
   // success.
   for (int s = 0; s < (pasos > 0 ? pasos : num_pasos_leccion(l)); s++) {
      char f[PATH_MAX];
      std::snprintf(f, sizeof f, "%s/paso_%02d.png", carpeta.data(), s);
      if (pasos > 0) {
         std::ifstream e(f, std::ios::binary);
         png.emplace_back((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
      }
      unlink(f);
   }
   // rmdir removes only an empty folder, so it must follow the unlinks. The failure return comes
   // after it so that both outcomes clean up.
   rmdir(carpeta.data());
   if (pasos < 0) return 0;

   // Converted to UTF-8 and escaped once here, because the case name is the user's and goes into
   // both the title and the first heading.
   std::string titulo = escapa_html("Cyrus-Beck paso a paso: " + texto_utf8(nombre));
   std::string h = "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titulo +
                   "</title>\n<style>\n" + ESTILO_HOJA + "</style>\n</head>\n<body>\n";
   static TextoPaso texto;
   for (int s = 0; s < pasos; s++) {
      texto_paso_leccion(l, s, texto);
      char cabecera[64];
      // Steps count from 0, so six pictures run from "Paso 0 de 5" to "Paso 5 de 5".
      std::snprintf(cabecera, sizeof cabecera, "Paso %d de %d", s, pasos - 1);
      h += "<section>\n";
      if (s == 0) h += "<h1>" + titulo + "</h1>\n";
      h += "<h2>" + std::string(cabecera) + "</h2>\n<img alt=\"" + cabecera +
           "\" src=\"data:image/png;base64," + base64(png[(size_t)s]) + "\">\n";
      for (int i = 0; i < texto.lineas; i++)
         h += std::string(i == texto.veredicto ? "<p class=\"decision\">" : "<p>") +
              escapa_html(texto_utf8(texto.linea[i])) + "</p>\n";
      // A polygon that is not convex gets no pseudocode. The list starts at 0 so that its printed
      // numbers equal the indices of PSEUDOCODIGO.
      if (l.convexidad.convexo) {
         int marcada = linea_pseudocodigo(l, s);
         h += "<ol start=\"0\">\n";
         for (int i = 0; i < LINEAS_PSEUDOCODIGO; i++)
            h += std::string(i == marcada ? "<li class=\"marcada\">" : "<li>") + escapa_html(texto_utf8(PSEUDOCODIGO[i])) +
                 "</li>\n";
         h += "</ol>\n";
      }
      h += "</section>\n";
   }
   h += "</body>\n</html>\n";
   // The page is complete in memory before anything is written, so an earlier failure never
   // touches the destination.
   return guarda_texto(h, destino, ruta, motivo);
}
