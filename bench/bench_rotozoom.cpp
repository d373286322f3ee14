// One frame of the credits' rotozoom: 240 x 180 = 43 200 pixels, each
// through rota_punto, unpaced, in each of the three row modes; and beside
// it, as the reference to compare with in the same run, a bare kernel: the
// same point transform in long double and the same tiling on plain arrays,
// with no bitmaps and one angle for the whole frame.
#include <benchmark/benchmark.h>

#include <cstdint>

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

static uint8_t textura_plana[400][400];
static uint8_t imagen_plana[180][240];

static void BM_nucleo_desnudo(benchmark::State &estado)
{
   calcula_tablas_trig();
   for (int y = 0; y < 400; y++)
      for (int x = 0; x < 400; x++) textura_plana[y][x] = (uint8_t)((x ^ y) & 255);
   Animacion an = empieza_animacion();
   for (auto _ : estado) {
      const long double c = tabla_coseno[(int)an.a & 255], sn = tabla_seno[(int)an.a & 255];
      const long double cz = tabla_coseno[(int)an.z & 255];
      const int ox = 200 - an.cx, oy = 200 - an.cy;
      for (int i = 0; i < 180; i++)
         for (int j = 0; j < 240; j++) {
            const int X = j - 120, Y = i - 90;
            int x = ox + (int)((long double)X * c - (long double)Y * sn + (long double)(8 * Y) * cz);
            int y = oy + (int)((long double)X * sn + (long double)Y * c - (long double)(8 * X) * cz);
            while (x < 0) x += 400;
            while (x >= 400) x -= 400;
            while (y < 0) y += 400;
            while (y >= 400) y -= 400;
            imagen_plana[i][j] = textura_plana[y][x];
         }
      avanza_animacion(an);
      benchmark::DoNotOptimize(imagen_plana[90][120]);
   }
   estado.SetItemsProcessed(estado.iterations() * 240 * 180);
}
BENCHMARK(BM_nucleo_desnudo)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
