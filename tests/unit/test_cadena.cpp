// The fixed-capacity string record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/cadena.h"

namespace {

// Invariant of every record: texto[longitud] is the first NUL.
void comprueba_invariante(const Cadena &c)
{
   // strlen stops at the first NUL, so equality rules out both an earlier NUL and a length that
   // falls short of the end.
   EXPECT_EQ(c.longitud, strlen(c.texto));
   EXPECT_EQ(0, c.cursor);
}

// Fills the bytes after the NUL with non-zero values, to show whether a function looks past the
// end of the text. For "hola" the NUL stays at index 4 and indices 5 to 99 are filled.
Cadena con_basura_tras_nul(const char *s)
{
   Cadena c = cadena_de_texto(s);
   for (int i = c.longitud + 1; i < 100; i++) c.texto[i] = (char)(0x40 + i % 26);
   return c;
}

}  // namespace

TEST(Cadena, Vacia)
{
   Cadena c = cadena_vacia();
   for (int i = 0; i < 100; i++) ASSERT_EQ(0, c.texto[i]);
   EXPECT_EQ(0, c.longitud);
   EXPECT_EQ(0, c.cursor);
}

TEST(Cadena, DeTextoCortaANoventaYNueve)
{
   struct Caso { size_t largo; int esperado; };
   // The record has 100 bytes and one is for the NUL, so 99 characters fit whole and 100 lose the
   // last one.
   const Caso casos[] = {{0, 0}, {1, 1}, {98, 98}, {99, 99}, {100, 99}, {120, 99}, {5000, 99}};
   for (const Caso &k : casos) {
      std::string s(k.largo, 'q');
      // The empty case is left out because it has no first character to replace.
      if (k.largo > 0) s[0] = '\xA4';   // bytes above 127 go through unaltered
      Cadena c = cadena_de_texto(s.c_str());
      EXPECT_EQ(k.esperado, c.longitud) << k.largo;
      EXPECT_EQ(0, std::memcmp(c.texto, s.data(), k.esperado));
      comprueba_invariante(c);
   }
   EXPECT_EQ(1, cadena_igual(cadena_de_texto(""), cadena_vacia()));
   EXPECT_STREQ("", cadena_de_texto("").texto);
}

TEST(Cadena, CopiaPoneCursorACero)
{
   Cadena a = con_basura_tras_nul("hola");
   // A non-zero cursor, so that a plain copy of the whole record would fail the check below.
   a.cursor = 9;
   Cadena b = cadena_copia(a);
   EXPECT_EQ(0, b.cursor);
   EXPECT_EQ(4, b.longitud);
   // All 100 bytes are compared, so the copy must carry the filler after the NUL too, not just the
   // text.
   EXPECT_EQ(0, std::memcmp(a.texto, b.texto, 100));
}

TEST(Cadena, Igual)
{
   struct Caso { const char *a, *b; int igual; };
   // The prefix pair appears in both orders, so a comparison that stops at the end of either text
   // fails one of them.
   const Caso casos[] = {
      {"abc", "abc", 1}, {"abc", "abd", 0}, {"abc", "ab", 0}, {"ab", "abc", 0},
      {"", "", 1}, {"\xA4", "\xA4", 1}, {"\xA4", "n", 0},
   };
   for (const Caso &k : casos)
      EXPECT_EQ(k.igual, cadena_igual(cadena_de_texto(k.a), cadena_de_texto(k.b))) << k.a << " / " << k.b;
   // Bytes after the NUL and the cursor take no part.
   Cadena a = con_basura_tras_nul("abc"), b = cadena_de_texto("abc");
   a.cursor = 3;
   EXPECT_EQ(1, cadena_igual(a, b));
}

TEST(Cadena, AnadeHastaNoventaYOcho)
{
   Cadena c = cadena_vacia();
   // The length is checked at each step, up to 98, the last one that cadena_anade reaches.
   for (int i = 0; i < 98; i++) {
      c = cadena_anade(c, (char)('a' + i % 26));
      ASSERT_EQ(i + 1, c.longitud);
   }
   comprueba_invariante(c);
   // At 98 characters another one is ignored and the whole record stays the same, although
   // cadena_de_texto accepts 99.
   Cadena llena = cadena_anade(c, 'z');
   EXPECT_EQ(98, llena.longitud);
   EXPECT_EQ(0, std::memcmp(c.texto, llena.texto, 100));
   // One built from a 99-character text is full too.
   Cadena de99 = cadena_de_texto(std::string(99, 'x').c_str());
   // A length of 99 is already past the limit of 98, so a test for exactly 98 would let this
   // character in.
   EXPECT_EQ(99, cadena_anade(de99, 'y').longitud);
   // Any byte is stored as it is.
   Cadena n = cadena_anade(cadena_de_texto("ma"), '\xA4');
   EXPECT_STREQ("ma\xA4", n.texto);
   comprueba_invariante(n);
}

TEST(Cadena, BorraUltimo)
{
   Cadena c = cadena_borra_ultimo(cadena_de_texto("abc"));
   EXPECT_STREQ("ab", c.texto);
   EXPECT_EQ(2, c.longitud);
   comprueba_invariante(c);
   // Deleting from an empty record must leave the length at 0, not take it to -1.
   Cadena v = cadena_borra_ultimo(cadena_vacia());
   EXPECT_EQ(0, v.longitud);
   EXPECT_STREQ("", v.texto);
   // The caller's record is left as it was.
   Cadena orig = cadena_de_texto("xy");
   // The result is dropped on purpose: only the effect on the argument matters here.
   cadena_borra_ultimo(orig);
   EXPECT_STREQ("xy", orig.texto);
}

TEST(Cadena, DeEntero)
{
   struct Caso { int32_t n; const char *texto; };
   // Zero is a number but negatives give "N/A". The lowest int32_t is written as a subtraction
   // because 2147483648 does not fit in an int.
   const Caso casos[] = {
      {7, "7"}, {50, "50"}, {1000, "1000"}, {2047, "2047"}, {2147483647, "2147483647"},
      {0, "0"}, {-1, "N/A"}, {-2147483647 - 1, "N/A"},
      {9, "9"}, {10, "10"}, {99, "99"}, {100, "100"}, {999999999, "999999999"}, {1000000000, "1000000000"},
   };
   for (const Caso &k : casos) {
      Cadena c = cadena_de_entero(k.n);
      EXPECT_STREQ(k.texto, c.texto) << k.n;
      // This covers "N/A" as well, whose length must be 3.
      comprueba_invariante(c);
   }
   // Every power of ten and its neighbours, where a digit count could slip.
   for (int64_t p = 10; p <= 1000000000; p *= 10)
      for (int64_t d = -1; d <= 1; d++) {
         // p is 64 bits wide because the loop ends by reaching 10000000000. The values converted
         // go no higher than 1000000001, so the cast loses nothing; p = 10 tries 9, 10 and 11.
         int32_t n = (int32_t)(p + d);
         EXPECT_EQ(std::to_string(n), cadena_de_entero(n).texto);
      }
}
