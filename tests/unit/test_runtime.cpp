// Toolkit runtime and screen capture without a display: exit paths, the icon
// hit test, the mouse waits and the capture file numbering on a memory screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <unistd.h>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <vector>

#include "gui/runtime.h"
#include "gui/teclas.h"
#include "tests/unit/apoyo.h"

namespace {

// A fresh working directory for one test, left again at its end.
struct DirTemporal {
   std::string ruta;
   std::string previo;
};

DirTemporal entra_en_dir_temporal()
{
   DirTemporal d;
   char buf[4096];
   d.previo = getcwd(buf, sizeof buf) ? buf : ".";
   char plantilla[] = "/tmp/volunt2_runtime_XXXXXX";
   d.ruta = mkdtemp(plantilla);
   EXPECT_EQ(chdir(d.ruta.c_str()), 0);
   return d;
}

void sal_de_dir_temporal(const DirTemporal &d)
{
   EXPECT_EQ(chdir(d.previo.c_str()), 0);
   std::string orden = "rm -rf '" + d.ruta + "'";
   EXPECT_EQ(std::system(orden.c_str()), 0);
}

void crea_fichero(const char *nombre)
{
   FILE *f = std::fopen(nombre, "w");
   ASSERT_NE(f, nullptr);
   std::fputs("x", f);
   std::fclose(f);
}

bool existe(const char *nombre) { return access(nombre, F_OK) == 0; }

// The fatal paths print through the console, which asks the locale: the C
// locale keeps the code page 437 bytes as they are. Stdout goes to stderr,
// where the death test reads it.
void salida_en_stderr()
{
   unsetenv("LC_ALL");
   unsetenv("LC_CTYPE");
   setenv("LANG", "C", 1);
   dup2(2, 1);
}

void termina_con_salida_en_stderr(int codigo)
{
   salida_en_stderr();
   GUI_termina(codigo);
}

void error_con_salida_en_stderr(const char *msg)
{
   salida_en_stderr();
   GUI_error(msg);
}

void lee_tecla_con_salida_en_stderr()
{
   salida_en_stderr();
   GUI_lee_tecla();
}

TEST(RuntimeMuerte, TerminaSinInicializarSaleConElCodigoDado)
{
   ASSERT_EQ(GUI_inicializado(), 0);
   EXPECT_EXIT(termina_con_salida_en_stderr(0), testing::ExitedWithCode(0), "^$");
   EXPECT_EXIT(termina_con_salida_en_stderr(42), testing::ExitedWithCode(42), "^$");
   EXPECT_EXIT(termina_con_salida_en_stderr(255), testing::ExitedWithCode(255), "^$");
}

TEST(RuntimeMuerte, ErrorImprimeElMensajeYSaleCon127)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");   // the locale is asked once per process
   EXPECT_EXIT(error_con_salida_en_stderr("falta algo"), testing::ExitedWithCode(127),
               "^\nOcurri\xA2 un error: falta algo\n\n$");
}

TEST(RuntimeMuerte, UnMensajeLargoSaleEntero)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   static const std::string largo = std::string(700, 'a') + "fin";
   EXPECT_EXIT(error_con_salida_en_stderr(largo.c_str()), testing::ExitedWithCode(127),
               "^\nOcurri\xA2 un error: a+fin\n\n$");
}

TEST(RuntimeMuerte, LeerTeclaSinInicializarEsFatal)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(lee_tecla_con_salida_en_stderr(), testing::ExitedWithCode(127),
               "^\nOcurri\xA2 un error: GUI no inicializado\\. Usa \"GUI_inicializa\\(\\);\" en tu "
               "c\xA2" "digo\\.\n\n$");
}

void comprueba_icono_inicial()
{
   mouse_x = 10;
   mouse_y = 20;
   int dentro = GUI_raton_en_icono(10, 20);
   mouse_x = 11;
   int al_lado = GUI_raton_en_icono(10, 20);
   mouse_x = 10;
   mouse_y = 21;
   int debajo = GUI_raton_en_icono(10, 20);
   std::exit(dentro == 1 && al_lado == 0 && debajo == 0 ? 0 : 1);
}

TEST(RuntimeMuerte, SinTamanoDeIconoSoloCuentaElPuntoExacto)
{
   // A fresh process, so no other test has set a size yet.
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(comprueba_icono_inicial(), testing::ExitedWithCode(0), "");
}

TEST(Runtime, RatonEnIconoIncluyeAmbosExtremos)
{
   GUI_tam_icono(16, 16);
   struct { int mx, my, dentro; } casos[] = {
      {100, 50, 1}, {116, 66, 1}, {116, 50, 1}, {100, 66, 1}, {108, 58, 1},
      {117, 50, 0}, {100, 67, 0}, {99, 50, 0}, {100, 49, 0}, {117, 67, 0},
   };
   for (const auto &c : casos) {
      mouse_x = c.mx;
      mouse_y = c.my;
      EXPECT_EQ(GUI_raton_en_icono(100, 50), c.dentro) << c.mx << "," << c.my;
   }
   GUI_tam_icono(0, 0);
}

TEST(Runtime, RatonEnIconoEnElBordeDelRangoNoDaLaVuelta)
{
   GUI_tam_icono(16, 16);
   mouse_x = -5;
   mouse_y = -5;
   EXPECT_EQ(GUI_raton_en_icono(2147483640, 2147483640), 0);
   GUI_tam_icono(0, 0);
}

// How long each simulated button state lasts. The waits poll every few ms;
// a state must outlast any pause of the waiting thread on a loaded machine,
// or a missed release would leave the wait hanging.
static const int PASO_RATON_MS = 200;

// Another thread that plays the mouse buttons: mouse_b takes each state of
// `secuencia` in turn, PASO_RATON_MS apart, with `fase` counted up just
// before each change. The caller joins it.
static std::thread toca_botones(std::vector<int> secuencia, std::atomic<int> &fase)
{
   return std::thread([secuencia, &fase] {
      for (int b : secuencia) {
         std::this_thread::sleep_for(std::chrono::milliseconds(PASO_RATON_MS));
         fase++;
         mouse_b = b;
      }
   });
}

TEST(Runtime, EsperaClickDejaPasarElBotonRetenidoYElCentral)
{
   // Another thread plays the buttons: held left, released, middle, right.
   std::atomic<int> fase{0};
   mouse_b = 1;
   std::thread raton = toca_botones({0, 4, 2}, fase);
   GUI_espera_click();
   EXPECT_EQ(fase.load(), 3);
   raton.join();
   EXPECT_EQ(mouse_b, 2);
   mouse_b = 0;
}

TEST(Runtime, EsperasDeUnSoloBoton)
{
   std::atomic<int> fase{0};
   mouse_b = 0;
   std::thread raton = toca_botones({2, 0, 1}, fase);
   GUI_espera_izquierdo();   // the right press does not count
   EXPECT_EQ(fase.load(), 3);
   raton.join();

   fase = 0;
   mouse_b = 2;   // held from before: must go first
   std::thread raton2 = toca_botones({3, 1, 0, 2}, fase);
   GUI_espera_derecho();
   EXPECT_EQ(fase.load(), 4);
   raton2.join();
   mouse_b = 0;
   GUI_espera_suelta(-1);   // nothing held: returns at once
}

TEST(Captura, NombreConCuatroCifras)
{
   struct { int numero; const char *nombre; } casos[] = {
      {0, "capt0000.pcx"}, {7, "capt0007.pcx"}, {42, "capt0042.pcx"},
      {999, "capt0999.pcx"}, {1234, "capt1234.pcx"}, {9999, "capt9999.pcx"},
   };
   for (const auto &c : casos) {
      char nombre[13];
      GUI_nombre_captura(c.numero, nombre);
      EXPECT_STREQ(nombre, c.nombre);
   }
}

// The saved capture's signal is the documented one (the Scroll Lock light,
// one bell); a failed capture's has neither that light nor that many bells.
TEST(Captura, LaSenalDeUnFalloNoEsLaDeUnaGuardada)
{
   const SenalCaptura guardada = GUI_senal_captura(1), fallida = GUI_senal_captura(0);
   EXPECT_EQ(guardada.luz, KB_SCROLOCK_FLAG);
   EXPECT_EQ(guardada.campanadas, 1);
   EXPECT_EQ(fallida.luz & KB_SCROLOCK_FLAG, 0);
   EXPECT_GE(fallida.campanadas, 1);
   EXPECT_NE(fallida.campanadas, guardada.campanadas);
}

TEST(Captura, SinModoGraficoNoHaceNada)
{
   BITMAP *previa = screen;
   screen = nullptr;
   DirTemporal d = entra_en_dir_temporal();
   int16_t antes = GUI_contador_capturas();
   EXPECT_EQ(GUI_captura_pantalla(), -1);
   EXPECT_EQ(GUI_contador_capturas(), antes);
   EXPECT_FALSE(existe("capt0000.pcx"));
   sal_de_dir_temporal(d);
   screen = previa;
}

// Counter state carries through the run: these steps are one story.
TEST(Captura, NumeracionYContenido)
{
   DirTemporal d = entra_en_dir_temporal();
   pantalla_falsa(64, 48);
   for (int y = 0; y < 48; y++)
      for (int x = 0; x < 64; x++) putpixel(screen, x, y, (x * 3 + y * 5) & 0xFF);
   crea_fichero("capt0000.pcx");
   crea_fichero("capt0001.pcx");

   ASSERT_EQ(GUI_contador_capturas(), 0);
   EXPECT_EQ(GUI_captura_pantalla(), 2);
   EXPECT_EQ(GUI_contador_capturas(), 3);

   PALETTE pal_fichero, pal_pantalla;
   get_palette(pal_pantalla);
   BITMAP *leida = load_pcx("capt0002.pcx", pal_fichero);
   ASSERT_NE(leida, nullptr);
   EXPECT_EQ(pixeles_distintos(leida, screen), 0);
   for (int i = 0; i < 256; i++) {
      EXPECT_EQ(pal_fichero[i].r, pal_pantalla[i].r) << i;
      EXPECT_EQ(pal_fichero[i].g, pal_pantalla[i].g) << i;
      EXPECT_EQ(pal_fichero[i].b, pal_pantalla[i].b) << i;
   }
   destroy_bitmap(leida);

   // A freed name is not used again: the counter never goes back.
   ASSERT_EQ(std::remove("capt0002.pcx"), 0);
   EXPECT_EQ(GUI_captura_pantalla(), 3);
   EXPECT_TRUE(existe("capt0003.pcx"));
   EXPECT_FALSE(existe("capt0002.pcx"));

   // Every name taken from here on: nothing is written, and the counter
   // stops one past 9999 however often it is asked again.
   for (int i = 4; i <= 9999; i++) {
      char nombre[13];
      GUI_nombre_captura(i, nombre);
      crea_fichero(nombre);
   }
   EXPECT_EQ(GUI_captura_pantalla(), -1);
   EXPECT_EQ(GUI_contador_capturas(), 10000);
   EXPECT_EQ(GUI_captura_pantalla(), -1);
   EXPECT_EQ(GUI_contador_capturas(), 10000);
   sal_de_dir_temporal(d);
}


// The capture tests below each run as a case in a fresh process of the test
// program (a death test of the threadsafe style re-runs it): the capture
// counter is process-wide and only grows, so no other test may have used it.
// A case says each failed check on standard error and exits with the number
// of them.
int fallos_caso = 0;

#define COMPRUEBA(condicion, ...)                                                        \
   do {                                                                                  \
      if (!(condicion)) {                                                                \
         fallos_caso++;                                                                  \
         std::fprintf(stderr, "%s:%d: failed: %s: ", __FILE__, __LINE__, #condicion);     \
         std::fprintf(stderr, __VA_ARGS__);                                              \
         std::fputc('\n', stderr);                                                       \
      }                                                                                  \
   } while (0)

[[noreturn]] void fin_de_caso() { _exit(fallos_caso > 100 ? 100 : fallos_caso); }

// Exit status of `cuerpo` run in a child (-1 when it did not exit), after
// at most `plazo_s` seconds: a capture that blocks is killed and fails.
int en_proceso_hijo(const std::function<int()> &cuerpo, int plazo_s)
{
   const pid_t hijo = fork();
   if (hijo < 0) return -1;
   if (hijo == 0) _exit(cuerpo());
   const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(plazo_s);
   int estado = 0;
   while (waitpid(hijo, &estado, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > limite) {
         kill(hijo, SIGKILL);
         waitpid(hijo, &estado, 0);
         std::fprintf(stderr, "the capture did not end within %d s\n", plazo_s);
         return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
   }
   return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

void sin_ocultos()
{
   for (const std::string &n : nombres_en(".")) COMPRUEBA(n[0] != '.', "hidden file left: %s", n.c_str());
}

// A screen whose pixels follow a seed, so that captures of two screens differ.
void pinta_pantalla(int semilla)
{
   for (int y = 0; y < SCREEN_H; y++)
      for (int x = 0; x < SCREEN_W; x++) putpixel(screen, x, y, (x * 3 + y * 5 + semilla) & 0xFF);
}

// 1 when `nombre` is a PCX of the screen with the palette in force.
int es_captura_de_la_pantalla(const char *nombre)
{
   PALETTE pal_fichero, pal_pantalla;
   get_palette(pal_pantalla);
   BITMAP *leida = load_pcx(nombre, pal_fichero);
   if (!leida) return 0;
   int igual = pixeles_distintos(leida, screen) == 0;
   for (int i = 0; i < 256; i++)
      if (pal_fichero[i].r != pal_pantalla[i].r || pal_fichero[i].g != pal_pantalla[i].g ||
          pal_fichero[i].b != pal_pantalla[i].b) igual = 0;
   destroy_bitmap(leida);
   return igual;
}

// Whatever is at capt0000.pcx stays as it was, readable or not, and the
// capture takes capt0001.pcx. The probe opens nothing: a file the capturing
// user cannot read counts as taken (run as root, the capture is made as the
// unprivileged user nobody, since root reads any file), and a pipe does not
// block it.
struct CasoOcupado { const char *que; const char *orden; };

void captura_junto_a(const CasoOcupado &k)
{
   DirTemporal d = entra_en_dir_temporal();
   COMPRUEBA(std::system(k.orden) == 0, "%s", k.orden);
   struct stat antes;
   COMPRUEBA(lstat("capt0000.pcx", &antes) == 0, "no entry made");
   const bool raiz = geteuid() == 0;
   if (raiz) COMPRUEBA(chmod(".", 0777) == 0, "the folder open to nobody");
   const int r = en_proceso_hijo([raiz] {
      // nobody: not the owner of the entry, and without root's rights.
      if (raiz && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) return 10;
      pantalla_falsa(64, 48);
      pinta_pantalla(1);
      if (GUI_captura_pantalla() != 1) return 11;
      if (GUI_contador_capturas() != 2) return 12;
      return es_captura_de_la_pantalla("capt0001.pcx") ? 0 : 13;
   }, 20);
   COMPRUEBA(r == 0, "the capture beside it: %d (11: not capt0001.pcx, 13: not the screen)", r);
   struct stat despues;
   COMPRUEBA(lstat("capt0000.pcx", &despues) == 0, "capt0000.pcx gone");
   COMPRUEBA(despues.st_ino == antes.st_ino && despues.st_mode == antes.st_mode &&
             despues.st_size == antes.st_size && despues.st_mtime == antes.st_mtime,
             "capt0000.pcx replaced or changed");
   if (access("otro", F_OK) == 0) {
      std::ifstream f("otro");
      std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      COMPRUEBA(texto == "antes", "the linked file changed: %s", texto.c_str());
   }
   const std::vector<std::string> quedan = nombres_en(".");
   COMPRUEBA(std::count(quedan.begin(), quedan.end(), "capt0001.pcx") == 1, "no capt0001.pcx");
   sin_ocultos();
   sal_de_dir_temporal(d);
   fin_de_caso();
}

TEST(CapturaMuerte, NadaDeLoQueHayEsReemplazado)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const CasoOcupado casos[] = {
      {"a file of mode 000 of another owner", "printf antes > capt0000.pcx && chmod 000 capt0000.pcx"},
      {"a link to nothing", "ln -s no_hay capt0000.pcx"},
      {"a link to a file", "printf antes > otro && ln -s otro capt0000.pcx"},
      {"a pipe", "mkfifo capt0000.pcx"},
      {"a folder", "mkdir capt0000.pcx"},
   };
   for (const CasoOcupado &k : casos) {
      SCOPED_TRACE(k.que);
      EXPECT_EXIT(captura_junto_a(k), testing::ExitedWithCode(0), "");
   }
}

// Two programs capturing at once in one folder, ten captures each: twenty
// files, each a whole capture of one of the two screens; none is lost to the
// other program taking the same name, and no temporary is left.
void dos_programas_capturando()
{
   DirTemporal d = entra_en_dir_temporal();
   const int POR_PROGRAMA = 10;
   int salida[2];
   COMPRUEBA(pipe(salida) == 0, "pipe");
   pid_t hijos[2];
   for (int p = 0; p < 2; p++) {
      hijos[p] = fork();
      if (hijos[p] == 0) {
         close(salida[1]);
         pantalla_falsa(320, 200);
         pinta_pantalla(p);
         char c;
         if (read(salida[0], &c, 1) != 0) _exit(10);   // both start when the pipe closes
         int hechas = 0;
         for (int i = 0; i < POR_PROGRAMA; i++)
            if (GUI_captura_pantalla() >= 0) hechas++;
         _exit(hechas == POR_PROGRAMA ? 0 : 11);
      }
   }
   close(salida[0]);
   close(salida[1]);
   for (pid_t h : hijos) {
      int estado = 0;
      COMPRUEBA(waitpid(h, &estado, 0) == h && WIFEXITED(estado) && WEXITSTATUS(estado) == 0,
                "program ended with %d", estado);
   }
   const std::vector<std::string> quedan = nombres_en(".");
   COMPRUEBA(quedan.size() == (size_t)(2 * POR_PROGRAMA), "%zu files", quedan.size());
   int de_cada[2] = {0, 0};
   pantalla_falsa(320, 200);
   for (const std::string &n : quedan)
      for (int p = 0; p < 2; p++) {
         pinta_pantalla(p);
         if (es_captura_de_la_pantalla(n.c_str())) de_cada[p]++;
      }
   COMPRUEBA(de_cada[0] == POR_PROGRAMA && de_cada[1] == POR_PROGRAMA, "whole captures: %d and %d",
             de_cada[0], de_cada[1]);
   sin_ocultos();
   sal_de_dir_temporal(d);
   fin_de_caso();
}

TEST(CapturaMuerte, DosProgramasALaVezNoPierdenCapturas)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(dos_programas_capturando(), testing::ExitedWithCode(0), "");
}

// A disk with less room than the capture: no file at all (a truncated one
// would pass for a capture), no temporary, the number used up; with room
// again the next capture is whole. The tmpfs holds all but the last part of
// the picture, the part that Allegro's save_pcx writes at its close without
// looking at the result. Mounted in a mount namespace of the case's own.
int monta_tmpfs_aqui(long bytes)
{
   if (unshare(CLONE_NEWNS) != 0) return 0;
   if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 0;
   char cwd[4096];
   if (!getcwd(cwd, sizeof cwd)) return 0;
   const std::string opciones = "size=" + std::to_string(bytes);
   if (mount("tmpfs", cwd, "tmpfs", 0, opciones.c_str()) != 0) return 0;
   return chdir(cwd) == 0;   // into the mount
}

void captura_en_disco_lleno()
{
   DirTemporal d = entra_en_dir_temporal();
   pantalla_falsa(300, 200);
   pinta_pantalla(0);
   PALETTE pal;
   get_palette(pal);
   struct stat st;
   COMPRUEBA(save_pcx("medida.pcx", screen, pal) == 0 && stat("medida.pcx", &st) == 0 &&
             unlink("medida.pcx") == 0, "the picture measured");
   const long bytes = (long)st.st_size;
   COMPRUEBA(bytes % 4096 != 0 && bytes > 4096, "%ld bytes: no last partial block to lose", bytes);
   COMPRUEBA(monta_tmpfs_aqui(bytes / 4096 * 4096), "tmpfs mounted");
   COMPRUEBA(GUI_captura_pantalla() == 0, "number 0 used");
   COMPRUEBA(GUI_contador_capturas() == 1, "counter 1");
   for (const std::string &n : nombres_en(".")) COMPRUEBA(false, "left on the full disk: %s", n.c_str());
   COMPRUEBA(umount2(".", MNT_DETACH) == 0 && chdir(d.ruta.c_str()) == 0, "tmpfs taken away");
   COMPRUEBA(GUI_captura_pantalla() == 1, "number 1 used");
   COMPRUEBA(es_captura_de_la_pantalla("capt0001.pcx"), "capt0001.pcx whole");
   sal_de_dir_temporal(d);
   fin_de_caso();
}

TEST(CapturaMuerte, DiscoLlenoNoDejaUnaCapturaCortada)
{
   const int puede = en_proceso_hijo([] { return monta_tmpfs_aqui(4096) ? 0 : 1; }, 20);
   if (puede != 0) GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of its own here (needs root)";
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(captura_en_disco_lleno(), testing::ExitedWithCode(0), "");
}

// SIGTERM or SIGINT while a capture is being written: the process ends by
// that signal and leaves no hidden temporary. The signal is sent as soon as
// the temporary appears (inotify), while a large screen is written.
void senal_durante_la_escritura(int senal)
{
   DirTemporal d = entra_en_dir_temporal();
   const int avisos = inotify_init1(IN_CLOEXEC);
   COMPRUEBA(avisos >= 0 && inotify_add_watch(avisos, ".", IN_CREATE) >= 0, "inotify");
   const pid_t hijo = fork();
   if (hijo == 0) {
      signal(senal, SIG_DFL);
      pantalla_falsa(2048, 2048);
      pinta_pantalla(0);
      for (int i = 0; i < 50; i++) GUI_captura_pantalla();
      _exit(0);
   }
   bool visto = false;
   alignas(struct inotify_event) char buf[4096];
   struct pollfd pf = {avisos, POLLIN, 0};
   while (!visto && poll(&pf, 1, 30000) > 0) {
      const ssize_t n = read(avisos, buf, sizeof buf);
      for (ssize_t i = 0; i < n;) {
         const struct inotify_event *ev = (const struct inotify_event *)(buf + i);
         if (ev->len > 0 && ev->name[0] == '.') visto = true;
         i += (ssize_t)sizeof(struct inotify_event) + ev->len;
      }
   }
   kill(hijo, senal);
   int estado = 0;
   COMPRUEBA(waitpid(hijo, &estado, 0) == hijo, "waitpid");
   close(avisos);
   COMPRUEBA(visto, "no temporary was seen within 30 s");
   COMPRUEBA(WIFSIGNALED(estado) && WTERMSIG(estado) == senal, "ended with %d", estado);
   sin_ocultos();
   sal_de_dir_temporal(d);
   fin_de_caso();
}

TEST(CapturaMuerte, SenalDuranteLaEscrituraNoDejaElTemporal)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   for (int senal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(strsignal(senal));
      EXPECT_EXIT(senal_durante_la_escritura(senal), testing::ExitedWithCode(0), "");
   }
}

// The signal after a capture, as the keyboard driver is asked for it and as
// the bells reach a terminal. A stand-in keyboard driver notes each light
// asked for and whether the capture's file was there, whole, at that
// moment; stdout is a pseudo-terminal whose bells are counted once a mark
// written after the capture has come through.
struct LuzPedida {
   int luces;
   int fichero_entero;
};
std::vector<LuzPedida> luces_pedidas;
const char *nombre_vigilado = "capt0000.pcx";

void anota_luz(int luces)
{
   luces_pedidas.push_back({luces, es_captura_de_la_pantalla(nombre_vigilado)});
}

KEYBOARD_DRIVER teclado_falso;

void pon_teclado_falso()
{
   std::memset(&teclado_falso, 0, sizeof teclado_falso);
   teclado_falso.name = teclado_falso.desc = teclado_falso.ascii_name = "prueba";
   teclado_falso.set_leds = anota_luz;
   keyboard_driver = &teclado_falso;
}

// A pseudo-terminal made stdout; returns its master (-1 on failure).
int stdout_a_terminal()
{
   const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
   if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) return -1;
   const int esclavo = open(ptsname(maestro), O_RDWR | O_NOCTTY);
   if (esclavo < 0 || dup2(esclavo, STDOUT_FILENO) < 0) return -1;
   close(esclavo);
   return maestro;
}

// Bells that came through the terminal before the mark '#' written now (the
// wait for the mark is bounded by 20 s; -1 when it did not come).
int campanadas_hasta_ahora(int maestro)
{
   if (write(STDOUT_FILENO, "#", 1) != 1) return -1;
   int campanadas = 0;
   char buf[256];
   struct pollfd pf = {maestro, POLLIN, 0};
   while (poll(&pf, 1, 20000) > 0) {
      const ssize_t n = read(maestro, buf, sizeof buf);
      if (n <= 0) return -1;
      for (ssize_t i = 0; i < n; i++) {
         if (buf[i] == '#') return campanadas;
         if (buf[i] == '\a') campanadas++;
      }
   }
   return -1;
}

// What one capture signalled, checked against what the choice says for a
// saved (guardada = 1) or a failed capture: the light asked for first (none
// for a failure: the lights are not touched at all), the lights given back
// after, the file whole already when the light of a saved capture came on,
// and the bells counted on the terminal.
void comprueba_senal(int maestro, int guardada)
{
   const SenalCaptura esperada = GUI_senal_captura(guardada);
   const int campanadas = campanadas_hasta_ahora(maestro);
   COMPRUEBA(campanadas == esperada.campanadas, "%d bells, %d expected", campanadas,
             esperada.campanadas);
   if (!esperada.luz) {
      COMPRUEBA(luces_pedidas.empty(), "%zu lights asked for by a failed capture", luces_pedidas.size());
   } else {
      COMPRUEBA(luces_pedidas.size() == 2, "%zu lights asked for", luces_pedidas.size());
      if (luces_pedidas.size() == 2) {
         COMPRUEBA(luces_pedidas[0].luces == esperada.luz, "light %d asked for", luces_pedidas[0].luces);
         COMPRUEBA(luces_pedidas[0].fichero_entero, "the light came on before %s was whole there",
                   nombre_vigilado);
         COMPRUEBA(luces_pedidas[1].luces == -1 || !(luces_pedidas[1].luces & esperada.luz),
                   "the light left on: %d", luces_pedidas[1].luces);
      }
   }
   luces_pedidas.clear();
}

// Each case: what the folder is like before the capture, and whether the
// capture is saved there.
struct CasoSenal {
   const char *que;
   void (*prepara)();
   int guardada;
};

void nada() {}

void carpeta_borrada()
{
   COMPRUEBA(mkdir("quitada", 0700) == 0 && chdir("quitada") == 0 && rmdir("../quitada") == 0,
             "the folder removed from under the capture");
}

// A tmpfs over the folder, filled up to its last block by a file.
void disco_lleno()
{
   COMPRUEBA(monta_tmpfs_aqui(64 * 1024), "tmpfs mounted");
   FILE *f = std::fopen("relleno", "wb");
   COMPRUEBA(f != nullptr, "the filling file");
   if (!f) return;
   static const char bloque[4096] = {0};
   while (std::fwrite(bloque, 1, sizeof bloque, f) == sizeof bloque) {
   }
   std::fclose(f);
   FILE *g = std::fopen("prueba", "wb");
   COMPRUEBA(g && std::fputc('x', g) != EOF && std::fclose(g) != 0, "the disk is not full");
   std::remove("prueba");
}

void sin_nombres_libres()
{
   for (int i = 0; i <= 9999; i++) {
      char nombre[13];
      GUI_nombre_captura(i, nombre);
      crea_fichero(nombre);
   }
}

void senal_de_una_captura(const CasoSenal &k)
{
   DirTemporal d = entra_en_dir_temporal();
   const int maestro = stdout_a_terminal();
   COMPRUEBA(maestro >= 0, "a pseudo-terminal for stdout");
   pantalla_falsa(320, 200);
   pinta_pantalla(0);
   pon_teclado_falso();
   k.prepara();
   const size_t antes = nombres_en(".").size();
   GUI_captura_pantalla();
   comprueba_senal(maestro, k.guardada);
   if (k.guardada) COMPRUEBA(es_captura_de_la_pantalla("capt0000.pcx"), "capt0000.pcx not the screen");
   sin_ocultos();
   const size_t despues = nombres_en(".").size();
   COMPRUEBA(despues == antes + (k.guardada ? 1 : 0), "%zu entries before, %zu after", antes, despues);
   keyboard_driver = nullptr;
   umount2(d.ruta.c_str(), MNT_DETACH);   // a tmpfs put over it, if any: the folder itself is removed
   sal_de_dir_temporal(d);
   fin_de_caso();
}

TEST(CapturaMuerte, LaSenalDiceSiLaCapturaQuedoGuardada)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   const CasoSenal casos[] = {
      {"a free name", nada, 1},
      {"the folder removed", carpeta_borrada, 0},
      {"every name taken", sin_nombres_libres, 0},
   };
   for (const CasoSenal &k : casos) {
      SCOPED_TRACE(k.que);
      EXPECT_EXIT(senal_de_una_captura(k), testing::ExitedWithCode(0), "");
   }
}

TEST(CapturaMuerte, LaSenalDeUnDiscoLlenoEsLaDeUnFallo)
{
   const int puede = en_proceso_hijo([] { return monta_tmpfs_aqui(4096) ? 0 : 1; }, 20);
   if (puede != 0) GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of its own here (needs root)";
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(senal_de_una_captura({"a full disk", disco_lleno, 0}), testing::ExitedWithCode(0), "");
}

// The hotkeys as the monitor sees them: the keys are set by hand, one tick
// of the monitor is run, and the main thread's next poll carries out what it
// asked for. Each case runs in a process of its own (the requests, the
// counter and the exit are process-wide).
void pon_teclas(std::initializer_list<int> teclas)
{
   for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
   for (int k : teclas) key[k] = 1;
}

// A tick with `teclas` down, then one poll; exits with 3 if the poll returns.
void tick_y_sondeo(std::initializer_list<int> teclas)
{
   salida_en_stderr();
   GUI_prepara_vigilancia();
   pon_teclas(teclas);
   GUI_vigila_teclas();
   pon_teclas({});
   GUI_pausa_sondeo();
   std::exit(3);
}

TEST(TeclasMuerte, SalidaDeEmergenciaEnUnaEspera)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(tick_y_sondeo({KEY_LCONTROL, KEY_LSHIFT, KEY_ESC}), testing::ExitedWithCode(0), "^$");
}

TEST(TeclasMuerte, CtrlOShiftDerechosNoCuentan)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(tick_y_sondeo({KEY_RCONTROL, KEY_LSHIFT, KEY_ESC}), testing::ExitedWithCode(3), "^$");
   EXPECT_EXIT(tick_y_sondeo({KEY_LCONTROL, KEY_RSHIFT, KEY_ESC}), testing::ExitedWithCode(3), "^$");
   EXPECT_EXIT(tick_y_sondeo({KEY_LCONTROL, KEY_ESC}), testing::ExitedWithCode(3), "^$");
}

TEST(TeclasMuerte, CapturaSinInicializarEsFatal)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(tick_y_sondeo({KEY_LCONTROL, KEY_LSHIFT, KEY_T}), testing::ExitedWithCode(127),
               "^\nOcurri\xA2 un error: Imposible capturar pantallas sin inicializar el GUI\\.\n\n$");
}

// The main thread never polls: the guard ends the process with status 0.
void salida_sin_sondeo()
{
   salida_en_stderr();
   GUI_prepara_vigilancia();
   pon_teclas({KEY_LCONTROL, KEY_LSHIFT, KEY_ESC});
   GUI_vigila_teclas();
   const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
   while (std::chrono::steady_clock::now() < limite) {
   }
   std::exit(3);
}

TEST(TeclasMuerte, LaGuardiaSaleSiNadieSondea)
{
   GTEST_FLAG_SET(death_test_style, "threadsafe");
   EXPECT_EXIT(salida_sin_sondeo(), testing::ExitedWithCode(0), "^$");
}


// The guard in a program started in the background of a terminal whose
// modes were changed: it puts them back without being stopped by SIGTTOU,
// and the process ends with status 0. A session of its own holds the
// terminal; the program runs in another process group of it.
void programa_en_segundo_plano(int esclavo)
{
   setpgid(0, 0);   // not the terminal's foreground group
   dup2(esclavo, STDIN_FILENO);
   GUI_prepara_vigilancia();
   struct termios t;
   tcgetattr(STDIN_FILENO, &t);
   t.c_lflag ^= ECHO;
   signal(SIGTTOU, SIG_IGN);   // only this change may pass from the background
   tcsetattr(STDIN_FILENO, TCSANOW, &t);
   signal(SIGTTOU, SIG_DFL);
   pon_teclas({KEY_LCONTROL, KEY_LSHIFT, KEY_ESC});
   GUI_vigila_teclas();
   const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
   while (std::chrono::steady_clock::now() < limite) {
   }
   _exit(3);
}

// 0: ended with status 0 and the terminal's modes back; 1 otherwise; 2 stopped.
int sesion_con_terminal()
{
   const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
   if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) return 1;
   setsid();
   const int esclavo = open(ptsname(maestro), O_RDWR);
   if (esclavo < 0 || ioctl(esclavo, TIOCSCTTY, 0) != 0) return 1;
   struct termios antes;
   tcgetattr(esclavo, &antes);
   const pid_t hijo = fork();
   if (hijo == 0) programa_en_segundo_plano(esclavo);
   int estado = 0;
   if (waitpid(hijo, &estado, WUNTRACED) != hijo) return 1;
   if (WIFSTOPPED(estado)) {
      kill(hijo, SIGKILL);
      waitpid(hijo, &estado, 0);
      return 2;
   }
   struct termios despues;
   tcgetattr(esclavo, &despues);
   return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 && despues.c_lflag == antes.c_lflag ? 0 : 1;
}

TEST(Teclas, LaGuardiaEnSegundoPlanoReponeLaTerminalYSale)
{
   const pid_t pid = fork();
   ASSERT_GE(pid, 0);
   if (pid == 0) _exit(sesion_con_terminal());
   int estado = 0;
   ASSERT_EQ(waitpid(pid, &estado, 0), pid);
   ASSERT_TRUE(WIFEXITED(estado));
   EXPECT_NE(WEXITSTATUS(estado), 2) << "the guard was stopped by SIGTTOU";
   EXPECT_EQ(WEXITSTATUS(estado), 0);
}

}  // namespace
