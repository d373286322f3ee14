// recorta --ejercicios and --ejercicio (see hojas.h). The pages are put
// together in memory, in UTF-8 (the system's texts are code page 437 and
// are converted here), and then written one by one.

#include "app/cli/hojas.h"

#include <cctype>      // Required for: std::isalpha()
#include <cerrno>      // Required for: errno
#include <cstdio>      // Required for: fwrite(), fflush()
#include <cmath>       // Required for: std::sqrt()
#include <cstring>     // Required for: strlen()
#include <string>
#include <sys/stat.h>  // Required for: stat()
#include <utility>     // Required for: std::pair
#include <vector>

#include "app/cli/escritura.h"
#include "app/cli/salida.h"
#include "app/nucleo/ejercicios.h"
#include "app/nucleo/leccion.h"
#include "gui/consola.h"      // Required for: GUI_cp437_a_utf8()

// ---------------------------------------------------------------------------
// Constants

// The four files, in the order they are written.
enum QueHoja { HOJA_EJERCICIOS_MD, HOJA_EJERCICIOS_HTML, HOJA_SOLUCIONES_MD, HOJA_SOLUCIONES_HTML, NUM_HOJAS };
// Indexed by QueHoja, so the names must stay in the enum's order. escribe_hojas pairs each name
// with the text at the same index of its contenido array.
static const char *const NOMBRE_HOJA[NUM_HOJAS] = {"ejercicios.md", "ejercicios.html", "soluciones.md",
                                                   "soluciones.html"};

static const char *const TITULO_EJERCICIOS = "Ejercicios de recorte: Cyrus-Beck";
static const char *const TITULO_SOLUCIONES = "Soluciones de los ejercicios de recorte: Cyrus-Beck";

// Code page 437 like the system's other texts: the \x escapes are its accented letters and the
// raised dot. It must go through utf8() before it reaches a page, which principio_html and
// principio_md do.
static const char *const INSTRUCCIONES =
   "Recorta el segmento P0P1 de cada ejercicio contra su pol\xA1gono convexo con el m\x82todo de Cyrus-Beck:"
   " para cada arista, su normal interior n, su punto medio M, D\xFAn y (P0 - M)\xFAn, el par\xA0metro t y si"
   " el segmento entra o sale; al final tE, tL, PE, PL y qu\x82 parte queda dentro. Cada caso es el fichero"
   " que carga el programa: la cuenta de entradas (la \xA3ltima repite el primer v\x82rtice), los v\x82rtices"
   " en orden y los dos extremos del segmento, P0 y P1. Las coordenadas son las del lienzo: x hacia la"
   " derecha, y hacia abajo.";

// The literal is broken before "digo" because a hex escape takes in as many hex digits as follow
// it: without the break the 'd' would be read as part of \xA2.
static const char *const INTRODUCCION_SOLUCIONES =
   "Para cada ejercicio, los pasos de la lecci\xA2n del programa: los n\xA3meros exactos (la normal entera n,"
   " el punto medio M, D\xFAn, (P0 - M)\xFAn, t, tE y tL como fracciones), la decisi\xA2n de cada arista (en"
   " negrita) con la l\xA1nea del pseudoc\xA2" "digo que aplica, los n\xA3meros del programa en coma flotante y,"
   " al final, el veredicto con tE, tL, PE y PL.";

// The page's style: A4, a case kept whole on its page, each solution on a
// page of its own.
static const char *const ESTILO =
   "@page { size: A4; margin: 14mm; }\n"
   "body { font-family: 'DejaVu Sans', Arial, sans-serif; font-size: 10.5pt; line-height: 1.35; color: #000;"
   " -webkit-print-color-adjust: exact; print-color-adjust: exact; }\n"
   "@media screen { body { max-width: 182mm; margin: 1em auto; padding: 0 1em; } }\n"
   "h1 { font-size: 16pt; margin: 0 0 2mm; }\n"
   "h2 { font-size: 13pt; margin: 0 0 1.5mm; }\n"
   "h3 { font-size: 11pt; margin: 3mm 0 1mm; }\n"
   "p { margin: 1mm 0 2mm; }\n"
   ".datos { color: #444; }\n"
   "section { border-top: 1px solid #888; padding-top: 3mm; margin-top: 4mm; }\n"
   "section.ejercicio { break-inside: avoid; page-break-inside: avoid; }\n"
   "section.solucion + section.solucion { break-before: page; page-break-before: always; }\n"
   ".caso { display: flex; gap: 6mm; align-items: flex-start; break-inside: avoid; page-break-inside: avoid; }\n"
   "pre.fichero { font-size: 10pt; background: #f2f2f2; border: 1px solid #ccc; padding: 2mm 3mm; margin: 0; }\n"
   "svg.dibujo { width: 66mm; height: 66mm; flex: none; }\n"
   "svg .malla { stroke: #e2e2e2; stroke-width: 1; fill: none; }\n"
   "svg .cota { font-size: 16px; fill: #888; text-anchor: middle; }\n"
   "svg .poligono { fill: #eaf6ea; stroke: #1a7f1a; stroke-width: 3; stroke-linejoin: round; }\n"
   "svg .vertice { font-size: 20px; fill: #1a5f1a; text-anchor: middle; }\n"
   "svg .segmento { stroke: #222; stroke-width: 3; }\n"
   "svg .fuera { stroke: #c000c0; stroke-width: 3; }\n"
   "svg .nada { stroke: #1f5fbf; stroke-width: 3; }\n"
   "svg .dentro { stroke: #d49a00; stroke-width: 7; stroke-linecap: round; fill: #d49a00; }\n"
   "svg .extremo { fill: #222; }\n"
   "svg .rotulo { font-size: 22px; font-weight: bold; fill: #222; text-anchor: middle; }\n"
   "table { border-collapse: collapse; margin: 2mm 0; }\n"
   "th, td { border: 1px solid #999; padding: 1mm 2mm; text-align: left; vertical-align: top; }\n"
   "table.respuesta { width: 100%; }\n"
   "table.respuesta td { height: 7mm; }\n"
   "ul.lineas { margin: 0 0 1mm; padding-left: 5mm; }\n"
   "ul.lineas li { margin: 0.3mm 0; }\n"
   "li.decision { font-weight: bold; }\n"
   ".pseudocodigo { color: #444; margin: 0 0 1mm; }\n"
   "code { font-family: 'DejaVu Sans Mono', monospace; }\n";

// ---------------------------------------------------------------------------
// Module state

static Leccion leccion;   // the key's lesson of each case (large: kept off the stack)

// ---------------------------------------------------------------------------
// Texts

std::string texto_utf8(const char *cp437)
{
   // A code page 437 character takes at most three bytes in UTF-8, so 3 * length + 1 holds the
   // worst case and the final zero: 31 bytes for a text of 10 characters.
   std::vector<char> b(3 * std::strlen(cp437) + 1);
   GUI_cp437_a_utf8(cp437, b.data(), (int)b.size());
   // The string is built up to the terminating zero, which drops the unused tail of the buffer.
   return b.data();
}

static std::string utf8(const char *cp437) { return texto_utf8(cp437); }

std::string escapa_html(const std::string &t)
{
   // Going byte by byte is right for UTF-8: the bytes of a multibyte character are all 0x80 or
   // above and can't be mistaken for one of these four signs. The apostrophe is left alone, so an
   // attribute holding this text must use double quotes.
   std::string s;
   for (char c : t) {
      switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
      }
   }
   return s;
}

// Markdown's punctuation that could start emphasis, code, a link or a tag,
// taken literally (a '<' only before what could open a tag); the rest is
// left as it reads.
static std::string escapa_md(const std::string &t)
{
   std::string s;
   for (size_t i = 0; i < t.size(); i++) {
      // After the last character a space stands in for the next one, so a '<' at the very end
      // counts as plain text.
      char c = t[i], sigue = (i + 1 < t.size()) ? t[i + 1] : ' ';
      // "tE <= tL" stays as it is, since '=' can't open a tag, while "<b" becomes "\<b". The cast
      // matters because isalpha() is undefined for the negative values that UTF-8 bytes have where
      // char is signed.
      int etiqueta = c == '<' && (std::isalpha((unsigned char)sigue) || std::strchr("/!?", sigue) != nullptr);
      if (std::strchr("\\`*_[]", c) != nullptr || etiqueta)
         s += '\\';
      s += c;
   }
   return s;
}

static std::string fraccion(const Racional &r)
{
   char t[128];
   return texto_racional(r, t, sizeof t);
}

static std::string punto(const Racional &x, const Racional &y)
{
   return "(" + fraccion(x) + ", " + fraccion(y) + ")";
}

// A number of the drawing (only placed, never decided on).
static std::string cifra(double v)
{
   // One decimal of a canvas unit is finer than the eye can tell in the print; the exact fractions
   // are written elsewhere as text.
   return formatea("%.1f", v);
}

// What the verdict says, in a few words (code page 437).
static std::string veredicto_en_palabras(const Leccion &l)
{
   // The default is reached by the one verdict not listed, that of a polygon that is not convex.
   // The result is still code page 437, and resultado converts it.
   switch (l.veredicto) {
   case VEREDICTO_TODO: return "todo el segmento dentro";
   case VEREDICTO_PARTE: return "una parte dentro";
   case VEREDICTO_PUNTO_DENTRO: return "un solo punto, dentro del pol\xA1gono o en su borde";
   case VEREDICTO_UN_PUNTO: return "s\xA2lo toca el pol\xA1gono en un punto: cuenta como fuera";
   case VEREDICTO_FUERA: return "fuera: no corta el pol\xA1gono";
   case VEREDICTO_PARALELO_FUERA:
      return formatea("fuera: paralelo a la arista %d y del lado de fuera de su recta", l.arista_parada);
   default: return "el pol\xA1gono no es convexo";
   }
}

// The title of step s as the report gives it.
static std::string titulo_paso(int s, const TextoPaso &t)
{
   std::string linea = utf8(t.linea[0]);
   return s == 0 ? linea : formatea("Paso %d. %s", s, linea.c_str());
}

static std::string pseudocodigo(const Leccion &l, int s)
{
   // The listing's indentation is dropped because the line is quoted alone, inside a paragraph.
   const char *codigo = PSEUDOCODIGO[linea_pseudocodigo(l, s)];
   while (*codigo == ' ') codigo++;
   return utf8(codigo);
}

// The sheet's run, to make it again.
static std::string datos_hoja(const PeticionHojas &p)
{
   // The line names the run and then gives the command that repeats it, so the two halves take the
   // same three values. The folder is left out, as it doesn't change the cases. The casts match
   // %lu, since uint32_t need not be an unsigned long.
   return formatea("%d ejercicio%s, familia %s, semilla %lu: recorta --ejercicios %d --familia %s --semilla %lu",
                   p.cuantos, p.cuantos == 1 ? "" : "s", nombre_de_familia(p.familia), (unsigned long)p.semilla,
                   p.cuantos, nombre_de_familia(p.familia), (unsigned long)p.semilla);
}

static std::string texto_caso(const Ejercicio &e)
{
   // Room is counted as 64 bytes per possible vertex. A negative result from texto_de_ejercicio
   // gives an empty text instead of a half-filled buffer.
   char t[64 * MAX_VERTICES];
   return texto_de_ejercicio(e, t, sizeof t) >= 0 ? t : "";
}

// ---------------------------------------------------------------------------
// The drawing

// The case in the canvas's coordinates (y down), with a light grid: the
// polygon and its vertices' names, the segment and P0, P1. With the lesson
// (the key) the segment takes the program's colours: inside, outside, or
// missing it all.
static std::string dibujo(const Ejercicio &e, const Leccion *l)
{
   // The view runs from -40 to 540 on both axes, which leaves a margin of 40 units around the 0 to
   // 500 canvas for the scale and the names. SVG's y also grows downward, so coordinates go in
   // without being flipped.
   std::string s = formatea("<svg class=\"dibujo\" viewBox=\"-40 -40 580 580\" role=\"img\" aria-label=\"%s\">",
                            escapa_html(utf8(formatea("El caso %s: el pol\xA1gono, P0 y P1", e.codigo).c_str())).c_str());
   std::string malla;
   // The grid is a single path: v = 50 adds "M50 0V500M0 50H500", one vertical and one horizontal
   // line. The length 500 is written in the text, so a change of COORDENADA_MAXIMA_EJERCICIO has
   // to be made here and in the viewBox too.
   for (int v = 0; v <= COORDENADA_MAXIMA_EJERCICIO; v += 50)
      malla += formatea("M%d 0V500M0 %dH500", v, v);
   s += "<path class=\"malla\" d=\"" + malla + "\"/>";
   // Numbers go on every second grid line. The 5 units added to y lower the baseline so that the
   // digits look centred on their line.
   for (int v = 0; v <= COORDENADA_MAXIMA_EJERCICIO; v += 100)
      s += formatea("<text class=\"cota\" x=\"%d\" y=\"-12\">%d</text><text class=\"cota\" x=\"-20\" y=\"%d\">%d</text>",
                    v, v, v + 5, v);
   int n = e.p.num_vertices - 1;   // without the closing repeat
   double cx = 0, cy = 0;
   s += "<polygon class=\"poligono\" points=\"";
   // The same pass writes the points and adds up the coordinates for the mean used below. SVG
   // closes a polygon by itself, so the repeated vertex isn't needed.
   for (int i = 0; i < n; i++) {
      s += formatea("%s%d,%d", i ? " " : "", e.p.x[i], e.p.y[i]);
      cx += e.p.x[i];
      cy += e.p.y[i];
   }
   s += "\"/>";
   // The mean of the vertices lies inside a convex polygon, which is enough to tell which way is
   // outward. It needs n above zero.
   cx /= n;
   cy /= n;
   for (int i = 0; i < n; i++) {
      // Each name outward from the middle of the polygon.
      double dx = e.p.x[i] - cx, dy = e.p.y[i] - cy, d = std::sqrt(dx * dx + dy * dy);
      // A vertex lying exactly on the mean has no outward direction; with d = 1 the offsets stay 0
      // and the division is defined.
      if (d == 0) d = 1;
      // The name goes 20 units from the vertex, plus 5 down for the baseline. With the mean at
      // (130, 140), vertex (100, 100) gives dx = -30, dy = -40, d = 50, and the name lands at
      // (88.0, 89.0).
      s += formatea("<text class=\"vertice\" x=\"%s\" y=\"%s\">v%d</text>", cifra(e.p.x[i] + 20 * dx / d).c_str(),
                    cifra(e.p.y[i] + 20 * dy / d + 5).c_str(), i);
   }
   // Without a lesson the segment keeps a neutral colour, so the exercise sheet doesn't give the
   // answer away. In the key the whole segment is first drawn as outside, or as a miss when
   // nothing is inside.
   const char *clase = "segmento";
   if (l != nullptr)
      clase = algo_dentro(*l) ? "fuera" : "nada";
   s += formatea("<line class=\"%s\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", clase, e.x0, e.y0, e.x1, e.y1);
   // SVG paints in document order, so the inside part must come after the whole segment to cover
   // it. If PE and PL coincide, the round caps set in ESTILO still leave a visible dot.
   if (l != nullptr && algo_dentro(*l))
      s += formatea("<line class=\"dentro\" x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\"/>",
                    cifra(aproxima(l->PE_x)).c_str(), cifra(aproxima(l->PE_y)).c_str(),
                    cifra(aproxima(l->PL_x)).c_str(), cifra(aproxima(l->PL_y)).c_str());
   // The ends come after the lines so that the thick inside stroke doesn't hide them.
   s += formatea("<circle class=\"extremo\" cx=\"%d\" cy=\"%d\" r=\"6\"/>", e.x0, e.y0);
   s += formatea("<circle class=\"extremo\" cx=\"%d\" cy=\"%d\" r=\"6\"/>", e.x1, e.y1);
   // A mere touch counts as outside, so no inside stroke marks it; a ring around PE shows where it
   // happens. The stylesheet gives class nada no fill, so the fill attribute takes effect.
   if (l != nullptr && l->veredicto == VEREDICTO_UN_PUNTO)
      s += formatea("<circle class=\"nada\" cx=\"%s\" cy=\"%s\" r=\"9\" fill=\"none\"/>",
                    cifra(aproxima(l->PE_x)).c_str(), cifra(aproxima(l->PE_y)).c_str());
   // P0 before the segment's start, P1 past its end.
   double dx = (double)e.x1 - e.x0, dy = (double)e.y1 - e.y0, d = std::sqrt(dx * dx + dy * dy);
   // P0 and P1 on the same spot give no direction to push the names along and a zero divisor, so
   // one shared name goes 16 units above the point.
   if (d == 0) {
      s += formatea("<text class=\"rotulo\" x=\"%d\" y=\"%d\">P0 = P1</text>", e.x0, e.y0 - 16);
   } else {
      // Each name moves 24 units along the segment, away from its middle, plus 6 down for the
      // baseline. For P0 (100, 200) and P1 (400, 600), d is 500 and the name P0 goes to (85.6,
      // 186.8).
      s += formatea("<text class=\"rotulo\" x=\"%s\" y=\"%s\">P0</text>", cifra(e.x0 - 24 * dx / d).c_str(),
                    cifra(e.y0 - 24 * dy / d + 6).c_str());
      s += formatea("<text class=\"rotulo\" x=\"%s\" y=\"%s\">P1</text>", cifra(e.x1 + 24 * dx / d).c_str(),
                    cifra(e.y1 + 24 * dy / d + 6).c_str());
   }
   return s + "</svg>";
}

// ---------------------------------------------------------------------------
// The pages

static std::string principio_html(const char *titulo_cp437, const PeticionHojas &p, const char *introduccion)
{
   // Conversion comes first and escaping second, as in the rest of the pages. The result serves
   // both the title element and the heading.
   std::string titulo = escapa_html(utf8(titulo_cp437));
   // ESTILO goes in unescaped because the browser must read it as CSS. The body is left open: the
   // functions that build the two HTML pages close it after their last section.
   return "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + titulo +
          "</title>\n<style>\n" + ESTILO + "</style>\n</head>\n<body>\n<h1>" + titulo + "</h1>\n<p>" +
          escapa_html(utf8(introduccion)) + "</p>\n<p class=\"datos\">" + escapa_html(utf8(datos_hoja(p).c_str())) +
          "</p>\n";
}

static std::string principio_md(const char *titulo_cp437, const PeticionHojas &p, const char *introduccion)
{
   // The blank lines keep the heading, the introduction and the run's data as separate Markdown
   // blocks.
   return "# " + escapa_md(utf8(titulo_cp437)) + "\n\n" + escapa_md(utf8(introduccion)) + "\n\n" +
          escapa_md(utf8(datos_hoja(p).c_str())) + "\n\n";
}

static std::string cabecera_html(int i, const Ejercicio &e, const char *clase, const Leccion *l)
{
   // The opening tag stays unfinished until the heading below adds its '>', so that the key's
   // attributes can go in between. The section itself is closed by the caller, after it has added
   // its own part.
   std::string s = formatea("<section class=\"%s\" data-codigo=\"%s\"", clase, e.codigo);
   // A lesson is passed only for the key. Its verdict and exact fractions go into data attributes,
   // where a program can read them without parsing the tables; PE and PL are included only if part
   // of the segment is inside.
   if (l != nullptr) {
      s += formatea(" data-veredicto=\"%s\" data-te=\"%s\" data-tl=\"%s\"", nombre_veredicto(l->veredicto),
                    fraccion(l->tE).c_str(), fraccion(l->tL).c_str());
      if (algo_dentro(*l))
         s += " data-pe=\"" + fraccion(l->PE_x) + " " + fraccion(l->PE_y) + "\" data-pl=\"" + fraccion(l->PL_x) +
              " " + fraccion(l->PL_y) + "\"";
   }
   // i counts from 0 and the sheet from 1, the same number that escribe_hojas gives when a case
   // can't be made.
   s += formatea(">\n<h2>Ejercicio %d: <code>%s</code></h2>\n", i + 1, e.codigo);
   s += "<p class=\"descripcion\">" + escapa_html(utf8(descripcion_de_familia(e.familia))) + "</p>\n";
   s += "<div class=\"caso\">" + dibujo(e, l) + "<pre class=\"fichero\">" + texto_caso(e) + "</pre></div>\n";
   return s;
}

static std::string cabecera_md(int i, const Ejercicio &e)
{
   // The closing fence is added straight after the case's text, so that text has to end in a
   // newline for the fence to stand on its own line. The code isn't escaped: inside backticks a
   // backslash would show.
   return formatea("## Ejercicio %d: `%s`\n\n", i + 1, e.codigo) + escapa_md(utf8(descripcion_de_familia(e.familia))) +
          "\n\n```\n" + texto_caso(e) + "```\n\n";
}

// The sheet's room for the answers: a row per edge, then the end.
static std::string respuesta_html(const Ejercicio &e)
{
   // Only the raised dot needs converting; the rest of the row is ASCII, which is the same in both
   // encodings.
   std::string s = "<table class=\"respuesta\"><tr><th>Arista</th><th>n</th><th>M</th><th>D" + utf8("\xFA") +
                   "n</th><th>(P0 - M)" + utf8("\xFA") + "n</th><th>t</th><th>E / L</th></tr>";
   int n = e.p.num_vertices - 1;
   // The last edge returns to the first vertex: with four edges, row 3 reads "3: v3 v0".
   for (int a = 0; a < n; a++)
      s += formatea("<tr><td>%d: v%d v%d</td><td></td><td></td><td></td><td></td><td></td><td></td></tr>", a, a,
                    a + 1 == n ? 0 : a + 1);
   return s + "<tr><td colspan=\"7\">tE = &emsp;&emsp;&emsp; tL = &emsp;&emsp;&emsp; PE = &emsp;&emsp;&emsp;"
              "&emsp;&emsp; PL = </td></tr></table>\n";
}

// The verdict, tE, tL, PE and PL as rows of (name, value).
static std::vector<std::pair<std::string, std::string>> resultado(const Leccion &l)
{
   // The values are UTF-8 but not yet escaped, because the Markdown and HTML pages each escape
   // them in their own way.
   std::vector<std::pair<std::string, std::string>> r = {
      {"Veredicto", utf8(veredicto_en_palabras(l).c_str())}, {"tE", fraccion(l.tE)}, {"tL", fraccion(l.tL)}};
   // With nothing inside there are no end points to give, so a single row says so in place of the
   // two.
   if (algo_dentro(l)) {
      r.push_back({"PE", punto(l.PE_x, l.PE_y)});
      r.push_back({"PL", punto(l.PL_x, l.PL_y)});
   } else {
      r.push_back({"PE, PL", utf8("no hay parte dentro")});
   }
   return r;
}

// The key's steps of the case in the lesson, in HTML or Markdown.
static std::string pasos(const Leccion &l, int en_html)
{
   // Static to keep it off the stack, and refilled on each turn of the loop; whatever is needed
   // from a step must be copied into s before the next one.
   static TextoPaso t;
   std::string s;
   // Step 0 is the convexity check and the steps after it follow the lesson's order; the lesson
   // itself decides how many there are.
   for (int paso = 0; paso < num_pasos_leccion(l); paso++) {
      texto_paso_leccion(l, paso, t);
      // Both are kept unescaped here. The HTML branch escapes the two, while the Markdown one
      // escapes only the title, since the pseudocode goes between backticks.
      std::string titulo = titulo_paso(paso, t), codigo = pseudocodigo(l, paso);
      if (en_html)
         s += formatea("<div class=\"paso\" data-paso=\"%d\">\n<h3>", paso) + escapa_html(titulo) +
              "</h3>\n<p class=\"pseudocodigo\">" + utf8("Pseudoc\xA2" "digo: ") + "<code>" + escapa_html(codigo) +
              "</code></p>\n<ul class=\"lineas\">\n";
      else
         s += "### " + escapa_md(titulo) + "\n\n" + utf8("Pseudoc\xA2" "digo: ") + "`" + codigo + "`\n\n";
      for (int i = 1; i < t.lineas; i++) {
         std::string linea = utf8(t.linea[i]);
         // t.veredicto is the index of the line that states the step's decision; that line is set
         // in bold on both pages.
         int decision = (i == t.veredicto);
         if (en_html)
            s += std::string(decision ? "<li class=\"decision\">" : "<li>") + escapa_html(linea) + "</li>\n";
         else
            s += decision ? "- **" + escapa_md(linea) + "**\n" : "- " + escapa_md(linea) + "\n";
      }
      // In Markdown the blank line ends the list, so that the next step's heading isn't taken as
      // part of it.
      s += en_html ? "</ul>\n</div>\n" : "\n";
   }
   return s;
}

static std::string hoja_ejercicios_md(const PeticionHojas &p, const std::vector<Ejercicio> &casos)
{
   std::string s = principio_md(TITULO_EJERCICIOS, p, INSTRUCCIONES);
   // Markdown carries no drawings, so the page points the reader to the HTML one and to the key.
   s += utf8("Los dibujos de los casos est\xA0n en ejercicios.html (para imprimir); las soluciones, en soluciones.md"
             " y soluciones.html.") + "\n\n";
   for (size_t i = 0; i < casos.size(); i++)
      s += cabecera_md((int)i, casos[i]);
   return s;
}

static std::string hoja_ejercicios_html(const PeticionHojas &p, const std::vector<Ejercicio> &casos)
{
   std::string s = principio_html(TITULO_EJERCICIOS, p, INSTRUCCIONES);
   // The null lesson keeps the answers out of the header and the drawing; the empty table is there
   // to be filled in by hand.
   for (size_t i = 0; i < casos.size(); i++)
      s += cabecera_html((int)i, casos[i], "ejercicio", nullptr) + respuesta_html(casos[i]) + "</section>\n";
   return s + "</body>\n</html>\n";
}

static std::string hoja_soluciones_md(const PeticionHojas &p, const std::vector<Ejercicio> &casos)
{
   std::string s = principio_md(TITULO_SOLUCIONES, p, INTRODUCCION_SOLUCIONES);
   for (size_t i = 0; i < casos.size(); i++) {
      const Ejercicio &e = casos[i];
      // Refills the shared leccion, which resultado and pasos then read. It must run before them
      // in each turn, or they would tell the previous case.
      prepara_leccion(e.p, e.x0, e.y0, e.x1, e.y1, leccion);
      s += cabecera_md((int)i, e);
      // Only the values are escaped: the names are fixed words with none of Markdown's signs.
      for (const auto &fila : resultado(leccion))
         s += "- " + fila.first + ": " + escapa_md(fila.second) + "\n";
      s += "\n" + pasos(leccion, 0);
   }
   return s;
}

static std::string hoja_soluciones_html(const PeticionHojas &p, const std::vector<Ejercicio> &casos)
{
   std::string s = principio_html(TITULO_SOLUCIONES, p, INTRODUCCION_SOLUCIONES);
   for (size_t i = 0; i < casos.size(); i++) {
      const Ejercicio &e = casos[i];
      // Here the header also reads the lesson, for its attributes and the coloured drawing, so
      // this has to come before cabecera_html.
      prepara_leccion(e.p, e.x0, e.y0, e.x1, e.y1, leccion);
      s += cabecera_html((int)i, e, "solucion", &leccion) + "<table class=\"resultado\">";
      for (const auto &fila : resultado(leccion))
         s += "<tr><th>" + escapa_html(fila.first) + "</th><td>" + escapa_html(fila.second) + "</td></tr>";
      s += "</table>\n" + pasos(leccion, 1) + "</section>\n";
   }
   return s + "</body>\n</html>\n";
}

// ---------------------------------------------------------------------------
// Public functions

ResultadoHojas escribe_hojas(const PeticionHojas &p)
{
   // A null folder means the working directory, which needs no check. For a named one, looking
   // first gives one clear message about the folder instead of a complaint about the first page.
   if (p.carpeta != nullptr) {
      struct stat st;
      // stat() follows links, so a link to a folder is accepted. errno is read straight after the
      // failure, before another call can change it.
      if (stat(p.carpeta, &st) != 0) {
         avisa("no se pueden escribir las hojas en %s: %s", p.carpeta, texto_errno(errno));
         return HOJAS_NO_ESCRITAS;
      }
      if (!S_ISDIR(st.st_mode)) {
         avisa("no se pueden escribir las hojas en %s: %s", p.carpeta, texto_propio("no es una carpeta"));
         return HOJAS_NO_ESCRITAS;
      }
   }
   // Every name is looked at before anything is written.
   std::string ruta[NUM_HOJAS];
   static Destino destino[NUM_HOJAS];
   // First pass: it fills ruta and destino for the four pages, and a single refusal ends the run
   // with nothing written. The second pass below relies on both arrays being complete.
   for (int h = 0; h < NUM_HOJAS; h++) {
      ruta[h] = (p.carpeta == nullptr) ? NOMBRE_HOJA[h] : formatea("%s/%s", p.carpeta, NOMBRE_HOJA[h]);
      std::string motivo;
      if (!destino_de_escritura(ruta[h].c_str(), "la hoja", destino[h], motivo)) {
         avisa("no se escriben las hojas: %s", motivo.c_str());
         return HOJAS_NO_ESCRITAS;
      }
   }
   // The vector is sized beforehand and each case is built in its place, so cuantos must already
   // be within the range that hojas.h gives.
   std::vector<Ejercicio> casos((size_t)p.cuantos);
   // Seed 3 with 1000 numbers per seed makes cases 3000, 3001 and so on, at most up to 3099, well
   // short of seed 4. With the largest seed the last number is 4294966099, which still fits in 32
   // bits.
   for (int i = 0; i < p.cuantos; i++)
      if (!genera_ejercicio(p.familia, p.semilla * NUMEROS_POR_SEMILLA + (uint32_t)i, casos[(size_t)i])) {
         avisa("no se pudo hacer el ejercicio %d", i + 1);
         return HOJAS_ERROR_INTERNO;
      }
   // The four texts are complete in memory before the first file is touched, so a case that can't
   // be made leaves the old pages as they were. The order is that of QueHoja.
   const std::string contenido[NUM_HOJAS] = {hoja_ejercicios_md(p, casos), hoja_ejercicios_html(p, casos),
                                             hoja_soluciones_md(p, casos), hoja_soluciones_html(p, casos)};
   std::string codigos;
   // The comma goes before each code except the first, which finds the list still empty.
   for (const Ejercicio &e : casos)
      codigos += (codigos.empty() ? "" : ", ") + std::string(e.codigo);
   informa("Ejercicios: %s", codigos.c_str());
   // Second pass, the only one that writes. A failure ends it at once, and the pages already
   // announced stay in place.
   for (int h = 0; h < NUM_HOJAS; h++) {
      std::string motivo;
      if (!guarda_texto(contenido[h], destino[h], ruta[h].c_str(), motivo)) {
         avisa("no se pudo escribir la hoja: %s", motivo.c_str());
         return HOJAS_NO_ESCRITAS;
      }
      informa("Escrito: %s", ruta[h].c_str());
   }
   return HOJAS_BIEN;
}

int escribe_ejercicio(int familia, uint32_t numero)
{
   static Ejercicio e;
   if (!genera_ejercicio(familia, numero, e))
      return 0;
   std::string t = texto_caso(e);
   std::fwrite(t.data(), 1, t.size(), stdout);
   // Output is buffered, so a full disk or a closed pipe may show up only when it is flushed.
   // ferror() adds a failure that happened earlier, in the fwrite().
   return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void ayuda_hojas()
{
   informa("  --ejercicios N         en vez de leer un fichero, escribe una hoja de N");
   informa("                         ejercicios (1 a %d) y, aparte, sus soluciones, en", MAX_EJERCICIOS_HOJA);
   informa("                         Markdown y en HTML para imprimir en A4:");
   informa("                         ejercicios.md, ejercicios.html, soluciones.md y");
   informa("                         soluciones.html; los ficheros normales con esos");
   informa("                         nombres se reemplazan, y si uno es otra cosa o de");
   informa("                         s\xA2lo lectura no se escribe ninguno (estado 11)");
   informa("  --familia F            s\xA2lo ejercicios de la familia F (con --ejercicios):");
   // The names, as many a line as fit, then "cualquiera", the default.
   std::string linea = "                        ";
   // The loop goes one past the last family to take in the default name. Commas stop before the
   // last family and " o " joins the default, so three families would read "a, b, c o cualquiera".
   for (int f = 0; f <= NUM_FAMILIAS; f++) {
      std::string nombre = std::string(f == NUM_FAMILIAS ? " o " : " ") + nombre_de_familia(f) +
                           (f + 1 < NUM_FAMILIAS ? "," : "");
      // The width is tested before the name is added, so a line is printed without it and the name
      // opens the next one. Its own leading space completes the indentation.
      if (linea.size() + nombre.size() > 78) {
         informa("%s", linea.c_str());
         linea = "                        ";
      }
      linea += nombre;
   }
   // The loop prints a line only when the next name doesn't fit, so the last one is still pending
   // here.
   informa("%s", linea.c_str());
   informa("                         (por omisi\xA2n cualquiera: la elige cada n\xA3mero)");
   // The multiplier comes from the constant that escribe_hojas uses, so the help can't drift from
   // the numbers really made.
   informa("  --semilla S            otra hoja: los n\xA3meros S*%lu, S*%lu + 1...", (unsigned long)NUMEROS_POR_SEMILLA,
           (unsigned long)NUMEROS_POR_SEMILLA);
   informa("                         (0 a %lu; por omisi\xA2n 0)", (unsigned long)SEMILLA_MAXIMA);
   informa("  --salida CARPETA       la carpeta de las hojas (por omisi\xA2n, la de trabajo)");
   informa("  --ejercicio CODIGO     escribe en la salida est\xA0ndar el fichero del");
   informa("                         ejercicio de ese c\xA2" "digo (familia-N, como cruza-3),");
   informa("                         el mismo que da la hoja");
}
