// The window program's polygon file loader (app/cargador.h): format, "%i"
// numbers, failures, the count limits, refused big numbers, and files that
// are not regular ones.
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "app/cargador.h"
#include "app/nucleo/poligono.h"

// Writes `texto` to a fresh temporary file, loads it and removes it. The name
// comes from mkstemp: CTest runs the cases of this file as parallel processes.
static int carga_texto(const std::string &texto)
{
   char ruta[] = "/tmp/poligono_pruebaXXXXXX";
   int fd = mkstemp(ruta);
   if (fd < 0) return -1;
   FILE *f = fdopen(fd, "wb");
   std::fwrite(texto.data(), 1, texto.size(), f);
   std::fclose(f);
   int r = carga_poligono(ruta);
   std::remove(ruta);
   return r;
}

static const char *EJEMPLO = "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n";

// Loads a known polygon so that a later failed load can be told apart.
static void carga_conocido()
{
   ASSERT_EQ(carga_texto("4 1 2 3 4 5 6 1 2 7 8 9 10"), 1);
}

static void espera_conocido()
{
   EXPECT_EQ(poligono.num_vertices, 4);
   EXPECT_EQ(poligono.x[1], 3);
   EXPECT_EQ(poligono.y[2], 6);
   EXPECT_EQ(segmento.x0, 7);
   EXPECT_EQ(segmento.y1, 10);
}

struct CasoCarga {
   const char *nombre;
   std::string texto;
   int resultado;
   std::vector<int> vertices;   // x0 y0 x1 y1 ... expected on success
   float s[4];                  // expected segment on success
};

TEST(CargaPoligono, Tabla)
{
   const std::vector<CasoCarga> casos = {
      {"ejemplo", EJEMPLO, 1, {100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, {50, 200, 400, 250}},
      {"una sola linea", "5 100 100 300 100 300 300 100 300 100 100 50 200 400 250", 1,
       {100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, {50, 200, 400, 250}},
      {"tabuladores y CR", "4\t0\r\n0 10\t0\r\n5 5\r\n0 0 1 2\t3 4", 1, {0, 0, 10, 0, 5, 5, 0, 0}, {1, 2, 3, 4}},
      {"octal y hexadecimal", "4 010 0x10 0X1f -0x2 +7 -010 010 0x10 0 0 0 0", 1,
       {8, 16, 31, -2, 7, -8, 8, 16}, {0, 0, 0, 0}},
      {"texto detras del segundo extremo", std::string(EJEMPLO) + "basura 12 x\n", 1,
       {100, 100, 300, 100, 300, 300, 100, 300, 100, 100}, {50, 200, 400, 250}},
      {"limites de int", "1 2147483647 -2147483648 -2147483648 2147483647 0x7fffffff -0x80000000", 1,
       {INT_MAX, INT_MIN}, {-2147483648.0f, 2147483647.0f, 2147483647.0f, -2147483648.0f}},
      // As fscanf's "%i": 09 is the octal 0 followed by the number 9, and
      // "0x" with no digit after it reads as 0.
      {"09 se lee como 0 y 9", "2 09 1 2 3 4 5 0", 1, {0, 9, 1, 2}, {3, 4, 5, 0}},
      {"0x sin cifras es 0", "1 0x 5 1 2 3 4", 1, {0, 5}, {1, 2, 3, 4}},
      {"cuenta 0", "0 1 2 3 4", 1, {}, {1, 2, 3, 4}},
      {"cuenta 3", "3 0 0 10 10 0 0 1 2 3 4", 1, {0, 0, 10, 10, 0, 0}, {1, 2, 3, 4}},
      {"fichero vacio", "", 0, {}, {}},
      {"cuenta no numerica", "cinco 1 2", 0, {}, {}},
      {"termina tras los vertices", "4 0 0 10 0 5 5 0 0", 0, {}, {}},
      {"termina tras el primer extremo", "4 0 0 10 0 5 5 0 0 1 2", 0, {}, {}},
      {"extremo a medias", "4 0 0 10 0 5 5 0 0 1 2 3", 0, {}, {}},
      {"menos pares que la cuenta", "5 0 0 10 0 5 5 0 0", 0, {}, {}},
      {"vertice no numerico", "4 0 0 10 x 5 5 0 0 1 2 3 4", 0, {}, {}},
      {"signo sin cifras", "4 0 0 - 5 5 5 0 0 1 2 3 4", 0, {}, {}},
      {"cuenta negativa", "-1 1 2 3 4", 0, {}, {}},
      {"cuenta por encima de 500", "501 0 0", 0, {}, {}},
      {"coordenada 2^31", "1 2147483648 0 0 0 0 0", 0, {}, {}},
      {"coordenada -2^31-1", "1 -2147483649 0 0 0 0 0", 0, {}, {}},
      {"hexadecimal de 32 bits", "1 0x80000000 0 0 0 0 0", 0, {}, {}},
      {"cifras sin fin", "1 1" + std::string(200, '0') + " 0 0 0 0 0", 0, {}, {}},
      {"extremo demasiado grande", "1 0 0 0 0 0 99999999999", 0, {}, {}},
   };
   for (const CasoCarga &c : casos) {
      SCOPED_TRACE(c.nombre);
      carga_conocido();
      int r = carga_texto(c.texto);
      ASSERT_EQ(r, c.resultado);
      if (r == 0) {
         espera_conocido();   // a failed load leaves the held data as it was
         continue;
      }
      ASSERT_EQ(poligono.num_vertices, (int)c.vertices.size() / 2);
      for (int i = 0; i < poligono.num_vertices; i++) {
         EXPECT_EQ(poligono.x[i], c.vertices[2 * i]) << "x " << i;
         EXPECT_EQ(poligono.y[i], c.vertices[2 * i + 1]) << "y " << i;
      }
      EXPECT_EQ(segmento.x0, c.s[0]);
      EXPECT_EQ(segmento.y0, c.s[1]);
      EXPECT_EQ(segmento.x1, c.s[2]);
      EXPECT_EQ(segmento.y1, c.s[3]);
   }
}

TEST(CargaPoligono, QuinientosVertices)
{
   std::string texto = "500\n";
   for (int i = 0; i < 499; i++)
      texto += std::to_string(i) + " " + std::to_string(i * i % 2048) + "\n";
   texto += "0 0\n1 2\n3 4\n";
   ASSERT_EQ(carga_texto(texto), 1);
   EXPECT_EQ(poligono.num_vertices, 500);
   EXPECT_EQ(poligono.x[498], 498);
   EXPECT_EQ(poligono.y[498], 498 * 498 % 2048);
   EXPECT_EQ(poligono.x[499], 0);
   EXPECT_EQ(segmento.x0, 1);
   EXPECT_EQ(segmento.y1, 4);
}

TEST(CargaPoligono, NombreQueNoExiste)
{
   carga_conocido();
   EXPECT_EQ(carga_poligono((testing::TempDir() + "no_existe_este_fichero.txt").c_str()), 0);
   espera_conocido();
   EXPECT_EQ(carga_poligono(""), 0);
   espera_conocido();
   EXPECT_EQ(carga_poligono(nullptr), 0);
   espera_conocido();
}

// Anything but a regular file is unreadable, and is never waited on: a pipe
// with no writer, a pipe whose writer holds a whole polygon file (it would
// load, and the next run would find it empty), a directory, devices. Each
// load runs in a child that an alarm ends if it blocks.
TEST(CargaPoligonoMuerte, SoloFicherosNormales)
{
   std::string dir = testing::TempDir() + "poligono_no_normal_" + std::to_string(getpid());
   ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
   std::string sin_escritor = dir + "/tubo", con_escritor = dir + "/tubo_lleno";
   ASSERT_EQ(mkfifo(sin_escritor.c_str(), 0600), 0);
   ASSERT_EQ(mkfifo(con_escritor.c_str(), 0600), 0);
   const std::string nombres[] = {sin_escritor, con_escritor, dir, "/dev/null", "/dev/zero"};
   for (const std::string &nombre : nombres) {
      SCOPED_TRACE(nombre);
      EXPECT_EXIT(
         {
            alarm(5);
            carga_conocido();
            pid_t escritor = -1;
            if (nombre == con_escritor && (escritor = fork()) == 0) {
               FILE *w = std::fopen(con_escritor.c_str(), "w");
               if (w) std::fputs(EJEMPLO, w);
               if (w) std::fflush(w);
               sleep(10);
               _exit(0);
            }
            if (escritor > 0) usleep(100000);   // the writer waiting in its open
            int r = carga_poligono(nombre.c_str());
            if (escritor > 0) kill(escritor, SIGKILL);
            espera_conocido();
            std::exit(r == 0 && !testing::Test::HasFailure() ? 0 : 1);
         },
         ::testing::ExitedWithCode(0), "");
   }
   unlink(sin_escritor.c_str());
   unlink(con_escritor.c_str());
   rmdir(dir.c_str());
}
