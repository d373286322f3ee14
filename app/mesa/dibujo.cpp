// The workbench's picture (see dibujo.h). The canvas layer is drawn in
// canvas pixels, so that a zoom of z makes its lines z pixels wide; the
// annotations are drawn afterwards in screen pixels, so that arrows, ticks
// and labels keep their size at any zoom. Both are the core's picture of
// the step (dibujo_paso.h), drawn with the core's raster as the page draws
// them.
//
// What a frame keeps for the next (CachesCuadro): the fixed layer (the
// toolkit's frame, the viewport's outline, the scroll bars, the panel and
// the buttons), drawn again only when its key (everything it is drawn
// from) changes; the frame without the annotations (the fixed layer with
// the canvas zoomed into the viewport); and the lines the canvas layer drew
// on l.trabajo. A new frame compares its canvas lines with those: only the
// boxes of the lines that changed are taken back to the grid, drawn again
// and zoomed again. Nothing of the viewport is drawn by the fixed layer,
// and the annotations stay within the viewport, so that drawing the fixed
// layer first lights the same pixels as drawing it after the canvas.

#include "app/mesa/dibujo.h"

#include <algorithm>  // Required for: std::min(), std::max()
#include <climits>    // Required for: INT_MAX, INT_MIN
#include <cmath>      // Required for: std::floor()
#include <cstdint>    // Required for: int64_t
#include <cstdio>     // Required for: snprintf()
#include <cstring>    // Required for: memset(), memcpy(), memcmp(), strlen(), strchr()
#include <string>
#include <vector>

#include "app/nucleo/dibujo_paso.h"   // Required for: dibuja_paso(), pinta_lienzo(), pinta_pantalla()
#include "app/nucleo/exacto.h"        // Required for: divide_abajo()
#include "app/trazado/trazado.h"   // Required for: dibuja_rejilla(), dibuja_poligono(), TAM_LIENZO
#include "geometria/escalar.h"     // Required for: desplaza_entero()
#include "gui/relieve.h"    // Required for: GUI_boton(), GUI_marco(), GUI_gris(), GUI_misma_paleta()

// ---------------------------------------------------------------------------
// Internal helpers

static const int ALTO_LINEA = 16;      // panel rows per text line
static const float LIMITE_VISTA = 20000.0f;   // screen coordinates held to this

// A screen coordinate as an int the line primitives take quickly.
static int a_pantalla(float v)
{
   if (!(v > -LIMITE_VISTA)) return (int)-LIMITE_VISTA;   // NaN too
   if (v > LIMITE_VISTA) return (int)LIMITE_VISTA;
   return (int)std::floor(v + 0.5f);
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

// An 8-bit memory bitmap's rows as the core's raster takes them.
static Lamina lamina_bitmap(BITMAP *b)
{
   return lamina_de(b->line, b->w, b->h);
}

// Colours of the palette in force, worked out once for each palette
// (makecol searches the whole palette).
struct ColoresPaleta {
   GUI_ClavePaleta clave;
   int tinta[NUM_TINTAS];   // colores_de_tintas()
   int azul;                // the panel's dark blue
};

static const ColoresPaleta &colores_vigentes()
{
   static ColoresPaleta c = {GUI_clave_paleta_vacia(), {}, 0};
   if (!GUI_misma_paleta(c.clave)) {
      std::memcpy(c.tinta, colores_de_tintas(), sizeof c.tinta);
      c.azul = makecol(0, 0, 160);
   }
   return c;
}

static const int *tintas() { return colores_vigentes().tinta; }
static int azul() { return colores_vigentes().azul; }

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

// The scroll bars with their thumbs at pulgar[0] (the horizontal one) and
// pulgar[1].
static void dibuja_barras(const Disposicion &d, const Rect pulgar[2], const Fuente *fuente, BITMAP *destino)
{
   for (int eje = 0; eje < 2; eje++) {
      const Rect &r = eje ? d.pista_v : d.pista_h;
      rectfill(destino, r.x1, r.y1, r.x2, r.y2, color_gris(51));
      rect(destino, r.x1, r.y1, r.x2, r.y2, color_gris(0));
      const Rect &p = pulgar[eje];
      GUI_boton(p.x1, p.y1, p.x2, p.y2, 0, fuente, "", destino);
   }
   for (int f = 0; f < NUM_FLECHAS; f++) dibuja_flecha_barra(d.flecha[f], f, fuente, destino);
}

// The buttons drawn pressed: bit b for button b.
static int botones_hundidos(const EstadoExplora &e)
{
   int hundidos = 0;
   for (int b = 0; b < NUM_BOTONES; b++)
      if (b == e.boton_pulsado || (b == BOTON_PRACTICAR && e.practicando) || (b == BOTON_REPRODUCIR && e.reproduciendo))
         hundidos |= 1 << b;
   return hundidos;
}

static void dibuja_botones(const Disposicion &d, int hundidos, const Fuente *fuente, BITMAP *destino)
{
   for (int b = 0; b < NUM_BOTONES; b++) {
      const Rect &r = d.boton[b];
      GUI_boton(r.x1, r.y1, r.x2, r.y2, (hundidos >> b) & 1, fuente, texto_boton(b), destino);
   }
}

// ---------------------------------------------------------------------------
// The panel, noted down

// The side panel is noted down as the primitives it draws, in order, and
// drawn from the note: two notes alike draw the same pixels, so that the
// frame tells whether the panel it keeps still holds by comparing notes.
enum ClaseTrazoPanel { PANEL_CARA, PANEL_TEXTO, PANEL_CAJA_LLENA, PANEL_CAJA, PANEL_LINEA_H, PANEL_LINEA_V };

struct TrazoPanel {
   int clase, color;
   int x1, y1, x2, y2;   // a text's first cell at (x1, y1); a horizontal line at row y1, a vertical one at column x1
   int inicio, largo;    // a text's characters in DibujoPanel::textos
   bool operator==(const TrazoPanel &o) const
   {
      return clase == o.clase && color == o.color && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 &&
             inicio == o.inicio && largo == o.largo;
   }
};

struct DibujoPanel {
   std::vector<TrazoPanel> trazos;
   std::string textos;   // the texts' characters, one after another
   bool operator==(const DibujoPanel &o) const { return trazos == o.trazos && textos == o.textos; }
};

static void anota(DibujoPanel &p, int clase, int x1, int y1, int x2, int y2, int color)
{
   p.trazos.push_back(TrazoPanel{clase, color, x1, y1, x2, y2, 0, 0});
}

// A raised face, as GUI_boton draws one without a label.
static void anota_cara(DibujoPanel &p, int x1, int y1, int x2, int y2) { anota(p, PANEL_CARA, x1, y1, x2, y2, 0); }
static void anota_caja_llena(DibujoPanel &p, int x1, int y1, int x2, int y2, int color)
{
   anota(p, PANEL_CAJA_LLENA, x1, y1, x2, y2, color);
}
static void anota_caja(DibujoPanel &p, int x1, int y1, int x2, int y2, int color)
{
   anota(p, PANEL_CAJA, x1, y1, x2, y2, color);
}
static void anota_linea_h(DibujoPanel &p, int x1, int y, int x2, int color) { anota(p, PANEL_LINEA_H, x1, y, x2, y, color); }
static void anota_linea_v(DibujoPanel &p, int x, int y1, int y2, int color) { anota(p, PANEL_LINEA_V, x, y1, x, y2, color); }

// GUI_texto_n's text: its first n characters (-1: all of it).
static void anota_texto(DibujoPanel &p, int x, int y, int color, const char *texto, int n = -1)
{
   size_t largo = n < 0 ? std::strlen(texto) : strnlen(texto, (size_t)n);
   p.trazos.push_back(TrazoPanel{PANEL_TEXTO, color, x, y, x, y, (int)p.textos.size(), (int)largo});
   p.textos.append(texto, largo);
}

static void pinta_panel(const DibujoPanel &p, const Fuente *fuente, BITMAP *destino)
{
   for (const TrazoPanel &t : p.trazos) {
      switch (t.clase) {
      case PANEL_CARA: GUI_boton(t.x1, t.y1, t.x2, t.y2, 0, fuente, "", destino); break;
      case PANEL_TEXTO: GUI_texto_n(t.x1, t.y1, t.color, fuente, p.textos.data() + t.inicio, t.largo, destino); break;
      case PANEL_CAJA_LLENA: rectfill(destino, t.x1, t.y1, t.x2, t.y2, t.color); break;
      case PANEL_CAJA: rect(destino, t.x1, t.y1, t.x2, t.y2, t.color); break;
      case PANEL_LINEA_H: hline(destino, t.x1, t.y1, t.x2, t.color); break;
      default: vline(destino, t.x1, t.y1, t.y2, t.color); break;
      }
   }
}

// The five colours of the main program's drawing, with what each means.
// The legend: every role of the drawing, in two columns.
static const int FILAS_LEYENDA = (NUM_ROLES_COLOR + 1) / 2;

// ---------------------------------------------------------------------------
// Public functions

int color_contorno() { return tintas()[COLOR_CONTORNO]; }
int color_medio() { return tintas()[COLOR_MEDIO]; }
int color_dentro() { return tintas()[COLOR_DENTRO]; }
int color_normal() { return tintas()[COLOR_NORMAL]; }
int color_rotulo() { return tintas()[COLOR_ROTULO]; }
int color_gris(int g) { return GUI_gris(g); }

// ---------------------------------------------------------------------------
// What one frame keeps for the next

// A box of pixels, both corners included; empty when x1 > x2 or y1 > y2.
struct Caja {
   int x1, y1, x2, y2;
};

static const Caja CAJA_VACIA = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};

static bool vacia(const Caja &c) { return c.x1 > c.x2 || c.y1 > c.y2; }

static Caja corta(const Caja &a, const Caja &b)
{
   return Caja{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

static Caja une(const Caja &a, const Caja &b)
{
   return Caja{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

static bool se_tocan(const Caja &a, const Caja &b) { return !vacia(corta(a, b)); }

static int64_t area(const Caja &c) { return vacia(c) ? 0 : (int64_t)(c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1); }

static bool misma_caja(const Caja &a, const Caja &b)
{
   return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Everything the fixed layer is drawn from: the window's frame with its
// title, the viewport's outline, the scroll bars, the panel, the buttons.
struct ClaveCapaFija {
   Disposicion d;
   const Fuente *fuente;
   std::string titulo;
   Rect pulgar[2];      // the scroll bars' thumbs, the horizontal one first
   int hundidos;        // the buttons drawn pressed (botones_hundidos)
   DibujoPanel panel;
};

static bool misma_clave(const ClaveCapaFija &a, const ClaveCapaFija &b)
{
   // Disposicion and Rect hold ints only: compared as bytes.
   return std::memcmp(&a.d, &b.d, sizeof a.d) == 0 && a.fuente == b.fuente && a.titulo == b.titulo &&
          std::memcmp(a.pulgar, b.pulgar, sizeof a.pulgar) == 0 && a.hundidos == b.hundidos && a.panel == b.panel;
}

// Changes of the canvas layer beyond these many boxes, or half the region
// in view, are drawn again whole: as quick, and the boxes stay few.
static const int MAX_CAMBIOS = 32;

struct CachesCuadro {
   GUI_ClavePaleta paleta;   // the palette everything below was drawn on

   // The fixed layer, d.W x d.H, as `clave` draws it.
   BITMAP *fija = nullptr;
   int con_fija = 0;
   ClaveCapaFija clave;
   ClaveCapaFija clave_nueva;   // this frame's, compared with `clave` (kept for its memory)

   // The frame without the annotations, d.W x d.H: `fija` with l.trabajo
   // zoomed into the viewport as `vista` shows it.
   BITMAP *cuadro = nullptr;
   int con_cuadro = 0;
   Vista vista;

   // What the canvas layer left on l.trabajo: within `region`, the grid with
   // `trazos` drawn over it in `colores`; cajas[i] holds every canvas pixel
   // that trazos[i] lights.
   int con_trazos = 0;
   Caja region;
   int colores[NUM_TINTAS];
   std::vector<TrazoLienzo> trazos;
   std::vector<Caja> cajas;

   // This frame's work: the boxes of its lines, the canvas boxes drawn again
   // (apart), and the lines that cross one of them.
   std::vector<Caja> cajas_nuevas;
   std::vector<Caja> cambios;
   DibujoPaso parte;
};

static void olvida(CachesCuadro &c)
{
   c.paleta = GUI_clave_paleta_vacia();
   c.con_fija = c.con_cuadro = c.con_trazos = 0;
}

static CachesCuadro &caches_de(Lienzos &l)
{
   if (!l.caches) {
      l.caches = new CachesCuadro;
      olvida(*l.caches);
   }
   return *l.caches;
}

// The fixed layer and the frame of a w x h screen; 0 without memory.
static int con_bitmaps(CachesCuadro &c, int w, int h)
{
   for (BITMAP **b : {&c.fija, &c.cuadro})
      if (*b && ((*b)->w != w || (*b)->h != h)) {
         destroy_bitmap(*b);
         *b = nullptr;
      }
   if (!c.fija || !c.cuadro) c.con_fija = c.con_cuadro = 0;
   if (!c.fija) c.fija = create_bitmap_ex(8, w, h);
   if (!c.cuadro) c.cuadro = create_bitmap_ex(8, w, h);
   return c.fija && c.cuadro;
}

void olvida_caches(Lienzos &l)
{
   if (l.caches) olvida(*l.caches);
}

int prepara_lienzos(Lienzos &l, const Fuente *fuente)
{
   l.rejilla = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   l.trabajo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   if (!l.rejilla || !l.trabajo) {
      libera_lienzos(l);
      return 0;
   }
   dibuja_rejilla(l.rejilla, fuente);
   l.color_rejilla = color_rejilla();
   blit(l.rejilla, l.trabajo, 0, 0, 0, 0, TAM_LIENZO, TAM_LIENZO);
   olvida(caches_de(l));
   return 1;
}

void libera_lienzos(Lienzos &l)
{
   if (l.rejilla) destroy_bitmap(l.rejilla);
   if (l.trabajo) destroy_bitmap(l.trabajo);
   l.rejilla = l.trabajo = nullptr;
   if (l.caches) {
      if (l.caches->fija) destroy_bitmap(l.caches->fija);
      if (l.caches->cuadro) destroy_bitmap(l.caches->cuadro);
      delete l.caches;
      l.caches = nullptr;
   }
}

// ---------------------------------------------------------------------------
// The canvas layer and its zoom

// The core's picture of the step in view (none while the first vertices
// or P0 are being placed: there is no segment yet).
static const DibujoPaso *dibujo_del_paso(const EstadoExplora &e, const Disposicion &d)
{
   if (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0) return nullptr;
   static DibujoPaso dibujo;   // large: off the stack
   dibuja_paso(e.explicacion.leccion, e.paso, vista_paso(e.vista, d), 1, dibujo, pregunta_del_paso(e) >= 0);
   return &dibujo;
}

// The canvas pixels a line of the canvas layer may light as pinta_lienzo
// draws it: the box of its ends once cut as far-off lines are (of each of
// the five copies of a thick line).
static Caja caja_de_trazo(const TrazoLienzo &t)
{
   static const int DESPLAZAMIENTOS[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
   Caja c = CAJA_VACIA;
   for (int k = 0; k < (t.grueso ? 5 : 1); k++) {
      const int *dd = DESPLAZAMIENTOS[k];
      int a1, b1, a2, b2;
      if (!extremos_lejanos(desplaza_entero(t.x1, dd[0]), desplaza_entero(t.y1, dd[1]), desplaza_entero(t.x2, dd[0]),
                            desplaza_entero(t.y2, dd[1]), a1, b1, a2, b2))
         continue;
      c = une(c, Caja{std::min(a1, a2), std::min(b1, b2), std::max(a1, a2), std::max(b1, b2)});
   }
   return c;
}

static bool mismo_trazo(const TrazoLienzo &a, const TrazoLienzo &b)
{
   return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.tinta == b.tinta && a.grueso == b.grueso;
}

// Adds canvas box k to the boxes to draw again, kept apart: those it
// touches become one with it.
static void anota_cambio(std::vector<Caja> &cambios, Caja k)
{
   if (vacia(k)) return;
   for (size_t j = 0; j < cambios.size();) {
      if (se_tocan(cambios[j], k)) {
         k = une(k, cambios[j]);
         cambios.erase(cambios.begin() + (long)j);
         j = 0;
      } else {
         j++;
      }
   }
   cambios.push_back(k);
}

// The canvas layer of the step on l.trabajo within the canvas region in
// view. Where the last frame's is there (the same region and colours), only
// the boxes of the lines that changed (their old and their new pixels) are
// taken back to the grid and drawn again, with every line that crosses
// them: outside those boxes the old and the new layer light the same
// pixels. Returns 1 when the whole region was drawn, else 0 with the boxes
// in caches.cambios.
static int capa_lienzo(const EstadoExplora &e, const Disposicion &d, const DibujoPaso *dibujo, Lienzos &l)
{
   CachesCuadro &c = caches_de(l);
   int rx, ry, rw, rh;
   region_visible(e.vista, d, rx, ry, rw, rh);
   c.cambios.clear();
   if (!dibujo) {
      // No segment yet: the outline alone, with the library's lines.
      blit(l.rejilla, l.trabajo, rx, ry, rx, ry, rw, rh);
      dibuja_poligono(e.caso.p, color_contorno(), l.trabajo);
      c.con_trazos = 0;
      return 1;
   }
   const Caja region = corta(Caja{rx, ry, rx + rw - 1, ry + rh - 1}, Caja{0, 0, TAM_LIENZO - 1, TAM_LIENZO - 1});
   const int *colores = tintas();
   const int n = dibujo->num_lienzo, antes = c.con_trazos ? (int)c.trazos.size() : 0;
   int todo = !c.con_trazos || !misma_caja(c.region, region) || std::memcmp(c.colores, colores, sizeof c.colores);
   c.cajas_nuevas.resize((size_t)n);
   for (int i = 0; i < n; i++) {
      int igual = !todo && i < antes && mismo_trazo(dibujo->lienzo[i], c.trazos[i]);
      c.cajas_nuevas[i] = igual ? c.cajas[i] : caja_de_trazo(dibujo->lienzo[i]);
      if (igual || todo) continue;
      anota_cambio(c.cambios, corta(c.cajas_nuevas[i], region));
      if (i < antes) anota_cambio(c.cambios, corta(c.cajas[i], region));
      todo = (int)c.cambios.size() > MAX_CAMBIOS;
   }
   for (int i = n; !todo && i < antes; i++) {
      anota_cambio(c.cambios, corta(c.cajas[i], region));
      todo = (int)c.cambios.size() > MAX_CAMBIOS;
   }
   int64_t cambiado = 0;
   for (const Caja &k : c.cambios) cambiado += area(k);
   if (cambiado > area(region) / 2) todo = 1;

   Lamina lienzo = lamina_bitmap(l.trabajo);
   if (todo) {
      c.cambios.clear();
      blit(l.rejilla, l.trabajo, region.x1, region.y1, region.x1, region.y1, region.x2 - region.x1 + 1,
           region.y2 - region.y1 + 1);
      lamina_recorte(lienzo, region.x1, region.y1, region.x2, region.y2);
      pinta_lienzo(*dibujo, colores, lienzo);
   }
   for (const Caja &k : c.cambios) {
      blit(l.rejilla, l.trabajo, k.x1, k.y1, k.x1, k.y1, k.x2 - k.x1 + 1, k.y2 - k.y1 + 1);
      c.parte.num_lienzo = 0;
      for (int i = 0; i < n; i++)
         if (se_tocan(c.cajas_nuevas[i], k)) c.parte.lienzo[c.parte.num_lienzo++] = dibujo->lienzo[i];
      lamina_recorte(lienzo, k.x1, k.y1, k.x2, k.y2);
      pinta_lienzo(c.parte, colores, lienzo);
   }
   c.trazos.assign(dibujo->lienzo, dibujo->lienzo + n);
   c.cajas.swap(c.cajas_nuevas);
   c.region = region;
   std::memcpy(c.colores, colores, sizeof c.colores);
   c.con_trazos = 1;
   return todo;
}

void dibuja_capa_lienzo(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l)
{
   (void)fuente;
   capa_lienzo(e, d, dibujo_del_paso(e, d), l);
   caches_de(l).con_cuadro = 0;   // its zoom no longer follows l.trabajo
}

// The core's amplia_vista (at zoom 1 or more, no reduction) for the
// viewport's columns col1 .. col2 and rows fila1 .. fila2, counted from its
// corner: the same pixels, each row of blocks made once and copied to the
// block's other rows.
static void amplia_parte(const VistaPaso &v, BITMAP *lienzo, BITMAP *destino, int64_t col1, int64_t col2,
                         int64_t fila1, int64_t fila2)
{
   const int64_t z = v.zoom < 1 ? 1 : v.zoom;
   const int64_t ancho = v.visor.x2 - v.visor.x1 + 1, alto = v.visor.y2 - v.visor.y1 + 1;
   // The columns and rows whose screen pixel lies on `destino` and whose
   // canvas pixel on `lienzo`.
   col1 = std::max({col1, (int64_t)0, -(int64_t)v.visor.x1, -(int64_t)v.desp_x * z});
   col2 = std::min({col2, ancho - 1, (int64_t)destino->w - 1 - v.visor.x1, ((int64_t)lienzo->w - v.desp_x) * z - 1});
   fila1 = std::max({fila1, (int64_t)0, -(int64_t)v.visor.y1, -(int64_t)v.desp_y * z});
   fila2 = std::min({fila2, alto - 1, (int64_t)destino->h - 1 - v.visor.y1, ((int64_t)lienzo->h - v.desp_y) * z - 1});
   if (col1 > col2) return;
   const int x1 = (int)(v.visor.x1 + col1), largo = (int)(col2 - col1 + 1);
   int64_t cy_hecha = -1;
   unsigned char *hecha = nullptr;
   for (int64_t fila = fila1; fila <= fila2; fila++) {
      int64_t cy = v.desp_y + fila / z;
      unsigned char *fin = destino->line[v.visor.y1 + fila] + x1;
      if (cy == cy_hecha) {
         std::memcpy(fin, hecha, (size_t)largo);   // another row of the same blocks
         continue;
      }
      const unsigned char *origen = lienzo->line[cy];
      if (z == 1) {
         std::memcpy(fin, origen + v.desp_x + col1, (size_t)largo);
      } else {
         // Block by block: the first one may start part of the way in.
         const unsigned char *o = origen + v.desp_x + col1 / z;
         int64_t hechos = 0, resto = z - col1 % z;
         while (hechos < largo) {
            const unsigned char c = *o++;
            for (int64_t hasta = std::min(hechos + resto, (int64_t)largo); hechos < hasta; hechos++) fin[hechos] = c;
            resto = z;
         }
      }
      cy_hecha = cy;
      hecha = fin;
   }
}

// Below 1x: the core's amplia_vista for the viewport's columns col1 .. col2
// and rows fila1 .. fila2, counted from its corner, each screen pixel
// looking at its whole block of canvas pixels (fondo and rejilla the
// canvas's clear and grid colours, as the page's view takes them).
static void reduce_parte(const VistaPaso &v, BITMAP *lienzo, BITMAP *destino, int64_t col1, int64_t col2,
                         int64_t fila1, int64_t fila2, int fondo, int rejilla)
{
   const int64_t ancho = v.visor.x2 - v.visor.x1 + 1, alto = v.visor.y2 - v.visor.y1 + 1, r = v.reduccion;
   col1 = std::max(col1, (int64_t)0);
   col2 = std::min(col2, ancho - 1);
   fila1 = std::max(fila1, (int64_t)0);
   fila2 = std::min(fila2, alto - 1);
   if (col1 > col2 || fila1 > fila2) return;
   // The same blocks from a smaller viewport: its corner's canvas pixel is
   // col1 (fila1) whole blocks on.
   VistaPaso parte = v;
   parte.visor = CajaRotulo{(int)(v.visor.x1 + col1), (int)(v.visor.y1 + fila1), (int)(v.visor.x1 + col2),
                            (int)(v.visor.y1 + fila2)};
   parte.desp_x = (int)(v.desp_x + col1 * r);
   parte.desp_y = (int)(v.desp_y + fila1 * r);
   Lamina origen = lamina_bitmap(lienzo), fin = lamina_bitmap(destino);
   amplia_vista(parte, origen, fin, fondo, rejilla);
}

static void amplia_todo(const VistaPaso &v, BITMAP *lienzo, BITMAP *destino, int fondo, int rejilla)
{
   if (v.reduccion > 1)
      reduce_parte(v, lienzo, destino, 0, v.visor.x2 - v.visor.x1, 0, v.visor.y2 - v.visor.y1, fondo, rejilla);
   else
      amplia_parte(v, lienzo, destino, 0, v.visor.x2 - v.visor.x1, 0, v.visor.y2 - v.visor.y1);
}

// The screen pixels that show canvas box k: below 1x, every block that
// holds one of its pixels.
static void amplia_caja(const VistaPaso &v, const Caja &k, BITMAP *lienzo, BITMAP *destino, int fondo,
                        int rejilla)
{
   if (v.reduccion > 1) {
      const int64_t r = v.reduccion;
      reduce_parte(v, lienzo, destino, divide_abajo(k.x1 - (int64_t)v.desp_x, r),
                   divide_abajo(k.x2 - (int64_t)v.desp_x, r), divide_abajo(k.y1 - (int64_t)v.desp_y, r),
                   divide_abajo(k.y2 - (int64_t)v.desp_y, r), fondo, rejilla);
      return;
   }
   const int64_t z = v.zoom < 1 ? 1 : v.zoom;
   amplia_parte(v, lienzo, destino, (k.x1 - (int64_t)v.desp_x) * z, (k.x2 + 1 - (int64_t)v.desp_x) * z - 1,
                (k.y1 - (int64_t)v.desp_y) * z, (k.y2 + 1 - (int64_t)v.desp_y) * z - 1);
}

void amplia_lienzo(const Vista &v, const Disposicion &d, BITMAP *lienzo, BITMAP *destino, int fondo, int rejilla)
{
   amplia_todo(vista_paso(v, d), lienzo, destino, fondo, rejilla);
}

static void anotaciones(const EstadoExplora &e, const Disposicion &d, const DibujoPaso *dibujo, const Fuente *fuente,
                        BITMAP *destino, Escena *escena_usada)
{
   const Caso &c = e.caso;
   const Vista &v = e.vista;
   if (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0 || e.modo == MODO_NUEVO_P1) {
      // The vertices placed so far (the first one closes the outline) and
      // P0 once placed: the core's picture, as the step's.
      static DibujoPaso nuevo;   // large: off the stack
      dibuja_caso_nuevo(c.p, caso_num_vertices(c), RADIO_AGARRE, e.modo == MODO_NUEVO_P1, c.x0, c.y0,
                        vista_paso(v, d), nuevo);
      Lamina pantalla = lamina_bitmap(destino);
      pinta_pantalla(nuevo, vista_paso(v, d), fuente->datos, tintas(), pantalla);
      return;
   }
   // The step's picture from the core, as the page draws it.
   Lamina pantalla = lamina_bitmap(destino);
   pinta_pantalla(*dibujo, vista_paso(v, d), fuente->datos, tintas(), pantalla);
   if (escena_usada) *escena_usada = dibujo->escena;
   // The point being dragged, ringed: the press has taken it.
   if (e.modo == MODO_ARRASTRA && e.agarre.tipo != AGARRE_NADA && e.agarre.tipo != AGARRE_ARISTA) {
      int32_t px = e.agarre.tipo == AGARRE_P0 ? c.x0 : e.agarre.tipo == AGARRE_P1 ? c.x1 : c.p.x[e.agarre.indice];
      int32_t py = e.agarre.tipo == AGARRE_P0 ? c.y0 : e.agarre.tipo == AGARRE_P1 ? c.y1 : c.p.y[e.agarre.indice];
      int sx = a_pantalla(lienzo_a_vista_x(v, d, (float)px)), sy = a_pantalla(lienzo_a_vista_y(v, d, (float)py));
      const int r = RADIO_AGARRE + 2;
      set_clip_rect(destino, d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2);
      rect(destino, sx - r, sy - r, sx + r, sy + r, color_normal());
      set_clip_rect(destino, 0, 0, destino->w - 1, destino->h - 1);
   }
}

void dibuja_anotaciones(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino,
                        Escena *escena_usada)
{
   anotaciones(e, d, dibujo_del_paso(e, d), fuente, destino, escena_usada);
}

// The t strip: the parameter line from 0 to 1, the candidate interval
// shaded, a tick above it for each E met so far and below it for each L
// (the step's own in blue, those beyond [0, 1] at the ends), then its words.
// `palabras` are the strip's words, texto_franja's for the same step: the
// caller has them already to count the rows, so they are not built again.
// Returns the rows it took.
static int anota_franja(const Explicacion &ex, int paso, const TextoPanel &palabras, int x, int y, int ancho,
                        DibujoPanel &destino)
{
   static FranjaT f;
   franja_leccion(ex.leccion, paso, f);
   const int xa = x + 12, xb = x + ancho - 12, y0 = y + ALTO_LINEA + 4;
   auto lugar = [&](double t) {
      if (!(t > 0.0)) t = 0.0;   // NaN too
      if (t > 1.0) t = 1.0;
      return xa + (int)std::floor(t * (xb - xa) + 0.5);
   };
   const int negro = color_gris(0);
   if (f.abierto)
      anota_caja_llena(destino, lugar(f.tE_aproximado), y0 - 2, lugar(f.tL_aproximado), y0 + 2, color_dentro());
   anota_linea_h(destino, xa, y0, xb, negro);
   anota_linea_v(destino, xa, y0 - 4, y0 + 4, negro);
   anota_linea_v(destino, xb, y0 - 4, y0 + 4, negro);
   anota_texto(destino, xa - 12, y0 - 7, negro, "0");
   anota_texto(destino, xb + 5, y0 - 7, negro, "1");
   // A letter that would cover one already written (many edges' t close
   // together) is left out; its tick stays. The step's own goes first.
   static unsigned char ocupado[2][2048];
   std::memset(ocupado, 0, sizeof ocupado);
   for (int k = -1; k < f.num_marcas; k++) {
      int i = k < 0 ? f.actual : k;
      if (i < 0 || (k >= 0 && i == f.actual)) continue;
      const MarcaFranja &m = f.marca[i];
      int color = (i == f.actual) ? azul() : negro;
      // Beyond [0, 1]: at the end.
      int mx = m.fuera_de_rango < 0 ? xa : (m.fuera_de_rango > 0 ? xb : lugar(m.aproximado));
      if (m.entra) anota_linea_v(destino, mx, y0 - 9, y0, color);
      else anota_linea_v(destino, mx, y0, y0 + 9, color);
      int desde = mx - 3 - x, hasta = mx + 4 - x, libre = desde >= 0 && hasta < 2048;
      for (int c = desde; libre && c <= hasta; c++) libre = !ocupado[m.entra][c];
      if (!libre) continue;
      std::memset(&ocupado[m.entra][desde], 1, (size_t)(hasta - desde + 1));
      if (m.entra) anota_texto(destino, mx - 3, y0 - 9 - 14, color, "E");
      else anota_texto(destino, mx - 3, y0 + 9, color, "L");
   }
   int filas = 3;
   int yt = y + 3 * ALTO_LINEA;
   for (int i = 0; i < palabras.lineas; i++, yt += ALTO_LINEA, filas++)
      anota_texto(destino, x, yt, negro, palabras.linea[i]);
   return filas;
}

// What practice shows in the panel: while the step's question is open, the
// question, its choices (keys 1 to 4) or how to type the answer, the keys of
// the hint and of showing the step; then the last answer's words (marked:
// red when wrong), the hint and the score. Once the step is answered, the
// last words and the score above the step's lines.
static void texto_practica(const EstadoExplora &e, int pregunta, TextoPanel &t)
{
   const Leccion &l = e.explicacion.leccion;
   char linea[LARGO_CORRECCION + 32];
   if (pregunta >= 0) {
      std::snprintf(t.linea[t.lineas++], CARACTERES_PANEL + 1, "Paso %d de %d: practica", e.paso, paso_final(e.explicacion));
      enunciado_pregunta(l, e.paso, pregunta, linea, sizeof linea);
      envuelve_en_panel(t, linea, "  ");
      for (int i = 0; texto_de_opcion(pregunta, i); i++) {
         std::snprintf(linea, sizeof linea, "%d: %s", i + 1, texto_de_opcion(pregunta, i));
         envuelve_en_panel(t, linea, "   ");
      }
      if (!texto_de_opcion(pregunta, 0)) envuelve_en_panel(t, "Intro: escribe la respuesta (5/7, 0.71; un p\xA1xel: 100, 207).", "  ");
      envuelve_en_panel(t, "H: pista. V: ver el paso.", "  ");
   }
   if (e.con_correccion) {
      t.destacada = t.lineas;
      t.destacadas = envuelve_en_panel(t, e.correccion.motivo, "  ");
      t.fuera = !e.correccion.bien;
   }
   if (pregunta >= 0 && e.pista[0]) {
      std::snprintf(linea, sizeof linea, "Pista: %s", e.pista);
      envuelve_en_panel(t, linea, "  ");
   }
   int a, n;
   puntos_practica(e.practica, a, n);
   std::snprintf(linea, sizeof linea, "A la primera: %d de %d", a, n);
   envuelve_en_panel(t, linea, "  ");
}

// The panel at text scale 1 within d.panel, noted down on `destino`.
static void anota_panel_sencillo(const EstadoExplora &e, const Disposicion &d, int con_ayuda, DibujoPanel &destino)
{
   const char *aviso = con_ayuda ? aviso_del_modo(e) : nullptr;
   const Rect &p = d.panel;
   anota_cara(destino, p.x1, p.y1, p.x2, p.y2);
   static TextoPanel texto, codigo;   // off the stack
   int pregunta = pregunta_del_paso(e);
   // While the step's question is open, what stood before it.
   int visto = pregunta >= 0 ? e.paso - 1 : e.paso;
   texto.lineas = 0;
   texto.destacada = -1;
   texto.destacadas = 0;
   texto.fuera = 0;
   if (e.practicando && e.explicacion.leccion.convexidad.convexo) texto_practica(e, pregunta, texto);
   if (pregunta < 0) {
      static TextoPanel leccion;
      texto_panel(e.caso, e.explicacion, e.paso, leccion);
      for (int i = 0; i < leccion.lineas && texto.lineas < LINEAS_PANEL; i++) {
         if (i == leccion.destacada && texto.destacada < 0) {
            texto.destacada = texto.lineas;
            texto.destacadas = leccion.destacadas;
            texto.fuera = leccion.fuera;
         }
         std::memcpy(texto.linea[texto.lineas++], leccion.linea[i], sizeof leccion.linea[i]);
      }
   }
   texto_pseudocodigo(e.explicacion, e.paso, codigo);
   if (pregunta >= 0) codigo.destacada = e.paso < paso_final(e.explicacion) ? 2 : -1;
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
   texto_franja(ex, visto, franja);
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
   if (texto.lineas * ALTO_LINEA + alto_fijo > libre && codigo.lineas) {
      // Still short of room (a low screen, the text at 2x): the step's own
      // lines before the pseudocode.
      alto_fijo -= (codigo.lineas + 1) * ALTO_LINEA + ALTO_LINEA / 2;
      codigo.lineas = 0;
   }
   int caben = (libre - alto_fijo - alto_ayuda) / ALTO_LINEA;
   int cortado = texto.lineas > caben;
   int dibujadas = cortado ? (caben > 0 ? caben - 1 : 0) : texto.lineas;
   for (int i = 0; i < dibujadas; i++, y += ALTO_LINEA) {
      int marcada = texto.destacada >= 0 && i >= texto.destacada && i < texto.destacada + texto.destacadas;
      // The decision in dark blue, or red when it leaves nothing inside.
      int color = !marcada ? color_gris(0) : (texto.fuera ? color_medio() : azul());
      anota_texto(destino, x, y, color, texto.linea[i]);
   }
   if (cortado && caben > 0) {
      anota_texto(destino, x, y, color_gris(0), "...");
      y += ALTO_LINEA;
   }

   // The t strip, then the method, its current line marked.
   if (filas_franja) {
      y += ALTO_LINEA / 2;
      y += ALTO_LINEA * anota_franja(e.explicacion, visto, franja, x, y, p.x2 - PANEL_MARGEN_X - x - 8, destino);
   }
   if (codigo.lineas) {
      y += ALTO_LINEA / 2;
      anota_texto(destino, x, y, color_gris(0), "Pseudoc\xA2" "digo:");
      y += ALTO_LINEA;
      for (int i = 0; i < codigo.lineas; i++, y += ALTO_LINEA) {
         if (i == codigo.destacada) {
            anota_caja_llena(destino, x - 2, y, p.x2 - PANEL_MARGEN_X + 2, y + ALTO_LINEA - 1, color_gris(255));
            anota_texto(destino, x, y, azul(), codigo.linea[i]);
         } else {
            anota_texto(destino, x, y, color_gris(0), codigo.linea[i]);
         }
      }
   }

   // P0 and P1 at the verdict (PE and PL are in its lines).
   if (veredicto) {
      y += ALTO_LINEA / 2;
      char linea[64];
      std::snprintf(linea, sizeof linea, "P0 (%d, %d)  P1 (%d, %d)", (int)c.x0, (int)c.y0, (int)c.x1,
                    (int)c.y1);
      anota_texto(destino, x, y, color_gris(0), linea);
      y += ALTO_LINEA;
   }

   // The help of the moment, one line per '\n'.
   if (aviso) {
      y += ALTO_LINEA / 2;
      const char *s = aviso;
      while (*s) {
         const char *fin = std::strchr(s, '\n');
         int n = fin ? (int)(fin - s) : (int)std::strlen(s);
         anota_texto(destino, x, y, color_gris(0), s, n);
         y += ALTO_LINEA;
         s += n;
         if (*s == '\n') s++;
      }
   }

   char linea[64], escala[16];
   texto_escala(e.vista, escala, sizeof escala);
   if (e.reproduciendo)
      std::snprintf(linea, sizeof linea, "Zoom %s  Reproduce: %d,%d s", escala, e.ritmo / 10, e.ritmo % 10);
   else if (e.modo == MODO_DESPLAZA)
      std::snprintf(linea, sizeof linea, "Zoom %s  Moviendo la vista", escala);
   else
      std::snprintf(linea, sizeof linea, "Zoom %s", escala);
   anota_texto(destino, x, yl, color_gris(0), linea);
   int media = (p.x2 - p.x1) / 2;
   for (int i = 0; i < NUM_ROLES_COLOR; i++) {
      int xi = x + (i / FILAS_LEYENDA) * media, yi = yl + ALTO_LINEA * (i % FILAS_LEYENDA + 1);
      anota_caja_llena(destino, xi, yi + 3, xi + 15, yi + 12, tintas()[i]);
      anota_caja(destino, xi, yi + 3, xi + 15, yi + 12, color_gris(0));
      anota_texto(destino, xi + 20, yi, color_gris(0), nombre_de_rol((RolColor)i));
   }
}

// Each pixel of `origen` (a w x h part from (ox, oy)) as an escala x escala
// block of `destino` from (dx, dy).
static void amplia_bloques(BITMAP *origen, int ox, int oy, int w, int h, int escala, BITMAP *destino, int dx,
                           int dy)
{
   for (int y = 0; y < h * escala; y++) {
      int fy = dy + y;
      if (fy < 0 || fy >= destino->h) continue;
      const unsigned char *fila = origen->line[oy + y / escala] + ox;
      unsigned char *fin = destino->line[fy];
      for (int x = 0; x < w * escala; x++)
         if (dx + x >= 0 && dx + x < destino->w) fin[dx + x] = fila[x / escala];
   }
}

// The panel at d.panel noted down on `destino`: at text scale 2, the panel
// at 1x in a rectangle of half the size (pinta_panel_a_escala doubles it).
static void anota_panel(const EstadoExplora &e, const Disposicion &d, int con_ayuda, DibujoPanel &destino)
{
   destino.trazos.clear();
   destino.textos.clear();
   if (d.escala <= 1) {
      anota_panel_sencillo(e, d, con_ayuda, destino);
      return;
   }
   int w = (d.panel.x2 - d.panel.x1 + 1) / d.escala, h = (d.panel.y2 - d.panel.y1 + 1) / d.escala;
   Disposicion chica = d;
   chica.escala = 1;
   chica.panel = {0, 0, w - 1, h - 1};
   anota_panel_sencillo(e, chica, con_ayuda, destino);
}

// The panel noted down in `panel` at d.panel on `destino`: at text scale 2,
// drawn at 1x in a rectangle of half the size and each pixel doubled, so
// that every line, the t strip and the legend keep their places relative to
// each other.
static void pinta_panel_a_escala(const DibujoPanel &panel, const Disposicion &d, const Fuente *fuente,
                                 BITMAP *destino)
{
   if (d.escala <= 1) {
      pinta_panel(panel, fuente, destino);
      return;
   }
   int w = (d.panel.x2 - d.panel.x1 + 1) / d.escala, h = (d.panel.y2 - d.panel.y1 + 1) / d.escala;
   static BITMAP *mitad = nullptr;
   if (mitad && (mitad->w != w || mitad->h != h)) {
      destroy_bitmap(mitad);
      mitad = nullptr;
   }
   if (!mitad) mitad = create_bitmap_ex(8, w, h);
   if (!mitad) return;
   clear_to_color(mitad, color_gris(192));
   pinta_panel(panel, fuente, mitad);
   rectfill(destino, d.panel.x1, d.panel.y1, d.panel.x2, d.panel.y2, color_gris(192));
   amplia_bloques(mitad, 0, 0, w, h, d.escala, destino, d.panel.x1, d.panel.y1);
}

void dibuja_panel(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino)
{
   static DibujoPanel panel;
   anota_panel(e, d, 1, panel);
   pinta_panel_a_escala(panel, d, fuente, destino);
}

void tam_diapositiva(const Disposicion &d, int &ancho, int &alto)
{
   ancho = (d.visor.x2 - d.visor.x1 + 1) + (d.panel.x2 - d.panel.x1 + 1) + 3 * MARGEN_DIAPOSITIVA + 2;
   alto = (d.panel.y2 - d.panel.y1 + 1) + 2 * MARGEN_DIAPOSITIVA;
}

void compone_diapositiva(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l,
                         BITMAP *marco, BITMAP *diapositiva)
{
   dibuja_explora(e, d, fuente, "", l, marco);
   clear_to_color(diapositiva, color_gris(192));
   const int m = MARGEN_DIAPOSITIVA;
   int wv = d.visor.x2 - d.visor.x1 + 1, hv = d.visor.y2 - d.visor.y1 + 1;
   blit(marco, diapositiva, d.visor.x1 - 1, d.visor.y1 - 1, m - 1, m - 1, wv + 2, hv + 2);
   // The panel beside it, without the help of the keys and the mouse.
   Disposicion en_diapositiva = d;
   int px = m + wv + 1 + m;
   en_diapositiva.panel = {px, m, px + (d.panel.x2 - d.panel.x1), m + (d.panel.y2 - d.panel.y1)};
   static DibujoPanel panel;
   anota_panel(e, en_diapositiva, 0, panel);
   pinta_panel_a_escala(panel, en_diapositiva, fuente, diapositiva);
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
             "Rueda: zoom. F: encuadra.\nR: reproduce (< >: ritmo). T: texto.";
   }
}

void titulo_ventana(const char *nombre, int modificado, char *destino, int cap)
{
   const char *base = std::strrchr(nombre, '/');
   base = base ? base + 1 : nombre;
   std::snprintf(destino, cap, "Cyrus-Beck paso a paso: %.60s%s", base[0] ? base : "nuevo",
                 modificado ? " (cambiado)" : "");
}

// The key of the fixed layer of state e.
static void clave_capa_fija(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, const char *titulo,
                            ClaveCapaFija &k)
{
   k.d = d;
   k.fuente = fuente;
   k.titulo.assign(titulo);
   k.pulgar[0] = pulgar_barra(e.vista, d, 0);
   k.pulgar[1] = pulgar_barra(e.vista, d, 1);
   k.hundidos = botones_hundidos(e);
   anota_panel(e, d, 1, k.panel);
}

// The fixed layer from its key alone: the window's frame, the viewport's
// outline, the scroll bars, the panel and the buttons (nothing within the
// viewport but the frame's face).
static void dibuja_capa_fija(const ClaveCapaFija &k, BITMAP *destino)
{
   const Disposicion &d = k.d;
   GUI_marco(0, 0, d.W - 1, d.H - 1, d.W - 1, k.fuente, k.titulo.c_str(), destino);
   rect(destino, d.visor.x1 - 1, d.visor.y1 - 1, d.visor.x2 + 1, d.visor.y2 + 1, color_gris(102));
   dibuja_barras(d, k.pulgar, k.fuente, destino);
   pinta_panel_a_escala(k.panel, d, k.fuente, destino);
   dibuja_botones(d, k.hundidos, k.fuente, destino);
}

void dibuja_explora(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente,
                    const char *titulo, Lienzos &l, BITMAP *destino)
{
   CachesCuadro &c = caches_de(l);
   if (!GUI_misma_paleta(c.paleta)) c.con_fija = c.con_cuadro = c.con_trazos = 0;
   // One picture of the step for the canvas layer and the annotations.
   const DibujoPaso *dibujo = dibujo_del_paso(e, d);
   const VistaPaso v = vista_paso(e.vista, d);
   clave_capa_fija(e, d, fuente, titulo, c.clave_nueva);
   if (!con_bitmaps(c, d.W, d.H)) {
      // No memory for them: everything on `destino`.
      dibuja_capa_fija(c.clave_nueva, destino);
      capa_lienzo(e, d, dibujo, l);
      amplia_todo(v, l.trabajo, destino, FONDO_REJILLA, l.color_rejilla);
      anotaciones(e, d, dibujo, fuente, destino, nullptr);
      return;
   }

   int fija_nueva = !c.con_fija || !misma_clave(c.clave, c.clave_nueva);
   if (fija_nueva) {
      std::swap(c.clave, c.clave_nueva);
      dibuja_capa_fija(c.clave, c.fija);
      c.con_fija = 1;
   }
   // A new view starts from the frame's face in the viewport (what the
   // canvas does not cover keeps it).
   int vista_nueva = fija_nueva || !c.con_cuadro || std::memcmp(&c.vista, &e.vista, sizeof c.vista) != 0;
   if (fija_nueva)
      blit(c.fija, c.cuadro, 0, 0, 0, 0, d.W, d.H);
   else if (vista_nueva)
      blit(c.fija, c.cuadro, d.visor.x1, d.visor.y1, d.visor.x1, d.visor.y1, d.visor.x2 - d.visor.x1 + 1,
           d.visor.y2 - d.visor.y1 + 1);
   int todo = capa_lienzo(e, d, dibujo, l);
   if (todo || vista_nueva)
      amplia_todo(v, l.trabajo, c.cuadro, FONDO_REJILLA, l.color_rejilla);
   else
      for (const Caja &k : c.cambios) amplia_caja(v, k, l.trabajo, c.cuadro, FONDO_REJILLA, l.color_rejilla);
   c.vista = e.vista;
   c.con_cuadro = 1;

   blit(c.cuadro, destino, 0, 0, 0, 0, d.W, d.H);
   anotaciones(e, d, dibujo, fuente, destino, nullptr);
}
