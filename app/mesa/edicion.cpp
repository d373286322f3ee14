// The workbench's state machine and the window's layout (see edicion.h).
#include "app/mesa/edicion.h"

#include "app/nucleo/dibujo_paso.h"   // Required for: encuadre_de(), canvas_a_pantalla()
#include "app/nucleo/exacto.h"        // Required for: divide_abajo()

#include <cmath>     // Required for: std::floor(), std::sqrt()
#include <cstdint>   // Required for: int64_t
#include <cstdio>    // Required for: snprintf()
#include <cstring>   // Required for: strlen(), strcmp()

// ---------------------------------------------------------------------------
// Internal helpers

static const int MARGEN = 8;
static const int SEPARACION_BOTONES = 6;
static const int ALTO_BARRA = 16;

// Indexed by button number, so the order must match the BOTON_ constants. A text's length also
// sets its button's width in disposicion_de: a longer word can push buttons onto another row and
// take height from the viewport.
static const char *const TEXTOS_BOTON[NUM_BOTONES] = {
   "Inicio", "Anterior", "Siguiente", "Final", "Deshacer", "Rehacer",
   "Zoom -", "Zoom +", "Abrir", "Guardar", "Imagen", "Salir", "Practicar",
   "Encuadrar", "Reproducir", "Todos los pasos",
};
static const int ALTO_FILA_BOTONES = 28;   // a button's 23 rows and the gap below

// The case changed: the core runs again and the step stays within range.
// The words of the last answer and the hint belong to one step.
static void olvida_correccion(EstadoExplora &e)
{
   // Clears the flag and the hint but leaves the contents of e.correccion; con_correccion is what
   // tells whether they count.
   e.con_correccion = 0;
   e.pista[0] = '\0';
}

// To be called after e.caso has been altered, since the explanation, the practice and the step
// range all derive from it. It does not touch paso_elegido. With step 5 chosen, a case that turns
// concave shows step 0, and once it is convex again the step goes back to 5, or to the last one if
// there are fewer.
static void renueva(EstadoExplora &e)
{
   // First, because paso_final below reads the new explanation.
   explica_caso(e.caso, e.explicacion);
   practica_vacia(e.practica);   // another case: its practice starts again
   olvida_correccion(e);
   // The step chosen, or the nearest the case has: a concave state has step
   // 0 only, and the step comes back with the convex case.
   if (e.paso_elegido > e.paso) e.paso = e.paso_elegido;
   // After the chosen step is restored, which may lie beyond the end of the new explanation.
   if (e.paso > paso_final(e.explicacion)) e.paso = paso_final(e.explicacion);
   if (e.paso < 0) e.paso = 0;
   e.modificado = 1;
}

static float distancia(float ax, float ay, float bx, float by)
{
   return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Screen distance from (px, py) to the segment a-b.
static float distancia_a_tramo(float px, float py, float ax, float ay, float bx, float by)
{
   // Projects the point on the line a-b as the fraction u, then holds u in 0..1 so that beyond an
   // end the distance is to that end. From (13, 4) to the segment (0, 0)-(10, 0), u is 1.3, held
   // to 1, and the distance is 5. A segment of zero length takes u = 0, which avoids a division by
   // zero.
   float dx = bx - ax, dy = by - ay;
   float l2 = dx * dx + dy * dy;
   float u = (l2 > 0.0f) ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0f;
   if (u < 0.0f) u = 0.0f;
   if (u > 1.0f) u = 1.0f;
   return distancia(px, py, ax + u * dx, ay + u * dy);
}

// The grabbed point moves to the canvas pixel under (sx, sy).
static int mueve_agarre(EstadoExplora &e, const Disposicion &d, int sx, int sy)
{
   int cx, cy;
   // The result is held to the canvas, so dragging past its edge leaves the point on the border
   // pixel.
   vista_a_lienzo(e.vista, d, sx, sy, cx, cy);
   int cambia = 0;
   switch (e.agarre.tipo) {
   case AGARRE_P0:
   case AGARRE_P1: {
      int cual = (e.agarre.tipo == AGARRE_P1);
      int x = cual ? e.caso.x1 : e.caso.x0, y = cual ? e.caso.y1 : e.caso.y0;
      // Zoomed in, several screen pixels fall on one canvas pixel. Without this test a tiny move
      // would count as a change, keep the undo record and reset the practice.
      if (x != cx || y != cy) {
         caso_mueve_extremo(e.caso, cual, cx, cy);
         cambia = 1;
      }
      break;
   }
   case AGARRE_VERTICE:
      cambia = caso_mueve_vertice(e.caso, e.agarre.indice, cx, cy);
      break;
   default:
      break;
   }
   if (cambia) {
      e.anotado = 1;   // the record made at the press is a real undo step
      renueva(e);
   }
   return cambia;
}

// ---------------------------------------------------------------------------
// Layout

int escala_cabe(int W, int escala)
{
   // Scale 2 needs a width of 1024; below that it falls back to 1, and any request above 2 becomes
   // 2.
   return escala >= 2 && W >= 1024 ? 2 : 1;
}

const ModoPantalla MODOS[NUM_MODOS] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};

int modo_de_texto(const char *texto)
{
   // The text must match exactly: "800x600" gives 1, while "800X600" or a trailing space gives -1.
   for (int i = 0; i < NUM_MODOS; i++) {
      char nombre[32];
      std::snprintf(nombre, sizeof nombre, "%dx%d", MODOS[i].ancho, MODOS[i].alto);
      if (!std::strcmp(texto, nombre)) return i;
   }
   return -1;
}

// The order matters: the button rows fix the bottom, the panel takes its width from the right, the
// vertical bar stands beside it, the viewport gets what is left and the horizontal bar lies under
// the viewport. Rectangles include both corners, hence the - 1 in many of the sums.
Disposicion disposicion_de(int W, int H, int escala)
{
   Disposicion d;
   d.W = W;
   d.H = H;
   d.escala = escala_cabe(W, escala);
   // The buttons' rows first: they decide where the rest ends.
   int x = MARGEN, fila = 0;
   int fila_de[NUM_BOTONES], x_de[NUM_BOTONES];
   for (int b = 0; b < NUM_BOTONES; b++) {
      int ancho = 8 * (int)std::strlen(TEXTOS_BOTON[b]) + 16;
      if (x > MARGEN && x + ancho > W - MARGEN) {
         fila++;
         x = MARGEN;
      }
      fila_de[b] = fila;
      x_de[b] = x;
      x += ancho + SEPARACION_BOTONES;
   }
   d.filas_botones = fila + 1;
   // The last row is at H - 36 whatever the number of rows; further ones grow upwards. With H =
   // 480 and three rows the first is at 480 - 36 - 56 = 388.
   int y_botones = H - 36 - ALTO_FILA_BOTONES * fila;
   for (int b = 0; b < NUM_BOTONES; b++) {
      int ancho = 8 * (int)std::strlen(TEXTOS_BOTON[b]) + 16, y = y_botones + ALTO_FILA_BOTONES * fila_de[b];
      d.boton[b] = {x_de[b], y, x_de[b] + ancho - 1, y + 22};
   }
   d.panel = {W - MARGEN - ANCHO_PANEL * d.escala, 32, W - 1 - MARGEN, y_botones - 8};
   d.barra_v = {d.panel.x1 - 8 - ALTO_BARRA, 32, d.panel.x1 - 9, y_botones - 12 - ALTO_BARRA};
   d.visor = {MARGEN, 32, d.barra_v.x1 - 4, d.barra_v.y2};
   d.barra_h = {MARGEN, d.visor.y2 + 4, d.visor.x2, d.visor.y2 + 3 + ALTO_BARRA};
   const Rect &h = d.barra_h, &v = d.barra_v;
   d.flecha[FLECHA_IZQUIERDA] = {h.x1, h.y1, h.x1 + ALTO_BARRA - 1, h.y2};
   d.flecha[FLECHA_DERECHA] = {h.x2 - ALTO_BARRA + 1, h.y1, h.x2, h.y2};
   d.flecha[FLECHA_ARRIBA] = {v.x1, v.y1, v.x2, v.y1 + ALTO_BARRA - 1};
   d.flecha[FLECHA_ABAJO] = {v.x1, v.y2 - ALTO_BARRA + 1, v.x2, v.y2};
   // The tracks are what the two arrows leave of each bar; the thumb moves within them.
   d.pista_h = {h.x1 + ALTO_BARRA, h.y1, h.x2 - ALTO_BARRA, h.y2};
   d.pista_v = {v.x1, v.y1 + ALTO_BARRA, v.x2, v.y2 - ALTO_BARRA};
   return d;
}

const char *texto_boton(int b)
{
   return (b >= 0 && b < NUM_BOTONES) ? TEXTOS_BOTON[b] : "";
}

// Both edges belong to the rectangle, so its width is x2 - x1 + 1.
int dentro_de(const Rect &r, int sx, int sy)
{
   return sx >= r.x1 && sx <= r.x2 && sy >= r.y1 && sy <= r.y2;
}

int boton_en(const Disposicion &d, int sx, int sy)
{
   for (int b = 0; b < NUM_BOTONES; b++)
      if (dentro_de(d.boton[b], sx, sy)) return b;
   return -1;
}

// ---------------------------------------------------------------------------
// View

// The view's scale as screen pixels per canvas pixel z / r: one of z and r
// is 1.
static int zoom_de(const Vista &v) { return v.zoom > 1 ? v.zoom : 1; }
// A value below 1 reads as 1, so the divisions by these scales never meet a zero.
static int reduccion_de(const Vista &v) { return v.reduccion > 1 ? v.reduccion : 1; }

// Canvas pixels that n screen pixels show at v's scale: whole ones, or with
// the last one partly shown.
static int lienzo_en(const Vista &v, int n) { return (int)((int64_t)n * reduccion_de(v) / zoom_de(v)); }
// Rounds up where lienzo_en rounds down: at 8x, 100 screen pixels hold 12 whole canvas pixels and
// touch 13. Offsets and limits use the whole ones, the extent of the view the touched ones.
static int lienzo_hasta(const Vista &v, int n)
{
   return (int)(((int64_t)n * reduccion_de(v) + zoom_de(v) - 1) / zoom_de(v));
}

// The scale's step: log2 of zoom / reduccion, -2 (1/4x) .. 3 (8x).
static const int NIVEL_MINIMO = -2, NIVEL_MAXIMO = 3;

// Accepts scales that are not powers of two: zoom 5 counts as 4x (level 2), and reduction 3 as
// 1/4x (level -2). The reduction is looked at only when the zoom is below 2.
static int nivel_de(int zoom, int reduccion)
{
   int nivel = 0;
   for (int z = 2; z <= zoom && nivel < NIVEL_MAXIMO; z *= 2) nivel++;
   if (nivel == 0)
      for (int r = 1; r < reduccion && nivel > NIVEL_MINIMO; r *= 2) nivel--;
   return nivel;
}

static void escala_de_nivel(int nivel, int &zoom, int &reduccion)
{
   // Holding the level here lets escala_vecina ask for steps past either end, and keeps the shifts
   // below within range.
   if (nivel < NIVEL_MINIMO) nivel = NIVEL_MINIMO;
   if (nivel > NIVEL_MAXIMO) nivel = NIVEL_MAXIMO;
   zoom = nivel > 0 ? 1 << nivel : 1;
   reduccion = nivel < 0 ? 1 << -nivel : 1;
}

int vista_ancho(const Vista &v, const Disposicion &d)
{
   return lienzo_hasta(v, d.visor.x2 - d.visor.x1 + 1);
}

int vista_alto(const Vista &v, const Disposicion &d)
{
   return lienzo_hasta(v, d.visor.y2 - d.visor.y1 + 1);
}

void vista_a_lienzo(const Vista &v, const Disposicion &d, int sx, int sy, int &cx, int &cy)
{
   int64_t z = zoom_de(v), r = reduccion_de(v);
   // The division must round down, not towards zero: at 4x, the screen pixel just left of the
   // viewport belongs to canvas pixel desp_x - 1, not desp_x. With desp_x = 100, ten pixels inside
   // gives 100 + 2 = 102.
   int64_t x = v.desp_x + divide_abajo((int64_t)(sx - d.visor.x1) * r, z);
   int64_t y = v.desp_y + divide_abajo((int64_t)(sy - d.visor.y1) * r, z);
   cx = (int)(x < 0 ? 0 : (x > TAM_LIENZO - 1 ? TAM_LIENZO - 1 : x));
   cy = (int)(y < 0 ? 0 : (y > TAM_LIENZO - 1 ? TAM_LIENZO - 1 : y));
}

VistaPaso vista_paso(const Vista &v, const Disposicion &d)
{
   return VistaPaso{v.desp_x, v.desp_y, v.zoom, CajaRotulo{d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2},
                    v.reduccion, d.escala};
}

// The core's rule, so that a point the workbench hit-tests or rings is where
// the step picture draws it.
float lienzo_a_vista_x(const Vista &v, const Disposicion &d, float cx)
{
   return canvas_a_pantalla(vista_paso(v, d), 0, cx);
}

float lienzo_a_vista_y(const Vista &v, const Disposicion &d, float cy)
{
   return canvas_a_pantalla(vista_paso(v, d), 1, cy);
}

// Changes to the offsets end with this call, which keeps them between 0 and the largest one that
// still fills the view.
void vista_ajusta(Vista &v, const Disposicion &d)
{
   // Counts whole pixels only, so the canvas's last column can be scrolled fully into view.
   // Rounding up would leave it cut at the far end.
   int max_x = TAM_LIENZO - lienzo_en(v, d.visor.x2 - d.visor.x1 + 1);
   int max_y = TAM_LIENZO - lienzo_en(v, d.visor.y2 - d.visor.y1 + 1);
   // When the view holds more than the canvas the limit is negative; 0 pins the canvas to the top
   // left.
   if (max_x < 0) max_x = 0;
   if (max_y < 0) max_y = 0;
   if (v.desp_x > max_x) v.desp_x = max_x;
   if (v.desp_y > max_y) v.desp_y = max_y;
   if (v.desp_x < 0) v.desp_x = 0;
   if (v.desp_y < 0) v.desp_y = 0;
}

// Keeps the canvas pixel under (sx, sy) in place while the scale changes, as far as the canvas
// edges allow. From 1x at offset 0, with the pointer 200 pixels in, going to 4x gives an offset of
// 200 - 50 = 150, and the pointer is still on pixel 200.
void vista_escala(Vista &v, const Disposicion &d, int zoom, int reduccion, int sx, int sy)
{
   int z, r;
   escala_de_nivel(nivel_de(zoom, reduccion), z, r);
   if (!dentro_de(d.visor, sx, sy)) {   // a button: about the viewport's centre
      sx = (d.visor.x1 + d.visor.x2) / 2;
      sy = (d.visor.y1 + d.visor.y2) / 2;
   }
   int cx, cy;
   // Must be read before v takes the new scale; lienzo_en below must run after it.
   vista_a_lienzo(v, d, sx, sy, cx, cy);
   v.zoom = z;
   v.reduccion = r;
   v.desp_x = cx - lienzo_en(v, sx - d.visor.x1);
   v.desp_y = cy - lienzo_en(v, sy - d.visor.y1);
   vista_ajusta(v, d);
}

void vista_zoom(Vista &v, const Disposicion &d, int zoom, int sx, int sy)
{
   // With the reduction fixed at 1, this cannot go below 1x.
   vista_escala(v, d, zoom, 1, sx, sy);
}

void escala_vecina(const Vista &v, int pasos, int &zoom, int &reduccion)
{
   // Steps are doublings: two up from 1/2x is 2x. Past the ends the scale stays at 1/4x or 8x.
   escala_de_nivel(nivel_de(zoom_de(v), reduccion_de(v)) + pasos, zoom, reduccion);
}

void texto_escala(const Vista &v, char *destino, int cap)
{
   if (reduccion_de(v) > 1)
      std::snprintf(destino, (size_t)cap, "1/%dx", reduccion_de(v));
   else
      std::snprintf(destino, (size_t)cap, "%dx", zoom_de(v));
}

static const int PULGAR_MINIMO = 16;

// Track length, thumb length and largest offset along an axis.
static void medidas_barra(const Vista &v, const Disposicion &d, int eje, int &pista, int &largo,
                          int &maximo)
{
   const Rect &r = eje ? d.pista_v : d.pista_h;
   pista = eje ? r.y2 - r.y1 + 1 : r.x2 - r.x1 + 1;
   int visible = lienzo_en(v, eje ? d.visor.y2 - d.visor.y1 + 1 : d.visor.x2 - d.visor.x1 + 1);
   if (visible > TAM_LIENZO) visible = TAM_LIENZO;
   // The thumb is to the track as the visible part is to the canvas, but never shorter than
   // PULGAR_MINIMO unless the track itself is; the order of the two limits below settles that
   // case.
   largo = pista * visible / TAM_LIENZO;
   if (largo < PULGAR_MINIMO) largo = PULGAR_MINIMO;
   if (largo > pista) largo = pista;
   // The same limit as in vista_ajusta, so the thumb reaches the track's end just when the view
   // does; 0 when the whole canvas shows.
   maximo = TAM_LIENZO - visible;
}

Rect pulgar_barra(const Vista &v, const Disposicion &d, int eje)
{
   int pista, largo, maximo;
   medidas_barra(v, d, eje, pista, largo, maximo);
   int desp = eje ? v.desp_y : v.desp_x;
   // The thumb travels over the track less its own length. With a track of 300, a thumb of 100, a
   // largest offset of 500 and an offset of 250, it stands at 200 * 250 / 500 = 100.
   int pos = maximo > 0 ? (pista - largo) * desp / maximo : 0;
   const Rect &r = eje ? d.pista_v : d.pista_h;
   if (eje) return {r.x1, r.y1 + pos, r.x2, r.y1 + pos + largo - 1};
   return {r.x1 + pos, r.y1, r.x1 + pos + largo - 1, r.y2};
}

// The inverse of pulgar_barra, placing the thumb's middle at s.
void vista_desde_barra(Vista &v, const Disposicion &d, int eje, int s)
{
   int pista, largo, maximo;
   medidas_barra(v, d, eje, pista, largo, maximo);
   const Rect &r = eje ? d.pista_v : d.pista_h;
   int pos = s - (eje ? r.y1 : r.x1) - largo / 2;
   int recorrido = pista - largo;
   // Half the divisor is added to round to the nearest offset: in a track of 300 with a thumb of
   // 100 and a limit of 500, s at 150 gives pos 100 and offset 250. Positions off the track give
   // offsets out of range, which vista_ajusta brings back.
   int desp = recorrido > 0 ? (pos * maximo + recorrido / 2) / recorrido : 0;
   if (eje)
      v.desp_y = desp;
   else
      v.desp_x = desp;
   vista_ajusta(v, d);
}

void vista_flecha(Vista &v, const Disposicion &d, int flecha)
{
   // The step is in canvas pixels, scaled so that the picture shifts by about PASO_FLECHA screen
   // pixels at any scale: four times as many canvas pixels at 1/4x, a quarter at 4x.
   int paso = reduccion_de(v) > 1 ? PASO_FLECHA * reduccion_de(v) : v.zoom == 1 ? PASO_FLECHA : PASO_FLECHA / v.zoom;
   if (paso < 1) paso = 1;
   switch (flecha) {
   case FLECHA_IZQUIERDA: v.desp_x -= paso; break;
   case FLECHA_DERECHA: v.desp_x += paso; break;
   case FLECHA_ARRIBA: v.desp_y -= paso; break;
   case FLECHA_ABAJO: v.desp_y += paso; break;
   default: break;
   }
   vista_ajusta(v, d);
}

int flecha_en(const Disposicion &d, int sx, int sy)
{
   for (int f = 0; f < NUM_FLECHAS; f++)
      if (dentro_de(d.flecha[f], sx, sy)) return f;
   return -1;
}

// ---------------------------------------------------------------------------
// State machine

void explora_empieza(EstadoExplora &e, const Caso &c, int nuevo)
{
   // Sets the state up by hand instead of through renueva, which would mark the case as modified.
   e.caso = c;
   historial_vacia(e.historial);
   e.vista = {1, 0, 0, 1};
   e.paso = 0;
   e.paso_elegido = 0;
   e.modo = nuevo ? MODO_NUEVO_VERTICES : MODO_EDITA;
   e.agarre = {AGARRE_NADA, -1};
   e.anotado = 0;
   e.ancla_sx = e.ancla_sy = e.ancla_dx = e.ancla_dy = 0;
   explica_caso(e.caso, e.explicacion);
   e.modificado = 0;
   e.boton_pulsado = -1;
   e.practicando = 0;
   practica_vacia(e.practica);
   olvida_correccion(e);
   e.reproduciendo = 0;
   // The pace is the one setting carried over from the previous case; it is replaced only when out
   // of range, as in a state not yet set up.
   if (e.ritmo < RITMO_MINIMO || e.ritmo > RITMO_MAXIMO) e.ritmo = RITMO_INICIAL;
}

Agarre agarre_en(const EstadoExplora &e, const Disposicion &d, int sx, int sy)
{
   const Vista &v = e.vista;
   const Caso &c = e.caso;
   float px = (float)sx, py = (float)sy;
   // Until the polygon is closed and P0 placed, the segment's ends are not there to be grabbed.
   if (e.modo != MODO_NUEVO_VERTICES && e.modo != MODO_NUEVO_P0) {
      // P1 goes before P0 because a new segment starts with both on one pixel, and P1 is the one
      // to pull away. Ends win over vertices and vertices over edges. Distances are in screen
      // pixels, so the reach is the same at any scale.
      if (distancia(px, py, lienzo_a_vista_x(v, d, c.x1), lienzo_a_vista_y(v, d, c.y1)) <= RADIO_AGARRE)
         return {AGARRE_P1, -1};
      if (distancia(px, py, lienzo_a_vista_x(v, d, c.x0), lienzo_a_vista_y(v, d, c.y0)) <= RADIO_AGARRE)
         return {AGARRE_P0, -1};
   }
   int m = caso_num_vertices(c);
   for (int k = 0; k < m; k++)
      if (distancia(px, py, lienzo_a_vista_x(v, d, c.p.x[k]), lienzo_a_vista_y(v, d, c.p.y[k])) <=
          RADIO_AGARRE)
         return {AGARRE_VERTICE, k};
   // Takes pairs of neighbours in the stored array, counted by p.num_vertices and not by
   // caso_num_vertices, with no wrap from the last point to the first.
   for (int k = 0; k + 1 < c.p.num_vertices; k++) {
      float ax = lienzo_a_vista_x(v, d, c.p.x[k]), ay = lienzo_a_vista_y(v, d, c.p.y[k]);
      float bx = lienzo_a_vista_x(v, d, c.p.x[k + 1]), by = lienzo_a_vista_y(v, d, c.p.y[k + 1]);
      if (distancia_a_tramo(px, py, ax, ay, bx, by) <= RADIO_ARISTA) return {AGARRE_ARISTA, k};
   }
   return {AGARRE_NADA, -1};
}

int explora_baja(EstadoExplora &e, const Disposicion &d, int sx, int sy, int boton)
{
   if (!dentro_de(d.visor, sx, sy)) return 0;
   int cx, cy;
   vista_a_lienzo(e.vista, d, sx, sy, cx, cy);
   Agarre a = agarre_en(e, d, sx, sy);

   switch (e.modo) {
   case MODO_NUEVO_VERTICES: {
      if (boton != 1) return 0;
      // With fewer than three vertices, a press on the first one goes on as an attempt to add
      // another.
      if (a.tipo == AGARRE_VERTICE && a.indice == 0 && caso_num_vertices(e.caso) >= 3)
         return explora_cierra(e);
      // The copy is taken first and recorded only if the vertex was accepted, so a refused press
      // leaves no empty undo step.
      Caso antes = e.caso;
      if (!caso_anade_vertice(e.caso, cx, cy)) return 0;
      historial_anota(e.historial, antes);
      renueva(e);
      return 1;
   }
   case MODO_NUEVO_P0:
   case MODO_NUEVO_P1: {
      if (boton != 1) return 0;
      historial_anota(e.historial, e.caso);
      if (e.modo == MODO_NUEVO_P0) {
         caso_mueve_extremo(e.caso, 0, cx, cy);
         // P1 starts on P0, so the segment is a single point until the next press places it.
         caso_mueve_extremo(e.caso, 1, cx, cy);
         e.modo = MODO_NUEVO_P1;
      } else {
         caso_mueve_extremo(e.caso, 1, cx, cy);
         e.modo = MODO_EDITA;
      }
      renueva(e);
      return 1;
   }
   case MODO_EDITA:
      break;
   default:
      return 0;   // a press while another is held
   }

   // The right button removes the vertex or splits the edge under it. An end of the segment lying
   // on top wins in agarre_en, and then nothing happens.
   if (boton == 2) {
      Caso antes = e.caso;
      int cambia = 0;
      if (a.tipo == AGARRE_VERTICE)
         cambia = caso_borra_vertice(e.caso, a.indice);
      else if (a.tipo == AGARRE_ARISTA)
         cambia = caso_inserta_vertice(e.caso, a.indice, cx, cy);
      if (!cambia) return 0;
      historial_anota(e.historial, antes);
      renueva(e);
      return 1;
   }
   if (a.tipo == AGARRE_P0 || a.tipo == AGARRE_P1 || a.tipo == AGARRE_VERTICE) {
      // Recorded before anything moves, as the drag alters e.caso in place. The record is
      // provisional: anotado stays 0 until mueve_agarre makes a change, and explora_suelta
      // withdraws it otherwise.
      historial_anota(e.historial, e.caso);
      e.anotado = 0;
      e.agarre = a;
      e.modo = MODO_ARRASTRA;
      return 0;
   }
   // A press on an edge or on empty canvas pans. The anchor holds the pointer and the offsets at
   // the press.
   e.modo = MODO_DESPLAZA;
   e.ancla_sx = sx;
   e.ancla_sy = sy;
   e.ancla_dx = e.vista.desp_x;
   e.ancla_dy = e.vista.desp_y;
   return 0;
}

int explora_mueve(EstadoExplora &e, const Disposicion &d, int sx, int sy)
{
   if (e.modo == MODO_ARRASTRA) return mueve_agarre(e, d, sx, sy);
   if (e.modo == MODO_DESPLAZA) {
      // Whole canvas pixels: below 1x each screen pixel is reduccion of them.
      int r = reduccion_de(e.vista);
      // Measured from the anchor, not from the last move, so that rounding does not build up: at
      // 4x, two moves of 3 pixels give 6 / 4 = 1, where adding them one by one would give 0.
      e.vista.desp_x = e.ancla_dx - (sx - e.ancla_sx) * r / e.vista.zoom;
      e.vista.desp_y = e.ancla_dy - (sy - e.ancla_sy) * r / e.vista.zoom;
      vista_ajusta(e.vista, d);
   }
   // Panning also returns 0: the result speaks of the case, not of the view.
   return 0;
}

void explora_suelta(EstadoExplora &e)
{
   if (e.modo == MODO_ARRASTRA) {
      if (!e.anotado) historial_retira(e.historial);   // nothing moved: no undo step
      e.modo = MODO_EDITA;
   } else if (e.modo == MODO_DESPLAZA) {
      e.modo = MODO_EDITA;
   }
   e.agarre = {AGARRE_NADA, -1};
   e.anotado = 0;
}

int explora_cierra(EstadoExplora &e)
{
   if (e.modo != MODO_NUEVO_VERTICES || caso_num_vertices(e.caso) < 3) return 0;
   // Only the mode changes, so closing the polygon leaves no undo record.
   e.modo = MODO_NUEVO_P0;
   return 1;
}

int explora_deshaz(EstadoExplora &e)
{
   // During a drag the top record is the provisional one of the press; undoing then would leave
   // explora_suelta withdrawing some other record.
   if (e.modo == MODO_ARRASTRA || e.modo == MODO_DESPLAZA) return 0;
   if (!historial_deshaz(e.historial, e.caso)) return 0;
   renueva(e);
   return 1;
}

int explora_rehaz(EstadoExplora &e)
{
   if (e.modo == MODO_ARRASTRA || e.modo == MODO_DESPLAZA) return 0;
   if (!historial_rehaz(e.historial, e.caso)) return 0;
   renueva(e);
   return 1;
}

void explora_paso(EstadoExplora &e, int accion)
{
   int ultimo = paso_final(e.explicacion);
   // Done for any action, even one that leaves the step where it was.
   olvida_correccion(e);
   switch (accion) {
   case BOTON_INICIO: e.paso = 0; break;
   case BOTON_ANTERIOR: if (e.paso > 0) e.paso--; break;
   case BOTON_SIGUIENTE: if (e.paso < ultimo) e.paso++; break;
   case BOTON_FINAL: e.paso = ultimo; break;
   default: break;
   }
   // A step taken by hand replaces the remembered choice: if step 5 had been cut to 0 by a concave
   // case, pressing a step button there makes 0 the choice.
   e.paso_elegido = e.paso;
}

int pregunta_del_paso(const EstadoExplora &e)
{
   if (!e.practicando || e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0 || e.modo == MODO_NUEVO_P1)
      return -1;
   return pregunta_abierta(e.explicacion.leccion, e.practica, e.paso);
}

void explora_practica(EstadoExplora &e, int activa)
{
   // The answers in e.practica are kept, so practice can be turned off and on again without losing
   // them.
   e.practicando = activa;
   olvida_correccion(e);
}

int explora_responde(EstadoExplora &e, const char *respuesta)
{
   // A 0 can thus mean a wrong answer or no open question; con_correccion is set only in the first
   // case.
   if (pregunta_del_paso(e) < 0) return 0;
   int bien = responde_pregunta(e.explicacion.leccion, e.practica, e.paso, respuesta, e.correccion);
   e.con_correccion = 1;
   e.pista[0] = '\0';
   return bien;
}

const char *respuesta_de_tecla(int pregunta, int tecla)
{
   // Key '1' is option 0. Other keys give negative or large indices, whose range is left to
   // ficha_de_opcion.
   return ficha_de_opcion(pregunta, tecla - '1');
}

void explora_pista(EstadoExplora &e)
{
   int q = pregunta_del_paso(e);
   if (q < 0) return;
   pista_pregunta(e.explicacion.leccion, e.paso, q, e.pista, sizeof e.pista);
}

void explora_ver_paso(EstadoExplora &e)
{
   if (pregunta_del_paso(e) < 0) return;
   muestra_paso_practica(e.explicacion.leccion, e.practica, e.paso);
   // The step is now shown, so an earlier correction or hint for it no longer applies.
   olvida_correccion(e);
}

void explora_encuadra(EstadoExplora &e, const Disposicion &d)
{
   // The page's scales, largest first.
   static const EscalaVista ESCALAS[] = {{8, 1}, {4, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 4}};
   static const int MARGEN_ENCUADRE = 24;
   int ancho = d.visor.x2 - d.visor.x1 + 1, alto = d.visor.y2 - d.visor.y1 + 1;
   VistaPaso v = encuadre_de(e.explicacion.leccion, ancho, alto, MARGEN_ENCUADRE, ESCALAS,
                             (int)(sizeof ESCALAS / sizeof ESCALAS[0]));
   e.vista = {v.zoom, v.desp_x, v.desp_y, v.reduccion > 1 ? v.reduccion : 1};
   vista_ajusta(e.vista, d);
}

// Returns whether playback should go on. An open question holds the step but keeps playback alive,
// so it resumes once answered.
int explora_reproduce(EstadoExplora &e)
{
   if (pregunta_del_paso(e) >= 0) return 1;   // waits for the answer
   if (e.paso >= paso_final(e.explicacion)) return 0;
   explora_paso(e, BOTON_SIGUIENTE);
   // Reaching the last step ends playback unless a question is open there: with 8 as the last,
   // going from 7 to 8 returns 0, or 1 while 8 still waits for its answer.
   return e.paso < paso_final(e.explicacion) || pregunta_del_paso(e) >= 0;
}

void explora_zoom_de_boton(EstadoExplora &e, const Disposicion &d, int zoom, int reduccion)
{
   int cx, cy;
   // A button has no pointer position of its own, so the zoom holds the case's centre still.
   centro_del_caso(e.explicacion.leccion, cx, cy);
   int sx = (int)lienzo_a_vista_x(e.vista, d, (float)cx), sy = (int)lienzo_a_vista_y(e.vista, d, (float)cy);
   // The viewport starts at MARGEN, so -1 is outside it and makes vista_escala take its middle.
   if (!dentro_de(d.visor, sx, sy)) sx = sy = -1;   // out of view: about the viewport's middle
   vista_escala(e.vista, d, zoom, reduccion, sx, sy);
}
