// The raster rule (see lamina.h).

#include "app/nucleo/lamina.h"
#include "app/nucleo/poligono.h"   // Required for: TAM_LIENZO

#include <cstdio>     // Required for: snprintf()
#include <cstdlib>    // Required for: abs()

// ---------------------------------------------------------------------------
// Internal helpers

static const int SEPARACION_REJILLA = 50;
static const int SEPARACION_NUMEROS = 500;
static const int LIMITE_LINEA = 1 << 20;      // lines beyond it are cut first

static inline void pon(Lamina &l, int x, int y, int color)
{
   if (x >= l.x1 && x <= l.x2 && y >= l.y1 && y <= l.y2) l.fila[y][x] = (unsigned char)color;
}

// Liang-Barsky cut of the line to the square of side 2 * LIMITE_LINEA about
// the origin; 0 when nothing of it is inside.
static int corta_linea(double &x1, double &y1, double &x2, double &y2)
{
   double dx = x2 - x1, dy = y2 - y1;
   double t0 = 0.0, t1 = 1.0;
   const double p[4] = {-dx, dx, -dy, dy};
   const double q[4] = {x1 + LIMITE_LINEA, LIMITE_LINEA - x1, y1 + LIMITE_LINEA, LIMITE_LINEA - y1};
   for (int i = 0; i < 4; i++) {
      if (p[i] == 0.0) {
         if (q[i] < 0.0) return 0;
         continue;
      }
      double t = q[i] / p[i];
      if (p[i] < 0.0) {
         if (t > t1) return 0;
         if (t > t0) t0 = t;
      } else {
         if (t < t0) return 0;
         if (t < t1) t1 = t;
      }
   }
   double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
   x2 = x1 + t1 * dx;
   y2 = y1 + t1 * dy;
   x1 = ax;
   y1 = ay;
   return 1;
}

static bool dentro_limite(int32_t v) { return v >= -LIMITE_LINEA && v <= LIMITE_LINEA; }

// ---------------------------------------------------------------------------
// Public functions

Lamina lamina_de(unsigned char **fila, int ancho, int alto)
{
   Lamina l{fila, ancho, alto, 0, 0, ancho - 1, alto - 1};
   return l;
}

void lamina_recorte(Lamina &l, int x1, int y1, int x2, int y2)
{
   l.x1 = x1 < 0 ? 0 : x1;
   l.y1 = y1 < 0 ? 0 : y1;
   l.x2 = x2 > l.ancho - 1 ? l.ancho - 1 : x2;
   l.y2 = y2 > l.alto - 1 ? l.alto - 1 : y2;
}

void lamina_punto(Lamina &l, int x, int y, int color) { pon(l, x, y, color); }

void lamina_linea(Lamina &l, int x1, int y1, int x2, int y2, int color)
{
   // In 64 bits: the walk's terms of two ends 2^20 apart fit anyway, and no
   // caller's pair of ints can overflow them.
   int64_t dx = (int64_t)x2 - x1, dy = (int64_t)y2 - y1;
   if (dx == 0 && dy == 0) {
      pon(l, x1, y1, color);
      return;
   }
   bool x_principal = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
   int64_t pri = x_principal ? x1 : y1, sec = x_principal ? y1 : x1;
   int64_t fin = x_principal ? x2 : y2;
   int64_t d_pri = x_principal ? dx : dy, d_sec = x_principal ? dy : dx;
   int paso_pri = d_pri >= 0 ? 1 : -1, paso_sec = d_sec >= 0 ? 1 : -1;
   int64_t termino = paso_sec * (d_pri < 0 ? -d_pri : d_pri);
   int64_t i1 = 2 * d_sec, dd = i1 - termino, i2 = dd - termino;
   // Pixels past the clip along the longer axis are never lit: the walk
   // stops there (the pixels it lights are those of the whole walk).
   int64_t bajo = x_principal ? l.x1 : l.y1, alto = x_principal ? l.x2 : l.y2;
   for (;;) {
      if (paso_pri > 0 ? pri > fin : pri < fin) break;
      if (paso_pri > 0 ? pri > alto : pri < bajo) break;
      if (x_principal) pon(l, (int)pri, (int)sec, color);
      else pon(l, (int)sec, (int)pri, color);
      if (paso_sec > 0 ? dd >= 0 : dd <= 0) {
         sec += paso_sec;
         dd += i2;
      } else {
         dd += i1;
      }
      pri += paso_pri;
   }
}

int extremos_lejanos(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int &a1, int &b1, int &a2, int &b2)
{
   if (dentro_limite(x1) && dentro_limite(y1) && dentro_limite(x2) && dentro_limite(y2)) {
      a1 = x1;
      b1 = y1;
      a2 = x2;
      b2 = y2;
      return 1;
   }
   double ax = x1, ay = y1, bx = x2, by = y2;
   if (!corta_linea(ax, ay, bx, by)) return 0;
   a1 = (int)ax;
   b1 = (int)ay;
   a2 = (int)bx;
   b2 = (int)by;
   return 1;
}

void lamina_linea_lejana(Lamina &l, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int color)
{
   int a1, b1, a2, b2;
   if (extremos_lejanos(x1, y1, x2, y2, a1, b1, a2, b2)) lamina_linea(l, a1, b1, a2, b2, color);
}

void lamina_caja(Lamina &l, int x1, int y1, int x2, int y2, int color)
{
   if (x2 < x1) { int t = x1; x1 = x2; x2 = t; }
   if (y2 < y1) { int t = y1; y1 = y2; y2 = t; }
   lamina_linea(l, x1, y1, x2, y1, color);
   lamina_linea(l, x1, y2, x2, y2, color);
   lamina_linea(l, x1, y1, x1, y2, color);
   lamina_linea(l, x2, y1, x2, y2, color);
}

void lamina_caja_llena(Lamina &l, int x1, int y1, int x2, int y2, int color)
{
   if (x2 < x1) { int t = x1; x1 = x2; x2 = t; }
   if (y2 < y1) { int t = y1; y1 = y2; y2 = t; }
   if (x1 < l.x1) x1 = l.x1;
   if (y1 < l.y1) y1 = l.y1;
   if (x2 > l.x2) x2 = l.x2;
   if (y2 > l.y2) y2 = l.y2;
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) l.fila[y][x] = (unsigned char)color;
}

void lamina_circulo(Lamina &l, int cx, int cy, int r, int color)
{
   int x = 0, y = r, d = 1 - r;
   while (x <= y) {
      const int p[8][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}, {y, x}, {-y, x}, {y, -x}, {-y, -x}};
      for (const auto &q : p) pon(l, cx + q[0], cy + q[1], color);
      if (d < 0) {
         d += 2 * x + 3;
      } else {
         d += 2 * (x - y) + 5;
         y--;
      }
      x++;
   }
}

void lamina_texto(Lamina &l, const unsigned char *glifos, int x, int y, const char *texto, int color, int n)
{
   for (int i = 0; texto[i] != '\0' && (n < 0 || i < n); i++, x += 8) {
      const unsigned char *glifo = &glifos[16 * (unsigned char)texto[i]];
      for (int j = 0; j < 16; j++)
         for (int k = 0; k < 8; k++)
            if (glifo[j] & (1 << k)) pon(l, x + 7 - k, y + j, color);
   }
}

void lamina_texto_escalado(Lamina &l, const unsigned char *glifos, int x, int y, const char *texto, int color,
                           int escala, int n)
{
   if (escala <= 1) {
      lamina_texto(l, glifos, x, y, texto, color, n);
      return;
   }
   for (int i = 0; texto[i] != '\0' && (n < 0 || i < n); i++, x += 8 * escala) {
      const unsigned char *glifo = &glifos[16 * (unsigned char)texto[i]];
      for (int j = 0; j < 16; j++)
         for (int k = 0; k < 8; k++)
            if (glifo[j] & (1 << k)) lamina_caja_llena(l, x + (7 - k) * escala, y + j * escala,
                                                       x + (8 - k) * escala - 1, y + (j + 1) * escala - 1, color);
   }
}

// Whether the cells of a label of n characters at (x, y) meet the clip.
static bool rotulo_en_recorte(const Lamina &l, int x, int y, int n)
{
   return x <= l.x2 && x + 8 * n - 1 >= l.x1 && y <= l.y2 && y + 15 >= l.y1;
}

void lamina_rejilla(Lamina &l, const unsigned char *glifos, int fondo, int rejilla)
{
   lamina_caja_llena(l, 0, 0, l.ancho - 1, l.alto - 1, fondo);
   // Only the lines and labels that meet the clip rectangle are drawn, the
   // lines only across it: a piece of the grid costs what it holds, and has
   // the pixels the whole grid has there.
   int x1 = l.x1 < 0 ? 0 : l.x1, x2 = l.x2 > TAM_LIENZO - 1 ? TAM_LIENZO - 1 : l.x2;
   int y1 = l.y1 < 0 ? 0 : l.y1, y2 = l.y2 > TAM_LIENZO - 1 ? TAM_LIENZO - 1 : l.y2;
   for (int i = 0; i < TAM_LIENZO; i += SEPARACION_REJILLA) {
      if (i >= l.y1 && i <= l.y2 && x1 <= x2) lamina_linea(l, x1, i, x2, i, rejilla);
      if (i >= l.x1 && i <= l.x2 && y1 <= y2) lamina_linea(l, i, y1, i, y2, rejilla);
      if (i % SEPARACION_NUMEROS != 0) continue;
      for (int j = 0; j < TAM_LIENZO; j += SEPARACION_REJILLA) {
         char s[16];
         int n = std::snprintf(s, sizeof s, "%d", j);
         if (j % SEPARACION_NUMEROS != 0 && rotulo_en_recorte(l, i, j, n)) lamina_texto(l, glifos, i, j, s, rejilla);
         if (rotulo_en_recorte(l, j, i, n)) lamina_texto(l, glifos, j, i, s, rejilla);
      }
   }
}
