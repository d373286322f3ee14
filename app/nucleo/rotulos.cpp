// Label placement (see rotulos.h).
#include "app/nucleo/rotulos.h"

#include <cmath>   // Required for: std::floor(), std::cos(), std::sin()

// Labels keep this far from the lines of the scene.
static const float MARGEN_LINEA = 2.0f;

void escena_vacia(const CajaRotulo &marco, Escena &e)
{
   e.marco = marco;
   e.num_cajas = 0;
   e.num_lineas = 0;
}

void escena_linea(Escena &e, float x1, float y1, float x2, float y2)
{
   if (e.num_lineas < MAX_LINEAS_ESCENA)
      e.linea[e.num_lineas++] = LineaEscena{x1, y1, x2, y2};
}

int cajas_se_solapan(const CajaRotulo &a, const CajaRotulo &b)
{
   return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// Liang-Barsky: the part of the line within the box, if any.
int linea_cruza_caja(const LineaEscena &l, const CajaRotulo &c, float margen)
{
   double x1 = c.x1 - margen, y1 = c.y1 - margen, x2 = c.x2 + margen, y2 = c.y2 + margen;
   double dx = (double)l.x2 - l.x1, dy = (double)l.y2 - l.y1;
   double p[4] = {-dx, dx, -dy, dy};
   double q[4] = {l.x1 - x1, x2 - l.x1, l.y1 - y1, y2 - l.y1};
   double desde = 0.0, hasta = 1.0;
   for (int i = 0; i < 4; i++) {
      if (p[i] == 0.0) {
         if (q[i] < 0.0)
            return 0;   // parallel to this side and outside it
         continue;
      }
      double t = q[i] / p[i];
      if (p[i] < 0.0) {
         if (t > desde) desde = t;
      } else {
         if (t < hasta) hasta = t;
      }
      if (desde > hasta)
         return 0;
   }
   return 1;
}

static int dentro_del_marco(const Escena &e, const CajaRotulo &c)
{
   return c.x1 >= e.marco.x1 && c.x2 <= e.marco.x2 && c.y1 >= e.marco.y1 && c.y2 <= e.marco.y2;
}

static int caja_libre(const Escena &e, const CajaRotulo &c)
{
   if (!dentro_del_marco(e, c))
      return 0;
   for (int i = 0; i < e.num_cajas; i++)
      if (cajas_se_solapan(c, e.caja[i]))
         return 0;
   for (int i = 0; i < e.num_lineas; i++)
      if (linea_cruza_caja(e.linea[i], c, MARGEN_LINEA))
         return 0;
   return 1;
}

// The box ancho x alto placed beside (px, py) in direction (ux, uy), its
// nearest corner or side `distancia` pixels out.
static CajaRotulo caja_hacia(float px, float py, float ux, float uy, float distancia, int ancho, int alto)
{
   // The box's centre goes out along the direction far enough for the box
   // to clear the point by `distancia` on that side.
   float cx = px + ux * (distancia + ancho / 2.0f), cy = py + uy * (distancia + alto / 2.0f);
   int x1 = (int)std::floor(cx - ancho / 2.0f + 0.5f), y1 = (int)std::floor(cy - alto / 2.0f + 0.5f);
   return CajaRotulo{x1, y1, x1 + ancho - 1, y1 + alto - 1};
}

LugarRotulo coloca_rotulo(Escena &e, float px, float py, int ancho, int alto)
{
   // Above right, below right, above left, below left, right, left, above,
   // below: the usual order of a label beside a point.
   static const float DIRECCIONES[8][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
   static const float DISTANCIAS[4] = {6, 22, 38, 54};
   LugarRotulo r;
   r.con_guia = 0;
   r.libre = 1;
   int primera_en_marco = -1;
   CajaRotulo primera = caja_hacia(px, py, DIRECCIONES[0][0], DIRECCIONES[0][1], DISTANCIAS[0], ancho, alto);
   for (float d : DISTANCIAS)
      for (const auto &u : DIRECCIONES) {
         CajaRotulo c = caja_hacia(px, py, u[0], u[1], d, ancho, alto);
         if (caja_libre(e, c)) {
            r.caja = c;
            goto elegido;
         }
         if (primera_en_marco < 0 && dentro_del_marco(e, c)) {
            primera_en_marco = 1;
            primera = c;
         }
      }
   // Further out, with a leader line back to the point.
   for (float d = 70; d <= 150; d += 40)
      for (int k = 0; k < 16; k++) {
         float a = (float)(k * 3.14159265358979 / 8.0);
         CajaRotulo c = caja_hacia(px, py, std::cos(a), -std::sin(a), d, ancho, alto);
         if (caja_libre(e, c)) {
            r.caja = c;
            r.con_guia = 1;
            goto elegido;
         }
      }
   r.caja = primera;
   r.libre = 0;
elegido:
   if (e.num_cajas < MAX_CAJAS_ESCENA)
      e.caja[e.num_cajas++] = r.caja;
   return r;
}
