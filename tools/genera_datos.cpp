// genera_datos: makes the resource files that the program reads at run time
// (the font MAC_OS.fnt and the pictures iconos.pcx, volunt2.pcx and
// textura1.pcx ... textura5.pcx) into a folder, always byte for byte the same.
//
//   genera_datos DESTINO [FUENTE_PSF]
//
// FUENTE_PSF is an 8 x 16 PSF1 console font, gzip-compressed or not; by
// default Debian's /usr/share/consolefonts/default8x16.psf.gz (package
// console-data). Its 256 glyphs are in code page 437 order, which is the
// order the program indexes its font by.
//
// Everything is computed: no clock, no unseeded random numbers. The pictures
// are drawn with Allegro on memory bitmaps (no display) and saved as PCX.
#include <allegro.h>

#include <cerrno>    // errno for install_allegro
#include <cmath>     // sin, cos, floor, sqrt, fabs
#include <cstdint>   // uint32_t for the hash
#include <cstdio>    // fopen, popen, fread, fwrite
#include <cstring>   // strlen, memcmp, memset
#include <string>
#include "app/lienzo.h"   // Required for: prepara_paleta_trabajo()

// ---------------------------------------------------------------------------
// Constants

static const char *PSF_POR_DEFECTO = "/usr/share/consolefonts/default8x16.psf.gz";
static const int TAM_FUENTE = 4096;          // 256 glyphs x 16 rows
static const int TAM_TEXTURA = 400;          // textures are 400 x 400 and tile
static const double PI = 3.141592653589793;

// Splash palette layout (volunt2.pcx).
static const int P_NEGRO = 1;                // greys 0, 51, ... 255 at 1..6
static const int P_SOMBRA = 7;
static const int P_VERDE = 8;
static const int P_AMARILLO = 9;
static const int P_MAGENTA = 10;
static const int P_ROJO = 11;
static const int P_CIAN = 12;
static const int P_BLANCO = 13;
static const int P_LEYENDA = 14;
static const int P_CONTORNO = 15;
static const int P_FONDO = 16;               // 96 background shades
static const int P_REJILLA = 112;            // 96 grid-line shades
static const int N_FONDO = 96;
static const int P_TITULO = 208;             // 32 title shades, top to bottom
static const int N_TITULO = 32;
static const int P_PANEL = 240;              // 16 shades for the bottom panel
static const int N_PANEL = 16;

// ---------------------------------------------------------------------------
// Module state

static unsigned char fuente[TAM_FUENTE];     // the glyphs read from the PSF file

// ---------------------------------------------------------------------------
// Small helpers

static double satura(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

static double fraccion(double v) { return v - std::floor(v); }

// Integer hash: the same pseudo-random value for the same inputs everywhere.
static uint32_t mezcla(uint32_t a, uint32_t b, uint32_t semilla)
{
   uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ semilla * 0xC2B2AE3Du;
   h ^= h >> 15; h *= 0x2C1B3C6Du;
   h ^= h >> 12; h *= 0x297A2D39u;
   h ^= h >> 15;
   return h;
}

static double azar01(int a, int b, int semilla)
{
   return (mezcla((uint32_t)a, (uint32_t)b, (uint32_t)semilla) >> 8) / 16777216.0;
}

// 4 x 4 ordered-dither threshold in (0, 1); the pattern repeats every 4
// pixels, so a 400-pixel picture still tiles.
static double umbral_bayer(int x, int y)
{
   static const int M[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
   return (M[y & 3][x & 3] + 0.5) / 16.0;
}

// Colour in 0..1 to an index of the 3-3-2 palette, dithered. Index 254 is
// black in the working palette, so its near twin 255 stands in for it.
static int indice_332(double r, double g, double b, int x, int y)
{
   double t = umbral_bayer(x, y);
   int r3 = (int)std::floor(satura(r) * 7 + t); if (r3 > 7) r3 = 7;
   int g3 = (int)std::floor(satura(g) * 7 + t); if (g3 > 7) g3 = 7;
   int b2 = (int)std::floor(satura(b) * 3 + t); if (b2 > 3) b2 = 3;
   int i = (r3 << 5) | (g3 << 2) | b2;
   return i == 254 ? 255 : i;
}

// Hue, saturation, value in 0..1 to red, green, blue in 0..1.
static void hsv_a_rgb(double h, double s, double v, double *r, double *g, double *b)
{
   h = fraccion(h) * 6;
   int sector = (int)h;
   double f = h - sector;
   double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
   switch (sector) {
      case 0:  *r = v; *g = t; *b = p; break;
      case 1:  *r = q; *g = v; *b = p; break;
      case 2:  *r = p; *g = v; *b = t; break;
      case 3:  *r = p; *g = q; *b = v; break;
      case 4:  *r = t; *g = p; *b = v; break;
      default: *r = v; *g = p; *b = q; break;
   }
}

static void mezcla_color(double a[3], const double b[3], double k)
{
   for (int c = 0; c < 3; c++) a[c] = a[c] * (1 - k) + b[c] * k;
}

// Palette entry from 0..1 components (6-bit values as the hardware has them).
static RGB entrada(double r, double g, double b)
{
   RGB e;
   e.r = (unsigned char)std::floor(satura(r) * 63 + 0.5);
   e.g = (unsigned char)std::floor(satura(g) * 63 + 0.5);
   e.b = (unsigned char)std::floor(satura(b) * 63 + 0.5);
   e.filler = 0;
   return e;
}

static bool guarda(const std::string &carpeta, const char *nombre, BITMAP *bmp, PALETTE pal)
{
   std::string ruta = carpeta + "/" + nombre;
   if (save_pcx(ruta.c_str(), bmp, pal) != 0) {
      std::fprintf(stderr, "genera_datos: no se pudo escribir %s\n", ruta.c_str());
      return false;
   }
   return true;
}

// ---------------------------------------------------------------------------
// Font

// Reads the whole PSF file (decompressing it with gzip when it starts with the
// gzip signature) and keeps its 256 glyphs. Returns false with a message.
static bool lee_psf(const char *ruta)
{
   FILE *f = std::fopen(ruta, "rb");
   if (!f) {
      std::fprintf(stderr, "genera_datos: no se pudo abrir %s\n", ruta);
      return false;
   }
   unsigned char firma[2] = {0, 0};
   size_t n = std::fread(firma, 1, 2, f);
   std::fclose(f);
   bool comprimido = n == 2 && firma[0] == 0x1F && firma[1] == 0x8B;

   FILE *entrada_psf;
   if (comprimido) {
      if (std::strchr(ruta, '\'')) {
         std::fprintf(stderr, "genera_datos: ruta con comillas no admitida: %s\n", ruta);
         return false;
      }
      std::string orden = std::string("gzip -dc -- '") + ruta + "'";
      entrada_psf = popen(orden.c_str(), "r");
   } else {
      entrada_psf = std::fopen(ruta, "rb");
   }
   if (!entrada_psf) {
      std::fprintf(stderr, "genera_datos: no se pudo leer %s\n", ruta);
      return false;
   }
   unsigned char cabecera[4];
   size_t leidos = std::fread(cabecera, 1, 4, entrada_psf);
   leidos += std::fread(fuente, 1, TAM_FUENTE, entrada_psf);
   // Drain the rest (the Unicode table) so that gzip ends cleanly.
   unsigned char resto[512];
   while (std::fread(resto, 1, sizeof resto, entrada_psf) > 0) {}
   int estado = comprimido ? pclose(entrada_psf) : std::fclose(entrada_psf);

   // PSF1: magic 36 04, mode 02 (256 glyphs with a Unicode table), 16 rows.
   static const unsigned char PSF1[4] = {0x36, 0x04, 0x02, 0x10};
   if (estado != 0 || leidos != 4 + (size_t)TAM_FUENTE || std::memcmp(cabecera, PSF1, 4) != 0) {
      std::fprintf(stderr, "genera_datos: %s no es una fuente PSF1 de 256 glifos de 8 x 16\n", ruta);
      return false;
   }
   return true;
}

static bool escribe_fuente(const std::string &carpeta)
{
   std::string ruta = carpeta + "/MAC_OS.fnt";
   FILE *f = std::fopen(ruta.c_str(), "wb");
   if (!f || std::fwrite(fuente, 1, TAM_FUENTE, f) != (size_t)TAM_FUENTE || std::fclose(f) != 0) {
      std::fprintf(stderr, "genera_datos: no se pudo escribir %s\n", ruta.c_str());
      return false;
   }
   return true;
}

// ---------------------------------------------------------------------------
// Arrow icons

// Up arrow: a triangle with a 2-pixel tip on row 5 widening by one pixel on
// each side per row down to row 10 (columns 2..13).
static bool flecha_arriba(int x, int y)
{
   if (y < 5 || y > 10) return false;
   int k = y - 5;
   return x >= 7 - k && x <= 8 + k;
}

// Arrow number i (0 left, 1 right, 2 up, 3 down) covers pixel (x, y) of its cell.
static bool flecha(int i, int x, int y)
{
   if (x < 0 || x > 15 || y < 0 || y > 15) return false;
   switch (i) {
      case 0:  return flecha_arriba(y, x);
      case 1:  return flecha_arriba(y, 15 - x);
      case 2:  return flecha_arriba(x, y);
      default: return flecha_arriba(x, 15 - y);
   }
}

// Black arrowheads (index 254, black in the working palette) with a white
// (255) copy one pixel down and right, the engraved look of a label on a
// grey face; everything else is index 0, transparent.
static bool genera_iconos(const std::string &carpeta)
{
   BITMAP *bmp = create_bitmap(64, 16);
   clear_to_color(bmp, 0);
   for (int i = 0; i < 4; i++)
      for (int y = 0; y < 16; y++)
         for (int x = 0; x < 16; x++) {
            int c = 0;
            if (flecha(i, x, y)) c = 254;
            else if (flecha(i, x - 1, y - 1)) c = 255;
            putpixel(bmp, 16 * i + x, y, c);
         }
   PALETTE pal;
   prepara_paleta_trabajo(pal);
   bool ok = guarda(carpeta, "iconos.pcx", bmp, pal);
   destroy_bitmap(bmp);
   return ok;
}

// ---------------------------------------------------------------------------
// Periodic value noise for the textures: a lattice of celdas x celdas random
// values over the 400 pixels, its indices taken modulo celdas, smoothly
// interpolated. Any celdas that divides 400 tiles.

static double suaviza(double t) { return t * t * (3 - 2 * t); }

static double ruido(double x, double y, int celdas, int semilla)
{
   double paso = (double)TAM_TEXTURA / celdas;
   double fx = x / paso, fy = y / paso;
   int ix = (int)std::floor(fx), iy = (int)std::floor(fy);
   double tx = suaviza(fx - ix), ty = suaviza(fy - iy);
   int x0 = ((ix % celdas) + celdas) % celdas, y0 = ((iy % celdas) + celdas) % celdas;
   int x1 = (x0 + 1) % celdas, y1 = (y0 + 1) % celdas;
   double a = azar01(x0, y0, semilla), b = azar01(x1, y0, semilla);
   double c = azar01(x0, y1, semilla), d = azar01(x1, y1, semilla);
   double arriba = a + (b - a) * tx, abajo = c + (d - c) * tx;
   return arriba + (abajo - arriba) * ty;
}

// Sum of octaves of noise, about 0..1.
static double turbulencia(double x, double y, int semilla)
{
   static const int CELDAS[5] = {4, 8, 16, 40, 80};
   double suma = 0, peso = 1, total = 0;
   for (int o = 0; o < 5; o++) {
      suma += peso * ruido(x, y, CELDAS[o], semilla + o);
      total += peso;
      peso *= 0.5;
   }
   return suma / total;
}

// Distance on the torus of the texture (x and y taken modulo 400).
static double distancia_toro(double x, double y, double cx, double cy)
{
   double dx = std::fabs(x - cx), dy = std::fabs(y - cy);
   if (dx > TAM_TEXTURA / 2.0) dx = TAM_TEXTURA - dx;
   if (dy > TAM_TEXTURA / 2.0) dy = TAM_TEXTURA - dy;
   return std::sqrt(dx * dx + dy * dy);
}

// Angle 2 pi n t / 400: n whole turns over the texture.
static double onda(int n, double t) { return std::sin(2 * PI * n * t / TAM_TEXTURA); }

// ---------------------------------------------------------------------------
// The five textures, each a colour function of the pixel.

// 1: plasma, sums of sines with whole periods through a rainbow.
static void textura_plasma(int x, int y, double rgb[3])
{
   double v = onda(2, x) + onda(3, y) + onda(1, 2 * x + 3 * y) + onda(1, 3 * x - 2 * y)
            + onda(1, 4 * x + y) * 0.5;
   double h = fraccion(v * 0.18 + 0.55);
   double brillo = 0.55 + 0.15 * onda(1, 5 * x - 4 * y);
   hsv_a_rgb(h, 0.9, brillo, &rgb[0], &rgb[1], &rgb[2]);
}

// 2: glazed tiles, 8 x 8 tiles of 50 pixels in a checker of two glazes,
// bevelled, with a diamond inlay, dark grout.
static void textura_azulejos(int x, int y, double rgb[3])
{
   const int LADO = 50;
   int i = x / LADO, j = y / LADO, u = x % LADO, v = y % LADO;
   if (u < 3 || v < 3) { rgb[0] = 0.16; rgb[1] = 0.14; rgb[2] = 0.16; return; }
   static const double AZUL[3] = {0.10, 0.25, 0.70};
   static const double OCRE[3] = {0.75, 0.45, 0.10};
   static const double BLANCO[3] = {0.85, 0.85, 0.75};
   static const double ROJO[3] = {0.70, 0.12, 0.15};
   bool par = ((i + j) & 1) == 0;
   for (int c = 0; c < 3; c++) rgb[c] = par ? AZUL[c] : OCRE[c];
   // Diamond inlay around the tile's centre.
   int du = u - 26, dv = v - 26;
   int d = (du < 0 ? -du : du) + (dv < 0 ? -dv : dv);
   if (d < 14) {
      for (int c = 0; c < 3; c++) rgb[c] = par ? OCRE[c] : AZUL[c];
      if (d < 5) for (int c = 0; c < 3; c++) rgb[c] = ROJO[c];
   } else if (d < 16) {
      for (int c = 0; c < 3; c++) rgb[c] = BLANCO[c] * 0.8;
   }
   // Bevel: light top and left, dark bottom and right.
   double k = 1.0;
   if (u < 6 || v < 6) k = 1.35;
   else if (u > LADO - 4 || v > LADO - 4) k = 0.6;
   double brillo = 0.92 + 0.12 * azar01(i, j, 7);
   for (int c = 0; c < 3; c++) rgb[c] = satura(rgb[c] * k * brillo);
}

// 3: brick wall, 16 courses of 25 pixels, bricks of 50 pixels, every other
// course shifted by half a brick; each brick its own shade, grainy.
static void textura_ladrillos(int x, int y, double rgb[3])
{
   const int ALTO = 25, ANCHO = 50;
   int fila = y / ALTO, v = y % ALTO;
   int xd = (x + ((fila & 1) ? ANCHO / 2 : 0)) % TAM_TEXTURA;
   int col = xd / ANCHO, u = xd % ANCHO;
   double grano = turbulencia(x, y, 31);
   if (v < 3 || u < 3) {
      double m = 0.42 + 0.12 * grano;
      rgb[0] = m; rgb[1] = m * 0.95; rgb[2] = m * 0.85;
      return;
   }
   double tono = azar01(col, fila, 11);
   double base[3] = {0.62 + 0.2 * tono, 0.22 + 0.12 * tono, 0.12 + 0.05 * tono};
   if (azar01(col, fila, 12) < 0.15) {   // a few darker, burnt bricks
      for (int c = 0; c < 3; c++) base[c] *= 0.6;
   }
   double k = 0.78 + 0.4 * grano;
   if (v < 5 || u < 5) k *= 1.15;          // lit upper and left edges
   else if (v > ALTO - 3 || u > ANCHO - 3) k *= 0.75;
   for (int c = 0; c < 3; c++) rgb[c] = satura(base[c] * k);
}

// 4: concentric waves, rings round two centres on the torus interfering.
static void textura_ondas(int x, int y, double rgb[3])
{
   double d1 = distancia_toro(x, y, 200, 200);
   double d2 = distancia_toro(x, y, 0, 0);
   double d3 = distancia_toro(x, y, 0, 200);
   double v = 1.4 * std::sin(2 * PI * d1 / 40) + 0.6 * std::sin(2 * PI * d2 / 32) + 0.4 * std::sin(2 * PI * d3 / 50);
   double t = (v + 2.4) / 4.8;
   static const double HONDO[3] = {0.05, 0.05, 0.35};
   static const double CIAN[3] = {0.05, 0.60, 0.75};
   static const double VIOLETA[3] = {0.55, 0.15, 0.70};
   double c[3] = {HONDO[0], HONDO[1], HONDO[2]};
   if (t < 0.5) mezcla_color(c, CIAN, t * 2);
   else { c[0] = CIAN[0]; c[1] = CIAN[1]; c[2] = CIAN[2]; mezcla_color(c, VIOLETA, (t - 0.5) * 2); }
   for (int k = 0; k < 3; k++) rgb[k] = c[k];
}

// 5: green marble, veins along a diagonal bent by turbulence, with gold threads.
static void textura_marmol(int x, int y, double rgb[3])
{
   double n = turbulencia(x, y, 53);
   double vena = std::fabs(std::sin(2 * PI * 2 * (x + y) / TAM_TEXTURA + 9 * n));
   double fina = std::fabs(std::sin(2 * PI * 3 * (x - y) / TAM_TEXTURA + 12 * turbulencia(x, y, 71)));
   static const double FONDO[3] = {0.03, 0.28, 0.20};
   static const double JADE[3] = {0.25, 0.62, 0.45};
   static const double CLARO[3] = {0.72, 0.80, 0.70};
   static const double ORO[3] = {0.85, 0.65, 0.15};
   double c[3] = {FONDO[0], FONDO[1], FONDO[2]};
   mezcla_color(c, JADE, std::pow(1 - vena, 3));
   mezcla_color(c, CLARO, std::pow(1 - vena, 24) * 0.8);
   mezcla_color(c, ORO, std::pow(1 - fina, 40) * 0.9);
   for (int k = 0; k < 3; k++) rgb[k] = c[k];
}

static bool genera_textura(const std::string &carpeta, int numero)
{
   BITMAP *bmp = create_bitmap(TAM_TEXTURA, TAM_TEXTURA);
   for (int y = 0; y < TAM_TEXTURA; y++)
      for (int x = 0; x < TAM_TEXTURA; x++) {
         double rgb[3];
         switch (numero) {
            case 1:  textura_plasma(x, y, rgb); break;
            case 2:  textura_azulejos(x, y, rgb); break;
            case 3:  textura_ladrillos(x, y, rgb); break;
            case 4:  textura_ondas(x, y, rgb); break;
            default: textura_marmol(x, y, rgb); break;
         }
         putpixel(bmp, x, y, indice_332(rgb[0], rgb[1], rgb[2], x, y));
      }
   PALETTE pal;
   prepara_paleta_trabajo(pal);
   char nombre[32];
   std::snprintf(nombre, sizeof nombre, "textura%d.pcx", numero);
   bool ok = guarda(carpeta, nombre, bmp, pal);
   destroy_bitmap(bmp);
   return ok;
}

// ---------------------------------------------------------------------------
// Splash picture

// Text mask: 1 where a glyph pixel is set, in a w x h array at 1x.
static void mascara_texto(const char *texto, unsigned char *mascara, int w)
{
   int n = (int)std::strlen(texto);
   for (int i = 0; i < n; i++) {
      unsigned char c = (unsigned char)texto[i];
      for (int j = 0; j < 16; j++)
         for (int k = 0; k < 8; k++)
            if (fuente[16 * c + j] & (0x80 >> k)) mascara[j * w + 8 * i + k] = 1;
   }
}

static unsigned char en(const unsigned char *m, int w, int h, int x, int y)
{
   if (x < 0 || y < 0 || x >= w || y >= h) return 0;
   return m[y * w + x];
}

// Scale3x (AdvMAME3x) enlargement of a mask: diagonals stay smooth.
static void escala3x(const unsigned char *m, int w, int h, unsigned char *s)
{
   int W = 3 * w;
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
         unsigned char A = en(m, w, h, x - 1, y - 1), B = en(m, w, h, x, y - 1), C = en(m, w, h, x + 1, y - 1);
         unsigned char D = en(m, w, h, x - 1, y), E = en(m, w, h, x, y), F = en(m, w, h, x + 1, y);
         unsigned char G = en(m, w, h, x - 1, y + 1), H = en(m, w, h, x, y + 1), I = en(m, w, h, x + 1, y + 1);
         unsigned char e[9];
         for (int k = 0; k < 9; k++) e[k] = E;
         if (B != H && D != F) {
            e[0] = D == B ? D : E;
            e[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
            e[2] = B == F ? F : E;
            e[3] = (D == B && E != G) || (D == H && E != A) ? D : E;
            e[5] = (B == F && E != I) || (H == F && E != C) ? F : E;
            e[6] = D == H ? D : E;
            e[7] = (D == H && E != I) || (H == F && E != G) ? H : E;
            e[8] = H == F ? F : E;
         }
         for (int k = 0; k < 9; k++) s[(3 * y + k / 3) * W + 3 * x + k % 3] = e[k];
      }
}

// Big title line, 3x, centred on column 320 with its top at row y: a dark
// outline, a drop shadow and a vertical gold gradient.
static void titulo_grande(BITMAP *bmp, const char *texto, int y)
{
   int n = (int)std::strlen(texto);
   int w = 8 * n, h = 16, W = 3 * w, H = 3 * h;
   std::string m(w * h, '\0'), s(W * H, '\0');
   mascara_texto(texto, (unsigned char *)&m[0], w);
   escala3x((const unsigned char *)m.data(), w, h, (unsigned char *)&s[0]);
   const unsigned char *g = (const unsigned char *)s.data();
   int x0 = 320 - W / 2;
   for (int yy = -2; yy < H + 6; yy++)
      for (int xx = -2; xx < W + 6; xx++) {
         int px = x0 + xx, py = y + yy;
         if (en(g, W, H, xx - 4, yy - 4)) putpixel(bmp, px, py, P_SOMBRA);
      }
   for (int yy = -2; yy < H + 2; yy++)
      for (int xx = -2; xx < W + 2; xx++) {
         bool borde = false;
         for (int dy = -2; dy <= 2 && !borde; dy++)
            for (int dx = -2; dx <= 2 && !borde; dx++)
               if (dx * dx + dy * dy <= 5 && en(g, W, H, xx + dx, yy + dy)) borde = true;
         if (borde) putpixel(bmp, x0 + xx, y + yy, P_CONTORNO);
      }
   for (int yy = 0; yy < H; yy++)
      for (int xx = 0; xx < W; xx++)
         if (g[yy * W + xx]) {
            int tono = yy * N_TITULO / H;
            putpixel(bmp, x0 + xx, y + yy, P_TITULO + tono);
         }
}

// Text at 1x with a one-pixel shadow; centred on column cx when centrado.
static void texto(BITMAP *bmp, int x, int y, int color, const char *t, bool centrado)
{
   int n = (int)std::strlen(t);
   if (centrado) x -= 4 * n;
   for (int pasada = 0; pasada < 2; pasada++)
      for (int i = 0; i < n; i++) {
         unsigned char c = (unsigned char)t[i];
         for (int j = 0; j < 16; j++)
            for (int k = 0; k < 8; k++)
               if (fuente[16 * c + j] & (0x80 >> k)) {
                  if (pasada == 0) putpixel(bmp, x + 8 * i + k + 1, y + j + 1, P_SOMBRA);
                  else putpixel(bmp, x + 8 * i + k, y + j, color);
               }
      }
}

// Text at 2x (Scale2x of the 1x glyphs) with a shadow, centred on column cx.
static void texto_2x(BITMAP *bmp, int cx, int y, int color, const char *t)
{
   int n = (int)std::strlen(t);
   int w = 8 * n, h = 16, W = 2 * w;
   std::string m(w * h, '\0');
   mascara_texto(t, (unsigned char *)&m[0], w);
   const unsigned char *g = (const unsigned char *)m.data();
   std::string s(W * 2 * h, '\0');
   for (int yy = 0; yy < h; yy++)
      for (int xx = 0; xx < w; xx++) {
         unsigned char B = en(g, w, h, xx, yy - 1), D = en(g, w, h, xx - 1, yy), E = en(g, w, h, xx, yy);
         unsigned char F = en(g, w, h, xx + 1, yy), H = en(g, w, h, xx, yy + 1);
         unsigned char e0 = E, e1 = E, e2 = E, e3 = E;
         if (B != H && D != F) {
            e0 = D == B ? D : E; e1 = B == F ? F : E;
            e2 = D == H ? D : E; e3 = H == F ? F : E;
         }
         s[(2 * yy) * W + 2 * xx] = e0; s[(2 * yy) * W + 2 * xx + 1] = e1;
         s[(2 * yy + 1) * W + 2 * xx] = e2; s[(2 * yy + 1) * W + 2 * xx + 1] = e3;
      }
   int x0 = cx - W / 2;
   for (int pasada = 0; pasada < 2; pasada++)
      for (int yy = 0; yy < 2 * h; yy++)
         for (int xx = 0; xx < W; xx++)
            if (s[yy * W + xx]) {
               if (pasada == 0) putpixel(bmp, x0 + xx + 2, y + yy + 2, P_SOMBRA);
               else putpixel(bmp, x0 + xx, y + yy, color);
            }
}

static void linea_gruesa(BITMAP *bmp, double x1, double y1, double x2, double y2, int color)
{
   for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++)
         if (dx == 0 || dy == 0)
            line(bmp, (int)(x1 + dx), (int)(y1 + dy), (int)(x2 + dx), (int)(y2 + dy), color);
}

// The illustration: a convex polygon in green with red crosses at the middle
// of its edges, a segment clipped by it (inside yellow, outside magenta), its
// ends marked P0 and P1. All of it lies within 160..479 x 140..339, the area
// that the resolution dialog covers next.
static void ilustracion(BITMAP *bmp)
{
   static const double V[7][2] = {{262, 158}, {392, 163}, {452, 228}, {420, 312},
                                  {292, 326}, {200, 262}, {262, 158}};
   const int N = 6;
   double p0[2] = {182, 292}, p1[2] = {466, 178};
   // Parametric clip against each edge (the polygon is clockwise on screen,
   // so the inward normal of edge a->b is (-(b.y-a.y), b.x-a.x)).
   double te = 0, tl = 1;
   double d[2] = {p1[0] - p0[0], p1[1] - p0[1]};
   for (int i = 0; i < N; i++) {
      double nx = -(V[i + 1][1] - V[i][1]), ny = V[i + 1][0] - V[i][0];
      double num = nx * (p0[0] - V[i][0]) + ny * (p0[1] - V[i][1]);
      double den = nx * d[0] + ny * d[1];
      if (den == 0) continue;
      double t = -num / den;
      if (den > 0) { if (t > te) te = t; } else { if (t < tl) tl = t; }
   }
   double a[2] = {p0[0] + te * d[0], p0[1] + te * d[1]};
   double b[2] = {p0[0] + tl * d[0], p0[1] + tl * d[1]};

   for (int i = 0; i < N; i++) linea_gruesa(bmp, V[i][0], V[i][1], V[i + 1][0], V[i + 1][1], P_VERDE);
   linea_gruesa(bmp, p0[0], p0[1], a[0], a[1], P_MAGENTA);
   linea_gruesa(bmp, b[0], b[1], p1[0], p1[1], P_MAGENTA);
   linea_gruesa(bmp, a[0], a[1], b[0], b[1], P_AMARILLO);
   for (int i = 0; i < N; i++) {
      int mx = (int)((V[i][0] + V[i + 1][0]) / 2), my = (int)((V[i][1] + V[i + 1][1]) / 2);
      for (int k = -1; k <= 0; k++) {
         line(bmp, mx - 5, my - 5 + k, mx + 5, my + 5 + k, P_ROJO);
         line(bmp, mx - 5, my + 5 + k, mx + 5, my - 5 + k, P_ROJO);
      }
   }
   circlefill(bmp, (int)p0[0], (int)p0[1], 3, P_BLANCO);
   circlefill(bmp, (int)p1[0], (int)p1[1], 3, P_BLANCO);
   circle(bmp, (int)a[0], (int)a[1], 4, P_BLANCO);
   circle(bmp, (int)b[0], (int)b[1], 4, P_BLANCO);
   texto(bmp, (int)p0[0] - 8, (int)p0[1] + 6, P_BLANCO, "P0", false);
   texto(bmp, (int)p1[0] - 8, (int)p1[1] - 22, P_BLANCO, "P1", false);
   texto(bmp, (int)a[0] - 24, (int)a[1] - 20, P_CIAN, "tE", false);
   texto(bmp, (int)b[0] - 10, (int)b[1] - 22, P_CIAN, "tL", false);
}

static void paleta_presentacion(PALETTE pal)
{
   for (int i = 0; i < 256; i++) pal[i] = entrada(0, 0, 0);
   // Exact greys for the dialogs drawn over the splash: makecol(g, g, g)
   // looks for (g >> 2) in each component, and never picks entry 0.
   static const int GRISES[6] = {0, 12, 25, 38, 51, 63};
   for (int i = 0; i < 6; i++) {
      pal[P_NEGRO + i].r = pal[P_NEGRO + i].g = pal[P_NEGRO + i].b = (unsigned char)GRISES[i];
   }
   pal[P_SOMBRA] = entrada(0.01, 0.02, 0.06);
   pal[P_VERDE] = entrada(0.15, 0.92, 0.25);
   pal[P_AMARILLO] = entrada(1.0, 0.95, 0.15);
   pal[P_MAGENTA] = entrada(0.95, 0.20, 0.92);
   pal[P_ROJO] = entrada(1.0, 0.18, 0.12);
   pal[P_CIAN] = entrada(0.55, 0.88, 1.0);
   pal[P_BLANCO] = entrada(0.97, 0.97, 1.0);
   pal[P_LEYENDA] = entrada(0.80, 0.86, 0.95);
   pal[P_CONTORNO] = entrada(0.20, 0.08, 0.02);
   // Background: deep indigo at the top to dark teal at the bottom; the grid
   // lines are the same ramp a little lighter.
   static const double ARRIBA[3] = {0.10, 0.06, 0.30}, MEDIO[3] = {0.05, 0.18, 0.40},
                       ABAJO[3] = {0.02, 0.30, 0.36};
   for (int i = 0; i < N_FONDO; i++) {
      double t = (double)i / (N_FONDO - 1);
      double c[3] = {ARRIBA[0], ARRIBA[1], ARRIBA[2]};
      if (t < 0.5) mezcla_color(c, MEDIO, t * 2);
      else { c[0] = MEDIO[0]; c[1] = MEDIO[1]; c[2] = MEDIO[2]; mezcla_color(c, ABAJO, (t - 0.5) * 2); }
      pal[P_FONDO + i] = entrada(c[0], c[1], c[2]);
      pal[P_REJILLA + i] = entrada(c[0] + 0.07, c[1] + 0.09, c[2] + 0.10);
   }
   // Title: pale yellow at the top of the letters to deep orange below.
   for (int i = 0; i < N_TITULO; i++) {
      double t = (double)i / (N_TITULO - 1);
      pal[P_TITULO + i] = entrada(1.0, 0.97 - 0.50 * t, 0.60 - 0.58 * t);
   }
   // Bottom panel: translucent-looking dark band.
   for (int i = 0; i < N_PANEL; i++) {
      double t = (double)i / (N_PANEL - 1);
      pal[P_PANEL + i] = entrada(0.02 + 0.03 * t, 0.06 + 0.08 * t, 0.12 + 0.08 * t);
   }
}

static bool genera_presentacion(const std::string &carpeta)
{
   const int W = 640, H = 480;
   BITMAP *bmp = create_bitmap(W, H);
   // Gradient canvas with a faint grid every 32 pixels and a soft vignette.
   for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
         double t = (double)y / (H - 1);
         double dx = (x - 320) / 320.0, dy = (y - 240) / 240.0;
         double vin = (dx * dx + dy * dy) * 0.5;
         double v = satura(t * 0.9 + 0.1 - vin * 0.25) * (N_FONDO - 1);
         int i = (int)std::floor(v + umbral_bayer(x, y));
         if (i > N_FONDO - 1) i = N_FONDO - 1;
         bool rejilla = (x % 32 == 0) || (y % 32 == 0);
         putpixel(bmp, x, y, (rejilla ? P_REJILLA : P_FONDO) + i);
      }
   // Bottom band behind the captions.
   for (int y = 344; y < 472; y++)
      for (int x = 24; x < 616; x++) {
         bool borde = y == 344 || y == 471 || x == 24 || x == 615;
         int i = (y - 344) * N_PANEL / 128;
         if (borde) putpixel(bmp, x, y, P_REJILLA + N_FONDO - 1);
         else if (((x + y) & 1) == 0 || y > 350) putpixel(bmp, x, y, P_PANEL + i);
      }

   titulo_grande(bmp, "Pr\xA0" "ctica Voluntaria 2", 10);
   titulo_grande(bmp, "de QUIB", 64);
   texto(bmp, 320, 120, P_CIAN, "Recorte de segmentos: algoritmo de Cyrus-Beck", true);
   ilustracion(bmp);

   texto_2x(bmp, 320, 356, P_LEYENDA, "P(t) = P0 + t (P1 - P0)");
   // Legend: colour swatches with their meaning.
   struct Leyenda { int color; const char *texto; };
   static const Leyenda LEYENDA[4] = {{P_VERDE, "pol\xA1gono"}, {P_ROJO, "puntos medios"},
                                      {P_AMARILLO, "dentro"}, {P_MAGENTA, "fuera"}};
   int x = 64;
   for (int i = 0; i < 4; i++) {
      rectfill(bmp, x, 403, x + 17, 408, LEYENDA[i].color);
      texto(bmp, x + 24, 398, P_LEYENDA, LEYENDA[i].texto, false);
      x += 24 + 8 * (int)std::strlen(LEYENDA[i].texto) + 36;
   }
   texto(bmp, 320, 438, P_BLANCO, "Pulsa un bot\xA2n del rat\xA2n para continuar", true);

   PALETTE pal;
   paleta_presentacion(pal);
   bool ok = guarda(carpeta, "volunt2.pcx", bmp, pal);
   destroy_bitmap(bmp);
   return ok;
}

// ---------------------------------------------------------------------------

int main(int argc, char **argv)
{
   if (argc < 2 || argc > 3) {
      std::fprintf(stderr, "uso: genera_datos DESTINO [FUENTE_PSF]\n"
                           "  fuente por defecto: %s\n", PSF_POR_DEFECTO);
      return 2;
   }
   std::string carpeta = argv[1];
   const char *psf = argc == 3 ? argv[2] : PSF_POR_DEFECTO;

   if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
      std::fprintf(stderr, "genera_datos: no se pudo iniciar Allegro\n");
      return 1;
   }
   set_color_depth(8);
   set_color_conversion(COLORCONV_NONE);

   if (!lee_psf(psf) || !escribe_fuente(carpeta)) return 1;
   if (!genera_iconos(carpeta)) return 1;
   for (int i = 1; i <= 5; i++)
      if (!genera_textura(carpeta, i)) return 1;
   if (!genera_presentacion(carpeta)) return 1;
   return 0;
}
END_OF_MAIN()
