// The picture of a run, drawn without any display (see imagen.h).

#include "app/cli/dibujo/imagen.h"

#include <cerrno>     // Required for: errno
#include <cstdio>     // Required for: snprintf()
#include <cstdlib>    // Required for: realpath(), free()
#include <fcntl.h>    // Required for: open()
#include <loadpng.h>  // Required for: save_png(), load_png()
#include <sys/mman.h> // Required for: memfd_create()
#include <unistd.h>   // Required for: close(), read(), lseek(), access()

#include "app/cli/escritura.h"
#include "app/cli/salida.h"
#include "app/trazado/trazado.h"
#include "gui/escritor.h"   // Required for: GUI_abre_escritor(), GUI_cierra_escritor()
#include "gui/guardado.h"

// ---------------------------------------------------------------------------
// Internal helpers

// 1 when the saved PNG reads back as the very pixels and palette of `parte`.
static int png_igual(const char *temporal, BITMAP *parte, const PALETTE paleta)
{
   const int conversion = get_color_conversion();
   set_color_conversion(COLORCONV_NONE);
   PALETTE leida;
   BITMAP *img = load_png(temporal, leida);
   set_color_conversion(conversion);
   if (img == NULL) return 0;
   int igual = bitmap_color_depth(img) == 8 && img->w == parte->w && img->h == parte->h;
   for (int j = 0; igual && j < img->h; j++)
      for (int i = 0; igual && i < img->w; i++)
         if (_getpixel(img, i, j) != _getpixel(parte, i, j)) igual = 0;
   for (int k = 0; igual && k < PAL_SIZE; k++)
      if (leida[k].r != paleta[k].r || leida[k].g != paleta[k].g || leida[k].b != paleta[k].b) igual = 0;
   destroy_bitmap(img);
   return igual;
}

// Copies the whole of `origen` (a descriptor read from its start) through
// the writer; 0 with errno on a failed read.
static int copia_en(int origen, PACKFILE *escritor)
{
   if (lseek(origen, 0, SEEK_SET) != 0) return 0;
   static char bloque[64 * 1024];
   for (;;) {
      ssize_t n = read(origen, bloque, sizeof bloque);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return 0;
      if (n == 0) return 1;
      pack_fwrite(bloque, (long)n, escritor);
   }
}

// Writes `parte` into the temporary file (descriptor `fd`, closed here)
// through the checked writer. loadpng saves only by name and, like
// save_pcx, does not look at its last write: the PNG is made in memory (a
// memfd, named through /proc), read back and compared with the canvas, and
// then copied. 1 when every byte reached the disk; 0 with errno (0 when the
// picture made differs and no reason is known).
static int escribe_temporal(FormatoImagen formato, int fd, const char *temporal, BITMAP *parte,
                            const PALETTE paleta)
{
   int memoria = -1;
   char ruta_memoria[64] = "";
   if (formato == IMAGEN_PNG) {
      memoria = memfd_create("recorta-png", MFD_CLOEXEC);
      snprintf(ruta_memoria, sizeof ruta_memoria, "/proc/self/fd/%d", memoria);
      if (memoria >= 0 && access(ruta_memoria, W_OK) != 0) {
         close(memoria);
         memoria = -1;
      }
      // zlib's default level: a third of the time of loadpng's default (the
      // best compression) for a file some 30% larger.
      _png_compression_level = 6;
   }
   if (formato == IMAGEN_PNG && memoria < 0) {
      // No memory file here: saved by name, then synced and read back.
      close(fd);
      *allegro_errno = 0;
      int r = save_png(temporal, parte, paleta);
      int e = *allegro_errno;
      if (r != 0 || e != 0) {
         errno = EIO;
         return 0;
      }
      int sinc = open(temporal, O_RDONLY);
      if (sinc < 0 || !GUI_cierra_temporal(sinc)) return 0;
      errno = 0;
      return png_igual(temporal, parte, paleta);
   }
   if (formato == IMAGEN_PNG) {
      *allegro_errno = 0;
      int r = save_png(ruta_memoria, parte, paleta);
      if (r != 0 || *allegro_errno != 0 || !png_igual(ruta_memoria, parte, paleta)) {
         close(memoria);
         close(fd);
         errno = ENOMEM;   // a file in memory that did not take the picture
         return 0;
      }
   }
   PACKFILE *escritor = GUI_abre_escritor(fd);
   if (escritor == NULL) {
      if (memoria >= 0) close(memoria);
      close(fd);
      errno = ENOMEM;
      return 0;
   }
   int r = (formato == IMAGEN_PCX) ? (save_pcx_pf(escritor, parte, paleta) == 0) : copia_en(memoria, escritor);
   int e = errno;
   if (memoria >= 0) close(memoria);
   if (!GUI_cierra_escritor(escritor)) return 0;
   if (!r) {
      errno = e ? e : EIO;
      return 0;
   }
   return 1;
}

// ---------------------------------------------------------------------------
// Public functions

int prepara_dibujo(PALETTE paleta)
{
   if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 0;
   set_color_depth(8);
   prepara_paleta_trabajo(paleta);
   set_palette(paleta);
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

int guarda_imagen(BITMAP *lienzo, int x, int y, int ancho, int alto, const char *destino,
                  const char *ruta, const PALETTE paleta, char *temporal, int cap_temporal,
                  std::string &motivo)
{
   FormatoImagen formato = formato_de(ruta);
   if (formato == IMAGEN_DESCONOCIDA) {
      motivo = "el nombre ha de acabar en .png o .pcx";
      return 0;
   }
   // The whole canvas is saved as it is; a region from a copy of its own.
   bool entero = (x == 0 && y == 0 && ancho == lienzo->w && alto == lienzo->h);
   BITMAP *parte = entero ? lienzo : create_bitmap_ex(8, ancho, alto);
   if (parte == NULL) {
      motivo = "sin memoria para la imagen";
      return 0;
   }
   if (!entero) blit(lienzo, parte, x, y, 0, 0, ancho, alto);

   int fd = GUI_crea_temporal(destino, "recorta-", temporal, cap_temporal);
   if (fd < 0) {
      motivo = formatea("no se puede crear un fichero junto a %s: %s", ruta, texto_errno(errno));
      if (!entero) destroy_bitmap(parte);
      return 0;
   }
   int ok = escribe_temporal(formato, fd, temporal, parte, paleta);
   int e = errno;
   if (!entero) destroy_bitmap(parte);
   if (!ok) {
      if (e != 0)
         motivo = formatea("no se puede escribir %s: %s", ruta, texto_errno(e));
      else
         motivo = formatea("no se puede escribir %s: %s", ruta,
                           texto_propio("la imagen escrita no se lee igual que el lienzo"));
      GUI_descarta_temporal(temporal);
      return 0;
   }
   return 1;
}

int publica_imagen(const char *temporal, const Destino &destino, const char *ruta, std::string &motivo)
{
   return publica_escritura(temporal, destino, ruta, "se dibujaba", motivo);
}

void descarta_imagen(const char *temporal)
{
   GUI_descarta_temporal(temporal);
}
