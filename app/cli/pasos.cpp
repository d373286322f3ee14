// The lesson as pictures, one a step (see pasos.h).

#include "app/cli/pasos.h"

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
#include "app/cli/imagen.h"
#include "app/nucleo/dibujo_paso.h"
#include "app/nucleo/lamina.h"
#include "app/nucleo/texto.h"   // Required for: largo_de_renglon()

// ---------------------------------------------------------------------------
// Internal helpers

static const int TAM_CANVAS = 2048;
// Both corners are inside the box, so the view is 869 - 10 + 1 = 860 pixels wide and 700 high;
// dibuja_paso_en adds the 1 when it fits the case and draws the frame one pixel further out.
static const CajaRotulo VISOR_PASO = {10, 10, 869, 709};   // the view, left
static const int X_TEXTO = 886;                              // the lines, right
// With glyphs 8 pixels wide this gives (1280 - 886 - 8) / 8 = 48 characters a row, the last 8
// pixels staying as margin.
static const int CARACTERES_LINEA = (ANCHO_PASO - X_TEXTO - 8) / 8;
static const int ALTO_LINEA_PASO = 16;

// Writes `texto` from row y on, cut at blanks into lines that fit; returns
// the row after it.
static int escribe_envuelto(Lamina &l, const unsigned char *glifos, int y, const char *texto, int color)
{
   // An empty text draws nothing and gives y back unchanged, so it leaves no blank row.
   size_t n = std::strlen(texto), i = 0;
   int primera = 1;
   // A row is drawn only if it fits whole. What is left of a longer text is dropped, and later
   // calls with the returned y draw nothing either.
   while (i < n && y + ALTO_LINEA_PASO <= ALTO_PASO) {
      int sangria = primera ? 0 : 2;
      // Rows after the first start two characters in and lose those two from their length (46
      // instead of 48), so the right edge stays the same.
      size_t largo = largo_de_renglon(texto + i, n - i, (size_t)(CARACTERES_LINEA - sangria));
      lamina_texto(l, glifos, X_TEXTO + 8 * sangria, y, texto + i, color, (int)largo);
      y += ALTO_LINEA_PASO;
      i += largo;
      while (i < n && texto[i] == ' ') i++;
      primera = 0;
   }
   return y;
}

// The picture of step s on `cuadro` (ANCHO_PASO x ALTO_PASO), the canvas
// composed on `lienzo` (TAM_CANVAS square).
static void dibuja_paso_en(const Leccion &l, int s, const Fuente *fuente, BITMAP *lienzo, BITMAP *cuadro)
{
   const int *colores = colores_de_tintas();
   // makecol answers for Allegro's current colour depth and, at 8 bits, its palette, so
   // prepara_dibujo has to run before this function.
   const int gris = makecol(192, 192, 192), negro = makecol(0, 0, 0), azul = makecol(0, 0, 160);
   const int blanco = makecol(255, 255, 255);
   clear_to_color(cuadro, gris);
   Lamina pantalla = lamina_de(cuadro->line, cuadro->w, cuadro->h);

   // The view, fitted to the case.
   static const EscalaVista ESCALAS[] = {{8, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 4}};
   int ancho = VISOR_PASO.x2 - VISOR_PASO.x1 + 1, alto = VISOR_PASO.y2 - VISOR_PASO.y1 + 1;
   // The last argument is the number of entries in ESCALAS and has to change with it.
   VistaPaso v = encuadre_de(l, ancho, alto, 24, ESCALAS, 6);
   v.visor = VISOR_PASO;
   // Static, like texto below: each call overwrites it, so two steps cannot be drawn at once.
   static DibujoPaso dibujo;
   dibuja_paso(l, s, v, 1, dibujo);
   Lamina canvas = lamina_de(lienzo->line, lienzo->w, lienzo->h);
   // lienzo still holds the step before, so the background and grid go down first and the step's
   // drawing over them.
   lamina_rejilla(canvas, fuente->datos, colores[TINTA_FONDO], colores[TINTA_REJILLA]);
   pinta_lienzo(dibujo, colores, canvas);
   // The order matters from here on: the grey box, the canvas scaled into it, then what is drawn
   // straight at screen size, which would be covered if it came earlier.
   lamina_caja_llena(pantalla, VISOR_PASO.x1, VISOR_PASO.y1, VISOR_PASO.x2, VISOR_PASO.y2, makecol(102, 102, 102));
   amplia_vista(v, canvas, pantalla);
   pinta_pantalla(dibujo, v, fuente->datos, colores, pantalla);
   lamina_caja(pantalla, VISOR_PASO.x1 - 1, VISOR_PASO.y1 - 1, VISOR_PASO.x2 + 1, VISOR_PASO.y2 + 1, negro);

   // The step's lines, its decision marked, then the pseudocode.
   static TextoPaso texto;
   texto_paso_leccion(l, s, texto);
   char titulo[64];
   // Steps count from 0, so the total shown is the last index: a lesson of 12 steps runs from
   // "Paso 0 de 11" to "Paso 11 de 11".
   std::snprintf(titulo, sizeof titulo, "Paso %d de %d", s, num_pasos_leccion(l) - 1);
   int y = escribe_envuelto(pantalla, fuente->datos, 12, titulo, negro);
   for (int i = 0; i < texto.lineas; i++)
      y = escribe_envuelto(pantalla, fuente->datos, y, texto.linea[i], i == texto.veredicto ? azul : negro);
   y += ALTO_LINEA_PASO / 2;
   if (l.convexidad.convexo) {
      y = escribe_envuelto(pantalla, fuente->datos, y, "Pseudoc\xA2" "digo:", negro);
      int marcada = linea_pseudocodigo(l, s);
      // escribe_envuelto checks the height for its text, but the bar below is drawn without it, so
      // the loop tests the room too.
      for (int i = 0; i < LINEAS_PSEUDOCODIGO && y + ALTO_LINEA_PASO <= ALTO_PASO; i++) {
         // The bar goes before the text, which would otherwise be hidden. It is one row high: if
         // the marked line wraps, its later rows have no bar.
         if (i == marcada) lamina_caja_llena(pantalla, X_TEXTO - 2, y, ANCHO_PASO - 8, y + ALTO_LINEA_PASO - 1, blanco);
         y = escribe_envuelto(pantalla, fuente->datos, y, PSEUDOCODIGO[i], i == marcada ? azul : negro);
      }
   }
}

// ---------------------------------------------------------------------------
// Public functions

int escribe_pasos(const char *carpeta, const Leccion &l, const Fuente *fuente, std::string &motivo)
{
   struct stat st;
   // stat follows links, so a link to a folder is accepted.
   if (stat(carpeta, &st) != 0 || !S_ISDIR(st.st_mode)) {
      motivo = std::string(carpeta) + " no es una carpeta";
      return -1;
   }
   PALETTE paleta;
   if (!prepara_dibujo(paleta)) {
      motivo = "no se puede iniciar la biblioteca de dibujo";
      return -1;
   }
   BITMAP *lienzo = create_bitmap_ex(8, TAM_CANVAS, TAM_CANVAS), *cuadro = create_bitmap_ex(8, ANCHO_PASO, ALTO_PASO);
   if (!lienzo || !cuadro) {
      // Either bitmap may have been created without the other.
      if (lienzo) destroy_bitmap(lienzo);
      if (cuadro) destroy_bitmap(cuadro);
      motivo = "sin memoria para los dibujos";
      return -1;
   }
   int hechos = 0;
   for (int s = 0; s < num_pasos_leccion(l); s++) {
      char ruta[PATH_MAX];
      // Two digits are a minimum: step 100 gives paso_100.png. escribe_hoja_pasos builds the same
      // names to read the pictures back, so both formats must agree.
      std::snprintf(ruta, sizeof ruta, "%s/paso_%02d.png", carpeta, s);
      static Destino destino;
      static char temporal[PATH_MAX];
      dibuja_paso_en(l, s, fuente, lienzo, cuadro);
      // Each call needs the one before: the destination found, the picture saved under a temporary
      // name, then that name changed for the final one. The first failure stops the chain with its
      // reason in motivo, and the loop ends through the clean-up below.
      if (!destino_de_imagen(ruta, destino, motivo) ||
          !guarda_imagen(cuadro, 0, 0, ANCHO_PASO, ALTO_PASO, destino.ruta, ruta, paleta, temporal, sizeof temporal,
                         motivo) ||
          !publica_imagen(temporal, destino, ruta, motivo)) {
         hechos = -1;
         break;
      }
      hechos++;
   }
   destroy_bitmap(lienzo);
   destroy_bitmap(cuadro);
   return hechos;
}

// ---------------------------------------------------------------------------
// The handout

static std::string base64(const std::string &datos)
{
   static const char *const CIFRAS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
   std::string r;
   size_t i = 0;
   // Written as i + 2 < size because size() - 2 would wrap round on data shorter than two bytes.
   for (; i + 2 < datos.size(); i += 3) {
      // Three bytes make 24 bits, cut into four 6-bit digits: "Man" is 0x4D616E, digits 19, 22, 5
      // and 46, so "TWFu".
      unsigned v = ((unsigned char)datos[i] << 16) | ((unsigned char)datos[i + 1] << 8) | (unsigned char)datos[i + 2];
      r += CIFRAS[v >> 18];
      r += CIFRAS[(v >> 12) & 63];
      r += CIFRAS[(v >> 6) & 63];
      r += CIFRAS[v & 63];
   }
   // One or two bytes may be left; the missing bits are zero and '=' fills up to four characters:
   // "M" gives "TQ==", "Ma" gives "TWE=".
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

// The class names decision and marcada are the ones escribe_hoja_pasos writes. The last section
// cancels the page break, which could otherwise print an empty sheet.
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
                       std::string &motivo)
{
   static Destino destino;
   // The output name is settled first, so a bad one fails before any picture is drawn.
   if (!destino_de_escritura(ruta, "la hoja", destino, motivo)) return 0;
   // The pictures, drawn into a folder of this run's own, read back into the page.
   const char *tmp = std::getenv("TMPDIR");
   std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/recorta-hoja-XXXXXX";
   // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer ending in a
   // null.
   std::vector<char> carpeta(plantilla.begin(), plantilla.end());
   carpeta.push_back('\0');
   if (!mkdtemp(carpeta.data())) {
      motivo = "no se puede crear una carpeta temporal para los dibujos";
      return 0;
   }
   int pasos = escribe_pasos(carpeta.data(), l, fuente, motivo);
   std::vector<std::string> png;
   // After a failure the count written is unknown (-1), so the loop goes over every possible step
   // to remove the pictures that were finished; unlink on a missing one does no harm.
   for (int s = 0; s < (pasos > 0 ? pasos : num_pasos_leccion(l)); s++) {
      char f[PATH_MAX];
      std::snprintf(f, sizeof f, "%s/paso_%02d.png", carpeta.data(), s);
      if (pasos > 0) {
         std::ifstream e(f, std::ios::binary);
         png.emplace_back((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
      }
      unlink(f);
   }
   // rmdir removes only an empty folder, so it comes after the unlinks.
   rmdir(carpeta.data());
   // Left until here so that a failure also clears the folder; motivo is already set by
   // escribe_pasos.
   if (pasos < 0) return 0;

   // Escaped once here, and used as it is in both the title and the h1.
   std::string titulo = escapa_html("Cyrus-Beck paso a paso: " + texto_utf8(nombre));
   std::string h = "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titulo +
                   "</title>\n<style>\n" + ESTILO_HOJA + "</style>\n</head>\n<body>\n";
   static TextoPaso texto;
   for (int s = 0; s < pasos; s++) {
      texto_paso_leccion(l, s, texto);
      char cabecera[64];
      std::snprintf(cabecera, sizeof cabecera, "Paso %d de %d", s, pasos - 1);
      h += "<section>\n";
      if (s == 0) h += "<h1>" + titulo + "</h1>\n";
      // The picture's bytes go inside the page, which therefore does not depend on the folder just
      // removed.
      h += "<h2>" + std::string(cabecera) + "</h2>\n<img alt=\"" + cabecera +
           "\" src=\"data:image/png;base64," + base64(png[(size_t)s]) + "\">\n";
      for (int i = 0; i < texto.lineas; i++)
         h += std::string(i == texto.veredicto ? "<p class=\"decision\">" : "<p>") +
              escapa_html(texto_utf8(texto.linea[i])) + "</p>\n";
      if (l.convexidad.convexo) {
         int marcada = linea_pseudocodigo(l, s);
         // Numbering from 0 makes each printed number equal to i, the index that marcada is
         // compared with.
         h += "<ol start=\"0\">\n";
         for (int i = 0; i < LINEAS_PSEUDOCODIGO; i++)
            h += std::string(i == marcada ? "<li class=\"marcada\">" : "<li>") + escapa_html(texto_utf8(PSEUDOCODIGO[i])) +
                 "</li>\n";
         h += "</ol>\n";
      }
      h += "</section>\n";
   }
   h += "</body>\n</html>\n";
   // The page is complete in memory before anything is written to the destination.
   return guarda_texto(h, destino, ruta, motivo);
}
