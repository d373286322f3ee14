// Fuzz target "cargador": arbitrary bytes as a polygon file, through the
// window program's path: the loader carga_poligono, the convexity test and,
// for a polygon it accepts, the clip. Checks that the held polygon stays
// within its arrays, that the reader gives the loader's numbers from memory
// too, from a stream cut in two as in one piece, and in its whole-word mode
// accepts no more than the loader, and the clip's checks of comun_fuzz.h.
#include <cstdint>
#include <cstdio>   // Required for: fmemopen(), fclose()
#include <string>

#include "app/cargador.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/lectura.h"
#include "app/nucleo/recorte.h"
#include "tests/fuzz/comun_fuzz.h"

extern const char *const NOMBRE_OBJETIVO = "fuzz_cargador";

// A held endpoint as the run's integer: a float field is truncated (as the
// run does), an integer one taken as it is (one of the two is unused).
[[maybe_unused]] static int extremo_entero(float v)
{
   return trunca_coordenada(v);
}

[[maybe_unused]] static int extremo_entero(int32_t v)
{
   return v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   const char *ruta = escribe_temporal(datos, tam);
   if (ruta == nullptr)
      return 0;
   int cargado = carga_poligono(ruta);
   borra_temporal();   // no scratch file left behind

   static LecturaPoligono en_memoria, palabra_entera;
   const char *bytes = (const char *)datos;
   lee_poligono_texto(bytes, tam, LECTURA_COMO_I, en_memoria);
   comprueba((en_memoria.fallo == LECTURA_BIEN) == (cargado == 1), "la lectura en memoria y el cargador discrepan");
   // The file reader takes its stream in pieces of PIEZA bytes: after the
   // blanks that end a piece at byte tam / 2, the bytes read from a stream
   // as from memory, and as they read alone but for the first line's columns.
   const size_t PIEZA = 16384;
   size_t mitad = tam / 2;
   size_t blancos = (PIEZA - mitad % PIEZA) % PIEZA;
   static std::string rellenos;
   rellenos.assign(blancos, ' ');
   rellenos.append(bytes, tam);
   if (!rellenos.empty()) {
      static LecturaPoligono en_dos, rellenos_en_memoria;
      lee_poligono_texto(rellenos.data(), rellenos.size(), LECTURA_COMO_I, rellenos_en_memoria);
      FILE *f = fmemopen(rellenos.data(), rellenos.size(), "r");
      comprueba(f != nullptr, "fmemopen falla");
      comprueba(lee_poligono_fichero(f, LECTURA_COMO_I, en_dos) == 1, "la lectura de un flujo en memoria falla");
      std::fclose(f);
      comprueba(en_dos.fallo == rellenos_en_memoria.fallo && en_dos.linea == rellenos_en_memoria.linea &&
                   en_dos.columna == rellenos_en_memoria.columna &&
                   en_dos.pares_leidos == rellenos_en_memoria.pares_leidos,
                "la lectura en dos trozos no es la de uno");
      if (en_dos.fallo == LECTURA_BIEN) {
         bool iguales = en_dos.poligono.num_vertices == en_memoria.poligono.num_vertices;
         for (int i = 0; iguales && i < en_dos.poligono.num_vertices; i++)
            iguales = en_dos.poligono.x[i] == en_memoria.poligono.x[i] && en_dos.poligono.y[i] == en_memoria.poligono.y[i];
         for (int i = 0; iguales && i < 4; i++)
            iguales = en_dos.extremo[i] == en_memoria.extremo[i];
         comprueba(iguales, "la lectura en dos trozos da otros numeros");
      }
      comprueba(en_dos.fallo == en_memoria.fallo && en_dos.linea == en_memoria.linea &&
                   en_dos.columna == en_memoria.columna + (en_memoria.linea == 1 ? (int64_t)blancos : 0),
                "los blancos delante cambian la lectura");
   }
   lee_poligono_texto(bytes, tam, LECTURA_PALABRA_ENTERA, palabra_entera);
   if (palabra_entera.fallo == LECTURA_BIEN)
      comprueba(cargado == 1, "la lectura de palabras enteras acepta lo que el cargador no");
   if (!cargado)
      return 0;
   comprueba(en_memoria.poligono.num_vertices == poligono.num_vertices, "otra cuenta en memoria");
   for (int i = 0; i < poligono.num_vertices; i++)
      comprueba(en_memoria.poligono.x[i] == poligono.x[i] && en_memoria.poligono.y[i] == poligono.y[i],
                "otro vertice en memoria");
   comprueba(poligono.num_vertices >= 0 && poligono.num_vertices <= MAX_VERTICES,
             "num_vertices fuera de 0 .. MAX_VERTICES");

   // As the run does it: the held endpoints as integers, the convexity
   // test, then the clip.
   int x0 = extremo_entero(segmento.x0), y0 = extremo_entero(segmento.y0);
   int x1 = extremo_entero(segmento.x1), y1 = extremo_entero(segmento.y1);
   pon_caso(poligono, x0, y0, x1, y1);
   if (!comprueba_convexidad(poligono))
      return 0;   // the run refuses it: nothing is clipped
   static ResultadoRecorte r;
   recorta_segmento(poligono, x0, y0, x1, y1, r);
   comprueba_recorte(poligono, x0, y0, x1, y1, r);
   return 0;
}
