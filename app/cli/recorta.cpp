// recorta: the clipping run of the workbench on the command line. It reads a
// polygon file with the program's own loader, explains every step of the
// convexity test and of Cyrus-Beck with the numbers the program draws with,
// and can save the canvas, drawn as the window program draws it, to a PNG or
// PCX file without any display.

#include <cerrno>     // Required for: errno, ERANGE
#include <cstdarg>    // Required for: va_list
#include <cstdio>     // Required for: fopen(), fread()
#include <cstdlib>    // Required for: strtol()
#include <cstring>    // Required for: strcmp()
#include <climits>    // Required for: PATH_MAX
#include <string>

#include "app/cli/comprobacion.h"
#include "app/cli/explicacion.h"
#include "app/cli/imagen.h"
#include "app/cli/salida.h"
#include "app/nucleo/convexo.h"
#include "app/lienzo.h"
#include "app/nucleo/poligono.h"
#include "app/recorte.h"
#include "gui/fuente.h"

#ifndef RECORTA_DIR_DATOS
#define RECORTA_DIR_DATOS "datos"
#endif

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
   SALIDA_IMAGEN = 11,         // the picture, or the report, cannot be written
   SALIDA_INTERNA = 12         // the two readers disagree, or no memory
};

static const char *const NOMBRE_FUENTE = "MAC_OS.fnt";

// ---------------------------------------------------------------------------
// Module state

// The options of this run.
static const char *fichero = NULL;      // polygon file
static const char *salida_imagen = NULL;
static const char *ruta_fuente = NULL;  // NULL: the default places
static int con_recorte = 0;
static int reg_x = 0, reg_y = 0, reg_ancho = TAM_LIENZO, reg_alto = TAM_LIENZO;   // canvas pixels

static Fuente fuente_rotulos;            // for the grid labels
static ResultadoRecorte resultado;       // large: kept off the stack
static std::string destino_imagen;       // where the picture goes: salida_imagen, or where its link leads
static char imagen_temporal[PATH_MAX];   // the picture until the report is out

// ---------------------------------------------------------------------------
// Internal helpers

static void muestra_ayuda()
{
   informa("Uso: recorta [opciones] FICHERO");
   informa_blanco();
   informa("Lee FICHERO, un pol\xA1gono convexo y un segmento como los que carga el");
   informa("programa de ventanas, recorta el segmento con Cyrus-Beck y explica cada");
   informa("paso: v\x82rtices, giros, orientaci\xA2n y convexidad; para cada arista su");
   informa("normal interior, su punto medio, los dos productos escalares, el par\xA0metro");
   informa("t y si el segmento entra o sale; al final tE, tL, PE, PL y el veredicto.");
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
   informa("                         no est\xA0, %s/%s", RECORTA_DIR_DATOS, NOMBRE_FUENTE);
   informa("  -h, --help             muestra esta ayuda");
   informa_blanco();
   informa("Los textos salen en UTF-8 si la configuraci\xA2n regional lo es, y si no en");
   informa("la p\xA0gina de c\xA2" "digos 437; los nombres de fichero salen tal como se");
   informa("dan. Los errores van a la salida de errores; si hay un error (tambi\x82n");
   informa("el disco lleno) no se escribe ninguna imagen, y una anterior con ese");
   informa("nombre queda intacta.");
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
   informa("  11  no se puede escribir la imagen (o la explicaci\xA2n)");
   informa("  12  error interno");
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
      } else if (a[0] == '-' && a[1] != '\0') {
         error_de_uso("opci\xA2n desconocida: %s", a);
      } else if (fichero == NULL) {
         fichero = a;
      } else {
         error_de_uso("sobra un argumento: s\xA2lo se lee un fichero");
      }
   }
   if (fichero == NULL) error_de_uso("falta el nombre del fichero del pol\xA1gono");
   if (con_recorte && salida_imagen == NULL) error_de_uso("--recorte s\xA2lo vale con --imagen");
   if (salida_imagen != NULL && formato_de(salida_imagen) == IMAGEN_DESCONOCIDA)
      error_de_uso("--imagen: el nombre ha de acabar en .png o en .pcx");
}

// Reports what the checking reader found wrong; returns the exit status.
static int informa_fallo(const Comprobacion &c)
{
   switch (c.fallo) {
   case FICHERO_NO_ABRE:
      avisa("no se puede leer el fichero %s: %s", fichero, texto_errno(c.errno_apertura));
      return SALIDA_NO_ABRE;
   case FICHERO_NO_NORMAL:
      avisa("no se puede leer el fichero %s: no es un fichero normal (una tuber\xA1" "a o un"
            " dispositivo), y hay que leerlo dos veces", fichero);
      return SALIDA_NO_ABRE;
   case FICHERO_VACIO:
      avisa("%s: el fichero est\xA0 vac\xA1o: no tiene ning\xA3n n\xA3mero", fichero);
      return SALIDA_VACIO;
   case FICHERO_NO_ENTERO:
      avisa("%s:%d:%d: \"%s\" no es un n\xA3mero entero", fichero, c.linea, c.columna, c.palabra);
      return SALIDA_NO_ENTERO;
   case FICHERO_FALTAN_VERTICES:
      avisa("%s:%d:%d: faltan v\x82rtices: la cuenta dice %ld y el fichero acaba tras %d pares",
            fichero, c.linea, c.columna, c.cuenta, c.pares_leidos);
      return SALIDA_FALTAN;
   case FICHERO_FALTAN_EXTREMOS:
      avisa("%s:%d:%d: faltan los extremos del segmento: tras los %ld v\x82rtices hacen falta"
            " 2 pares y hay %d", fichero, c.linea, c.columna, c.cuenta, c.pares_leidos);
      return SALIDA_FALTAN;
   case FICHERO_DEMASIADOS:
      avisa("%s:%d:%d: la cuenta de v\x82rtices es %s; el m\xA0ximo es %d",
            fichero, c.linea, c.columna, c.palabra, MAX_VERTICES);
      return SALIDA_DEMASIADOS;
   case FICHERO_CUENTA_NEGATIVA:
      avisa("%s:%d:%d: la cuenta de v\x82rtices es %s; no puede ser negativa",
            fichero, c.linea, c.columna, c.palabra);
      return SALIDA_NEGATIVA;
   case FICHERO_NUMERO_GRANDE:
      avisa("%s:%d:%d: el n\xA3mero %s es demasiado grande: ha de estar entre -2147483648"
            " y 2147483647", fichero, c.linea, c.columna, c.palabra);
      return SALIDA_GRANDE;
   default:
      return SALIDA_BIEN;
   }
}

// 1 when the loader's polygon and segment are the numbers the checking
// reader found.
static int coinciden(const Comprobacion &c, const Poligono &p)
{
   if (p.num_vertices != c.cuenta) return 0;
   for (int i = 0; i < p.num_vertices; i++)
      if (p.x[i] != c.x[i] || p.y[i] != c.y[i]) return 0;
   return segmento.x0 == (float)c.extremo[0] && segmento.y0 == (float)c.extremo[1] &&
          segmento.x1 == (float)c.extremo[2] && segmento.y1 == (float)c.extremo[3];
}

// Finds and loads the font into fuente_rotulos; returns the exit status.
// Checked here first, since the toolkit's loader ends the process on a
// missing file and fills a short one with garbage.
static int carga_fuente()
{
   char por_omision[4096];
   const char *ruta = ruta_fuente;
   if (ruta == NULL) {
      FILE *f = fopen(NOMBRE_FUENTE, "rb");
      if (f != NULL) {
         fclose(f);
         ruta = NOMBRE_FUENTE;
      } else {
         snprintf(por_omision, sizeof por_omision, "%s/%s", RECORTA_DIR_DATOS, NOMBRE_FUENTE);
         ruta = por_omision;
      }
   }
   FILE *f = fopen(ruta, "rb");
   if (f == NULL) {
      avisa("no se puede leer la fuente %s: %s", ruta, texto_errno(errno));
      return SALIDA_FUENTE;
   }
   static unsigned char prueba[sizeof fuente_rotulos.datos];
   size_t n = fread(prueba, 1, sizeof prueba, f);
   int fallo = ferror(f);
   int e = errno;
   fclose(f);
   if (fallo) {
      avisa("no se puede leer la fuente %s: %s", ruta, texto_errno(e));
      return SALIDA_FUENTE;
   }
   if (n < sizeof prueba) {
      avisa("la fuente %s tiene %zu bytes y ha de tener %zu", ruta, n, sizeof prueba);
      return SALIDA_FUENTE;
   }
   GUI_carga_fuente(ruta, &fuente_rotulos);
   return SALIDA_BIEN;
}

// Draws the canvas and saves the picture under the temporary name left in
// imagen_temporal; returns the exit status.
static int escribe_imagen(const Poligono &p, int x0, int y0, int x1, int y1)
{
   // What is not a regular file (a folder, a pipe, a device, a link to one)
   // is refused before anything is written, and never replaced.
   std::string motivo;
   if (!destino_de_imagen(salida_imagen, destino_imagen, motivo)) {
      avisa("no se pudo guardar la imagen: %s", motivo.c_str());
      return SALIDA_IMAGEN;
   }
   PALETTE paleta;
   if (!prepara_dibujo(paleta)) {
      avisa("no se puede iniciar la biblioteca de dibujo");
      return SALIDA_INTERNA;
   }
   BITMAP *lienzo = pinta_lienzo(p, x0, y0, x1, y1, resultado, &fuente_rotulos);
   if (lienzo == NULL) {
      avisa("sin memoria para el lienzo");
      return SALIDA_INTERNA;
   }
   int ok = guarda_imagen(lienzo, reg_x, reg_y, reg_ancho, reg_alto, destino_imagen.c_str(),
                          salida_imagen, paleta, imagen_temporal, sizeof imagen_temporal, motivo);
   destroy_bitmap(lienzo);
   if (!ok) {
      avisa("no se pudo guardar la imagen: %s", motivo.c_str());
      return SALIDA_IMAGEN;
   }
   return SALIDA_BIEN;
}

// ---------------------------------------------------------------------------
// Entry point

int main(int argc, char **argv)
{
   lee_opciones(argc, argv);

   static Comprobacion comprobacion;
   comprueba_fichero(fichero, comprobacion);
   if (comprobacion.fallo != FICHERO_BIEN) return informa_fallo(comprobacion);

   if (!carga_poligono(fichero)) {
      avisa("%s: el cargador del programa no pudo leer el fichero", fichero);
      return SALIDA_INTERNA;
   }
   Poligono p = copia_poligono();
   if (!coinciden(comprobacion, p)) {
      avisa("%s: error interno: el cargador y la comprobaci\xA2n leen n\xA3meros distintos", fichero);
      return SALIDA_INTERNA;
   }
   // The run's endpoints, taken from the held segment as the window program
   // takes them.
   int x0 = trunca_coordenada(segmento.x0), y0 = trunca_coordenada(segmento.y0);
   int x1 = trunca_coordenada(segmento.x1), y1 = trunca_coordenada(segmento.y1);

   int convexo = es_convexo(p);
   if (!convexo) {
      explica_poligono(fichero, p, convexo);
      fflush(stdout);
      int v = vertice_cambio_giro(p);
      if (v >= 0)
         avisa("%s: El pol\xA1gono ha de ser convexo. (El giro cambia de signo en v%d.)", fichero, v);
      else
         avisa("%s: El pol\xA1gono ha de ser convexo. (%s.)", fichero, motivo_no_convexo(p));
      return SALIDA_NO_CONVEXO;
   }

   if (salida_imagen != NULL) {
      int estado = carga_fuente();
      if (estado != SALIDA_BIEN) return estado;
   }

   recorta_segmento(p, x0, y0, x1, y1, resultado);

   if (salida_imagen != NULL) {
      int estado = escribe_imagen(p, x0, y0, x1, y1);
      if (estado != SALIDA_BIEN) return estado;
   }

   explica_poligono(fichero, p, convexo);
   explica_recorte(p, x0, y0, x1, y1, resultado);
   if (salida_imagen != NULL) {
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
      if (salida_imagen != NULL) descarta_imagen(imagen_temporal);
      return SALIDA_IMAGEN;
   }
   if (salida_imagen != NULL) {
      std::string motivo;
      if (!publica_imagen(imagen_temporal, destino_imagen.c_str(), salida_imagen, motivo)) {
         avisa("no se pudo guardar la imagen: %s", motivo.c_str());
         return SALIDA_IMAGEN;
      }
   }
   return SALIDA_BIEN;
}
