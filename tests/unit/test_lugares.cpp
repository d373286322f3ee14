// Where a data file is looked for (gui/lugares): each place's path built and
// resolved by name, places not known kept and named, the first place that
// serves found in order, and the message naming every place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "gui/lugares.h"
#include "tests/unit/apoyo.h"

namespace {

// Makes an empty file. The ASSERT needs a void function, and on failure it returns from here only:
// the calling test goes on.
void pon(const std::string &ruta)
{
   FILE *f = std::fopen(ruta.c_str(), "w");
   ASSERT_NE(f, nullptr) << ruta;
   std::fclose(f);
}

// The path one place gets in a list of its own. It is returned as a std::string because the list
// dies with this call.
std::string ruta_de(const char *carpeta, const char *nombre = "F")
{
   Lugares l;
   GUI_lugares_vacia(l);
   GUI_lugares_agrega(l, carpeta, nombre, "en X");
   EXPECT_EQ(l.n, 1);
   return l.lugar[0].ruta;
}

// Tests to hand to the search in place of its default one. They ignore the path, so the result
// depends only on which places get tried.
bool ninguno(const char *) { return false; }
bool cualquiera(const char *) { return true; }

}  // namespace

TEST(Lugares, LaRutaSeResuelvePorNombre)
{
   EXPECT_EQ(ruta_de("", "MAC_OS.fnt"), "MAC_OS.fnt");
   // The folders need not exist: each ".." takes away the name before it, so "/usr/bin/.." becomes
   // "/usr".
   EXPECT_EQ(ruta_de("/usr/bin/../share/volunt2/datos"), "/usr/share/volunt2/datos/F");
   EXPECT_EQ(ruta_de("/a/./b//c/"), "/a/b/c/F");
   // At the root there is nothing left to take away, and the extra ".." are dropped.
   EXPECT_EQ(ruta_de("/bin/../../.."), "/F");
   EXPECT_EQ(ruta_de("/"), "/F");
   // In a relative path the first ".." cancels "a"; the second has nothing to cancel and stays in
   // front.
   EXPECT_EQ(ruta_de("a/../../b"), "../b/F");
   EXPECT_EQ(ruta_de("datos"), "datos/F");
   // The file's name is resolved together with the folder, so its ".." takes away "b".
   EXPECT_EQ(ruta_de("/a/b", "../c"), "/a/c");
}

TEST(Lugares, UnLugarNoConocidoQuedaSinRuta)
{
   Lugares l;
   GUI_lugares_vacia(l);
   GUI_lugares_agrega(l, nullptr, "F", "junto al programa");
   // As many letters as LUGAR_MAX_RUTA, before the slashes and the name are added: the whole path
   // cannot fit.
   std::string larga(LUGAR_MAX_RUTA, 'a');
   GUI_lugares_agrega(l, ("/" + larga).c_str(), "F", "en la carpeta larga");
   ASSERT_EQ(l.n, 2);
   EXPECT_STREQ(l.lugar[0].ruta, "");
   EXPECT_STREQ(l.lugar[1].ruta, "");
   // Never tried, even by a test that takes anything.
   EXPECT_EQ(GUI_lugares_busca(l, cualquiera), -1);
   char texto[200];
   GUI_lugares_texto(l, texto, sizeof texto);
   // The bytes A2 and A0 are ó and á in code page 437.
   EXPECT_STREQ(texto, "junto al programa (no se sabe d\xA2nde est\xA0) y en la carpeta larga"
                       " (no se sabe d\xA2nde est\xA0)");
}

TEST(Lugares, NoPasaDelMaximo)
{
   Lugares l;
   GUI_lugares_vacia(l);
   // Three more than fit: the extra ones are ignored and the count stays at the maximum.
   for (int i = 0; i < LUGARES_MAX + 3; i++) GUI_lugares_agrega(l, "/c", "F", "en c");
   EXPECT_EQ(l.n, LUGARES_MAX);
}

TEST(Lugares, ElPrimeroQueSirveEnOrden)
{
   const std::string d = carpeta_nueva("lugares");
   ASSERT_EQ(mkdir((d + "/uno").c_str(), 0700), 0);
   ASSERT_EQ(mkdir((d + "/dos").c_str(), 0700), 0);
   ASSERT_EQ(mkdir((d + "/tres").c_str(), 0700), 0);
   Lugares l;
   GUI_lugares_vacia(l);
   GUI_lugares_agrega(l, (d + "/uno").c_str(), "F", "en uno");
   // The unknown place still takes index 1, so "dos" is 2 and "tres" is 3 in the results below.
   GUI_lugares_agrega(l, nullptr, "F", "en ninguna parte");
   GUI_lugares_agrega(l, (d + "/dos").c_str(), "F", "en dos");
   GUI_lugares_agrega(l, (d + "/tres").c_str(), "F", "en tres");
   EXPECT_EQ(GUI_lugares_busca(l), -1);
   pon(d + "/tres/F");
   EXPECT_EQ(GUI_lugares_busca(l), 3);
   // Something of that name counts, a folder too.
   ASSERT_EQ(mkdir((d + "/dos/F").c_str(), 0700), 0);
   EXPECT_EQ(GUI_lugares_busca(l), 2);
   EXPECT_EQ(GUI_lugares_busca(l, ninguno), -1);
   // The test passed in decides, not the disk: index 0 is chosen though "uno" has no F.
   EXPECT_EQ(GUI_lugares_busca(l, cualquiera), 0);
   EXPECT_TRUE(GUI_lugar_existe((d + "/dos/F").c_str()));
   EXPECT_FALSE(GUI_lugar_existe((d + "/uno/F").c_str()));
   // Contents go before their folders, since rmdir only removes empty ones.
   std::remove((d + "/tres/F").c_str());
   rmdir((d + "/dos/F").c_str());
   rmdir((d + "/uno").c_str());
   rmdir((d + "/dos").c_str());
   rmdir((d + "/tres").c_str());
   rmdir(d.c_str());
}

TEST(Lugares, ElTextoNombraCadaLugar)
{
   Lugares l;
   GUI_lugares_vacia(l);
   char texto[300];
   GUI_lugares_texto(l, texto, sizeof texto);
   EXPECT_STREQ(texto, "");
   GUI_lugares_agrega(l, "", "MAC_OS.fnt", "en el directorio de trabajo");
   GUI_lugares_texto(l, texto, sizeof texto);
   EXPECT_STREQ(texto, "en el directorio de trabajo (MAC_OS.fnt)");
   GUI_lugares_agrega(l, "/x/bin", "MAC_OS.fnt", "junto al programa");
   GUI_lugares_texto(l, texto, sizeof texto);
   EXPECT_STREQ(texto, "en el directorio de trabajo (MAC_OS.fnt) y junto al programa (/x/bin/MAC_OS.fnt)");
   GUI_lugares_agrega(l, "/x/bin/../share/volunt2/datos", "MAC_OS.fnt", "en la carpeta de datos instalada");
   GUI_lugares_texto(l, texto, sizeof texto);
   EXPECT_STREQ(texto, "en el directorio de trabajo (MAC_OS.fnt), junto al programa (/x/bin/MAC_OS.fnt) y en"
                       " la carpeta de datos instalada (/x/share/volunt2/datos/MAC_OS.fnt)");
   // Cut short to the room given, and ended.
   char corto[12];
   // Filled beforehand so that a missing terminator would show: 11 characters and the final zero
   // take up all 12 bytes.
   std::memset(corto, 'z', sizeof corto);
   GUI_lugares_texto(l, corto, sizeof corto);
   EXPECT_STREQ(corto, "en el direc");
}

TEST(Lugares, LaCarpetaDelProgramaLoTiene)
{
   char carpeta[LUGAR_MAX_RUTA];
   ASSERT_TRUE(GUI_carpeta_del_programa(carpeta, sizeof carpeta));
   EXPECT_EQ(carpeta[0], '/');
   // The folder holds this very program.
   struct stat propio, alli;
   ASSERT_EQ(stat("/proc/self/exe", &propio), 0);
   ASSERT_EQ(stat((std::string(carpeta) + "/test_lugares").c_str(), &alli), 0) << carpeta;
   // Inode and device together identify a file, whatever path led to it; an inode number alone can
   // repeat on another device.
   EXPECT_EQ(propio.st_ino, alli.st_ino);
   EXPECT_EQ(propio.st_dev, alli.st_dev);
   // Without room for it, no folder.
   char poco[2];
   // Two bytes hold one character and the terminator.
   EXPECT_FALSE(GUI_carpeta_del_programa(poco, sizeof poco));
}
