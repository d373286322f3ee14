// Writing a file safely: the checked writer against a target whose every
// write fails (/dev/full), the bytes it writes against save_pcx's, the claim
// of a name beside every kind of entry that must stay, and the temporary
// removed by a signal that ends the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "gui/guardado.h"
#include "gui/escritor.h"         // Required for: GUI_abre_escritor(), GUI_cierra_escritor()
#include "tests/unit/apoyo.h"

namespace {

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
   const std::string c = carpeta_nueva("guardado");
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
   const std::string c = carpeta_nueva("guardado");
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
      const std::string c = carpeta_nueva("guardado");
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
      const std::string c = carpeta_nueva("guardado");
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
   const std::string c = carpeta_nueva("guardado");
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


// Writes `texto` into a new temporary beside `destino`, complete and closed;
// its path in `temporal`.
void temporal_con(const std::string &destino, const char *texto, char *temporal, int cap)
{
   const int fd = GUI_crea_temporal(destino.c_str(), "prueba-", temporal, cap);
   ASSERT_GE(fd, 0);
   ASSERT_EQ(write(fd, texto, strlen(texto)), (ssize_t)strlen(texto));
   ASSERT_EQ(GUI_cierra_temporal(fd), 1);
}

// Which kind each entry is taken for, and whether it may be written.
TEST(Guardado, ExaminarDestinos)
{
   const std::string c = carpeta_nueva("guardado");
   const std::string f = c + "/f.txt";
   FILE *fp = fopen(f.c_str(), "w");
   fputs("hola", fp);
   fclose(fp);
   ASSERT_EQ(symlink("f.txt", (c + "/enlace").c_str()), 0);
   ASSERT_EQ(symlink("nada", (c + "/roto").c_str()), 0);
   ASSERT_EQ(mkfifo((c + "/tubo").c_str(), 0600), 0);
   ASSERT_EQ(mkdir((c + "/dir").c_str(), 0700), 0);
   ASSERT_EQ(symlink("dir", (c + "/a_dir").c_str()), 0);
   ASSERT_EQ(symlink("roto", (c + "/a_roto").c_str()), 0);
   struct Fila {
      std::string nombre;
      ClaseDestino clase, lleva_a;
      int admitido;
      const char *rechazo;
   };
   const Fila filas[] = {
      {c + "/libre", DESTINO_LIBRE, DESTINO_ILEGIBLE, 1, ""},
      {f, DESTINO_FICHERO, DESTINO_ILEGIBLE, 1, ""},
      {c + "/enlace", DESTINO_ENLACE, DESTINO_FICHERO, 1, ""},
      {c + "/roto", DESTINO_ENLACE_ROTO, DESTINO_ILEGIBLE, 0,
       "es un enlace simb\xA2lico que no lleva a ning\xA3n fichero"},
      {c + "/a_roto", DESTINO_ENLACE_ROTO, DESTINO_ILEGIBLE, 0,
       "es un enlace simb\xA2lico que no lleva a ning\xA3n fichero"},
      {c + "/tubo", DESTINO_TUBERIA, DESTINO_ILEGIBLE, 0, "es una tuber\xA1" "a con nombre (FIFO)"},
      {"/dev/null", DESTINO_DISPOSITIVO, DESTINO_ILEGIBLE, 0, "es un dispositivo"},
      {c + "/dir", DESTINO_CARPETA, DESTINO_ILEGIBLE, 0, "es un directorio"},
      {c + "/a_dir", DESTINO_ENLACE, DESTINO_CARPETA, 0, "es un enlace simb\xA2lico que lleva a un directorio"},
      {c + "/f.txt/dentro", DESTINO_ILEGIBLE, DESTINO_ILEGIBLE, 0, ""},
   };
   for (const Fila &r : filas) {
      SCOPED_TRACE(r.nombre);
      const Destino d = GUI_examina_destino(r.nombre.c_str());
      EXPECT_EQ(d.clase, r.clase);
      EXPECT_EQ(d.lleva_a, r.lleva_a);
      EXPECT_EQ(GUI_destino_admitido(d), r.admitido);
      EXPECT_EQ(std::string(GUI_texto_rechazo(d)), r.rechazo);
   }
   // A link is written through: the path is the file it leads to.
   char real[PATH_MAX];
   ASSERT_NE(realpath(f.c_str(), real), nullptr);
   EXPECT_EQ(std::string(GUI_examina_destino((c + "/enlace").c_str()).ruta), real);
   EXPECT_EQ(GUI_examina_destino((c + "/f.txt/dentro").c_str()).error, ENOTDIR);
   borra_carpeta(c);
}

// The replacement keeps the old file's permissions (and its owner, where
// the process may give it); it refuses when the file changed, or something
// came to a free name, after the examination.
TEST(Guardado, ReemplazarConservaPermisosYVeCambios)
{
   const std::string c = carpeta_nueva("guardado");
   const std::string f = c + "/f.txt";
   FILE *fp = fopen(f.c_str(), "w");
   fputs("viejo", fp);
   fclose(fp);
   char temporal[PATH_MAX];
   struct Fila {
      mode_t modo;
   };
   for (const Fila &r : {Fila{0600}, Fila{0640}, Fila{0444}, Fila{0755}}) {
      SCOPED_TRACE(r.modo);
      ASSERT_EQ(chmod(f.c_str(), r.modo), 0);
      const Destino d = GUI_examina_destino(f.c_str());
      EXPECT_EQ(d.solo_lectura, (r.modo & 0222) == 0);
      temporal_con(f, "nuevo", temporal, sizeof temporal);
      ASSERT_EQ(GUI_reemplaza_destino(temporal, d), 1);
      struct stat st;
      ASSERT_EQ(stat(f.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, r.modo);
      EXPECT_EQ(access(temporal, F_OK), -1);
   }
   if (geteuid() == 0) {
      // Root may give the old owner and group back.
      ASSERT_EQ(chown(f.c_str(), 4321, 4322), 0);
      const Destino d = GUI_examina_destino(f.c_str());
      temporal_con(f, "de otro", temporal, sizeof temporal);
      ASSERT_EQ(GUI_reemplaza_destino(temporal, d), 1);
      struct stat st;
      ASSERT_EQ(stat(f.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, 4321u);
      EXPECT_EQ(st.st_gid, 4322u);
   }
   // Changed after the examination: left as it is now.
   ASSERT_EQ(chmod(f.c_str(), 0644), 0);
   Destino d = GUI_examina_destino(f.c_str());
   fp = fopen(f.c_str(), "a");
   fputs(" y cambiado", fp);
   fclose(fp);
   temporal_con(f, "tarde", temporal, sizeof temporal);
   errno = 0;
   EXPECT_EQ(GUI_reemplaza_destino(temporal, d), 0);
   EXPECT_EQ(errno, ESTALE);
   EXPECT_EQ(access(temporal, F_OK), -1);
   // A free name that something took meanwhile: not replaced either.
   const std::string libre = c + "/libre";
   d = GUI_examina_destino(libre.c_str());
   ASSERT_EQ(mkfifo(libre.c_str(), 0600), 0);
   temporal_con(libre, "tarde", temporal, sizeof temporal);
   errno = 0;
   EXPECT_EQ(GUI_reemplaza_destino(temporal, d), 0);
   EXPECT_EQ(errno, EEXIST);
   struct stat st;
   ASSERT_EQ(lstat(libre.c_str(), &st), 0);
   EXPECT_TRUE(S_ISFIFO(st.st_mode));
   EXPECT_EQ(access(temporal, F_OK), -1);
   borra_carpeta(c);
}

// Leftovers of killed writes: the module's hidden temporaries older than a
// day go; fresh ones, other names, links and folders stay.
TEST(Guardado, TemporalesAbandonadosSeQuitan)
{
   const std::string c = carpeta_nueva("guardado");
   const time_t ahora = time(nullptr);
   struct Fila {
      const char *nombre;
      const char *tipo;   // "fichero", "enlace" or "carpeta"
      long edad;          // seconds
      bool queda;
   };
   const Fila filas[] = {
      {".explora-Ab12Cd", "fichero", 2 * 86400, false},
      {".recorta-XyZ789", "fichero", 90000, false},
      {".capt0003.QwErTy", "fichero", 3 * 86400, false},
      {".explora-Ab12Ce", "fichero", 3600, true},        // a write in progress, perhaps
      {".explora-Ab12C", "fichero", 2 * 86400, true},    // five characters: not one of ours
      {".explora-Ab12Cd7", "fichero", 2 * 86400, true},
      {"explora-Ab12Cd", "fichero", 2 * 86400, true},    // not hidden
      {".capt00a3.QwErTy", "fichero", 2 * 86400, true},
      {".otro-Ab12Cd", "fichero", 2 * 86400, true},
      {".explora-Enlace", "enlace", 2 * 86400, true},
      {".explora-Carpet", "carpeta", 2 * 86400, true},
   };
   for (const Fila &r : filas) {
      const std::string ruta = c + "/" + r.nombre;
      if (std::string(r.tipo) == "fichero") {
         FILE *fp = fopen(ruta.c_str(), "w");
         fclose(fp);
      } else if (std::string(r.tipo) == "enlace") {
         ASSERT_EQ(symlink("nada", ruta.c_str()), 0);
      } else {
         ASSERT_EQ(mkdir(ruta.c_str(), 0700), 0);
      }
      const timespec t[2] = {{ahora - r.edad, 0}, {ahora - r.edad, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, ruta.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
   }
   EXPECT_EQ(GUI_limpia_temporales((c + "/caso.txt").c_str(), ahora), 3);
   std::vector<std::string> quedan;
   for (const Fila &r : filas)
      if (r.queda) quedan.push_back(r.nombre);
   std::sort(quedan.begin(), quedan.end());
   EXPECT_EQ(nombres_en(c), quedan);
   borra_carpeta(c);
}

}  // namespace
