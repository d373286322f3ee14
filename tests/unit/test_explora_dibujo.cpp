// The workbench's picture on memory bitmaps, pixel for pixel: the normal's
// arrow and a tick with its label at known cases, the annotations and the
// panel of a step of the square example, the verdict drawn exactly as the
// main program draws it (also zoomed), the line widths at each zoom, and the
// vertex at fault of a concave case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mesa/dibujo.h"
#include "app/lienzo.h"
#include "app/ejecutar.h"
#include "gui/relieve.h"
#include "tests/unit/apoyo.h"
#include "tests/unit/apoyo_explora.h"

namespace {

const Fuente &fuente() { return fuente_de_datos(); }

const Disposicion D = disposicion_de(1024, 768);

// The canvases, made once for the whole run (8 MB).
Lienzos &lienzos()
{
   static Lienzos l = {nullptr, nullptr};
   if (!l.rejilla) prepara_lienzos(l, &fuente());
   return l;
}

// What `b` shows where the reference `ref` drew in colour 1, within x1..x2,
// y1..y2: how many such pixels there are, how many of them are `color` in
// `b`, and the first few that are not, as "(x,y)".
struct Tinta {
   int puntos, iguales;
   std::string distintos;
};

Tinta tinta_de(BITMAP *ref, BITMAP *b, int color, int x1, int y1, int x2, int y2)
{
   Tinta t = {0, 0, ""};
   for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) {
         if (ref->line[y][x] != 1) continue;
         t.puntos++;
         if (b->line[y][x] == color)
            t.iguales++;
         else if (t.puntos - t.iguales <= 8)
            t.distintos += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
      }
   return t;
}

EstadoExplora &estado(const Caso &c, int paso)
{
   static EstadoExplora e;
   explora_empieza(e, c, 0);
   e.paso = paso;
   return e;
}

// ---------------------------------------------------------------------------

// Step 2 of the square: edge 1 (the right side), its normal to the left,
// t1 = 0.71428573 leaving, the candidate interval [0, t1].
TEST(ExploraDibujo, PasoDeUnaAristaDelCuadrado)
{
   Bitmap marco(1024, 768);
   EstadoExplora &e = estado(caso_cuadrado(), 2);
   dibuja_explora(e, D, &fuente(), "prueba", lienzos(), marco.b);
   BITMAP *m = marco.b;
   // Canvas pixel (cx, cy) shows at screen (8 + cx, 32 + cy) at 1x.
   auto en = [m](int cx, int cy) { return (int)m->line[32 + cy][8 + cx]; };

   // The arrow's shaft, from M = (300, 200) 30 pixels left.
   for (int x = 278; x <= 308; x++) EXPECT_EQ((int)m->line[232][x], color_normal()) << x;
   EXPECT_EQ((int)m->line[236][284], color_normal());
   EXPECT_EQ((int)m->line[229][284], color_normal());
   // The edge of the step, white and three pixels wide; the others green.
   for (int d = -1; d <= 1; d++) EXPECT_EQ(en(300 + d, 160), color_rotulo()) << d;
   EXPECT_EQ(en(302, 160), 0);
   EXPECT_EQ(en(150, 100), color_contorno());
   EXPECT_EQ(en(100, 150), color_contorno());
   // The candidate interval in yellow up to t1; beyond it the segment in
   // grey (x = 50 + 7k lies on the segment at y = 200 + k).
   EXPECT_EQ(en(204, 222), color_dentro());
   EXPECT_EQ(en(57, 201), color_dentro());
   EXPECT_EQ(en(358, 244), gris(204));
   EXPECT_EQ(en(393, 249), gris(204));
   // The tick at t1, across the segment at (300, 235.7), and the labels
   // where the scene placed them: the tick's, then P0's and P1's.
   Escena escena;
   Bitmap otra(1024, 768);
   dibuja_anotaciones(e, D, &fuente(), otra.b, &escena);
   ASSERT_EQ(escena.num_cajas, 10);   // two points' squares, four labels, then v0 .. v3
   Bitmap ref(1024, 768);
   line(ref.b, 309, 262, 307, 274, 1);
   GUI_texto(escena.caja[2].x1, escena.caja[2].y1, 1, &fuente(), "t1 L", ref.b);
   rect(ref.b, 56, 230, 60, 234, 1);
   GUI_texto(escena.caja[3].x1, escena.caja[3].y1, 1, &fuente(), "P0 (50, 200)", ref.b);
   rect(ref.b, 406, 280, 410, 284, 1);
   GUI_texto(escena.caja[4].x1, escena.caja[4].y1, 1, &fuente(), "P1 (400, 250)", ref.b);
   // The interval's end tL = 5/7 at (300, 235) (tE = 0 is P0 itself).
   rectfill(ref.b, 307, 266, 309, 268, 1);
   GUI_texto(escena.caja[5].x1, escena.caja[5].y1, 1, &fuente(), "tL", ref.b);
   Tinta rotulos = tinta_de(ref.b, m, color_rotulo(), 0, 0, 1023, 767);
   EXPECT_EQ(rotulos.distintos, "");
   EXPECT_GT(rotulos.puntos, 300);   // the reference did draw the labels
}

// Whether the labels of a frame cover nothing: pairwise apart, clear of
// the points' squares, off every line of the scene, inside the viewport.
std::string rotulos_que_tapan(const Escena &escena)
{
   std::string mal;
   for (int i = 2; i < escena.num_cajas; i++) {
      const CajaRotulo &a = escena.caja[i];
      if (a.x1 < D.visor.x1 || a.x2 > D.visor.x2 || a.y1 < D.visor.y1 || a.y2 > D.visor.y2)
         mal += " rotulo " + std::to_string(i) + " fuera del visor";
      for (int j = 0; j < i; j++)
         if (cajas_se_solapan(a, escena.caja[j]))
            mal += " rotulo " + std::to_string(i) + " sobre " + std::to_string(j);
      for (int k = 0; k < escena.num_lineas; k++)
         if (linea_cruza_caja(escena.linea[k], a, 0.0f))
            mal += " rotulo " + std::to_string(i) + " sobre la linea " + std::to_string(k);
   }
   return mal;
}

// Step 4, the last edge (the left side): the interval is the answer, PE and
// PL labelled with the record's pixels; at step 3 they are not there yet.
TEST(ExploraDibujo, PEyPLTrasLaUltimaArista)
{
   for (int paso : {3, 4}) {
      Bitmap marco(1024, 768);
      EstadoExplora &e = estado(caso_cuadrado(), paso);
      Escena escena;
      dibuja_anotaciones(e, D, &fuente(), marco.b, &escena);
      // Squares of P0 and P1, then the labels: at step 3 the tick (t2 = 2,
      // at x = 750) lies beyond the view and has none, and the interval's
      // tL is marked; at step 4 the tick's, P0's, P1's, and PE's and PL's.
      std::vector<const char *> textos = {"P0 (50, 200)", "P1 (400, 250)", "tL"};
      if (paso == 4)
         textos = {"t3 E", "P0 (50, 200)", "P1 (400, 250)", "PE (100, 207)", "PL (300, 235)"};
      ASSERT_EQ(escena.num_cajas, 2 + (int)textos.size() + 4);   // the vertices' names last
      EXPECT_EQ(rotulos_que_tapan(escena), "") << paso;
      Bitmap ref(1024, 768);
      for (int i = 2; i < 2 + (int)textos.size(); i++)
         GUI_texto(escena.caja[i].x1, escena.caja[i].y1, 1, &fuente(), textos[i - 2], ref.b);
      Tinta t = tinta_de(ref.b, marco.b, color_rotulo(), D.visor.x1, D.visor.y1, D.visor.x2, D.visor.y2);
      EXPECT_EQ(t.iguales, t.puntos) << paso;
   }
}

// On the lesson's golden cases, at 1x and 4x, every step's labels cover no
// other label, no point, neither the segment nor the edge in focus, the
// arrow or the tick.
TEST(ExploraDibujo, RotulosQueNoTapanNada)
{
   const std::vector<std::vector<int>> casos = {
      {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 50, 200, 400, 250},
      {100, 100, 100, 300, 300, 300, 300, 100, 100, 100, 50, 200, 400, 250},
      {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 150, 150, 250, 250},
      {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 0, 150, 150, 0},
      {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 50, 100, 400, 100},
      {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 50, 150, 150, 50},
      {100, 100, 300, 100, 300, 300, 100, 300, 100, 100, 3876, -3677, -3674, 3875},
      {200, 150, 400, 350, 100, 300, 200, 150, 150, 300, 350, 200},
   };
   int pasos = 0;
   for (const auto &v : casos) {
      Caso c = caso_vacio();
      c.p = hace_poligono(std::vector<int>(v.begin(), v.end() - 4));
      c.x0 = v[v.size() - 4], c.y0 = v[v.size() - 3], c.x1 = v[v.size() - 2], c.y1 = v[v.size() - 1];
      for (int zoom : {1, 4}) {
         EstadoExplora &e = estado(c, 0);
         e.vista.zoom = zoom;
         // At 4x the view shows the segment's middle.
         e.vista.desp_x = zoom == 1 ? 0 : (c.x0 + c.x1) / 2 - 80;
         e.vista.desp_y = zoom == 1 ? 0 : (c.y0 + c.y1) / 2 - 80;
         if (e.vista.desp_x < 0) e.vista.desp_x = 0;
         if (e.vista.desp_y < 0) e.vista.desp_y = 0;
         for (int paso = 0; paso < paso_final(e.explicacion); paso++) {
            e.paso = paso;
            Bitmap marco(1024, 768);
            Escena escena;
            dibuja_anotaciones(e, D, &fuente(), marco.b, &escena);
            EXPECT_EQ(rotulos_que_tapan(escena), "") << "caso " << v[v.size() - 4] << ", zoom " << zoom
                                                      << ", paso " << paso;
            pasos++;
         }
      }
   }
   EXPECT_GT(pasos, 60);
}

TEST(ExploraDibujo, PanelDelPaso)
{
   Bitmap marco(1024, 768);
   EstadoExplora &e = estado(caso_cuadrado(), 2);
   dibuja_explora(e, D, &fuente(), "prueba", lienzos(), marco.b);
   // The text rows of the panel against its face with the step's lines
   // written, the decision in dark blue.
   static TextoPanel t, codigo;
   texto_panel(e.caso, e.explicacion, 2, t);
   texto_pseudocodigo(e.explicacion, 2, codigo);
   ASSERT_GT(t.lineas, 5);
   ASSERT_GE(t.destacada, 1);
   EXPECT_STREQ(t.linea[0], "Paso 2 de 5");
   Bitmap ref(1024, 768);
   const Rect &p = D.panel;
   rectfill(ref.b, p.x1, p.y1, p.x2, p.y2, gris(153));
   int x = p.x1 + PANEL_MARGEN_X, y = p.y1 + PANEL_MARGEN_Y;
   for (int i = 0; i < t.lineas; i++, y += 16) {
      int marcada = i >= t.destacada && i < t.destacada + t.destacadas;
      GUI_texto(x, y, marcada ? makecol(0, 0, 160) : gris(0), &fuente(), t.linea[i], ref.b);
   }
   EXPECT_EQ(diferencias(marco.b, ref.b, p.x1 + 2, p.y1 + 2, p.x2 - 2, y - 1), "");
}

// The verdict shows the main program's canvas untouched, at 1x, and as 2x2
// and 8x8 blocks (the last column of blocks cut by the viewport's edge).
TEST(ExploraDibujo, VeredictoComoElProgramaPrincipal)
{
   Caso c = caso_cuadrado();
   static ResultadoRecorte r;
   recorta_segmento(c.p, c.x0, c.y0, c.x1, c.y1, r);
   Bitmap lienzo(TAM_LIENZO, TAM_LIENZO);
   dibuja_resultado(c.p, c.x0, c.y0, c.x1, c.y1, r, &fuente(), lienzo.b);

   for (int zoom : {1, 2, 8}) {
      Bitmap marco(1024, 768);
      EstadoExplora &e = estado(c, 5);
      e.vista.zoom = zoom;
      e.vista.desp_x = 40;
      e.vista.desp_y = 60;
      dibuja_explora(e, D, &fuente(), "prueba", lienzos(), marco.b);
      Bitmap ref(1024, 768);
      for (int y = D.visor.y1; y <= D.visor.y2; y++)
         for (int x = D.visor.x1; x <= D.visor.x2; x++)
            ref.b->line[y][x] = lienzo.b->line[60 + (y - D.visor.y1) / zoom][40 + (x - D.visor.x1) / zoom];
      EXPECT_EQ(diferencias(marco.b, ref.b, D.visor.x1, D.visor.y1, D.visor.x2, D.visor.y2), "") << zoom;
   }
}

// Lines are one canvas pixel wide: z screen pixels at zoom z.
TEST(ExploraDibujo, GrosorSegunElZoom)
{
   for (int zoom : {1, 2, 4, 8}) {
      Bitmap marco(1024, 768);
      EstadoExplora &e = estado(caso_cuadrado(), 0);
      e.vista = {zoom, 150, 90};
      dibuja_explora(e, D, &fuente(), "prueba", lienzos(), marco.b);
      // The top side (row 100) at column 163: rows of the block of canvas row 100.
      int x = D.visor.x1 + (163 - 150) * zoom;
      int arriba = D.visor.y1 + (100 - 90) * zoom;
      for (int y = arriba - 1; y <= arriba + zoom; y++) {
         int verde = (y >= arriba && y < arriba + zoom);
         EXPECT_EQ(marco.b->line[y][x] == color_contorno(), verde) << zoom << " " << y;
      }
   }
}

TEST(ExploraDibujo, VerticeDeUnPoligonoConcavo)
{
   Caso c = caso_cuadrado();
   caso_mueve_vertice(c, 1, 200, 250);
   Bitmap marco(1024, 768);
   EstadoExplora &e = estado(c, 0);
   ASSERT_EQ(e.explicacion.leccion.convexidad.vertice_contrario, 2);
   dibuja_explora(e, D, &fuente(), "prueba", lienzos(), marco.b);
   // v2 = (300, 300) at screen (308, 332): a red ring of radius 8 and 9, "v2" beside it.
   Bitmap ref(1024, 768);
   circle(ref.b, 308, 332, 8, 1);
   circle(ref.b, 308, 332, 9, 1);
   GUI_texto(320, 324, 1, &fuente(), "v2", ref.b);
   Tinta marca = tinta_de(ref.b, marco.b, color_medio(), 280, 300, 349, 359);
   EXPECT_EQ(marca.distintos, "");
   EXPECT_GT(marca.puntos, 100);
}

// A polygon at the ends of the 32-bit range: every step is drawn (the lines
// cut before the library sees them), the segment inside it shaded.
TEST(ExploraDibujo, CoordenadasExtremas)
{
   Caso c = caso_vacio();
   c.p = hace_poligono({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX,
                        INT32_MIN, INT32_MIN});
   c.x0 = 0, c.y0 = 0, c.x1 = 100, c.y1 = 100;
   EstadoExplora &e = estado(c, 0);
   ASSERT_TRUE(e.explicacion.leccion.convexidad.convexo);
   for (int paso = 0; paso <= paso_final(e.explicacion); paso++) {
      e.paso = paso;
      Bitmap marco(1024, 768);
      dibuja_explora(e, D, &fuente(), "prueba", lienzos(), marco.b);
      EXPECT_EQ((int)marco.b->line[32 + 60][8 + 60], color_dentro()) << paso;
   }
}

}  // namespace

namespace {

// The segment's line beyond P0 and P1 is dashed across the viewport, 5
// pixels on and 3 off, also when P0 and P1 lie two thousand million pixels
// away (the dashes start at the first one in view).
TEST(ExploraDibujo, RectaATrazosHastaElBordeDelVisor)
{
   for (int lejos : {0, 1}) {
      Caso c = caso_cuadrado();
      c.x0 = lejos ? -2000000000 : 20;
      c.y0 = 500;
      c.x1 = c.x0 + 1;
      c.y1 = 500;
      EstadoExplora &e = estado(c, 1);
      Bitmap marco(1024, 768);
      dibuja_anotaciones(e, D, &fuente(), marco.b);
      const int y = 32 + 500;
      int primero = -1, mal = 0, encendidos = 0;
      for (int x = D.visor.x1; x <= D.visor.x2; x++) {
         int on = marco.b->line[y][x] == color_rol(COLOR_SEGMENTO);
         if (on && primero < 0) primero = x;
         encendidos += on;
      }
      ASSERT_GE(primero, 0) << lejos;
      // Beyond P1 (and, far off, from the first lit pixel on) the pattern
      // repeats every 8 pixels (the viewport's end may cut a dash).
      for (int x = (lejos ? primero : 8 + 21 + 3) + 8; x <= D.visor.x2 - 8; x++) {   // past P1's square
         int on = marco.b->line[y][x] == color_rol(COLOR_SEGMENTO);
         int esperado = marco.b->line[y][x - 8] == color_rol(COLOR_SEGMENTO);
         mal += (on != esperado);
      }
      EXPECT_EQ(mal, 0) << lejos;
      EXPECT_GT(encendidos, (D.visor.x2 - primero) / 2) << lejos;
   }
}

}  // namespace
