// Toolkit runtime: bring-up and take-down of Allegro's input and timer
// services, fatal errors, and the blocking input helpers.
#include "gui/runtime.h"

#include <allegro.h>
#include <cstdio>    // Required for: fflush()
#include <cstdlib>   // Required for: exit()
#include <ctime>     // Required for: nanosleep()

#include "gui/consola.h"
#include "gui/teclas.h"

static volatile int16_t inicializado = 0;   // 1 once GUI_inicializa has finished; never cleared
static int32_t ancho_icono = 0;             // icon size for GUI_raton_en_icono (pixels)
static int32_t alto_icono = 0;

// Pause of every polling wait: long enough that a waiting program costs about
// what an idle Allegro window costs, short enough that a press of a tenth of
// a second is never missed.
static const long PAUSA_SONDEO_NS = 5L * 1000 * 1000;

void GUI_inicializa()
{
   if (inicializado == 1) return;

   // Without an X display allegro_init fails and the input drivers would
   // crash the process: say so instead.
   if (allegro_init() != 0)
      GUI_error("No hay ninguna pantalla gr\xA0" "fica (X) disponible; revisa la variable DISPLAY.");
   if (install_keyboard() != 0) GUI_error("No se puede usar el teclado.");
   if (install_mouse() == -1) {
      GUI_consola_linea("Necesito un driver de rat\xA2n de MS-DOS instalado.");
      GUI_consola_linea("Probablemente tengas alguno en el disco duro o en alg\xA3n diskette de drivers,");
      GUI_consola_linea("busca un archivo llamado MOUSE.COM o algo parecido y ejec\xA3talo antes.");
      GUI_error("No hay rat\xA2n instalado");
   }
   if (install_timer() != 0) GUI_error("No se puede poner en marcha el temporizador.");
   GUI_prepara_vigilancia();
   install_int(GUI_vigila_teclas, 16);
   inicializado = 1;
}

void GUI_termina(int codigo)
{
   if (inicializado == 1) {
      remove_int(GUI_vigila_teclas);
      remove_keyboard();
      remove_timer();
      remove_mouse();
      allegro_exit();
   }
   std::fflush(stdout);
   std::exit(codigo);
}

void GUI_error(const char *msg)
{
   // In three pieces, so a message of any length is printed whole.
   GUI_consola_texto("\nOcurri\xA2 un error: ");
   GUI_consola_texto(msg);
   GUI_consola_texto("\n\n");
   GUI_termina(127);
}

int GUI_inicializado() { return inicializado; }

void GUI_pausa_sondeo()
{
   struct timespec pausa = {0, PAUSA_SONDEO_NS};
   nanosleep(&pausa, nullptr);
   GUI_atiende_teclas();
}

int GUI_lee_tecla()
{
   if (inicializado == 0) GUI_error("GUI no inicializado. Usa \"GUI_inicializa();\" en tu c\xA2" "digo.");
   for (;;) {
      if (keyboard_needs_poll()) poll_keyboard();
      if (keypressed()) break;
      GUI_pausa_sondeo();
   }
   // The X keyboard gives typed letters as Unicode, the system's texts and
   // font are code page 437: ñ must come back as 0xA4, not as Unicode's low
   // byte 0xF1 (the glyph of a plus-minus sign).
   return GUI_unicode_a_cp437(ureadkey(nullptr)) & 0xFF;
}

// mouse_b as the input library has it now.
static int botones()
{
   if (mouse_needs_poll()) poll_mouse();
   return mouse_b;
}

void GUI_espera_suelta(int mascara)
{
   while (botones() & mascara) GUI_pausa_sondeo();
}

// A held button first goes, then a fresh press of one of `mascara`.
static void espera_pulsacion(int mascara)
{
   GUI_espera_suelta(mascara);
   while (!(botones() & mascara)) GUI_pausa_sondeo();
}

void GUI_espera_click() { espera_pulsacion(3); }
void GUI_espera_izquierdo() { espera_pulsacion(1); }
void GUI_espera_derecho() { espera_pulsacion(2); }

void GUI_tam_icono(int w, int h)
{
   ancho_icono = w;
   alto_icono = h;
}

int GUI_raton_en_icono(int x, int y)
{
   int mx = mouse_x;
   int my = mouse_y;
   // Wide sums: an icon at the edge of the int range must not wrap round.
   return x <= mx && (long long)mx <= (long long)x + ancho_icono && y <= my &&
          (long long)my <= (long long)y + alto_icono;
}
