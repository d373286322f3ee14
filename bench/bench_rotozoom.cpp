// One frame of the credits' rotozoom: 240 x 180 = 43 200 pixels, each
// through rota_punto, unpaced, in each of the three row modes.
#include <benchmark/benchmark.h>

#include "app/autores.h"
#include "tests/unit/apoyo.h"

static void BM_fotograma(benchmark::State &estado)
{
   prepara_allegro_sin_pantalla();
   calcula_tablas_trig();
   BITMAP *textura = create_bitmap(400, 400);
   for (int y = 0; y < 400; y++)
      for (int x = 0; x < 400; x++) putpixel(textura, x, y, (x ^ y) & 255);
   BITMAP *imagen = create_bitmap(240, 180);
   const uint8_t modo = (uint8_t)estado.range(0);
   Animacion an = empieza_animacion();
   for (auto _ : estado) {
      dibuja_rotozoom(textura, 400, 400, an.a, an.z, imagen, 240, 180, an.cx, an.cy, modo);
      avanza_animacion(an);
      benchmark::DoNotOptimize(imagen->line[90][120]);
   }
   estado.SetItemsProcessed(estado.iterations() * 240 * 180);
   destroy_bitmap(imagen);
   destroy_bitmap(textura);
}
BENCHMARK(BM_fotograma)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
