// Toolkit runtime and screen capture without a display: exit paths, the icon
// hit test, the mouse waits and the capture file numbering on a memory screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <unistd.h>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>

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

TEST(Runtime, EsperaClickDejaPasarElBotonRetenidoYElCentral)
{
   // Another thread plays the buttons: held left, released, middle, right.
   std::atomic<int> fase{0};
   mouse_b = 1;
   std::thread raton([&] {
      const int secuencia[] = {0, 4, 2};
      for (int b : secuencia) {
         std::this_thread::sleep_for(std::chrono::milliseconds(PASO_RATON_MS));
         fase++;
         mouse_b = b;
      }
   });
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
   std::thread raton([&] {
      const int secuencia[] = {2, 0, 1};
      for (int b : secuencia) {
         std::this_thread::sleep_for(std::chrono::milliseconds(PASO_RATON_MS));
         fase++;
         mouse_b = b;
      }
   });
   GUI_espera_izquierdo();   // the right press does not count
   EXPECT_EQ(fase.load(), 3);
   raton.join();

   fase = 0;
   mouse_b = 2;   // held from before: must go first
   std::thread raton2([&] {
      const int secuencia[] = {3, 1, 0, 2};
      for (int b : secuencia) {
         std::this_thread::sleep_for(std::chrono::milliseconds(PASO_RATON_MS));
         fase++;
         mouse_b = b;
      }
   });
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
