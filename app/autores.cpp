// Credits screen: the sine and cosine tables, the point transform and the
// rotozoom renderer with its three row modes, and the "Autores" window that
// animates a randomly chosen texture behind the authors' names.
#include "app/autores.h"

#include <cmath>     // Required for: sin(), cos()
#include <cstdlib>   // Required for: rand()
#include "gui/relieve.h"
#include "gui/runtime.h"

float tabla_seno[256];
float tabla_coseno[256];

static const double PI = 3.141592653589793;

static const int ANCHO_IMAGEN = 240;    // the rendered image (pixels)
static const int ALTO_IMAGEN = 180;
static const int ANCHO_COPIA = 250;     // screen area under the window
static const int ALTO_COPIA = 212;
static const int LADO_TEXTURA = 400;    // the effect addresses the texture as 400 x 400

// 19 and 17 characters: x = 44 and x = 52 centre them in the image.
const char *const LINEA_AUTOR_1 = "Luc\xA1" "a Mart\xA1" "nez Sanz";
const char *const LINEA_AUTOR_2 = "QUIB, curso 26/27";

static const char *const NOMBRES_TEXTURA[5] = {
   "textura1.pcx", "textura2.pcx", "textura3.pcx", "textura4.pcx", "textura5.pcx"
};

void calcula_tablas_trig()
{
   for (int i = 0; i < 256; i++) {
      tabla_seno[i] = (float)std::sin(i * PI / 128);
      tabla_coseno[i] = (float)std::cos(i * PI / 128);
   }
}

// Table index of an angle held as a float: truncated toward zero, low 8 bits.
static inline int indice_angulo(float angulo)
{
   return (int)angulo & 255;
}

// The point transform with the three table entries already read: the
// products and sums in extended precision, in the order written, then
// truncated toward zero (the cast).
static inline void transforma(int X, int Y, int ox, int oy, long double c, long double sn, long double cz,
                              int &x, int &y)
{
   x = ox + (int)((long double)X * c - (long double)Y * sn + (long double)(8 * Y) * cz);
   y = oy + (int)((long double)X * sn + (long double)Y * c - (long double)(8 * X) * cz);
}

void rota_punto(int &x, int &y, int ox, int oy, float angulo, float zoom)
{
   const int r = indice_angulo(angulo), s = indice_angulo(zoom);
   transforma(x, y, ox, oy, tabla_coseno[r], tabla_seno[r], tabla_coseno[s], x, y);
}

GiroFilas empieza_giro_filas(float angulo, uint8_t modo)
{
   GiroFilas g;
   g.base = angulo;
   g.angulo = angulo;
   g.b = angulo;
   g.t = 0;
   g.modo = modo;
   return g;
}

float siguiente_angulo_fila(GiroFilas &g)
{
   if (g.modo == 1) {
      g.angulo = g.angulo - 1;
      if (g.angulo <= 0) g.angulo = 255;
   } else if (g.modo == 2) {
      if (g.t == 0) {
         g.b = g.b - 1;
         if (g.b < 0) g.b = 255;
         g.angulo = g.b;
         g.t = 1;
      } else {
         g.angulo = g.base;
         g.t = 0;
      }
   }
   return g.angulo;
}

int envuelve_coordenada(int v, int lado)
{
   // Points stay within a few texture widths of it: steps, not a division.
   if (v < 0) {
      if (v < -8 * lado) v %= lado;
      while (v < 0) v += lado;
   } else if (v >= lado) {
      if (v >= 8 * lado) v %= lado;
      while (v >= lado) v -= lado;
   }
   return v;
}

// One row of the frame on 8-bit memory bitmaps, through their row pointers:
// the pixels of columns j_ini to j_fin - 1 (at most the image's width) of
// row i, at destino_fila[dx + j]. The products of the point transform are
// built up column by column: X * c is an integer of a few bits times a
// float, exact in long double, so adding c to (X - 1) * c gives X * c to the
// bit (likewise X * sn and (8 X) * cz), and the sums that follow are
// transforma's, in its order. The texture's x of the whole row is found
// first, then its y, then the pixels are copied: each loop's long doubles
// fit in the x87's eight registers and nothing is called inside them.
// Where the CPU has SSE3 the truncations are single fisttp stores instead
// of a change of the x87 rounding mode around each one.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target_clones("sse3", "default")))
#endif
static void fila_en_memoria(const unsigned char *const *textura_filas, int ancho_textura, int alto_textura,
                            unsigned char *destino_fila, int dx, int j_ini, int j_fin, int X0, int Y, int ox,
                            int oy, long double c, long double sn, long double cz)
{
   int xs[ANCHO_IMAGEN], ys[ANCHO_IMAGEN];
   const int n = j_fin - j_ini;

   const long double ysn = (long double)Y * sn, y8cz = (long double)(8 * Y) * cz;
   long double xc = (long double)X0 * c;
   for (int k = 0; k < n; k++) {
      xs[k] = ox + (int)(xc - ysn + y8cz);
      xc += c;
   }

   const long double yc = (long double)Y * c, cz8 = 8 * cz;
   long double xsn = (long double)X0 * sn, x8cz = (long double)(8 * X0) * cz;
   for (int k = 0; k < n; k++) {
      ys[k] = oy + (int)(xsn + yc - x8cz);
      xsn += sn;
      x8cz += cz8;
   }

   unsigned char *destino = destino_fila + dx + j_ini;
   for (int k = 0; k < n; k++)
      destino[k] = textura_filas[envuelve_coordenada(ys[k], alto_textura)][envuelve_coordenada(xs[k], ancho_textura)];
}

// 1 for an 8-bit memory bitmap, whose rows the renderer may address itself.
static bool en_memoria_8_bits(BITMAP *b)
{
   return is_memory_bitmap(b) && bitmap_color_depth(b) == 8;
}

void dibuja_rotozoom(BITMAP *textura, int ancho_textura, int alto_textura, float angulo, float zoom,
                     BITMAP *destino, int ancho, int alto, int centro_x, int centro_y, uint8_t modo)
{
   const int ox = ancho_textura / 2 - centro_x;
   const int oy = alto_textura / 2 - centro_y;
   const int hx = ancho >> 1, hy = alto >> 1;
   const int dx = ANCHO_IMAGEN / 2 - hx, dy = ALTO_IMAGEN / 2 - hy;
   // Columns whose pixel lands inside the image (the test of every pixel,
   // taken once for the whole frame).
   const int j_ini = dx < 0 ? -dx : 0;
   const int j_fin = ancho < ANCHO_IMAGEN - dx ? ancho : ANCHO_IMAGEN - dx;
   const bool filas_directas = en_memoria_8_bits(textura) && en_memoria_8_bits(destino);
   GiroFilas giro = empieza_giro_filas(angulo, modo);

   const long double cz = tabla_coseno[indice_angulo(zoom)];
   for (int i = 0; i < alto; i++) {
      const int r = indice_angulo(siguiente_angulo_fila(giro));
      const int fila = dy + i;
      if (fila < 0 || fila >= ALTO_IMAGEN) continue;
      // rota_punto for each pixel, with the row's table entries read once.
      const long double c = tabla_coseno[r], sn = tabla_seno[r];
      if (filas_directas) {
         fila_en_memoria(textura->line, ancho_textura, alto_textura, destino->line[fila], dx, j_ini, j_fin,
                         j_ini - hx, i - hy, ox, oy, c, sn, cz);
         continue;
      }
      // Any other bitmap: the library's unclipped accessors, pixel by pixel.
      for (int j = j_ini; j < j_fin; j++) {
         int x, y;
         transforma(j - hx, i - hy, ox, oy, c, sn, cz, x, y);
         x = envuelve_coordenada(x, ancho_textura);
         y = envuelve_coordenada(y, alto_textura);
         _putpixel(destino, dx + j, fila, _getpixel(textura, x, y));
      }
   }
}

const char *nombre_textura(int k)
{
   return NOMBRES_TEXTURA[envuelve_coordenada(k, 5)];
}

int textura_util(BITMAP *textura)
{
   return textura != NULL && bitmap_color_depth(textura) == 8 && textura->w >= LADO_TEXTURA &&
          textura->h >= LADO_TEXTURA;
}

void avanza_animacion(Animacion &an)
{
   an.a = an.a + 2;
   if (an.a >= 256) an.a = 0;
   an.p = an.p + 1;
   if (an.p == 256) an.p = 0;
   an.q = an.q + 2;
   if (an.q == 256) an.q = 0;
   an.z = an.z + 1;
   if (an.z >= 255) an.z = 0;
   const long double sp = tabla_seno[indice_angulo(an.p)];
   const long double sq = tabla_seno[indice_angulo(an.q)];
   an.cx = (int)(sp * 320 + 120);
   an.cy = (int)(sq * 160 + 90 + sp * 100);
}

Animacion empieza_animacion()
{
   Animacion an;
   an.a = an.p = an.q = an.z = 0;
   an.cx = 160;
   an.cy = 100;
   return an;
}

// Any mouse button down, the middle one included.
static int hay_boton()
{
   if (mouse_needs_poll()) poll_mouse();
   return mouse_b != 0;
}

// The authors over a plain black face, for a texture that cannot be read,
// is not 8-bit or is smaller than 400 x 400, or when the image bitmap
// cannot be made: the renderer never runs then, and a press still closes.
static void dibuja_cara_lisa(const Fuente *fuente, int x, int y)
{
   rectfill(screen, x, y, x + ANCHO_IMAGEN - 1, y + ALTO_IMAGEN - 1, makecol(0, 0, 0));
   GUI_texto(x + 44, y + 70, makecol(255, 255, 255), fuente, LINEA_AUTOR_1, screen);
   GUI_texto(x + 52, y + 96, makecol(255, 255, 255), fuente, LINEA_AUTOR_2, screen);
}

void muestra_autores(const Fuente *fuente)
{
   const int W = SCREEN_W, H = SCREEN_H;
   const int vx = W / 2 - 125, vy = H / 2 - 106;   // window (screen pixels)
   const int ix = W / 2 - 120, iy = H / 2 - 79;    // image on the screen

   BITMAP *imagen = create_bitmap(ANCHO_IMAGEN, ALTO_IMAGEN);
   BITMAP *copia = create_bitmap(ANCHO_COPIA, ALTO_COPIA);
   if (copia == NULL) {
      // Without the saved area the screen could not be put back: open nothing.
      if (imagen) destroy_bitmap(imagen);
      return;
   }
   Animacion an = empieza_animacion();
   blit(screen, copia, vx, vy, 0, 0, ANCHO_COPIA, ALTO_COPIA);
   GUI_ventana(vx, vy, 249, 211, fuente, "Autores", screen);

   PALETTE descarte;   // the file's palette is not used
   const int k = rand() % 5;
   BITMAP *textura = load_pcx(nombre_textura(k), descarte);
   const uint8_t modo = (uint8_t)(rand() % 3);

   if (imagen != NULL && textura_util(textura)) {
      do {
         dibuja_rotozoom(textura, LADO_TEXTURA, LADO_TEXTURA, an.a, an.z, imagen, ANCHO_IMAGEN,
                         ALTO_IMAGEN, an.cx, an.cy, modo);
         avanza_animacion(an);
         GUI_texto(44, 70, makecol(255, 255, 255), fuente, LINEA_AUTOR_1, imagen);
         GUI_texto(52, 96, makecol(255, 255, 255), fuente, LINEA_AUTOR_2, imagen);
         GUI_pausa_sondeo();
         vsync();
         blit(imagen, screen, 0, 0, ix, iy, ANCHO_IMAGEN, ALTO_IMAGEN);
      } while (!hay_boton());
   } else {
      dibuja_cara_lisa(fuente, ix, iy);
      while (!hay_boton()) GUI_pausa_sondeo();
   }

   blit(copia, screen, 0, 0, vx, vy, ANCHO_COPIA, ALTO_COPIA);
   if (textura) destroy_bitmap(textura);
   if (imagen) destroy_bitmap(imagen);
   destroy_bitmap(copia);
}
