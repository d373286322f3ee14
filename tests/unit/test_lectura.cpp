// The reader of the polygon file (app/nucleo/lectura.h): where a fault is
// placed and why, input given in pieces of any size, and columns past 2^31.
// Its agreement with a model of "%i" on random files is checked in
// tests/cli/test_comprobacion.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The same input cut into pieces of any size reads as the whole, and the
// reader takes no byte past the word after the last number.
TEST(Lector, EnTrozosIgualQueEntero)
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
TEST(Lector, ColumnaMasAllaDeDosALaTreintaYUno)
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
