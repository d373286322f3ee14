// recorta --json (see json.h). A small writer: strings escaped as JSON
// wants them, the system's code page 437 texts turned into UTF-8, a file
// name's bytes kept where they are UTF-8 and written as \u00NN escapes of
// their byte value where they are not.
#include "app/cli/json.h"

#include <cmath>     // Required for: std::isfinite()
#include <cstdio>
#include <cstring>
#include "app/nucleo/texto.h"   // Required for: texto_real()
#include "gui/consola.h"        // Required for: GUI_cp437_a_utf8(), GUI_caracter_utf8()

// ---------------------------------------------------------------------------
// Internal helpers

// A UTF-8 string, escaped.
static void cadena_utf8(const char *s)
{
   size_t n = std::strlen(s);
   std::putchar('"');
   // The step is left out of the loop header because a character may take several bytes: each
   // branch advances i by what it has consumed.
   for (size_t i = 0; i < n;) {
      // Unsigned, or bytes from 0x80 up would be negative where char is signed and would pass for
      // control characters.
      unsigned char c = (unsigned char)s[i];
      if (c == '"' || c == '\\') {
         std::printf("\\%c", c);
         i++;
      } else if (c < 0x20) {
         std::printf("\\u%04x", c);
         i++;
      } else if (c < 0x80) {
         std::putchar(c);
         i++;
      } else {
         // The call gets the total length, so that a sequence cut short by the end of the string
         // can be told from a whole one. A positive result is the character's size in bytes, and
         // those bytes are copied unchanged.
         int largo = GUI_caracter_utf8(s, i, n);
         if (largo > 0) {
            std::fwrite(s + i, 1, largo, stdout);
            i += largo;
         } else {
            std::printf("\\u%04x", c);   // not UTF-8: the byte's value
            i++;
         }
      }
   }
   std::putchar('"');
}

// A text of the system's own (code page 437).
static void cadena_propia(const char *cp437)
{
   // At three bytes per character at most, a text of up to 1365 characters fits with its final
   // zero. The buffer is reused by each call, which is fine because the text is printed before
   // returning.
   static char utf8[4 * 1024];
   GUI_cp437_a_utf8(cp437, utf8, sizeof utf8);
   cadena_utf8(utf8);
}

static void numero(float v)
{
   // No JSON number is infinite or NaN: those are written as the strings
   // "inf", "-inf" and "nan" (the texts the report writes).
   if (!std::isfinite(v)) {
      // NaN has to be tested first: v > 0 is false for it, so it would otherwise come out as
      // "-inf".
      std::fputs(std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\""), stdout);
      return;
   }
   char t[32];
   // Written without quotes, as a JSON number, unlike the exact values below.
   texto_real(v, ENTERAS_INFORME, t, sizeof t);
   std::fputs(t, stdout);
}

static void exacto_entero(Entero128 v)
{
   // Exact values go out as strings because many JSON readers keep numbers as doubles, which lose
   // whole numbers beyond 2^53. A 128-bit integer needs at most 39 digits and a sign, well within
   // the buffer.
   char t[64];
   cadena_utf8(texto_entero128(v, t, sizeof t));
}

static void exacto_racional(const Racional &r)
{
   char t[128];
   cadena_utf8(texto_racional(r, t, sizeof t));
}

static void exacto_mitades(int64_t doble)
{
   // The argument is twice the value, which lets a midpoint stay an integer: 7 stands for three
   // and a half.
   char t[48];
   cadena_utf8(texto_mitades(doble, t, sizeof t));
}

static const char *nombre_decision(DecisionPaso d)
{
   // These words are part of the output's format, so programs that read it depend on them. The
   // default is for an edge that was not examined.
   switch (d) {
   case PASO_ENTRA: return "entra";
   case PASO_SALE: return "sale";
   case PASO_PARALELA_DENTRO: return "paralela_dentro";
   case PASO_PARALELA_FUERA: return "paralela_fuera";
   default: return "no_examinada";
   }
}

static void texto_del_paso(const Leccion &l, int s)
{
   static TextoPaso t;
   texto_paso_leccion(l, s, t);
   std::fputs("\"lineas\": [", stdout);
   for (int i = 0; i < t.lineas; i++) {
      if (i) std::fputs(", ", stdout);
      cadena_propia(t.linea[i]);
   }
   std::printf("], \"linea_veredicto\": %d, \"pseudocodigo\": %d", t.veredicto, linea_pseudocodigo(l, s));
}

static void paso_arista(const Leccion &l, const PasoLeccion &s)
{
   // Step 0 belongs to the convexity check, so edge 0 is step 1. The same sum picks the step's
   // text at the end of this function.
   std::printf("{\"paso\": %d, \"tipo\": \"arista\", \"arista\": %d, \"vertices\": [%d, %d], \"decision\": \"%s\", ",
               s.arista + 1, s.arista, s.vertice_a, s.vertice_b, nombre_decision(s.decision));
   std::fputs("\"flotantes\": {\"N\": [", stdout);
   numero(s.normal_x); std::fputs(", ", stdout); numero(s.normal_y);
   std::fputs("], \"M\": [", stdout);
   numero(s.medio_x); std::fputs(", ", stdout); numero(s.medio_y);
   std::fputs("], \"den\": ", stdout); numero(s.den);
   std::fputs(", \"num\": ", stdout); numero(s.num);
   std::fputs(", \"t\": ", stdout);
   // A parallel or unexamined edge has no t of its own, so null is written and whatever the field
   // holds stays out. The exact t below follows the same rule.
   if (s.decision == PASO_ENTRA || s.decision == PASO_SALE) numero(s.t); else std::fputs("null", stdout);
   std::fputs(", \"tE\": ", stdout); numero(s.tE);
   std::fputs(", \"tL\": ", stdout); numero(s.tL);
   std::printf("}, \"exactos\": {\"n\": [\"%lld\", \"%lld\"], \"M\": [", (long long)s.n_x, (long long)s.n_y);
   // The lesson keeps the midpoint doubled, hence exacto_mitades instead of a plain integer.
   exacto_mitades(s.medio2_x); std::fputs(", ", stdout); exacto_mitades(s.medio2_y);
   std::fputs("], \"Dn\": ", stdout); exacto_entero(s.Dn);
   std::fputs(", \"wn\": ", stdout); exacto_entero(s.wn);
   std::fputs(", \"t\": ", stdout);
   if (s.decision == PASO_ENTRA || s.decision == PASO_SALE) exacto_racional(s.t_exacto); else std::fputs("null", stdout);
   std::fputs(", \"tE\": ", stdout); exacto_racional(s.tE_exacto);
   std::fputs(", \"tL\": ", stdout); exacto_racional(s.tL_exacto);
   std::printf("}, \"vacio\": %s, \"desacuerdo\": [", s.vacio ? "true" : "false");
   // desacuerdo is a set of bits, one for each way the floating point run departs from the exact
   // one. sep is empty until a name has been written, so two set bits give "sentido", "vacio" and
   // none gives an empty array.
   const char *sep = "";
   const struct { int bit; const char *nombre; } DESACUERDOS[] = {
      {DESACUERDO_PARALELA, "paralela"}, {DESACUERDO_SENTIDO, "sentido"}, {DESACUERDO_LADO, "lado"},
      {DESACUERDO_VACIO, "vacio"}};
   for (const auto &d : DESACUERDOS)
      if (s.desacuerdo & d.bit) {
         std::printf("%s\"%s\"", sep, d.nombre);
         sep = ", ";
      }
   std::fputs("], ", stdout);
   texto_del_paso(l, s.arista + 1);
   std::fputs("}", stdout);
}

static void punto_final(const char *nombre, const Racional &x, const Racional &y, int32_t px, int32_t py, float fx,
                        float fy)
{
   // The same point in three forms: exact fractions as strings, the pixel as integers, and the
   // program's floating point values, which may be "inf" or "nan" as strings.
   std::printf("\"%s\": {\"exacto\": [", nombre);
   exacto_racional(x); std::fputs(", ", stdout); exacto_racional(y);
   std::printf("], \"pixel\": [%d, %d], \"flotante\": [", px, py);
   numero(fx); std::fputs(", ", stdout); numero(fy);
   std::fputs("]}", stdout);
}

// ---------------------------------------------------------------------------
// Public functions

void escribe_json_leccion(const char *fichero, const Leccion &l)
{
   const AnalisisConvexo &a = l.convexidad;
   // The document is printed piece by piece with no tree behind it, so each bracket opened in one
   // call is closed by a later one. Moving or skipping a call breaks the JSON.
   std::fputs("{\"fichero\": ", stdout);
   cadena_utf8(fichero);
   std::fputs(", \"error\": null, \"poligono\": [", stdout);
   // num_vertices counts the closing repeat, so a square gives five points and the last equals the
   // first.
   for (int i = 0; i < l.p.num_vertices; i++)
      std::printf("%s[%d, %d]", i ? ", " : "", l.p.x[i], l.p.y[i]);
   std::printf("], \"segmento\": {\"P0\": [%d, %d], \"P1\": [%d, %d], \"D\": [%lld, %lld]}", l.x0, l.y0, l.x1,
               l.y1, (long long)l.Dx, (long long)l.Dy);
   std::printf(", \"convexidad\": {\"convexo\": %s, \"orientacion\": %d, \"giros\": [", a.convexo ? "true" : "false",
               (int)a.referencia);
   for (int e = 0; e < a.num_aristas; e++)
      std::printf("%s%d", e ? ", " : "", (int)a.giro[e]);
   std::fputs("], \"giros_flotantes\": [", stdout);
   // Same order and length as "giros", so the two arrays can be compared edge by edge.
   for (int e = 0; e < a.num_aristas; e++)
      std::printf("%s%d", e ? ", " : "", (int)a.giro_flotante[e]);
   std::fputs("]}, \"pseudocodigo\": [", stdout);
   for (int i = 0; i < LINEAS_PSEUDOCODIGO; i++) {
      if (i) std::fputs(", ", stdout);
      cadena_propia(PSEUDOCODIGO[i]);
   }
   std::fputs("], \"pasos\": [\n  {\"paso\": 0, \"tipo\": \"convexidad\", ", stdout);
   texto_del_paso(l, 0);
   std::fputs("}", stdout);
   // Step 0 has already been written, so the comma can go before each edge without a test for the
   // first.
   for (int e = 0; e < l.num_aristas; e++) {
      std::fputs(",\n  ", stdout);
      paso_arista(l, l.paso[e]);
   }
   const ResultadoRecorte &r = l.recorte;
   // The closing step exists only for a convex polygon. It follows the edges: with four of them it
   // is step 5.
   if (a.convexo) {
      int final = l.num_aristas + 1;
      std::printf(",\n  {\"paso\": %d, \"tipo\": \"veredicto\", ", final);
      texto_del_paso(l, final);
      std::fputs("}", stdout);
   }
   // r.dentro is believed only for a convex polygon; for any other, "dentro" is false and the
   // fields below are left out.
   std::printf("\n], \"veredicto\": {\"veredicto\": \"%s\", \"dentro\": %s", nombre_veredicto(l.veredicto),
               (a.convexo && r.dentro) ? "true" : "false");
   if (a.convexo) {
      std::fputs(", \"tE\": ", stdout); exacto_racional(l.tE);
      std::fputs(", \"tL\": ", stdout); exacto_racional(l.tL);
      std::fputs(", \"tE_flotante\": ", stdout); numero(r.tE);
      std::fputs(", \"tL_flotante\": ", stdout); numero(r.tL);
      std::printf(", \"arista_parada\": %d, \"arista_vacio\": %d, ", l.arista_parada, l.arista_vacio);
      punto_final("PE", l.PE_x, l.PE_y, r.pixeles.PE_x, r.pixeles.PE_y, r.PE_x, r.PE_y);
      std::fputs(", ", stdout);
      punto_final("PL", l.PL_x, l.PL_y, r.pixeles.PL_x, r.pixeles.PL_y, r.PL_x, r.PL_y);
   }
   // Closes the verdict and then the whole document; the newline ends the output.
   std::fputs("}}\n", stdout);
}

void escribe_json_fallo(const char *fichero, int estado, const char *antes_cp437, const char *palabra,
                        const char *despues_cp437, int64_t linea, int64_t columna)
{
   std::fputs("{\"fichero\": ", stdout);
   cadena_utf8(fichero);
   std::printf(", \"error\": {\"estado\": %d, \"texto\": ", estado);
   static char texto[3 * 4096];
   // The message is joined from three parts. The outer two are the system's own texts and are
   // converted; palabra goes in between byte by byte, and cadena_utf8 later escapes whatever in it
   // is not UTF-8.
   int n = GUI_cp437_a_utf8(antes_cp437, texto, sizeof texto / 3);
   n += std::snprintf(texto + n, sizeof texto / 3, "%s", palabra);
   GUI_cp437_a_utf8(despues_cp437, texto + n, sizeof texto / 3);
   cadena_utf8(texto);
   // A negative line means the failure has no position in the file. The column isn't looked at
   // then, and both fields are null, so the object has the same keys either way.
   if (linea >= 0)
      std::printf(", \"linea\": %lld, \"columna\": %lld}}\n", (long long)linea, (long long)columna);
   else
      std::fputs(", \"linea\": null, \"columna\": null}}\n", stdout);
}
