// Speed of the clipping core: Cyrus-Beck against 499 edges, the convexity
// test of 499 edges, and loading a 500-vertex polygon file.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>   // Required for: getenv()
#include <string>
#include <unistd.h>  // Required for: getpid()
#include "app/nucleo/convexo.h"
#include "app/nucleo/recorte.h"

// A convex 499-edge polygon (closed: 500 entries) on a circle wide enough
// for every turn to be a whole unit.
static Poligono poligono_de_499_lados()
{
   Poligono p;
   const int lados = MAX_VERTICES - 1;
   for (int i = 0; i < lados; i++) {
      double a = 2 * M_PI * i / lados;
      p.x[i] = (int32_t)std::lround(1024 + 100000 * std::cos(a));
      p.y[i] = (int32_t)std::lround(1024 + 100000 * std::sin(a));
   }
   p.x[lados] = p.x[0];
   p.y[lados] = p.y[0];
   p.num_vertices = MAX_VERTICES;
   return p;
}

static void BM_recorta_segmento_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   static ResultadoRecorte r;
   for (auto _ : estado) {
      recorta_segmento(p, -200000, 1000, 200000, 3000, r);
      benchmark::DoNotOptimize(r.tE);
      benchmark::DoNotOptimize(r.tL);
   }
}
BENCHMARK(BM_recorta_segmento_499);

static void BM_es_convexo_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   if (!es_convexo(p))
      estado.SkipWithError("the 499-edge polygon is not convex");
   for (auto _ : estado)
      benchmark::DoNotOptimize(es_convexo(p));
}
BENCHMARK(BM_es_convexo_499);

static void BM_carga_poligono_500(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   // Named after the process: two runs side by side do not share the file.
   std::string ruta = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                      "/bench_nucleo_500_" + std::to_string((long)getpid()) + ".txt";
   FILE *f = std::fopen(ruta.c_str(), "w");
   std::fprintf(f, "%d\n", p.num_vertices);
   for (int i = 0; i < p.num_vertices; i++)
      std::fprintf(f, "%d %d\n", p.x[i], p.y[i]);
   std::fprintf(f, "-200000 1000\n200000 3000\n");
   std::fclose(f);
   for (auto _ : estado)
      benchmark::DoNotOptimize(carga_poligono(ruta.c_str()));
   std::remove(ruta.c_str());
}
BENCHMARK(BM_carga_poligono_500);

BENCHMARK_MAIN();
