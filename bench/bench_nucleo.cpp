// Speed of the clipping core, each figure beside its reference in the same
// run: Cyrus-Beck against 499 edges (the core, the core as it stood before
// its per-edge constants, the matrix construction the core had before, a
// plain double Cyrus-Beck, and GEOS's intersection where GEOS is there), the
// inward normals of 499 edges (the core's and the library's formula), the convexity
// test of 499 edges (the core, the matrix construction, a plain pass over
// the cross products), and loading a 500-vertex polygon file.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>   // Required for: getenv()
#include <string>
#include <unistd.h>  // Required for: getpid()
#include "app/cargador.h"
#include "app/nucleo/convexo.h"
#include "app/nucleo/normales.h"
#include "app/nucleo/recorte.h"
#include "tests/oraculo/referencia.h"
#ifdef VOLUNT2_CON_GEOS
#include <geos_c.h>
#endif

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

// The segment every clipping benchmark cuts: across the polygon.
static const int X0 = -200000, Y0 = 1000, X1 = 200000, Y1 = 3000;

// ---------------------------------------------------------------------------
// References

// Cyrus-Beck in plain double: each inward normal is the edge's direction
// turned a quarter turn towards the inside (`sentido`, +1 or -1), no
// trigonometry, no rounding to floats. 1 when a part is inside.
static int cyrus_beck_doble(const Poligono &p, double sentido, int x0, int y0, int x1, int y1,
                            double &tE, double &tL)
{
   double dx = (double)x1 - x0, dy = (double)y1 - y0;
   tE = 0.0;
   tL = 1.0;
   for (int e = 0; e + 1 < p.num_vertices; e++) {
      double ex = (double)p.x[e + 1] - p.x[e], ey = (double)p.y[e + 1] - p.y[e];
      double nx = -ey * sentido, ny = ex * sentido;
      double den = dx * nx + dy * ny;
      double num = ((double)x0 - p.x[e]) * nx + ((double)y0 - p.y[e]) * ny;
      if (den == 0.0) {
         if (num < 0.0)
            return 0;
      } else if (den > 0.0) {
         tE = std::fmax(tE, -num / den);
      } else {
         tL = std::fmin(tL, -num / den);
      }
   }
   return tE < tL;
}

// Convexity in plain integers: every non-zero cross product of two
// consecutive edges has the same sign.
static int convexo_doble(const Poligono &p)
{
   int n = p.num_vertices, referencia = 0;
   for (int e = 0; e + 2 < n + 1 && e + 1 < n; e++) {
      int k = (e + 2 <= n - 1) ? e + 2 : 1;
      int64_t ax = (int64_t)p.x[e + 1] - p.x[e], ay = (int64_t)p.y[e + 1] - p.y[e];
      int64_t bx = (int64_t)p.x[k] - p.x[e + 1], by = (int64_t)p.y[k] - p.y[e + 1];
      int64_t c = ax * by - ay * bx;
      int s = (c > 0) - (c < 0);
      if (referencia == 0)
         referencia = s;
      else if (s != 0 && s != referencia)
         return 0;
   }
   return referencia != 0;
}

// ---------------------------------------------------------------------------
// Clipping

static void BM_recorta_segmento_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   static ResultadoRecorte r;
   for (auto _ : estado) {
      recorta_segmento(p, X0, Y0, X1, Y1, r);
      benchmark::DoNotOptimize(r.tE);
      benchmark::DoNotOptimize(r.tL);
   }
}
BENCHMARK(BM_recorta_segmento_499);

// The same clipping with the edge frames built by 3 x 3 matrix products and
// every decision taken on the floats, as the core did before.
static void BM_recorta_matrices_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   static ResultadoRecorte r;
   for (auto _ : estado) {
      recorta_segmento_flotante(p, X0, Y0, X1, Y1, r);
      benchmark::DoNotOptimize(r.tE);
      benchmark::DoNotOptimize(r.tL);
   }
}
BENCHMARK(BM_recorta_matrices_499);

// The clipping with the exact decisions as it stood before its per-edge
// constants (every cross product from the vertices, every t divided, every
// parameter compared exactly), kept by the oracle.
static void BM_recorta_segmento_antes_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   static ResultadoRecorte r;
   for (auto _ : estado) {
      recorta_segmento_exacto(p, X0, Y0, X1, Y1, r);
      benchmark::DoNotOptimize(r.tE);
      benchmark::DoNotOptimize(r.tL);
   }
}
BENCHMARK(BM_recorta_segmento_antes_499);

static void BM_cyrus_beck_doble_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   double tE, tL;
   if (!cyrus_beck_doble(p, 1.0, X0, Y0, X1, Y1, tE, tL))
      estado.SkipWithError("the plain Cyrus-Beck misses the polygon");
   for (auto _ : estado) {
      benchmark::DoNotOptimize(cyrus_beck_doble(p, 1.0, X0, Y0, X1, Y1, tE, tL));
      benchmark::DoNotOptimize(tE);
      benchmark::DoNotOptimize(tL);
   }
}
BENCHMARK(BM_cyrus_beck_doble_499);

// The inward normals alone, for the 499 edges (their turn +1, the circle's
// listing counterclockwise): normales_de_direcciones against the library's
// formula it reproduces, (float)cos and (float)sin of fi = pi/2 - a, a the
// float -atan2 of the edge.
struct DireccionesAristas {
   double dx[MAX_VERTICES - 1], dy[MAX_VERTICES - 1], giro[MAX_VERTICES - 1];
   int cuantas;
};

static DireccionesAristas direcciones_de(const Poligono &p)
{
   DireccionesAristas d;
   d.cuantas = p.num_vertices - 1;
   for (int e = 0; e < d.cuantas; e++) {
      d.dx[e] = (double)((int64_t)p.x[e + 1] - p.x[e]);
      d.dy[e] = (double)((int64_t)p.y[e + 1] - p.y[e]);
      d.giro[e] = 1.0;
   }
   return d;
}

static void BM_normales_499(benchmark::State &estado)
{
   static DireccionesAristas d = direcciones_de(poligono_de_499_lados());
   static float angulo[MAX_VERTICES - 1], nx[MAX_VERTICES - 1], ny[MAX_VERTICES - 1];
   for (auto _ : estado) {
      normales_de_direcciones(d.cuantas, d.dx, d.dy, d.giro, angulo, nx, ny);
      benchmark::DoNotOptimize(nx[d.cuantas - 1]);
      benchmark::DoNotOptimize(ny[d.cuantas - 1]);
      benchmark::ClobberMemory();
   }
}
BENCHMARK(BM_normales_499);

// The same with the loop of each instruction set (0 the baseline, 1 AVX2,
// 2 AVX-512), held to what the processor has.
static void BM_normales_repertorio_499(benchmark::State &estado)
{
   static DireccionesAristas d = direcciones_de(poligono_de_499_lados());
   static float angulo[MAX_VERTICES - 1], nx[MAX_VERTICES - 1], ny[MAX_VERTICES - 1];
   int repertorio = (int)estado.range(0);
   if (repertorio > repertorio_normales())
      estado.SkipWithError("the processor lacks this instruction set");
   for (auto _ : estado) {
      normales_con_repertorio(repertorio, d.cuantas, d.dx, d.dy, d.giro, angulo, nx, ny);
      benchmark::DoNotOptimize(nx[d.cuantas - 1]);
      benchmark::DoNotOptimize(ny[d.cuantas - 1]);
      benchmark::ClobberMemory();
   }
}
BENCHMARK(BM_normales_repertorio_499)->DenseRange(0, 2);

static void BM_normales_biblioteca_499(benchmark::State &estado)
{
   static DireccionesAristas d = direcciones_de(poligono_de_499_lados());
   static float angulo[MAX_VERTICES - 1], nx[MAX_VERTICES - 1], ny[MAX_VERTICES - 1];
   for (auto _ : estado) {
      for (int e = 0; e < d.cuantas; e++) {
         angulo[e] = (float)(-std::atan2(d.dy[e], d.dx[e]));
         float fi = (float)(d.giro[e] * 1.5707963267948966 - (double)angulo[e]);
         nx[e] = (float)std::cos((double)fi);
         ny[e] = (float)std::sin((double)fi);
      }
      benchmark::DoNotOptimize(nx[d.cuantas - 1]);
      benchmark::DoNotOptimize(ny[d.cuantas - 1]);
      benchmark::ClobberMemory();
   }
}
BENCHMARK(BM_normales_biblioteca_499);

#ifdef VOLUNT2_CON_GEOS
static GEOSGeometry *poligono_geos(GEOSContextHandle_t g, const Poligono &p)
{
   GEOSCoordSequence *s = GEOSCoordSeq_create_r(g, p.num_vertices, 2);
   for (int i = 0; i < p.num_vertices; i++)
      GEOSCoordSeq_setXY_r(g, s, i, p.x[i], p.y[i]);
   return GEOSGeom_createPolygon_r(g, GEOSGeom_createLinearRing_r(g, s), nullptr, 0);
}

static GEOSGeometry *segmento_geos(GEOSContextHandle_t g)
{
   GEOSCoordSequence *s = GEOSCoordSeq_create_r(g, 2, 2);
   GEOSCoordSeq_setXY_r(g, s, 0, X0, Y0);
   GEOSCoordSeq_setXY_r(g, s, 1, X1, Y1);
   return GEOSGeom_createLineString_r(g, s);
}

// The inside part of the segment as GEOS computes it (a new geometry).
static void BM_geos_interseccion_499(benchmark::State &estado)
{
   GEOSContextHandle_t g = GEOS_init_r();
   GEOSGeometry *poligono = poligono_geos(g, poligono_de_499_lados());
   GEOSGeometry *segmento = segmento_geos(g);
   for (auto _ : estado) {
      GEOSGeometry *parte = GEOSIntersection_r(g, poligono, segmento);
      benchmark::DoNotOptimize(parte);
      GEOSGeom_destroy_r(g, parte);
   }
   GEOSGeom_destroy_r(g, segmento);
   GEOSGeom_destroy_r(g, poligono);
   GEOS_finish_r(g);
}
BENCHMARK(BM_geos_interseccion_499);

// GEOS with a prepared polygon answers only predicates: whether the segment
// meets the polygon, not where.
static void BM_geos_preparado_corta_499(benchmark::State &estado)
{
   GEOSContextHandle_t g = GEOS_init_r();
   GEOSGeometry *poligono = poligono_geos(g, poligono_de_499_lados());
   const GEOSPreparedGeometry *preparado = GEOSPrepare_r(g, poligono);
   GEOSGeometry *segmento = segmento_geos(g);
   for (auto _ : estado)
      benchmark::DoNotOptimize(GEOSPreparedIntersects_r(g, preparado, segmento));
   GEOSGeom_destroy_r(g, segmento);
   GEOSPreparedGeom_destroy_r(g, preparado);
   GEOSGeom_destroy_r(g, poligono);
   GEOS_finish_r(g);
}
BENCHMARK(BM_geos_preparado_corta_499);
#endif

// ---------------------------------------------------------------------------
// Convexity test

static void BM_es_convexo_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   if (!es_convexo(p))
      estado.SkipWithError("the 499-edge polygon is not convex");
   for (auto _ : estado)
      benchmark::DoNotOptimize(es_convexo(p));
}
BENCHMARK(BM_es_convexo_499);

static void BM_es_convexo_matrices_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   for (auto _ : estado)
      benchmark::DoNotOptimize(es_convexo_matrices(p));
}
BENCHMARK(BM_es_convexo_matrices_499);

static void BM_convexo_doble_499(benchmark::State &estado)
{
   Poligono p = poligono_de_499_lados();
   if (!convexo_doble(p))
      estado.SkipWithError("the plain pass finds the polygon not convex");
   for (auto _ : estado)
      benchmark::DoNotOptimize(convexo_doble(p));
}
BENCHMARK(BM_convexo_doble_499);

// ---------------------------------------------------------------------------
// Loading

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
