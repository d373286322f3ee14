// recorta: the clipping run of the workbench on the command line. It reads a
// polygon file with the program's own reader, explains every step of the
// convexity test and of Cyrus-Beck with the numbers the program draws with,
// and can save the canvas, drawn as the window program draws it, to a PNG or
// PCX file without any display.

#include <cerrno>     // Required for: errno, ERANGE
#include <cstdarg>    // Required for: va_list
#include <cstdio>     // Required for: fopen(), fread()
#include <cstdlib>    // Required for: strtol()
#include <cstring>    // Required for: strcmp(), memcpy()
#include <climits>    // Required for: PATH_MAX
#include <string>
#include <vector>

#include "app/mesa/edicion.h"   // Required for: MODOS, modo_de_texto()
#include "app/nucleo/comprobacion.h"
#include "app/cli/escritura.h"
#include "app/cli/explicacion.h"
#include "app/cli/hojas.h"
#include "app/cli/json.h"
#include "app/cli/modulo_dibujo.h"
#include "app/cli/resumen.h"
#include "app/cli/salida.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/ejercicios.h"
#include "app/nucleo/leccion.h"
#include "app/nucleo/poligono.h"
#include "app/nucleo/texto.h"   // Required for: motivo_no_convexo()
#include "app/mesa/datos.h"   // Required for: lugares_de_datos()
#include "gui/errores.h"   // Required for: GUI_texto_errno()
#include "gui/fuente.h"
#include "gui/guardado.h"

// ---------------------------------------------------------------------------
// Constants

// Exit statuses, one per kind of failure.
enum EstadoSalida {
   SALIDA_BIEN = 0,
   SALIDA_USO = 1,             // options given wrongly
   SALIDA_NO_ABRE = 2,         // the polygon file cannot be opened or read, or is no regular file
   SALIDA_VACIO = 3,           // the file holds no number
   SALIDA_NO_ENTERO = 4,       // a token that is not an integer
   SALIDA_FALTAN = 5,          // too few vertex or endpoint pairs
   SALIDA_DEMASIADOS = 6,      // count above 500
   SALIDA_NEGATIVA = 7,        // count below 0
   SALIDA_GRANDE = 8,          // a coordinate that does not fit in 32 bits
   SALIDA_NO_CONVEXO = 9,      // the polygon is not convex
   SALIDA_FUENTE = 10,         // the font file cannot be read
   SALIDA_IMAGEN = 11,         // the picture, the CSV or the report cannot be written
   SALIDA_INTERNA = 12         // no memory, the drawing library cannot start or its module is missing
};

static const char *const NOMBRE_FUENTE = "MAC_OS.fnt";

// ---------------------------------------------------------------------------
// Module state

// The options of this run.
static std::vector<const char *> ficheros;   // polygon files, in the order given
static const char *fichero = NULL;      // the one at hand
static const char *salida_imagen = NULL;
static const char *carpeta_pasos = NULL;   // --pasos: a picture a step there
static const char *salida_hoja = NULL;     // --hoja: the lesson's handout, HTML
static FormatoPasos formato_pasos = {1024, 768, 1};   // --modo, --texto: the slides' screen
static int con_formato = 0;                // --modo or --texto given
static const char *ruta_fuente = NULL;  // NULL: the default places
static int con_recorte = 0;
static int en_json = 0;                 // --json: the lesson record instead of the report
static int en_resumen = 0;              // --resumen: a line per file
static const char *salida_csv = NULL;   // --csv: "-" (standard output) or the file
static int reg_x = 0, reg_y = 0, reg_ancho = TAM_LIENZO, reg_alto = TAM_LIENZO;   // canvas pixels
// --ejercicios, --familia, --semilla, --salida and --ejercicio: a sheet of
// exercises, or one exercise's file, instead of a file's report.
static PeticionHojas hojas = {0, FAMILIA_CUALQUIERA, 0, NULL};
static int con_opcion_de_hojas = 0;     // --familia, --semilla or --salida given
static int familia_ejercicio = -1;      // --ejercicio's code, read
static uint32_t numero_ejercicio = 0;

static Fuente fuente_rotulos;            // for the grid labels
static ResultadoRecorte resultado;       // large: kept off the stack
static Leccion leccion;                  // --json's record, larger still
static Destino destino_imagen;           // where the picture goes: salida_imagen, or where its link leads
static char imagen_temporal[PATH_MAX];   // the picture until the report is out
static Destino destino_csv;              // where --csv's file goes
static Comprobacion comprobacion;        // the reading of the file at hand

// ---------------------------------------------------------------------------
// Internal helpers

static void muestra_ayuda()
{
   informa("Uso: recorta [opciones] FICHERO...");
   informa("     recorta --ejercicios N [--familia F] [--semilla S] [--salida CARPETA]");
   informa("     recorta --ejercicio CODIGO");
   informa_blanco();
   informa("Lee FICHERO, un pol\xA1gono convexo y un segmento como los que carga el");
   informa("programa de ventanas, recorta el segmento con Cyrus-Beck y explica cada");
   informa("paso: v\x82rtices, giros, orientaci\xA2n y convexidad; para cada arista su");
   informa("normal interior, su punto medio, los dos productos escalares, el par\xA0metro");
   informa("t y si el segmento entra o sale; al final tE, tL, PE, PL y el veredicto.");
   informa("Con varios ficheros explica uno tras otro, en el orden dado, cada uno");
   informa("tras una l\xA1nea \"==> FICHERO <==\"; un fichero que falla no detiene los");
   informa("dem\xA0s.");
   informa_blanco();
   informa("Opciones:");
   informa("  --imagen SALIDA        dibuja el lienzo de 2048 x 2048 tal como lo deja el");
   informa("                         programa tras el recorte y lo guarda en SALIDA,");
   informa("                         en PNG o en PCX seg\xA3n acabe en .png o en .pcx;");
   informa("                         un fichero normal con ese nombre se reemplaza; si");
   informa("                         es un enlace simb\xA2lico a un fichero normal, se");
   informa("                         escribe donde lleva y el enlace se queda; una");
   informa("                         carpeta, una tuber\xA1" "a, un dispositivo o un enlace a");
   informa("                         otra cosa no se tocan (estado 11)");
   informa("  --recorte X Y ANCHO ALTO");
   informa("                         guarda s\xA2lo esa regi\xA2n del lienzo (con --imagen);");
   informa("                         ha de caber en 0..2047");
   informa("  --fuente RUTA          fuente de los r\xA2tulos de la rejilla (4096 bytes);");
   informa("                         por omisi\xA2n %s del directorio de trabajo, y si", NOMBRE_FUENTE);
   informa("                         no est\xA0, la que hay junto al programa o en la");
   informa("                         carpeta de datos instalada");
   informa("  --pasos CARPETA        un dibujo PNG por paso en CARPETA (paso_00.png...):");
   informa("                         lo que escribe \"Todos los pasos\" de explora: la");
   informa("                         vista encuadrada con el dibujo del paso y al lado el");
   informa("                         panel con sus l\xA1neas, la franja de t y el pseudoc\xA2" "digo");
   informa("  --modo ANCHOxALTO      la pantalla de explora de esos dibujos: 640x480,");
   informa("                         800x600, 1024x768 (si no se dice) o 1280x1024");
   informa("  --texto 1|2            el tama\xA4o del texto del panel y de los r\xA2tulos");
   informa("  --hoja SALIDA.html     la lecci\xA2n en una p\xA0gina HTML para imprimir en A4,");
   informa("                         una hoja por paso: su dibujo, sus l\xA1neas y el");
   informa("                         pseudoc\xA2" "digo (todo dentro del fichero)");
   informa("  --json                 en vez de la explicaci\xA2n, la lecci\xA2n entera en JSON");
   informa("                         (UTF-8): cada paso con los n\xA3meros del programa y");
   informa("                         los exactos (fracciones como texto), la decisi\xA2n,");
   informa("                         sus l\xA1neas y la del pseudoc\xA2" "digo; o el error con su");
   informa("                         l\xA1nea y columna");
   informa("  --resumen              en vez de la explicaci\xA2n, una l\xA1nea por fichero, en");
   informa("                         el orden dado: si es convexo, el veredicto, tE y tL");
   informa("                         exactos y los p\xA1xeles de PE y PL si hay una parte");
   informa("                         dentro; o el error, como se da con el fichero solo,");
   informa("                         con su l\xA1nea y columna; al final, las cuentas");
   informa("                         (ficheros, le\xA1" "dos bien, con error, convexos, no");
   informa("                         convexos)");
   informa("  --csv SALIDA           lo mismo en CSV (RFC 4180, UTF-8, con cabecera, sin");
   informa("                         cuentas) en el fichero SALIDA, que ha de acabar en");
   informa("                         .csv y se escribe como la imagen; con \"-\", en la");
   informa("                         salida est\xA0ndar. Un nombre que empieza por =, +, -");
   informa("                         o @ lleva delante un ap\xA2strofo, para que una hoja");
   informa("                         de c\xA0lculo no lo tome por una f\xA2rmula");
   informa("  --                     lo que sigue son ficheros, aunque empiecen por -");
   ayuda_hojas();
   informa("  -h, --help             muestra esta ayuda");
   informa_blanco();
   informa("--imagen y --json valen con un solo fichero, y no con --resumen ni --csv.");
   informa_blanco();
   informa("Los textos salen en UTF-8 si la configuraci\xA2n regional lo es, y si no en");
   informa("la p\xA0gina de c\xA2" "digos 437; los nombres de fichero salen tal como se");
   informa("dan. Los errores van a la salida de errores (con --resumen o --csv, los");
   informa("de cada fichero van en su l\xA1nea); si hay un error (tambi\x82n el disco");
   informa("lleno) no se escribe ninguna imagen ni ning\xA3n CSV, y uno anterior con");
   informa("ese nombre queda intacto.");
   informa_blanco();
   informa("Estados de salida:");
   informa("   0  correcto");
   informa("   1  opciones mal dadas");
   informa("   2  el fichero no existe, no se puede leer o no es un fichero normal");
   informa("   3  el fichero est\xA0 vac\xA1o");
   informa("   4  un dato que no es un n\xA3mero entero");
   informa("   5  faltan pares de v\x82rtices o extremos del segmento");
   informa("   6  m\xA0s de 500 v\x82rtices");
   informa("   7  una cuenta de v\x82rtices negativa");
   informa("   8  un n\xA3mero demasiado grande: no cabe en 32 bits");
   informa("   9  el pol\xA1gono no es convexo");
   informa("  10  no se puede leer la fuente");
   informa("  11  no se puede escribir la imagen, el CSV, una hoja o la explicaci\xA2n");
   informa("  12  error interno");
   informa("Con varios ficheros, el estado del primero que falla, en el orden dado (el");
   informa("que dar\xA1" "a solo: de 2 a 9; un pol\xA1gono no convexo tambi\x82n cuenta);");
   informa("11 si no se puede escribir la salida; 0 si todos salen bien.");
}

[[noreturn]] static void error_de_uso(const char *formato, ...) __attribute__((format(printf, 1, 2)));

static void error_de_uso(const char *formato, ...)
{
   va_list args;
   va_start(args, formato);
   avisa_v(formato, args);
   va_end(args);
   avisa("prueba \"recorta --help\"");
   exit(SALIDA_USO);
}

// A whole decimal integer within [minimo, maximo], or error_de_uso.
static int entero_de_opcion(const char *texto, int minimo, int maximo, const char *que)
{
   char *fin = NULL;
   errno = 0;
   long v = strtol(texto, &fin, 10);
   if (texto[0] == '\0' || *fin != '\0' || errno == ERANGE || v < minimo || v > maximo)
      error_de_uso("--recorte: %s ha de ser un entero de %d a %d, no \"%s\"", que, minimo, maximo, texto);
   return (int)v;
}

// One of the sheet's options and its value.
static void lee_opcion_de_hojas(const char *opcion, const char *valor)
{
   char *fin = NULL;
   errno = 0;
   unsigned long v = strtoul(valor, &fin, 10);
   int numero = valor[0] >= '0' && valor[0] <= '9' && *fin == '\0' && errno != ERANGE;
   if (strcmp(opcion, "--ejercicios") == 0) {
      if (!numero || v < 1 || v > (unsigned long)MAX_EJERCICIOS_HOJA)
         error_de_uso("--ejercicios: ha de ser un entero de 1 a %d, no \"%s\"", MAX_EJERCICIOS_HOJA, valor);
      hojas.cuantos = (int)v;
   } else if (strcmp(opcion, "--semilla") == 0) {
      if (!numero || v > SEMILLA_MAXIMA)
         error_de_uso("--semilla: ha de ser un entero de 0 a %lu, no \"%s\"", (unsigned long)SEMILLA_MAXIMA, valor);
      hojas.semilla = (uint32_t)v;
      con_opcion_de_hojas = 1;
   } else if (strcmp(opcion, "--familia") == 0) {
      hojas.familia = familia_de_nombre(valor);
      if (hojas.familia < 0) error_de_uso("--familia: no hay ninguna familia \"%s\"", valor);
      con_opcion_de_hojas = 1;
   } else if (strcmp(opcion, "--salida") == 0) {
      if (valor[0] == '\0') error_de_uso("--salida necesita el nombre de una carpeta");
      hojas.carpeta = valor;
      con_opcion_de_hojas = 1;
   } else if (!lee_codigo_ejercicio(valor, familia_ejercicio, numero_ejercicio)) {
      error_de_uso("--ejercicio: \"%s\" no es un c\xA2" "digo de ejercicio (familia-N, como cruza-3)", valor);
   }
}

// Whether the run makes exercises, once its options go together; a file's
// options are no use then, and the sheet's only with --ejercicios.
static int de_ejercicios()
{
   int ejercicios = hojas.cuantos > 0 || familia_ejercicio >= 0;
   if (hojas.cuantos > 0 && familia_ejercicio >= 0)
      error_de_uso("--ejercicios y --ejercicio no van juntos");
   if (con_opcion_de_hojas && hojas.cuantos == 0)
      error_de_uso("--familia, --semilla y --salida s\xA2lo valen con --ejercicios");
   if (ejercicios && !ficheros.empty())
      error_de_uso("sobra un argumento: los ejercicios no leen ning\xA3n fichero");
   if (ejercicios && (salida_imagen != NULL || con_recorte || en_json || ruta_fuente != NULL || en_resumen ||
                      salida_csv != NULL || carpeta_pasos != NULL || salida_hoja != NULL))
      error_de_uso("--imagen, --recorte, --fuente, --json, --resumen, --csv, --pasos y --hoja no valen con los"
                   " ejercicios");
   return ejercicios;
}

static void lee_opciones(int argc, char **argv)
{
   for (int i = 1; i < argc; i++) {
      const char *a = argv[i];
      if (strcmp(a, "-h") == 0 || strcmp(a, "--help") == 0) {
         muestra_ayuda();
         exit(SALIDA_BIEN);
      } else if (strcmp(a, "--imagen") == 0) {
         if (i + 1 >= argc) error_de_uso("--imagen necesita el nombre del fichero de salida");
         salida_imagen = argv[++i];
      } else if (strcmp(a, "--hoja") == 0) {
         if (i + 1 >= argc) error_de_uso("--hoja necesita el nombre del fichero HTML");
         salida_hoja = argv[++i];
      } else if (strcmp(a, "--pasos") == 0) {
         if (i + 1 >= argc) error_de_uso("--pasos necesita el nombre de una carpeta");
         carpeta_pasos = argv[++i];
      } else if (strcmp(a, "--modo") == 0) {
         if (i + 1 >= argc) error_de_uso("--modo necesita el modo: 640x480, 800x600, 1024x768 o 1280x1024");
         const char *m = argv[++i];
         int modo = modo_de_texto(m);
         if (modo < 0) error_de_uso("--modo: \"%s\" no es 640x480, 800x600, 1024x768 ni 1280x1024", m);
         formato_pasos.ancho = MODOS[modo].ancho;
         formato_pasos.alto = MODOS[modo].alto;
         con_formato = 1;
      } else if (strcmp(a, "--texto") == 0) {
         if (i + 1 >= argc) error_de_uso("--texto necesita 1 o 2");
         formato_pasos.escala = entero_de_opcion(argv[++i], 1, 2, "--texto");
         con_formato = 1;
      } else if (strcmp(a, "--json") == 0) {
         en_json = 1;
      } else if (strcmp(a, "--resumen") == 0) {
         en_resumen = 1;
      } else if (strcmp(a, "--csv") == 0) {
         if (i + 1 >= argc) error_de_uso("--csv necesita el nombre del fichero de salida, o -");
         salida_csv = argv[++i];
      } else if (strcmp(a, "--") == 0) {
         while (++i < argc) ficheros.push_back(argv[i]);
      } else if (strcmp(a, "--fuente") == 0) {
         if (i + 1 >= argc) error_de_uso("--fuente necesita la ruta del fichero de fuente");
         ruta_fuente = argv[++i];
      } else if (strcmp(a, "--recorte") == 0) {
         if (i + 4 >= argc) error_de_uso("--recorte necesita cuatro enteros: X Y ANCHO ALTO");
         reg_x = entero_de_opcion(argv[i + 1], 0, TAM_LIENZO - 1, "X");
         reg_y = entero_de_opcion(argv[i + 2], 0, TAM_LIENZO - 1, "Y");
         reg_ancho = entero_de_opcion(argv[i + 3], 1, TAM_LIENZO - reg_x, "ANCHO");
         reg_alto = entero_de_opcion(argv[i + 4], 1, TAM_LIENZO - reg_y, "ALTO");
         con_recorte = 1;
         i += 4;
      } else if (strcmp(a, "--ejercicios") == 0 || strcmp(a, "--familia") == 0 || strcmp(a, "--semilla") == 0 ||
                 strcmp(a, "--salida") == 0 || strcmp(a, "--ejercicio") == 0) {
         if (i + 1 >= argc) error_de_uso("%s necesita un valor", a);
         lee_opcion_de_hojas(a, argv[++i]);
      } else if (a[0] == '-' && a[1] != '\0') {
         error_de_uso("opci\xA2n desconocida: %s", a);
      } else {
         ficheros.push_back(a);
      }
   }
   if (de_ejercicios()) return;
   if (ficheros.empty()) error_de_uso("falta el nombre del fichero del pol\xA1gono");
   // One output for one file: two files never write the same one.
   if ((carpeta_pasos != NULL || salida_hoja != NULL) && (ficheros.size() > 1 || en_resumen || salida_csv != NULL))
      error_de_uso("--pasos y --hoja s\xA2lo valen con un fichero, y no con --resumen ni --csv");
   if (con_formato && carpeta_pasos == NULL && salida_hoja == NULL)
      error_de_uso("--modo y --texto s\xA2lo valen con --pasos o --hoja");
   if (formato_pasos.escala == 2 && formato_pasos.ancho < 1024)
      error_de_uso("--texto 2 necesita un modo de 1024 de ancho o m\xA0s");
   if (salida_hoja != NULL && !nombre_acaba_en(salida_hoja, ".html"))
      error_de_uso("--hoja: el nombre ha de acabar en .html");
   if (ficheros.size() > 1 && salida_imagen != NULL)
      error_de_uso("--imagen s\xA2lo vale con un fichero, y se han dado %zu", ficheros.size());
   if (ficheros.size() > 1 && en_json)
      error_de_uso("--json s\xA2lo vale con un fichero, y se han dado %zu (para varios, --resumen o --csv)",
                   ficheros.size());
   const bool resumido = en_resumen || salida_csv != NULL;
   if (resumido && (salida_imagen != NULL || en_json))
      error_de_uso("--imagen y --json no valen con --resumen ni con --csv");
   if (en_resumen && salida_csv != NULL && strcmp(salida_csv, "-") == 0)
      error_de_uso("--resumen y --csv - ir\xA1" "an los dos a la salida est\xA0ndar: da a --csv un fichero");
   if (salida_csv != NULL && strcmp(salida_csv, "-") != 0 && !nombre_acaba_en(salida_csv, ".csv"))
      error_de_uso("--csv: el nombre ha de acabar en .csv, o ser - (la salida est\xA0ndar)");
   if (con_recorte && salida_imagen == NULL) error_de_uso("--recorte s\xA2lo vale con --imagen");
   if (salida_imagen != NULL && formato_de(salida_imagen) == IMAGEN_DESCONOCIDA)
      error_de_uso("--imagen: el nombre ha de acabar en .png o en .pcx");
}

// The exit status of a reading fault.
static int estado_de_fallo(FalloLectura f)
{
   switch (f) {
   case LECTURA_VACIO: return SALIDA_VACIO;
   case LECTURA_NO_ENTERO: return SALIDA_NO_ENTERO;
   case LECTURA_FALTAN_VERTICES: case LECTURA_FALTAN_EXTREMOS: return SALIDA_FALTAN;
   case LECTURA_DEMASIADOS: return SALIDA_DEMASIADOS;
   case LECTURA_CUENTA_NEGATIVA: return SALIDA_NEGATIVA;
   case LECTURA_NUMERO_GRANDE: return SALIDA_GRANDE;
   default: return SALIDA_BIEN;
   }
}

// The exit status of a file that could not be read.
static int estado_de_comprobacion(const Comprobacion &c)
{
   return c.apertura == APERTURA_BIEN ? estado_de_fallo(c.lectura.fallo) : SALIDA_NO_ABRE;
}

static const char *const NO_NORMAL = "no es un fichero normal (una tuber\xA1" "a o un dispositivo)";

// Why the file could not be read, as the diagnostic says it after
// "recorta: ": the tool's words in UTF-8 (utf8) or in code page 437, the
// file's name and word as they are (not yet escaped).
static std::string diagnostico_fallo(const Comprobacion &c, bool utf8)
{
   const std::string nombre = fichero;
   if (c.apertura != APERTURA_BIEN)
      return texto_en("no se puede leer el fichero ", utf8) + nombre + ": " +
             texto_en(c.apertura == APERTURA_FALLA ? GUI_texto_errno(c.errno_apertura) : NO_NORMAL, utf8);
   const LecturaPoligono &l = c.lectura;
   TextoFalloLectura t;
   texto_fallo_lectura(l, t);
   if (!fallo_con_lugar(l)) return nombre + ": " + texto_en(t.antes, utf8);
   return nombre + formatea(":%lld:%lld: ", (long long)l.linea, (long long)l.columna) + texto_en(t.antes, utf8) +
          t.palabra + texto_en(t.despues, utf8);
}

// Reports why the file could not be read; returns the exit status.
static int informa_fallo(const Comprobacion &c)
{
   avisa("%s", diagnostico_fallo(c, salida_utf8()).c_str());
   if (en_json && c.apertura == APERTURA_FALLA)
      escribe_json_fallo(fichero, SALIDA_NO_ABRE, "no se puede leer el fichero", "", "", -1, -1);
   if (en_json && c.apertura == APERTURA_NO_NORMAL)
      escribe_json_fallo(fichero, SALIDA_NO_ABRE, NO_NORMAL, "", "", -1, -1);
   if (en_json && c.apertura == APERTURA_BIEN) {
      const LecturaPoligono &l = c.lectura;
      TextoFalloLectura t;
      texto_fallo_lectura(l, t);
      escribe_json_fallo(fichero, estado_de_fallo(l.fallo), t.antes, t.palabra, t.despues,
                         fallo_con_lugar(l) ? l.linea : -1, l.columna);
   }
   return estado_de_comprobacion(c);
}

// The row of the file at hand for --resumen and --csv; its exit status alone
// is the row's.
static FilaResumen fila_del_fichero()
{
   comprueba_fichero(fichero, comprobacion);
   if (comprobacion.apertura != APERTURA_BIEN || comprobacion.lectura.fallo != LECTURA_BIEN) {
      const LecturaPoligono &l = comprobacion.lectura;
      const bool lugar = comprobacion.apertura == APERTURA_BIEN && fallo_con_lugar(l);
      return fila_de_fallo(fichero, estado_de_comprobacion(comprobacion),
                           diagnostico_fallo(comprobacion, salida_utf8()), diagnostico_fallo(comprobacion, true),
                           lugar ? l.linea : -1, lugar ? l.columna : -1);
   }
   const int32_t *e = comprobacion.lectura.extremo;
   prepara_leccion(comprobacion.lectura.poligono, e[0], e[1], e[2], e[3], leccion);
   return fila_de_leccion(fichero, leccion.convexidad.convexo ? SALIDA_BIEN : SALIDA_NO_CONVEXO, leccion);
}

// Finds and loads the font into fuente_rotulos; returns the exit status.
// Read here, not with the toolkit's loader, which ends the process on a
// missing file and fills a short one with 0xFF.
static int carga_fuente()
{
   static Lugares lugares;
   const char *ruta = ruta_fuente;
   if (ruta == NULL) {
      // The places explora looks in too (app/mesa/datos.h); the first where
      // something of that name exists is the font, usable or not.
      lugares_de_datos(NOMBRE_FUENTE, lugares);
      int i = GUI_lugares_busca(lugares);
      if (i < 0) {
         static char donde[LUGARES_MAX * (LUGAR_MAX_RUTA + 80)];
         GUI_lugares_texto(lugares, donde, sizeof donde);
         avisa("no se encuentra la fuente %s: se ha buscado %s", NOMBRE_FUENTE, donde);
         return SALIDA_FUENTE;
      }
      ruta = lugares.lugar[i].ruta;
   }
   // Never waited on: a pipe or a device is refused before it is read.
   int no_normal = 0;
   FILE *f = abre_fichero_normal(ruta, &no_normal);
   if (f == NULL) {
      if (no_normal && errno != EISDIR)
         avisa("no se puede leer la fuente %s: no es un fichero normal (una tuber\xA1" "a o un"
               " dispositivo)", ruta);
      else
         avisa("no se puede leer la fuente %s: %s", ruta, texto_errno(errno));
      return SALIDA_FUENTE;
   }
   static unsigned char leido[sizeof fuente_rotulos.datos];
   size_t n = fread(leido, 1, sizeof leido, f);
   int fallo = ferror(f);
   int e = errno;
   fclose(f);
   if (fallo) {
      avisa("no se puede leer la fuente %s: %s", ruta, texto_errno(e));
      return SALIDA_FUENTE;
   }
   if (n < sizeof leido) {
      avisa("la fuente %s tiene %zu bytes y ha de tener %zu", ruta, n, sizeof leido);
      return SALIDA_FUENTE;
   }
   memcpy(fuente_rotulos.datos, leido, sizeof leido);
   return SALIDA_BIEN;
}

// Draws the canvas and saves the picture under the temporary name left in
// imagen_temporal (the drawing module's work); returns the exit status.
static int escribe_imagen(const Poligono &p, int x0, int y0, int x1, int y1)
{
   // What is not a regular file (a folder, a pipe, a device, a link to one)
   // is refused before anything is written, and never replaced.
   std::string motivo;
   if (!destino_de_imagen(salida_imagen, destino_imagen, motivo)) {
      avisa("no se pudo guardar la imagen: %s", motivo.c_str());
      return SALIDA_IMAGEN;
   }
   const TablaDibujo *dibujo = modulo_dibujo();
   if (dibujo == NULL) return SALIDA_INTERNA;
   const PeticionImagen q = {&p, x0, y0, x1, y1, &resultado, &fuente_rotulos, reg_x, reg_y, reg_ancho, reg_alto,
                             destino_imagen.ruta, salida_imagen, imagen_temporal, (int)sizeof imagen_temporal};
   const char *razon = "";
   switch (dibujo->imagen(&q, &razon)) {
   case IMAGEN_GUARDADA:
      return SALIDA_BIEN;
   case IMAGEN_SIN_BIBLIOTECA:
      avisa("no se puede iniciar la biblioteca de dibujo");
      return SALIDA_INTERNA;
   case IMAGEN_SIN_LIENZO:
      avisa("sin memoria para el lienzo");
      return SALIDA_INTERNA;
   default:
      avisa("no se pudo guardar la imagen: %s", razon);
      return SALIDA_IMAGEN;
   }
}

// The run of the file at hand (fichero) as recorta runs one file: the report
// (or --json's record) and the picture; returns the exit status.
static int recorta_fichero()
{
   comprueba_fichero(fichero, comprobacion);
   if (comprobacion.apertura != APERTURA_BIEN || comprobacion.lectura.fallo != LECTURA_BIEN)
      return informa_fallo(comprobacion);

   // The numbers read, the endpoints as the file's integers.
   const Poligono &p = comprobacion.lectura.poligono;
   const int32_t *e = comprobacion.lectura.extremo;
   int x0 = e[0], y0 = e[1], x1 = e[2], y1 = e[3];

   // The convexity test once, with its reasons: the refusal and the report
   // both come from this record.
   static AnalisisConvexo analisis;
   analiza_convexo(p, analisis);
   if (!analisis.convexo) {
      if (en_json) {
         prepara_leccion(p, x0, y0, x1, y1, leccion);
         escribe_json_leccion(fichero, leccion);
      } else {
         explica_poligono(fichero, p, analisis);
      }
      fflush(stdout);
      char motivo[TAM_MOTIVO_NO_CONVEXO];
      avisa("%s: El pol\xA1gono ha de ser convexo. (%s.)", fichero,
            texto_propio(motivo_no_convexo(analisis, motivo, sizeof motivo)));
      return SALIDA_NO_CONVEXO;
   }

   if (salida_imagen != NULL || carpeta_pasos != NULL || salida_hoja != NULL) {
      int estado = carga_fuente();
      if (estado != SALIDA_BIEN) return estado;
   }

   recorta_segmento(p, x0, y0, x1, y1, resultado);

   if (carpeta_pasos != NULL) {
      prepara_leccion(p, x0, y0, x1, y1, leccion);
      const TablaDibujo *dibujo = modulo_dibujo();
      if (dibujo == NULL) return SALIDA_INTERNA;
      const char *razon = "";
      if (dibujo->pasos(carpeta_pasos, &leccion, &fuente_rotulos, &formato_pasos, 1, &razon) < 0) {
         avisa("no se pudieron guardar los pasos: %s", razon);
         return SALIDA_IMAGEN;
      }
   }
   if (salida_hoja != NULL) {
      prepara_leccion(p, x0, y0, x1, y1, leccion);
      const TablaDibujo *dibujo = modulo_dibujo();
      if (dibujo == NULL) return SALIDA_INTERNA;
      const char *razon = "";
      if (!dibujo->hoja(salida_hoja, fichero, &leccion, &fuente_rotulos, &formato_pasos, &razon)) {
         avisa("no se pudo guardar la hoja: %s", razon);
         return SALIDA_IMAGEN;
      }
   }

   if (salida_imagen != NULL) {
      int estado = escribe_imagen(p, x0, y0, x1, y1);
      if (estado != SALIDA_BIEN) return estado;
   }

   if (en_json) {
      prepara_leccion(p, x0, y0, x1, y1, leccion);
      escribe_json_leccion(fichero, leccion);
   } else {
      prepara_leccion(p, x0, y0, x1, y1, leccion);
      explica_poligono(fichero, p, analisis);
      explica_recorte(leccion);
   }
   if (salida_imagen != NULL && !en_json) {
      informa_blanco();
      if (con_recorte)
         informa("Imagen: %s, la regi\xA2n (%d, %d) de %d x %d del lienzo", salida_imagen,
                 reg_x, reg_y, reg_ancho, reg_alto);
      else
         informa("Imagen: %s, el lienzo entero de %d x %d", salida_imagen, TAM_LIENZO, TAM_LIENZO);
   }
   // The picture takes its name only once the report is out: a run that
   // fails leaves nothing behind.
   if (fflush(stdout) != 0 || ferror(stdout)) {
      avisa("no se puede escribir la explicaci\xA2n en la salida est\xA0ndar");
      if (salida_imagen != NULL) modulo_dibujo()->descarta_imagen(imagen_temporal);
      return SALIDA_IMAGEN;
   }
   if (salida_imagen != NULL) {
      const char *razon = "";
      if (!modulo_dibujo()->publica_imagen(imagen_temporal, &destino_imagen, salida_imagen, &razon)) {
         avisa("no se pudo guardar la imagen: %s", razon);
         return SALIDA_IMAGEN;
      }
   }
   return SALIDA_BIEN;
}

// --resumen and --csv: every file's row, then the summary, the CSV; returns
// the exit status (the first failing file's, or 11 when an output cannot be
// written).
static int resume_ficheros()
{
   const bool csv_en_fichero = salida_csv != NULL && strcmp(salida_csv, "-") != 0;
   std::string motivo;
   if (csv_en_fichero && !destino_de_escritura(salida_csv, "el CSV", destino_csv, motivo)) {
      avisa("no se pudo guardar el CSV: %s", motivo.c_str());
      return SALIDA_IMAGEN;
   }
   std::vector<FilaResumen> filas;
   int estado = SALIDA_BIEN;
   for (const char *f : ficheros) {
      fichero = f;
      filas.push_back(fila_del_fichero());
      if (estado == SALIDA_BIEN) estado = filas.back().estado;
   }
   if (en_resumen) escribe_resumen(filas);
   if (salida_csv != NULL && !csv_en_fichero) {
      const std::string csv = texto_csv(filas);
      fwrite(csv.data(), 1, csv.size(), stdout);
   }
   // The CSV takes its name only once the summary is out.
   if (fflush(stdout) != 0 || ferror(stdout)) {
      avisa("no se puede escribir %s en la salida est\xA0ndar", en_resumen ? "el resumen" : "el CSV");
      return SALIDA_IMAGEN;
   }
   if (csv_en_fichero && !guarda_texto(texto_csv(filas), destino_csv, salida_csv, motivo)) {
      avisa("no se pudo guardar el CSV: %s", motivo.c_str());
      return SALIDA_IMAGEN;
   }
   return estado;
}

// ---------------------------------------------------------------------------
// Entry point

int main(int argc, char **argv)
{
   lee_opciones(argc, argv);
   if (familia_ejercicio >= 0) {
      if (escribe_ejercicio(familia_ejercicio, numero_ejercicio)) return SALIDA_BIEN;
      avisa("no se puede escribir el ejercicio en la salida est\xA0ndar");
      return SALIDA_IMAGEN;
   }
   if (hojas.cuantos > 0) {
      ResultadoHojas r = escribe_hojas(hojas);
      return r == HOJAS_BIEN ? SALIDA_BIEN : (r == HOJAS_NO_ESCRITAS ? SALIDA_IMAGEN : SALIDA_INTERNA);
   }
   if (en_resumen || salida_csv != NULL) return resume_ficheros();
   if (ficheros.size() == 1) {
      fichero = ficheros[0];
      return recorta_fichero();
   }
   // One report after the other, each under its file's name; the status is
   // the first failing file's, and 11 (the report cannot be written) wins.
   int estado = SALIDA_BIEN;
   for (size_t i = 0; i < ficheros.size(); i++) {
      fichero = ficheros[i];
      if (i > 0) informa_blanco();
      informa("==> %s <==", fichero);
      int e = recorta_fichero();
      if (estado == SALIDA_BIEN || e == SALIDA_IMAGEN) estado = e;
      if (e == SALIDA_IMAGEN) return estado;
   }
   // A failing file's report is not checked on its own way out.
   if (fflush(stdout) != 0 || ferror(stdout)) {
      avisa("no se puede escribir la explicaci\xA2n en la salida est\xA0ndar");
      return SALIDA_IMAGEN;
   }
   return estado;
}
