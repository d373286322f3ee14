// The one reader of the polygon file (app/nucleo/lectura.h) against a model
// of fscanf's "%i" (sscanf "%lli" token after token) on seeded random files:
// in the loader's mode it accepts exactly what the model reads, with the same
// numbers, and so does carga_poligono; in the tool's whole-word mode its only
// extra refusals are numbers glued to other bytes. Also where a fault is
// placed, input given in pieces, and columns past 2^31. A failing case prints
// its seed and the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/cli/comprobacion.h"
#include "app/nucleo/lectura.h"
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

// The reading's numbers in the model's order.
std::vector<int32_t> numeros_de(const LecturaPoligono &l)
{
   std::vector<int32_t> v = {l.poligono.num_vertices};
   for (int i = 0; i < l.poligono.num_vertices; i++) {
      v.push_back(l.poligono.x[i]);
      v.push_back(l.poligono.y[i]);
   }
   for (int i = 0; i < 4; i++) v.push_back(l.extremo[i]);
   return v;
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
   ASSERT_EQ(segmento.x0, (float)m[e]);
   ASSERT_EQ(segmento.y0, (float)m[e + 1]);
   ASSERT_EQ(segmento.x1, (float)m[e + 2]);
   ASSERT_EQ(segmento.y1, (float)m[e + 3]);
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

// Where the reader places a fault: line and column of the word, in bytes,
// and the word; the pairs read before it.
TEST(Lectura, LineaYColumna)
{
   struct Caso {
      std::string texto;
      ModoLectura modo;
      FalloLectura fallo;
      int64_t linea, columna;
      const char *palabra;
      int pares;
   };
   const ModoLectura I = LECTURA_COMO_I, P = LECTURA_PALABRA_ENTERA;
   const Caso casos[] = {
      {"", P, LECTURA_VACIO, 1, 1, "", 0},
      {" \n\t", I, LECTURA_VACIO, 2, 2, "", 0},
      {"4\n0 0\n10 0\n\t5 x5\n", P, LECTURA_NO_ENTERO, 4, 4, "x5", 2},
      {"4\r\n0 0\r\n10 0\r\n", P, LECTURA_FALTAN_VERTICES, 4, 1, "", 2},
      {"  501 0 0", P, LECTURA_DEMASIADOS, 1, 3, "501", 0},
      {"4 0 0 1 0 1 1 0 0 0 0 5", P, LECTURA_FALTAN_EXTREMOS, 1, 24, "", 1},
      {"4 0 0 1 0 1 1 0 0 0 0 5 -2147483649", P, LECTURA_NUMERO_GRANDE, 1, 25, "-2147483649", 1},
      {"-99999999999 1 2", P, LECTURA_CUENTA_NEGATIVA, 1, 1, "-99999999999", 0},
      {"99999999999 1 2", I, LECTURA_DEMASIADOS, 1, 1, "99999999999", 0},
      {"4 0 0 1 0 1 1 0 0 0 0 5 5junk", P, LECTURA_BIEN, 1, 25, "5junk", 2},
      // "12abc": a fault at the whole word, or 12 and then a fault at "abc".
      {"1 12abc 0 0 0 0 0", P, LECTURA_NO_ENTERO, 1, 3, "12abc", 0},
      {"1 12abc 0 0 0 0 0", I, LECTURA_NO_ENTERO, 1, 5, "abc", 0},
      {"1 08 0 0 0 0", P, LECTURA_NO_ENTERO, 1, 3, "08", 0},
      {"- 1", I, LECTURA_NO_ENTERO, 1, 1, "-", 0},
      {std::string("1 0 \0\0", 6), P, LECTURA_NO_ENTERO, 1, 5, "\\x00\\x00", 0},
      {"0 1 2 3", I, LECTURA_FALTAN_EXTREMOS, 1, 8, "", 1},
   };
   static LecturaPoligono l;
   for (const Caso &k : casos) {
      SCOPED_TRACE(k.texto);
      lee_poligono_texto(k.texto.data(), k.texto.size(), k.modo, l);
      EXPECT_EQ(l.fallo, k.fallo);
      EXPECT_EQ(l.linea, k.linea);
      EXPECT_EQ(l.columna, k.columna);
      EXPECT_STREQ(l.palabra, k.palabra);
      EXPECT_EQ(l.pares_leidos, k.pares);
   }
}

// The same input cut into pieces of any size reads as the whole, and the
// reader takes no byte past the word after the last number.
TEST(Lectura, EnTrozosIgualQueEntero)
{
   const std::string textos[] = {
      "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n",
      "4 010 0x10 0X1f -0x2 +7 -010 010 0x10 0 0 0 0 resto",
      "1 0x 5 1 2 3 4tail more",
      "4 0 0 1 0 1 1 0 0 0 0 5 -2147483649",
      "1 12abc 0 0 0 0 0",
   };
   static LecturaPoligono entero;
   static LectorPoligono l;
   for (const std::string &t : textos) {
      for (ModoLectura modo : {LECTURA_COMO_I, LECTURA_PALABRA_ENTERA}) {
         lee_poligono_texto(t.data(), t.size(), modo, entero);
         for (size_t trozo = 1; trozo <= t.size(); trozo++) {
            SCOPED_TRACE(testing::Message() << t << " in pieces of " << trozo << ", mode " << modo);
            lector_empieza(l, modo);
            size_t usados = 0;
            for (size_t i = 0; i < t.size() && !lector_terminado(l); i += trozo)
               usados += lector_trozo(l, t.data() + i, std::min(trozo, t.size() - i));
            lector_fin(l);
            ASSERT_EQ(l.r.fallo, entero.fallo);
            ASSERT_EQ(numeros_de(l.r), numeros_de(entero));
            ASSERT_EQ(l.r.linea, entero.linea);
            ASSERT_EQ(l.r.columna, entero.columna);
            ASSERT_STREQ(l.r.palabra, entero.palabra);
            // After the word that follows the last number nothing is taken.
            if (entero.fallo == LECTURA_BIEN) {
               size_t fin = t.find_first_of(" \n", t.size() - std::string(entero.palabra).size() - 1);
               ASSERT_LE(usados, fin == std::string::npos ? t.size() : fin);
            }
         }
      }
   }
}

// A line of more than 2^31 blanks: the column is counted in 64 bits (a
// 32-bit counter would wrap to a negative column, undefined behaviour).
TEST(Lectura, ColumnaMasAllaDeDosALaTreintaYUno)
{
   static LectorPoligono l;
   lector_empieza(l, LECTURA_PALABRA_ENTERA);
   const std::string blancos(1 << 22, ' ');
   const int64_t vueltas = ((int64_t)1 << 31) / (int64_t)blancos.size() + 1;
   for (int64_t i = 0; i < vueltas; i++)
      ASSERT_EQ(lector_trozo(l, blancos.data(), blancos.size()), blancos.size());
   lector_trozo(l, "x", 1);
   lector_fin(l);
   EXPECT_EQ(l.r.fallo, LECTURA_NO_ENTERO);
   EXPECT_EQ(l.r.linea, 1);
   EXPECT_EQ(l.r.columna, vueltas * (int64_t)blancos.size() + 1);
   EXPECT_GT(l.r.columna, (int64_t)INT32_MAX);
   EXPECT_STREQ(l.r.palabra, "x");
}
