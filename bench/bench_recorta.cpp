// The command-line tool recorta on a polygon of 499 edges (500 entries, the
// most a file may hold): the whole run from the file to the picture on disk,
// as a user starts it, and its stages inside one process (load, convexity
// test and clipping; drawing the canvas; writing a PCX). And recorta over a
// class's 200 files beside a trivial reader of the same files
// (lector_trivial.c), both started alike: the ratio of their times is what
// the text run costs above reading the files. Two classes: the samples of
// ejemplos/ over and over (the 400-vertex circle among them), and 200
// exercises' files as recorta --ejercicio gives them (a handful of vertices
// each, what a class hands in).
//
// The tool is looked for next to the build's bench/ folder (the build root),
// or where the environment variable RECORTA says; the reader beside this
// program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <numeric>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <allegro.h>

#include "app/nucleo/convexo.h"
#include "app/lienzo.h"
#include "app/cargador.h"
#include "app/nucleo/poligono.h"
#include "app/ejecutar.h"
#include "tests/unit/apoyo.h"

extern char **environ;

namespace {

// A strictly convex lattice polygon of 499 edges: the shortest primitive
// vectors in pairs v, -v sorted by angle (498 edges), one of them split in
// two collinear halves; centred on the canvas, about 1750 pixels across.
// Written with a chord through it; returns the file's path.
std::string escribe_poligono_499(const std::string &carpeta)
{
   std::vector<std::pair<int, int>> v;
   for (int k = 1; (int)v.size() < 249; k++) {
      v.clear();
      std::vector<std::pair<int, int>> todos;
      for (int a = -k; a <= k; a++)
         for (int b = -k; b <= k; b++)
            if ((a || b) && std::gcd(std::abs(a), std::abs(b)) == 1) todos.push_back({a, b});
      std::stable_sort(todos.begin(), todos.end(), [](auto p, auto q) {
         long lp = (long)p.first * p.first + (long)p.second * p.second;
         long lq = (long)q.first * q.first + (long)q.second * q.second;
         if (lp != lq) return lp < lq;
         return std::atan2(p.second, p.first) < std::atan2(q.second, q.first);
      });
      for (auto p : todos) {
         if ((int)v.size() == 249) break;
         bool ya = false;
         for (auto q : v)
            if ((q.first == p.first && q.second == p.second) || (q.first == -p.first && q.second == -p.second)) ya = true;
         if (!ya) v.push_back(p);
      }
   }
   std::vector<std::pair<int, int>> aristas = v;
   for (auto p : v) aristas.push_back({-p.first, -p.second});
   std::sort(aristas.begin(), aristas.end(), [](auto p, auto q) {
      return std::atan2(p.second, p.first) < std::atan2(q.second, q.first);
   });
   // (1, 0) becomes two steps and (-1, 0) one of length 2: 499 edges.
   for (size_t i = 0; i < aristas.size(); i++)
      if (aristas[i] == std::make_pair(1, 0)) { aristas.insert(aristas.begin() + i, {1, 0}); break; }
   for (auto &p : aristas)
      if (p == std::make_pair(-1, 0)) p = {-2, 0};
   std::vector<std::pair<int, int>> puntos = {{0, 0}};
   for (auto p : aristas) puntos.push_back({puntos.back().first + p.first, puntos.back().second + p.second});
   int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
   for (auto p : puntos) {
      xmin = std::min(xmin, p.first); xmax = std::max(xmax, p.first);
      ymin = std::min(ymin, p.second); ymax = std::max(ymax, p.second);
   }
   int ox = 1024 - (xmin + xmax) / 2, oy = 1024 - (ymin + ymax) / 2;
   std::string ruta = carpeta + "/poligono_499.txt";
   FILE *f = std::fopen(ruta.c_str(), "w");
   std::fprintf(f, "%d\n", (int)puntos.size());
   for (auto p : puntos) std::fprintf(f, "%d %d\n", p.first + ox, p.second + oy);
   std::fprintf(f, "0 100\n2047 1900\n");
   std::fclose(f);
   return ruta;
}

std::string &carpeta_creada()
{
   static std::string carpeta;
   return carpeta;
}

const int ALUMNOS = 200;

// The name of the class's file i (of the samples, or of the exercises).
std::string nombre_de_alumno(int i, bool ejercicio = false)
{
   char nombre[32];
   std::snprintf(nombre, sizeof nombre, ejercicio ? "ejercicio_%03d.txt" : "alumno_%03d.txt", i);
   return nombre;
}

// The scratch folder and what the benchmarks write in it, removed at exit.
void borra_carpeta_temporal()
{
   const std::string &c = carpeta_creada();
   for (const char *n : {"poligono_499.txt", "lienzo.png", "lienzo.pcx", "guarda.pcx"})
      std::remove((c + "/" + n).c_str());
   for (int i = 0; i < ALUMNOS; i++) {
      std::remove((c + "/" + nombre_de_alumno(i)).c_str());
      std::remove((c + "/" + nombre_de_alumno(i, true)).c_str());
   }
   rmdir(c.c_str());
}

std::string carpeta_temporal()
{
   std::string &carpeta = carpeta_creada();
   if (carpeta.empty()) {
      char plantilla[] = "/tmp/bench_recorta_XXXXXX";
      if (mkdtemp(plantilla) == nullptr) {
         std::perror("mkdtemp");
         std::exit(1);
      }
      carpeta = plantilla;
      std::atexit(borra_carpeta_temporal);
   }
   return carpeta;
}

// The folder of this program (the build's bench/).
std::string carpeta_propia()
{
   char exe[4096];
   ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
   if (n <= 0) return ".";
   exe[n] = '\0';
   std::string s = exe;
   return s.substr(0, s.rfind('/'));
}

// A class's files: the samples of ejemplos/ (sorted by name, the concave one
// among them) one after the other, copied to alumno_000.txt ... in the
// scratch folder; their paths.
const std::vector<std::string> &clase()
{
   static std::vector<std::string> rutas;
   if (!rutas.empty()) return rutas;
   std::vector<std::string> muestras;
   if (DIR *d = opendir(DIR_EJEMPLOS)) {
      while (dirent *e = readdir(d)) {
         std::string n = e->d_name;
         if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) muestras.push_back(n);
      }
      closedir(d);
   }
   std::sort(muestras.begin(), muestras.end());
   if (muestras.empty()) return rutas;
   for (int i = 0; i < ALUMNOS; i++) {
      std::string origen = std::string(DIR_EJEMPLOS) + "/" + muestras[(size_t)i % muestras.size()];
      std::string destino = carpeta_temporal() + "/" + nombre_de_alumno(i);
      FILE *e = std::fopen(origen.c_str(), "rb");
      FILE *s = std::fopen(destino.c_str(), "wb");
      if (!e || !s) std::exit(1);
      char bloque[8192];
      size_t n;
      while ((n = std::fread(bloque, 1, sizeof bloque, e)) > 0) std::fwrite(bloque, 1, n, s);
      std::fclose(e);
      if (std::fclose(s) != 0) std::exit(1);
      rutas.push_back(destino);
   }
   return rutas;
}

std::string ruta_recorta()
{
   if (const char *r = std::getenv("RECORTA")) return r;
   const std::string s = carpeta_propia();           // the build's bench/
   return s.substr(0, s.rfind('/')) + "/recorta";   // at the build root
}

// Runs the tool with its standard output into `salida` (thrown away unless
// named) and its standard error thrown away; its status.
int ejecuta(const std::vector<std::string> &args, const char *salida = "/dev/null")
{
   posix_spawn_file_actions_t acciones;
   posix_spawn_file_actions_init(&acciones);
   posix_spawn_file_actions_addopen(&acciones, 1, salida, O_WRONLY | O_CREAT | O_TRUNC, 0644);
   posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
   std::vector<char *> argv;
   for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
   argv.push_back(nullptr);
   pid_t pid;
   int r = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
   posix_spawn_file_actions_destroy(&acciones);
   if (r != 0) return -1;
   int estado = 0;
   waitpid(pid, &estado, 0);
   return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A class's exercises: recorta --ejercicio cualquiera-0, -1 ... into
// ejercicio_000.txt ... in the scratch folder; their paths.
const std::vector<std::string> &clase_de_ejercicios()
{
   static std::vector<std::string> rutas;
   if (!rutas.empty()) return rutas;
   for (int i = 0; i < ALUMNOS; i++) {
      std::string destino = carpeta_temporal() + "/" + nombre_de_alumno(i, true);
      if (ejecuta({ruta_recorta(), "--ejercicio", "cualquiera-" + std::to_string(i)}, destino.c_str()) != 0) {
         rutas.clear();
         return rutas;
      }
      rutas.push_back(destino);
   }
   return rutas;
}

void corre_herramienta(benchmark::State &state, std::vector<std::string> extra)
{
   std::string fichero = escribe_poligono_499(carpeta_temporal());
   std::vector<std::string> args = {ruta_recorta(), fichero};
   args.insert(args.end(), extra.begin(), extra.end());
   for (auto _ : state) {
      if (ejecuta(args) != 0) {
         state.SkipWithError("recorta failed (is it built? set RECORTA to its path)");
         break;
      }
   }
}

// The reader, then recorta with `opciones`, over the class's files, each
// iteration; the counters give each one's mean time and the ratio of
// recorta's to the reader's. recorta's status must be the one of its first
// run, a file's (0 to 9), every time.
void frente_al_lector(benchmark::State &state, bool de_ejercicios, std::vector<std::string> opciones)
{
   const std::vector<std::string> &ficheros = de_ejercicios ? clase_de_ejercicios() : clase();
   std::vector<std::string> lector = {carpeta_propia() + "/lector_trivial"};
   lector.insert(lector.end(), ficheros.begin(), ficheros.end());
   std::vector<std::string> herramienta = {ruta_recorta()};
   herramienta.insert(herramienta.end(), opciones.begin(), opciones.end());
   herramienta.insert(herramienta.end(), ficheros.begin(), ficheros.end());
   const int esperado = ejecuta(herramienta);
   if (ficheros.size() != (size_t)ALUMNOS || esperado < 0 || esperado > 9 || ejecuta(lector) != 0) {
      state.SkipWithError("recorta or lector_trivial failed (are they built? set RECORTA to recorta's path)");
      return;
   }
   using Reloj = std::chrono::steady_clock;
   std::chrono::duration<double> t_lector{0}, t_recorta{0};
   for (auto _ : state) {
      const auto a = Reloj::now();
      const int r_lector = ejecuta(lector);
      const auto b = Reloj::now();
      const int r_recorta = ejecuta(herramienta);
      const auto c = Reloj::now();
      if (r_lector != 0 || r_recorta != esperado) {
         state.SkipWithError("a run ended otherwise than the first");
         return;
      }
      t_lector += b - a;
      t_recorta += c - b;
   }
   const double n = (double)state.iterations();
   state.counters["lector_ms"] = t_lector.count() * 1e3 / n;
   state.counters["recorta_ms"] = t_recorta.count() * 1e3 / n;
   state.counters["proporcion"] = t_recorta.count() / t_lector.count();
}

}  // namespace

// A class's 200 files: --resumen, --csv to standard output and the reports
// one after the other, each beside the trivial reader (the time shown is
// both runs'); the samples, then the exercises.
#define FRENTE_AL_LECTOR(nombre, ejercicios, ...)                                                  \
   BENCHMARK_CAPTURE(frente_al_lector, nombre, ejercicios, std::vector<std::string>{__VA_ARGS__}) \
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true)
FRENTE_AL_LECTOR(muestras_resumen_200, false, "--resumen");
FRENTE_AL_LECTOR(muestras_csv_200, false, "--csv", "-");
FRENTE_AL_LECTOR(muestras_informe_200, false);
FRENTE_AL_LECTOR(ejercicios_resumen_200, true, "--resumen");
FRENTE_AL_LECTOR(ejercicios_csv_200, true, "--csv", "-");
FRENTE_AL_LECTOR(ejercicios_informe_200, true);

// File to PNG on disk: the figure a user sees.
static void BM_recorta_fichero_a_png(benchmark::State &state)
{
   corre_herramienta(state, {"--imagen", carpeta_temporal() + "/lienzo.png"});
}
BENCHMARK(BM_recorta_fichero_a_png)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_recorta_fichero_a_pcx(benchmark::State &state)
{
   corre_herramienta(state, {"--imagen", carpeta_temporal() + "/lienzo.pcx"});
}
BENCHMARK(BM_recorta_fichero_a_pcx)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report alone (some 3000 lines), no picture.
static void BM_recorta_solo_informe(benchmark::State &state)
{
   corre_herramienta(state, {});
}
BENCHMARK(BM_recorta_solo_informe)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stages inside one process.
static void BM_carga_convexo_recorte(benchmark::State &state)
{
   std::string fichero = escribe_poligono_499(carpeta_temporal());
   static ResultadoRecorte r;
   for (auto _ : state) {
      carga_poligono(fichero.c_str());
      Poligono p = poligono;
      benchmark::DoNotOptimize(es_convexo(p));
      recorta_segmento(p, (int)segmento.x0, (int)segmento.y0, (int)segmento.x1, (int)segmento.y1, r);
      benchmark::DoNotOptimize(r.tE);
   }
}
BENCHMARK(BM_carga_convexo_recorte)->Unit(benchmark::kMicrosecond);

static void BM_dibuja_lienzo(benchmark::State &state)
{
   prepara_allegro_sin_pantalla();
   std::string fichero = escribe_poligono_499(carpeta_temporal());
   carga_poligono(fichero.c_str());
   Poligono p = poligono;
   static ResultadoRecorte r;
   recorta_segmento(p, (int)segmento.x0, (int)segmento.y0, (int)segmento.x1, (int)segmento.y1, r);
   static Fuente fuente;   // blank glyphs: the label loops run, with no pixel set
   BITMAP *lienzo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   for (auto _ : state)
      dibuja_resultado(p, (int)segmento.x0, (int)segmento.y0, (int)segmento.x1, (int)segmento.y1, r, &fuente, lienzo);
   destroy_bitmap(lienzo);
}
BENCHMARK(BM_dibuja_lienzo)->Unit(benchmark::kMillisecond);

static void BM_guarda_pcx(benchmark::State &state)
{
   prepara_allegro_sin_pantalla();
   BITMAP *lienzo = create_bitmap_ex(8, TAM_LIENZO, TAM_LIENZO);
   clear(lienzo);
   PALETTE pal;
   get_palette(pal);
   std::string salida = carpeta_temporal() + "/guarda.pcx";
   for (auto _ : state) save_pcx(salida.c_str(), lienzo, pal);
   destroy_bitmap(lienzo);
}
BENCHMARK(BM_guarda_pcx)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
