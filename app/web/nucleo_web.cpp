// The clipping core as the web page calls it, compiled to WebAssembly. A thin
// layer: it holds the case the page works on in the core's own records and
// hands the page their addresses and field offsets, so that the script reads
// every number of the method (turns, normals, midpoints, D.N, (P0-M).N, t,
// the running tE and tL, PE, PL, the verdict) straight from what the core
// computed. The page's file loads go through the core's reader in
// recorta's whole-word mode (app/cli/comprobacion.cpp) on emscripten's
// in-memory file system, and their refusals are the core's texts, as recorta
// prints them.
//
// Called by the page script (app/web/volunt2.js) only, through cwrap.

#include <emscripten.h>   // Required for: EMSCRIPTEN_KEEPALIVE
#include <cstdarg>        // Required for: va_list
#include <cstddef>        // Required for: offsetof
#include <cstdio>         // Required for: snprintf(), vsnprintf()
#include <cstring>        // Required for: strcmp()

#include "app/cli/comprobacion.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/recorte.h"
#include "app/nucleo/texto.h"   // Required for: texto_real(), motivo_no_convexo()
#include "gui/consola.h"   // Required for: GUI_cp437_a_utf8(), GUI_caracter_utf8()

// ---------------------------------------------------------------------------
// Module state

static Poligono caso;                 // the page's polygon (canvas coordinates)
static int32_t extremos[4];           // P0 and P1: x0 y0 x1 y1 (canvas coordinates)
static AnalisisConvexo analisis;      // the convexity test of caso
static ResultadoRecorte resultado;    // Cyrus-Beck of caso, when convex
static Comprobacion comprobacion;     // the checking reader's last walk
// Where the drawing puts what the run computed, in canvas pixels (the core's
// trunca_coordenada): the midpoint of each edge, then PE and PL.
static int32_t pixeles[2 * (MAX_VERTICES - 1) + 4];
static char texto_utf8[4 * 4096];     // the last text handed to the page, UTF-8

// Names the page asks for: the offsets of the records' fields (bytes) and
// the values of the core's enumerations. Every field is 4 bytes wide.
struct Campo {
   const char *nombre;
   int valor;
};

static const Campo CAMPOS[] = {
   {"Poligono.x", (int)offsetof(Poligono, x)},
   {"Poligono.y", (int)offsetof(Poligono, y)},
   {"Poligono.num_vertices", (int)offsetof(Poligono, num_vertices)},
   {"MAX_VERTICES", MAX_VERTICES},
   {"AnalisisConvexo.num_aristas", (int)offsetof(AnalisisConvexo, num_aristas)},
   {"AnalisisConvexo.giro", (int)offsetof(AnalisisConvexo, giro)},
   {"AnalisisConvexo.longitud_nula", (int)offsetof(AnalisisConvexo, longitud_nula)},
   {"AnalisisConvexo.cerrado", (int)offsetof(AnalisisConvexo, cerrado)},
   {"AnalisisConvexo.referencia", (int)offsetof(AnalisisConvexo, referencia)},
   {"AnalisisConvexo.arista_referencia", (int)offsetof(AnalisisConvexo, arista_referencia)},
   {"AnalisisConvexo.arista_contraria", (int)offsetof(AnalisisConvexo, arista_contraria)},
   {"AnalisisConvexo.vertice_contrario", (int)offsetof(AnalisisConvexo, vertice_contrario)},
   {"AnalisisConvexo.motivo", (int)offsetof(AnalisisConvexo, motivo)},
   {"AnalisisConvexo.convexo", (int)offsetof(AnalisisConvexo, convexo)},
   {"ResultadoRecorte.num_aristas", (int)offsetof(ResultadoRecorte, num_aristas)},
   {"ResultadoRecorte.arista", (int)offsetof(ResultadoRecorte, arista)},
   {"ResultadoRecorte.tE", (int)offsetof(ResultadoRecorte, tE)},
   {"ResultadoRecorte.tL", (int)offsetof(ResultadoRecorte, tL)},
   {"ResultadoRecorte.PE_x", (int)offsetof(ResultadoRecorte, PE_x)},
   {"ResultadoRecorte.PE_y", (int)offsetof(ResultadoRecorte, PE_y)},
   {"ResultadoRecorte.PL_x", (int)offsetof(ResultadoRecorte, PL_x)},
   {"ResultadoRecorte.PL_y", (int)offsetof(ResultadoRecorte, PL_y)},
   {"ResultadoRecorte.dentro", (int)offsetof(ResultadoRecorte, dentro)},
   {"DetalleArista.tamano", (int)sizeof(DetalleArista)},
   {"DetalleArista.normal_x", (int)offsetof(DetalleArista, normal_x)},
   {"DetalleArista.normal_y", (int)offsetof(DetalleArista, normal_y)},
   {"DetalleArista.medio_x", (int)offsetof(DetalleArista, medio_x)},
   {"DetalleArista.medio_y", (int)offsetof(DetalleArista, medio_y)},
   {"DetalleArista.den", (int)offsetof(DetalleArista, den)},
   {"DetalleArista.num", (int)offsetof(DetalleArista, num)},
   {"DetalleArista.t", (int)offsetof(DetalleArista, t)},
   {"DetalleArista.clase", (int)offsetof(DetalleArista, clase)},
   {"DetalleArista.tE", (int)offsetof(DetalleArista, tE)},
   {"DetalleArista.tL", (int)offsetof(DetalleArista, tL)},
   {"ARISTA_ENTRA", ARISTA_ENTRA},
   {"ARISTA_SALE", ARISTA_SALE},
   {"ARISTA_PARALELA_DENTRO", ARISTA_PARALELA_DENTRO},
   {"ARISTA_PARALELA_FUERA", ARISTA_PARALELA_FUERA},
   {"ARISTA_NO_EXAMINADA", ARISTA_NO_EXAMINADA},
   {"CONVEXO_SI", CONVEXO_SI},
   {"CONVEXO_POCAS_ENTRADAS", CONVEXO_POCAS_ENTRADAS},
   {"CONVEXO_SIN_GIRO", CONVEXO_SIN_GIRO},
   {"CONVEXO_GIRO_CONTRARIO", CONVEXO_GIRO_CONTRARIO},
};

// ---------------------------------------------------------------------------
// Internal helpers

// A text of the system into texto_utf8, as recorta writes its lines on a
// UTF-8 terminal: the code page 437 format turned into UTF-8, the values (the
// user's file name and words) put in as they are, and then every control
// byte and every byte that is not UTF-8 written as \xNN. Returns texto_utf8.
static const char *compone(const char *formato_cp437, ...) __attribute__((format(printf, 1, 2)));

static const char *compone(const char *formato_cp437, ...)
{
   static char formato[3 * 1024];
   static char linea[sizeof texto_utf8 / 4];
   GUI_cp437_a_utf8(formato_cp437, formato, (int)sizeof formato);
   va_list args;
   va_start(args, formato_cp437);
   int n = vsnprintf(linea, sizeof linea, formato, args);
   va_end(args);
   if (n < 0) n = 0;
   if (n > (int)sizeof linea - 1) n = (int)sizeof linea - 1;
   int k = 0;   // each byte becomes at most the four of \xNN: texto_utf8 holds them
   for (int i = 0; i < n;) {
      unsigned char c = (unsigned char)linea[i];
      int largo = c < 0x80 ? 1 : GUI_caracter_utf8(linea, (size_t)i, (size_t)n);
      if (c < 0x20 || c == 0x7F || largo == 0) {
         k += snprintf(texto_utf8 + k, sizeof texto_utf8 - k, "\\x%02X", c);
         i++;
      } else {
         for (int j = 0; j < largo; j++) texto_utf8[k++] = linea[i++];
      }
   }
   texto_utf8[k] = '\0';
   return texto_utf8;
}

// Appends a text of the system's own (code page 437) to a printf format,
// its % signs doubled.
static void anade_formato(const char *texto, char *formato, size_t cap)
{
   size_t k = strlen(formato);
   for (; *texto && k + 2 < cap; texto++) {
      if (*texto == '%') formato[k++] = '%';
      formato[k++] = *texto;
   }
   formato[k] = '\0';
}

// The reader's refusal, in recorta's words (its diagnostics without the
// "recorta: " lead), into texto_utf8. `nombre` is the file's name as the user
// gave it; the texts are the core's (texto_fallo_lectura).
static void redacta_fallo(const char *nombre, const LecturaPoligono &l)
{
   TextoFalloLectura t;
   texto_fallo_lectura(l, t);
   char formato[512];
   if (!fallo_con_lugar(l)) {
      snprintf(formato, sizeof formato, "%%s: ");
      anade_formato(t.antes, formato, sizeof formato);
      compone(formato, nombre);
      return;
   }
   snprintf(formato, sizeof formato, "%%s:%%lld:%%lld: ");
   anade_formato(t.antes, formato, sizeof formato);
   size_t k = strlen(formato);
   snprintf(formato + k, sizeof formato - k, "%%s");
   anade_formato(t.despues, formato, sizeof formato);
   compone(formato, nombre, (long long)l.linea, (long long)l.columna, t.palabra);
}

// ---------------------------------------------------------------------------
// Public functions (the page's)

extern "C" {

// Addresses of the records the page reads and writes.
EMSCRIPTEN_KEEPALIVE Poligono *web_caso() { return &caso; }
EMSCRIPTEN_KEEPALIVE int32_t *web_extremos() { return extremos; }
EMSCRIPTEN_KEEPALIVE AnalisisConvexo *web_analisis() { return &analisis; }
EMSCRIPTEN_KEEPALIVE ResultadoRecorte *web_resultado() { return &resultado; }
EMSCRIPTEN_KEEPALIVE int32_t *web_pixeles() { return pixeles; }

// The offset or value named, or -1 for a name the core does not have.
EMSCRIPTEN_KEEPALIVE int web_campo(const char *nombre)
{
   for (const Campo &c : CAMPOS)
      if (strcmp(c.nombre, nombre) == 0) return c.valor;
   return -1;
}

// 1 when the float PE or PL of the last clipping, truncated, is not the
// pixel drawn (the exact point's).
EMSCRIPTEN_KEEPALIVE int web_pixeles_difieren() { return resultado.dentro && pixeles_flotantes_difieren(resultado); }

// Runs the convexity test on caso and, when it passes, Cyrus-Beck of the
// segment extremos (and pixeles); returns es_convexo's result. For a refused
// polygon the result record has no edge.
EMSCRIPTEN_KEEPALIVE int web_calcula()
{
   analiza_convexo(caso, analisis);
   if (analisis.convexo) {
      recorta_segmento(caso, extremos[0], extremos[1], extremos[2], extremos[3], resultado);
      int e = 0;
      for (; e < resultado.num_aristas; e++) {
         pixeles[2 * e] = trunca_coordenada(resultado.arista[e].medio_x);
         pixeles[2 * e + 1] = trunca_coordenada(resultado.arista[e].medio_y);
      }
      pixeles[2 * e] = resultado.pixeles.PE_x;
      pixeles[2 * e + 1] = resultado.pixeles.PE_y;
      pixeles[2 * e + 2] = resultado.pixeles.PL_x;
      pixeles[2 * e + 3] = resultado.pixeles.PL_y;
   } else {
      resultado.num_aristas = 0;
      resultado.dentro = 0;
      resultado.tE = 0.0f;
      resultado.tL = 1.0f;
   }
   return analisis.convexo;
}

// Loads the polygon file at `ruta` (in the in-memory file system) into caso
// and extremos. 1 on success; 0 with the reason, worded as recorta words it
// for a file called `nombre`, in web_texto. caso is unchanged on a failure.
EMSCRIPTEN_KEEPALIVE int web_carga(const char *ruta, const char *nombre)
{
   comprueba_fichero(ruta, comprobacion);
   if (comprobacion.apertura != APERTURA_BIEN) {
      // The page writes the bytes it was given into memory itself: a file
      // that cannot be opened or read there is a fault of the page.
      compone("%s: no se puede leer el fichero", nombre);
      return 0;
   }
   const LecturaPoligono &l = comprobacion.lectura;
   if (l.fallo != LECTURA_BIEN) {
      redacta_fallo(nombre, l);
      return 0;
   }
   // The numbers read, the endpoints as the file's integers (as recorta
   // and the window program hold them).
   caso = l.poligono;
   for (int i = 0; i < 4; i++) extremos[i] = l.extremo[i];
   texto_utf8[0] = '\0';
   return 1;
}

// Why the last web_calcula refused caso, as recorta says it for a file
// called `nombre`: "El pol\xA1gono ha de ser convexo." and the vertex where
// the turn changes, or the reason there is no turn to compare.
EMSCRIPTEN_KEEPALIVE const char *web_texto_no_convexo(const char *nombre)
{
   if (analisis.convexo) {
      texto_utf8[0] = '\0';
      return texto_utf8;
   }
   // The reason is the system's own text: UTF-8 before it joins the name.
   char motivo[TAM_MOTIVO_NO_CONVEXO], motivo_utf8[3 * TAM_MOTIVO_NO_CONVEXO];
   GUI_cp437_a_utf8(motivo_no_convexo(analisis, motivo, sizeof motivo), motivo_utf8, (int)sizeof motivo_utf8);
   return compone("%s: El pol\xA1gono ha de ser convexo. (%s.)", nombre, motivo_utf8);
}

// The last text handed over (a refusal of web_carga), UTF-8.
EMSCRIPTEN_KEEPALIVE const char *web_texto() { return texto_utf8; }

// A float as recorta's report prints it (texto_real).
EMSCRIPTEN_KEEPALIVE const char *web_real(float v)
{
   static char destino[32];
   return texto_real(v, ENTERAS_INFORME, destino, sizeof destino);
}

}   // extern "C"
