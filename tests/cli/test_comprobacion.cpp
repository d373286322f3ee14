// The tool's checking reader against the program's loader on seeded random
// files: whatever the checker accepts, carga_poligono loads with the same
// numbers; whatever the loader refuses, the checker refuses too; and the
// checker's only extra refusals are words that are not one whole number.
// A failing case prints its seed and the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

#include "app/cli/comprobacion.h"
#include "app/nucleo/poligono.h"

namespace {

const char *const NUMEROS_RAROS[] = {
   "010", "0x1F", "0X1f", "0x", "+7", "-0", "-0x10", "2147483647", "-2147483648",
   "2147483648", "-2147483649", "3000000000", "99999999999999999999", "0777",
};
const char *const BASURA[] = {"08", "12abc", "abc", "-", "+", "1.5", "0xg", "7,", "--3", "0x 5"};
const char *const BLANCOS[] = {" ", "  ", "\n", "\t", "\r\n", " \n\n "};

struct Generador {
   std::mt19937 azar;
   std::string s;

   int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); }

   void blanco() { s += BLANCOS[entre(0, 5)]; }

   void numero()
   {
      int tipo = entre(0, 99);
      if (tipo < 80) s += std::to_string(entre(-3000, 3000));
      else if (tipo < 95) s += NUMEROS_RAROS[entre(0, 13)];
      else s += BASURA[entre(0, 9)];
      blanco();
   }

   std::string fichero()
   {
      s.clear();
      if (entre(0, 9) == 0) blanco();
      int cuenta = entre(0, 7);
      int tipo = entre(0, 19);
      if (tipo == 0) s += "501";
      else if (tipo == 1) s += "-1";
      else if (tipo == 2) s += BASURA[entre(0, 9)];
      else s += std::to_string(cuenta);
      blanco();
      int pares = cuenta + 2 + (entre(0, 4) == 0 ? entre(-3, 1) : 0);
      for (int i = 0; i < 2 * pares; i++) numero();
      if (entre(0, 3) == 0) s += "resto del fichero 12abc";
      return s;
   }
};

std::string escribe(const std::string &texto)
{
   char ruta[] = "/tmp/comprobacion_XXXXXX";
   int fd = mkstemp(ruta);
   FILE *f = fdopen(fd, "wb");
   std::fwrite(texto.data(), 1, texto.size(), f);
   std::fclose(f);
   return ruta;
}

}  // namespace

TEST(Comprobacion, ConcuerdaConElCargador)
{
   static Comprobacion c;
   int aceptados = 0, rechazados = 0, solo_comprobador = 0;
   for (unsigned semilla = 1; semilla <= 3000; semilla++) {
      Generador g{std::mt19937(semilla), {}};
      std::string texto = g.fichero();
      std::string ruta = escribe(texto);
      comprueba_fichero(ruta.c_str(), c);
      int carga = carga_poligono(ruta.c_str());
      std::remove(ruta.c_str());
      SCOPED_TRACE(testing::Message() << "seed " << semilla << ", file:\n" << texto);

      if (c.fallo == FICHERO_BIEN) {
         aceptados++;
         ASSERT_EQ(carga, 1);
         ASSERT_EQ(poligono.num_vertices, c.cuenta);
         for (int i = 0; i < c.cuenta; i++) {
            ASSERT_EQ(poligono.x[i], c.x[i]) << i;
            ASSERT_EQ(poligono.y[i], c.y[i]) << i;
         }
         ASSERT_EQ(segmento.x0, (float)c.extremo[0]);
         ASSERT_EQ(segmento.y0, (float)c.extremo[1]);
         ASSERT_EQ(segmento.x1, (float)c.extremo[2]);
         ASSERT_EQ(segmento.y1, (float)c.extremo[3]);
      } else if (carga == 1) {
         // Only a word that is not one whole number may be refused here.
         solo_comprobador++;
         ASSERT_EQ(c.fallo, FICHERO_NO_ENTERO);
      } else {
         rechazados++;
      }
   }
   // The sweep reaches every branch.
   EXPECT_GT(aceptados, 100);
   EXPECT_GT(rechazados, 100);
   EXPECT_GT(solo_comprobador, 10);
}

// Where the checker places a fault: line and column of the word, in bytes.
TEST(Comprobacion, LineaYColumna)
{
   struct Caso {
      const char *texto;
      FalloFichero fallo;
      int linea, columna;
      const char *palabra;
   };
   const Caso casos[] = {
      {"", FICHERO_VACIO, 1, 1, ""},
      {"4\n0 0\n10 0\n\t5 x5\n", FICHERO_NO_ENTERO, 4, 4, "x5"},
      {"4\r\n0 0\r\n10 0\r\n", FICHERO_FALTAN_VERTICES, 4, 1, ""},
      {"  501 0 0", FICHERO_DEMASIADOS, 1, 3, "501"},
      {"4 0 0 1 0 1 1 0 0 0 0 5", FICHERO_FALTAN_EXTREMOS, 1, 24, ""},
      {"4 0 0 1 0 1 1 0 0 0 0 5 -2147483649", FICHERO_NUMERO_GRANDE, 1, 25, "-2147483649"},
      {"-99999999999 1 2", FICHERO_CUENTA_NEGATIVA, 1, 1, "-99999999999"},
      {"4 0 0 1 0 1 1 0 0 0 0 5 5junk", FICHERO_BIEN, 1, 25, "5junk"},
   };
   static Comprobacion c;
   for (const Caso &k : casos) {
      SCOPED_TRACE(k.texto);
      std::string ruta = escribe(k.texto);
      comprueba_fichero(ruta.c_str(), c);
      std::remove(ruta.c_str());
      EXPECT_EQ(c.fallo, k.fallo);
      EXPECT_EQ(c.linea, k.linea);
      EXPECT_EQ(c.columna, k.columna);
      EXPECT_STREQ(c.palabra, k.palabra);
   }
}
