// The reader of the polygon file (app/nucleo/lectura.h): where a fault is
// placed and why, a stream read in pieces as memory is, read no further
// than the outcome, and columns past 2^31.
// Its agreement with a model of "%i" on random files is checked in
// tests/cli/test_comprobacion.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>    // Required for: fopencookie(), fclose()
#include <sys/types.h>   // Required for: ssize_t
#include <cstring>   // Required for: memset()
#include <string>
#include <vector>

#include "app/nucleo/lectura.h"
#include "tests/unit/apoyo.h"   // Required for: numeros_de()

// Where the reader places a fault: line and column of the word, in bytes,
// and the word; the pairs read before it.
TEST(Lector, LineaYColumna)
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

// A stream that serves `texto` and then, when `tras` is given, that word
// over and over, up to `tope` bytes in all; `servidos` counts what was read
// from it.
struct Flujo {
   std::string texto;
   std::string tras;
   uint64_t tope;
   uint64_t servidos;
};

static ssize_t lee_flujo(void *cookie, char *buf, size_t n)
{
   Flujo &f = *(Flujo *)cookie;
   size_t dado = 0;
   while (dado < n && f.servidos < f.tope) {
      char c;
      if (f.servidos < f.texto.size())
         c = f.texto[f.servidos];
      else if (!f.tras.empty())
         c = f.tras[(f.servidos - f.texto.size()) % f.tras.size()];
      else
         break;
      buf[dado++] = c;
      f.servidos++;
   }
   return (ssize_t)dado;
}

static FILE *abre_flujo(Flujo &f)
{
   cookie_io_functions_t funciones = {lee_flujo, nullptr, nullptr, nullptr};
   return fopencookie(&f, "r", funciones);
}

// The file reader takes its stream in pieces of 16 KiB: a text put after
// 16384 - k blanks is cut at its byte k. Cut at every byte, in both modes, it
// reads as the same bytes read from memory, and as the text alone but for
// the columns of its first line.
TEST(Lector, DelFicheroComoDeMemoria)
{
   const size_t TROZO = 16384;
   const std::string textos[] = {
      "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n",
      "4 010 0x10 0X1f -0x2 +7 -010 010 0x10 0 0 0 0 resto",
      "1 0x 5 1 2 3 4tail more",
      "4 0 0 1 0 1 1 0 0 0 0 5 -2147483649",
      "1 12abc 0 0 0 0 0",
   };
   static LecturaPoligono solo, en_memoria, del_fichero;
   for (const std::string &t : textos) {
      for (ModoLectura modo : {LECTURA_COMO_I, LECTURA_PALABRA_ENTERA}) {
         lee_poligono_texto(t.data(), t.size(), modo, solo);
         for (size_t k = 0; k <= t.size(); k++) {
            SCOPED_TRACE(testing::Message() << t << " cut at byte " << k << ", mode " << modo);
            const size_t blancos = TROZO - k;
            Flujo f = {std::string(blancos, ' ') + t, "", UINT64_MAX, 0};
            lee_poligono_texto(f.texto.data(), f.texto.size(), modo, en_memoria);
            FILE *flujo = abre_flujo(f);
            ASSERT_NE(flujo, nullptr);
            ASSERT_EQ(lee_poligono_fichero(flujo, modo, del_fichero), 1);
            fclose(flujo);
            ASSERT_EQ(del_fichero.fallo, en_memoria.fallo);
            ASSERT_EQ(numeros_de(del_fichero), numeros_de(en_memoria));
            ASSERT_EQ(del_fichero.linea, en_memoria.linea);
            ASSERT_EQ(del_fichero.columna, en_memoria.columna);
            ASSERT_STREQ(del_fichero.palabra, en_memoria.palabra);
            ASSERT_EQ(del_fichero.pares_leidos, en_memoria.pares_leidos);
            ASSERT_EQ(del_fichero.fallo, solo.fallo);
            ASSERT_EQ(numeros_de(del_fichero), numeros_de(solo));
            ASSERT_EQ(del_fichero.linea, solo.linea);
            ASSERT_EQ(del_fichero.columna, solo.columna + (solo.linea == 1 ? (int64_t)blancos : 0));
            ASSERT_STREQ(del_fichero.palabra, solo.palabra);
         }
      }
   }
}

// Once the outcome is known the reader wants no more: a stream that goes on
// and on after the last number (or after a fault) is read no further than
// the piece that held the outcome.
TEST(Lector, NoLeeMasAllaDelDesenlace)
{
   const uint64_t TOPE = (uint64_t)1 << 24;
   const struct {
      const char *texto;
      FalloLectura fallo;
   } casos[] = {
      {"4 0 0 1 0 1 1 0 0 0 0 5 5", LECTURA_BIEN},
      {"4 0 0 1 0 1 1 0 0 0 0 5 5tail", LECTURA_BIEN},
      {"4 0 0 1 x", LECTURA_NO_ENTERO},
      {"501", LECTURA_DEMASIADOS},
   };
   static LecturaPoligono l;
   for (const auto &c : casos) {
      for (ModoLectura modo : {LECTURA_COMO_I, LECTURA_PALABRA_ENTERA}) {
         SCOPED_TRACE(testing::Message() << c.texto << ", mode " << modo);
         Flujo f = {c.texto, " 7 more\n", TOPE, 0};
         FILE *flujo = abre_flujo(f);
         ASSERT_NE(flujo, nullptr);
         ASSERT_EQ(lee_poligono_fichero(flujo, modo, l), 1);
         fclose(flujo);
         EXPECT_EQ(l.fallo, c.fallo);
         EXPECT_LE(f.servidos, (uint64_t)65536);
      }
   }
}

// A line of more than 2^31 blanks: the column is counted in 64 bits (a
// 32-bit counter would wrap to a negative column, undefined behaviour).
TEST(Lector, ColumnaMasAllaDeDosALaTreintaYUno)
{
   const uint64_t blancos = ((uint64_t)1 << 31) + ((uint64_t)1 << 22);
   Flujo f = {"", "", blancos + 1, 0};
   static LecturaPoligono l;
   // The stream serves blanks, then "x" as its last byte.
   struct Blancos {
      static ssize_t lee(void *cookie, char *buf, size_t n)
      {
         Flujo &f = *(Flujo *)cookie;
         uint64_t quedan = f.tope - f.servidos;
         size_t dado = (size_t)std::min<uint64_t>(n, quedan);
         memset(buf, ' ', dado);
         if (dado > 0 && f.servidos + dado == f.tope)
            buf[dado - 1] = 'x';
         f.servidos += dado;
         return (ssize_t)dado;
      }
   };
   cookie_io_functions_t funciones = {Blancos::lee, nullptr, nullptr, nullptr};
   FILE *flujo = fopencookie(&f, "r", funciones);
   ASSERT_NE(flujo, nullptr);
   ASSERT_EQ(lee_poligono_fichero(flujo, LECTURA_PALABRA_ENTERA, l), 1);
   fclose(flujo);
   EXPECT_EQ(f.servidos, blancos + 1);
   EXPECT_EQ(l.fallo, LECTURA_NO_ENTERO);
   EXPECT_EQ(l.linea, 1);
   EXPECT_EQ(l.columna, (int64_t)blancos + 1);
   EXPECT_GT(l.columna, (int64_t)INT32_MAX);
   EXPECT_STREQ(l.palabra, "x");
}
