// Hotkey monitor and screen capture.
//
// Allegro runs timer callbacks on a thread of its own here, and vsync()
// inside one never returns. So the monitor only flushes stdout, reads the
// keys and posts requests in atomic flags; the main thread carries them out
// in GUI_atiende_teclas, which every polling wait reaches through
// GUI_pausa_sondeo. A capture is thus never made halfway through a mode
// switch, and the shutdown runs on the thread that owns the library. A guard
// thread ends the process anyway if the main thread reaches no poll soon
// after an emergency exit was asked for.
#include "gui/teclas.h"

#include <allegro.h>
#include <atomic>       // Required for: std::atomic
#include <cerrno>       // Required for: errno, EEXIST
#include <cstdio>       // Required for: fflush(), snprintf()
#include <ctime>        // Required for: nanosleep()
#include <csignal>      // Required for: sigfillset()
#include <cstring>      // Required for: memcmp()
#include <pthread.h>    // Required for: pthread_create(), pthread_sigmask()
#include <semaphore.h>  // Required for: sem_post() from the timer thread
#include <sys/stat.h>   // Required for: lstat()
#include <termios.h>    // Required for: tcgetattr(), tcsetattr()
#include <unistd.h>     // Required for: _exit(), isatty(), close()

#include "gui/guardado.h"
#include "gui/escritor.h"   // Required for: GUI_abre_escritor(), GUI_cierra_escritor()
#include "gui/runtime.h"
#include "gui/sonido.h"

// Capture state, alive for the whole run.
static char nombre_captura[13] = "capt0000.pcx";  // positions 4..7 get the digits
static int16_t contador_capturas = 0;             // next number to try; only grows
static int16_t nombre_libre = 0;                  // 1 when the number tried is free
static PALETTE paleta_captura;                    // screen palette at capture time
static BITMAP *bitmap_captura = nullptr;          // SCREEN_W x SCREEN_H, one capture

// Requests posted by the monitor, carried out by the main thread.
static std::atomic<int> captura_pedida{0};   // set by a tick, cleared once the capture is saved
static std::atomic<int> salida_pedida{0};    // emergency exit
static std::atomic<int> error_pedido{0};     // capture hotkey before the toolkit was up
static int atendiendo = 0;                    // GUI_atiende_teclas is running (main thread)

// Guard of the emergency exit.
static sem_t aviso_salida;                    // posted once by the monitor
static std::atomic<int> leds_tocados{0};      // the capture signal holds the lights
static int terminal_guardada = 0;             // stdin is a terminal and its modes are saved
static struct termios modos_terminal;
static char fichero_parcial[32];              // temporary name of the capture being written
static const long ESPERA_GUARDIA_NS = 70L * 1000 * 1000;   // main thread's grace period

void GUI_vigila_teclas()
{
   std::fflush(stdout);
   if (!key[KEY_LCONTROL] || !key[KEY_LSHIFT]) return;
   if (key[KEY_T]) {
      if (!GUI_inicializado()) error_pedido.store(1);
      else captura_pedida.store(1);   // one pending at a time: the tick waits for the capture
   } else if (key[KEY_ESC]) {
      if (salida_pedida.exchange(1) == 0) sem_post(&aviso_salida);
   }
}
END_OF_FUNCTION(GUI_vigila_teclas)

// Guard thread: sleeps until an exit is asked for, gives the main thread its
// grace period and, if the process is still there (the main thread reached
// no poll, or its shutdown is still under way), ends it itself after putting
// back what outlives it: keyboard lights left on by a capture signal, the
// terminal's modes if they were changed, no half-written capture file. It
// takes no lock that the main thread may hold for long: stdout is flushed
// only if it is free. All signals are blocked on this thread, so the
// terminal call cannot stop a program started in the background (SIGTTOU).
static void *guarda_salida(void *)
{
   while (sem_wait(&aviso_salida) != 0) {
   }
   struct timespec espera = {0, ESPERA_GUARDIA_NS};
   while (nanosleep(&espera, &espera) != 0) {
   }
   if (leds_tocados.load() && keyboard_driver) set_leds(-1);
   struct termios ahora;
   if (terminal_guardada && tcgetattr(STDIN_FILENO, &ahora) == 0 &&
       std::memcmp(&ahora, &modos_terminal, sizeof ahora) != 0)
      tcsetattr(STDIN_FILENO, TCSANOW, &modos_terminal);
   GUI_descarta_temporal_vivo();
   if (ftrylockfile(stdout) == 0) {
      fflush_unlocked(stdout);
      funlockfile(stdout);
   }
   _exit(0);
}

void GUI_prepara_vigilancia()
{
   static int preparada = 0;
   if (preparada) return;
   preparada = 1;
   LOCK_VARIABLE(bitmap_captura);
   LOCK_VARIABLE(nombre_captura);
   LOCK_VARIABLE(contador_capturas);
   LOCK_VARIABLE(paleta_captura);
   LOCK_VARIABLE(nombre_libre);
   LOCK_FUNCTION(GUI_vigila_teclas);

   if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &modos_terminal) == 0) terminal_guardada = 1;
   sem_init(&aviso_salida, 0, 0);
   sigset_t todas, previas;
   sigfillset(&todas);
   pthread_sigmask(SIG_SETMASK, &todas, &previas);   // the new thread inherits the mask
   pthread_t hilo;
   if (pthread_create(&hilo, nullptr, guarda_salida, nullptr) == 0) pthread_detach(hilo);
   pthread_sigmask(SIG_SETMASK, &previas, nullptr);
}

void GUI_nombre_captura(int numero, char *nombre)
{
   const char base[13] = "capt0000.pcx";
   for (int i = 0; i < 13; i++) nombre[i] = base[i];
   nombre[4] = (char)('0' + (numero / 1000) % 10);
   nombre[5] = (char)('0' + (numero / 100) % 10);
   nombre[6] = (char)('0' + (numero / 10) % 10);
   nombre[7] = (char)('0' + numero % 10);
}

int16_t GUI_contador_capturas() { return contador_capturas; }

SenalCaptura GUI_senal_captura(int guardada)
{
   if (guardada) return {KB_SCROLOCK_FLAG, 1};
   return {0, 2};
}

// Shows the signal for twelve retraces: its light (if it has one) on all
// along, its bells each a tone of an equal share of them with a pause as
// long between two. The lights are left alone by a signal without one. An
// emergency exit asked for meanwhile is not kept waiting for the rest.
static void senala_captura(const SenalCaptura &senal)
{
   static const int RETRAZOS_SENAL = 12;
   const int con_luz = keyboard_driver && senal.luz;
   if (con_luz) {
      leds_tocados.store(1);
      set_leds(senal.luz);
   }
   const int partes = 2 * senal.campanadas - 1;
   const int por_parte = RETRAZOS_SENAL / partes;
   for (int parte = 0; parte < partes && !salida_pedida.load(); parte++) {
      if (parte % 2 == 0) sound(1500);
      for (int i = 0; i < por_parte; i++) {
         vsync();
         if (salida_pedida.load()) break;
      }
      sound(0);
   }
   if (con_luz) {
      set_leds(-1);
      leds_tocados.store(0);
   }
   if (salida_pedida.load()) GUI_termina(0);
}

// The name tried is free when nothing at all is there: a file that cannot
// be read, a dangling link, a folder or a pipe count as taken, and nothing
// is opened. A failure other than "no such entry" (a folder that cannot be
// searched) lets the capture try, and fail, with that name.
static int nombre_esta_libre(const char *nombre)
{
   struct stat st;
   return lstat(nombre, &st) != 0;
}

// Writes the capture into a fresh temporary file beside the captures,
// through a writer that sees every write fail (a full disk), and only then
// gives it the name found, by a claim that never replaces anything: if
// another program took that name meanwhile, the next numbers are claimed in
// turn. A failure at any step leaves no file, and the number is used up.
// Returns the number whose name the capture took, -1 when none.
static int guarda_captura(int numero)
{
   char prefijo[16];
   std::snprintf(prefijo, sizeof prefijo, "%.8s.", nombre_captura);
   const int fd = GUI_crea_temporal(nombre_captura, prefijo, fichero_parcial, sizeof fichero_parcial);
   if (fd < 0) return -1;
   PACKFILE *escritor = GUI_abre_escritor(fd);
   if (!escritor) {
      close(fd);
      GUI_descarta_temporal(fichero_parcial);
      return -1;
   }
   const int guardado = save_pcx_pf(escritor, bitmap_captura, paleta_captura) == 0;
   if (!GUI_cierra_escritor(escritor) || !guardado) {
      GUI_descarta_temporal(fichero_parcial);
      return -1;
   }
   while (!GUI_reclama_nombre(fichero_parcial, nombre_captura)) {
      if (errno != EEXIST) return -1;   // the temporary is gone
      if (contador_capturas > 9999) {
         GUI_descarta_temporal(fichero_parcial);
         return -1;
      }
      GUI_nombre_captura(contador_capturas, nombre_captura);
      numero = contador_capturas;
      contador_capturas++;
   }
   return numero;
}

// The first free name from the counter on, taken: its number, or -1 when
// none is left.
static int toma_nombre_libre()
{
   nombre_libre = 0;
   int numero = -1;
   while (!nombre_libre) {
      if (contador_capturas > 9999) return -1;
      GUI_nombre_captura(contador_capturas, nombre_captura);
      numero = contador_capturas;
      contador_capturas++;
      nombre_libre = (int16_t)nombre_esta_libre(nombre_captura);
   }
   return numero;
}

// The screen as it is at the request is copied, written and named first;
// the signal comes after, and tells whether the file is there.
int GUI_captura_pantalla()
{
   if (!screen) return -1;   // no graphics mode yet: nothing to save, no signal

   int numero = toma_nombre_libre();
   int guardada = 0;
   if (numero >= 0) {
      get_palette(paleta_captura);
      bitmap_captura = create_bitmap(SCREEN_W, SCREEN_H);
      if (bitmap_captura) {   // without memory the number is used up, as by a failed write
         blit(screen, bitmap_captura, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
         const int usado = guarda_captura(numero);
         destroy_bitmap(bitmap_captura);
         bitmap_captura = nullptr;
         if (usado >= 0) {
            numero = usado;
            guardada = 1;
         }
      }
   }
   senala_captura(GUI_senal_captura(guardada));
   return numero;
}

void GUI_atiende_teclas()
{
   if (atendiendo) return;
   atendiendo = 1;
   if (salida_pedida.load()) GUI_termina(0);
   if (error_pedido.load()) GUI_error("Imposible capturar pantallas sin inicializar el GUI.");
   if (captura_pedida.load()) {
      GUI_captura_pantalla();
      captura_pedida.store(0);
      if (salida_pedida.load()) GUI_termina(0);   // asked for while the file was written
   }
   atendiendo = 0;
}
