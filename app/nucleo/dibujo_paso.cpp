// The picture of a lesson's step (see dibujo_paso.h). The annotations are
// computed in floats from the view as the workbench has always placed them,
// the dashed line in doubles from the integers (a float screen coordinate
// two thousand million pixels out would round P0 and P1 together).

#include "app/nucleo/dibujo_paso.h"

#include <cmath>      // Required for: std::sqrt(), std::floor(), HUGE_VAL
#include <cstdio>     // Required for: snprintf()
#include <algorithm>  // Required for: std::min()
#include <cstring>    // Required for: strlen(), memcpy()
#include <utility>    // Required for: std::swap()

#include "app/nucleo/exacto.h"     // Required for: divide_abajo(), divide_arriba()
#include "app/nucleo/recorte.h"    // Required for: trunca_coordenada(), punto_exacto()
#include "geometria/escalar.h"     // Required for: desplaza_entero()

// ---------------------------------------------------------------------------
// Internal helpers

static const int LARGO_NORMAL = 30;     // screen pixels of the normal's arrow
static const int PUNTA_FLECHA = 7;      // length of the arrow head's strokes
static const int MEDIA_MARCA = 6;       // half length of a tick
static const int MAX_NOMBRES_VERTICES = 12;   // polygons with more vertices show no names
static const float LIMITE_VISTA = 20000.0f;   // screen coordinates held to this

// A screen coordinate as an int the line rule takes quickly.
static int a_pantalla(float v)
{
   if (!(v > -LIMITE_VISTA)) return (int)-LIMITE_VISTA;   // NaN too
   if (v > LIMITE_VISTA) return (int)LIMITE_VISTA;
   return (int)std::floor(v + 0.5f);
}

static void en_lienzo(DibujoPaso &d, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int tinta, int grueso)
{
   if (d.num_lienzo < MAX_TRAZOS_LIENZO) d.lienzo[d.num_lienzo++] = TrazoLienzo{x1, y1, x2, y2, tinta, grueso};
}

static void traza(DibujoPaso &d, int clase, int tinta, int x1, int y1, int x2, int y2, const char *texto = "")
{
   if (d.num_pantalla >= MAX_TRAZOS_PANTALLA) return;
   TrazoPantalla &t = d.pantalla[d.num_pantalla++];
   t.clase = clase;
   t.tinta = tinta;
   t.x1 = x1;
   t.y1 = y1;
   t.x2 = x2;
   t.y2 = y2;
   std::snprintf(t.texto, sizeof t.texto, "%s", texto);
}

static float vx(const VistaPaso &v, float c) { return canvas_a_pantalla(v, 0, c); }
static float vy(const VistaPaso &v, float c) { return canvas_a_pantalla(v, 1, c); }

static int en_visor(const VistaPaso &v, float x, float y)
{
   return x >= v.visor.x1 && x <= v.visor.x2 && y >= v.visor.y1 && y <= v.visor.y2;
}

// The arrow of a normal: from (x, y), `largo` pixels along the unit
// direction (nx, ny), with a head of two strokes at +-30 degrees.
static void flecha(DibujoPaso &d, float x, float y, float nx, float ny, int largo, int tinta)
{
   float tx = x + nx * largo, ty = y + ny * largo;
   traza(d, TRAZO_LINEA, tinta, a_pantalla(x), a_pantalla(y), a_pantalla(tx), a_pantalla(ty));
   const float c = 0.8660254f, s = 0.5f;
   float bx = -nx, by = -ny;
   float ax1 = bx * c - by * s, ay1 = bx * s + by * c;
   float ax2 = bx * c + by * s, ay2 = -bx * s + by * c;
   traza(d, TRAZO_LINEA, tinta, a_pantalla(tx), a_pantalla(ty), a_pantalla(tx + ax1 * PUNTA_FLECHA),
         a_pantalla(ty + ay1 * PUNTA_FLECHA));
   traza(d, TRAZO_LINEA, tinta, a_pantalla(tx), a_pantalla(ty), a_pantalla(tx + ax2 * PUNTA_FLECHA),
         a_pantalla(ty + ay2 * PUNTA_FLECHA));
}

// The segment's line beyond P0 and beyond P1 as far as the viewport, dashed
// (4 pixels drawn, 4 not): where a t below 0 or above 1 falls. At most the
// viewport's diagonal over 8 dashes, however far the points lie.
static void recta(DibujoPaso &d, const VistaPaso &v, double x0, double y0, double x1, double y1, int tinta)
{
   double dx = x1 - x0, dy = y1 - y0, largo = std::sqrt(dx * dx + dy * dy);
   if (!(largo > 0.0)) return;
   double ux = dx / largo, uy = dy / largo;
   double desde = -HUGE_VAL, hasta = HUGE_VAL;
   const double limites[4][2] = {{ux, (double)v.visor.x1 - x0}, {ux, (double)v.visor.x2 - x0},
                                 {uy, (double)v.visor.y1 - y0}, {uy, (double)v.visor.y2 - y0}};
   for (int i = 0; i < 4; i += 2) {
      double a = limites[i][0];
      if (a == 0.0) {
         if (limites[i][1] > 0.0 || limites[i + 1][1] < 0.0) return;   // beside the viewport
         continue;
      }
      double t1 = limites[i][1] / a, t2 = limites[i + 1][1] / a;
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > desde) desde = t1;
      if (t2 < hasta) hasta = t2;
   }
   if (desde > hasta) return;
   auto trazo = [&](double a, double b) {
      if (a < desde) a = desde;
      if (b > hasta) b = hasta;
      if (a > b) return;
      traza(d, TRAZO_LINEA, tinta, (int)std::floor(x0 + ux * a + 0.5), (int)std::floor(y0 + uy * a + 0.5),
            (int)std::floor(x0 + ux * b + 0.5), (int)std::floor(y0 + uy * b + 0.5));
   };
   if (desde < 0.0) {
      double u = (hasta < 0.0) ? -8.0 * std::floor(-hasta / 8.0) : 0.0;
      for (; u > desde; u -= 8.0) trazo(u - 4.0, u);
   }
   if (hasta > largo) {
      double u = (desde > largo) ? largo + 8.0 * std::floor((desde - largo) / 8.0) : largo;
      for (; u < hasta; u += 8.0) trazo(u, u + 4.0);
   }
}

// A point's square and, with labels, "NAME (cx, cy)" where the scene has
// room, with a leader line when it had to go further out. A point out of
// view has no label.
static void rotulo_punto(DibujoPaso &d, const VistaPaso &v, const char *nombre, int32_t cx, int32_t cy,
                         int con_rotulos)
{
   char texto[64];
   std::snprintf(texto, sizeof texto, "%s (%d, %d)", nombre, (int)cx, (int)cy);
   int sx = a_pantalla(vx(v, (float)cx)), sy = a_pantalla(vy(v, (float)cy));
   traza(d, TRAZO_CAJA, COLOR_ROTULO, sx - 2, sy - 2, sx + 2, sy + 2);
   if (!con_rotulos || !en_visor(v, (float)sx, (float)sy)) return;
   int e = escala_texto_de(v);
   LugarRotulo l = coloca_rotulo(d.escena, (float)sx, (float)sy, 8 * e * (int)std::strlen(texto), 16 * e);
   if (l.con_guia) {
      int gx = l.caja.x1 > sx ? l.caja.x1 : (l.caja.x2 < sx ? l.caja.x2 : sx);
      int gy = l.caja.y1 > sy ? l.caja.y1 : (l.caja.y2 < sy ? l.caja.y2 : sy);
      traza(d, TRAZO_LINEA, TINTA_GUIA, sx, sy, gx, gy);
   }
   traza(d, TRAZO_TEXTO, COLOR_ROTULO, l.caja.x1, l.caja.y1, 0, 0, texto);
}

// The canvas layer at the verdict: the main program's drawing of the result.
static void lienzo_del_veredicto(const Leccion &l, DibujoPaso &d)
{
   const Poligono &p = l.p;
   int n = entradas_poligono(p);
   for (int i = 1; i < n; i++) en_lienzo(d, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i], COLOR_CONTORNO, 0);
   const ResultadoRecorte &r = l.recorte;
   int aristas = r.num_aristas;
   if (aristas > n - 1) aristas = n - 1;
   for (int e = 0; e < aristas; e++) {
      int mx = trunca_coordenada(r.arista[e].medio_x), my = trunca_coordenada(r.arista[e].medio_y);
      en_lienzo(d, desplaza_entero(mx, -2), my, desplaza_entero(mx, 2), my, COLOR_MEDIO, 0);
      en_lienzo(d, mx, desplaza_entero(my, -2), mx, desplaza_entero(my, 2), COLOR_MEDIO, 0);
   }
   if (r.dentro) {
      const PixelesRecorte &q = r.pixeles;
      en_lienzo(d, l.x0, l.y0, q.PE_x, q.PE_y, COLOR_FUERA, 0);
      en_lienzo(d, q.PE_x, q.PE_y, q.PL_x, q.PL_y, COLOR_DENTRO, 0);
      en_lienzo(d, q.PL_x, q.PL_y, l.x1, l.y1, COLOR_FUERA, 0);
   } else {
      en_lienzo(d, l.x0, l.y0, l.x1, l.y1, COLOR_NO_CORTA, 0);
   }
}

// ---------------------------------------------------------------------------
// Public functions

ColorRGB color_de_tinta(int tinta)
{
   if (tinta >= 0 && tinta < NUM_ROLES_COLOR) return color_de_rol((RolColor)tinta);
   switch (tinta) {
   case TINTA_GUIA: return ColorRGB{153, 153, 153};
   case TINTA_REJILLA: return ColorRGB{51, 51, 51};
   default: return ColorRGB{0, 0, 0};
   }
}

ColorRGB color_mostrado(int tinta)
{
   // In the order of the roles, then the extra colours.
   static const ColorRGB MOSTRADOS[NUM_TINTAS] = {
      {0, 255, 85},   {255, 0, 0},     {255, 255, 85},  {255, 73, 255}, {0, 73, 255},  {0, 255, 255},
      {255, 255, 255}, {219, 219, 170}, {146, 146, 170}, {0, 0, 0},     {36, 36, 85},
   };
   return (tinta >= 0 && tinta < NUM_TINTAS) ? MOSTRADOS[tinta] : ColorRGB{0, 0, 0};
}

int escala_texto_de(const VistaPaso &v)
{
   return v.escala_texto > 1 ? v.escala_texto : 1;
}

float canvas_a_pantalla(const VistaPaso &v, int eje, float c)
{
   int inicio = eje ? v.visor.y1 : v.visor.x1, desp = eje ? v.desp_y : v.desp_x;
   if (v.reduccion > 1) return inicio + (c - desp) / v.reduccion;
   return inicio + (c - desp) * v.zoom + (v.zoom - 1) / 2;
}

int intervalo_del_paso_leccion(const Leccion &l, int s, int32_t &ax, int32_t &ay, int32_t &bx, int32_t &by)
{
   Racional tE, tL;
   intervalo_leccion(l, s, tE, tL);
   int e = arista_del_paso_leccion(l, s);
   if (!l.convexidad.convexo || (e >= 0 && l.paso[e].vacio) || (e < 0 && s > 0 && !algo_dentro(l)))
      return 0;
   if (l.Dx == 0 && l.Dy == 0) return 0;   // a point: no interval to shade
   punto_exacto(l.x0, l.y0, l.x1, l.y1, Fraccion{tE.num, tE.den}, ax, ay);
   punto_exacto(l.x0, l.y0, l.x1, l.y1, Fraccion{tL.num, tL.den}, bx, by);
   return 1;
}

void dibuja_caso_nuevo(const Poligono &p, int n, int radio_primero, int con_p0, int32_t x0, int32_t y0,
                       const VistaPaso &v, DibujoPaso &d)
{
   d.num_lienzo = 0;
   d.num_pantalla = 0;
   escena_vacia(v.visor, d.escena);
   for (int k = 0; k < n && k < MAX_VERTICES; k++) {
      int sx = a_pantalla(vx(v, (float)p.x[k])), sy = a_pantalla(vy(v, (float)p.y[k]));
      int r = (k == 0) ? radio_primero : 2;
      traza(d, TRAZO_CAJA, COLOR_ROTULO, sx - r, sy - r, sx + r, sy + r);
   }
   if (con_p0) rotulo_punto(d, v, "P0", x0, y0, 1);
}

void dibuja_paso(const Leccion &l, int s, const VistaPaso &v, int con_rotulos, DibujoPaso &d, int sin_respuestas)
{
   d.num_lienzo = 0;
   d.num_pantalla = 0;
   escena_vacia(v.visor, d.escena);
   const Poligono &p = l.p;
   int convexo = l.convexidad.convexo;
   int final = num_pasos_leccion(l) - 1;
   // What the picture may tell: the step's own tick, the interval it leaves
   // (else the one before it), PE and PL.
   int con_marca = 1, paso_intervalo = s, con_extremos = 1;
   if (convexo && sin_respuestas && s >= final && final > 0) {
      s = final - 1;
      paso_intervalo = s;
      con_extremos = 0;
   } else if (convexo && sin_respuestas && s > 0) {
      con_marca = 0;
      paso_intervalo = s - 1;
      con_extremos = 0;
   }
   if (convexo && s >= final) {
      lienzo_del_veredicto(l, d);
      return;
   }

   // The canvas layer.
   int n = entradas_poligono(p);
   for (int i = 1; i < n; i++) en_lienzo(d, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i], COLOR_CONTORNO, 0);
   int arista = arista_del_paso_leccion(l, s);
   if (arista >= 0)
      en_lienzo(d, p.x[arista], p.y[arista], p.x[arista + 1], p.y[arista + 1], COLOR_ROTULO, 1);
   en_lienzo(d, l.x0, l.y0, l.x1, l.y1, COLOR_SEGMENTO, 0);
   if (convexo) {
      const ResultadoRecorte &r = l.recorte;
      for (int k = 0; k < r.num_aristas; k++) {
         int mx = trunca_coordenada(r.arista[k].medio_x), my = trunca_coordenada(r.arista[k].medio_y);
         en_lienzo(d, desplaza_entero(mx, -2), my, desplaza_entero(mx, 2), my, COLOR_MEDIO, 0);
         en_lienzo(d, mx, desplaza_entero(my, -2), mx, desplaza_entero(my, 2), COLOR_MEDIO, 0);
      }
   }
   int32_t ax, ay, bx, by;
   int intervalo = intervalo_del_paso_leccion(l, paso_intervalo, ax, ay, bx, by);
   if (intervalo) en_lienzo(d, ax, ay, bx, by, COLOR_DENTRO, 1);

   // The vertex at fault of a polygon that is not convex, ringed.
   if (!convexo) {
      int k = l.convexidad.vertice_contrario;
      if (k >= 0 && k < p.num_vertices) {
         int sx = a_pantalla(vx(v, (float)p.x[k])), sy = a_pantalla(vy(v, (float)p.y[k]));
         traza(d, TRAZO_CIRCULO, COLOR_MEDIO, sx, sy, 8, 0);
         traza(d, TRAZO_CIRCULO, COLOR_MEDIO, sx, sy, 9, 0);
         char texto[16];
         std::snprintf(texto, sizeof texto, "v%d", k);
         int e = escala_texto_de(v);
         traza(d, TRAZO_TEXTO, COLOR_MEDIO, sx + 10 + 2 * e, sy - 8 * e, 0, 0, texto);
      }
   }

   // The lines that labels keep off: the segment, and at an edge's step the
   // edge, the normal's arrow and the tick.
   float p0x = vx(v, (float)l.x0), p0y = vy(v, (float)l.y0);
   float p1x = vx(v, (float)l.x1), p1y = vy(v, (float)l.y1);
   escena_linea(d.escena, p0x, p0y, p1x, p1y);
   auto doble = [&](int32_t a, int eje) {
      int inicio = eje ? v.visor.y1 : v.visor.x1, desp = eje ? v.desp_y : v.desp_x;
      if (v.reduccion > 1) return inicio + ((double)a - desp) / v.reduccion;
      return inicio + ((double)a - desp) * v.zoom + (v.zoom - 1) / 2;
   };
   recta(d, v, doble(l.x0, 0), doble(l.y0, 1), doble(l.x1, 0), doble(l.y1, 1), COLOR_SEGMENTO);
   float marca_x = 0.0f, marca_y = 0.0f;
   char texto_marca[16] = "";
   if (arista >= 0) {
      const DetalleArista &a = l.recorte.arista[arista];
      escena_linea(d.escena, vx(v, (float)p.x[arista]), vy(v, (float)p.y[arista]), vx(v, (float)p.x[arista + 1]),
                   vy(v, (float)p.y[arista + 1]));
      float mx = vx(v, a.medio_x), my = vy(v, a.medio_y);
      flecha(d, mx, my, a.normal_x, a.normal_y, LARGO_NORMAL, COLOR_NORMAL);
      escena_linea(d.escena, mx, my, mx + a.normal_x * (LARGO_NORMAL + PUNTA_FLECHA),
                   my + a.normal_y * (LARGO_NORMAL + PUNTA_FLECHA));
      if (con_marca && (a.clase == ARISTA_ENTRA || a.clase == ARISTA_SALE)) {
         float qx = (float)((double)l.x0 + ((double)l.x1 - l.x0) * a.t);
         float qy = (float)((double)l.y0 + ((double)l.y1 - l.y0) * a.t);
         marca_x = vx(v, qx);
         marca_y = vy(v, qy);
         float dx = (float)l.x1 - l.x0, dy = (float)l.y1 - l.y0;
         float largo = std::sqrt(dx * dx + dy * dy);
         float px = largo > 0 ? -dy / largo : 0.0f, py = largo > 0 ? dx / largo : 1.0f;
         traza(d, TRAZO_LINEA, COLOR_ROTULO, a_pantalla(marca_x - px * MEDIA_MARCA),
               a_pantalla(marca_y - py * MEDIA_MARCA), a_pantalla(marca_x + px * MEDIA_MARCA),
               a_pantalla(marca_y + py * MEDIA_MARCA));
         escena_linea(d.escena, marca_x - px * MEDIA_MARCA, marca_y - py * MEDIA_MARCA, marca_x + px * MEDIA_MARCA,
                      marca_y + py * MEDIA_MARCA);
         std::snprintf(texto_marca, sizeof texto_marca, "t%d %s", arista, a.clase == ARISTA_ENTRA ? "E" : "L");
      }
   }
   // The points' squares are kept clear too. With labels, the vertices'
   // handles, where few enough to name (the closing repeat is v0): each
   // name's nearest places lie clear of its own handle.
   const float cuadros[][2] = {{p0x, p0y}, {p1x, p1y}};
   for (const auto &q : cuadros)
      if (d.escena.num_cajas < MAX_CAJAS_ESCENA)
         d.escena.caja[d.escena.num_cajas++] =
            CajaRotulo{a_pantalla(q[0]) - 2, a_pantalla(q[1]) - 2, a_pantalla(q[0]) + 2, a_pantalla(q[1]) + 2};
   int vertices = n > 1 && p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0] ? n - 1 : n;
   int con_asas = con_rotulos && vertices <= MAX_NOMBRES_VERTICES;
   for (int k = 0; con_asas && k < vertices; k++) {
      int sx = a_pantalla(vx(v, (float)p.x[k])), sy = a_pantalla(vy(v, (float)p.y[k]));
      traza(d, TRAZO_CAJA, COLOR_CONTORNO, sx - 2, sy - 2, sx + 2, sy + 2);
   }
   if (texto_marca[0] && en_visor(v, marca_x, marca_y)) {
      int e = escala_texto_de(v);
      LugarRotulo r = coloca_rotulo(d.escena, marca_x, marca_y, 8 * e * (int)std::strlen(texto_marca), 16 * e);
      traza(d, TRAZO_TEXTO, COLOR_ROTULO, r.caja.x1, r.caja.y1, 0, 0, texto_marca);
   }
   rotulo_punto(d, v, "P0", l.x0, l.y0, con_rotulos);
   rotulo_punto(d, v, "P1", l.x1, l.y1, con_rotulos);
   if (con_extremos && arista >= 0 && arista == l.num_aristas - 1 && l.recorte.dentro) {
      // After the last edge the candidate interval is the answer.
      rotulo_punto(d, v, "PE", l.recorte.pixeles.PE_x, l.recorte.pixeles.PE_y, con_rotulos);
      rotulo_punto(d, v, "PL", l.recorte.pixeles.PL_x, l.recorte.pixeles.PL_y, con_rotulos);
   } else if (arista >= 0 && intervalo) {
      // Before that, its ends as they stand, where they are not P0 and P1.
      const struct { const char *nombre; int32_t px, py; } extremos[] = {{"tE", ax, ay}, {"tL", bx, by}};
      for (const auto &q : extremos) {
         if ((q.px == l.x0 && q.py == l.y0) || (q.px == l.x1 && q.py == l.y1)) continue;
         int sx = a_pantalla(vx(v, (float)q.px)), sy = a_pantalla(vy(v, (float)q.py));
         if (!en_visor(v, (float)sx, (float)sy)) continue;
         traza(d, TRAZO_CAJA_LLENA, COLOR_ROTULO, sx - 1, sy - 1, sx + 1, sy + 1);
         if (!con_rotulos) continue;
         int e = escala_texto_de(v);
         LugarRotulo r = coloca_rotulo(d.escena, (float)sx, (float)sy, 16 * e, 16 * e);
         traza(d, TRAZO_TEXTO, COLOR_ROTULO, r.caja.x1, r.caja.y1, 0, 0, q.nombre);
      }
   }
   // The vertices' names beside their handles.
   if (con_asas)
      for (int k = 0; k < vertices; k++) {
         int sx = a_pantalla(vx(v, (float)p.x[k])), sy = a_pantalla(vy(v, (float)p.y[k]));
         if (!en_visor(v, (float)sx, (float)sy)) continue;
         char nombre[16];
         std::snprintf(nombre, sizeof nombre, "v%d", k);
         int e = escala_texto_de(v);
         LugarRotulo r = coloca_rotulo(d.escena, (float)sx, (float)sy, 8 * e * (int)std::strlen(nombre), 16 * e);
         traza(d, TRAZO_TEXTO, COLOR_CONTORNO, r.caja.x1, r.caja.y1, 0, 0, nombre);
      }
}

void pinta_lienzo(const DibujoPaso &d, const int *colores, Lamina &l)
{
   static const int DESPLAZAMIENTOS[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
   for (int i = 0; i < d.num_lienzo; i++) {
      const TrazoLienzo &t = d.lienzo[i];
      int c = colores[t.tinta];
      for (int k = 0; k < (t.grueso ? 5 : 1); k++) {
         const int *dd = DESPLAZAMIENTOS[k];
         lamina_linea_lejana(l, desplaza_entero(t.x1, dd[0]), desplaza_entero(t.y1, dd[1]),
                             desplaza_entero(t.x2, dd[0]), desplaza_entero(t.y2, dd[1]), c);
      }
   }
}

void pinta_pantalla(const DibujoPaso &d, const VistaPaso &v, const unsigned char *glifos, const int *colores,
                    Lamina &l)
{
   Lamina r = l;
   lamina_recorte(r, v.visor.x1, v.visor.y1, v.visor.x2, v.visor.y2);
   for (int i = 0; i < d.num_pantalla; i++) {
      const TrazoPantalla &t = d.pantalla[i];
      int c = colores[t.tinta];
      switch (t.clase) {
      case TRAZO_LINEA: lamina_linea(r, t.x1, t.y1, t.x2, t.y2, c); break;
      case TRAZO_CAJA: lamina_caja(r, t.x1, t.y1, t.x2, t.y2, c); break;
      case TRAZO_CAJA_LLENA: lamina_caja_llena(r, t.x1, t.y1, t.x2, t.y2, c); break;
      case TRAZO_CIRCULO: lamina_circulo(r, t.x1, t.y1, t.x2, c); break;
      default: lamina_texto_escalado(r, glifos, t.x1, t.y1, t.texto, c, escala_texto_de(v)); break;
      }
   }
}

// The pixel a screen pixel shows of the canvas block of `filas` x `cols`
// pixels from (cx, cy) (r x r, less where the canvas ends): the first drawn
// one (neither fondo nor rejilla) row by row, else the first grid one, else
// the block's top-left pixel.
static unsigned char del_bloque(const Lamina &lienzo, int cx, int cy, int filas, int cols, int fondo, int rejilla)
{
   int rejilla_vista = -1;
   for (int j = 0; j < filas; j++) {
      const unsigned char *f = lienzo.fila[cy + j] + cx;
      for (int i = 0; i < cols; i++) {
         int c = f[i];
         if (c == fondo) continue;
         if (c != rejilla) return (unsigned char)c;
         if (rejilla_vista < 0) rejilla_vista = c;
      }
   }
   return rejilla_vista >= 0 ? (unsigned char)rejilla_vista : lienzo.fila[cy][cx];
}

// 1 when the n bytes from p (n a multiple of 8) are all `v`.
static int todos_son(const unsigned char *p, int n, unsigned char v)
{
   const uint64_t patron = v * 0x0101010101010101ull;
   for (int i = 0; i < n; i += 8) {
      uint64_t a;
      std::memcpy(&a, p + i, 8);
      if (a != patron) return 0;
   }
   return 1;
}

// Below 1x: each screen pixel of the viewport's rows and columns on the
// canvas from its r x r block. Eight blocks in a row all of the clear
// colour (most of them) are told at once, a word at a time.
static void reduce_vista(const VistaPaso &v, int r, const Lamina &lienzo, Lamina &pantalla, int fondo, int rejilla)
{
   const int64_t ancho = v.visor.x2 - v.visor.x1 + 1, alto = v.visor.y2 - v.visor.y1 + 1;
   const int con_colores = fondo >= 0 || rejilla >= 0;
   const int rapido = fondo >= 0 && fondo < 256;
   // The columns whose screen pixel lies on `pantalla` and whose block's
   // corner on the canvas; of those, the ones whose block is whole.
   const int64_t col1 = std::max({(int64_t)0, -(int64_t)v.visor.x1, divide_arriba(-(int64_t)v.desp_x, r)});
   const int64_t col2 = std::min({ancho - 1, (int64_t)pantalla.ancho - 1 - v.visor.x1,
                                  divide_abajo((int64_t)lienzo.ancho - 1 - v.desp_x, r)});
   const int64_t entera2 = divide_abajo((int64_t)lienzo.ancho - r - v.desp_x, r);
   for (int64_t fila = 0; fila < alto && col1 <= col2; fila++) {
      int64_t y = v.visor.y1 + fila, cy = v.desp_y + fila * r;
      if (y < 0 || y >= pantalla.alto || cy < 0 || cy >= lienzo.alto) continue;
      const int filas = (int)std::min<int64_t>(r, lienzo.alto - cy);
      unsigned char *fin = pantalla.fila[y] + v.visor.x1;
      int64_t col = col1;
      if (!con_colores) {
         const unsigned char *origen = lienzo.fila[cy] + v.desp_x;
         for (; col <= col2; col++) fin[col] = origen[col * r];
         continue;
      }
      if (rapido && filas == r) {
         const int64_t hasta = std::min(col2, entera2);
         while (col + 8 <= hasta + 1) {
            int vacio = 1;
            for (int j = 0; j < r && vacio; j++)
               vacio = todos_son(lienzo.fila[cy + j] + v.desp_x + col * r, 8 * r, (unsigned char)fondo);
            if (vacio) {
               std::memset(fin + col, fondo, 8);
            } else {
               for (int k = 0; k < 8; k++)
                  fin[col + k] = del_bloque(lienzo, (int)(v.desp_x + (col + k) * r), (int)cy, r, r, fondo, rejilla);
            }
            col += 8;
         }
      }
      for (; col <= col2; col++) {
         int64_t cx = v.desp_x + col * r;
         fin[col] = del_bloque(lienzo, (int)cx, (int)cy, filas, (int)std::min<int64_t>(r, lienzo.ancho - cx), fondo,
                               rejilla);
      }
   }
}

void amplia_vista(const VistaPaso &v, const Lamina &lienzo, Lamina &pantalla, int fondo, int rejilla)
{
   int z = v.zoom < 1 ? 1 : v.zoom, r = v.reduccion > 1 ? v.reduccion : 1;
   if (r > 1 && z == 1) {
      reduce_vista(v, r, lienzo, pantalla, fondo, rejilla);
      return;
   }
   int ancho = v.visor.x2 - v.visor.x1 + 1, alto = v.visor.y2 - v.visor.y1 + 1;
   for (int fila = 0; fila < alto; fila++) {
      int y = v.visor.y1 + fila, cy = v.desp_y + fila * r / z;
      if (y < 0 || y >= pantalla.alto || cy < 0 || cy >= lienzo.alto) continue;
      const unsigned char *origen = lienzo.fila[cy];
      unsigned char *fin = pantalla.fila[y];
      for (int col = 0; col < ancho; col++) {
         int x = v.visor.x1 + col, cx = v.desp_x + col * r / z;
         if (x < 0 || x >= pantalla.ancho || cx < 0 || cx >= lienzo.ancho) continue;
         if (r > 1 && (fondo >= 0 || rejilla >= 0))
            fin[x] = del_bloque(lienzo, cx, cy, std::min(r, lienzo.alto - cy), std::min(r, lienzo.ancho - cx), fondo,
                                rejilla);
         else
            fin[x] = origen[cx];
      }
   }
}

void caja_del_caso(const Leccion &l, int &x1, int &y1, int &x2, int &y2)
{
   const int ultimo = 2047;
   auto al_lienzo = [&](int32_t v) { return v < 0 ? 0 : (v > ultimo ? ultimo : (int)v); };
   x1 = x2 = al_lienzo(l.x0);
   y1 = y2 = al_lienzo(l.y0);
   auto incluye = [&](int32_t x, int32_t y) {
      int cx = al_lienzo(x), cy = al_lienzo(y);
      if (cx < x1) x1 = cx;
      if (cx > x2) x2 = cx;
      if (cy < y1) y1 = cy;
      if (cy > y2) y2 = cy;
   };
   incluye(l.x1, l.y1);
   for (int i = 0; i < entradas_poligono(l.p); i++) incluye(l.p.x[i], l.p.y[i]);
}

void centro_del_caso(const Leccion &l, int &cx, int &cy)
{
   int x1, y1, x2, y2;
   caja_del_caso(l, x1, y1, x2, y2);
   cx = (x1 + x2) / 2;
   cy = (y1 + y2) / 2;
}

VistaPaso encuadre_de(const Leccion &l, int ancho, int alto, int margen, const EscalaVista *escalas, int n)
{
   int x1, y1, x2, y2;
   caja_del_caso(l, x1, y1, x2, y2);
   int libre_x = ancho - 2 * margen, libre_y = alto - 2 * margen;
   if (libre_x < 1) libre_x = 1;
   if (libre_y < 1) libre_y = 1;
   EscalaVista e = n > 0 ? escalas[n - 1] : EscalaVista{1, 1};
   for (int i = 0; i < n; i++) {
      int z = escalas[i].zoom < 1 ? 1 : escalas[i].zoom, r = escalas[i].reduccion < 1 ? 1 : escalas[i].reduccion;
      // Canvas pixels x1 .. x2 take (x2 - x1 + 1) * z / r screen pixels.
      if ((int64_t)(x2 - x1 + 1) * z <= (int64_t)libre_x * r && (int64_t)(y2 - y1 + 1) * z <= (int64_t)libre_y * r) {
         e = escalas[i];
         break;
      }
   }
   int z = e.zoom < 1 ? 1 : e.zoom, r = e.reduccion < 1 ? 1 : e.reduccion;
   VistaPaso v = {};
   v.zoom = z;
   v.reduccion = r;
   v.visor = CajaRotulo{0, 0, ancho - 1, alto - 1};
   // The box's middle at the viewport's middle.
   v.desp_x = (x1 + x2 + 1) / 2 - (int)((int64_t)ancho * r / (2 * z));
   v.desp_y = (y1 + y2 + 1) / 2 - (int)((int64_t)alto * r / (2 * z));
   return v;
}
