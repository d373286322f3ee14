// Fuzz target "web": arbitrary bytes as a polygon file handed to the web
// page's C API (app/web/nucleo_web.cpp, built natively with the stand-in
// header of tests/fuzz/sustituto/), driven as the page script drives it:
// web_carga of the file, web_calcula, and every number read back through
// the field offsets web_campo names, the pixel array included. Checks that
// a load succeeds exactly when the reader in the whole-word mode accepts the
// bytes, with its numbers, and leaves the case as it was otherwise; that
// every text handed to the page is UTF-8 without control bytes and names
// the file; that the midpoints' pixels are the truncations of their floats
// and PE's and PL's the clip's exact ones; that the page's numbers read back as the same floats; and the clip's
// checks of comun_fuzz.h, also after moving the endpoints onto vertices and
// edges as the page's drags do.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/nucleo/convexo.h"
#include "app/nucleo/lectura.h"
#include "app/nucleo/recorte.h"
#include "tests/fuzz/comun_fuzz.h"

extern const char *const NOMBRE_OBJETIVO = "fuzz_web";

// The page's C API.
extern "C" {
Poligono *web_caso();
int32_t *web_extremos();
AnalisisConvexo *web_analisis();
ResultadoRecorte *web_resultado();
int32_t *web_pixeles();
int web_campo(const char *nombre);
int web_calcula();
int web_carga(const char *ruta, const char *nombre);
const char *web_texto_no_convexo(const char *nombre);
const char *web_texto();
const char *web_real(float v);
}

// The file's name as a user may have it: a % sign, a control byte and a
// byte that is no UTF-8; and as the page's texts must write it.
static const char NOMBRE_FICHERO[] = "ca%sso\x01\xFF.txt";
static const char NOMBRE_ESCRITO[] = "ca%sso\\x01\\xFF.txt:";

// A field of a record, as the page reads it: at the offset web_campo names
// (4 bytes wide), plus i entries.
static int desplazamiento(const char *campo)
{
   int d = web_campo(campo);
   comprueba(d >= 0, "web_campo no conoce un campo que la pagina lee");
   return d;
}

static int32_t entero_en(const void *base, const char *campo, int i = 0)
{
   int32_t v;
   std::memcpy(&v, (const char *)base + desplazamiento(campo) + 4 * i, sizeof v);
   return v;
}

static float real_en(const void *base, const char *campo, int i = 0)
{
   float v;
   std::memcpy(&v, (const char *)base + desplazamiento(campo) + 4 * i, sizeof v);
   return v;
}

static bool empieza_por(const char *texto, const char *principio)
{
   return std::strncmp(texto, principio, std::strlen(principio)) == 0;
}

// web_real of v: a text that reads back as v.
static void comprueba_real(float v)
{
   const char *texto = web_real(v);
   comprueba(texto[0] != '\0' && utf8_sin_controles(texto), "web_real da un texto vacio o que no es UTF-8");
   float leido = std::strtof(texto, nullptr);
   if (std::isnan(v))
      comprueba(std::isnan(leido), "web_real de NaN no se lee como NaN");
   else
      comprueba(leido == v, "web_real no se lee como el mismo numero");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   static Poligono antes;
   static int32_t extremos_antes[4];
   antes = *web_caso();
   std::memcpy(extremos_antes, web_extremos(), sizeof extremos_antes);

   const char *ruta = escribe_temporal(datos, tam);
   if (ruta == nullptr)
      return 0;
   int cargado = web_carga(ruta, NOMBRE_FICHERO);
   borra_temporal();   // no scratch file left behind

   static LecturaPoligono l;
   lee_poligono_texto((const char *)datos, tam, LECTURA_PALABRA_ENTERA, l);
   comprueba(cargado == (l.fallo == LECTURA_BIEN), "web_carga y la lectura de palabras enteras discrepan");
   const char *texto = web_texto();
   comprueba(utf8_sin_controles(texto), "web_texto no es UTF-8 sin controles");
   if (!cargado) {
      comprueba(empieza_por(texto, NOMBRE_ESCRITO), "el rechazo de web_carga no empieza por el nombre");
      comprueba(std::memcmp(&antes, web_caso(), sizeof antes) == 0 &&
                   std::memcmp(extremos_antes, web_extremos(), sizeof extremos_antes) == 0,
                "un rechazo de web_carga cambia el caso");
      return 0;
   }
   comprueba(texto[0] == '\0', "web_carga acepta con un texto de fallo");

   // The case as the page reads it back.
   const Poligono *caso = web_caso();
   int n = entero_en(caso, "Poligono.num_vertices");
   comprueba(n == l.poligono.num_vertices && n >= 0 && n <= desplazamiento("MAX_VERTICES"),
             "web_caso no tiene la cuenta leida");
   for (int i = 0; i < n; i++)
      comprueba(entero_en(caso, "Poligono.x", i) == l.poligono.x[i] &&
                   entero_en(caso, "Poligono.y", i) == l.poligono.y[i],
                "web_caso no tiene los vertices leidos");
   const int32_t *extremos = web_extremos();
   for (int i = 0; i < 4; i++)
      comprueba(extremos[i] == l.extremo[i], "web_extremos no son los extremos leidos");

   pon_caso(*caso, extremos[0], extremos[1], extremos[2], extremos[3]);
   int convexo = web_calcula();
   const AnalisisConvexo *A = web_analisis();
   const ResultadoRecorte *R = web_resultado();
   comprueba(convexo == comprueba_convexidad(*caso), "web_calcula y es_convexo discrepan");
   comprueba(entero_en(A, "AnalisisConvexo.convexo") == convexo, "AnalisisConvexo.convexo no es lo que dio web_calcula");
   comprueba(entero_en(A, "AnalisisConvexo.num_aristas") == (n >= 2 ? n - 1 : 0), "el analisis no tiene n - 1 aristas");
   const char *no_convexo = web_texto_no_convexo(NOMBRE_FICHERO);
   comprueba(utf8_sin_controles(no_convexo), "web_texto_no_convexo no es UTF-8 sin controles");
   if (!convexo) {
      comprueba(empieza_por(no_convexo, NOMBRE_ESCRITO), "el rechazo por no convexo no empieza por el nombre");
      comprueba(entero_en(R, "ResultadoRecorte.num_aristas") == 0 && entero_en(R, "ResultadoRecorte.dentro") == 0,
                "un poligono rechazado con aristas o una parte dentro");
      return 0;
   }
   comprueba(no_convexo[0] == '\0', "un poligono convexo con texto de rechazo");
   comprueba_recorte(*caso, extremos[0], extremos[1], extremos[2], extremos[3], *R);

   // The pixels: each edge's midpoint, then PE and PL.
   int m = entero_en(R, "ResultadoRecorte.num_aristas");
   int tam_arista = desplazamiento("DetalleArista.tamano");
   const char *aristas = (const char *)R + desplazamiento("ResultadoRecorte.arista");
   const int32_t *pix = web_pixeles();
   for (int e = 0; e < m; e++) {
      const char *a = aristas + e * tam_arista;
      comprueba(pix[2 * e] == pixel_esperado(real_en(a, "DetalleArista.medio_x")) &&
                   pix[2 * e + 1] == pixel_esperado(real_en(a, "DetalleArista.medio_y")),
                "el pixel de un punto medio no es su truncamiento");
   }
   // PE and PL where they are drawn: the exact points' pixels (the clip's
   // checks compare those with the exact reference).
   comprueba(pix[2 * m] == R->pixeles.PE_x && pix[2 * m + 1] == R->pixeles.PE_y && pix[2 * m + 2] == R->pixeles.PL_x &&
                pix[2 * m + 3] == R->pixeles.PL_y,
             "los pixeles de PE o PL no son los del recorte");

   // The numbers the page writes.
   comprueba_real(real_en(R, "ResultadoRecorte.tE"));
   comprueba_real(real_en(R, "ResultadoRecorte.tL"));
   comprueba_real(real_en(R, "ResultadoRecorte.PE_x"));
   comprueba_real(real_en(R, "ResultadoRecorte.PL_y"));
   if (m > 0)
      comprueba_real(real_en(aristas, "DetalleArista.t"));
   comprueba(web_campo("ResultadoRecorte.no_existe") == -1, "web_campo da un campo que no existe");

   // Drags as the page makes them, writing the endpoints into the module's
   // memory: P1 onto each of the first vertices, then the segment along each
   // of the first edges (points of the outline: the corner cases).
   int32_t *escritos = web_extremos();
   int arrastres = n < 8 ? n : 8;
   for (int k = 0; k < 2 * arrastres; k++) {
      int i = k % arrastres;
      if (k >= arrastres) {
         escritos[0] = caso->x[i];
         escritos[1] = caso->y[i];
         i = (i + 1 < n) ? i + 1 : 0;
      }
      escritos[2] = caso->x[i];
      escritos[3] = caso->y[i];
      comprueba(web_calcula() == convexo, "web_calcula cambia de veredicto de convexidad al mover los extremos");
      comprueba_recorte(*caso, escritos[0], escritos[1], escritos[2], escritos[3], *R);
   }
   return 0;
}
