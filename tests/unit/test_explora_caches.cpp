// The frames the workbench draws with what the last frame left (dibuja_explora
// keeps the fixed layer, the zoomed canvas and the canvas layer's lines)
// against frames drawn from nothing, pixel for pixel: through drags of a
// vertex, of P0 and P1, with the step, the zoom, the view, the text scale,
// the buttons, practice, the title and the palette changed in between, and
// while a new case is placed. The viewport of every frame is also checked
// against the core's picture of the step drawn whole: the grid, the canvas
// layer's lines all drawn (pinta_lienzo), the core's zoom (amplia_vista) and
// the annotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/mesa/dibujo.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/dibujo_paso.h"
#include "app/trazado/trazado.h"
#include "tests/unit/apoyo.h"
#include "tests/unit/apoyo_explora.h"

namespace {

const Fuente &fuente() { return fuente_de_datos(); }

// Where two bitmaps differ within r.
std::string diferencias(BITMAP *a, BITMAP *b, const Rect &r)
{
   return ::diferencias(a, b, r.x1, r.y1, r.x2, r.y2);
}

// A convex polygon of many short edges about the middle of the canvas, and
// a segment across it.
Caso muchos_lados_y_segmento(int base_lados)
{
   Caso c = caso_de_muchos_lados(base_lados, 900, 700);
   c.x0 = 700;
   c.y0 = 760;
   c.x1 = 1300;
   c.y1 = 900;
   return c;
}

// Draws each frame twice: on canvases whose caches go on from frame to
// frame, and on canvases whose caches are emptied before each frame.
class CuadrosConCaches : public ::testing::Test {
 protected:
   static Lienzos seguidos, de_cero;
   static BITMAP *lienzo_modelo;   // the core's canvas of the step, for the viewport's check

   static void SetUpTestSuite()
   {
      prepara_allegro_sin_pantalla();
      ASSERT_TRUE(prepara_lienzos(seguidos, &fuente()));
      ASSERT_TRUE(prepara_lienzos(de_cero, &fuente()));
      lienzo_modelo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   }

   static void TearDownTestSuite()
   {
      libera_lienzos(seguidos);
      libera_lienzos(de_cero);
      destroy_bitmap(lienzo_modelo);
   }

   int cuadros = 0;

   // Frame `que` of e: the same pixels with and without the caches, and
   // the viewport as the core draws the step.
   void cuadro(const EstadoExplora &e, const Disposicion &d, const char *titulo, const std::string &que)
   {
      SCOPED_TRACE(que);
      cuadros++;
      Bitmap con(d.W, d.H), sin(d.W, d.H);
      clear_to_color(con.b, 7);   // a frame leaves nothing of what was there
      dibuja_explora(e, d, &fuente(), titulo, seguidos, con.b);
      olvida_caches(de_cero);
      dibuja_explora(e, d, &fuente(), titulo, de_cero, sin.b);
      EXPECT_EQ(diferencias(con.b, sin.b, Rect{0, 0, d.W - 1, d.H - 1}), "");
      Bitmap modelo(d.W, d.H);
      visor_del_nucleo(e, d, modelo.b);
      EXPECT_EQ(diferencias(con.b, modelo.b, d.visor), "");
   }

   // The viewport on `b` as the core draws the step: the frame's face, the
   // grid with every line of the canvas layer (the outline with Allegro's
   // lines while a new case has no segment) zoomed by the core, the
   // annotations.
   void visor_del_nucleo(const EstadoExplora &e, const Disposicion &d, BITMAP *b)
   {
      rectfill(b, d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2, gris(153));
      blit(seguidos.rejilla, lienzo_modelo, 0, 0, 0, 0, TAM_LIENZO, TAM_LIENZO);
      VistaPaso v = {e.vista.desp_x, e.vista.desp_y, e.vista.zoom,
                     CajaRotulo{d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2}, e.vista.reduccion, d.escala};
      if (e.modo == MODO_NUEVO_VERTICES || e.modo == MODO_NUEVO_P0) {
         dibuja_poligono(e.caso.p, color_contorno(), lienzo_modelo);
      } else {
         static DibujoPaso dibujo;
         dibuja_paso(e.explicacion.leccion, e.paso, v, 1, dibujo, pregunta_del_paso(e) >= 0);
         Lamina l = lamina_de(lienzo_modelo->line, TAM_LIENZO, TAM_LIENZO);
         pinta_lienzo(dibujo, colores_de_tintas(), l);
      }
      Lamina origen = lamina_de(lienzo_modelo->line, TAM_LIENZO, TAM_LIENZO);
      Lamina fin = lamina_de(b->line, b->w, b->h);
      // Below 1x each screen pixel looks at its whole block, as the page's.
      amplia_vista(v, origen, fin, FONDO_REJILLA, color_rejilla());
      dibuja_anotaciones(e, d, &fuente(), b);
   }

   // The screen point of canvas point (cx, cy).
   static void en_pantalla(const EstadoExplora &e, const Disposicion &d, int cx, int cy, int &sx, int &sy)
   {
      sx = (int)lienzo_a_vista_x(e.vista, d, (float)cx);
      sy = (int)lienzo_a_vista_y(e.vista, d, (float)cy);
   }
};

Lienzos CuadrosConCaches::seguidos = {nullptr, nullptr};
Lienzos CuadrosConCaches::de_cero = {nullptr, nullptr};
BITMAP *CuadrosConCaches::lienzo_modelo = nullptr;

EstadoExplora &estado(const Caso &c, int paso)
{
   static EstadoExplora e;
   explora_empieza(e, c, 0);
   e.paso = paso;
   e.paso_elegido = paso;
   return e;
}

// A vertex of the square dragged move by move (once through a concave
// state), with every other thing the frame shows changed between moves.
TEST_F(CuadrosConCaches, ArrastreDeUnVerticeConTodoLoDemasCambiando)
{
   Disposicion d = disposicion_de(1024, 768);
   EstadoExplora &e = estado(caso_cuadrado(), 2);
   const char *titulo = "Cyrus-Beck paso a paso: cuadrado";
   cuadro(e, d, titulo, "al empezar");
   int sx, sy;
   en_pantalla(e, d, 300, 300, sx, sy);
   ASSERT_EQ(explora_baja(e, d, sx, sy, 1), 0);
   ASSERT_EQ(e.modo, MODO_ARRASTRA);
   int x = sx, y = sy;
   auto mueve = [&](int dx, int dy, const std::string &que) {
      x += dx;
      y += dy;
      explora_mueve(e, d, x, y);
      cuadro(e, d, titulo, que);
   };
   for (int i = 0; i < 4; i++) mueve(1, 2, "movimiento " + std::to_string(i));
   mueve(-150, -150, "concavo");
   ASSERT_FALSE(e.explicacion.leccion.convexidad.convexo);
   mueve(150, 150, "convexo otra vez");
   ASSERT_TRUE(e.explicacion.leccion.convexidad.convexo);
   mueve(0, 0, "sin moverse");

   explora_paso(e, BOTON_SIGUIENTE);
   cuadro(e, d, titulo, "paso siguiente");
   mueve(3, -1, "en el paso siguiente");
   explora_paso(e, BOTON_FINAL);
   cuadro(e, d, titulo, "veredicto");
   mueve(-2, 1, "en el veredicto");
   mueve(1, 0, "en el veredicto otra vez");
   explora_paso(e, BOTON_INICIO);
   mueve(2, 2, "paso 0");

   e.boton_pulsado = BOTON_SIGUIENTE;
   mueve(1, 1, "un boton pulsado");
   e.boton_pulsado = -1;
   explora_practica(e, 1);
   mueve(-1, 0, "practicando");
   explora_paso(e, BOTON_SIGUIENTE);
   mueve(0, 1, "practicando, paso 1");
   explora_practica(e, 0);
   e.reproduciendo = 1;
   mueve(1, 0, "reproduciendo");
   e.reproduciendo = 0;
   titulo = "Cyrus-Beck paso a paso: cuadrado (cambiado)";
   mueve(1, 1, "otro titulo");

   // The zoom about the point dragged, then the view scrolled.
   explora_suelta(e);
   vista_zoom(e.vista, d, 4, x, y);
   cuadro(e, d, titulo, "zoom 4");
   en_pantalla(e, d, e.caso.p.x[2], e.caso.p.y[2], x, y);
   ASSERT_EQ(explora_baja(e, d, x, y, 1), 0);
   ASSERT_EQ(e.modo, MODO_ARRASTRA);
   mueve(4, 4, "zoom 4, un pixel del lienzo");
   mueve(1, 1, "zoom 4, dentro del mismo pixel");
   e.vista.desp_x += 3;
   cuadro(e, d, titulo, "zoom 4, la vista movida");
   mueve(-8, 0, "zoom 4, la vista movida, arrastrando");
   explora_suelta(e);

   // Below 1x: each screen pixel a block of 2 x 2, then 4 x 4, canvas
   // pixels; the view moved by less than a block.
   for (int r : {2, 4}) {
      const std::string escala = "1/" + std::to_string(r) + "x";
      vista_escala(e.vista, d, 1, r, x, y);
      ASSERT_EQ(e.vista.reduccion, r);
      cuadro(e, d, titulo, escala);
      en_pantalla(e, d, e.caso.p.x[2], e.caso.p.y[2], x, y);
      ASSERT_EQ(explora_baja(e, d, x, y, 1), 0);
      ASSERT_EQ(e.modo, MODO_ARRASTRA);
      mueve(1, 0, escala + ", un pixel de pantalla");
      mueve(2, 3, escala + ", otro movimiento");
      e.vista.desp_x += 1;
      cuadro(e, d, titulo, escala + ", la vista movida un pixel del lienzo");
      mueve(-3, -1, escala + ", la vista movida, arrastrando");
      explora_paso(e, BOTON_FINAL);
      mueve(1, 1, escala + ", en el veredicto");
      explora_suelta(e);
      explora_paso(e, BOTON_INICIO);
      cuadro(e, d, titulo, escala + ", paso 0");
   }
   vista_zoom(e.vista, d, 4, x, y);
   cuadro(e, d, titulo, "zoom 4 otra vez");
   en_pantalla(e, d, e.caso.p.x[2], e.caso.p.y[2], x, y);
   ASSERT_EQ(explora_baja(e, d, x, y, 1), 0);
   ASSERT_EQ(e.modo, MODO_ARRASTRA);

   // The text at 2x: another layout.
   d = disposicion_de(1024, 768, 2);
   ASSERT_EQ(d.escala, 2);
   cuadro(e, d, titulo, "texto 2x");
   mueve(4, 0, "texto 2x, arrastrando");
   explora_paso(e, BOTON_SIGUIENTE);
   mueve(0, 4, "texto 2x, paso siguiente");
   d = disposicion_de(1024, 768, 1);
   mueve(4, 4, "texto 1x otra vez");

   // Another palette, nothing else changed: its greys at other entries.
   PALETTE pal;
   prepara_paleta_trabajo(pal);
   pal[1].r = pal[1].g = pal[1].b = 153 >> 2;
   select_palette(pal);
   ASSERT_EQ(gris(153), 1);
   cuadro(e, d, titulo, "otra paleta");
   mueve(0, -4, "otra paleta, arrastrando");
   unselect_palette();
   ASSERT_NE(gris(153), 1);
   cuadro(e, d, titulo, "la paleta de antes");
   mueve(4, 0, "la paleta de antes, arrastrando");
   explora_suelta(e);
   cuadro(e, d, titulo, "suelto");
   EXPECT_EQ(cuadros, 33 + 2 * 7 + 1);
}

// P0 and P1 dragged, at an edge's step and at the verdict: the long lines
// of the segment change on every move.
TEST_F(CuadrosConCaches, ArrastreDeLosExtremos)
{
   Disposicion d = disposicion_de(1280, 1024);
   for (int final : {0, 1}) {
      EstadoExplora &e = estado(caso_cuadrado(), 0);
      e.paso = final ? paso_final(e.explicacion) : 3;
      e.paso_elegido = e.paso;
      for (int cual : {0, 1}) {
         int sx, sy;
         en_pantalla(e, d, cual ? e.caso.x1 : e.caso.x0, cual ? e.caso.y1 : e.caso.y0, sx, sy);
         ASSERT_EQ(explora_baja(e, d, sx, sy, 1), 0);
         ASSERT_EQ(e.modo, MODO_ARRASTRA);
         for (int i = 0; i < 5; i++) {
            explora_mueve(e, d, sx + 7 * i, sy + (i % 2 ? 9 : -3) * i);
            cuadro(e, d, "extremos", "veredicto " + std::to_string(final) + ", P" + std::to_string(cual) +
                                          ", movimiento " + std::to_string(i));
         }
         explora_suelta(e);
      }
   }
}

// A vertex of a polygon of 60 edges dragged at zoom 1 and 8 and at 1/2 and
// 1/4, at an edge's step and at the verdict; at zoom 8 and 1/2 also with the
// view at the canvas's far corner (the last blocks cut by the viewport, the
// last blocks below 1x partly off the canvas) and beyond it (the frame's
// face where there is no canvas).
TEST_F(CuadrosConCaches, ArrastreEnUnPoligonoDeMuchosLados)
{
   Disposicion d = disposicion_de(1280, 1024);
   Caso c = muchos_lados_y_segmento(15);
   ASSERT_EQ(caso_num_vertices(c), 63);
   struct Escala {
      int zoom, reduccion;
   };
   for (int final : {0, 1})
      for (Escala esc : {Escala{1, 1}, Escala{8, 1}, Escala{1, 2}, Escala{1, 4}}) {
         const int zoom = esc.zoom, r = esc.reduccion;
         // Below 1x the polygon r times as large about its first vertex
         // (900, 700), so that its vertices lie as far apart on the screen
         // as at 1x.
         Caso grande = c;
         auto agranda = [&](int32_t &x, int32_t &y) {
            x = 900 + (x - 900) * r;
            y = 700 + (y - 700) * r;
         };
         for (int i = 0; i < grande.p.num_vertices; i++) agranda(grande.p.x[i], grande.p.y[i]);
         agranda(grande.x0, grande.y0);
         agranda(grande.x1, grande.y1);
         EstadoExplora &e = estado(grande, 0);
         ASSERT_TRUE(e.explicacion.leccion.convexidad.convexo);
         e.paso = final ? paso_final(e.explicacion) : 3;
         e.paso_elegido = e.paso;
         // A vertex that one screen pixel of drag (r canvas pixels) leaves
         // convex, and the way, 40 screen pixels into the viewport where the
         // canvas goes on that far; below 1x one on the corner of its block
         // (a drag puts it on the canvas pixel under the pointer, the
         // block's corner) and the one a press there takes (its neighbours
         // lie a few screen pixels off).
         vista_escala(e.vista, d, zoom, r, d.visor.x1, d.visor.y1);
         ASSERT_EQ(e.vista.reduccion, r);
         int mx = 0, my = 0, v = -1, sx = 0, sy = 0, hallado = 0;
         for (int desde = 30; !hallado && desde < 60; desde = v + 1) {
            v = vertice_que_se_mueve(e.caso, desde, 60, mx, my, r);
            ASSERT_GE(v, 0);
            e.vista.desp_x = e.caso.p.x[v] - 40 * r / zoom;
            e.vista.desp_y = e.caso.p.y[v] - 40 * r / zoom;
            vista_ajusta(e.vista, d);
            en_pantalla(e, d, e.caso.p.x[v], e.caso.p.y[v], sx, sy);
            Agarre a = agarre_en(e, d, sx, sy);
            hallado = (e.caso.p.x[v] - e.vista.desp_x) % r == 0 && (e.caso.p.y[v] - e.vista.desp_y) % r == 0 &&
                      a.tipo == AGARRE_VERTICE && a.indice == v;
         }
         ASSERT_TRUE(hallado);
         ASSERT_EQ(explora_baja(e, d, sx, sy, 1), 0);
         ASSERT_EQ(e.modo, MODO_ARRASTRA);
         ASSERT_EQ(e.agarre.indice, v);
         std::string caso = "veredicto " + std::to_string(final) + ", zoom " + std::to_string(zoom) + "/" +
                            std::to_string(r);
         // To and fro, as the convex case stays; then elsewhere (concave).
         for (int i = 0; i < 4; i++) {
            explora_mueve(e, d, sx + (i % 2) * mx * zoom, sy + (i % 2) * my * zoom);
            ASSERT_TRUE(e.explicacion.leccion.convexidad.convexo);
            cuadro(e, d, "muchos lados", caso + ", ida y vuelta " + std::to_string(i));
         }
         for (int i = 0; i < 3; i++) {
            explora_mueve(e, d, sx + (i % 2) * zoom, sy + (i % 3) * 3 * zoom);
            cuadro(e, d, "muchos lados", caso + ", movimiento " + std::to_string(i));
         }
         explora_mueve(e, d, sx, sy);
         cuadro(e, d, "muchos lados", caso + ", de vuelta");
         // The canvas layer of the next move drawn alone first.
         explora_mueve(e, d, sx + mx * zoom, sy + my * zoom);
         dibuja_capa_lienzo(e, d, &fuente(), seguidos);
         cuadro(e, d, "muchos lados", caso + ", tras la capa del lienzo sola");
         explora_suelta(e);
      }

   for (Escala esc : {Escala{8, 1}, Escala{1, 2}}) {
      const std::string escala = esc.reduccion > 1 ? "1/2" : "zoom 8";
      EstadoExplora &e = estado(c, 2);
      e.vista = {esc.zoom, TAM_LIENZO, TAM_LIENZO, esc.reduccion};
      vista_ajusta(e.vista, d);
      cuadro(e, d, "muchos lados", escala + " en la esquina del lienzo");
      // Further on by as little as leaves the thumbs where they were: only
      // the viewport tells the views apart.
      Vista antes = e.vista;
      int k = 1;
      for (; k < 8; k++) {
         e.vista = {esc.zoom, antes.desp_x + k, antes.desp_y, esc.reduccion};
         Rect a = pulgar_barra(antes, d, 0), b = pulgar_barra(e.vista, d, 0);
         if (a.x1 == b.x1 && a.x2 == b.x2) break;
      }
      ASSERT_LT(k, 8);
      cuadro(e, d, "muchos lados", escala + " pasada la esquina");
      e.vista.desp_x += 20;
      e.vista.desp_y += 7;
      cuadro(e, d, "muchos lados", escala + " mas alla de la esquina");
      e.vista = antes;
      cuadro(e, d, "muchos lados", escala + " en la esquina otra vez");
   }
}

// A new case placed click by click (the outline without a segment, then
// P0, then P1), and the frame's other drawings on the same canvases in
// between: the canvas layer alone, a slide, the panel.
TEST_F(CuadrosConCaches, CasoNuevoYOtrosDibujosEntreCuadros)
{
   Disposicion d = disposicion_de(800, 600);
   static EstadoExplora e;
   explora_empieza(e, caso_vacio(), 1);
   cuadro(e, d, "nuevo", "vacio");
   const int puntos[][2] = {{100, 100}, {300, 120}, {280, 320}, {90, 300}};
   for (const auto &p : puntos) {
      int sx, sy;
      en_pantalla(e, d, p[0], p[1], sx, sy);
      explora_baja(e, d, sx, sy, 1);
      cuadro(e, d, "nuevo", "vertice " + std::to_string(p[0]));
   }
   ASSERT_TRUE(explora_cierra(e));
   cuadro(e, d, "nuevo", "cerrado");
   int sx, sy;
   en_pantalla(e, d, 40, 200, sx, sy);
   explora_baja(e, d, sx, sy, 1);
   ASSERT_EQ(e.modo, MODO_NUEVO_P1);
   cuadro(e, d, "nuevo", "P0");
   en_pantalla(e, d, 350, 210, sx, sy);
   explora_baja(e, d, sx, sy, 1);
   ASSERT_EQ(e.modo, MODO_EDITA);
   cuadro(e, d, "nuevo", "P1");

   e.paso = 2;
   dibuja_capa_lienzo(e, d, &fuente(), seguidos);
   cuadro(e, d, "nuevo", "tras la capa del lienzo sola");
   e.paso = 3;
   dibuja_capa_lienzo(e, d, &fuente(), seguidos);
   e.paso = 2;
   cuadro(e, d, "nuevo", "tras la capa de otro paso");
   int ancho, alto;
   tam_diapositiva(d, ancho, alto);
   Bitmap marco(d.W, d.H), diapositiva(ancho, alto);
   compone_diapositiva(e, d, &fuente(), seguidos, marco.b, diapositiva.b);
   e.paso = 1;
   cuadro(e, d, "nuevo", "tras una diapositiva");
   dibuja_panel(e, d, &fuente(), marco.b);
   cuadro(e, d, "nuevo", "tras el panel solo");
}

// The zoom of the frames is the core's for any view, also one that starts
// before the canvas or runs past it (the pixels without canvas left as
// they were).
TEST(AmpliaLienzo, ComoElNucleo)
{
   prepara_allegro_sin_pantalla();
   Disposicion d = disposicion_de(1024, 768);
   Bitmap lienzo(300, 200);
   for (int y = 0; y < 200; y++)
      for (int x = 0; x < 300; x++) lienzo.b->line[y][x] = (unsigned char)(x * 7 + y * 13);
   const Vista vistas[] = {{1, 0, 0},       {1, -5, -9},      {2, 17, 3},       {4, -3, 150},
                           {8, 290, 190},   {8, -100, -60},   {1, 0, 0, 2},     {1, -5, -9, 2},
                           {1, 17, 3, 4},   {1, 299, 199, 2}, {1, -100, -61, 4}, {1, 3, 1, 4}};
   // The block rule with and without the clear and grid colours (two of
   // the canvas's values).
   const int colores[][2] = {{-1, -1}, {0, 13}};
   for (const Vista &v : vistas)
      for (const auto &c : colores) {
         Bitmap nuestro(1024, 768), nucleo(1024, 768);
         clear_to_color(nuestro.b, 5);
         clear_to_color(nucleo.b, 5);
         amplia_lienzo(v, d, lienzo.b, nuestro.b, c[0], c[1]);
         VistaPaso vp = {v.desp_x, v.desp_y, v.zoom, CajaRotulo{d.visor.x1, d.visor.y1, d.visor.x2, d.visor.y2},
                         v.reduccion, 1};
         Lamina origen = lamina_de(lienzo.b->line, 300, 200), fin = lamina_de(nucleo.b->line, 1024, 768);
         amplia_vista(vp, origen, fin, c[0], c[1]);
         EXPECT_EQ(diferencias(nuestro.b, nucleo.b, Rect{0, 0, 1023, 767}), "")
            << v.zoom << "/" << v.reduccion << " " << v.desp_x << " " << v.desp_y << " " << c[0];
      }
}

}  // namespace
