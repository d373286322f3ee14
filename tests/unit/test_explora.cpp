// The workbench's pure parts: the edits of a case, undo and redo, the
// editing state machine (press, move, release in screen pixels), the view's
// zoom and scroll, the steps of the method, the panel's text, and the files
// it reads and writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/mesa/caso.h"
#include "app/mesa/diapositivas.h"
#include "app/mesa/edicion.h"
#include "app/mesa/ficheros.h"
#include "app/mesa/pasos.h"
#include "app/explora/selector.h"
#include "app/trazado/trazado.h"
#include "app/cargador.h"
#include "app/nucleo/ejercicios.h"
#include "tests/unit/apoyo.h"
#include "tests/unit/apoyo_explora.h"

namespace {

// Lists all num_vertices entries, the closing repetition of v0 included, so a square gives five
// pairs and an edit that breaks the closure shows in the text.
std::string entradas(const Caso &c)
{
   std::string s;
   for (int i = 0; i < c.p.num_vertices; i++)
      s += std::to_string(c.p.x[i]) + "," + std::to_string(c.p.y[i]) + " ";
   return s;
}

// Some 1 MB: one per test, off the stack.
EstadoExplora &estado_nuevo(const Caso &c, int nuevo = 0)
{
   // One object serves all callers and each call resets it: a second call within a test would wipe
   // the state behind the first reference.
   static EstadoExplora e;
   explora_empieza(e, c, nuevo);
   return e;
}

// The layout is fixed for a 1024 x 768 window; the pixel positions expected below hold for this
// size only.
const Disposicion D = disposicion_de(1024, 768);

// Screen pixel of a canvas pixel in the view (the centre of its block).
int sx(const EstadoExplora &e, int cx) { return (int)lienzo_a_vista_x(e.vista, D, (float)cx); }
// sx and sy read the view at the moment of the call, so the same canvas pixel gives another screen
// pixel after a zoom or a scroll.
int sy(const EstadoExplora &e, int cy) { return (int)lienzo_a_vista_y(e.vista, D, (float)cy); }

// ---------------------------------------------------------------------------
// Edits

TEST(ExploraCaso, EdicionesConservanElCierre)
{
   // The lambdas capture nothing, so they convert to plain function pointers; `cambia` is the
   // value the edit returns, 1 for a change and 0 for a refusal.
   struct Fila {
      const char *que;
      int (*edita)(Caso &);
      int cambia;
      const char *esperado;
   };
   const Fila filas[] = {
      {"mover v0 mueve la repetición", [](Caso &c) { return caso_mueve_vertice(c, 0, 90, 80); }, 1,
       "90,80 300,100 300,300 100,300 90,80 "},
      {"mover v2", [](Caso &c) { return caso_mueve_vertice(c, 2, 310, 320); }, 1,
       "100,100 300,100 310,320 100,300 100,100 "},
      {"la repetición no es un vértice", [](Caso &c) { return caso_mueve_vertice(c, 4, 0, 0); }, 0,
       "100,100 300,100 300,300 100,300 100,100 "},
      {"mover al mismo sitio", [](Caso &c) { return caso_mueve_vertice(c, 1, 300, 100); }, 0,
       "100,100 300,100 300,300 100,300 100,100 "},
      {"insertar en la arista 1", [](Caso &c) { return caso_inserta_vertice(c, 1, 320, 200); }, 1,
       "100,100 300,100 320,200 300,300 100,300 100,100 "},
      {"insertar en la última arista", [](Caso &c) { return caso_inserta_vertice(c, 3, 90, 200); }, 1,
       "100,100 300,100 300,300 100,300 90,200 100,100 "},
      {"no hay arista 4", [](Caso &c) { return caso_inserta_vertice(c, 4, 0, 0); }, 0,
       "100,100 300,100 300,300 100,300 100,100 "},
      {"borrar v0 repite el nuevo primero", [](Caso &c) { return caso_borra_vertice(c, 0); }, 1,
       "300,100 300,300 100,300 300,100 "},
      {"borrar v3", [](Caso &c) { return caso_borra_vertice(c, 3); }, 1,
       "100,100 300,100 300,300 100,100 "},
      {"un triángulo no pierde vértices",
       [](Caso &c) { return caso_borra_vertice(c, 3) + caso_borra_vertice(c, 0); }, 1,
       "100,100 300,100 300,300 100,100 "},
   };
   // Each row starts from a fresh square, so rows don't depend on their order. The last row adds
   // two results: the first deletion leaves a triangle and returns 1, the second is refused and
   // returns 0.
   for (const Fila &f : filas) {
      Caso c = caso_cuadrado();
      EXPECT_EQ(f.edita(c), f.cambia) << f.que;
      EXPECT_EQ(entradas(c), f.esperado) << f.que;
      EXPECT_TRUE(caso_cerrado(c)) << f.que;
   }
}

TEST(ExploraCaso, AnadirVerticesCierraDesdeElPrimero)
{
   // The first vertex makes two entries, itself and its repetition; later ones go in before the
   // repetition. caso_num_vertices leaves the repetition out: three vertices are four entries.
   Caso c = caso_vacio();
   EXPECT_EQ(caso_num_vertices(c), 0);
   ASSERT_EQ(caso_anade_vertice(c, 10, 20), 1);
   EXPECT_EQ(entradas(c), "10,20 10,20 ");
   EXPECT_EQ(caso_num_vertices(c), 1);
   caso_anade_vertice(c, 30, 20);
   caso_anade_vertice(c, 30, 40);
   EXPECT_EQ(entradas(c), "10,20 30,20 30,40 10,20 ");
   EXPECT_EQ(caso_num_vertices(c), 3);
   // A full list takes no more.
   Caso lleno = caso_vacio();
   // The closing repetition takes one entry, so MAX_VERTICES - 1 additions fill the list. Both
   // adding and inserting must then refuse.
   for (int i = 0; i < MAX_VERTICES - 1; i++) ASSERT_EQ(caso_anade_vertice(lleno, i, i * i % 97), 1) << i;
   EXPECT_EQ(lleno.p.num_vertices, MAX_VERTICES);
   EXPECT_EQ(caso_anade_vertice(lleno, 1, 1), 0);
   EXPECT_EQ(caso_inserta_vertice(lleno, 0, 1, 1), 0);
}

TEST(ExploraCaso, TextoEnElFormatoDelFichero)
{
   char texto[256];
   Caso c = caso_cuadrado();
   int n = caso_a_texto(c, texto, sizeof texto);
   // The first number counts the entries with the repetition, 5 for a square; the last two lines
   // are P0 and P1.
   EXPECT_EQ(std::string(texto), "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n");
   EXPECT_EQ(n, (int)std::string(texto).size());
   // The text needs 57 characters and its terminator, so a 20-byte buffer yields -1 in place of a
   // length.
   EXPECT_EQ(caso_a_texto(c, texto, 20), -1);
}

// ---------------------------------------------------------------------------
// Undo and redo

TEST(ExploraHistorial, CientoVeintiochoPasosYElMasViejoSeOlvida)
{
   static Historial h;
   historial_vacia(h);
   Caso c = caso_cuadrado();
   // 150 edits: P1.x takes 1 .. 150.
   for (int i = 1; i <= 150; i++) {
      // The case is noted before it is changed: the history holds the states to go back to, and
      // noting after the change would make the first undo do nothing.
      historial_anota(h, c);
      c.x1 = i;
   }
   EXPECT_EQ(h.cuenta, MAX_DESHACER);
   int deshechos = 0;
   while (historial_deshaz(h, c)) deshechos++;
   EXPECT_EQ(deshechos, MAX_DESHACER);
   EXPECT_GE(deshechos, 100);
   // With 128 steps kept out of 150, the oldest state left is the one noted when x1 was 22.
   EXPECT_EQ(c.x1, 150 - MAX_DESHACER);   // the case before edit 23
   int rehechos = 0;
   while (historial_rehaz(h, c)) rehechos++;
   // Redo has to recover the final case too, which was not noted by the loop: undo must save the
   // current case before it replaces it.
   EXPECT_EQ(rehechos, MAX_DESHACER);
   EXPECT_EQ(c.x1, 150);
   // Back two, then a new edit: the redo list is gone.
   historial_deshaz(h, c);
   historial_deshaz(h, c);
   EXPECT_EQ(c.x1, 148);
   historial_anota(h, c);
   c.x1 = 1000;
   // Two undos went from 150 to 148; noting an edit there drops 149 and 150, so redo has nothing
   // to give while undo returns to 148.
   EXPECT_EQ(historial_rehaz(h, c), 0);
   EXPECT_EQ(historial_deshaz(h, c), 1);
   EXPECT_EQ(c.x1, 148);
}

// ---------------------------------------------------------------------------
// The state machine

TEST(ExploraEdicion, ArrastrarP1AtraviesaUnaAristaYSeDeshace)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   ASSERT_TRUE(e.explicacion.leccion.convexidad.convexo);
   EXPECT_EQ(e.explicacion.leccion.recorte.dentro, 1);
   // P1 from (400, 250) down and left to (60, 330): the segment then runs
   // below the square's bottom-left corner and misses it.
   ASSERT_EQ(agarre_en(e, D, sx(e, 400), sy(e, 250)).tipo, AGARRE_P1);
   EXPECT_EQ(explora_baja(e, D, sx(e, 400) + 2, sy(e, 250) - 1, 1), 0);
   EXPECT_EQ(e.modo, MODO_ARRASTRA);
   EXPECT_EQ(explora_mueve(e, D, sx(e, 200), sy(e, 330)), 1);
   EXPECT_EQ(e.caso.x1, 200);
   EXPECT_EQ(e.explicacion.leccion.recorte.dentro, 1);
   EXPECT_EQ(explora_mueve(e, D, sx(e, 60), sy(e, 330)), 1);
   explora_suelta(e);
   EXPECT_EQ(e.modo, MODO_EDITA);
   EXPECT_EQ(e.caso.x1, 60);
   EXPECT_EQ(e.caso.y1, 330);
   EXPECT_EQ(e.explicacion.leccion.recorte.dentro, 0);
   EXPECT_EQ(e.modificado, 1);
   // One drag is one undo step.
   EXPECT_EQ(explora_deshaz(e), 1);
   EXPECT_TRUE(casos_iguales(e.caso, caso_cuadrado()));
   EXPECT_EQ(e.explicacion.leccion.recorte.dentro, 1);
   EXPECT_EQ(explora_deshaz(e), 0);
   EXPECT_EQ(explora_rehaz(e), 1);
   EXPECT_EQ(e.caso.x1, 60);
   EXPECT_EQ(e.explicacion.leccion.recorte.dentro, 0);
}

TEST(ExploraEdicion, PulsarSinMoverNoDejaPasoDeDeshacer)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   // A press on v2 and a move to the same pixel: the undo step depends on a real change of the
   // case, not on the press.
   explora_baja(e, D, sx(e, 300), sy(e, 300), 1);
   EXPECT_EQ(e.agarre.tipo, AGARRE_VERTICE);
   EXPECT_EQ(e.agarre.indice, 2);
   explora_mueve(e, D, sx(e, 300), sy(e, 300));
   explora_suelta(e);
   EXPECT_EQ(e.historial.cuenta, 0);
   EXPECT_EQ(e.modificado, 0);
}

TEST(ExploraEdicion, ArrastrarV0ConZoomYElPasoSeMantiene)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   // The arguments are worked out before the call, so the fixed point is given in pixels of the
   // old 1x view.
   vista_zoom(e.vista, D, 4, sx(e, 100), sy(e, 100));
   EXPECT_EQ(e.vista.zoom, 4);
   // The canvas pixel under the pointer stays there.
   int cx, cy;
   vista_a_lienzo(e.vista, D, sx(e, 100), sy(e, 100), cx, cy);
   EXPECT_EQ(cx, 100);
   EXPECT_EQ(cy, 100);
   // Step 2 is chosen before the drag to see that an edit keeps the current step while the new
   // case still has it.
   explora_paso(e, BOTON_SIGUIENTE);
   explora_paso(e, BOTON_SIGUIENTE);
   EXPECT_EQ(e.paso, 2);
   explora_baja(e, D, sx(e, 100), sy(e, 100), 1);
   ASSERT_EQ(e.modo, MODO_ARRASTRA);
   // At 4x, 8 screen pixels are 2 canvas pixels: snapped to whole ones.
   explora_mueve(e, D, sx(e, 100) - 8, sy(e, 100) + 9);
   explora_suelta(e);
   EXPECT_EQ(entradas(e.caso), "98,102 300,100 300,300 100,300 98,102 ");
   EXPECT_EQ(e.paso, 2);
}

TEST(ExploraEdicion, BotonDerechoInsertaYBorra)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   // On the right side, off its middle: a new vertex there.
   EXPECT_EQ(explora_baja(e, D, sx(e, 300) + 1, sy(e, 150), 2), 1);
   EXPECT_EQ(entradas(e.caso), "100,100 300,100 301,150 300,300 100,300 100,100 ");
   // Five edges, plus the opening step and the verdict.
   EXPECT_EQ(num_pasos(e.explicacion), 7);
   // On a vertex: gone again.
   EXPECT_EQ(explora_baja(e, D, sx(e, 301), sy(e, 150), 2), 1);
   EXPECT_TRUE(casos_iguales(e.caso, caso_cuadrado()));
   // Off the outline: nothing.
   EXPECT_EQ(explora_baja(e, D, sx(e, 200), sy(e, 150), 2), 0);
   // The insertion and the deletion are one undo step each; the press off the outline adds none.
   EXPECT_EQ(e.historial.cuenta, 2);
}

TEST(ExploraEdicion, UnEstadoConcavoSeMuestra)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   // v1 from (300, 100) into the square, to (200, 250).
   explora_baja(e, D, sx(e, 300), sy(e, 100), 1);
   explora_mueve(e, D, sx(e, 200), sy(e, 250));
   explora_suelta(e);
   EXPECT_FALSE(e.explicacion.leccion.convexidad.convexo);
   EXPECT_EQ(e.explicacion.leccion.convexidad.motivo, CONVEXO_GIRO_CONTRARIO);
   EXPECT_EQ(num_pasos(e.explicacion), 1);
   EXPECT_EQ(e.paso, 0);
}

TEST(ExploraEdicion, DesplazarArrastrandoElFondo)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   // With this offset the viewport begins at canvas x = 500, beyond P1 at 400, so the press finds
   // nothing to grab and starts a scroll.
   e.vista.desp_x = 500;
   e.vista.desp_y = 500;
   explora_baja(e, D, 400, 400, 1);
   EXPECT_EQ(e.modo, MODO_DESPLAZA);
   explora_mueve(e, D, 350, 420);
   // The canvas follows the pointer: 50 pixels left raises the offset by 50, and 20 down lowers it
   // by 20.
   EXPECT_EQ(e.vista.desp_x, 550);
   EXPECT_EQ(e.vista.desp_y, 480);
   // The move asks for an offset of 500 - 2000 on each axis, which is held at 0.
   explora_mueve(e, D, 400 + 2000, 400 + 2000);   // held to the canvas
   EXPECT_EQ(e.vista.desp_x, 0);
   EXPECT_EQ(e.vista.desp_y, 0);
   explora_suelta(e);
   EXPECT_EQ(e.modo, MODO_EDITA);
   // Scrolling changes the view and not the case, so there is nothing to undo.
   EXPECT_EQ(e.historial.cuenta, 0);
}

TEST(ExploraEdicion, NuevoConClics)
{
   // The second argument starts the sequence of clicks: vertices until the outline is closed, then
   // P0, then P1, then ordinary editing.
   EstadoExplora &e = estado_nuevo(caso_vacio(), 1);
   EXPECT_EQ(e.modo, MODO_NUEVO_VERTICES);
   const int puntos[][2] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
   for (const auto &p : puntos) EXPECT_EQ(explora_baja(e, D, sx(e, p[0]), sy(e, p[1]), 1), 1);
   EXPECT_EQ(explora_baja(e, D, sx(e, 200), sy(e, 200), 2), 0);   // the right button places nothing
   // A click on v0 closes the outline; P0 and P1 follow.
   EXPECT_EQ(explora_baja(e, D, sx(e, 100) + 1, sy(e, 100), 1), 1);
   EXPECT_EQ(e.modo, MODO_NUEVO_P0);
   explora_baja(e, D, sx(e, 50), sy(e, 200), 1);
   EXPECT_EQ(e.modo, MODO_NUEVO_P1);
   explora_baja(e, D, sx(e, 400), sy(e, 250), 1);
   EXPECT_EQ(e.modo, MODO_EDITA);
   // Equality with the square also shows that the closing click left no duplicate entry.
   EXPECT_TRUE(casos_iguales(e.caso, caso_cuadrado()));
   EXPECT_EQ(num_pasos(e.explicacion), 6);
   // Each click was an undo step: back to the triangle.
   for (int i = 0; i < 3; i++) explora_deshaz(e);
   EXPECT_EQ(entradas(e.caso), "100,100 300,100 300,300 100,100 ");
}

TEST(ExploraEdicion, IntroCierraConTresVertices)
{
   EstadoExplora &e = estado_nuevo(caso_vacio(), 1);
   explora_baja(e, D, sx(e, 10), sy(e, 10), 1);
   explora_baja(e, D, sx(e, 90), sy(e, 10), 1);
   // Two vertices enclose no area: closing returns 0 and the mode stays, so the next click still
   // places a vertex.
   EXPECT_EQ(explora_cierra(e), 0);
   explora_baja(e, D, sx(e, 50), sy(e, 90), 1);
   EXPECT_EQ(explora_cierra(e), 1);
   EXPECT_EQ(e.modo, MODO_NUEVO_P0);
}

// ---------------------------------------------------------------------------
// View

TEST(ExploraVista, ZoomYBarras)
{
   // The fields are zoom, horizontal offset and vertical offset, the offsets in canvas pixels.
   Vista v = {1, 0, 0};
   struct Fila {
      int pedido, zoom;
   };
   // The zoom is held to 1..8 and falls to the power of two below: 3 gives 2, 16 gives 8. The last
   // row leaves the view at 8x for the checks that follow.
   for (Fila f : {Fila{0, 1}, Fila{1, 1}, Fila{3, 2}, Fila{4, 4}, Fila{8, 8}, Fila{16, 8}}) {
      vista_zoom(v, D, f.pedido, -1, -1);
      EXPECT_EQ(v.zoom, f.zoom) << f.pedido;
   }
   // At 8x the viewport shows 661 / 8 columns: the offset goes up to 2048 - 82.
   v.desp_x = 5000;
   // An offset written by hand can be out of range until vista_ajusta brings it in: 5000 becomes
   // 1966, so that the 82 whole columns end at the canvas edge.
   vista_ajusta(v, D);
   EXPECT_EQ(D.visor.x2 - D.visor.x1 + 1, 661);
   EXPECT_EQ(v.desp_x, 2048 - 82);
   // The third argument is the bar, 0 horizontal and 1 vertical. The last pixel of a track must
   // reach the largest offset and the first one 0.
   vista_desde_barra(v, D, 0, D.pista_h.x2);
   EXPECT_EQ(v.desp_x, 2048 - 82);
   vista_desde_barra(v, D, 1, D.pista_v.y1);
   EXPECT_EQ(v.desp_y, 0);
   Rect p = pulgar_barra(v, D, 0);
   // At the largest offset the thumb has to touch the end of its track, with no gap from rounding.
   EXPECT_EQ(p.x2, D.pista_h.x2);
   // The track is the bar less its two 16-pixel arrows.
   EXPECT_EQ(D.pista_h.x2 - D.pista_h.x1 + 1, 661 - 32);
   // The thumb is to the track as the visible columns are to the canvas: 629 * 82 / 2048 = 25
   // pixels in integer division.
   EXPECT_EQ(p.x2 - p.x1 + 1, (661 - 32) * 82 / 2048);

   // The arrows: 8 canvas pixels at 1x, 8 screen pixels (1 canvas pixel) at 8x.
   EXPECT_EQ(flecha_en(D, D.barra_h.x1, D.barra_h.y1), FLECHA_IZQUIERDA);
   EXPECT_EQ(flecha_en(D, D.barra_h.x2, D.barra_h.y2), FLECHA_DERECHA);
   EXPECT_EQ(flecha_en(D, D.barra_v.x1, D.barra_v.y1 + 15), FLECHA_ARRIBA);
   EXPECT_EQ(flecha_en(D, D.barra_v.x2, D.barra_v.y2 - 15), FLECHA_ABAJO);
   EXPECT_EQ(flecha_en(D, D.pista_h.x1, D.pista_h.y1), -1);
   v = {1, 100, 100};
   vista_flecha(v, D, FLECHA_IZQUIERDA);
   vista_flecha(v, D, FLECHA_ABAJO);
   EXPECT_EQ(v.desp_x, 92);
   EXPECT_EQ(v.desp_y, 108);
   v = {8, 100, 4};
   vista_flecha(v, D, FLECHA_DERECHA);
   vista_flecha(v, D, FLECHA_ARRIBA);
   EXPECT_EQ(v.desp_x, 101);
   EXPECT_EQ(v.desp_y, 3);
   v = {1, 3, 0};
   // A step of 8 from 3 would give -5; the offset stops at 0.
   vista_flecha(v, D, FLECHA_IZQUIERDA);
   vista_flecha(v, D, FLECHA_ARRIBA);
   EXPECT_EQ(v.desp_x, 0);
   EXPECT_EQ(v.desp_y, 0);
}

// Every mode and text scale: the buttons within the screen in as many rows
// as they need, none over another, the viewport, the bars and the panel
// apart and the panel as wide as the scale makes it (2x only from 1024 up).
TEST(ExploraVista, DisposicionEnCadaModo)
{
   struct Caso { int W, H, escala, escala_hecha, filas; };
   const Caso casos[] = {{640, 480, 1, 1, 3}, {800, 600, 1, 1, 2}, {1024, 768, 1, 1, 2}, {1280, 1024, 1, 1, 2},
                         {640, 480, 2, 1, 3}, {1024, 768, 2, 2, 2}, {1280, 1024, 2, 2, 2}};
   for (const Caso &c : casos) {
      Disposicion d = disposicion_de(c.W, c.H, c.escala);
      EXPECT_EQ(d.escala, c.escala_hecha) << c.W;
      EXPECT_EQ(d.filas_botones, c.filas) << c.W;
      EXPECT_EQ(d.panel.x2 - d.panel.x1 + 1, ANCHO_PANEL * c.escala_hecha) << c.W;
      EXPECT_EQ(d.panel.x2, c.W - 9) << c.W;
      int abajo = 0;
      for (int b = 0; b < NUM_BOTONES; b++) {
         const Rect &r = d.boton[b];
         EXPECT_GE(r.x1, 8) << c.W << " " << b;
         EXPECT_LE(r.x2, c.W - 9) << c.W << " " << b;
         EXPECT_GT(r.y1, d.panel.y2) << c.W << " " << b;
         EXPECT_GT(r.y1, d.barra_h.y2) << c.W << " " << b;
         if (r.y2 > abajo) abajo = r.y2;
         for (int o = 0; o < b; o++) {
            const Rect &q = d.boton[o];
            EXPECT_TRUE(r.x2 < q.x1 || q.x2 < r.x1 || r.y2 < q.y1 || q.y2 < r.y1) << c.W << " " << b << " " << o;
         }
      }
      EXPECT_EQ(abajo, c.H - 14) << c.W;
      EXPECT_LT(d.visor.x2, d.barra_v.x1);
      EXPECT_LT(d.barra_v.x2, d.panel.x1);
      EXPECT_LT(d.visor.y2, d.barra_h.y1);
      EXPECT_GT(d.visor.x2 - d.visor.x1, 200) << c.W;
   }
}

TEST(ExploraVista, BotonesYFilasDelSelector)
{
   // Two rows at 1024: "Inicio" from x = 8, 8 pixels a letter plus 16, 6
   // apart, up to "Practicar"; "Encuadrar" starts the second row, 28 below.
   EXPECT_EQ(D.filas_botones, 2);
   EXPECT_EQ(boton_en(D, 8, 704), BOTON_INICIO);
   EXPECT_EQ(boton_en(D, 8 + 64 - 1, 726), BOTON_INICIO);
   EXPECT_EQ(boton_en(D, 8 + 64, 712), -1);
   EXPECT_EQ(boton_en(D, 8 + 64 + 6, 712), BOTON_ANTERIOR);
   EXPECT_EQ(boton_en(D, 8, 703), -1);
   EXPECT_EQ(boton_en(D, 8, 727), -1);
   EXPECT_EQ(boton_en(D, 8, 732), BOTON_ENCUADRAR);
   EXPECT_EQ(boton_en(D, 8, 754), BOTON_ENCUADRAR);
   EXPECT_EQ(D.boton[BOTON_PRACTICAR].y1, 704);
   EXPECT_EQ(D.boton[BOTON_PASOS].y2, 754);
   EXPECT_STREQ(texto_boton(BOTON_SALIR), "Salir");
   const Rect &salir = D.boton[BOTON_SALIR];
   EXPECT_LE(salir.x2, D.W - 9);   // the row fits in the window
   // Nothing overlaps the viewport, the bars or the panel.
   for (int b = 0; b < NUM_BOTONES; b++) EXPECT_GT(D.boton[b].y1, D.barra_h.y2) << b;
   EXPECT_LT(D.visor.x2, D.barra_v.x1);
   EXPECT_LT(D.barra_v.x2, D.panel.x1);
   EXPECT_LT(D.visor.y2, D.barra_h.y1);

   DisposicionSelector s = disposicion_selector(1024, 768);
   EXPECT_EQ(fila_selector(s, s.lista_x, s.lista_y), 0);
   EXPECT_EQ(fila_selector(s, s.lista_x + 10, s.lista_y + 16 * 3 + 15), 3);
   EXPECT_EQ(fila_selector(s, s.lista_x + s.lista_ancho - 1, s.lista_y + 16 * FILAS_SELECTOR - 1),
             FILAS_SELECTOR - 1);
   EXPECT_EQ(fila_selector(s, s.lista_x - 1, s.lista_y), -1);
   EXPECT_EQ(fila_selector(s, s.lista_x, s.lista_y + 16 * FILAS_SELECTOR), -1);
   EXPECT_LT(s.lista_y + 16 * FILAS_SELECTOR, s.campo_y);
   EXPECT_LT(s.campo_y + 16, s.botones_y1);
   EXPECT_LE(s.botones_y2, s.y + s.alto - 6);
}

TEST(ExploraPasos, PasosSinSalirseDelIntervalo)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   explora_paso(e, BOTON_ANTERIOR);
   EXPECT_EQ(e.paso, 0);
   explora_paso(e, BOTON_FINAL);
   EXPECT_EQ(e.paso, 5);
   explora_paso(e, BOTON_SIGUIENTE);
   EXPECT_EQ(e.paso, 5);
   explora_paso(e, BOTON_ANTERIOR);
   EXPECT_EQ(e.paso, 4);
   explora_paso(e, BOTON_INICIO);
   EXPECT_EQ(e.paso, 0);
   // An edit that leaves fewer steps brings the step within them; undone,
   // the step chosen comes back.
   explora_paso(e, BOTON_FINAL);
   explora_baja(e, D, sx(e, 300), sy(e, 100), 1);
   explora_mueve(e, D, sx(e, 200), sy(e, 250));   // concave: one step only
   EXPECT_EQ(e.paso, 0);
   explora_suelta(e);
   explora_deshaz(e);
   EXPECT_EQ(e.paso, 5);
   EXPECT_EQ(num_pasos(e.explicacion), 6);
}

// ---------------------------------------------------------------------------
// Steps and panel

TEST(ExploraPasos, CuadradoYFallos)
{
   // The lesson's steps: the convexity test, every edge, the verdict.
   struct Fila {
      const char *que;
      int x0, y0, x1, y1;
      int vacio, dentro;   // the edge from which nothing is inside (-1: none)
   };
   const Fila filas[] = {
      {"cruza", 50, 200, 400, 250, -1, 1},
      {"fuera por la derecha: tE = 1/4 > tL = -1/2 en la arista 1", 350, 50, 450, 250, 1, 0},
      // With P0 = P1 every D.n is 0: P0 outside the first edge stops the loop.
      {"paralelo y fuera en la arista 0: el bucle para", 50, 50, 50, 50, 0, 0},
      {"un punto dentro", 150, 150, 150, 150, -1, 1},
   };
   for (const Fila &f : filas) {
      Caso c = caso_cuadrado();
      c.x0 = f.x0, c.y0 = f.y0, c.x1 = f.x1, c.y1 = f.y1;
      static Explicacion x;
      explica_caso(c, x);
      EXPECT_EQ(num_pasos(x), 6) << f.que;
      EXPECT_EQ(x.leccion.arista_vacio, f.vacio) << f.que;
      EXPECT_EQ(x.leccion.recorte.dentro, f.dentro) << f.que;
      EXPECT_EQ(arista_del_paso(x, 0), -1) << f.que;
      EXPECT_EQ(arista_del_paso(x, 1), 0) << f.que;
      EXPECT_EQ(arista_del_paso(x, 4), 3) << f.que;
      EXPECT_EQ(arista_del_paso(x, paso_final(x)), -1) << f.que;
   }
}

TEST(ExploraPasos, TextoNumero)
{
   char t[32];
   struct Fila {
      float v;
      const char *texto;
   };
   // The number of digits isn't fixed: 207.142853f shows eight and -8.742278e-08 seven. Whole
   // numbers carry no decimal point, and one as large as 2.5e9 goes to exponent form.
   for (Fila f : {Fila{300.0f, "300"}, Fila{0.0f, "0"}, Fila{-1.0f, "-1"}, Fila{0.71428573f, "0.71428573"},
                  Fila{207.142853f, "207.14285"}, Fila{-8.742278e-08f, "-8.742278e-08"},
                  Fila{2.5e9f, "2.5e+09"}}) {
      texto_numero(f.v, t, sizeof t);
      EXPECT_STREQ(t, f.texto);
   }
}

// The panel's lines put back together: the lesson's lines of the step, each
// cut at blanks, the continuation lines indented.
std::vector<std::string> desenvuelve(const TextoPanel &t, std::string *marcadas)
{
   std::vector<std::string> l;
   for (int i = 1; i < t.lineas; i++) {
      std::string s = t.linea[i];
      if (s.rfind("  ", 0) == 0 && !l.empty())
         l.back() += " " + s.substr(2);
      else
         l.push_back(s);
      if (marcadas && i >= t.destacada && i < t.destacada + t.destacadas)
         *marcadas += (marcadas->empty() ? "" : " ") + (s.rfind("  ", 0) == 0 ? s.substr(2) : s);
   }
   return l;
}

TEST(ExploraPasos, ElPanelEsLaLeccion)
{
   static Explicacion x;
   static TextoPanel t;
   static TextoPaso paso;
   struct Fila {
      int x0, y0, x1, y1;
   };
   const Fila filas[] = {{50, 200, 400, 250}, {350, 50, 450, 250}, {50, 50, 50, 50}, {3876, -3677, -3674, 3875},
                         {353, -352, -12, 1710}};
   for (const Fila &f : filas) {
      Caso c = caso_cuadrado();
      c.x0 = f.x0, c.y0 = f.y0, c.x1 = f.x1, c.y1 = f.y1;
      explica_caso(c, x);
      for (int s = 0; s <= paso_final(x); s++) {
         SCOPED_TRACE("paso " + std::to_string(s) + " de (" + std::to_string(f.x0) + ", " + std::to_string(f.y0) + ")");
         texto_panel(c, x, s, t);
         texto_paso_leccion(x.leccion, s, paso);
         EXPECT_EQ(std::string(t.linea[0]), "Paso " + std::to_string(s) + " de " + std::to_string(paso_final(x)));
         for (int i = 0; i < t.lineas; i++)
            EXPECT_LE(std::strlen(t.linea[i]), (size_t)CARACTERES_PANEL) << t.linea[i];
         std::string marcadas;
         std::vector<std::string> juntas = desenvuelve(t, &marcadas);
         std::vector<std::string> esperadas(paso.linea, paso.linea + paso.lineas);
         EXPECT_EQ(juntas, esperadas);
         ASSERT_GE(paso.veredicto, 0);
         EXPECT_EQ(marcadas, paso.linea[paso.veredicto]);
      }
   }
}

TEST(ExploraPasos, PanelDelCuadrado)
{
   static Explicacion x;
   static TextoPanel t;
   Caso c = caso_cuadrado();
   explica_caso(c, x);
   texto_panel(c, x, 4, t);
   // The entering edge that gives tE = 1/7, with the numbers put in.
   std::string marcadas;
   desenvuelve(t, &marcadas);
   EXPECT_EQ(marcadas, "D\xFAn = 350 > 0: potencialmente entrante; t = -(-50)/350 = 1/7 \xF7 0.142857;"
                       " tE = m\xA0x(1/7, 0) = 1/7");
   EXPECT_EQ(t.fuera, 0);
   texto_pseudocodigo(x, 4, t);
   EXPECT_EQ(t.lineas, LINEAS_PSEUDOCODIGO);
   EXPECT_EQ(t.destacada, linea_pseudocodigo(x.leccion, 4));
   EXPECT_STREQ(t.linea[t.destacada], "  si den > 0: tE = m\xA0x(tE, t)");
   // Outside from edge 1 on: that step's decision is marked as a miss.
   c.x0 = 350, c.y0 = 50, c.x1 = 450, c.y1 = 250;
   explica_caso(c, x);
   texto_panel(c, x, 2, t);
   EXPECT_EQ(t.fuera, 1);
   texto_panel(c, x, 1, t);
   EXPECT_EQ(t.fuera, 0);
   texto_panel(c, x, 5, t);
   EXPECT_EQ(t.fuera, 1);
   // The float PE truncates to row 99, the exact one (drawn) is on row 100:
   // the verdict says which is drawn.
   c.x0 = 353, c.y0 = -352, c.x1 = -12, c.y1 = 1710;
   explica_caso(c, x);
   texto_panel(c, x, 5, t);
   std::vector<std::string> juntas = desenvuelve(t, nullptr);
   EXPECT_NE(std::find(juntas.begin(), juntas.end(),
                       "Se dibujan los puntos exactos: los del programa, truncados, dar\xA1" "an otros p\xA1xeles."),
             juntas.end());
}

TEST(ExploraPasos, PanelDeUnPoligonoConcavo)
{
   static Explicacion x;
   static TextoPanel t;
   Caso c = caso_cuadrado();
   caso_mueve_vertice(c, 1, 200, 250);
   explica_caso(c, x);
   EXPECT_EQ(num_pasos(x), 1);
   texto_panel(c, x, 0, t);
   EXPECT_EQ(t.fuera, 1);
   std::string marcadas;
   desenvuelve(t, &marcadas);
   EXPECT_EQ(marcadas, "El pol\xA1gono ha de ser convexo. (El giro cambia de signo en v2.)");
}

// ---------------------------------------------------------------------------
// Files

struct Carpeta {
   // A temporary folder that lives as long as the object. The destructor deletes it with all it
   // holds, so a copy of the object would remove the same folder from under the first.
   std::string ruta;
   Carpeta()
   {
      // mkdtemp writes the generated name over the six X, so this has to be a writable array and
      // not a pointer to a literal.
      char plantilla[] = "/tmp/explora_prueba_XXXXXX";
      ruta = mkdtemp(plantilla);
   }
   ~Carpeta() { std::system(("rm -rf '" + ruta + "'").c_str()); }
   std::string en(const char *nombre) const { return ruta + "/" + nombre; }
   // Replaces a file of that name; the text is written as it stands, with no newline added.
   void pon(const char *nombre, const char *texto) const
   {
      FILE *f = std::fopen(en(nombre).c_str(), "wb");
      std::fputs(texto, f);
      std::fclose(f);
   }
   std::string lee(const char *nombre) const
   {
      std::string s;
      FILE *f = std::fopen(en(nombre).c_str(), "rb");
      // A missing file gives a text of its own, so it can't be taken for an empty file in a
      // comparison.
      if (!f) return "(no está)";
      // An int, so that EOF stays distinct from a byte 0xFF.
      int ch;
      while ((ch = std::fgetc(f)) != EOF) s += (char)ch;
      std::fclose(f);
      return s;
   }
};

// "Todos los pasos": the names (two digits at least, one slash), the folder
// made when missing and refused when it is something else, every step's
// slide written, then the animation with a frame for each step.
TEST(ExploraFicheros, TodosLosPasos)
{
   Carpeta d;
   std::vector<std::string> n = nombres_de_pasos((d.ruta + "/").c_str(), 3);
   EXPECT_EQ(n, (std::vector<std::string>{d.en("paso_00.png"), d.en("paso_01.png"), d.en("paso_02.png"),
                                           d.en("pasos_animados.png")}));
   EXPECT_EQ(nombres_de_pasos("x", 101)[100], "x/paso_100.png");
   char motivo[TAM_MOTIVO];
   std::string carpeta = d.en("diapos");
   ASSERT_EQ(prepara_carpeta(carpeta.c_str(), motivo, sizeof motivo), 1) << motivo;
   struct stat st;
   ASSERT_EQ(stat(carpeta.c_str(), &st), 0);
   EXPECT_TRUE(S_ISDIR(st.st_mode));
   EXPECT_EQ(prepara_carpeta(carpeta.c_str(), motivo, sizeof motivo), 1) << motivo;   // there already
   d.pon("fichero", "x");
   EXPECT_EQ(prepara_carpeta(d.en("fichero").c_str(), motivo, sizeof motivo), 0);
   EXPECT_NE(std::string(motivo).find("no es una carpeta"), std::string::npos) << motivo;
   EXPECT_EQ(prepara_carpeta(d.en("no/hay").c_str(), motivo, sizeof motivo), 0);
   EXPECT_NE(std::string(motivo).find("No se puede crear la carpeta"), std::string::npos) << motivo;

   prepara_allegro_sin_pantalla();
   PALETTE paleta;
   prepara_paleta_trabajo(paleta);
   set_palette(paleta);
   static Lienzos lienzos = {nullptr, nullptr};
   ASSERT_TRUE(prepara_lienzos(lienzos, &fuente_de_datos()));
   Disposicion dis = disposicion_de(1024, 768);
   BITMAP *marco = create_bitmap_ex(8, 1024, 768);
   static EstadoExplora e;
   explora_empieza(e, caso_cuadrado(), 0);
   int pasos = num_pasos(e.explicacion);
   std::vector<std::string> nombres = nombres_de_pasos(carpeta.c_str(), pasos);
   std::vector<Destino> destinos(nombres.size());
   for (size_t i = 0; i < nombres.size(); i++)
      ASSERT_EQ(examina_para_guardar(nombres[i].c_str(), destinos[i], motivo, sizeof motivo), 1) << motivo;
   EXPECT_EQ(guarda_pasos(e, dis, &fuente_de_datos(), lienzos, marco, paleta, nombres, destinos, motivo,
                          sizeof motivo), pasos) << motivo;
   for (const std::string &nombre : nombres) EXPECT_EQ(access(nombre.c_str(), R_OK), 0) << nombre;
   // The animation's acTL says one frame a step.
   FILE *f = std::fopen(nombres.back().c_str(), "rb");
   ASSERT_NE(f, nullptr);
   unsigned char cabeza[8 + 25 + 20];
   ASSERT_EQ(std::fread(cabeza, 1, sizeof cabeza, f), sizeof cabeza);
   std::fclose(f);
   ASSERT_EQ(std::memcmp(cabeza + 8 + 25 + 4, "acTL", 4), 0);
   int cuadros = (cabeza[41] << 24) | (cabeza[42] << 16) | (cabeza[43] << 8) | cabeza[44];
   EXPECT_EQ(cuadros, pasos);
   // Too few names: nothing written, the reason said.
   nombres.pop_back();
   EXPECT_EQ(guarda_pasos(e, dis, &fuente_de_datos(), lienzos, marco, paleta, nombres, destinos, motivo,
                          sizeof motivo), -1);
   EXPECT_NE(std::string(motivo).find("Faltan nombres"), std::string::npos) << motivo;
   destroy_bitmap(marco);
}

TEST(ExploraFicheros, GuardarYVolverALeer)
{
   Carpeta d;
   Caso c = caso_cuadrado();
   caso_inserta_vertice(c, 1, 320, 200);
   char motivo[TAM_MOTIVO];
   ASSERT_EQ(guarda_caso(d.en("caso.txt").c_str(), c, motivo, sizeof motivo), 1) << motivo;
   // Reading into an empty case means that an equal result can only come from the file.
   Caso leido = caso_vacio();
   ASSERT_EQ(lee_caso(d.en("caso.txt").c_str(), leido, motivo, sizeof motivo), 1) << motivo;
   EXPECT_TRUE(casos_iguales(leido, c));
   // Overwriting leaves no temporary behind.
   ASSERT_EQ(guarda_caso(d.en("caso.txt").c_str(), caso_cuadrado(), motivo, sizeof motivo), 1);
   EXPECT_EQ(d.lee("caso.txt"), "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n");
   std::string listado;
   // -A lists names that begin with a dot too, so a hidden temporary would show; the listing has
   // to be the single saved file.
   FILE *ls = popen(("ls -A '" + d.ruta + "'").c_str(), "r");
   char linea[256];
   while (std::fgets(linea, sizeof linea, ls)) listado += linea;
   pclose(ls);
   EXPECT_EQ(listado, "caso.txt\n");
}

TEST(ExploraFicheros, UnaEscrituraFallidaDicePorQueYNoTocaNada)
{
   Carpeta d;
   d.pon("viejo.txt", "viejo");
   mkdir(d.en("carpeta").c_str(), 0755);
   char motivo[TAM_MOTIVO];
   struct Fila {
      std::string nombre, motivo;
   };
   const Fila filas[] = {
      {d.en("carpeta"), "No se puede guardar " + d.en("carpeta") + ": es un directorio."},
      {d.en("no_hay/caso.txt"), "No se puede guardar " + d.en("no_hay/caso.txt") + ": no existe."},
   };
   for (const Fila &f : filas) {
      EXPECT_EQ(guarda_caso(f.nombre.c_str(), caso_cuadrado(), motivo, sizeof motivo), 0) << f.nombre;
      EXPECT_EQ(std::string(motivo), f.motivo);
   }
   EXPECT_EQ(d.lee("viejo.txt"), "viejo");
}

TEST(ExploraFicheros, MotivosDeUnFicheroMalo)
{
   Carpeta d;
   struct Fila {
      const char *texto, *motivo;
   };
   const Fila filas[] = {
      // The texts are the core's, and the numbers are read as recorta and the
      // page read them: a number is its whole word, "1x0" is a fault.
      {"5\n100 100\n300 1x0\n", "M, l\xA1nea 3, columna 5: \"1x0\" no es un n\xA3mero entero."},
      {"4\n0 0 08 0\n0 8 0 0\n1 1 2 2\n", "M, l\xA1nea 2, columna 5: \"08\" no es un n\xA3mero entero."},
      {"", "M: el fichero est\xA0 vac\xA1o: no tiene ning\xA3n n\xA3mero."},
      {"3\n1 1\n2 2\n", "M, l\xA1nea 4, columna 1: faltan v\x82rtices: la cuenta dice 3 y el fichero"
                       " acaba tras 2 pares."},
      {"501\n", "M, l\xA1nea 1, columna 1: la cuenta de v\x82rtices es 501; el m\xA0ximo es 500."},
      {"-1\n", "M, l\xA1nea 1, columna 1: la cuenta de v\x82rtices es -1; no puede ser negativa."},
   };
   for (const Fila &f : filas) {
      d.pon("malo.txt", f.texto);
      std::string nombre = d.en("malo.txt");
      std::string esperado = f.motivo;
      esperado.replace(0, 1, nombre);
      Caso c = caso_cuadrado();
      char motivo[TAM_MOTIVO];
      EXPECT_EQ(lee_caso(nombre.c_str(), c, motivo, sizeof motivo), 0) << f.texto;
      EXPECT_EQ(std::string(motivo), esperado);
      EXPECT_TRUE(casos_iguales(c, caso_cuadrado()));
   }
   // A file recorta reads, the workbench reads with the same numbers (and
   // so does the main program's loader).
   d.pon("octal.txt", "4\n0 0 010 0\n0 0x8 0 0\n1 1 2 2 fin\n");
   {
      Caso c = caso_cuadrado();
      char motivo[TAM_MOTIVO] = "";
      ASSERT_EQ(lee_caso(d.en("octal.txt").c_str(), c, motivo, sizeof motivo), 1) << motivo;
      ASSERT_EQ(carga_poligono(d.en("octal.txt").c_str()), 1);
      EXPECT_TRUE(casos_iguales(c, caso_de(poligono, segmento)));
   }
   Caso c = caso_cuadrado();
   char motivo[TAM_MOTIVO];
   EXPECT_EQ(lee_caso(d.en("no_existe.txt").c_str(), c, motivo, sizeof motivo), 0);
   EXPECT_EQ(std::string(motivo), "No se puede leer " + d.en("no_existe.txt") + ": no existe.");
}

// A socket bound at `ruta` (its descriptor; the socket file stays after it).
int socket_en(const std::string &ruta)
{
   int fd = socket(AF_UNIX, SOCK_STREAM, 0);
   sockaddr_un dir = {};
   dir.sun_family = AF_UNIX;
   std::snprintf(dir.sun_path, sizeof dir.sun_path, "%s", ruta.c_str());
   EXPECT_EQ(bind(fd, (sockaddr *)&dir, sizeof dir), 0) << ruta;
   return fd;
}

std::string tipo_de(const std::string &ruta)
{
   struct stat st;
   if (lstat(ruta.c_str(), &st) != 0) return "nada";
   if (S_ISLNK(st.st_mode)) return "enlace";
   if (S_ISREG(st.st_mode)) return "fichero";
   if (S_ISDIR(st.st_mode)) return "carpeta";
   if (S_ISFIFO(st.st_mode)) return "fifo";
   if (S_ISCHR(st.st_mode)) return "dispositivo";
   if (S_ISSOCK(st.st_mode)) return "socket";
   return "otro";
}

std::vector<std::string> temporales_en(const std::string &carpeta)
{
   std::vector<std::string> t;
   for (const std::string &n : nombres_en(carpeta))
      if (n.rfind(".explora-", 0) == 0) t.push_back(n);
   return t;
}

const char *const CUADRADO = "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n";

// Every kind of entry at the name "Guardar" is given: only a regular file
// (or one a link leads to, the link kept) is replaced; the rest is refused
// with the reason and left as it was, and no temporary stays.
TEST(ExploraFicheros, QueSePuedeReemplazarAlGuardar)
{
   Carpeta d;
   d.pon("viejo.txt", "viejo\n");
   d.pon("lejos.txt", "lejos\n");
   ASSERT_EQ(symlink("lejos.txt", d.en("enlace.txt").c_str()), 0);
   ASSERT_EQ(symlink("no_hay.txt", d.en("roto.txt").c_str()), 0);
   ASSERT_EQ(mkfifo(d.en("tubo").c_str(), 0644), 0);
   int sock = socket_en(d.en("enchufe"));
   ASSERT_EQ(mkdir(d.en("carpeta").c_str(), 0755), 0);
   ASSERT_EQ(symlink("carpeta", d.en("a_carpeta").c_str()), 0);
   ASSERT_EQ(symlink("tubo", d.en("a_tubo").c_str()), 0);
   struct Fila {
      std::string nombre;
      int guarda;
      std::string motivo;           // the reason of a refusal
      std::string tipo_despues;     // what is at the name afterwards
      const char *donde_va;         // the file that holds the case afterwards, or nullptr
   };
   const std::string no = "No se puede guardar ";
   const Fila filas[] = {
      {d.en("nuevo.txt"), 1, "", "fichero", "nuevo.txt"},
      {d.en("viejo.txt"), 1, "", "fichero", "viejo.txt"},
      {d.en("enlace.txt"), 1, "", "enlace", "lejos.txt"},
      {d.en("roto.txt"), 0, no + d.en("roto.txt") + ": es un enlace simb\xA2lico que no lleva a ning\xA3n fichero (no existe).",
       "enlace", nullptr},
      {d.en("tubo"), 0, no + d.en("tubo") + ": es una tuber\xA1" "a con nombre (FIFO); s\xA2lo se guarda en un fichero normal.",
       "fifo", nullptr},
      {"/dev/null", 0, no + "/dev/null: es un dispositivo; s\xA2lo se guarda en un fichero normal.", "dispositivo",
       nullptr},
      {d.en("enchufe"), 0, no + d.en("enchufe") + ": es un socket; s\xA2lo se guarda en un fichero normal.", "socket",
       nullptr},
      {d.en("carpeta"), 0, no + d.en("carpeta") + ": es un directorio.", "carpeta", nullptr},
      {d.en("a_carpeta"), 0, no + d.en("a_carpeta") + ": es un enlace simb\xA2lico que lleva a un directorio; s\xA2lo se"
       " guarda en un fichero normal.", "enlace", nullptr},
      {d.en("a_tubo"), 0, no + d.en("a_tubo") + ": es un enlace simb\xA2lico que lleva a una tuber\xA1" "a con nombre"
       " (FIFO); s\xA2lo se guarda en un fichero normal.", "enlace", nullptr},
   };
   for (const Fila &f : filas) {
      SCOPED_TRACE(f.nombre);
      char motivo[TAM_MOTIVO] = "";
      EXPECT_EQ(guarda_caso(f.nombre.c_str(), caso_cuadrado(), motivo, sizeof motivo), f.guarda) << motivo;
      if (!f.guarda) {
         EXPECT_EQ(std::string(motivo), f.motivo);
      }
      EXPECT_EQ(tipo_de(f.nombre), f.tipo_despues);
      if (f.donde_va) {
         EXPECT_EQ(d.lee(f.donde_va), CUADRADO);
      }
      EXPECT_EQ(temporales_en(d.ruta), std::vector<std::string>());
   }
   EXPECT_EQ(tipo_de(d.en("no_hay.txt")), "nada");   // the dangling link made nothing
   // The picture goes by the same rule.
   prepara_allegro_sin_pantalla();
   BITMAP *b = create_bitmap_ex(8, 8, 8);
   clear_to_color(b, 3);
   PALETTE pal;
   get_palette(pal);
   for (const Fila &f : filas) {
      SCOPED_TRACE(f.nombre);
      char motivo[TAM_MOTIVO] = "";
      EXPECT_EQ(guarda_png(f.nombre.c_str(), b, pal, motivo, sizeof motivo), f.guarda) << motivo;
      if (!f.guarda) {
         EXPECT_EQ(std::string(motivo), f.motivo);
      }
      EXPECT_EQ(tipo_de(f.nombre), f.tipo_despues);
      if (f.donde_va) {
         EXPECT_EQ(d.lee(f.donde_va).substr(0, 4), "\x89PNG");
      }
   }
   destroy_bitmap(b);
   close(sock);
}

// Open, "Guardar" with no edit: the file comes back as it was, numbers in
// decimal with their values, what follows the segment byte for byte, its
// permissions kept.
TEST(ExploraFicheros, GuardarSinCambiosDejaElFicheroComoEstaba)
{
   struct Fila {
      const char *que, *texto, *escrito;
   };
   const Fila filas[] = {
      {"notes after the segment", "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n"
       "% notas: el segmento entra por la izquierda\ny sale por la derecha\n",
       "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n"
       "% notas: el segmento entra por la izquierda\ny sale por la derecha\n"},
      {"above 2^24, not rounded", "4\n0 0 16777217 0\n0 16777217\n0 0\n-16777217 3 16777217 5\n",
       "4\n0 0\n16777217 0\n0 16777217\n0 0\n-16777217 3\n16777217 5\n"},
      {"no line break at the end", "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 2", "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 2"},
      {"octal and hexadecimal come back in decimal", "4\n0x10 0 010 0\n0 0X1f\n0 0\n1 1\n2 -0x2 fin\n",
       "4\n16 0\n8 0\n0 31\n0 0\n1 1\n2 -2 fin\n"},
      {"words stuck to the last number", "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 2abc\n", "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 2abc\n"},
      {"a digit after an octal number stays apart", "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 0178\n",
       "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 15 8\n"},
   };
   for (const Fila &f : filas) {
      SCOPED_TRACE(f.que);
      Carpeta d;
      d.pon("caso.txt", f.texto);
      ASSERT_EQ(chmod(d.en("caso.txt").c_str(), 0600), 0);
      Caso c = caso_vacio();
      OrigenCaso o = origen_vacio();
      char motivo[TAM_MOTIVO] = "";
      ASSERT_EQ(lee_caso_y_origen(d.en("caso.txt").c_str(), c, o, motivo, sizeof motivo), 1) << motivo;
      Destino destino;
      ASSERT_EQ(examina_para_guardar(d.en("caso.txt").c_str(), destino, motivo, sizeof motivo), 1);
      EXPECT_EQ(cambiado_desde(o, d.en("caso.txt").c_str(), d.en("caso.txt").c_str(), destino), 0);
      PreguntasReemplazo p = preguntas_reemplazo(d.en("caso.txt").c_str(), destino, 0);
      ASSERT_EQ(p.cuantas, 1);
      EXPECT_EQ(std::string(p.texto[0]), d.en("caso.txt") + " ya existe. \xA8Reemplazarlo?");
      ASSERT_EQ(guarda_caso_en(destino, d.en("caso.txt").c_str(), c, o, motivo, sizeof motivo), 1) << motivo;
      EXPECT_EQ(d.lee("caso.txt"), f.escrito);
      struct stat st;
      ASSERT_EQ(stat(d.en("caso.txt").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      // Read again, the same case; saved again, the same bytes.
      Caso otra = caso_vacio();
      OrigenCaso o2 = origen_vacio();
      ASSERT_EQ(lee_caso_y_origen(d.en("caso.txt").c_str(), otra, o2, motivo, sizeof motivo), 1) << motivo;
      EXPECT_TRUE(casos_iguales(otra, c));
      EXPECT_EQ(o2.cola, o.cola);
      EXPECT_EQ(temporales_en(d.ruta), std::vector<std::string>());
   }
}

// The segment's ends are the file's integers, not floats: 2^24 + 1 stays.
TEST(ExploraFicheros, ExtremosEnterosSinRedondeo)
{
   Carpeta d;
   d.pon("grande.txt", "4\n0 0\n9 0\n0 9\n0 0\n16777217 -16777217\n2147483647 -2147483648\n");
   Caso c = caso_vacio();
   char motivo[TAM_MOTIVO] = "";
   ASSERT_EQ(lee_caso(d.en("grande.txt").c_str(), c, motivo, sizeof motivo), 1) << motivo;
   EXPECT_EQ(c.x0, 16777217);
   EXPECT_EQ(c.y0, -16777217);
   EXPECT_EQ(c.x1, 2147483647);
   EXPECT_EQ(c.y1, (int32_t)-2147483648LL);
}

// Where the numbers end, as the reader's "%i" mode takes them.
TEST(ExploraFicheros, FinDeLosNumeros)
{
   struct Fila {
      const char *texto;
      long long cuantos;
      size_t fin;
   };
   const Fila filas[] = {
      {"1 2 3", 3, 5}, {"  -12\n+7 x", 2, 8}, {"0x1Fg", 1, 4}, {"08", 1, 1}, {"08", 2, 2},
      {"0xg", 1, 2}, {"1 2", 5, 3}, {"12abc", 1, 2},
   };
   for (const Fila &f : filas)
      EXPECT_EQ(fin_de_los_numeros(f.texto, std::strlen(f.texto), f.cuantos), f.fin) << f.texto;
}

// The questions before a write over a file with other names, a read-only
// one, one changed since it was opened; and what each write does.
// Before "Todos los pasos" writes over pictures already there: how many,
// then how many of those are read-only; nothing asked over free places.
TEST(ExploraFicheros, PreguntasAntesDeReemplazarVarias)
{
   Destino libre = {}, fichero = {}, de_lectura = {};
   libre.clase = DESTINO_LIBRE;
   fichero.clase = DESTINO_FICHERO;
   de_lectura.clase = DESTINO_FICHERO;
   de_lectura.solo_lectura = 1;
   EXPECT_EQ(preguntas_reemplazo_varias({libre, libre}).cuantas, 0);
   PreguntasReemplazo p = preguntas_reemplazo_varias({libre, fichero, de_lectura, fichero});
   ASSERT_EQ(p.cuantas, 2);
   EXPECT_EQ(std::string(p.texto[0]), "En la carpeta ya hay 3 de estas im\xA0genes. \xA8Reemplazarlas?");
   EXPECT_EQ(std::string(p.texto[1]), "1 de ellas son de s\xA2lo lectura. \xA8Reemplazarlas tambi\x82n?");
   p = preguntas_reemplazo_varias({fichero});
   ASSERT_EQ(p.cuantas, 1);
   EXPECT_EQ(std::string(p.texto[0]), "En la carpeta ya hay 1 de estas im\xA0genes. \xA8Reemplazarlas?");
}

TEST(ExploraFicheros, PreguntasAntesDeReemplazar)
{
   Carpeta d;
   d.pon("caso.txt", CUADRADO);
   const std::string caso = d.en("caso.txt");
   Caso c = caso_vacio();
   OrigenCaso o = origen_vacio();
   char motivo[TAM_MOTIVO] = "";
   ASSERT_EQ(lee_caso_y_origen(caso.c_str(), c, o, motivo, sizeof motivo), 1) << motivo;
   caso_mueve_extremo(c, 1, 60, 330);
   const std::string movido = "5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n60 330\n";

   // Another name for the same file: said, and only this name gets the new case.
   ASSERT_EQ(link(caso.c_str(), d.en("otro_nombre.txt").c_str()), 0);
   Destino destino;
   ASSERT_EQ(examina_para_guardar(caso.c_str(), destino, motivo, sizeof motivo), 1);
   PreguntasReemplazo p = preguntas_reemplazo(caso.c_str(), destino, cambiado_desde(o, caso.c_str(), caso.c_str(), destino));
   ASSERT_EQ(p.cuantas, 1);
   EXPECT_EQ(std::string(p.texto[0]), caso + " ya existe. Tiene otros nombres (enlaces duros): s\xA2lo \x82ste tendr\xA0"
             " lo nuevo; los otros se quedan con el contenido anterior. \xA8Reemplazarlo?");
   ASSERT_EQ(guarda_caso_en(destino, caso.c_str(), c, o, motivo, sizeof motivo), 1) << motivo;
   EXPECT_EQ(d.lee("caso.txt"), movido);
   EXPECT_EQ(d.lee("otro_nombre.txt"), CUADRADO);

   // Read-only: said, and asked twice; its mode stays.
   ASSERT_EQ(chmod(caso.c_str(), 0444), 0);
   ASSERT_EQ(examina_para_guardar(caso.c_str(), destino, motivo, sizeof motivo), 1);
   EXPECT_EQ(cambiado_desde(o, caso.c_str(), caso.c_str(), destino), 0);   // a change of mode is no change of content
   p = preguntas_reemplazo(caso.c_str(), destino, 0);
   ASSERT_EQ(p.cuantas, 2);
   EXPECT_EQ(std::string(p.texto[0]), caso + " ya existe. Es de s\xA2lo lectura. \xA8Reemplazarlo?");
   EXPECT_EQ(std::string(p.texto[1]), caso + " es de s\xA2lo lectura. \xA8Reemplazarlo de todos modos?");
   caso_mueve_extremo(c, 1, 61, 330);
   ASSERT_EQ(guarda_caso_en(destino, caso.c_str(), c, o, motivo, sizeof motivo), 1) << motivo;
   struct stat st;
   ASSERT_EQ(stat(caso.c_str(), &st), 0);
   EXPECT_EQ(st.st_mode & 07777, 0444u);
   ASSERT_EQ(chmod(caso.c_str(), 0644), 0);

   // Changed by someone else since it was saved: said before replacing.
   d.pon("caso.txt", "4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 2\n% de otra ventana\n");
   ASSERT_EQ(examina_para_guardar(caso.c_str(), destino, motivo, sizeof motivo), 1);
   ASSERT_EQ(cambiado_desde(o, caso.c_str(), caso.c_str(), destino), 1);
   p = preguntas_reemplazo(caso.c_str(), destino, 1);
   ASSERT_EQ(p.cuantas, 1);
   EXPECT_EQ(std::string(p.texto[0]), caso + " ya existe. El fichero ha cambiado desde que se abri\xA2. \xA8Reemplazarlo?");
   // A name other than the opened one is not that file.
   d.pon("ajeno.txt", "ajeno\n");
   Destino ajeno;
   ASSERT_EQ(examina_para_guardar(d.en("ajeno.txt").c_str(), ajeno, motivo, sizeof motivo), 1);
   EXPECT_EQ(cambiado_desde(o, caso.c_str(), d.en("ajeno.txt").c_str(), ajeno), 0);

   // Changed again after the question: the write refuses, the other content stays.
   d.pon("caso.txt", "otra cosa, m\xA0s larga\n");
   EXPECT_EQ(guarda_caso_en(destino, caso.c_str(), c, o, motivo, sizeof motivo), 0);
   EXPECT_EQ(std::string(motivo), "No se puede guardar " + caso + ": ha cambiado mientras se guardaba; no se reemplaza.");
   EXPECT_EQ(d.lee("caso.txt"), "otra cosa, m\xA0s larga\n");
   EXPECT_EQ(temporales_en(d.ruta), std::vector<std::string>());

   // A link to a regular file: where it leads is named.
   ASSERT_EQ(symlink("caso.txt", d.en("enlace.txt").c_str()), 0);
   ASSERT_EQ(examina_para_guardar(d.en("enlace.txt").c_str(), destino, motivo, sizeof motivo), 1);
   p = preguntas_reemplazo(d.en("enlace.txt").c_str(), destino, 0);
   char real[4096];
   ASSERT_NE(realpath(caso.c_str(), real), nullptr);
   EXPECT_EQ(std::string(p.texto[0]), d.en("enlace.txt") + " ya existe. Es un enlace simb\xA2lico: se reemplaza el"
             " fichero al que lleva, " + real + ". \xA8Reemplazarlo?");
   // Nothing there: no question.
   ASSERT_EQ(examina_para_guardar(d.en("libre.txt").c_str(), destino, motivo, sizeof motivo), 1);
   EXPECT_EQ(preguntas_reemplazo(d.en("libre.txt").c_str(), destino, 0).cuantas, 0);
}

// A temporary left by a killed save (".explora-" and six characters) older
// than a day goes at the next save beside it; a fresh one (a save in
// progress elsewhere) stays.
TEST(ExploraFicheros, GuardarQuitaTemporalesAbandonados)
{
   Carpeta d;
   d.pon(".explora-Ab12Cd", "");
   d.pon(".explora-Ef34Gh", "");
   const timespec hace_dos_dias[2] = {{time(nullptr) - 2 * 86400, 0}, {time(nullptr) - 2 * 86400, 0}};
   ASSERT_EQ(utimensat(AT_FDCWD, d.en(".explora-Ab12Cd").c_str(), hace_dos_dias, 0), 0);
   char motivo[TAM_MOTIVO] = "";
   ASSERT_EQ(guarda_caso(d.en("caso.txt").c_str(), caso_cuadrado(), motivo, sizeof motivo), 1) << motivo;
   EXPECT_EQ(nombres_en(d.ruta), (std::vector<std::string>{".explora-Ef34Gh", "caso.txt"}));
}

}  // namespace

// An exercise's code opens its case where no file has that name; a file
// of that name is read as a file; junk is neither.
TEST(ExploraFicheros, CodigoDeEjercicio)
{
   Carpeta d;
   Caso c = caso_vacio();
   static Ejercicio e;
   ASSERT_EQ(genera_ejercicio(FAMILIA_CRUZA, 3, e), 1);
   ASSERT_EQ(caso_de_ejercicio(d.en("cruza-3").c_str(), c), 0);   // a path, not a code
   char anterior[4096];
   ASSERT_NE(getcwd(anterior, sizeof anterior), nullptr);
   ASSERT_EQ(chdir(d.ruta.c_str()), 0);
   EXPECT_EQ(caso_de_ejercicio("cruza-3", c), 1);
   EXPECT_EQ(c.x0, e.x0);
   EXPECT_EQ(c.y1, e.y1);
   EXPECT_EQ(c.p.num_vertices, e.p.num_vertices);
   for (int i = 0; i < e.p.num_vertices; i++) EXPECT_EQ(c.p.x[i], e.p.x[i]);
   for (const char *malo : {"cruza-", "nada-3", "cruza-03", "cruza-3x", ""}) {
      Caso sin = caso_vacio();
      EXPECT_EQ(caso_de_ejercicio(malo, sin), 0) << malo;
   }
   // A file with that name wins.
   FILE *f = std::fopen("cruza-3", "w");
   ASSERT_NE(f, nullptr);
   std::fputs("5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n", f);
   std::fclose(f);
   Caso otro = caso_vacio();
   EXPECT_EQ(caso_de_ejercicio("cruza-3", otro), 0);
   EXPECT_EQ(chdir(anterior), 0);
}

// "F" fits the case: the triangle sample at 1x in the 1024 x 768 window,
// every vertex and endpoint inside the viewport; from any zoom and scroll.
TEST(ExploraVista, EncuadrarMuestraElCaso)
{
   static EstadoExplora e;
   Caso c = caso_vacio();
   c.p = hace_poligono({200, 100, 350, 350, 50, 350, 200, 100});
   c.x0 = 0;
   c.y0 = 300;
   c.x1 = 400;
   c.y1 = 200;
   explora_empieza(e, c, 0);
   Disposicion d = disposicion_de(1024, 768);
   for (int zoom : {1, 8}) {
      e.vista = {zoom, 1500, 1500};
      explora_encuadra(e, d);
      EXPECT_EQ(e.vista.zoom, 1);
      for (int i = 0; i < 4; i++) {
         float sx = lienzo_a_vista_x(e.vista, d, (float)c.p.x[i]), sy = lienzo_a_vista_y(e.vista, d, (float)c.p.y[i]);
         EXPECT_TRUE(dentro_de(d.visor, (int)sx, (int)sy)) << i << ": " << sx << "," << sy;
      }
   }
   // A small case is seen larger.
   c.p = hace_poligono({600, 600, 640, 600, 640, 640, 600, 640, 600, 600});
   c.x0 = 590;
   c.y0 = 620;
   c.x1 = 650;
   c.y1 = 630;
   explora_empieza(e, c, 0);
   explora_encuadra(e, d);
   EXPECT_EQ(e.vista.zoom, 8);
   EXPECT_TRUE(dentro_de(d.visor, (int)lienzo_a_vista_x(e.vista, d, 590), (int)lienzo_a_vista_y(e.vista, d, 620)));
   EXPECT_TRUE(dentro_de(d.visor, (int)lienzo_a_vista_x(e.vista, d, 650), (int)lienzo_a_vista_y(e.vista, d, 630)));
}

// The step chosen stays through an edit that passes through a concave state
// (which has step 0 only), and it is the nearest one the case has when it
// has fewer.
TEST(ExploraEdicion, ElPasoElegidoVuelveTrasUnEstadoConcavo)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   explora_paso(e, BOTON_FINAL);
   explora_paso(e, BOTON_ANTERIOR);
   ASSERT_EQ(e.paso, 4);
   // v1 dragged into the square (concave) and back out (convex again).
   explora_baja(e, D, sx(e, 300), sy(e, 100), 1);
   explora_mueve(e, D, sx(e, 200), sy(e, 250));
   EXPECT_EQ(e.paso, 0);
   explora_mueve(e, D, sx(e, 310), sy(e, 90));
   explora_suelta(e);
   ASSERT_TRUE(e.explicacion.leccion.convexidad.convexo);
   EXPECT_EQ(e.paso, 4);
   // Stepping back chooses anew.
   explora_paso(e, BOTON_INICIO);
   explora_baja(e, D, sx(e, 310), sy(e, 90), 1);
   explora_mueve(e, D, sx(e, 305), sy(e, 95));
   explora_suelta(e);
   EXPECT_EQ(e.paso, 0);
}

// "Reproducir": a beat is the next step, up to the verdict; with practice
// on, a beat at an open question waits.
TEST(ExploraPasos, ReproducirHastaElVeredicto)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   int latidos = 0;
   while (explora_reproduce(e)) ASSERT_LT(++latidos, 10);
   EXPECT_EQ(e.paso, 5);
   EXPECT_EQ(latidos, 4);   // the fifth beat reached the verdict
   explora_paso(e, BOTON_INICIO);
   explora_practica(e, 1);
   EXPECT_EQ(explora_reproduce(e), 1);
   EXPECT_EQ(e.paso, 1);
   EXPECT_EQ(explora_reproduce(e), 1);   // the decision of edge 0 is open
   EXPECT_EQ(e.paso, 1);
   explora_ver_paso(e);
   EXPECT_EQ(explora_reproduce(e), 1);
   EXPECT_EQ(e.paso, 2);
}

// "Zoom +" and "Zoom -" keep the case's middle where it is while it is in
// view; with the case out of view, the viewport's middle.
TEST(ExploraVista, LosBotonesDeZoomGuardanElCaso)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   // The box of the square and its segment: 50 .. 400 x 100 .. 300, middle (225, 200).
   e.vista = {2, 200, 125};
   float x = lienzo_a_vista_x(e.vista, D, 225), y = lienzo_a_vista_y(e.vista, D, 200);
   explora_zoom_de_boton(e, D, 4);
   EXPECT_EQ(e.vista.zoom, 4);
   EXPECT_NEAR(lienzo_a_vista_x(e.vista, D, 225), x, 4);
   EXPECT_NEAR(lienzo_a_vista_y(e.vista, D, 200), y, 4);
   explora_zoom_de_boton(e, D, 2);
   EXPECT_NEAR(lienzo_a_vista_x(e.vista, D, 225), x, 4);
   // Out of view: about the viewport's middle, as before.
   e.vista = {1, 1200, 1200};
   int sx = (D.visor.x1 + D.visor.x2) / 2, sy = (D.visor.y1 + D.visor.y2) / 2, cx, cy;
   vista_a_lienzo(e.vista, D, sx, sy, cx, cy);
   explora_zoom_de_boton(e, D, 2);
   int cx2, cy2;
   vista_a_lienzo(e.vista, D, sx, sy, cx2, cy2);
   EXPECT_EQ(cx2, cx);
   EXPECT_EQ(cy2, cy);
}

// ---------------------------------------------------------------------------
// Below 1x

// At 1/2x and 1/4x each screen pixel is a block of r x r canvas pixels:
// the pixel under it is the block's corner, exactly, held to the canvas at
// its edges; a canvas pixel's screen point lies in the block that holds it.
TEST(ExploraVista, PantallaYLienzoPorDebajoDe1x)
{
   ASSERT_EQ(D.visor.x2 - D.visor.x1 + 1, 661);
   ASSERT_EQ(D.visor.y2 - D.visor.y1 + 1, 645);
   for (int r : {2, 4}) {
      SCOPED_TRACE(r);
      Vista v = {1, 100, 60, r};
      EXPECT_EQ(vista_ancho(v, D), 661 * r);
      EXPECT_EQ(vista_alto(v, D), 645 * r);
      for (int i = 0; i < 661; i++) {
         int cx, cy;
         vista_a_lienzo(v, D, D.visor.x1 + i, D.visor.y1 + i % 645, cx, cy);
         ASSERT_EQ(cx, std::min(100 + i * r, 2047)) << i;
         ASSERT_EQ(cy, std::min(60 + (i % 645) * r, 2047)) << i;
      }
      // Left of and above the viewport: the blocks before it, then the
      // canvas's first pixel.
      int cx, cy;
      vista_a_lienzo(v, D, D.visor.x1 - 1, D.visor.y1 - 3, cx, cy);
      EXPECT_EQ(cx, 100 - r);
      EXPECT_EQ(cy, 60 - 3 * r);
      vista_a_lienzo(v, D, D.visor.x1 - 100, D.visor.y1 - 100, cx, cy);
      EXPECT_EQ(cx, 0);
      EXPECT_EQ(cy, 0);
      // The canvas's last pixel: the block at 1947 / r screen pixels in.
      vista_a_lienzo(v, D, D.visor.x1 + 1947 / r, D.visor.y1 + 1987 / r, cx, cy);
      EXPECT_EQ(cx, 100 + 1947 / r * r);
      EXPECT_EQ(cy, 60 + 1987 / r * r);
      for (int c = 100; c < 100 + 8 * r; c++) {
         int s = (int)std::floor(lienzo_a_vista_x(v, D, (float)c));
         EXPECT_EQ(s, D.visor.x1 + (c - 100) / r) << c;
         vista_a_lienzo(v, D, s, D.visor.y1, cx, cy);
         EXPECT_EQ(cx, c - (c - 100) % r) << c;
      }
      // The offsets held to the canvas: at 1/2x it goes on 1322 x 1290
      // canvas pixels from the corner; at 1/4x the viewport holds it whole.
      v.desp_x = 5000;
      v.desp_y = 5000;
      vista_ajusta(v, D);
      EXPECT_EQ(v.desp_x, r == 2 ? 2048 - 1322 : 0);
      EXPECT_EQ(v.desp_y, r == 2 ? 2048 - 1290 : 0);
      v.desp_x = -7;
      v.desp_y = -1;
      vista_ajusta(v, D);
      EXPECT_EQ(v.desp_x, 0);
      EXPECT_EQ(v.desp_y, 0);
   }
}

// The scroll bars and arrows below 1x: the thumb as long as what is shown,
// the track's end at the largest offset, an arrow 8 screen pixels.
TEST(ExploraVista, BarrasYFlechasPorDebajoDe1x)
{
   Vista v = {1, 0, 0, 2};
   int pista = D.pista_h.x2 - D.pista_h.x1 + 1;
   Rect p = pulgar_barra(v, D, 0);
   EXPECT_EQ(p.x1, D.pista_h.x1);
   EXPECT_EQ(p.x2 - p.x1 + 1, pista * 1322 / 2048);
   vista_desde_barra(v, D, 0, D.pista_h.x2);
   EXPECT_EQ(v.desp_x, 2048 - 1322);
   EXPECT_EQ(pulgar_barra(v, D, 0).x2, D.pista_h.x2);
   vista_desde_barra(v, D, 1, D.pista_v.y2);
   EXPECT_EQ(v.desp_y, 2048 - 1290);
   v.desp_x = 100;
   vista_flecha(v, D, FLECHA_IZQUIERDA);
   EXPECT_EQ(v.desp_x, 100 - 16);
   // At 1/4x the whole canvas is in view: the thumb fills the track and
   // nothing scrolls.
   v = {1, 0, 0, 4};
   p = pulgar_barra(v, D, 1);
   EXPECT_EQ(p.y1, D.pista_v.y1);
   EXPECT_EQ(p.y2, D.pista_v.y2);
   vista_flecha(v, D, FLECHA_ABAJO);
   EXPECT_EQ(v.desp_y, 0);
   // In 640 x 480 it scrolls by 32 canvas pixels an arrow.
   Disposicion chica = disposicion_de(640, 480);
   v.desp_y = 100;
   vista_flecha(v, chica, FLECHA_ABAJO);
   EXPECT_EQ(v.desp_y, 132);
}

// The steps 1/4, 1/2, 1, 2, 4, 8 and their words in the panel; a step of
// scale keeps the canvas pixel under the pointer.
TEST(ExploraVista, EscalasDeUnCuartoAOcho)
{
   const char *const textos[] = {"1/4x", "1/2x", "1x", "2x", "4x", "8x"};
   Vista v = {1, 700, 600, 4};
   char texto[16];
   for (int i = 0; i < 7; i++) {
      texto_escala(v, texto, sizeof texto);
      EXPECT_STREQ(texto, textos[std::min(i, 5)]) << i;
      int zoom, reduccion;
      escala_vecina(v, 1, zoom, reduccion);
      v.zoom = zoom;
      v.reduccion = reduccion;
   }
   EXPECT_EQ(v.zoom, 8);
   int zoom, reduccion;
   escala_vecina(v, -9, zoom, reduccion);
   EXPECT_EQ(zoom, 1);
   EXPECT_EQ(reduccion, 4);
   escala_vecina(v, -4, zoom, reduccion);
   EXPECT_EQ(zoom, 1);
   EXPECT_EQ(reduccion, 2);

   // About the pointer at canvas (900, 750) in 640 x 480 (where the canvas
   // goes on beyond the viewport at 1/4x too): the offsets in whole canvas
   // pixels, the same pixel under it at each scale.
   const Disposicion C = disposicion_de(640, 480);
   v = {1, 700, 600, 1};
   const int px = C.visor.x1 + 200, py = C.visor.y1 + 150;
   struct Fila {
      int zoom, reduccion, desp_x, desp_y;
   };
   for (Fila f : {Fila{1, 2, 500, 450}, Fila{1, 4, 100, 150}, Fila{1, 2, 500, 450}, Fila{1, 1, 700, 600},
                  Fila{2, 1, 800, 675}}) {
      vista_escala(v, C, f.zoom, f.reduccion, px, py);
      EXPECT_EQ(v.zoom, f.zoom);
      EXPECT_EQ(v.reduccion, f.reduccion);
      EXPECT_EQ(v.desp_x, f.desp_x);
      EXPECT_EQ(v.desp_y, f.desp_y);
      int cx, cy;
      vista_a_lienzo(v, C, px, py, cx, cy);
      EXPECT_EQ(cx, 900);
      EXPECT_EQ(cy, 750);
   }
   // Other scales asked for: rounded down to the steps, held to 1/4 .. 8.
   vista_escala(v, C, 1, 3, px, py);
   EXPECT_EQ(v.reduccion, 4);
   vista_escala(v, C, 1, 64, px, py);
   EXPECT_EQ(v.reduccion, 4);
   vista_zoom(v, C, 0, px, py);
   EXPECT_EQ(v.zoom, 1);
   EXPECT_EQ(v.reduccion, 1);
}

// A drag below 1x: the point goes to the canvas pixel under the pointer,
// one screen pixel r canvas pixels; the background's drag moves the view by
// r canvas pixels a screen pixel.
TEST(ExploraEdicion, ArrastrarPorDebajoDe1x)
{
   for (int r : {2, 4}) {
      SCOPED_TRACE(r);
      EstadoExplora &e = estado_nuevo(caso_cuadrado());
      e.vista = {1, 0, 0, r};
      // v2 (300, 300) at the corner of its block: screen 300 / r in.
      ASSERT_EQ(sx(e, 300), D.visor.x1 + 300 / r);
      explora_baja(e, D, sx(e, 300), sy(e, 300), 1);
      ASSERT_EQ(e.modo, MODO_ARRASTRA);
      ASSERT_EQ(e.agarre.indice, 2);
      explora_mueve(e, D, sx(e, 300) + 3, sy(e, 300) + 1);
      EXPECT_EQ(e.caso.p.x[2], 300 + 3 * r);
      EXPECT_EQ(e.caso.p.y[2], 300 + r);
      explora_mueve(e, D, D.visor.x1 + 300 / r - 1, D.visor.y1 + 300 / r);
      EXPECT_EQ(e.caso.p.x[2], 300 - r);
      EXPECT_EQ(e.caso.p.y[2], 300);
      explora_suelta(e);
      EXPECT_EQ(e.historial.cuenta, 1);

      // The background in 640 x 480, where the canvas goes on beyond the
      // viewport at 1/4x too.
      Disposicion chica = disposicion_de(640, 480);
      e.vista = {1, 500, 500, r};
      explora_baja(e, chica, chica.visor.x1 + 200, chica.visor.y1 + 10, 1);
      ASSERT_EQ(e.modo, MODO_DESPLAZA);
      explora_mueve(e, chica, chica.visor.x1 + 190, chica.visor.y1 + 15);
      EXPECT_EQ(e.vista.desp_x, 500 + 10 * r);
      EXPECT_EQ(e.vista.desp_y, 500 - 5 * r);
      explora_suelta(e);
   }
}

// "Encuadrar" in 640 x 480 (a viewport of 277 x 329): a case larger than it
// at 1x is fitted at 1/2x or 1/4x, every vertex and end in the viewport;
// one too large even at 1/4x, at 1/4x about its middle.
TEST(ExploraVista, EncuadrarEn640x480)
{
   static EstadoExplora e;
   Disposicion d = disposicion_de(640, 480);
   ASSERT_EQ(d.visor.x2 - d.visor.x1 + 1, 277);
   ASSERT_EQ(d.visor.y2 - d.visor.y1 + 1, 329);
   struct Fila {
      std::vector<int> p;
      int x0, y0, x1, y1, reduccion;
   };
   const Fila filas[] = {
      // 401 x 401 canvas pixels: 1/2x.
      {{100, 100, 500, 100, 500, 500, 100, 500, 100, 100}, 150, 300, 450, 350, 2},
      // The triangle sample, 401 x 251: 1/2x (1x centred it, cut).
      {{200, 100, 350, 350, 50, 350, 200, 100}, 0, 300, 400, 200, 2},
      // 801 x 901: 1/4x.
      {{300, 100, 1100, 400, 900, 1000, 400, 900, 300, 100}, 350, 300, 950, 800, 4},
   };
   for (const Fila &f : filas) {
      Caso c = caso_vacio();
      c.p = hace_poligono(f.p);
      c.x0 = f.x0, c.y0 = f.y0, c.x1 = f.x1, c.y1 = f.y1;
      explora_empieza(e, c, 0);
      for (Vista antes : {Vista{1, 0, 0, 1}, Vista{8, 1500, 1500, 1}, Vista{1, 900, 100, 4}}) {
         e.vista = antes;
         explora_encuadra(e, d);
         EXPECT_EQ(e.vista.zoom, 1) << f.p[0];
         EXPECT_EQ(e.vista.reduccion, f.reduccion) << f.p[0];
         std::vector<std::array<int, 2>> puntos = {{c.x0, c.y0}, {c.x1, c.y1}};
         for (int i = 0; i < c.p.num_vertices; i++) puntos.push_back({c.p.x[i], c.p.y[i]});
         for (const auto &q : puntos) {
            // The screen pixel whose block holds the point, by the integers.
            int px = d.visor.x1 + (q[0] - e.vista.desp_x) / f.reduccion;
            int py = d.visor.y1 + (q[1] - e.vista.desp_y) / f.reduccion;
            EXPECT_GE(q[0], e.vista.desp_x);
            EXPECT_GE(q[1], e.vista.desp_y);
            EXPECT_TRUE(dentro_de(d.visor, px, py)) << q[0] << "," << q[1];
            int cx, cy;
            vista_a_lienzo(e.vista, d, px, py, cx, cy);
            EXPECT_EQ(q[0] - cx, (q[0] - e.vista.desp_x) % f.reduccion);
            EXPECT_EQ(q[1] - cy, (q[1] - e.vista.desp_y) % f.reduccion);
         }
      }
   }
   // ejemplos/circulo.txt's box, 1961 x 1714: not whole even at 1/4x, shown
   // there about its middle.
   Caso c = caso_vacio();
   c.p = hace_poligono({40, 1000, 1000, 170, 2000, 1000, 1000, 1883, 40, 1000});
   c.x0 = 100, c.y0 = 900, c.x1 = 1900, c.y1 = 1100;
   explora_empieza(e, c, 0);
   explora_encuadra(e, d);
   EXPECT_EQ(e.vista.reduccion, 4);
   int cx, cy;
   vista_a_lienzo(e.vista, d, (d.visor.x1 + d.visor.x2 + 1) / 2, (d.visor.y1 + d.visor.y2 + 1) / 2, cx, cy);
   EXPECT_NEAR(cx, (40 + 2000 + 1) / 2, 4);
   EXPECT_NEAR(cy, (170 + 1883 + 1) / 2, 4);
}

// "Zoom -" below 1x keeps the case's middle where it is while it is in view.
TEST(ExploraVista, ZoomMenosHastaUnCuartoGuardaElCaso)
{
   EstadoExplora &e = estado_nuevo(caso_cuadrado());
   e.vista = {1, 0, 0, 1};
   for (int r : {2, 4}) {
      explora_zoom_de_boton(e, D, 1, r);
      EXPECT_EQ(e.vista.reduccion, r);
      // Held to the canvas at its corner: the case's middle from there.
      EXPECT_EQ(e.vista.desp_x, 0);
      EXPECT_EQ(e.vista.desp_y, 0);
      EXPECT_NEAR(lienzo_a_vista_x(e.vista, D, 225), D.visor.x1 + 225.0f / r, 0.01);
      EXPECT_NEAR(lienzo_a_vista_y(e.vista, D, 200), D.visor.y1 + 200.0f / r, 0.01);
   }
   // Away from the corner the middle stays put: the case 800 pixels on,
   // 1x from (700, 700).
   Caso c = caso_cuadrado();
   for (int i = 0; i < c.p.num_vertices; i++) c.p.x[i] += 800, c.p.y[i] += 800;
   c.x0 += 800, c.y0 += 800, c.x1 += 800, c.y1 += 800;
   EstadoExplora &f = estado_nuevo(c);
   f.vista = {1, 700, 700, 1};
   float antes_x = lienzo_a_vista_x(f.vista, D, 1025), antes_y = lienzo_a_vista_y(f.vista, D, 1000);
   explora_zoom_de_boton(f, D, 1, 2);
   EXPECT_EQ(f.vista.reduccion, 2);
   EXPECT_NEAR(lienzo_a_vista_x(f.vista, D, 1025), antes_x, 1);
   EXPECT_NEAR(lienzo_a_vista_y(f.vista, D, 1000), antes_y, 1);
}
