// The fuzz targets' shared checks (see comun_fuzz.h).
#include "tests/fuzz/comun_fuzz.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>   // Required for: getpid()

#include "app/nucleo/convexo.h"
#include "app/nucleo/leccion.h"
#include "tests/fuzz/veredicto_exacto.h"
#include "tests/oraculo/referencia.h"   // Required for: recorta_segmento_exacto()

// The case under check, shared by the functions below: pon_caso fills it and comprueba prints it
// before aborting. Being static, puesto starts at 0, so a failure before the first pon_caso prints
// its message alone.
static struct {
   int puesto;
   Poligono p;
   int x0, y0, x1, y1;
} caso;

// Call this before the checks on a new input: comprueba prints whatever case was set last, and
// comprueba_convexidad does not set one itself.
void pon_caso(const Poligono &p, int x0, int y0, int x1, int y1)
{
   caso.puesto = 1;
   caso.p = p;
   caso.x0 = x0;
   caso.y0 = y0;
   caso.x1 = x1;
   caso.y1 = y1;
}

// Returns only when the condition holds, so the code after a call can rely on it, for instance to
// index an array.
void comprueba(bool condicion, const char *que)
{
   if (condicion)
      return;
   std::fprintf(stderr, "%s: %s\n", NOMBRE_OBJETIVO, que);
   if (caso.puesto) {
      // The case as a polygon file: count, vertices, endpoints.
      int n = entradas_exactas(caso.p);
      std::fprintf(stderr, "%d\n", n);
      for (int i = 0; i < n; i++)
         std::fprintf(stderr, "%d %d\n", (int)caso.p.x[i], (int)caso.p.y[i]);
      std::fprintf(stderr, "%d %d\n%d %d\n", caso.x0, caso.y0, caso.x1, caso.y1);
   }
   // SIGABRT ends the process abnormally, which a fuzzing engine records as a crash, keeping the
   // input; a plain exit code could pass for a normal end.
   std::abort();
}

// Empty until the first escribe_temporal, then unchanged for the life of the process, so the
// pointer handed to callers stays valid.
static std::string ruta_temporal;

// Each call overwrites the same file with the new input. The result is nullptr if the file could
// not be written whole; otherwise it points into ruta_temporal and must not be freed.
const char *escribe_temporal(const uint8_t *datos, size_t tam)
{
   if (ruta_temporal.empty()) {
      const char *dir = std::getenv("TMPDIR");
      // The process id keeps fuzzers running in parallel from overwriting each other's input.
      ruta_temporal = std::string(dir ? dir : "/tmp") + "/volunt2_fuzz_" + NOMBRE_OBJETIVO + "_" +
                      std::to_string((long)getpid()) + ".txt";
   }
   FILE *f = std::fopen(ruta_temporal.c_str(), "wb");
   if (f == nullptr)
      return nullptr;
   // An empty input skips fwrite, so datos may be null then; 0 equals tam and an empty file counts
   // as success.
   size_t escritos = tam > 0 ? std::fwrite(datos, 1, tam, f) : 0;
   int cerrado = std::fclose(f);
   // Buffered bytes may reach the disk only at fclose, so its result counts as much as fwrite's. A
   // partial file is removed rather than passed off as the input.
   if (escritos != tam || cerrado != 0) {
      borra_temporal();
      return nullptr;
   }
   return ruta_temporal.c_str();
}

void borra_temporal()
{
   if (!ruta_temporal.empty())
      std::remove(ruta_temporal.c_str());
}

// Stricter than ==, and defined for NaN: 0.0f and -0.0f differ here, while a NaN matches another
// with the same bits.
static bool mismos_bits(float a, float b)
{
   return std::memcmp(&a, &b, sizeof a) == 0;
}

// Goes from cheap range checks to the comparisons with the oracle, the exact arithmetic and the
// lesson. The order matters: the early checks bound the indices that the later ones use.
void comprueba_recorte(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r)
{
   pon_caso(p, x0, y0, x1, y1);
   int n = entradas_poligono(p);
   // A list of n entries has n - 1 edges, so 4 entries are the fewest that give three edges.
   comprueba(es_convexo(p) == 1 && n >= 4, "comprueba_recorte con un poligono que es_convexo no acepta");
   comprueba(r.num_aristas == n - 1, "num_aristas no es n - 1");
   comprueba(r.dentro == 0 || r.dentro == 1, "dentro no es 0 ni 1");
   comprueba(r.orden_exacto >= -1 && r.orden_exacto <= 1, "orden_exacto no es -1, 0 ni 1");
   // One way only: tE < tL does not prove dentro, since a parallel edge with the segment outside
   // also rules it out. Equal ends, a single shared point, must not give dentro.
   if (r.dentro)
      comprueba(r.orden_exacto < 0, "dentro sin tE < tL exacto");
   // -1 means that no edge moved the bound, which then keeps its starting value: 0 for tE, 1 for
   // tL. With n = 5 the valid edges are 0 to 3.
   comprueba(r.arista_tE >= -1 && r.arista_tE < n - 1, "arista_tE fuera de -1 .. n-2");
   comprueba(r.arista_tL >= -1 && r.arista_tL < n - 1, "arista_tL fuera de -1 .. n-2");
   for (int e = 0; e < r.num_aristas; e++) {
      const DetalleArista &a = r.arista[e];
      if (a.clase == ARISTA_ENTRA || a.clase == ARISTA_SALE)
         comprueba(!a.paralela_exacta, "una arista paralela que entra o sale");
      if (a.clase == ARISTA_PARALELA_DENTRO || a.clase == ARISTA_PARALELA_FUERA)
         comprueba(a.paralela_exacta, "una arista no paralela tomada por paralela");
      if (a.clase == ARISTA_PARALELA_FUERA)
         comprueba(!r.dentro, "dentro con una arista paralela fuera");
   }
   if (r.arista_tE >= 0)
      comprueba(r.arista[r.arista_tE].clase == ARISTA_ENTRA, "arista_tE no es una arista que entra");
   if (r.arista_tL >= 0)
      comprueba(r.arista[r.arista_tL].clase == ARISTA_SALE, "arista_tL no es una arista que sale");

   // The clipping as it stood before its per-edge constants (the oracle's
   // recorta_segmento_exacto): the same bits, every edge's included (the
   // exact fractions and the pixels are checked below, against GMP).
   static ResultadoRecorte antes;
   recorta_segmento_exacto(p, x0, y0, x1, y1, antes);
   comprueba(antes.num_aristas == r.num_aristas && antes.dentro == r.dentro && antes.orden_exacto == r.orden_exacto &&
                antes.arista_tE == r.arista_tE && antes.arista_tL == r.arista_tL && mismos_bits(antes.tE, r.tE) &&
                mismos_bits(antes.tL, r.tL) && mismos_bits(antes.PE_x, r.PE_x) && mismos_bits(antes.PE_y, r.PE_y) &&
                mismos_bits(antes.PL_x, r.PL_x) && mismos_bits(antes.PL_y, r.PL_y),
             "recorta_segmento no da el resultado del calculo exacto de antes");
   for (int e = 0; e < r.num_aristas; e++) {
      // Both results have the same number of edges, as checked just above, so one index serves for
      // the two.
      const DetalleArista &a = r.arista[e], &b = antes.arista[e];
      comprueba(a.clase == b.clase && mismos_bits(a.t, b.t) && mismos_bits(a.den, b.den) &&
                   mismos_bits(a.num, b.num) && mismos_bits(a.tE, b.tE) && mismos_bits(a.tL, b.tL) &&
                   mismos_bits(a.normal_x, b.normal_x) && mismos_bits(a.normal_y, b.normal_y) &&
                   mismos_bits(a.medio_x, b.medio_x) && mismos_bits(a.medio_y, b.medio_y) &&
                   a.paralela_exacta == b.paralela_exacta && a.lado_exacto == b.lado_exacto &&
                   a.clase_flotante == b.clase_flotante,
                "recorta_segmento da otra arista que el calculo exacto de antes");
   }

   // The first call takes the side of each edge from the core's own turns, the second from the
   // exact orientation; the second checks nothing if the exact rule rejects the polygon.
   comprueba_decisiones_exactas(p, x0, y0, x1, y1, r);
   comprueba_veredicto_exacto(p, x0, y0, x1, y1, r);

   // The lesson tells the same verdict, with the same exact ends.
   static Leccion l;
   prepara_leccion(p, x0, y0, x1, y1, l);
   // These three verdicts count as inside; any other must go with r.dentro equal to 0.
   int dentro_leccion = l.veredicto == VEREDICTO_TODO || l.veredicto == VEREDICTO_PARTE ||
                        l.veredicto == VEREDICTO_PUNTO_DENTRO;
   comprueba(dentro_leccion == r.dentro, "la leccion da otro veredicto");
   comprueba(compara_grandes(Fraccion{l.tE.num, l.tE.den}, r.tE_exacto) == 0 &&
                compara_grandes(Fraccion{l.tL.num, l.tL.den}, r.tL_exacto) == 0,
             "la leccion da otros tE, tL exactos");
   static TextoPaso texto;
   for (int s = 0; s < num_pasos_leccion(l); s++) {
      texto_paso_leccion(l, s, texto);
      // veredicto is the index of the decision line within the step's text: with 3 lines it may be
      // 0, 1 or 2.
      comprueba(texto.lineas > 0 && texto.veredicto >= 0 && texto.veredicto < texto.lineas,
                "un paso de la leccion sin su linea de decision");
   }
}

// The clip r against the exact reference v made with the sides giro: the
// verdict, every examined edge's exact decisions, the edges after a parallel
// one with P0 outside left unexamined, and, when the loop ran through, the
// exact order of tE and tL and the parameters of the edges r names for them.
// `regla` names the sides in the messages.
static void comprueba_contra(const Poligono &p, const int *giro, int x0, int y0, int x1, int y1,
                             const ResultadoRecorte &r, const VeredictoExacto &v, const char *regla)
{
   static char mensaje[160];
   int n = entradas_poligono(p);
   // The verdict first: the fact every face shows.
   std::snprintf(mensaje, sizeof mensaje, "%s: %s", regla,
                 r.dentro ? "dentro donde el veredicto exacto dice fuera" : "fuera donde el veredicto exacto dice dentro");
   comprueba(r.dentro == v.dentro, mensaje);
   // The edge that stops the loop was itself examined. With n = 6 and paralela_fuera = 2, edges 0
   // to 2 are compared and 3 and 4 must be ARISTA_NO_EXAMINADA; with -1 all five are compared.
   int examinadas = v.paralela_fuera < 0 ? n - 1 : v.paralela_fuera + 1;
   for (int e = 0; e < n - 1; e++) {
      const DetalleArista &a = r.arista[e];
      if (e >= examinadas) {
         std::snprintf(mensaje, sizeof mensaje, "%s: arista %d examinada tras una paralela fuera", regla, e);
         comprueba(a.clase == ARISTA_NO_EXAMINADA, mensaje);
         continue;
      }
      // For a parallel edge a side of 0 counts as ARISTA_PARALELA_DENTRO; only a negative one is
      // outside.
      ClaseArista clase = v.paralela[e] ? (v.lado[e] < 0 ? ARISTA_PARALELA_FUERA : ARISTA_PARALELA_DENTRO)
                                        : (v.sentido[e] > 0 ? ARISTA_ENTRA : ARISTA_SALE);
      std::snprintf(mensaje, sizeof mensaje, "%s: otra decision exacta en la arista %d", regla, e);
      comprueba(a.paralela_exacta == v.paralela[e] && a.lado_exacto == v.lado[e] && a.clase == clase, mensaje);
   }
   if (v.paralela_fuera >= 0)
      return;   // the loop stopped: tE and tL are not the polygon's
   // Three-way sign: tE = 1/4 and tL = 1/2 give 0 - 1 = -1, equal values give 0.
   int orden = (v.tE > v.tL) - (v.tE < v.tL);
   std::snprintf(mensaje, sizeof mensaje, "%s: orden_exacto no es el de tE y tL exactos", regla);
   comprueba(r.orden_exacto == orden, mensaje);
   static mpz_class a, b;
   static mpq_class t;
   std::snprintf(mensaje, sizeof mensaje, "%s: la arista de tE no da el tE exacto", regla);
   if (r.arista_tE < 0) {
      comprueba(v.tE == 0, mensaje);
   } else {
      // The edge is judged by its parameter, not its index: where two entering edges cut at the
      // same t, either may be named. The sign of b proves that it enters; for tL it must be
      // negative.
      corte_arista(p, r.arista_tE, giro[r.arista_tE], x0, y0, x1, y1, a, b, t);
      comprueba(b > 0 && t == v.tE, mensaje);
   }
   std::snprintf(mensaje, sizeof mensaje, "%s: la arista de tL no da el tL exacto", regla);
   if (r.arista_tL < 0) {
      comprueba(v.tL == 1, mensaje);
   } else {
      corte_arista(p, r.arista_tL, giro[r.arista_tL], x0, y0, x1, y1, a, b, t);
      comprueba(b < 0 && t == v.tL, mensaje);
   }
   // What is drawn: the exact points of tE and tL, truncated toward zero.
   if (r.dentro) {
      static mpq_class ex, ey, lx, ly;
      punto_exacto(x0, y0, x1, y1, v.tE, ex, ey);
      punto_exacto(x0, y0, x1, y1, v.tL, lx, ly);
      std::snprintf(mensaje, sizeof mensaje, "%s: los pixeles de PE o PL no son los de los puntos exactos", regla);
      // Truncation drops the fraction on both sides of zero: 2.75 gives 2 and -2.75 gives -2,
      // where rounding down would give -3.
      comprueba(r.pixeles.PE_x == pixel_hacia_cero(ex) && r.pixeles.PE_y == pixel_hacia_cero(ey) &&
                   r.pixeles.PL_x == pixel_hacia_cero(lx) && r.pixeles.PL_y == pixel_hacia_cero(ly),
                mensaje);
   }
}

void comprueba_decisiones_exactas(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r)
{
   pon_caso(p, x0, y0, x1, y1);
   int n = entradas_poligono(p);
   static int giro[MAX_VERTICES - 1];
   static AnalisisConvexo a;
   analiza_convexo(p, a);
   for (int e = 0; e < n - 1; e++) {
      float g = a.giro[e];
      // A zero turn has no sign of its own and takes that of the reference turn: turns 50, 0, 50
      // with reference 50 give 1, 1, 1.
      if (g == 0.0f)
         g = a.referencia;
      giro[e] = g > 0.0f ? 1 : -1;
   }
   static VeredictoExacto v;
   veredicto_con_giros(p, giro, x0, y0, x1, y1, v);
   comprueba_contra(p, giro, x0, y0, x1, y1, r, v, "con los giros del nucleo");
}

// Does nothing for a list that convexo_exacto rejects, since a single orientation for all edges
// makes sense only for a convex one.
void comprueba_veredicto_exacto(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r)
{
   pon_caso(p, x0, y0, x1, y1);
   if (!convexo_exacto(p))
      return;
   static VeredictoExacto v;
   veredicto_exacto(p, x0, y0, x1, y1, v);
   static int giro[MAX_VERTICES - 1];
   int n = entradas_poligono(p);
   for (int e = 0; e < n - 1; e++)
      giro[e] = v.orientacion;
   comprueba_contra(p, giro, x0, y0, x1, y1, r, v, "con la regla exacta");
}

// Aborts unless es_convexo, analiza_convexo and the exact rule agree, then returns the common
// verdict, so a caller can tell whether the list meets the precondition of comprueba_recorte.
int comprueba_convexidad(const Poligono &p)
{
   static AnalisisConvexo a;
   int convexo = es_convexo(p);
   comprueba(convexo == 0 || convexo == 1, "es_convexo no da 0 ni 1");
   analiza_convexo(p, a);
   comprueba(a.convexo == convexo, "analiza_convexo y es_convexo discrepan");
   comprueba((a.motivo == CONVEXO_SI) == (convexo == 1), "el motivo no es el veredicto");
   comprueba(convexo_exacto(p) == convexo, convexo ? "es_convexo acepta una lista que la regla exacta rechaza"
                                                   : "es_convexo rechaza una lista que la regla exacta acepta");
   return convexo;
}

// Saturates instead of casting directly, because converting a NaN or an out-of-range float to
// int32_t is undefined behaviour.
int32_t pixel_esperado(float v)
{
   if (std::isnan(v))
      return 0;
   // The bound is 2 to the 31st, one above INT32_MAX, which a float cannot hold: the largest float
   // below the bound is 2147483520 and converts normally.
   if (v >= 2147483648.0f)
      return INT32_MAX;
   if (v <= -2147483648.0f)
      return INT32_MIN;
   return (int32_t)v;
}

// Returns 1 if the text is well-formed UTF-8 without bytes below 0x20 or 0x7F, so tabs and line
// breaks are refused too. An empty text passes.
int utf8_sin_controles(const char *texto)
{
   // Plain char may be signed; bytes from 0x80 up would then be negative and miss the range tests
   // below.
   const unsigned char *s = (const unsigned char *)texto;
   while (*s) {
      unsigned c = *s;
      if (c < 0x20 || c == 0x7F)
         return 0;
      if (c < 0x80) {
         s++;
         continue;
      }
      int largo;
      unsigned codigo, minimo;
      // The lead byte gives the length and the top bits of the code; minimo is the smallest code
      // that needs that length.
      if (c >= 0xC0 && c < 0xE0) {
         largo = 2;
         codigo = c & 0x1F;
         minimo = 0x80;
      } else if (c >= 0xE0 && c < 0xF0) {
         largo = 3;
         codigo = c & 0x0F;
         minimo = 0x800;
      } else if (c >= 0xF0 && c < 0xF8) {
         largo = 4;
         codigo = c & 0x07;
         minimo = 0x10000;
      } else {
         // A continuation byte with no lead before it (0x80 to 0xBF), or a byte from 0xF8 up,
         // which starts no sequence.
         return 0;
      }
      for (int k = 1; k < largo; k++) {
         if ((s[k] & 0xC0) != 0x80)
            return 0;   // also the NUL at the end
         // Each continuation byte adds six bits: C3 BA gives 3 shifted by six, plus 0x3A, which is
         // 0xFA.
         codigo = (codigo << 6) | (s[k] & 0x3F);
      }
      // Refuses overlong forms (C0 AF decodes to 0x2F, below 0x80), codes past the end of Unicode
      // and the surrogates.
      if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
         return 0;
      s += largo;
   }
   return 1;
}
