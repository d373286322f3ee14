// File lister and the wildcard directory search under it, on a temporary
// directory: what is counted, what is listed, names, sizes, and the list's
// memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <algorithm>
#include "gui/busqueda.h"
#include "gui/ficheros.h"

#include "tests/unit/malloc_falla.h"

namespace {

// Each test gets an empty temporary directory, fills it, and passes the lister a pattern with the
// full path. Results come back through the globals GUI_fichas and GUI_num_fichas, which lista()
// turns into a sorted vector, so it has to run before the list is freed. Each new listing
// overwrites the globals without freeing the old block: a test that got a non-empty list frees it
// itself, and one that lists twice must keep the first pointer.
class Ficheros : public ::testing::Test {
protected:
   std::string dir;
   void SetUp() override
   {
      char plantilla[] = "/tmp/ficheros_XXXXXX";
      // mkdtemp writes the final name over the X's, so the template is a writable array and dir is
      // copied from it only afterwards.
      ASSERT_NE(mkdtemp(plantilla), nullptr);
      dir = plantilla;
   }
   void TearDown() override
   {
      std::string orden = "rm -rf '" + dir + "'";
      ASSERT_EQ(std::system(orden.c_str()), 0);
   }
   std::string ruta(const std::string &nombre) { return dir + "/" + nombre; }
   // A failed ASSERT returns from this helper only; the calling test carries on without the file.
   void crea(const std::string &nombre, size_t bytes)
   {
      FILE *f = std::fopen(ruta(nombre).c_str(), "wb");
      ASSERT_NE(f, nullptr) << nombre;
      for (size_t i = 0; i < bytes; i++) std::fputc('x', f);
      std::fclose(f);
   }
   // Names and sizes of the list in the globals, sorted by name.
   std::vector<std::pair<std::string, uint32_t>> lista()
   {
      std::vector<std::pair<std::string, uint32_t>> v;
      for (uint32_t i = 0; i < GUI_num_fichas; i++) v.push_back({GUI_fichas[i].nombre, GUI_fichas[i].tamano});
      // Directory order is not fixed, so the entries are sorted before a test compares them.
      std::sort(v.begin(), v.end());
      return v;
   }
};

TEST_F(Ficheros, NadaCoincide)
{
   crea("a.txt", 3);
   EXPECT_EQ(GUI_cuenta_ficheros(ruta("*.pcx").c_str()), 0);
   GUI_fichas = (Ficha *)&GUI_fichas;   // stale value: must be replaced
   GUI_num_fichas = 7;
   GUI_lista_ficheros(ruta("*.pcx").c_str());
   EXPECT_EQ(GUI_num_fichas, 0u);
   EXPECT_EQ(GUI_fichas, nullptr);
   EXPECT_EQ(GUI_cuenta_ficheros((dir + "/no_existe/*").c_str()), 0);
   // An empty wildcard, left by a trailing slash or an empty pattern, matches nothing; it does not
   // stand for the whole folder.
   EXPECT_EQ(GUI_cuenta_ficheros((dir + "/").c_str()), 0);
   EXPECT_EQ(GUI_cuenta_ficheros(""), 0);
}

TEST_F(Ficheros, FicherosOcultosSinCarpetas)
{
   crea("a.txt", 5);
   crea("b.txt", 0);
   crea(".oculto.txt", 12);
   crea("c.dat", 1);
   ASSERT_EQ(mkdir(ruta("carpeta.txt").c_str(), 0755), 0);
   crea("solo_lectura.txt", 2);
   ASSERT_EQ(chmod(ruta("solo_lectura.txt").c_str(), 0444), 0);
   ASSERT_EQ(symlink("a.txt", ruta("enlace.txt").c_str()), 0);        // to a file: found
   ASSERT_EQ(symlink("no_hay", ruta("roto.txt").c_str()), 0);         // dangling: not found
   ASSERT_EQ(mkfifo(ruta("tuberia.txt").c_str(), 0644), 0);           // a system entry: found

   // Six of the eight .txt entries count: the folder and the dangling link are left out.
   EXPECT_EQ(GUI_cuenta_ficheros(ruta("*.txt").c_str()), 6);
   GUI_lista_ficheros(ruta("*.txt").c_str());
   const std::vector<std::pair<std::string, uint32_t>> esperada = {
      {".oculto.txt", 12}, {"a.txt", 5}, {"b.txt", 0}, {"enlace.txt", 5}, {"solo_lectura.txt", 2}, {"tuberia.txt", 0}};
   EXPECT_EQ(lista(), esperada);
   std::free(GUI_fichas);

   // The same six and c.dat.
   EXPECT_EQ(GUI_cuenta_ficheros(ruta("*").c_str()), 7);
}

TEST_F(Ficheros, Comodines)
{
   for (const char *n : {"a.txt", "b.txt", "ab.txt", "Makefile", "x.c"}) crea(n, 1);
   struct Caso {
      const char *patron;
      int cuenta;
   };
   // Matching follows shell rules: "*.*" needs a real dot, so Makefile drops out and 4 of the 5
   // names remain; "[a]" stands for one character, so ab.txt does not match; case matters.
   const Caso casos[] = {
      {"?.txt", 2}, {"[a].txt", 1}, {"*.*", 4}, {"*", 5}, {"Makefile", 1}, {"makefile", 0}, {"*.TXT", 0},
   };
   for (const Caso &c : casos) EXPECT_EQ(GUI_cuenta_ficheros(ruta(c.patron).c_str()), c.cuenta) << c.patron;

   // A pattern without a directory part searches the working directory.
   char previa[4096];
   ASSERT_NE(getcwd(previa, sizeof previa), nullptr);
   ASSERT_EQ(chdir(dir.c_str()), 0);
   EXPECT_EQ(GUI_cuenta_ficheros("*.txt"), 3);
   EXPECT_EQ(GUI_cuenta_ficheros("./x.c"), 1);
   // The working directory belongs to the whole process, so it is put back before the fixture
   // deletes the one in use.
   ASSERT_EQ(chdir(previa), 0);
}

TEST_F(Ficheros, NombreLargoEntero)
{
   // 255 bytes is the longest name the file system allows.
   const std::string largo(255, 'n');
   crea(largo, 4);
   GUI_lista_ficheros(ruta("n*").c_str());
   ASSERT_EQ(GUI_num_fichas, 1u);
   EXPECT_EQ(std::string(GUI_fichas[0].nombre), largo);
   EXPECT_EQ(GUI_fichas[0].nombre[255], '\0');
   std::free(GUI_fichas);
}

TEST(Busqueda, NombresQueCaben)
{
   // 259 characters and the NUL fill ff_name and nombre; longer names are
   // never delivered, so nothing is written past either array.
   EXPECT_EQ(busqueda_acepta(std::string(259, 'n').c_str(), 0, FA_HIDDEN | FA_SYSTEM), 1);
   EXPECT_EQ(busqueda_acepta(std::string(260, 'n').c_str(), 0, FA_HIDDEN | FA_SYSTEM), 0);
   // sizeof does not evaluate its operand, so the null pointers are never dereferenced.
   static_assert(sizeof(((Ficha *)0)->nombre) == sizeof(((ffblk *)0)->ff_name), "same capacity");
}

TEST(Busqueda, Atributos)
{
   struct Caso {
      const char *nombre;
      int atributos, mascara, acepta;
   };
   // Hidden, system and directory entries pass only if the mask has their bit, while read-only
   // needs none. "." and ".." are refused even under FA_ALL.
   const Caso casos[] = {
      {"a", 0, 0, 1},
      {"a", FA_RDONLY, 0, 1},
      {".a", FA_HIDDEN, 0, 0},
      {".a", FA_HIDDEN, FA_HIDDEN, 1},
      {"fifo", FA_SYSTEM, FA_HIDDEN, 0},
      {"fifo", FA_SYSTEM, FA_HIDDEN | FA_SYSTEM, 1},
      {"d", FA_DIREC, FA_HIDDEN | FA_SYSTEM, 0},
      {"d", FA_DIREC, FA_DIREC, 1},
      {".", FA_DIREC | FA_HIDDEN, FA_ALL, 0},
      {"..", FA_DIREC | FA_HIDDEN, FA_ALL, 0},
   };
   for (const Caso &c : casos)
      EXPECT_EQ(busqueda_acepta(c.nombre, c.atributos, c.mascara), c.acepta)
         << c.nombre << " atributos " << c.atributos << " mascara " << c.mascara;
}

TEST(Busqueda, SeparaPatron)
{
   struct Caso {
      const char *patron, *carpeta, *comodin;
   };
   // The cut is at the last slash. Without one the folder is ".", and a slash in first place stays
   // as the root folder.
   const Caso casos[] = {
      {"*.c", ".", "*.c"}, {"a/b/*.c", "a/b", "*.c"}, {"/x*", "/", "x*"}, {"d/", "d", ""}, {"", ".", ""},
   };
   for (const Caso &c : casos) {
      char carpeta[BUSQUEDA_MAX_RUTA], comodin[BUSQUEDA_MAX_RUTA];
      ASSERT_EQ(busqueda_separa(c.patron, carpeta, comodin), 1) << c.patron;
      EXPECT_STREQ(carpeta, c.carpeta) << c.patron;
      EXPECT_STREQ(comodin, c.comodin) << c.patron;
   }
   char carpeta[BUSQUEDA_MAX_RUTA], comodin[BUSQUEDA_MAX_RUTA];
   EXPECT_EQ(busqueda_separa((std::string(5000, 'd') + "/*").c_str(), carpeta, comodin), 0);
}

TEST_F(Ficheros, DosListasSeguidas)
{
   crea("a.txt", 1);
   crea("b.dat", 2);
   crea("c.dat", 3);
   GUI_lista_ficheros(ruta("*.txt").c_str());
   Ficha *primera = GUI_fichas;
   ASSERT_EQ(GUI_num_fichas, 1u);
   GUI_lista_ficheros(ruta("*.dat").c_str());
   const std::vector<std::pair<std::string, uint32_t>> esperada = {{"b.dat", 2}, {"c.dat", 3}};
   EXPECT_EQ(lista(), esperada);
   // The first block is still allocated, so the second list cannot share its address; reading it
   // below checks that its contents survived.
   EXPECT_NE(GUI_fichas, primera);
   EXPECT_STREQ(primera[0].nombre, "a.txt");
   EXPECT_EQ(primera[0].tamano, 1u);
   std::free(primera);
   std::free(GUI_fichas);
}

TEST(Tamanos, MasDeCuatroGiB)
{
   // Sizes saturate at 4294967295. Plain truncation to 32 bits would turn both 4294967296 and 5 <<
   // 32 into 0.
   const uint64_t casos[][2] = {{0, 0}, {4294967295ull, 4294967295ull}, {4294967296ull, 4294967295ull},
                                {5ull << 32, 4294967295ull}};
   for (const auto &c : casos) EXPECT_EQ(GUI_tamano_ficha(c[0]), c[1]) << c[0];
}

TEST_F(Ficheros, FicheroDeCincoGiB)
{
   // A sparse file: no disk space is used.
   const int fd = open(ruta("grande.bin").c_str(), O_CREAT | O_WRONLY, 0644);
   ASSERT_GE(fd, 0);
   // The cast comes before the shift because 5 << 30 is 5368709120, too large for a 32-bit int.
   if (ftruncate(fd, (off_t)5 << 30) != 0) {
      // GTEST_SKIP returns from the test, so the descriptor is closed first.
      close(fd);
      GTEST_SKIP() << "the file system refuses a 5 GiB sparse file";
   }
   close(fd);
   GUI_lista_ficheros(ruta("*.bin").c_str());
   ASSERT_EQ(GUI_num_fichas, 1u);
   // Keeping just the low 32 bits would give 1073741824, a believable 1 GiB.
   EXPECT_EQ(GUI_fichas[0].tamano, UINT32_MAX);
   std::free(GUI_fichas);
}

TEST(Tamanos, BytesDeLaLista)
{
   EXPECT_EQ(GUI_bytes_lista(0), 0u);
   EXPECT_EQ(GUI_bytes_lista(3), 3 * sizeof(Ficha));
   // This is the smallest count whose byte total no longer fits in size_t. It yields 0 instead of
   // a wrapped, too small size, so 0 can mean an empty list or an overflow.
   EXPECT_EQ(GUI_bytes_lista(SIZE_MAX / sizeof(Ficha) + 1), 0u);
}

TEST_F(Ficheros, SinMemoriaParaLaLista)
{
#if MALLOC_PROPIO
   crea("a.txt", 1);
   crea("b.txt", 1);
   crea("c.txt", 1);
   // Three matches need exactly this many bytes, so the list's own allocation is the one that
   // fails. It is set after the files exist and cleared straight after the call, to keep other
   // allocations out of it.
   tamano_que_falla = 3 * sizeof(Ficha);
   GUI_lista_ficheros(ruta("*.txt").c_str());
   tamano_que_falla = 0;
   EXPECT_EQ(GUI_fichas, nullptr);
   // The count goes back to zero together with the pointer, so a loop over the list never reads
   // through null.
   EXPECT_EQ(GUI_num_fichas, 0u);
#else
   GTEST_SKIP() << "the sanitizers' allocator cannot be made to fail";
#endif
}

}  // namespace
