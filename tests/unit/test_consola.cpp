// Console text: code page 437 to UTF-8, and the choice made from the locale.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <string>
#include <unistd.h>

#include "gui/consola.h"

namespace {

std::string a_utf8(const char *cp437)
{
   char salida[1024];
   int n = GUI_cp437_a_utf8(cp437, salida, sizeof salida);
   EXPECT_EQ(n, (int)std::strlen(salida));
   return salida;
}

// The C library's own conversion, as an independent reference.
std::string a_utf8_iconv(unsigned char byte)
{
   iconv_t cd = iconv_open("UTF-8", "CP437");
   EXPECT_NE(cd, (iconv_t)-1);
   char entrada[2] = {(char)byte, 0};
   char salida[8] = {};
   char *pe = entrada, *ps = salida;
   size_t quedan_e = 1, quedan_s = sizeof salida - 1;
   iconv(cd, &pe, &quedan_e, &ps, &quedan_s);
   iconv_close(cd);
   return salida;
}

TEST(Consola, LasLetrasDelSistema)
{
   struct { const char *cp437; const char *utf8; } casos[] = {
      {"\xA2", "ó"}, {"\xA0", "á"}, {"\xA1", "í"}, {"\xA4", "ñ"}, {"\xA8", "¿"},
      {"\xAD", "¡"}, {"\x82", "é"}, {"\xA3", "ú"}, {"\xA5", "Ñ"},
      {"Ocurri\xA2 un error: No hay rat\xA2n instalado", "Ocurrió un error: No hay ratón instalado"},
      {"", ""}, {"\n\tABC~", "\n\tABC~"},
   };
   for (const auto &c : casos) EXPECT_EQ(a_utf8(c.cp437), c.utf8) << c.utf8;
}

TEST(Consola, CadaByteAltoComoLoConvierteIconv)
{
   for (int b = 0x80; b <= 0xFF; b++) {
      char texto[2] = {(char)b, 0};
      EXPECT_EQ(a_utf8(texto), a_utf8_iconv((unsigned char)b)) << "byte " << b;
   }
}

TEST(Consola, TeclasUnicodeAPagina437)
{
   struct { int unicode; int cp437; } casos[] = {
      {'a', 'a'}, {13, 13}, {8, 8}, {27, 27}, {0, 0}, {0x7F, 0x7F},
      {0x00F1, 0xA4}, {0x00D1, 0xA5}, {0x00A1, 0xAD}, {0x00BF, 0xA8}, {0x00E7, 0x87},
      {0x00F3, 0xA2}, {0x00E9, 0x82}, {0x00FC, 0x81}, {0x00A0, 0xFF},
      {0x20AC, 0}, {0x00C0, 0}, {0x00F0, 0}, {-1, 0},   // not in the code page
   };
   for (const auto &c : casos) EXPECT_EQ(GUI_unicode_a_cp437(c.unicode), c.cp437) << c.unicode;
   // Every byte above 127 comes back from its own character.
   for (int b = 0x80; b <= 0xFF; b++) {
      char texto[2] = {(char)b, 0};
      char utf8[4];
      GUI_cp437_a_utf8(texto, utf8, sizeof utf8);
      const unsigned char *u = (const unsigned char *)utf8;
      int unicode = (u[0] & 0xE0) == 0xC0 ? ((u[0] & 0x1F) << 6) | (u[1] & 0x3F)
                                          : ((u[0] & 0x0F) << 12) | ((u[1] & 0x3F) << 6) | (u[2] & 0x3F);
      EXPECT_EQ(GUI_unicode_a_cp437(unicode), b) << b;
   }
}

TEST(Consola, SinSitioNoPartePalabrasNiCaracteres)
{
   char salida[4];
   // "ñ" takes 2 bytes: with room for 3, "añ" would need 3 -> "a" and "ñ" fit exactly.
   EXPECT_EQ(GUI_cp437_a_utf8("a\xA4" "b", salida, 4), 3);
   EXPECT_STREQ(salida, "añ");
   // A 3-byte character that does not fit is left out whole.
   EXPECT_EQ(GUI_cp437_a_utf8("ab\xB0", salida, 4), 2);
   EXPECT_STREQ(salida, "ab");
   EXPECT_EQ(GUI_cp437_a_utf8("abc", salida, 1), 0);
   EXPECT_STREQ(salida, "");
   EXPECT_EQ(GUI_cp437_a_utf8("abc", salida, 0), 0);
}

// In a fresh process (the locale is asked once), prints through the console
// with stdout sent to stderr, where the death test can read it.
void imprime_con_locale(const char *lang, const char *texto)
{
   unsetenv("LC_ALL");
   unsetenv("LC_CTYPE");
   setenv("LANG", lang, 1);
   dup2(2, 1);
   GUI_consola_linea(texto);
   std::fflush(stdout);
   std::exit(0);
}

TEST(ConsolaMuerte, TerminalUtf8RecibeUtf8)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(imprime_con_locale("C.UTF-8", "<rat\xA2n>"), testing::ExitedWithCode(0), "<ratón>\n");
}

TEST(ConsolaMuerte, OtraTerminalRecibeLosBytes)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(imprime_con_locale("C", "<rat\xA2n>"), testing::ExitedWithCode(0), "<rat\xA2n>\n");
}

TEST(ConsolaMuerte, TextoLargoSaleEntero)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   std::string largo;
   for (int i = 0; i < 300; i++) largo += "\xA4";
   largo += "FIN";
   std::string esperado;
   for (int i = 0; i < 300; i++) esperado += "ñ";
   esperado += "FIN\n";
   EXPECT_EXIT(imprime_con_locale("C.UTF-8", largo.c_str()), testing::ExitedWithCode(0), esperado);
}

}  // namespace
