// The picture of a run, drawn without any display (see imagen.h).

#include "app/cli/imagen.h"

#include <cerrno>     // Required for: errno
#include <cstdio>     // Required for: snprintf(), rename(), remove()
#include <cstring>    // Required for: strlen(), strrchr()
#include <csignal>    // Required for: signal(), sigaction(), sigprocmask()
#include <loadpng.h>  // Required for: save_png()
#include <strings.h>  // Required for: strcasecmp()
#include <sys/stat.h> // Required for: fchmod(), umask()
#include <unistd.h>   // Required for: close()

#include "app/cli/salida.h"
#include "app/lienzo.h"

// ---------------------------------------------------------------------------
// Module state

// The temporary picture while it exists, for the signal handler: a run ended
// by Ctrl-C, a hang-up or a reader that went away (SIGPIPE, e.g. "| head")
// must not leave it behind.
static char temporal_vivo[4096];
static volatile sig_atomic_t hay_temporal = 0;

// ---------------------------------------------------------------------------
// Internal helpers

static const int SENALES_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

static void al_recibir_senal(int senal)
{
   if (hay_temporal) unlink(temporal_vivo);
   signal(senal, SIG_DFL);
   raise(senal);
}

// The signals that end the process, blocked (bloquea 1) or let through again.
static void bloquea_senales(int bloquea)
{
   sigset_t juego;
   sigemptyset(&juego);
   for (int s : SENALES_DE_FIN) sigaddset(&juego, s);
   sigprocmask(bloquea ? SIG_BLOCK : SIG_UNBLOCK, &juego, NULL);
}

// Forgets the temporary picture (it was renamed or removed).
static void olvida_temporal()
{
   bloquea_senales(1);
   hay_temporal = 0;
   bloquea_senales(0);
}

// Temporary name in the folder of `ruta`, hidden and short, so that it is a
// valid name whenever `ruta` is one (a suffix on a name near the system's
// limit of 255 bytes would pass it); created empty with the permissions a
// new file of the user gets. 1 on success.
static int crea_temporal(const char *ruta, char *temporal, int cap)
{
   const char *barra = strrchr(ruta, '/');
   int carpeta = barra ? (int)(barra - ruta) + 1 : 0;   // "dir/" kept, slash included
   if (snprintf(temporal, cap, "%.*s.recorta-XXXXXX", carpeta, ruta) >= cap) {
      errno = ENAMETOOLONG;
      return 0;
   }
   bloquea_senales(1);
   int fd = mkstemp(temporal);
   if (fd >= 0 && strlen(temporal) < sizeof temporal_vivo) {
      strcpy(temporal_vivo, temporal);
      hay_temporal = 1;
   }
   int e = errno;
   bloquea_senales(0);
   errno = e;
   if (fd < 0) return 0;
   mode_t mascara = umask(0);
   umask(mascara);
   fchmod(fd, 0666 & ~mascara);
   close(fd);
   return 1;
}

// ---------------------------------------------------------------------------
// Public functions

FormatoImagen formato_de(const char *ruta)
{
   size_t n = strlen(ruta);
   if (n < 5) return IMAGEN_DESCONOCIDA;   // a name before the extension
   const char *ext = ruta + n - 4;
   if (ext[-1] == '/') return IMAGEN_DESCONOCIDA;
   if (strcasecmp(ext, ".png") == 0) return IMAGEN_PNG;
   if (strcasecmp(ext, ".pcx") == 0) return IMAGEN_PCX;
   return IMAGEN_DESCONOCIDA;
}

int prepara_dibujo(PALETTE paleta)
{
   if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 0;
   set_color_depth(8);
   prepara_paleta_trabajo(paleta);
   set_palette(paleta);
   for (int s : SENALES_DE_FIN) {
      struct sigaction previa;
      // A signal ignored by whoever started the tool stays ignored.
      if (sigaction(s, NULL, &previa) == 0 && previa.sa_handler != SIG_IGN)
         signal(s, al_recibir_senal);
   }
   return 1;
}

BITMAP *pinta_lienzo(const Poligono &p, int x0, int y0, int x1, int y1,
                     const ResultadoRecorte &r, const Fuente *fuente)
{
   BITMAP *lienzo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   if (lienzo == NULL) return NULL;
   dibuja_resultado(p, x0, y0, x1, y1, r, fuente, lienzo);
   return lienzo;
}

int guarda_imagen(BITMAP *lienzo, int x, int y, int ancho, int alto, const char *ruta,
                  const PALETTE paleta, char *temporal, int cap_temporal, char *motivo, int cap)
{
   FormatoImagen formato = formato_de(ruta);
   if (formato == IMAGEN_DESCONOCIDA) {
      snprintf(motivo, cap, "el nombre ha de acabar en .png o .pcx");
      return 0;
   }
   // The whole canvas is saved as it is; a region from a copy of its own.
   bool entero = (x == 0 && y == 0 && ancho == lienzo->w && alto == lienzo->h);
   BITMAP *parte = entero ? lienzo : create_bitmap_ex(8, ancho, alto);
   if (parte == NULL) {
      snprintf(motivo, cap, "sin memoria para la imagen");
      return 0;
   }
   if (!entero) blit(lienzo, parte, x, y, 0, 0, ancho, alto);

   if (!crea_temporal(ruta, temporal, cap_temporal)) {
      snprintf(motivo, cap, "no se puede crear un fichero junto a %s: %s", ruta, texto_errno(errno));
      if (!entero) destroy_bitmap(parte);
      return 0;
   }
   // zlib's default level: a third of the time of loadpng's default (the
   // best compression) for a file some 30% larger.
   _png_compression_level = 6;
   int r = (formato == IMAGEN_PNG) ? save_png(temporal, parte, paleta)
                                   : save_pcx(temporal, parte, paleta);
   if (!entero) destroy_bitmap(parte);
   if (r != 0) {
      snprintf(motivo, cap, "no se puede escribir %s", ruta);
      remove(temporal);
      olvida_temporal();
      return 0;
   }
   return 1;
}

int publica_imagen(const char *temporal, const char *ruta, char *motivo, int cap)
{
   if (rename(temporal, ruta) != 0) {
      snprintf(motivo, cap, "no se puede escribir %s: %s", ruta, texto_errno(errno));
      remove(temporal);
      olvida_temporal();
      return 0;
   }
   olvida_temporal();
   return 1;
}

void descarta_imagen(const char *temporal)
{
   remove(temporal);
   olvida_temporal();
}
