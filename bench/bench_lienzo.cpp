// Speed of the canvas work: building the grid on the 2048 x 2048 canvas,
// refreshing the viewport at 1280 x 1024 (memory screen), and one whole
// run's drawing on the canvas (grid, the 499-edge near-circle, its crosses
// and the segment), with and without the clipping computation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/lienzo.h"
#include "app/recursos.h"   // Required for: lienzo (the viewport's source)
#include "app/cargador.h"
#include "app/nucleo/poligono.h"
#include "app/ejecutar.h"
#include "tests/unit/apoyo.h"

namespace {

// The samples' folder: DIR_EJEMPLOS when given, otherwise found from this
// source file's place in the tree, so that the benchmark finds it from any
// working directory.
std::string ruta_ejemplo(const char *nombre)
{
#ifdef DIR_EJEMPLOS
   std::string carpeta = DIR_EJEMPLOS;
#else
   std::string fuente = __FILE__;
   size_t corte = fuente.rfind("bench/");
   std::string carpeta = (corte == std::string::npos ? std::string() : fuente.substr(0, corte)) + "ejemplos";
#endif
   return carpeta + "/" + nombre;
}

// A font with every glyph half full: the labels cost what a real font costs.
Fuente fuente_densa()
{
   Fuente f;
   for (int i = 0; i < 4096; i++) f.datos[i] = (unsigned char)((i & 1) ? 0x5A : 0xA5);
   return f;
}

BITMAP *lienzo_nuevo()
{
   prepara_allegro_sin_pantalla();
   return create_bitmap(TAM_LIENZO, TAM_LIENZO);
}

// The near-circle sample, or a regular 499-gon if the file is not at hand.
Poligono casi_circulo(int &x0, int &y0, int &x1, int &y1)
{
   if (carga_poligono(ruta_ejemplo("circulo.txt").c_str())) {
      x0 = (int)segmento.x0;
      y0 = (int)segmento.y0;
      x1 = (int)segmento.x1;
      y1 = (int)segmento.y1;
      return poligono;
   }
   Poligono p = {};
   for (int i = 0; i < 499; i++) {
      double a = 6.283185307179586 * i / 499;
      p.x[i] = 1000 + (int)(800 * std::cos(a));
      p.y[i] = 1000 + (int)(800 * std::sin(a));
   }
   p.x[499] = p.x[0];
   p.y[499] = p.y[0];
   p.num_vertices = 500;
   x0 = 40, y0 = 700, x1 = 2000, y1 = 500;
   return p;
}

void BM_dibuja_rejilla(benchmark::State &estado)
{
   BITMAP *l = lienzo_nuevo();
   Fuente f = fuente_densa();
   for (auto _ : estado) {
      dibuja_rejilla(l, &f);
      benchmark::ClobberMemory();
   }
   destroy_bitmap(l);
}
BENCHMARK(BM_dibuja_rejilla)->Unit(benchmark::kMillisecond);

void BM_refresca_visor_1280x1024(benchmark::State &estado)
{
   BITMAP *l = lienzo_nuevo();
   Fuente f = fuente_densa();
   dibuja_rejilla(l, &f);
   pantalla_falsa(1280, 1024);
   lienzo = l;
   desp_x = 400;
   desp_y = 600;
   for (auto _ : estado) {
      refresca_visor();
      benchmark::ClobberMemory();
   }
   lienzo = nullptr;
   destroy_bitmap(l);
}
BENCHMARK(BM_refresca_visor_1280x1024)->Unit(benchmark::kMillisecond);

// One run's drawing of the near-circle; with `con_recorte` the clipping
// computation before it, every time.
void mide_ejecucion(benchmark::State &estado, bool con_recorte)
{
   BITMAP *l = lienzo_nuevo();
   Fuente f = fuente_densa();
   int x0, y0, x1, y1;
   Poligono p = casi_circulo(x0, y0, x1, y1);
   static ResultadoRecorte r;
   recorta_segmento(p, x0, y0, x1, y1, r);
   for (auto _ : estado) {
      if (con_recorte) recorta_segmento(p, x0, y0, x1, y1, r);
      dibuja_resultado(p, x0, y0, x1, y1, r, &f, l);
      benchmark::ClobberMemory();
   }
   destroy_bitmap(l);
}

void BM_dibujo_de_una_ejecucion(benchmark::State &estado) { mide_ejecucion(estado, false); }
BENCHMARK(BM_dibujo_de_una_ejecucion)->Unit(benchmark::kMillisecond);

void BM_recorte_y_dibujo_de_una_ejecucion(benchmark::State &estado) { mide_ejecucion(estado, true); }
BENCHMARK(BM_recorte_y_dibujo_de_una_ejecucion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
