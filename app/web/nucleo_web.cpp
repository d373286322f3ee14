// The clipping core as the web page calls it, compiled to WebAssembly. A thin
// layer: it holds the case the page works on in the core's own records and
// hands the page their addresses and field offsets, so that the script reads
// every number of the method (turns, normals, midpoints, D.N, (P0-M).N, t,
// the running tE and tL, PE, PL, the verdict) straight from what the core
// computed. The case's lesson (app/nucleo/leccion.h) gives the panel its
// steps: each step's text, its line of the pseudocode, the exact t, tE and
// tL (as text and, for placing a mark, as a double) and the verdict. The
// view is drawn here too, as the workbench draws it: the core's picture of
// the step (app/nucleo/dibujo_paso.h) with the core's raster, into a buffer
// of colour numbers the script paints. The page's file loads go through the core's reader in
// recorta's whole-word mode (app/nucleo/comprobacion.cpp) on emscripten's
// in-memory file system, and their refusals are the core's texts, as recorta
// prints them.
//
// Called by the page's scripts (app/web/*.js) only, through cwrap.

#include <emscripten.h>   // Required for: EMSCRIPTEN_KEEPALIVE
#include <cstdarg>        // Required for: va_list
#include <cstddef>        // Required for: offsetof
#include <cstdint>        // Required for: uint32_t
#include <cstdio>         // Required for: snprintf(), vsnprintf()
#include <cstdlib>        // Required for: malloc(), free()
#include <cstring>        // Required for: strcmp(), memcpy(), memset()

#include "app/nucleo/comprobacion.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/dibujo_paso.h"
#include "app/nucleo/ejercicios.h"
#include "app/nucleo/lamina.h"
#include "app/nucleo/leccion.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/practica.h"
#include "app/nucleo/recorte.h"
#include "app/nucleo/texto.h"   // Required for: texto_real(), motivo_no_convexo()
#include "gui/cp437.h"   // Required for: GUI_cp437_a_utf8(), GUI_caracter_utf8()

// ---------------------------------------------------------------------------
// Module state

static Poligono caso;                 // the page's polygon (canvas coordinates)
static int32_t extremos[4];           // P0 and P1: x0 y0 x1 y1 (canvas coordinates)
// The lesson of caso: its convexity test (leccion.convexidad) and, when
// convex, its Cyrus-Beck run (leccion.recorte) are the records the page reads.
static Leccion leccion;
static AnalisisConvexo &analisis = leccion.convexidad;
static ResultadoRecorte &resultado = leccion.recorte;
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
   {"PASO_ENTRA", PASO_ENTRA},
   {"PASO_SALE", PASO_SALE},
   {"PASO_PARALELA_DENTRO", PASO_PARALELA_DENTRO},
   {"PASO_PARALELA_FUERA", PASO_PARALELA_FUERA},
   {"PASO_NO_EXAMINADO", PASO_NO_EXAMINADO},
   {"LINEAS_PSEUDOCODIGO", LINEAS_PSEUDOCODIGO},
   {"PREGUNTA_DECISION", PREGUNTA_DECISION},
   {"PREGUNTA_T", PREGUNTA_T},
   {"PREGUNTA_LIMITE", PREGUNTA_LIMITE},
   {"PREGUNTA_VEREDICTO", PREGUNTA_VEREDICTO},
   {"PREGUNTA_PE", PREGUNTA_PE},
   {"PREGUNTA_PL", PREGUNTA_PL},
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

// Prepares the lesson of caso and the segment extremos: the convexity test
// and, when it passes, Cyrus-Beck (and pixeles); returns es_convexo's
// result. For a refused polygon the result record has no edge.
static RegistroPractica practica_web;   // the practice of the case, started again with it

EMSCRIPTEN_KEEPALIVE int web_calcula()
{
   prepara_leccion(caso, extremos[0], extremos[1], extremos[2], extremos[3], leccion);
   practica_vacia(practica_web);
   if (analisis.convexo) {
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

// Exercises (app/nucleo/ejercicios.h): the families' names (with
// "cualquiera" last) and descriptions, and the case of a code.
static Ejercicio ejercicio_web;

EMSCRIPTEN_KEEPALIVE int web_num_familias() { return NUM_FAMILIAS + 1; }
EMSCRIPTEN_KEEPALIVE const char *web_nombre_familia(int f)
{
   const char *n = nombre_de_familia(f);
   return n ? n : "";
}
EMSCRIPTEN_KEEPALIVE const char *web_descripcion_familia(int f)
{
   const char *d = descripcion_de_familia(f);
   GUI_cp437_a_utf8(d ? d : "", texto_utf8, (int)sizeof texto_utf8);
   return texto_utf8;
}

// Loads the exercise of `codigo` into caso and extremos. 1 on success, its
// code (the family "cualquiera" resolved) in web_texto; 0 with the reason.
EMSCRIPTEN_KEEPALIVE int web_carga_ejercicio(const char *codigo)
{
   int familia;
   uint32_t numero;
   if (!lee_codigo_ejercicio(codigo, familia, numero) || !genera_ejercicio(familia, numero, ejercicio_web)) {
      compone("\xAB%s\xBB no es el c\xA2" "digo de un ejercicio (familia-N, como cruza-17)", codigo);
      return 0;
   }
   caso = ejercicio_web.p;
   extremos[0] = ejercicio_web.x0;
   extremos[1] = ejercicio_web.y0;
   extremos[2] = ejercicio_web.x1;
   extremos[3] = ejercicio_web.y1;
   std::snprintf(texto_utf8, sizeof texto_utf8, "%s", ejercicio_web.codigo);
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

// ---------------------------------------------------------------------------
// The lesson of the last web_calcula. Steps as num_pasos_leccion counts
// them: 0 the convexity test and the start, then one per edge, then the
// verdict (a refused polygon has step 0 only).

// The number of steps.
EMSCRIPTEN_KEEPALIVE int web_num_pasos() { return num_pasos_leccion(leccion); }

// The text of step s, its lines in UTF-8 joined by '\n', and the index of
// the line that gives the decision or the verdict (-1 when none).
static TextoPaso texto_paso;
static int linea_decision = -1;
static char texto_leccion[3 * MAX_LINEAS_PASO * ANCHO_TEXTO_PASO];   // UTF-8: at most 3 bytes a character

EMSCRIPTEN_KEEPALIVE const char *web_texto_paso(int s)
{
   texto_paso_leccion(leccion, s, texto_paso);
   linea_decision = texto_paso.veredicto;
   int k = 0;
   for (int i = 0; i < texto_paso.lineas; i++) {
      if (i > 0) texto_leccion[k++] = '\n';
      k += GUI_cp437_a_utf8(texto_paso.linea[i], texto_leccion + k, (int)sizeof texto_leccion - k);
   }
   texto_leccion[k] = '\0';
   return texto_leccion;
}

// The decision line of the step web_texto_paso gave last.
EMSCRIPTEN_KEEPALIVE int web_linea_decision() { return linea_decision; }

// Line i of the method's pseudocode, UTF-8 ("" out of range).
EMSCRIPTEN_KEEPALIVE const char *web_pseudocodigo(int i)
{
   texto_leccion[0] = '\0';
   if (i >= 0 && i < LINEAS_PSEUDOCODIGO)
      GUI_cp437_a_utf8(PSEUDOCODIGO[i], texto_leccion, (int)sizeof texto_leccion);
   return texto_leccion;
}

// The pseudocode line step s carries out.
EMSCRIPTEN_KEEPALIVE int web_linea_pseudocodigo(int s) { return linea_pseudocodigo(leccion, s); }

// The verdict, named as recorta --json names it.
EMSCRIPTEN_KEEPALIVE const char *web_veredicto() { return nombre_veredicto(leccion.veredicto); }

// The edge of step s, or -1.
EMSCRIPTEN_KEEPALIVE int web_arista_paso(int s) { return arista_del_paso_leccion(leccion, s); }

// What the edge of step s decides (a PASO_ value), or -1 for a step that
// is no edge's.
EMSCRIPTEN_KEEPALIVE int web_decision_paso(int s)
{
   int e = arista_del_paso_leccion(leccion, s);
   return e < 0 ? -1 : (int)leccion.paso[e].decision;
}

// 1 while something of the segment can still be inside after step s (the
// candidate interval is open); at the verdict, 1 when a part is inside.
EMSCRIPTEN_KEEPALIVE int web_intervalo_abierto(int s)
{
   if (!leccion.convexidad.convexo) return 0;
   if (s <= 0) return 1;
   int e = arista_del_paso_leccion(leccion, s);
   if (e >= 0) return !leccion.paso[e].vacio;
   return algo_dentro(leccion);
}

// The exact values of step s: cual 0 is the edge's t (0 for a step with
// none: parallel, not examined, no edge), 1 the running tE, 2 tL.
static Racional exacto_del_paso(int s, int cual)
{
   if (cual == 0) {
      int e = arista_del_paso_leccion(leccion, s);
      return e < 0 ? Racional{0, 1} : leccion.paso[e].t_exacto;
   }
   Racional tE, tL;
   intervalo_leccion(leccion, s, tE, tL);
   return cual == 1 ? tE : tL;
}

// The exact value as text ("1/7", "-2").
EMSCRIPTEN_KEEPALIVE const char *web_exacto_texto(int s, int cual)
{
   static char destino[128];
   return texto_racional(exacto_del_paso(s, cual), destino, sizeof destino);
}

// The nearest double, only to place a mark.
EMSCRIPTEN_KEEPALIVE double web_exacto_aprox(int s, int cual) { return aproxima(exacto_del_paso(s, cual)); }

// Where the exact value lies against [0, 1]: -1 below 0, 1 above 1, 0 in it.
EMSCRIPTEN_KEEPALIVE int web_exacto_lado(int s, int cual)
{
   Racional r = exacto_del_paso(s, cual);   // den > 0
   if (r.num < 0) return -1;
   if (r.num > r.den) return 1;
   return 0;
}

// The t of every edge, for the strip: one line per edge, "decision lado
// aprox texto" (the PASO_ value, where the exact t lies against [0, 1] as
// web_exacto_lado gives it, its nearest double, its exact text), the lines
// joined by '\n'. Edges without a t give 0 0 0 0.
EMSCRIPTEN_KEEPALIVE const char *web_ts_aristas()
{
   static char destino[(MAX_VERTICES - 1) * 128];
   int k = 0;
   destino[0] = '\0';
   for (int e = 0; e < leccion.num_aristas; e++) {
      const int s = e + 1;
      k += snprintf(destino + k, sizeof destino - k, "%s%d %d %.17g %s", e ? "\n" : "", web_decision_paso(s),
                    web_exacto_lado(s, 0), web_exacto_aprox(s, 0), web_exacto_texto(s, 0));
      if (k >= (int)sizeof destino) break;   // cannot happen: a line is at most 112 bytes
   }
   return destino;
}

// A float as recorta's report prints it (texto_real).
EMSCRIPTEN_KEEPALIVE const char *web_real(float v)
{
   static char destino[32];
   return texto_real(v, ENTERAS_INFORME, destino, sizeof destino);
}

}   // extern "C"

// ---------------------------------------------------------------------------
// The view, drawn as the workbench draws it

static const int TAM_WEB = 2048;
static unsigned char *rejilla_web, *lienzo_web;   // the grid alone; the canvas composed
static unsigned char *filas_rejilla[TAM_WEB], *filas_lienzo[TAM_WEB];
static unsigned char *vista_web;                   // the viewport, ancho x alto
static unsigned char **filas_vista;
static int ancho_vista, alto_vista;
static DibujoPaso dibujo_web;
static unsigned char glifos_web[4096];             // the font, /datos/MAC_OS.fnt
// The grid is drawn in squares of TESELA pixels, each the first time a view
// looks at it: the first view waits for its own squares of the grid only.
static const int TESELA = 128;
static const int TESELAS = TAM_WEB / TESELA;
static bool tesela_hecha[TESELAS][TESELAS];
// The page's colours of the colour numbers (RGBA, red in the low byte, as
// the canvas's ImageData holds them), and the view through them.
static uint32_t paleta_web[256];
static uint32_t *rgba_web;
static size_t tam_rgba;

extern "C" {

// The colour number of the view's pixels beyond the canvas.
EMSCRIPTEN_KEEPALIVE int web_fuera_del_lienzo() { return 255; }
EMSCRIPTEN_KEEPALIVE int web_num_tintas() { return NUM_TINTAS; }

// The RGB (0xRRGGBB) the page paints colour number t with.
EMSCRIPTEN_KEEPALIVE int web_color_tinta(int t)
{
   ColorRGB c = color_mostrado(t);
   return (c.r << 16) | (c.g << 8) | c.b;
}

// The legend: the roles of the drawing, their names (UTF-8) and colours.
EMSCRIPTEN_KEEPALIVE int web_num_roles() { return NUM_ROLES_COLOR; }
EMSCRIPTEN_KEEPALIVE const char *web_nombre_rol(int i)
{
   static char nombre[128];
   GUI_cp437_a_utf8(nombre_de_rol((RolColor)i), nombre, (int)sizeof nombre);
   return nombre;
}

// "Encuadrar": the scale and the offset that show the case whole in a view
// of ancho x alto pixels (the page's scales, largest first): zoom,
// reduccion, desp_x, desp_y.
static int encuadre_web[4];
EMSCRIPTEN_KEEPALIVE int *web_encuadre(int ancho, int alto, int margen)
{
   static const EscalaVista ESCALAS[] = {{8, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 4}};
   VistaPaso v = encuadre_de(leccion, ancho, alto, margen, ESCALAS, 6);
   encuadre_web[0] = v.zoom;
   encuadre_web[1] = v.reduccion;
   encuadre_web[2] = v.desp_x;
   encuadre_web[3] = v.desp_y;
   return encuadre_web;
}

// The middle canvas pixel of the case (its box held to the canvas): x, y.
static int centro_web[2];
EMSCRIPTEN_KEEPALIVE int *web_centro_caso()
{
   centro_del_caso(leccion, centro_web[0], centro_web[1]);
   return centro_web;
}

// Reads the font and makes room for the grid, which the views draw as
// they need it (rejilla_en); 0 without memory or font.
EMSCRIPTEN_KEEPALIVE int web_prepara_vista()
{
   std::FILE *f = std::fopen("/datos/MAC_OS.fnt", "rb");
   if (!f) return 0;
   size_t leidos = std::fread(glifos_web, 1, sizeof glifos_web, f);
   std::fclose(f);
   if (leidos != sizeof glifos_web) return 0;
   if (!rejilla_web) rejilla_web = (unsigned char *)std::malloc((size_t)TAM_WEB * TAM_WEB);
   if (!lienzo_web) lienzo_web = (unsigned char *)std::malloc((size_t)TAM_WEB * TAM_WEB);
   if (!rejilla_web || !lienzo_web) return 0;
   for (int y = 0; y < TAM_WEB; y++) {
      filas_rejilla[y] = rejilla_web + (size_t)y * TAM_WEB;
      filas_lienzo[y] = lienzo_web + (size_t)y * TAM_WEB;
   }
   std::memset(tesela_hecha, 0, sizeof tesela_hecha);
   return 1;
}

// The grid drawn wherever the canvas box x1..x2, y1..y2 (within the canvas)
// still lacks it: the squares it meets that no view has drawn yet.
static void rejilla_en(int x1, int y1, int x2, int y2)
{
   for (int ty = y1 / TESELA; ty <= y2 / TESELA; ty++)
      for (int tx = x1 / TESELA; tx <= x2 / TESELA; tx++) {
         if (tesela_hecha[ty][tx]) continue;
         Lamina l = lamina_de(filas_rejilla, TAM_WEB, TAM_WEB);
         lamina_recorte(l, tx * TESELA, ty * TESELA, tx * TESELA + TESELA - 1, ty * TESELA + TESELA - 1);
         lamina_rejilla(l, glifos_web, TINTA_FONDO, TINTA_REJILLA);
         tesela_hecha[ty][tx] = true;
      }
}

// The labels' text scale of the views drawn from now on: 1 or 2.
static int escala_texto_web = 1;
EMSCRIPTEN_KEEPALIVE void web_pon_escala_texto(int escala)
{
   escala_texto_web = escala >= 2 ? 2 : 1;
}

// The view of step s, ancho x alto screen pixels, canvas pixel (desp_x,
// desp_y) at its top-left, zoom (1 or more) or reduccion (below 1x): the
// address of its colour numbers, row after row; 0 without memory.
EMSCRIPTEN_KEEPALIVE unsigned char *web_dibuja_vista(int s, int desp_x, int desp_y, int zoom, int reduccion,
                                                     int ancho, int alto, int con_rotulos, int sin_respuestas)
{
   if (!rejilla_web || ancho < 1 || alto < 1 || ancho > 16384 || alto > 16384) return nullptr;
   if (ancho != ancho_vista || alto != alto_vista) {
      std::free(vista_web);
      std::free(filas_vista);
      vista_web = (unsigned char *)std::malloc((size_t)ancho * alto);
      filas_vista = (unsigned char **)std::malloc(sizeof(unsigned char *) * (size_t)alto);
      if (!vista_web || !filas_vista) {
         std::free(vista_web);
         std::free(filas_vista);
         vista_web = nullptr;
         filas_vista = nullptr;
         ancho_vista = alto_vista = 0;
         return nullptr;
      }
      ancho_vista = ancho;
      alto_vista = alto;
      for (int y = 0; y < alto; y++) filas_vista[y] = vista_web + (size_t)y * ancho;
   }
   VistaPaso v{desp_x, desp_y, zoom < 1 ? 1 : zoom, CajaRotulo{0, 0, ancho - 1, alto - 1}, reduccion,
               escala_texto_web};
   dibuja_paso(leccion, s, v, con_rotulos, dibujo_web, sin_respuestas);
   // The canvas in view: the grid there, then the canvas layer over it.
   int z = v.zoom, r = reduccion > 1 ? reduccion : 1;
   int cx1 = desp_x, cy1 = desp_y;
   // Below 1x a screen pixel looks at its whole r x r block (amplia_vista).
   int cx2 = desp_x + (ancho - 1) * r / z + (r - 1), cy2 = desp_y + (alto - 1) * r / z + (r - 1);
   if (cx1 < 0) cx1 = 0;
   if (cy1 < 0) cy1 = 0;
   if (cx2 > TAM_WEB - 1) cx2 = TAM_WEB - 1;
   if (cy2 > TAM_WEB - 1) cy2 = TAM_WEB - 1;
   Lamina lienzo = lamina_de(filas_lienzo, TAM_WEB, TAM_WEB);
   Lamina pantalla = lamina_de(filas_vista, ancho, alto);
   static int tintas[NUM_TINTAS];   // the colour numbers are the colours themselves
   for (int t = 0; t < NUM_TINTAS; t++) tintas[t] = t;
   std::memset(vista_web, web_fuera_del_lienzo(), (size_t)ancho * alto);
   if (cx1 <= cx2 && cy1 <= cy2) {
      rejilla_en(cx1, cy1, cx2, cy2);
      for (int y = cy1; y <= cy2; y++)
         std::memcpy(filas_lienzo[y] + cx1, filas_rejilla[y] + cx1, (size_t)(cx2 - cx1 + 1));
      lamina_recorte(lienzo, cx1, cy1, cx2, cy2);
      pinta_lienzo(dibujo_web, tintas, lienzo);
      amplia_vista(v, lienzo, pantalla, TINTA_FONDO, TINTA_REJILLA);
   }
   pinta_pantalla(dibujo_web, v, glifos_web, tintas, pantalla);
   return vista_web;
}

// The page's colours of the 256 colour numbers, for web_vista_rgba: RGBA
// words (red in the low byte), written by the page.
EMSCRIPTEN_KEEPALIVE uint32_t *web_paleta() { return paleta_web; }

// The last view drawn (web_dibuja_vista) in the colours of web_paleta, as a
// canvas's ImageData holds its pixels: RGBA, row after row. 0 without
// memory or without a view.
EMSCRIPTEN_KEEPALIVE uint32_t *web_vista_rgba()
{
   if (!vista_web) return nullptr;
   size_t n = (size_t)ancho_vista * alto_vista;
   if (n > tam_rgba) {
      std::free(rgba_web);
      rgba_web = (uint32_t *)std::malloc(n * sizeof *rgba_web);
      tam_rgba = rgba_web ? n : 0;
      if (!rgba_web) return nullptr;
   }
   for (size_t i = 0; i < n; i++) rgba_web[i] = paleta_web[vista_web[i]];
   return rgba_web;
}


// Practice (app/nucleo/practica.h): the questions of step s, their words,
// the checking of an answer (UTF-8 from the page) and the hint; texts UTF-8.
static int preguntas_web[3];
static Correccion correccion_web;
static char practica_utf8[4 * LARGO_CORRECCION];

static const char *a_utf8(const char *cp437)
{
   GUI_cp437_a_utf8(cp437, practica_utf8, (int)sizeof practica_utf8);
   return practica_utf8;
}

EMSCRIPTEN_KEEPALIVE int web_num_preguntas(int s) { return preguntas_del_paso(leccion, s, preguntas_web); }
EMSCRIPTEN_KEEPALIVE int web_pregunta(int i) { return (i >= 0 && i < 3) ? preguntas_web[i] : -1; }
EMSCRIPTEN_KEEPALIVE const char *web_enunciado(int s, int pregunta)
{
   char t[160];
   enunciado_pregunta(leccion, s, pregunta, t, sizeof t);
   return a_utf8(t);
}
// The choices of a question of choices: the answer's token and its words
// (UTF-8); "" past the last.
EMSCRIPTEN_KEEPALIVE const char *web_ficha_opcion(int pregunta, int i)
{
   const char *f = ficha_de_opcion(pregunta, i);
   return f ? f : "";
}
EMSCRIPTEN_KEEPALIVE const char *web_texto_opcion(int pregunta, int i)
{
   const char *t = texto_de_opcion(pregunta, i);
   return a_utf8(t ? t : "");
}

EMSCRIPTEN_KEEPALIVE int web_pregunta_abierta(int s) { return pregunta_abierta(leccion, practica_web, s); }
EMSCRIPTEN_KEEPALIVE int web_responde(int s, const char *respuesta)
{
   return responde_pregunta(leccion, practica_web, s, respuesta, correccion_web);
}
EMSCRIPTEN_KEEPALIVE void web_muestra_paso(int s) { muestra_paso_practica(leccion, practica_web, s); }
EMSCRIPTEN_KEEPALIVE int web_puntos(int de)
{
   int a, n;
   puntos_practica(practica_web, a, n);
   return de ? n : a;
}
EMSCRIPTEN_KEEPALIVE int web_correccion_legible() { return correccion_web.legible; }
EMSCRIPTEN_KEEPALIVE const char *web_correccion_texto() { return a_utf8(correccion_web.motivo); }
EMSCRIPTEN_KEEPALIVE const char *web_pista(int s, int pregunta)
{
   char t[LARGO_CORRECCION];
   pista_pregunta(leccion, s, pregunta, t, sizeof t);
   return a_utf8(t);
}

}  // extern "C"
