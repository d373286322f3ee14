// Writing a file safely: the checked writer against a target whose every
// write fails (/dev/full), the bytes it writes against save_pcx's, the claim
// of a name beside every kind of entry that must stay, and the temporary
// removed by a signal that ends the process.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "gui/guardado.h"
#include "tests/unit/apoyo.h"

namespace {

std::string carpeta_nueva()
{
   char plantilla[] = "/tmp/volunt2_guardado_XXXXXX";
   const char *c = mkdtemp(plantilla);
   EXPECT_NE(c, nullptr);
   return c ? c : "/tmp";
}

void borra_carpeta(const std::string &c)
{
   EXPECT_EQ(std::system(("rm -rf '" + c + "'").c_str()), 0);
}

// Names in a folder, hidden ones included.
// A small picture with every pixel its own value, and the working palette.
BITMAP *dibujo_de_prueba(int w, int h)
{
   BITMAP *b = create_bitmap_ex(8, w, h);
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) putpixel(b, x, y, (x * 7 + y * 13) & 0xFF);
   return b;
}

// What goes through the writer onto /dev/full, which refuses every write:
// a single byte (it stays in the writer's buffer until the close, like the
// last buffered write that Allegro's savers never check), more than one
// buffer, and a whole PCX. The close must fail with ENOSPC every time.
TEST(Guardado, EscritorVeQueElDiscoEstaLleno)
{
   struct Caso { const char *que; long bytes; bool pcx; };
   const Caso casos[] = {
      {"one byte, written only at the close", 1, false},
      {"more than one buffer", 200000, false},
      {"a PCX by save_pcx_pf", 0, true},
   };
   for (const Caso &c : casos) {
      SCOPED_TRACE(c.que);
      const int fd = open("/dev/full", O_WRONLY);
      ASSERT_GE(fd, 0);
      PACKFILE *f = GUI_abre_escritor(fd);
      ASSERT_NE(f, nullptr);
      if (c.pcx) {
         BITMAP *b = dibujo_de_prueba(16, 16);
         PALETTE pal;
         get_palette(pal);
         save_pcx_pf(f, b, pal);
         destroy_bitmap(b);
      } else {
         std::vector<char> datos((size_t)c.bytes, 'x');
         pack_fwrite(datos.data(), c.bytes, f);
      }
      errno = 0;
      EXPECT_EQ(GUI_cierra_escritor(f), 0);
      EXPECT_EQ(errno, ENOSPC);
   }
}

// The writer adds and loses nothing: a PCX through it is byte for byte the
// file save_pcx writes, at sizes below, at and above its buffer.
TEST(Guardado, EscritorEscribeLoMismoQueSavePcx)
{
   const std::string c = carpeta_nueva();
   PALETTE pal;
   get_palette(pal);
   for (int lado : {1, 16, 181, 300}) {
      SCOPED_TRACE(lado);
      BITMAP *b = dibujo_de_prueba(lado, lado);
      ASSERT_EQ(save_pcx((c + "/referencia.pcx").c_str(), b, pal), 0);
      const int fd = open((c + "/escrito.pcx").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      PACKFILE *f = GUI_abre_escritor(fd);
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(save_pcx_pf(f, b, pal), 0);
      EXPECT_EQ(GUI_cierra_escritor(f), 1);
      const std::string ref = contenido(c + "/referencia.pcx");
      EXPECT_GT(ref.size(), 128u + 769u);
      EXPECT_EQ(contenido(c + "/escrito.pcx"), ref);
      destroy_bitmap(b);
   }
   borra_carpeta(c);
}

// The temporary sits hidden in the target's folder, named by the prefix,
// with the permissions of a new file; a name that does not fit is refused.
TEST(Guardado, TemporalJuntoAlDestino)
{
   const std::string c = carpeta_nueva();
   char temporal[4096];
   const mode_t previa = umask(027);
   const int fd = GUI_crea_temporal((c + "/salida.png").c_str(), "prueba-", temporal, sizeof temporal);
   umask(previa);
   ASSERT_GE(fd, 0);
   close(fd);
   const std::string nombre = std::string(temporal).substr(c.size() + 1);
   EXPECT_EQ(nombre.size(), std::string(".prueba-XXXXXX").size()) << nombre;
   EXPECT_EQ(nombre.compare(0, 8, ".prueba-"), 0) << nombre;
   struct stat st;
   ASSERT_EQ(stat(temporal, &st), 0);
   EXPECT_EQ(st.st_mode & 0777, 0640u);
   GUI_descarta_temporal(temporal);
   EXPECT_EQ(nombres_en(c), std::vector<std::string>{});

   char corto[16];
   errno = 0;
   EXPECT_EQ(GUI_crea_temporal((c + "/salida.png").c_str(), "prueba-", corto, sizeof corto), -1);
   EXPECT_EQ(errno, ENAMETOOLONG);
   EXPECT_EQ(nombres_en(c), std::vector<std::string>{});
   borra_carpeta(c);
}

// Claiming a name: taken by anything that exists there, readable or not,
// whatever its kind; that entry stays as it was and the temporary is kept
// for the next name. A free name gets the temporary's content.
TEST(Guardado, ReclamarNoReemplazaNada)
{
   struct Caso { const char *que; const char *orden; };
   const Caso casos[] = {
      {"nothing there", ""},
      {"a file of mode 000", "printf antes > capt.pcx && chmod 000 capt.pcx"},
      {"a link to nothing", "ln -s no_hay capt.pcx"},
      {"a link to a file", "printf antes > otro && ln -s otro capt.pcx"},
      {"a folder", "mkdir capt.pcx"},
      {"a pipe", "mkfifo capt.pcx"},
   };
   for (const Caso &k : casos) {
      SCOPED_TRACE(k.que);
      const std::string c = carpeta_nueva();
      ASSERT_EQ(std::system(("cd '" + c + "' && true " + (k.orden[0] ? "&& " : "") + k.orden).c_str()), 0);
      const std::vector<std::string> antes = nombres_en(c);
      struct stat st_antes;
      const bool habia = lstat((c + "/capt.pcx").c_str(), &st_antes) == 0;

      char temporal[4096];
      const int fd = GUI_crea_temporal((c + "/capt.pcx").c_str(), "capt.", temporal, sizeof temporal);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(write(fd, "nueva", 5), 5);
      ASSERT_EQ(GUI_cierra_temporal(fd), 1);
      errno = 0;
      const int r = GUI_reclama_nombre(temporal, (c + "/capt.pcx").c_str());
      if (!habia) {
         EXPECT_EQ(r, 1);
         EXPECT_EQ(contenido(c + "/capt.pcx"), "nueva");
         EXPECT_EQ(nombres_en(c), std::vector<std::string>{"capt.pcx"});
      } else {
         EXPECT_EQ(r, 0);
         EXPECT_EQ(errno, EEXIST);
         struct stat st;
         ASSERT_EQ(lstat((c + "/capt.pcx").c_str(), &st), 0);
         EXPECT_EQ(st.st_mode, st_antes.st_mode);
         EXPECT_EQ(st.st_ino, st_antes.st_ino);
         EXPECT_EQ(st.st_size, st_antes.st_size);
         EXPECT_EQ(access(temporal, F_OK), 0) << "the temporary is kept for the next name";
         GUI_descarta_temporal(temporal);
         EXPECT_EQ(nombres_en(c), antes);
      }
      borra_carpeta(c);
   }
}

// A signal that ends the process while the temporary exists removes it
// first, and then the signal does what it did before: the default end, or
// the handler the program had (Allegro installs some of its own).
void crea_y_recibe(const std::string &carpeta, int senal, bool con_manejador)
{
   if (con_manejador) signal(senal, [](int) { _exit(42); });
   char temporal[4096];
   const int fd = GUI_crea_temporal((carpeta + "/capt0000.pcx").c_str(), "capt0000.", temporal,
                                    sizeof temporal);
   if (fd < 0) _exit(3);
   if (write(fd, "a medias", 8) != 8) _exit(4);
   raise(senal);
   _exit(5);
}

TEST(Guardado, SenalQuitaElTemporal)
{
   struct Caso { int senal; bool con_manejador; };
   const Caso casos[] = {
      {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGQUIT, false}, {SIGPIPE, false},
      {SIGTERM, true}, {SIGINT, true},
   };
   for (const Caso &k : casos) {
      SCOPED_TRACE(testing::Message() << strsignal(k.senal) << (k.con_manejador ? ", own handler" : ""));
      const std::string c = carpeta_nueva();
      const pid_t hijo = fork();
      ASSERT_GE(hijo, 0);
      if (hijo == 0) {
         const struct rlimit sin_core = {0, 0};   // SIGQUIT would leave a core file
         setrlimit(RLIMIT_CORE, &sin_core);
         signal(k.senal, SIG_DFL);
         crea_y_recibe(c, k.senal, k.con_manejador);
      }
      int estado = 0;
      ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
      if (k.con_manejador) {
         EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 42) << estado;
      } else {
         EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == k.senal) << estado;
      }
      EXPECT_EQ(nombres_en(c), std::vector<std::string>{});
      borra_carpeta(c);
   }
}

// A signal the process was made to ignore stays ignored.
TEST(Guardado, SenalIgnoradaSigueIgnorada)
{
   const std::string c = carpeta_nueva();
   const pid_t hijo = fork();
   ASSERT_GE(hijo, 0);
   if (hijo == 0) {
      signal(SIGHUP, SIG_IGN);
      char temporal[4096];
      const int fd = GUI_crea_temporal((c + "/x.pcx").c_str(), "x.", temporal, sizeof temporal);
      if (fd < 0) _exit(3);
      raise(SIGHUP);
      GUI_descarta_temporal(temporal);
      _exit(0);
   }
   int estado = 0;
   ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
   EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
   EXPECT_EQ(nombres_en(c), std::vector<std::string>{});
   borra_carpeta(c);
}

}  // namespace
