// The workbench's picture (see dibujo.h). The canvas layer is drawn in
// canvas pixels, so that a zoom of z makes its lines z pixels wide; the
// annotations are drawn afterwards in screen pixels, so that arrows, ticks
// and labels keep their size at any zoom.

#include "app/explora/dibujo.h"

#include <cmath>      // Required for: std::sqrt()
#include <utility>    // Required for: std::swap()
#include <cstdio>     // Required for: snprintf()
#include <cstring>    // Required for: memset(), strlen(), strchr()

#include "app/lienzo.h"     // Required for: dibuja_rejilla(), TAM_LIENZO
#include "app/recorte.h"    // Required for: dibuja_poligono(), dibuja_resultado()
#include "geometria/escalar.h"   // Required for: desplaza_entero()
#include "gui/relieve.h"    // Required for: GUI_boton(), GUI_marco()

// ---------------------------------------------------------------------------
// Internal helpers

static const int LARGO_NORMAL = 30;    // screen pixels of the normal's arrow
static const int PUNTA_FLECHA = 7;     // length of the arrow head's strokes
static const int MEDIA_MARCA = 6;      // half length of a tick
static const int MAX_NOMBRES_VERTICES = 12;   // polygons with more vertices show no names
static const int ALTO_LINEA = 16;      // panel rows per text line
static const float LIMITE_VISTA = 20000.0f;   // screen coordinates held to this

// A screen coordinate as an int the line primitives take quickly.
static int a_pantalla(float v)
{
   if (!(v > -LIMITE_VISTA)) return (int)-LIMITE_VISTA;   // NaN too
   if (v > LIMITE_VISTA) return (int)LIMITE_VISTA;
   return (int)std::floor(v + 0.5f);
}

// A canvas line between any two int points, through the main program's
// polyline (which cuts far-off ends before the library's line sees them).
static void tramo(BITMAP *b, int x1, int y1, int x2, int y2, int color)
{
   static Poligono dos;   // 4 kB: off the stack
   dos.num_vertices = 2;
   dos.x[0] = x1;
   dos.y[0] = y1;
   dos.x[1] = x2;
   dos.y[1] = y2;
   dibuja_poligono(dos, color, b);
}

// The same line three canvas pixels wide.
static void tramo_grueso(BITMAP *b, int x1, int y1, int x2, int y2, int color)
{
   static const int DESPLAZAMIENTOS[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
   for (const auto &dd : DESPLAZAMIENTOS)
      tramo(b, desplaza_entero(x1, dd[0]), desplaza_entero(y1, dd[1]), desplaza_entero(x2, dd[0]),
            desplaza_entero(y2, dd[1]), color);
}

// The point of the segment's line at parameter t, in canvas pixels.
static void punto_en(const Caso &c, float t, float &x, float &y)
{
   x = (float)((double)c.x0 + ((double)c.x1 - c.x0) * t);
   y = (float)((double)c.y0 + ((double)c.y1 - c.y0) * t);
}

// Canvas rectangle the view shows, held to the canvas.
static void region_visible(const Vista &v, const Disposicion &d, int &x, int &y, int &w, int &h)
{
   x = v.desp_x;
   y = v.desp_y;
   w = vista_ancho(v, d);
   h = vista_alto(v, d);
   if (x + w > TAM_LIENZO) w = TAM_LIENZO - x;
   if (y + h > TAM_LIENZO) h = TAM_LIENZO - y;
}

// A label for the point at screen (sx, sy) of canvas (cx, cy): its square,
// then "NAME (cx, cy)" where the scene has room (rotulos.h), with a leader
// line when it had to go further out.
static void rotulo_punto(const Vista &v, const Disposicion &d, const char *nombre, int cx, int cy,
                         const Fuente *fuente, Escena &escena, BITMAP *destino)
{
   char texto[64];
   std::snprintf(texto, sizeof texto, "%s (%d, %d)", nombre, cx, cy);
   float fx = lienzo_a_vista_x(v, d, (float)cx), fy = lienzo_a_vista_y(v, d, (float)cy);
   int sx = a_pantalla(fx), sy = a_pantalla(fy);
   rect(destino, sx - 2, sy - 2, sx + 2, sy + 2, color_rotulo());
   // A point out of view has its label out of view too: none is placed.
   if (sx < d.visor.x1 || sx > d.visor.x2 || sy < d.visor.y1 || sy > d.visor.y2)
      return;
   LugarRotulo l = coloca_rotulo(escena, (float)sx, (float)sy, 8 * (int)std::strlen(texto), 16);
   if (l.con_guia) {
      int gx = l.caja.x1 > sx ? l.caja.x1 : (l.caja.x2 < sx ? l.caja.x2 : sx);
      int gy = l.caja.y1 > sy ? l.caja.y1 : (l.caja.y2 < sy ? l.caja.y2 : sy);
      line(destino, sx, sy, gx, gy, color_gris(153));
   }
   GUI_texto(l.caja.x1, l.caja.y1, color_rotulo(), fuente, texto, destino);
}

// A raised arrow button: its triangle points the way the view goes.
static void dibuja_flecha_barra(const Rect &r, int flecha, const Fuente *fuente, BITMAP *destino)
{
   GUI_boton(r.x1, r.y1, r.x2, r.y2, 0, fuente, "", destino);
   int cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
   int negro = color_gris(0);
   switch (flecha) {
   case FLECHA_IZQUIERDA: triangle(destino, cx - 3, cy, cx + 2, cy - 5, cx + 2, cy + 5, negro); break;
   case FLECHA_DERECHA: triangle(destino, cx + 3, cy, cx - 2, cy - 5, cx - 2, cy + 5, negro); break;
   case FLECHA_ARRIBA: triangle(destino, cx, cy - 3, cx - 5, cy + 2, cx + 5, cy + 2, negro); break;
   default: triangle(destino, cx, cy + 3, cx - 5, cy - 2, cx + 5, cy - 2, negro); break;
   }
}

static void dibuja_barras(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente,
                          BITMAP *destino)
{
   for (int eje = 0; eje < 2; eje++) {
      const Rect &r = eje ? d.pista_v : d.pista_h;
      rectfill(destino, r.x1, r.y1, r.x2, r.y2, color_gris(51));
      rect(destino, r.x1, r.y1, r.x2, r.y2, color_gris(0));
      Rect p = pulgar_barra(e.vista, d, eje);
      GUI_boton(p.x1, p.y1, p.x2, p.y2, 0, fuente, "", destino);
   }
   for (int f = 0; f < NUM_FLECHAS; f++) dibuja_flecha_barra(d.flecha[f], f, fuente, destino);
}

static void dibuja_botones(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente,
                           BITMAP *destino)
{
   for (int b = 0; b < NUM_BOTONES; b++) {
      const Rect &r = d.boton[b];
      GUI_boton(r.x1, r.y1, r.x2, r.y2, b == e.boton_pulsado, fuente, texto_boton(b), destino);
   }
}

// The five colours of the main program's drawing, with what each means.
// The legend: every role of the drawing, in two columns.
static const int FILAS_LEYENDA = (NUM_ROLES_COLOR + 1) / 2;

// ---------------------------------------------------------------------------
// Public functions

int color_contorno() { return color_rol(COLOR_CONTORNO); }
int color_medio() { return color_rol(COLOR_MEDIO); }
int color_dentro() { return color_rol(COLOR_DENTRO); }
int color_fuera() { return color_rol(COLOR_FUERA); }
int color_no_corta() { return color_rol(COLOR_NO_CORTA); }
int color_normal() { return color_rol(COLOR_NORMAL); }
int color_rotulo() { return color_rol(COLOR_ROTULO); }
int color_gris(int g) { return makecol(g, g, g); }

int prepara_lienzos(Lienzos &l, const Fuente *fuente)
{
   l.rejilla = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   l.trabajo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   if (!l.rejilla || !l.trabajo) {
      libera_lienzos(l);
      return 0;
   }
   dibuja_rejilla(l.rejilla, fuente);
   blit(l.rejilla, l.trabajo, 0, 0, 0, 0, TAM_LIENZO, TAM_LIENZO);
   return 1;
}

void libera_lienzos(Lienzos &l)
{
   if (l.rejilla) destroy_bitmap(l.rejilla);
   if (l.trabajo) destroy_bitmap(l.trabajo);
   l.rejilla = l.trabajo = nullptr;
}

void dibuja_capa_lienzo(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l)
{
   const Caso &c = e.caso;
   const Explicacion &x = e.explicacion;
   if (x.leccion.convexidad.convexo && e.paso >= paso_final(x)) {
      // The verdict: the main program's own drawing, pixel for pixel.
      dibuja_resultado(c.p, c.x0, c.y0, c.x1, c.y1, x.leccion.recorte, fuente, l.trabajo);
      return;
   }
   int rx, ry, rw, rh;
   region_visible(e.vista, d, rx, ry, rw, rh);
   blit(l.rejilla, l.trabajo, rx, ry, rx, ry, rw, rh);
   dibuja_poligono(c.p, color_contorno(), l.trabajo);

   int nuevo = (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0);
   if (nuevo) return;   // no segment yet
   int arista = arista_del_paso(x, e.paso);
   if (arista >= 0)
      tramo_grueso(l.trabajo, c.p.x[arista], c.p.y[arista], c.p.x[arista + 1], c.p.y[arista + 1],
                   color_rotulo());
   tramo(l.trabajo, c.x0, c.y0, c.x1, c.y1, color_rol(COLOR_SEGMENTO));
   // The midpoint crosses, as the verdict's drawing has them.
   if (x.leccion.convexidad.convexo) {
      const ResultadoRecorte &r = x.leccion.recorte;
      for (int k = 0; k < r.num_aristas; k++) {
         int mx = trunca_coordenada(r.arista[k].medio_x), my = trunca_coordenada(r.arista[k].medio_y);
         tramo(l.trabajo, desplaza_entero(mx, -2), my, desplaza_entero(mx, 2), my, color_medio());
         tramo(l.trabajo, mx, desplaza_entero(my, -2), mx, desplaza_entero(my, 2), color_medio());
      }
   }
   // The exact candidate interval, from its exact ends.
   int32_t ax, ay, bx, by;
   if (intervalo_del_paso(x, e.paso, ax, ay, bx, by))
      tramo_grueso(l.trabajo, ax, ay, bx, by, color_dentro());
}

void amplia_lienzo(const Vista &v, const Disposicion &d, BITMAP *lienzo, BITMAP *destino)
{
   int rx, ry, rw, rh;
   region_visible(v, d, rx, ry, rw, rh);
   int z = v.zoom;
   int ancho = d.visor.x2 - d.visor.x1 + 1, alto = d.visor.y2 - d.visor.y1 + 1;
   if (z == 1) {
      blit(lienzo, destino, rx, ry, d.visor.x1, d.visor.y1, rw < ancho ? rw : ancho, rh < alto ? rh : alto);
      return;
   }
   for (int fila = 0; fila < alto && fila / z < rh; fila++) {
      const unsigned char *origen = lienzo->line[ry + fila / z] + rx;
      unsigned char *fin = destino->line[d.visor.y1 + fila] + d.visor.x1;
      if (fila % z != 0) {   // a repeat of the row above
         std::memcpy(fin, destino->line[d.visor.y1 + fila - 1] + d.visor.x1, ancho);
         continue;
      }
      int col = 0;
      for (int i = 0; i < rw && col < ancho; i++) {
         int n = (ancho - col < z) ? ancho - col : z;
         std::memset(fin + col, origen[i], n);
         col += n;
      }
   }
}

void dibuja_flecha(float x, float y, float nx, float ny, int largo, int color, BITMAP *destino)
{
   float tx = x + nx * largo, ty = y + ny * largo;
   line(destino, a_pantalla(x), a_pantalla(y), a_pantalla(tx), a_pantalla(ty), color);
   // The head: two strokes back from the tip, at +-30 degrees of the shaft.
   const float c = 0.8660254f, s = 0.5f;
   float bx = -nx, by = -ny;
   float ax1 = bx * c - by * s, ay1 = bx * s + by * c;
   float ax2 = bx * c + by * s, ay2 = -bx * s + by * c;
   line(destino, a_pantalla(tx), a_pantalla(ty), a_pantalla(tx + ax1 * PUNTA_FLECHA),
        a_pantalla(ty + ay1 * PUNTA_FLECHA), color);
   line(destino, a_pantalla(tx), a_pantalla(ty), a_pantalla(tx + ax2 * PUNTA_FLECHA),
        a_pantalla(ty + ay2 * PUNTA_FLECHA), color);
}

void dibuja_marca(float x, float y, float dx, float dy, int color, BITMAP *destino)
{
   float l = std::sqrt(dx * dx + dy * dy);
   float px = 0.0f, py = 1.0f;   // a segment of no length: an upright tick
   if (l > 0.0f) {
      px = -dy / l;
      py = dx / l;
   }
   line(destino, a_pantalla(x - px * MEDIA_MARCA), a_pantalla(y - py * MEDIA_MARCA),
        a_pantalla(x + px * MEDIA_MARCA), a_pantalla(y + py * MEDIA_MARCA), color);
}

// The segment's line beyond P0 and beyond P1 as far as the viewport, dashed
// (4 pixels drawn, 4 not): where a t below 0 or above 1 falls.
static void dibuja_recta(double x0, double y0, double x1, double y1, const Disposicion &d, int color,
                         BITMAP *destino)
{
   double dx = (double)x1 - x0, dy = (double)y1 - y0, largo = std::sqrt(dx * dx + dy * dy);
   if (!(largo > 0.0))
      return;
   double ux = dx / largo, uy = dy / largo;
   // How far from P0 (in pixels along the line, either way) the viewport ends.
   double desde = -HUGE_VAL, hasta = HUGE_VAL;
   const double limites[4][2] = {{ux, (double)d.visor.x1 - x0}, {ux, (double)d.visor.x2 - x0},
                                 {uy, (double)d.visor.y1 - y0}, {uy, (double)d.visor.y2 - y0}};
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
   if (desde > hasta)
      return;
   // A dash from a to b (pixels from P0 along the line), cut to the viewport.
   auto trazo = [&](double a, double b) {
      if (a < desde) a = desde;
      if (b > hasta) b = hasta;
      if (a > b) return;
      line(destino, (int)std::floor(x0 + ux * a + 0.5), (int)std::floor(y0 + uy * a + 0.5),
           (int)std::floor(x0 + ux * b + 0.5), (int)std::floor(y0 + uy * b + 0.5), color);
   };
   // Before P0 and after P1, outwards from each on a grid of 8 pixels from
   // P0 (from P1), starting at the first dash in view: at most the
   // viewport's diagonal over 8 dashes, however far the points lie.
   if (desde < 0.0) {
      double u = (hasta < 0.0) ? -8.0 * std::floor(-hasta / 8.0) : 0.0;
      for (; u > desde; u -= 8.0)
         trazo(u - 4.0, u);
   }
   if (hasta > largo) {
      double u = (desde > largo) ? largo + 8.0 * std::floor((desde - largo) / 8.0) : largo;
      for (; u < hasta; u += 8.0)
         trazo(u, u + 4.0);
   }
}

void dibuja_anotaciones(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino,
                        Escena *escena_usada)
{
   static Escena escena_local;
   const Caso &c = e.caso;
   const Explicacion &x = e.explicacion;
   const Vista &v = e.vista;
   set_clip_rect(destino, d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2);

   if (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0 || e.modo == MODO_NUEVO_P1) {
      // The vertices placed so far; the first one closes the outline.
      for (int k = 0; k < caso_num_vertices(c); k++) {
         int sx = a_pantalla(lienzo_a_vista_x(v, d, c.p.x[k]));
         int sy = a_pantalla(lienzo_a_vista_y(v, d, c.p.y[k]));
         int r = (k == 0) ? RADIO_AGARRE : 2;
         rect(destino, sx - r, sy - r, sx + r, sy + r, color_rotulo());
      }
      Escena ninguna;
      escena_vacia(CajaRotulo{d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2}, ninguna);
      if (e.modo == MODO_NUEVO_P1) rotulo_punto(v, d, "P0", c.x0, c.y0, fuente, ninguna, destino);
      set_clip_rect(destino, 0, 0, destino->w - 1, destino->h - 1);
      return;
   }

   if (!x.leccion.convexidad.convexo) {
      int k = x.leccion.convexidad.vertice_contrario;
      if (k >= 0 && k < c.p.num_vertices) {
         float sx = lienzo_a_vista_x(v, d, c.p.x[k]), sy = lienzo_a_vista_y(v, d, c.p.y[k]);
         circle(destino, a_pantalla(sx), a_pantalla(sy), 8, color_medio());
         circle(destino, a_pantalla(sx), a_pantalla(sy), 9, color_medio());
         char texto[16];
         std::snprintf(texto, sizeof texto, "v%d", k);
         GUI_texto(a_pantalla(sx) + 12, a_pantalla(sy) - 8, color_medio(), fuente, texto, destino);
      }
   } else if (e.paso >= paso_final(x)) {
      // The verdict keeps the main program's picture untouched: its points
      // are written in the panel.
      set_clip_rect(destino, 0, 0, destino->w - 1, destino->h - 1);
      return;
   }

   // The scene's lines that labels keep off: the segment, and at an edge's
   // step the edge, the normal's arrow and the tick.
   Escena &escena = escena_usada ? *escena_usada : escena_local;
   escena_vacia(CajaRotulo{d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2}, escena);
   float p0x = lienzo_a_vista_x(v, d, (float)c.x0), p0y = lienzo_a_vista_y(v, d, (float)c.y0);
   float p1x = lienzo_a_vista_x(v, d, (float)c.x1), p1y = lienzo_a_vista_y(v, d, (float)c.y1);
   escena_linea(escena, p0x, p0y, p1x, p1y);
   // In doubles from the integers: a float screen coordinate two thousand
   // million pixels out would round P0 and P1 together.
   auto en_vista = [&](int32_t a, int desp, int inicio) {
      return inicio + ((double)a - desp) * v.zoom + (v.zoom - 1) / 2;
   };
   dibuja_recta(en_vista(c.x0, v.desp_x, d.visor.x1), en_vista(c.y0, v.desp_y, d.visor.y1),
                en_vista(c.x1, v.desp_x, d.visor.x1), en_vista(c.y1, v.desp_y, d.visor.y1), d,
                color_rol(COLOR_SEGMENTO), destino);
   int arista = arista_del_paso(x, e.paso);
   float marca_x = 0.0f, marca_y = 0.0f;
   char texto_marca[16] = "";
   if (arista >= 0) {
      const DetalleArista &a = x.leccion.recorte.arista[arista];
      escena_linea(escena, lienzo_a_vista_x(v, d, (float)c.p.x[arista]), lienzo_a_vista_y(v, d, (float)c.p.y[arista]),
                   lienzo_a_vista_x(v, d, (float)c.p.x[arista + 1]),
                   lienzo_a_vista_y(v, d, (float)c.p.y[arista + 1]));
      float mx = lienzo_a_vista_x(v, d, a.medio_x), my = lienzo_a_vista_y(v, d, a.medio_y);
      dibuja_flecha(mx, my, a.normal_x, a.normal_y, LARGO_NORMAL, color_normal(), destino);
      escena_linea(escena, mx, my, mx + a.normal_x * (LARGO_NORMAL + PUNTA_FLECHA),
                   my + a.normal_y * (LARGO_NORMAL + PUNTA_FLECHA));
      if (a.clase == ARISTA_ENTRA || a.clase == ARISTA_SALE) {
         float qx, qy;
         punto_en(c, a.t, qx, qy);
         marca_x = lienzo_a_vista_x(v, d, qx);
         marca_y = lienzo_a_vista_y(v, d, qy);
         dibuja_marca(marca_x, marca_y, (float)c.x1 - c.x0, (float)c.y1 - c.y0, color_rotulo(), destino);
         float l = std::sqrt(((float)c.x1 - c.x0) * ((float)c.x1 - c.x0) + ((float)c.y1 - c.y0) * ((float)c.y1 - c.y0));
         float px = l > 0 ? -((float)c.y1 - c.y0) / l : 0.0f, py = l > 0 ? ((float)c.x1 - c.x0) / l : 1.0f;
         escena_linea(escena, marca_x - px * MEDIA_MARCA, marca_y - py * MEDIA_MARCA, marca_x + px * MEDIA_MARCA,
                      marca_y + py * MEDIA_MARCA);
         std::snprintf(texto_marca, sizeof texto_marca, "t%d %s", arista, a.clase == ARISTA_ENTRA ? "E" : "L");
      }
   }
   // The points' squares are kept clear too.
   const float cuadros[][2] = {{p0x, p0y}, {p1x, p1y}};
   for (const auto &q : cuadros)
      if (escena.num_cajas < MAX_CAJAS_ESCENA)
         escena.caja[escena.num_cajas++] =
            CajaRotulo{a_pantalla(q[0]) - 2, a_pantalla(q[1]) - 2, a_pantalla(q[0]) + 2, a_pantalla(q[1]) + 2};
   if (texto_marca[0] && marca_x >= d.visor.x1 && marca_x <= d.visor.x2 && marca_y >= d.visor.y1 &&
       marca_y <= d.visor.y2) {
      LugarRotulo l = coloca_rotulo(escena, marca_x, marca_y, 8 * (int)std::strlen(texto_marca), 16);
      GUI_texto(l.caja.x1, l.caja.y1, color_rotulo(), fuente, texto_marca, destino);
   }
   rotulo_punto(v, d, "P0", c.x0, c.y0, fuente, escena, destino);
   rotulo_punto(v, d, "P1", c.x1, c.y1, fuente, escena, destino);
   // After the last edge the candidate interval is the answer: its ends
   // are the record's PE and PL.
   if (arista >= 0 && arista == x.leccion.num_aristas - 1 && x.leccion.recorte.dentro) {
      rotulo_punto(v, d, "PE", x.leccion.recorte.pixeles.PE_x, x.leccion.recorte.pixeles.PE_y, fuente, escena,
                   destino);
      rotulo_punto(v, d, "PL", x.leccion.recorte.pixeles.PL_x, x.leccion.recorte.pixeles.PL_y, fuente, escena,
                   destino);
   } else if (arista >= 0) {
      // Before that, the candidate interval's ends as they stand: tE and tL,
      // marked from step to step where they are not P0 and P1 themselves.
      int32_t ax, ay, bx, by;
      if (intervalo_del_paso(x, e.paso, ax, ay, bx, by)) {
         const struct { const char *nombre; int32_t px, py; } extremos[] = {{"tE", ax, ay}, {"tL", bx, by}};
         for (const auto &q : extremos) {
            if ((q.px == c.x0 && q.py == c.y0) || (q.px == c.x1 && q.py == c.y1))
               continue;
            int sx = a_pantalla(lienzo_a_vista_x(v, d, (float)q.px)), sy = a_pantalla(lienzo_a_vista_y(v, d, (float)q.py));
            if (sx < d.visor.x1 || sx > d.visor.x2 || sy < d.visor.y1 || sy > d.visor.y2)
               continue;
            rectfill(destino, sx - 1, sy - 1, sx + 1, sy + 1, color_rotulo());
            LugarRotulo l = coloca_rotulo(escena, (float)sx, (float)sy, 16, 16);
            GUI_texto(l.caja.x1, l.caja.y1, color_rotulo(), fuente, q.nombre, destino);
         }
      }
   }
   // The vertices' names (the closing repeat is v0), where few enough to read.
   int vertices = caso_num_vertices(c);
   if (vertices <= MAX_NOMBRES_VERTICES)
      for (int k = 0; k < vertices; k++) {
         int sx = a_pantalla(lienzo_a_vista_x(v, d, (float)c.p.x[k])), sy = a_pantalla(lienzo_a_vista_y(v, d, (float)c.p.y[k]));
         if (sx < d.visor.x1 || sx > d.visor.x2 || sy < d.visor.y1 || sy > d.visor.y2)
            continue;
         char nombre[16];
         std::snprintf(nombre, sizeof nombre, "v%d", k);
         LugarRotulo l = coloca_rotulo(escena, (float)sx, (float)sy, 8 * (int)std::strlen(nombre), 16);
         GUI_texto(l.caja.x1, l.caja.y1, color_contorno(), fuente, nombre, destino);
      }
   set_clip_rect(destino, 0, 0, destino->w - 1, destino->h - 1);
}

// The t strip: the parameter line from 0 to 1, the candidate interval
// shaded, a tick above it for each E met so far and below it for each L
// (the step's own in blue, those beyond [0, 1] at the ends), then its words.
// Returns the rows it took.
static int dibuja_franja(const Explicacion &ex, int paso, int x, int y, int ancho, const Fuente *fuente,
                         BITMAP *destino)
{
   static FranjaT f;
   static TextoPanel palabras;
   franja_leccion(ex.leccion, paso, f);
   texto_franja(ex, paso, palabras);
   const int xa = x + 12, xb = x + ancho - 12, y0 = y + ALTO_LINEA + 4;
   auto lugar = [&](double t) {
      if (!(t > 0.0)) t = 0.0;   // NaN too
      if (t > 1.0) t = 1.0;
      return xa + (int)std::floor(t * (xb - xa) + 0.5);
   };
   const int negro = color_gris(0), azul = makecol(0, 0, 160);
   if (f.abierto)
      rectfill(destino, lugar(f.tE_aproximado), y0 - 2, lugar(f.tL_aproximado), y0 + 2, color_dentro());
   hline(destino, xa, y0, xb, negro);
   vline(destino, xa, y0 - 4, y0 + 4, negro);
   vline(destino, xb, y0 - 4, y0 + 4, negro);
   GUI_texto(xa - 12, y0 - 7, negro, fuente, "0", destino);
   GUI_texto(xb + 5, y0 - 7, negro, fuente, "1", destino);
   for (int i = 0; i < f.num_marcas; i++) {
      const MarcaFranja &m = f.marca[i];
      int color = (i == f.actual) ? azul : negro;
      // Beyond [0, 1]: at the end, pointing out.
      int mx = m.fuera_de_rango < 0 ? xa - 6 : (m.fuera_de_rango > 0 ? xb + 6 : lugar(m.aproximado));
      if (m.fuera_de_rango)
         mx = m.fuera_de_rango < 0 ? xa : xb;
      if (m.entra) {
         vline(destino, mx, y0 - 9, y0, color);
         GUI_texto(mx - 3, y0 - 9 - 14, color, fuente, "E", destino);
      } else {
         vline(destino, mx, y0, y0 + 9, color);
         GUI_texto(mx - 3, y0 + 9, color, fuente, "L", destino);
      }
   }
   int filas = 3;
   int yt = y + 3 * ALTO_LINEA;
   for (int i = 0; i < palabras.lineas; i++, yt += ALTO_LINEA, filas++)
      GUI_texto(x, yt, negro, fuente, palabras.linea[i], destino);
   return filas;
}

void dibuja_panel(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino)
{
   const char *aviso = aviso_del_modo(e);
   const Rect &p = d.panel;
   GUI_boton(p.x1, p.y1, p.x2, p.y2, 0, fuente, "", destino);
   static TextoPanel texto, codigo;   // off the stack
   texto_panel(e.caso, e.explicacion, e.paso, texto);
   texto_pseudocodigo(e.explicacion, e.paso, codigo);
   int nuevo = (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0 || e.modo == MODO_NUEVO_P1);
   if (nuevo) {
      // Nothing to explain until the case is whole: only the help below.
      texto.lineas = 0;
      texto.destacada = -1;
      codigo.lineas = 0;
   }
   int yl = p.y2 - PANEL_MARGEN_Y - ALTO_LINEA * (FILAS_LEYENDA + 1) + 1;
   const Caso &c = e.caso;
   const Explicacion &ex = e.explicacion;
   int veredicto = ex.leccion.convexidad.convexo && e.paso >= paso_final(ex);
   static TextoPanel franja;
   texto_franja(ex, e.paso, franja);
   int filas_franja = (!nuevo && ex.leccion.convexidad.convexo) ? 3 + franja.lineas : 0;
   int lineas_ayuda = 0;
   for (const char *a = aviso; a && *a; a++) lineas_ayuda += (*a == '\n');
   lineas_ayuda += aviso ? 1 : 0;
   // Room above the legend, in pixels: the t strip, the pseudocode and P0,
   // P1 keep theirs; the help goes when the step's lines need its room, and
   // the step's lines that still do not fit end in "...".
   int x = p.x1 + PANEL_MARGEN_X, y = p.y1 + PANEL_MARGEN_Y;
   int libre = yl - ALTO_LINEA / 2 - y;
   int alto_fijo = (filas_franja ? filas_franja * ALTO_LINEA + ALTO_LINEA / 2 : 0) +
                   (codigo.lineas ? (codigo.lineas + 1) * ALTO_LINEA + ALTO_LINEA / 2 : 0) +
                   (veredicto ? ALTO_LINEA + ALTO_LINEA / 2 : 0);
   int alto_ayuda = aviso ? lineas_ayuda * ALTO_LINEA + ALTO_LINEA / 2 : 0;
   if (texto.lineas * ALTO_LINEA + alto_fijo + alto_ayuda > libre) {
      aviso = nullptr;
      alto_ayuda = 0;
   }
   int caben = (libre - alto_fijo - alto_ayuda) / ALTO_LINEA;
   int cortado = texto.lineas > caben;
   int dibujadas = cortado ? (caben > 0 ? caben - 1 : 0) : texto.lineas;
   for (int i = 0; i < dibujadas; i++, y += ALTO_LINEA) {
      int marcada = texto.destacada >= 0 && i >= texto.destacada && i < texto.destacada + texto.destacadas;
      // The decision in dark blue, or red when it leaves nothing inside.
      int color = !marcada ? color_gris(0) : (texto.fuera ? color_medio() : makecol(0, 0, 160));
      GUI_texto(x, y, color, fuente, texto.linea[i], destino);
   }
   if (cortado && caben > 0) {
      GUI_texto(x, y, color_gris(0), fuente, "...", destino);
      y += ALTO_LINEA;
   }

   // The t strip, then the method, its current line marked.
   if (filas_franja) {
      y += ALTO_LINEA / 2;
      y += ALTO_LINEA * dibuja_franja(e.explicacion, e.paso, x, y, p.x2 - PANEL_MARGEN_X - x - 8, fuente, destino);
   }
   if (codigo.lineas) {
      y += ALTO_LINEA / 2;
      GUI_texto(x, y, color_gris(0), fuente, "Pseudoc\xA2" "digo:", destino);
      y += ALTO_LINEA;
      for (int i = 0; i < codigo.lineas; i++, y += ALTO_LINEA) {
         if (i == codigo.destacada) {
            rectfill(destino, x - 2, y, p.x2 - PANEL_MARGEN_X + 2, y + ALTO_LINEA - 1, color_gris(255));
            GUI_texto(x, y, makecol(0, 0, 160), fuente, codigo.linea[i], destino);
         } else {
            GUI_texto(x, y, color_gris(0), fuente, codigo.linea[i], destino);
         }
      }
   }

   // P0 and P1 at the verdict (PE and PL are in its lines).
   if (veredicto) {
      y += ALTO_LINEA / 2;
      char linea[64];
      std::snprintf(linea, sizeof linea, "P0 (%d, %d)  P1 (%d, %d)", (int)c.x0, (int)c.y0, (int)c.x1,
                    (int)c.y1);
      GUI_texto(x, y, color_gris(0), fuente, linea, destino);
      y += ALTO_LINEA;
   }

   // The help of the moment, one line per '\n'.
   if (aviso) {
      y += ALTO_LINEA / 2;
      const char *s = aviso;
      while (*s) {
         const char *fin = std::strchr(s, '\n');
         int n = fin ? (int)(fin - s) : (int)std::strlen(s);
         GUI_texto_n(x, y, color_gris(0), fuente, s, n, destino);
         y += ALTO_LINEA;
         s += n;
         if (*s == '\n') s++;
      }
   }

   char linea[32];
   std::snprintf(linea, sizeof linea, "Zoom %dx", e.vista.zoom);
   GUI_texto(x, yl, color_gris(0), fuente, linea, destino);
   int media = (p.x2 - p.x1) / 2;
   for (int i = 0; i < NUM_ROLES_COLOR; i++) {
      int xi = x + (i / FILAS_LEYENDA) * media, yi = yl + ALTO_LINEA * (i % FILAS_LEYENDA + 1);
      rectfill(destino, xi, yi + 3, xi + 15, yi + 12, color_rol((RolColor)i));
      rect(destino, xi, yi + 3, xi + 15, yi + 12, color_gris(0));
      GUI_texto(xi + 20, yi, color_gris(0), fuente, nombre_de_rol((RolColor)i), destino);
   }
}

const char *aviso_del_modo(const EstadoExplora &e)
{
   switch (e.modo) {
   case MODO_NUEVO_VERTICES:
      return "Clic: a\xA4" "ade un v\x82rtice.\nIntro, o clic en v0: cierra.";
   case MODO_NUEVO_P0:
      return "Clic: pon P0.";
   case MODO_NUEVO_P1:
      return "Clic: pon P1.";
   default:
      return "Arrastra P0, P1 o un v\x82rtice.\nBot\xA2n derecho: a\xA4" "ade o quita\nun v\x82rtice. "
             "Rueda: zoom.";
   }
}

void titulo_ventana(const char *nombre, int modificado, char *destino, int cap)
{
   const char *base = std::strrchr(nombre, '/');
   base = base ? base + 1 : nombre;
   std::snprintf(destino, cap, "Cyrus-Beck paso a paso: %.60s%s", base[0] ? base : "nuevo",
                 modificado ? " (cambiado)" : "");
}

void dibuja_explora(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente,
                    const char *titulo, Lienzos &l, BITMAP *destino)
{
   GUI_marco(0, 0, d.W - 1, d.H - 1, d.W - 1, fuente, titulo, destino);
   dibuja_capa_lienzo(e, d, fuente, l);
   amplia_lienzo(e.vista, d, l.trabajo, destino);
   rect(destino, d.visor.x1 - 1, d.visor.y1 - 1, d.visor.x2 + 1, d.visor.y2 + 1, color_gris(102));
   dibuja_anotaciones(e, d, fuente, destino);
   dibuja_barras(e, d, fuente, destino);
   dibuja_panel(e, d, fuente, destino);
   dibuja_botones(e, d, fuente, destino);
}
