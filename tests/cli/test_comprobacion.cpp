// The one reader of the polygon file (app/nucleo/lectura.h) against a model
// of fscanf's "%i" (sscanf "%lli" token after token) on seeded random files:
// in the loader's mode it accepts exactly what the model reads, with the same
// numbers, and so does carga_poligono; in the tool's whole-word mode (through
// comprueba_fichero) its only extra refusals are numbers glued to other
// bytes. A failing case prints its seed and the file. The reader's own cases
// are in tests/unit/test_lectura.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/nucleo/comprobacion.h"
#include "app/nucleo/lectura.h"
#include "app/cargador.h"
#include "app/nucleo/poligono.h"
#include "tests/unit/apoyo.h"   // Required for: numeros_de()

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

// What fscanf's "%i" makes of a file, read as the loader's steps say, with
// the loader's refusals: a number outside 32 bits, a count out of 0..500.
struct Modelo {
   bool leido = false;
   bool pegado = false;     // a number before the last ends on a byte that is no blank
   std::vector<int32_t> numeros;   // count, vertices, endpoints
};

bool blanco(char c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

Modelo modelo_i(const std::string &texto)
{
   Modelo m;
   const char *p = texto.c_str();
   long long total = 1;
   for (long long k = 0; k < total; k++) {
      long long v = 0;
      int usados = 0;
      if (std::sscanf(p, "%lli%n", &v, &usados) != 1) return m;
      if (v < INT32_MIN || v > INT32_MAX) return m;
      p += usados;
      if (k == 0) {
         if (v < 0 || v > MAX_VERTICES) return m;
         total = 1 + 2 * v + 4;
      }
      if (k + 1 < total && *p != '\0' && !blanco(*p)) m.pegado = true;
      m.numeros.push_back((int32_t)v);
   }
   m.leido = true;
   return m;
}

// The held polygon and segment against the model's numbers: the segment is
// held as floats.
void espera_cargados(const std::vector<int32_t> &m)
{
   ASSERT_EQ(poligono.num_vertices, m[0]);
   for (int i = 0; i < poligono.num_vertices; i++) {
      ASSERT_EQ(poligono.x[i], m[1 + 2 * i]) << i;
      ASSERT_EQ(poligono.y[i], m[2 + 2 * i]) << i;
   }
   size_t e = 1 + 2 * (size_t)m[0];
   ASSERT_EQ(segmento.x0, m[e]);
   ASSERT_EQ(segmento.y0, m[e + 1]);
   ASSERT_EQ(segmento.x1, m[e + 2]);
   ASSERT_EQ(segmento.y1, m[e + 3]);
}

}  // namespace

TEST(Lectura, ConcuerdaConElModeloDeI)
{
   static LecturaPoligono l;
   static Comprobacion c;
   int aceptados = 0, rechazados = 0, solo_palabra_entera = 0;
   for (unsigned semilla = 1; semilla <= 3000; semilla++) {
      Generador g{std::mt19937(semilla), {}};
      std::string texto = g.fichero();
      SCOPED_TRACE(testing::Message() << "seed " << semilla << ", file:\n" << texto);
      Modelo m = modelo_i(texto);

      lee_poligono_texto(texto.data(), texto.size(), LECTURA_COMO_I, l);
      ASSERT_EQ(l.fallo == LECTURA_BIEN, m.leido) << "fault " << l.fallo;
      std::string ruta = escribe(texto);
      int carga = carga_poligono(ruta.c_str());
      comprueba_fichero(ruta.c_str(), c);
      std::remove(ruta.c_str());
      ASSERT_EQ(carga, m.leido ? 1 : 0);
      ASSERT_EQ(c.apertura, APERTURA_BIEN);
      if (!m.leido) {
         rechazados++;
         ASSERT_NE(c.lectura.fallo, LECTURA_BIEN);
         continue;
      }
      ASSERT_EQ(numeros_de(l), m.numeros);
      espera_cargados(m.numeros);
      if (HasFatalFailure()) return;
      if (m.pegado) {
         // Only a word that is not one whole number may be refused here.
         solo_palabra_entera++;
         ASSERT_EQ(c.lectura.fallo, LECTURA_NO_ENTERO);
      } else {
         aceptados++;
         ASSERT_EQ(c.lectura.fallo, LECTURA_BIEN);
         ASSERT_EQ(numeros_de(c.lectura), m.numeros);
      }
   }
   // The sweep reaches every branch.
   EXPECT_GT(aceptados, 100);
   EXPECT_GT(rechazados, 100);
   EXPECT_GT(solo_palabra_entera, 10);
}
