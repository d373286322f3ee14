// Speed of the step-by-step workbench while a vertex is dragged: one pointer
// move over a 499-edge polygon runs the convexity test, the clip with its
// record, and the redraw of a whole 1280 x 1024 frame (canvas layer, zoom,
// annotations, panel, bars, buttons). Measured at an edge's step and at the
// verdict (the main program's drawing of the result), at zoom 1 and 8 and
// below 1x at 1/2 and 1/4 (reduccion 2 and 4: the canvas reduced block by
// block); the frames of a scroll and of a step of scale at those scales;
// and the core's part alone.
//
// The reference, BM_marco_desnudo, is a bare frame: the window as the
// toolkit draws an empty one of 1280 x 1024 (GUI_marco over the whole
// bitmap, as explora's frame begins) and that frame's copy to a bitmap of
// the screen's size (as the program copies its frame to the screen). Each
// drag's counter veces_marco_desnudo is its time over the bare frame's
// (the median of the reference's runs in the same run of the program).
// One 60 Hz frame is 16.7 ms. The figures are read as the median of five
// runs:
//   build/bench/bench_explora --benchmark_min_time=0.5 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

#include "app/mesa/dibujo.h"
#include "app/nucleo/convexo.h"
#include "gui/relieve.h"
#include "tests/unit/apoyo.h"
#include "tests/unit/apoyo_explora.h"   // Required for: caso_de_muchos_lados()

using Reloj = std::chrono::steady_clock;

static const int ANCHO = 1280, ALTO = 1024;
static const char *const TITULO = "Cyrus-Beck paso a paso: circulo";

static const Fuente &fuente_del_banco()
{
   static Fuente fuente;
   static bool cargada = false;
   if (!cargada) GUI_carga_fuente(EXPLORA_DIR_DATOS "/MAC_OS.fnt", &fuente);
   cargada = true;
   return fuente;
}

static double segundos_desde(Reloj::time_point inicio)
{
   return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// One bare frame: the empty window on `marco`, then `marco` onto `pantalla`.
static void marco_desnudo(const Fuente &fuente, BITMAP *marco, BITMAP *pantalla)
{
   GUI_marco(0, 0, ANCHO - 1, ALTO - 1, ANCHO - 1, &fuente, TITULO, marco);
   blit(marco, pantalla, 0, 0, 0, 0, ANCHO, ALTO);
}

// Seconds per bare frame, one entry per run of BM_marco_desnudo.
static std::vector<double> &segundos_marco_desnudo()
{
   static std::vector<double> s;
   return s;
}

static void BM_marco_desnudo(benchmark::State &estado)
{
   prepara_allegro_sin_pantalla();
   const Fuente &fuente = fuente_del_banco();
   BITMAP *marco = create_bitmap_ex(8, ANCHO, ALTO), *pantalla = create_bitmap_ex(8, ANCHO, ALTO);
   Reloj::time_point inicio = Reloj::now();
   for (auto _ : estado) {
      marco_desnudo(fuente, marco, pantalla);
      benchmark::DoNotOptimize(pantalla->line[ALTO - 1][ANCHO - 1]);
   }
   segundos_marco_desnudo().push_back(segundos_desde(inicio) / (double)estado.iterations());
   destroy_bitmap(pantalla);
   destroy_bitmap(marco);
}
BENCHMARK(BM_marco_desnudo)->Unit(benchmark::kMillisecond);

// The bare frame's seconds: the median of the reference's runs so far, or
// (when it was left out of this run) of a few batches measured here.
static double segundos_de_referencia()
{
   std::vector<double> s = segundos_marco_desnudo();
   if (s.empty()) {
      const Fuente &fuente = fuente_del_banco();
      BITMAP *marco = create_bitmap_ex(8, ANCHO, ALTO), *pantalla = create_bitmap_ex(8, ANCHO, ALTO);
      for (int tanda = 0; tanda < 5; tanda++) {
         Reloj::time_point inicio = Reloj::now();
         for (int i = 0; i < 200; i++) marco_desnudo(fuente, marco, pantalla);
         s.push_back(segundos_desde(inicio) / 200);
      }
      destroy_bitmap(pantalla);
      destroy_bitmap(marco);
   }
   std::sort(s.begin(), s.end());
   size_t m = s.size() / 2;
   return s.size() % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}

// A convex 499-edge polygon (closed: 500 entries) centred on the canvas,
// which it mostly fills, and a segment across it.
static Caso caso_de_499_lados()
{
   Caso c = caso_de_muchos_lados(124, 0, 0);   // 499 edges, 500 entries
   int minx = 0, maxx = 0, miny = 0, maxy = 0;
   for (int i = 0; i < c.p.num_vertices; i++) {
      minx = std::min(minx, c.p.x[i]), maxx = std::max(maxx, c.p.x[i]);
      miny = std::min(miny, c.p.y[i]), maxy = std::max(maxy, c.p.y[i]);
   }
   int dx = 1024 - (minx + maxx) / 2, dy = 1024 - (miny + maxy) / 2;
   for (int i = 0; i < c.p.num_vertices; i++) {
      c.p.x[i] += dx;
      c.p.y[i] += dy;
   }
   c.x0 = 20;
   c.y0 = 900;
   c.x1 = 2000;
   c.y1 = 1200;
   return c;
}

// What the frame benchmarks draw with: the canvases (made once), a frame of
// ANCHO x ALTO and its layout, and the workbench started on the 499-edge
// polygon. The frame is the caller's to destroy.
struct Banco {
   const Fuente *fuente;
   Lienzos *lienzos;
   BITMAP *marco;
   Disposicion d;
   EstadoExplora *e;
};

static bool prepara_banco(benchmark::State &estado, Banco &b)
{
   prepara_allegro_sin_pantalla();
   b.fuente = &fuente_del_banco();
   static Lienzos lienzos = {nullptr, nullptr};
   if (!lienzos.rejilla && !prepara_lienzos(lienzos, b.fuente)) {
      estado.SkipWithError("no memory for the canvases");
      return false;
   }
   b.lienzos = &lienzos;
   b.marco = create_bitmap_ex(8, ANCHO, ALTO);
   b.d = disposicion_de(ANCHO, ALTO);
   static EstadoExplora e;   // large: off the stack
   explora_empieza(e, caso_de_499_lados(), 0);
   b.e = &e;
   return true;
}

// One frame of the workbench as it stands.
static void dibuja_banco(const Banco &b)
{
   dibuja_explora(*b.e, b.d, b.fuente, TITULO, *b.lienzos, b.marco);
   benchmark::DoNotOptimize(b.marco->line[0][0]);
}

static void BM_arrastre_vertice_499(benchmark::State &estado)
{
   Banco b;
   if (!prepara_banco(estado, b)) return;
   const Disposicion &d = b.d;
   EstadoExplora &e = *b.e;
   if (!e.explicacion.leccion.convexidad.convexo) {
      estado.SkipWithError("the 499-edge polygon is not convex");
      return;
   }
   int final = (int)estado.range(0);
   e.paso = final ? paso_final(e.explicacion) : 3;
   int zoom = (int)estado.range(1), reduccion = (int)estado.range(2);
   vista_escala(e.vista, d, zoom, reduccion, d.visor.x1, d.visor.y1);
   if (e.vista.zoom != zoom || e.vista.reduccion != reduccion) {
      estado.SkipWithError("the view has no such scale");
      return;
   }
   // A vertex past the middle of the outline (where none is, the first from
   // the start), 300 screen pixels into the viewport where the canvas goes
   // on that far, that a press at its screen point takes (below 1x its
   // neighbours may lie within reach), and that the drag leaves convex: on
   // the canvas pixel under the pointer (below 1x its block's corner) and
   // one screen pixel on (one canvas pixel at 1x and above, reduccion of
   // them below) right, left, down or up.
   static const int DIRECCIONES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
   int mueve_x = 0, mueve_y = 0, v = -1, sx = 0, sy = 0;
   for (int i = 0; i < 499 && v < 0; i++) {
      int k = (250 + i) % 499;
      e.vista.desp_x = e.caso.p.x[k] - 300 * reduccion / zoom;
      e.vista.desp_y = e.caso.p.y[k] - 300 * reduccion / zoom;
      vista_ajusta(e.vista, d);
      sx = (int)lienzo_a_vista_x(e.vista, d, (float)e.caso.p.x[k]);
      sy = (int)lienzo_a_vista_y(e.vista, d, (float)e.caso.p.y[k]);
      Agarre a = agarre_en(e, d, sx, sy);
      if (a.tipo != AGARRE_VERTICE || a.indice != k) continue;
      int cx, cy;
      vista_a_lienzo(e.vista, d, sx, sy, cx, cy);
      static Caso prueba;   // large: off the stack
      prueba = e.caso;
      caso_mueve_vertice(prueba, k, cx, cy);
      if (!es_convexo(prueba.p)) continue;
      for (const auto &dd : DIRECCIONES) {
         caso_mueve_vertice(prueba, k, cx + dd[0] * reduccion, cy + dd[1] * reduccion);
         if (es_convexo(prueba.p)) {
            v = k;
            mueve_x = dd[0];
            mueve_y = dd[1];
            break;
         }
      }
   }
   if (v < 0) {
      estado.SkipWithError("no vertex of the 499-edge polygon moves and stays convex");
      return;
   }
   explora_baja(e, d, sx, sy, 1);
   if (e.modo != MODO_ARRASTRA || e.agarre.indice != v) {
      estado.SkipWithError("the vertex was not grabbed");
      return;
   }
   // The vertex goes one screen pixel (at least one canvas pixel) and back
   // on every move.
   int paso = 0, concavos = 0;
   Reloj::time_point inicio = Reloj::now();
   for (auto _ : estado) {
      paso ^= 1;
      explora_mueve(e, d, sx + (paso ? mueve_x * zoom : 0), sy + (paso ? mueve_y * zoom : 0));
      concavos += !e.explicacion.leccion.convexidad.convexo;
      dibuja_banco(b);
   }
   double segundos = segundos_desde(inicio) / (double)estado.iterations();
   explora_suelta(e);
   if (concavos) estado.SkipWithError("the drag made the polygon concave");
   estado.counters["aristas"] = e.explicacion.leccion.recorte.num_aristas;
   estado.counters["vertice"] = v;
   estado.counters["veces_marco_desnudo"] = segundos / segundos_de_referencia();
   destroy_bitmap(b.marco);
}
BENCHMARK(BM_arrastre_vertice_499)
   ->ArgNames({"veredicto", "zoom", "reduccion"})
   ->Args({0, 1, 1})->Args({0, 8, 1})->Args({1, 1, 1})->Args({1, 8, 1})
   ->Args({0, 1, 2})->Args({0, 1, 4})->Args({1, 1, 2})->Args({1, 1, 4})
   ->Unit(benchmark::kMillisecond);

// A scroll of the view by one arrow step and back on every frame, at each
// scale: the whole viewport zoomed (below 1x reduced, block by block) again
// from the canvas, which stays as it was.
static void BM_desplaza_vista_499(benchmark::State &estado)
{
   Banco b;
   if (!prepara_banco(estado, b)) return;
   const Disposicion &d = b.d;
   EstadoExplora &e = *b.e;
   e.paso = 3;
   int zoom = (int)estado.range(0), reduccion = (int)estado.range(1);
   vista_escala(e.vista, d, zoom, reduccion, d.visor.x1, d.visor.y1);
   // From the canvas's middle, so that the view can go either way.
   e.vista.desp_x = e.vista.desp_y = 600;
   vista_ajusta(e.vista, d);
   int lado = 0;
   Reloj::time_point inicio = Reloj::now();
   for (auto _ : estado) {
      lado ^= 1;
      vista_flecha(e.vista, d, lado ? FLECHA_DERECHA : FLECHA_IZQUIERDA);
      dibuja_banco(b);
   }
   double segundos = segundos_desde(inicio) / (double)estado.iterations();
   estado.counters["veces_marco_desnudo"] = segundos / segundos_de_referencia();
   destroy_bitmap(b.marco);
}
// (At 1/4x the viewport of 1280 x 1024 holds the whole canvas: nothing to
// scroll.)
BENCHMARK(BM_desplaza_vista_499)
   ->ArgNames({"zoom", "reduccion"})
   ->Args({1, 1})->Args({8, 1})->Args({1, 2})
   ->Unit(benchmark::kMillisecond);

// A step of scale and back on every frame (the wheel's notch at the
// viewport's middle): between 1x and 1/2x, and between 1/2x and 1/4x.
static void BM_cambia_escala_499(benchmark::State &estado)
{
   Banco b;
   if (!prepara_banco(estado, b)) return;
   const Disposicion &d = b.d;
   EstadoExplora &e = *b.e;
   e.paso = 3;
   int reduccion = (int)estado.range(0);
   int sx = (d.visor.x1 + d.visor.x2) / 2, sy = (d.visor.y1 + d.visor.y2) / 2;
   vista_escala(e.vista, d, 1, reduccion, sx, sy);
   int lado = 0;
   Reloj::time_point inicio = Reloj::now();
   for (auto _ : estado) {
      lado ^= 1;
      vista_escala(e.vista, d, 1, lado ? reduccion * 2 : reduccion, sx, sy);
      dibuja_banco(b);
   }
   double segundos = segundos_desde(inicio) / (double)estado.iterations();
   estado.counters["veces_marco_desnudo"] = segundos / segundos_de_referencia();
   destroy_bitmap(b.marco);
}
BENCHMARK(BM_cambia_escala_499)->ArgName("reduccion")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The core's part of one move alone: the convexity analysis and the clip
// with its record (explica_caso), for the same polygon.
static void BM_explica_499(benchmark::State &estado)
{
   static Caso c = caso_de_499_lados();
   static Explicacion x;
   for (auto _ : estado) {
      benchmark::DoNotOptimize(c.p.x[0]);
      explica_caso(c, x);
      benchmark::DoNotOptimize(x.leccion.recorte.tE);
   }
   estado.counters["convexo"] = x.leccion.convexidad.convexo;
}
BENCHMARK(BM_explica_499)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
