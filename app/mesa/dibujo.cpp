// The workbench's picture (see dibujo.h). The canvas layer is drawn in
// canvas pixels, so that a zoom of z makes its lines z pixels wide; the
// annotations are drawn afterwards in screen pixels, so that arrows, ticks
// and labels keep their size at any zoom. Both are the core's picture of
// the step (dibujo_paso.h), drawn with the core's raster as the page draws
// them.

#include "app/mesa/dibujo.h"

#include <cmath>      // Required for: std::floor()
#include <cstdio>     // Required for: snprintf()
#include <cstring>    // Required for: memset(), strlen(), strchr()

#include "app/nucleo/dibujo_paso.h"   // Required for: dibuja_paso(), pinta_lienzo(), pinta_pantalla()
#include "app/trazado/trazado.h"   // Required for: dibuja_rejilla(), dibuja_poligono(), TAM_LIENZO
#include "gui/relieve.h"    // Required for: GUI_boton(), GUI_marco()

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

// The view as the core's picture of a step takes it.
static VistaPaso vista_paso(const Vista &v, const Disposicion &d)
{
   return VistaPaso{v.desp_x, v.desp_y, v.zoom, CajaRotulo{d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2}, 1,
                    d.escala};
}

// An 8-bit memory bitmap's rows as the core's raster takes them.
static Lamina lamina_bitmap(BITMAP *b)
{
   return lamina_de(b->line, b->w, b->h);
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
      int hundido = b == e.boton_pulsado || (b == BOTON_PRACTICAR && e.practicando) ||
                    (b == BOTON_REPRODUCIR && e.reproduciendo);
      GUI_boton(r.x1, r.y1, r.x2, r.y2, hundido, fuente, texto_boton(b), destino);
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

// The core's picture of the step in view (none while the first vertices
// or P0 are being placed: there is no segment yet).
static const DibujoPaso *dibujo_del_paso(const EstadoExplora &e, const Disposicion &d)
{
   if (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0) return nullptr;
   static DibujoPaso dibujo;   // large: off the stack
   dibuja_paso(e.explicacion.leccion, e.paso, vista_paso(e.vista, d), 1, dibujo, pregunta_del_paso(e) >= 0);
   return &dibujo;
}

static void capa_lienzo(const EstadoExplora &e, const Disposicion &d, const DibujoPaso *dibujo, Lienzos &l)
{
   int rx, ry, rw, rh;
   region_visible(e.vista, d, rx, ry, rw, rh);
   blit(l.rejilla, l.trabajo, rx, ry, rx, ry, rw, rh);
   if (!dibujo) {
      dibuja_poligono(e.caso.p, color_contorno(), l.trabajo);   // no segment yet
      return;
   }
   Lamina lienzo = lamina_bitmap(l.trabajo);
   pinta_lienzo(*dibujo, colores_de_tintas(), lienzo);
}

void dibuja_capa_lienzo(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, Lienzos &l)
{
   (void)fuente;
   capa_lienzo(e, d, dibujo_del_paso(e, d), l);
}

void amplia_lienzo(const Vista &v, const Disposicion &d, BITMAP *lienzo, BITMAP *destino)
{
   Lamina origen = lamina_bitmap(lienzo), fin = lamina_bitmap(destino);
   amplia_vista(vista_paso(v, d), origen, fin);
}

static void anotaciones(const EstadoExplora &e, const Disposicion &d, const DibujoPaso *dibujo, const Fuente *fuente,
                        BITMAP *destino, Escena *escena_usada)
{
   const Caso &c = e.caso;
   const Vista &v = e.vista;
   if (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0 || e.modo == MODO_NUEVO_P1) {
      // The vertices placed so far; the first one closes the outline.
      set_clip_rect(destino, d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2);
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
   // The step's picture from the core, as the page draws it.
   Lamina pantalla = lamina_bitmap(destino);
   pinta_pantalla(*dibujo, vista_paso(v, d), fuente->datos, colores_de_tintas(), pantalla);
   if (escena_usada) *escena_usada = dibujo->escena;
}

void dibuja_anotaciones(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino,
                        Escena *escena_usada)
{
   anotaciones(e, d, dibujo_del_paso(e, d), fuente, destino, escena_usada);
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
   // A letter that would cover one already written (many edges' t close
   // together) is left out; its tick stays. The step's own goes first.
   static unsigned char ocupado[2][2048];
   std::memset(ocupado, 0, sizeof ocupado);
   for (int k = -1; k < f.num_marcas; k++) {
      int i = k < 0 ? f.actual : k;
      if (i < 0 || (k >= 0 && i == f.actual)) continue;
      const MarcaFranja &m = f.marca[i];
      int color = (i == f.actual) ? azul : negro;
      // Beyond [0, 1]: at the end.
      int mx = m.fuera_de_rango < 0 ? xa : (m.fuera_de_rango > 0 ? xb : lugar(m.aproximado));
      if (m.entra) vline(destino, mx, y0 - 9, y0, color);
      else vline(destino, mx, y0, y0 + 9, color);
      int desde = mx - 3 - x, hasta = mx + 4 - x, libre = desde >= 0 && hasta < 2048;
      for (int c = desde; libre && c <= hasta; c++) libre = !ocupado[m.entra][c];
      if (!libre) continue;
      std::memset(&ocupado[m.entra][desde], 1, (size_t)(hasta - desde + 1));
      if (m.entra) GUI_texto(mx - 3, y0 - 9 - 14, color, fuente, "E", destino);
      else GUI_texto(mx - 3, y0 + 9, color, fuente, "L", destino);
   }
   int filas = 3;
   int yt = y + 3 * ALTO_LINEA;
   for (int i = 0; i < palabras.lineas; i++, yt += ALTO_LINEA, filas++)
      GUI_texto(x, yt, negro, fuente, palabras.linea[i], destino);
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

// The panel at text scale 1 within d.panel.
static void panel_sencillo(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino,
                           int con_ayuda)
{
   const char *aviso = con_ayuda ? aviso_del_modo(e) : nullptr;
   const Rect &p = d.panel;
   GUI_boton(p.x1, p.y1, p.x2, p.y2, 0, fuente, "", destino);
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
      y += ALTO_LINEA * dibuja_franja(e.explicacion, visto, x, y, p.x2 - PANEL_MARGEN_X - x - 8, fuente, destino);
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

   char linea[64];
   if (e.reproduciendo)
      std::snprintf(linea, sizeof linea, "Zoom %dx  Reproduce: %d,%d s", e.vista.zoom, e.ritmo / 10, e.ritmo % 10);
   else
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

// The panel at d.panel on `destino`: at text scale 2, drawn at 1x in a
// rectangle of half the size and each pixel doubled, so that every line,
// the t strip and the legend keep their places relative to each other.
static void panel_a_escala(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino,
                           int con_ayuda)
{
   if (d.escala <= 1) {
      panel_sencillo(e, d, fuente, destino, con_ayuda);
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
   Disposicion chica = d;
   chica.escala = 1;
   chica.panel = {0, 0, w - 1, h - 1};
   clear_to_color(mitad, color_gris(192));
   panel_sencillo(e, chica, fuente, mitad, con_ayuda);
   rectfill(destino, d.panel.x1, d.panel.y1, d.panel.x2, d.panel.y2, color_gris(192));
   amplia_bloques(mitad, 0, 0, w, h, d.escala, destino, d.panel.x1, d.panel.y1);
}

void dibuja_panel(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente, BITMAP *destino)
{
   panel_a_escala(e, d, fuente, destino, 1);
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
   panel_a_escala(e, en_diapositiva, fuente, diapositiva, 0);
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

void dibuja_explora(const EstadoExplora &e, const Disposicion &d, const Fuente *fuente,
                    const char *titulo, Lienzos &l, BITMAP *destino)
{
   GUI_marco(0, 0, d.W - 1, d.H - 1, d.W - 1, fuente, titulo, destino);
   // One picture of the step for the canvas layer and the annotations.
   const DibujoPaso *dibujo = dibujo_del_paso(e, d);
   capa_lienzo(e, d, dibujo, l);
   amplia_lienzo(e.vista, d, l.trabajo, destino);
   rect(destino, d.visor.x1 - 1, d.visor.y1 - 1, d.visor.x2 + 1, d.visor.y2 + 1, color_gris(102));
   anotaciones(e, d, dibujo, fuente, destino, nullptr);
   dibuja_barras(e, d, fuente, destino);
   panel_a_escala(e, d, fuente, destino, 1);
   dibuja_botones(e, d, fuente, destino);
}
