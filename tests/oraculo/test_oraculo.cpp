// recorta_segmento and es_convexo against an independent exact computation
// with CGAL, on seeded random cases.
//
// Clipping: the segment is intersected with every triangle of a fan over the
// convex polygon (Exact_predicates_exact_constructions_kernel, boundary
// included); the union of the pieces is the exact inside part [o0, o1] of the
// segment's parameter. The verdict must be the exact one (inside when o0 <
// o1, or for a single-point segment when the point is in the polygon or on
// its boundary), and the pixels drawn for PE and PL the exact points of o0
// and o1 truncated toward zero. es_convexo must accept every polygon here.
//
// Far off (LejosDelLienzo): coordinates beyond 2^24, where floats round
// them: thin and unit triangles, collinear vertices and segment ends that
// are not floats, against the exact half-plane clipping and the turn rule
// computed with CGAL's numbers.
//
// Convexity: simple polygons whose every turn vertex lies at least
// DISTANCIA_GIRO from the lines of the edges on either side of it (the list
// may run either way), where the turn-sign rule and geometric convexity
// (CGAL::is_convex_2) must agree.
//
// On the outline (CasosSobreElContorno): families of segments along edge
// lines, points on edges and vertices, segments touching one vertex and
// segments through two, with exact expectations and no pixel tolerance.
// Off it (LosMismosBitsFueraDelContorno): the random clipping cases give the
// float computation's bits wherever no exact decision differs from the
// floats' (referencia.h keeps that computation), and its normals and
// midpoints everywhere. Without CGAL (MarcosSinMatrices): the turn signs and
// frame angles against the matrix construction on lists built to be hard for
// them, and recorta_segmento on those lists against the exact computation
// as it stood before its per-edge constants (ConstantesPorArista: on every
// family of cases, bit for bit).
//
// Every case is built from its own seed. A failing case names its seed;
// VOLUNT2_SEMILLA=<seed> replays that case alone (and with
// VOLUNT2_FICHERO=<path> also writes its clipping case as a polygon file),
// VOLUNT2_CASOS=<n> changes the number of cases.
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Polygon_2_algorithms.h>
#include <CGAL/intersections.h>
#include <CGAL/squared_distance_2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/nucleo/convexo.h"
#include "app/nucleo/leccion.h"
#include "app/nucleo/lectura.h"
#include "app/nucleo/recorte.h"
#include "tests/oraculo/referencia.h"

typedef CGAL::Exact_predicates_exact_constructions_kernel K;
typedef K::FT FT;
typedef K::Point_2 Punto;
typedef K::Segment_2 Tramo;
typedef K::Triangle_2 Triangulo;

static const double DISTANCIA_GIRO = 1.5;     // units, for the convexity cases
static const uint64_t SEMILLA_BASE = 20261222;
#ifdef VOLUNT2_CASOS_REDUCIDOS
// Under the sanitizers exact arithmetic runs some ten times slower.
static const int CASOS_RECORTE = 2500;
static const int CASOS_CONVEXO = 2500;
#else
static const int CASOS_RECORTE = 10000;
static const int CASOS_CONVEXO = 5000;
#endif

struct Vertice {
   int64_t x, y;
};

typedef std::mt19937_64 Azar;

static int64_t entre(Azar &azar, int64_t a, int64_t b)   // a .. b, both included
{
   return std::uniform_int_distribution<int64_t>(a, b)(azar);
}

// ---------------------------------------------------------------------------
// Polygons

// Half of the plane a vector points into, for sorting by angle exactly.
static int mitad(int64_t x, int64_t y)
{
   return (y < 0 || (y == 0 && x < 0)) ? 1 : 0;
}

static int64_t cruz(const Vertice &a, const Vertice &b)
{
   return a.x * b.y - a.y * b.x;
}

// Distance of c from the line through a and b (a != b).
static double distancia_a_recta(const Vertice &a, const Vertice &b, const Vertice &c)
{
   Vertice u = {b.x - a.x, b.y - a.y}, v = {c.x - a.x, c.y - a.y};
   return std::fabs((double)cruz(u, v)) / std::hypot((double)u.x, (double)u.y);
}

// m integer values that add up to 0, from m random values in 0 .. R split
// into two monotone chains (Valtr's construction).
static std::vector<int64_t> diferencias(Azar &azar, int m, int64_t R)
{
   std::vector<int64_t> v(m);
   for (int64_t &x : v)
      x = entre(azar, 0, R);
   std::sort(v.begin(), v.end());
   std::vector<int64_t> d;
   int64_t arriba = v[0], abajo = v[0];
   for (int i = 1; i < m - 1; i++) {
      if (entre(azar, 0, 1)) {
         d.push_back(v[i] - arriba);
         arriba = v[i];
      } else {
         d.push_back(abajo - v[i]);
         abajo = v[i];
      }
   }
   d.push_back(v[m - 1] - arriba);
   d.push_back(abajo - v[m - 1]);
   return d;
}

// A random convex polygon of at most m vertices, coordinates within about R
// of (x0, y0), without repetition. Edge vectors that point the same way make
// vertices on one line; with `estricto` they are merged, and so are
// neighbouring edges whose turn vertex would lie nearer than DISTANCIA_GIRO.
static std::vector<Vertice> poligono_convexo(Azar &azar, int m, int64_t R, int64_t x0, int64_t y0, bool estricto)
{
   std::vector<int64_t> dx = diferencias(azar, m, R), dy = diferencias(azar, m, R);
   std::shuffle(dy.begin(), dy.end(), azar);
   std::vector<Vertice> v;
   for (int i = 0; i < m; i++)
      if (dx[i] != 0 || dy[i] != 0)
         v.push_back({dx[i], dy[i]});
   std::sort(v.begin(), v.end(), [](const Vertice &a, const Vertice &b) {
      int ma = mitad(a.x, a.y), mb = mitad(b.x, b.y);
      if (ma != mb)
         return ma < mb;
      return cruz(a, b) > 0;
   });
   if (estricto) {
      bool cambia = true;
      while (cambia && v.size() >= 3) {
         cambia = false;
         for (size_t i = 0; i < v.size() && v.size() >= 3; i++) {
            const Vertice &a = v[i], &b = v[(i + 1) % v.size()];
            bool misma = cruz(a, b) == 0 && a.x * b.x + a.y * b.y > 0;
            // The turn vertex's distance from the longer edge's line, the
            // smaller of the two directions' measures.
            double d = std::fabs((double)cruz(a, b)) /
                       std::max(std::hypot((double)a.x, (double)a.y), std::hypot((double)b.x, (double)b.y));
            if (misma || d < DISTANCIA_GIRO) {
               v[i] = {a.x + b.x, a.y + b.y};
               v.erase(v.begin() + (i + 1) % v.size());
               cambia = true;
            }
         }
      }
   }
   std::vector<Vertice> p;
   Vertice q = {x0, y0};
   for (const Vertice &d : v) {
      p.push_back(q);
      q.x += d.x;
      q.y += d.y;
   }
   return p;
}

// A star-shaped polygon around (cx, cy): k angles in order, random radii.
static std::vector<Vertice> poligono_estrellado(Azar &azar, int k, double radio, double variacion, int64_t cx, int64_t cy)
{
   std::vector<double> angulos(k);
   for (double &a : angulos)
      a = std::uniform_real_distribution<double>(0, 2 * M_PI)(azar);
   std::sort(angulos.begin(), angulos.end());
   std::vector<Vertice> p;
   for (double a : angulos) {
      double r = radio * (1 + variacion * std::uniform_real_distribution<double>(-1, 1)(azar));
      p.push_back({cx + std::llround(r * std::cos(a)), cy + std::llround(r * std::sin(a))});
   }
   return p;
}

// The list as the loader holds it: a random first vertex, either direction,
// closed by repeating the first.
static Poligono cierra(Azar &azar, std::vector<Vertice> v, bool invierte)
{
   if (invierte)
      std::reverse(v.begin(), v.end());
   std::rotate(v.begin(), v.begin() + entre(azar, 0, (int64_t)v.size() - 1), v.end());
   Poligono p;
   p.num_vertices = (int)v.size() + 1;
   for (size_t i = 0; i <= v.size(); i++) {
      p.x[i] = (int32_t)v[i % v.size()].x;
      p.y[i] = (int32_t)v[i % v.size()].y;
   }
   return p;
}

static std::string describe(const Poligono &p)
{
   std::ostringstream s;
   s << p.num_vertices << " entradas:";
   for (int i = 0; i < p.num_vertices && i < 12; i++)
      s << " (" << p.x[i] << ", " << p.y[i] << ")";
   if (p.num_vertices > 12)
      s << " ...";
   return s.str();
}

// ---------------------------------------------------------------------------
// Segments

struct Caso {
   Poligono p;
   Vertice P0, P1;
   const char *tipo;
};

static Vertice punto_interior(Azar &azar, const std::vector<Vertice> &v)
{
   // A random convex combination of three vertices, rounded.
   double a = std::uniform_real_distribution<double>(0, 1)(azar);
   double b = std::uniform_real_distribution<double>(0, 1)(azar);
   if (a + b > 1) {
      a = 1 - a;
      b = 1 - b;
   }
   const Vertice &p = v[entre(azar, 0, v.size() - 1)], &q = v[entre(azar, 0, v.size() - 1)],
                 &r = v[entre(azar, 0, v.size() - 1)];
   return {std::llround(p.x + a * (q.x - p.x) + b * (r.x - p.x)),
           std::llround(p.y + a * (q.y - p.y) + b * (r.y - p.y))};
}

static Caso caso_recorte(uint64_t semilla)
{
   Azar azar(semilla);
   Caso c;
   const int64_t escalas[] = {40, 400, 2000, 2000, 20000, 100000};
   int64_t R = escalas[entre(azar, 0, 5)];
   int m;
   switch (entre(azar, 0, 3)) {
   case 0: m = (int)entre(azar, 3, 8); break;
   case 1: m = (int)entre(azar, 3, 40); break;
   case 2: m = (int)entre(azar, 40, 200); break;
   default: m = (int)entre(azar, 200, MAX_VERTICES - 1); break;
   }
   bool estricto = entre(azar, 0, 2) == 0;   // else vertices on one line may stay
   std::vector<Vertice> v;
   do
      v = poligono_convexo(azar, m, R, entre(azar, -R / 2, 2048), entre(azar, -R / 2, 2048), estricto);
   while (v.size() < 3);
   std::vector<Vertice> lista = v;
   if (entre(azar, 0, 7) == 0 && lista.size() < (size_t)MAX_VERTICES - 1) {
      // The same polygon with one vertex written twice in a row.
      size_t i = entre(azar, 0, lista.size() - 1);
      lista.insert(lista.begin() + i, lista[i]);
   }
   c.p = cierra(azar, lista, entre(azar, 0, 1));

   int64_t xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
   for (const Vertice &q : v) {
      xmin = std::min(xmin, q.x); xmax = std::max(xmax, q.x);
      ymin = std::min(ymin, q.y); ymax = std::max(ymax, q.y);
   }
   int64_t mx = (xmax - xmin) / 4 + 5, my = (ymax - ymin) / 4 + 5;
   auto en_caja = [&]() -> Vertice {
      return {entre(azar, xmin - mx, xmax + mx), entre(azar, ymin - my, ymax + my)};
   };
   const Vertice &a = v[entre(azar, 0, v.size() - 1)];
   switch (entre(azar, 0, 8)) {
   case 0:
      c.tipo = "al azar";
      c.P0 = en_caja(); c.P1 = en_caja();
      break;
   case 1:
      c.tipo = "dentro";
      c.P0 = punto_interior(azar, v); c.P1 = punto_interior(azar, v);
      break;
   case 2: {
      c.tipo = "fuera, lejos";
      int64_t d = (xmax - xmin) + (ymax - ymin) + 10;
      c.P0 = {xmax + d, entre(azar, ymin - d, ymax + d)};
      c.P1 = {entre(azar, xmin - d, xmax + d), ymax + d};
      break;
   }
   case 3: {
      c.tipo = "cruza";
      Vertice m0 = punto_interior(azar, v);
      int64_t d = (xmax - xmin) + (ymax - ymin) + 10;
      double ang = std::uniform_real_distribution<double>(0, 2 * M_PI)(azar);
      int64_t ux = std::llround(d * std::cos(ang)), uy = std::llround(d * std::sin(ang));
      c.P0 = {m0.x - ux, m0.y - uy};
      c.P1 = {m0.x + ux, m0.y + uy};
      break;
   }
   case 4:
      c.tipo = "por un vertice";
      c.P0 = en_caja();
      c.P1 = {2 * a.x - c.P0.x, 2 * a.y - c.P0.y};
      break;
   case 5:
      c.tipo = "desde un vertice";
      c.P0 = a; c.P1 = en_caja();
      if (entre(azar, 0, 1))
         std::swap(c.P0, c.P1);
      break;
   case 6:
   case 7: {
      // Parallel to an edge, on its line or a few units off it either way,
      // reaching beyond its ends or not.
      c.tipo = "paralelo a un lado";
      size_t i = entre(azar, 0, v.size() - 1);
      const Vertice &b = v[(i + 1) % v.size()];
      Vertice d = {b.x - v[i].x, b.y - v[i].y};
      int64_t g = std::gcd(std::llabs(d.x), std::llabs(d.y));
      Vertice u = {d.x / g, d.y / g};
      Vertice o = {0, 0};
      if (entre(azar, 0, 2))
         o = {entre(azar, -3, 3), entre(azar, -3, 3)};
      int64_t k0 = entre(azar, -g, g), k1 = entre(azar, 0, 2 * g);
      c.P0 = {v[i].x + o.x + k0 * u.x, v[i].y + o.y + k0 * u.y};
      c.P1 = {b.x + o.x + (k1 - g) * u.x, b.y + o.y + (k1 - g) * u.y};
      break;
   }
   default:
      c.tipo = "un solo punto";
      c.P0 = entre(azar, 0, 1) ? punto_interior(azar, v) : en_caja();
      c.P1 = c.P0;
      break;
   }
   return c;
}

// ---------------------------------------------------------------------------
// Exact inside part

static Punto punto(const Vertice &v)
{
   return Punto(FT((double)v.x), FT((double)v.y));
}

struct Intervalo {
   bool vacio;
   FT a, b;
};

static Punto en_parametro(const Vertice &P0, const Vertice &P1, const FT &t)
{
   return Punto(FT((double)P0.x) + t * FT((double)(P1.x - P0.x)),
                FT((double)P0.y) + t * FT((double)(P1.y - P0.y)));
}

static Intervalo interior_exacto(const Poligono &p, const Vertice &P0, const Vertice &P1)
{
   Intervalo r = {true, FT(0), FT(0)};
   Punto A = punto(P0), B = punto(P1);
   int n = p.num_vertices - 1;   // distinct vertices
   Punto v0(FT((double)p.x[0]), FT((double)p.y[0]));
   if (A == B) {
      for (int i = 1; i + 1 < n; i++) {
         Triangulo tri(v0, Punto(p.x[i], p.y[i]), Punto(p.x[i + 1], p.y[i + 1]));
         if (!tri.is_degenerate() && tri.bounded_side(A) != CGAL::ON_UNBOUNDED_SIDE)
            return {false, FT(0), FT(1)};
      }
      return r;
   }
   Tramo s(A, B);
   K::Vector_2 D = B - A;
   FT DD = D * D;
   auto agrega = [&](const Punto &q) {
      FT t = ((q - A) * D) / DD;
      if (r.vacio) {
         r = {false, t, t};
      } else {
         if (t < r.a) r.a = t;
         if (t > r.b) r.b = t;
      }
   };
   for (int i = 1; i + 1 < n; i++) {
      Triangulo tri(v0, Punto(p.x[i], p.y[i]), Punto(p.x[i + 1], p.y[i + 1]));
      if (tri.is_degenerate() || !CGAL::do_intersect(s, tri))
         continue;
      auto res = CGAL::intersection(s, tri);
      if (!res)
         continue;
      if (const Punto *q = boost::get<Punto>(&*res)) {
         agrega(*q);
      } else if (const Tramo *t = boost::get<Tramo>(&*res)) {
         agrega(t->source());
         agrega(t->target());
      }
   }
   return r;
}

// x truncated toward zero, exactly.
static int64_t trunca_exacto(const FT &x)
{
   int64_t k = (int64_t)std::floor(CGAL::to_double(x));
   while (FT((double)k) > x)
      k--;
   while (FT((double)(k + 1)) <= x)
      k++;
   // k = floor(x) now.
   if (x < 0 && FT((double)k) != x)
      k++;
   return k;
}

// Empty string when the drawn pixels of PE and PL are the exact points of
// the parameters a and b, truncated toward zero; else why not.
static std::string compara_pixeles(const ResultadoRecorte &r, const Vertice &P0, const Vertice &P1, const FT &a,
                                   const FT &b)
{
   Punto E = en_parametro(P0, P1, a), L = en_parametro(P0, P1, b);
   int64_t ex = trunca_exacto(E.x()), ey = trunca_exacto(E.y()), lx = trunca_exacto(L.x()), ly = trunca_exacto(L.y());
   if (r.pixeles.PE_x == ex && r.pixeles.PE_y == ey && r.pixeles.PL_x == lx && r.pixeles.PL_y == ly)
      return "";
   std::ostringstream s;
   s << "pixeles PE (" << r.pixeles.PE_x << ", " << r.pixeles.PE_y << ") PL (" << r.pixeles.PL_x << ", "
     << r.pixeles.PL_y << "), exactos PE (" << ex << ", " << ey << ") PL (" << lx << ", " << ly << ")";
   return s.str();
}

// Cases drawn where the float PE or PL, truncated, is another pixel than the
// exact one (the drawing before it came from the exact answer).
static int casos_con_pixeles_flotantes_distintos = 0;

// Empty string when recorta_segmento agrees exactly with the exact part:
// the verdict (a single point of contact is a miss, a point segment on the
// boundary is inside) and, when a part is inside, the pixels drawn.
static std::string compara_recorte(const Caso &c)
{
   ResultadoRecorte r;
   recorta_segmento(c.p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, r);
   Intervalo o = interior_exacto(c.p, c.P0, c.P1);
   std::ostringstream porque;
   porque << c.tipo << "; " << describe(c.p) << "; segmento (" << c.P0.x << ", " << c.P0.y
          << ") - (" << c.P1.x << ", " << c.P1.y << "); calculado dentro=" << r.dentro
          << " tE=" << r.tE << " tL=" << r.tL << "; exacto ";
   if (o.vacio)
      porque << "vacio";
   else
      porque << "[" << CGAL::to_double(o.a) << ", " << CGAL::to_double(o.b) << "]";

   if (!es_convexo(c.p))
      return porque.str() + ": es_convexo rechaza un poligono convexo";
   bool punto_solo = c.P0.x == c.P1.x && c.P0.y == c.P1.y;
   int dentro = punto_solo ? !o.vacio : (!o.vacio && o.a < o.b);
   if (r.dentro != dentro)
      return porque.str() + ": otro veredicto";
   // The lesson tells the same verdict, with the exact ends of the part.
   static Leccion l;
   prepara_leccion(c.p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, l);
   int dentro_leccion = l.veredicto == VEREDICTO_TODO || l.veredicto == VEREDICTO_PARTE ||
                        l.veredicto == VEREDICTO_PUNTO_DENTRO;
   if (dentro_leccion != dentro)
      return porque.str() + ": la leccion da otro veredicto";
   if (dentro && !punto_solo &&
       (FT((double)l.tE.num) / FT((double)l.tE.den) != o.a || FT((double)l.tL.num) / FT((double)l.tL.den) != o.b))
      return porque.str() + ": la leccion da otros tE, tL";
   if (dentro) {
      casos_con_pixeles_flotantes_distintos += pixeles_flotantes_difieren(r);
      std::string p = compara_pixeles(r, c.P0, c.P1, o.a, o.b);
      if (!p.empty())
         return porque.str() + ": " + p;
   }
   return "";
}

// A case as a polygon file, for the program or the command-line tool.
static void escribe_fichero(const Poligono &p, const Vertice &P0, const Vertice &P1, const char *ruta)
{
   FILE *f = std::fopen(ruta, "w");
   if (f == nullptr)
      return;
   std::fprintf(f, "%d\n", p.num_vertices);
   for (int i = 0; i < p.num_vertices; i++)
      std::fprintf(f, "%d %d\n", (int)p.x[i], (int)p.y[i]);
   std::fprintf(f, "%lld %lld\n%lld %lld\n", (long long)P0.x, (long long)P0.y, (long long)P1.x, (long long)P1.y);
   std::fclose(f);
}

// The file named by VOLUNT2_FICHERO when one seed is replayed, else null.
static const char *fichero_de_volcado()
{
   return std::getenv("VOLUNT2_SEMILLA") ? std::getenv("VOLUNT2_FICHERO") : nullptr;
}

// ---------------------------------------------------------------------------
// Convexity cases

static bool vertices_lejos_de_las_rectas(const std::vector<Vertice> &v)
{
   size_t n = v.size();
   for (size_t i = 0; i < n; i++) {
      const Vertice &a = v[i], &b = v[(i + 1) % n], &c = v[(i + 2) % n];
      if (a.x == b.x && a.y == b.y)
         return false;
      // The list may be reversed: each direction measures from its own edge.
      if (distancia_a_recta(a, b, c) < DISTANCIA_GIRO || distancia_a_recta(c, b, a) < DISTANCIA_GIRO)
         return false;
   }
   return true;
}

// A simple polygon whose turn vertices keep clear of the edge lines; empty
// when this seed's draw does not give one.
static std::vector<Vertice> poligono_para_convexidad(Azar &azar, const char **tipo)
{
   std::vector<Vertice> v;
   int64_t cx = entre(azar, 0, 2048), cy = entre(azar, 0, 2048);
   switch (entre(azar, 0, 3)) {
   case 0: {
      *tipo = "convexo";
      const int64_t escalas[] = {100, 2000, 20000, 100000};
      v = poligono_convexo(azar, (int)entre(azar, 3, MAX_VERTICES - 1), escalas[entre(azar, 0, 3)], cx, cy, true);
      break;
   }
   case 1: {
      *tipo = "convexo con una abolladura";
      v = poligono_convexo(azar, (int)entre(azar, 4, 60), 4000, cx, cy, true);
      if (v.size() >= 4) {
         // Move one vertex along the line from the chord of its neighbours:
         // f < 0 pushes it inwards past the chord, f > 1 outwards.
         size_t i = entre(azar, 0, v.size() - 1);
         const Vertice &a = v[(i + v.size() - 1) % v.size()], &b = v[(i + 1) % v.size()];
         double f = std::uniform_real_distribution<double>(-0.8, 1.5)(azar);
         double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
         v[i] = {std::llround(mx + f * (v[i].x - mx)), std::llround(my + f * (v[i].y - my))};
      }
      break;
   }
   case 2:
      *tipo = "estrellado";
      v = poligono_estrellado(azar, (int)entre(azar, 3, 40), std::uniform_real_distribution<double>(50, 1500)(azar),
                              std::uniform_real_distribution<double>(0, 0.6)(azar), cx, cy);
      break;
   default:
      *tipo = "casi circular";
      v = poligono_estrellado(azar, (int)entre(azar, 3, 60), std::uniform_real_distribution<double>(200, 3000)(azar),
                              std::uniform_real_distribution<double>(0, 0.02)(azar), cx, cy);
      break;
   }
   if (v.size() < 3 || v.size() > (size_t)MAX_VERTICES - 1 || !vertices_lejos_de_las_rectas(v))
      return {};
   std::vector<Punto> q;
   for (const Vertice &a : v)
      q.push_back(punto(a));
   if (!CGAL::is_simple_2(q.begin(), q.end(), K()))
      return {};
   return v;
}

static std::string compara_convexo(uint64_t semilla, bool *probado, bool *convexo, int *lados)
{
   Azar azar(semilla);
   const char *tipo = "";
   std::vector<Vertice> v = poligono_para_convexidad(azar, &tipo);
   *probado = !v.empty();
   *lados = (int)v.size();
   *convexo = false;
   if (v.empty())
      return "";
   std::vector<Punto> q;
   for (const Vertice &a : v)
      q.push_back(punto(a));
   int esperado = CGAL::is_convex_2(q.begin(), q.end(), K()) ? 1 : 0;
   *convexo = esperado;
   Poligono p = cierra(azar, v, entre(azar, 0, 1));
   int obtenido = es_convexo(p);
   if (fichero_de_volcado())
      escribe_fichero(p, v[0], v[0], fichero_de_volcado());
   if (obtenido == esperado)
      return "";
   std::ostringstream s;
   s << tipo << "; " << describe(p) << "; es_convexo=" << obtenido << ", CGAL dice " << esperado;
   return s.str();
}

// ---------------------------------------------------------------------------
// The sweeps

static int entero_de_entorno(const char *nombre, int defecto)
{
   const char *v = std::getenv(nombre);
   return v ? std::atoi(v) : defecto;
}

// The seeds to run: the one in VOLUNT2_SEMILLA, or casos seeds from base.
static std::vector<uint64_t> semillas(uint64_t base, int casos)
{
   const char *una = std::getenv("VOLUNT2_SEMILLA");
   if (una)
      return {std::strtoull(una, nullptr, 10)};
   std::vector<uint64_t> s;
   for (int i = 0; i < entero_de_entorno("VOLUNT2_CASOS", casos); i++)
      s.push_back(base + i);
   return s;
}

TEST(OraculoCGAL, RecortaSegmento)
{
   if (fichero_de_volcado()) {
      Caso c = caso_recorte(std::strtoull(std::getenv("VOLUNT2_SEMILLA"), nullptr, 10));
      escribe_fichero(c.p, c.P0, c.P1, fichero_de_volcado());
   }
   int fallos = 0;
   std::vector<uint64_t> lista = semillas(SEMILLA_BASE, CASOS_RECORTE);
   for (uint64_t semilla : lista) {
      std::string porque = compara_recorte(caso_recorte(semilla));
      if (!porque.empty() && ++fallos <= 10)
         ADD_FAILURE() << "semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla << "): " << porque;
   }
   if (!lista.empty())
      std::printf("recorta_segmento: %zu casos, semillas %llu .. %llu; en %d, PE o PL en flotante, truncado, "
                  "daria otro pixel\n",
                  lista.size(), (unsigned long long)lista.front(), (unsigned long long)lista.back(),
                  casos_con_pixeles_flotantes_distintos);
   EXPECT_EQ(fallos, 0);
}

TEST(OraculoCGAL, EsConvexo)
{
   int fallos = 0, probados = 0, convexos = 0, grandes = 0;
   std::vector<uint64_t> lista = semillas(SEMILLA_BASE + 1000000, CASOS_CONVEXO);
   for (uint64_t semilla : lista) {
      bool probado, convexo;
      int lados = 0;
      std::string porque = compara_convexo(semilla, &probado, &convexo, &lados);
      grandes += probado && lados >= 200;
      probados += probado;
      convexos += probado && convexo;
      if (!porque.empty() && ++fallos <= 10)
         ADD_FAILURE() << "semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla << "): " << porque;
   }
   if (!lista.empty())
      std::printf("es_convexo: %d poligonos probados, %d convexos, %d de 200 lados o mas; semillas %llu .. %llu\n",
                  probados, convexos, grandes, (unsigned long long)lista.front(), (unsigned long long)lista.back());
   EXPECT_EQ(fallos, 0);
   if (!std::getenv("VOLUNT2_SEMILLA")) {
      EXPECT_GT(probados, (int)lista.size() / 4) << "too few seeds gave a usable polygon";
   }
}

// ---------------------------------------------------------------------------
// Cases on the outline, with exact expectations
//
// Segments along an edge's line, points on edges and vertices, segments that
// touch one vertex only, and segments through two vertices, on convex
// polygons with and without vertices exactly on the line of their
// neighbours (zero turns), each listed both ways. The verdict must be the
// exact one; tE and tL, when a part is inside, must be the exact ends of that
// part within the float computation's error bound (cota_t). No pixel
// tolerance excuses any of them.

enum FamiliaContorno {
   RECTA_IGUAL,        // the segment is an edge
   RECTA_MAS_CORTO,    // on an edge's line, inside the edge
   RECTA_MAS_LARGO,    // on an edge's line, past both ends
   RECTA_SOLAPA,       // on an edge's line, past one end
   RECTA_APARTE,       // on an edge's line, beyond an end: touches it at most
   PUNTO_EN_ARISTA,    // P0 = P1 inside an edge
   PUNTO_EN_VERTICE,   // P0 = P1 on a vertex
   TOCA_UN_VERTICE,    // through a vertex, the rest outside
   ACABA_EN_VERTICE,   // from a vertex outwards
   POR_DOS_VERTICES,   // on the line through two vertices, overlapping them
   NUM_FAMILIAS
};

static const char *const NOMBRE_FAMILIA[NUM_FAMILIAS] = {
   "sobre una arista, igual", "sobre la recta de una arista, mas corto",
   "sobre la recta de una arista, mas largo", "sobre la recta de una arista, solapa un extremo",
   "sobre la recta de una arista, aparte", "un punto en una arista", "un punto en un vertice",
   "toca solo un vertice", "acaba en un vertice", "por dos vertices",
};

// Whether a part of the segment is inside, by construction.
static const int DENTRO_FAMILIA[NUM_FAMILIAS] = {1, 1, 1, 1, 0, 1, 1, 0, 0, 1};

#ifdef VOLUNT2_CASOS_REDUCIDOS
static const int CASOS_CONTORNO = 300;   // per family
#else
static const int CASOS_CONTORNO = 1500;
#endif

struct CasoContorno {
   std::vector<Vertice> v;   // the polygon's distinct vertices, in order
   Vertice P0, P1;
   int familia;
   bool giro_cero;           // a vertex lies exactly on its neighbours' line
};

static Vertice primitivo(const Vertice &d)
{
   int64_t g = std::gcd(std::llabs(d.x), std::llabs(d.y));
   return {d.x / g, d.y / g};
}

static int64_t pasos(const Vertice &d)
{
   return std::gcd(std::llabs(d.x), std::llabs(d.y));
}

static Vertice mas(const Vertice &a, const Vertice &u, int64_t k)
{
   return {a.x + k * u.x, a.y + k * u.y};
}

// Whether, listed either way, some vertex lies clearly off the line of the
// edge before it, as the convexity test needs one to (it refuses a sliver
// with no turn at all).
static bool tiene_giro(const std::vector<Vertice> &v)
{
   size_t n = v.size();
   bool derecho = false, reves = false;
   for (size_t i = 0; i < n; i++) {
      const Vertice &a = v[i], &b = v[(i + 1) % n], &c = v[(i + 2) % n];
      derecho = derecho || distancia_a_recta(a, b, c) >= DISTANCIA_GIRO;
      reves = reves || distancia_a_recta(c, b, a) >= DISTANCIA_GIRO;
   }
   return derecho && reves;
}

// 1 when vertex i lies on the line of its two neighbours.
static bool alineado(const std::vector<Vertice> &v, size_t i)
{
   size_t n = v.size();
   const Vertice &p = v[(i + n - 1) % n], &q = v[(i + 1) % n];
   return cruz({v[i].x - p.x, v[i].y - p.y}, {q.x - v[i].x, q.y - v[i].y}) == 0;
}

static CasoContorno caso_contorno(uint64_t semilla, int familia)
{
   Azar azar(semilla);
   CasoContorno c;
   c.familia = familia;
   const int64_t escalas[] = {40, 400, 2000, 20000, 100000};
   int64_t R = escalas[entre(azar, 0, 4)];
   int m;
   switch (entre(azar, 0, 9)) {
   case 0: m = (int)entre(azar, 61, 300); break;
   case 1: case 2: case 3: m = (int)entre(azar, 13, 60); break;
   default: m = (int)entre(azar, 3, 12); break;
   }
   bool estricto = entre(azar, 0, 1) == 0;
   do
      c.v = poligono_convexo(azar, m, R, entre(azar, -R / 2, 2048), entre(azar, -R / 2, 2048), estricto);
   while (c.v.size() < 3 || !tiene_giro(c.v));
   // A vertex exactly on an edge, between its ends, in a third of the cases.
   c.giro_cero = false;
   for (size_t i = 0; i < c.v.size(); i++)
      c.giro_cero = c.giro_cero || alineado(c.v, i);
   if (entre(azar, 0, 2) == 0 && c.v.size() < (size_t)MAX_VERTICES - 3) {
      for (int intento = 0; intento < 8; intento++) {
         size_t i = entre(azar, 0, c.v.size() - 1);
         const Vertice &a = c.v[i], &b = c.v[(i + 1) % c.v.size()];
         Vertice d = {b.x - a.x, b.y - a.y};
         int64_t g = pasos(d);
         if (g >= 2) {
            std::vector<Vertice> con = c.v;
            con.insert(con.begin() + i + 1, mas(a, primitivo(d), entre(azar, 1, g - 1)));
            if (!tiene_giro(con))
               continue;   // a sliver: the vertex would hide its only turn
            c.v = con;
            c.giro_cero = true;
            break;
         }
      }
   }
   size_t n = c.v.size();
   size_t i = entre(azar, 0, n - 1);
   const Vertice a = c.v[i], b = c.v[(i + 1) % n];
   Vertice u = primitivo({b.x - a.x, b.y - a.y});
   int64_t g = pasos({b.x - a.x, b.y - a.y});
   switch (familia) {
   case RECTA_IGUAL:
      c.P0 = a; c.P1 = b;
      break;
   case RECTA_MAS_CORTO:
      // An edge without an inner integer point has no shorter piece: the edge.
      c.P0 = a; c.P1 = b;
      if (g >= 2) {
         int64_t k0 = entre(azar, 0, g - 1), k1 = entre(azar, k0 + 1, g);
         if (k0 == 0 && k1 == g)
            k1 = g - 1;
         c.P0 = mas(a, u, k0); c.P1 = mas(a, u, k1);
      }
      break;
   case RECTA_MAS_LARGO:
      c.P0 = mas(a, u, -entre(azar, 1, g + 5)); c.P1 = mas(a, u, g + entre(azar, 1, g + 5));
      break;
   case RECTA_SOLAPA:
      if (entre(azar, 0, 1)) {
         c.P0 = mas(a, u, -entre(azar, 1, g + 5)); c.P1 = mas(a, u, entre(azar, 1, g));
      } else {
         c.P0 = mas(a, u, entre(azar, 0, g - 1)); c.P1 = mas(a, u, g + entre(azar, 1, g + 5));
      }
      break;
   case RECTA_APARTE: {
      // Beyond the last vertex on the edge's line (vertices on one line
      // continue it), starting there (touching) or past it; or beyond the
      // first one.
      size_t fin = (i + 1) % n, inicio = i;
      for (size_t paso = 0; paso < n && alineado(c.v, fin); paso++)
         fin = (fin + 1) % n;
      for (size_t paso = 0; paso < n && alineado(c.v, inicio); paso++)
         inicio = (inicio + n - 1) % n;
      int64_t k0 = entre(azar, 0, 3) * entre(azar, 0, 1), k1 = k0 + entre(azar, 1, g + 5);
      if (entre(azar, 0, 1)) {
         c.P0 = mas(c.v[fin], u, k0); c.P1 = mas(c.v[fin], u, k1);
      } else {
         c.P0 = mas(c.v[inicio], u, -k0); c.P1 = mas(c.v[inicio], u, -k1);
      }
      break;
   }
   case PUNTO_EN_ARISTA:
      c.P0 = mas(a, u, g >= 2 ? entre(azar, 1, g - 1) : 0);
      c.P1 = c.P0;
      if (g < 2)
         c.familia = PUNTO_EN_VERTICE;
      break;
   case PUNTO_EN_VERTICE:
      c.P0 = c.P1 = a;
      break;
   case TOCA_UN_VERTICE:
   case ACABA_EN_VERTICE: {
      // At a vertex that turns, a direction strictly between the incoming
      // and the outgoing edge's gives a line that meets the polygon there
      // only.
      size_t j = i;
      Vertice e1, e2;
      for (size_t paso = 0; paso < n; paso++, j = (j + 1) % n) {
         const Vertice &p = c.v[(j + n - 1) % n], &q = c.v[(j + 1) % n];
         e1 = primitivo({c.v[j].x - p.x, c.v[j].y - p.y});
         e2 = primitivo({q.x - c.v[j].x, q.y - c.v[j].y});
         if (cruz(e1, e2) != 0)
            break;
      }
      int64_t al = entre(azar, 1, 5), be = entre(azar, 1, 5);
      Vertice d = primitivo({al * e1.x + be * e2.x, al * e1.y + be * e2.y});
      const Vertice &w = c.v[j];
      int64_t kmax = std::max<int64_t>(1, 4 * R / std::max(std::llabs(d.x), std::llabs(d.y)));
      if (familia == TOCA_UN_VERTICE) {
         c.P0 = mas(w, d, entre(azar, 1, kmax)); c.P1 = mas(w, d, -entre(azar, 1, kmax));
      } else {
         c.P0 = w; c.P1 = mas(w, d, entre(azar, 1, kmax) * (entre(azar, 0, 1) ? 1 : -1));
      }
      break;
   }
   default: {   // POR_DOS_VERTICES
      size_t j = (i + entre(azar, 1, n - 1)) % n;
      const Vertice &w = c.v[j];
      Vertice uw = primitivo({w.x - a.x, w.y - a.y});
      int64_t gw = pasos({w.x - a.x, w.y - a.y});
      if (entre(azar, 0, 1)) {
         c.P0 = a; c.P1 = w;
      } else {
         int64_t k0 = entre(azar, -gw, gw - 1);
         int64_t k1 = entre(azar, std::max<int64_t>(k0, 0) + 1, 2 * gw);
         c.P0 = mas(a, uw, k0); c.P1 = mas(a, uw, k1);
      }
      break;
   }
   }
   if (c.P0.x != c.P1.x || c.P0.y != c.P1.y) {
      if (entre(azar, 0, 1))
         std::swap(c.P0, c.P1);
   }
   return c;
}

// Bound on the float computation's error in tE (entra) or tL: each edge's
// float t is within cota_t of its exact value, and the running maximum or
// minimum can be off by no more than the worst of them, less how far that
// edge's exact t is from the exact end. The float normal's direction is off
// by at most some 7 * 2^-24 radians (a_e and phi rounded to floats, cos and
// sin rounded); that moves D.N by |D| times it and (P0 - M).N by |P0 - M|
// times it, and t by (|P0 - M| + |t| |D|) / |D.N| times it; the roundings
// of num, den and t add a few ulps.
static double cota_extremo(const Poligono &p, const Vertice &P0, const Vertice &P1, double exacto, bool entra)
{
   const double EPS = std::ldexp(1.0, -24);
   double area2 = 0;
   for (int e = 0; e + 1 < p.num_vertices; e++)
      area2 += (double)p.x[e] * p.y[e + 1] - (double)p.x[e + 1] * p.y[e];
   double sentido = area2 > 0 ? 1 : -1;
   Vertice D = {P1.x - P0.x, P1.y - P0.y};
   double largoD = std::hypot((double)D.x, (double)D.y);
   double cota = 0;
   for (int e = 0; e + 1 < p.num_vertices; e++) {
      Vertice E = {(int64_t)p.x[e + 1] - p.x[e], (int64_t)p.y[e + 1] - p.y[e]};
      Vertice W = {P0.x - p.x[e], P0.y - p.y[e]};
      double cD = (double)cruz(E, D), cW = (double)cruz(E, W);
      if (cruz(E, D) == 0)
         continue;
      if ((sentido * cD > 0) != entra)
         continue;
      double largoE = std::hypot((double)E.x, (double)E.y);
      double t = -cW / cD;
      double mx = p.x[e] + E.x / 2.0, my = p.y[e] + E.y / 2.0;
      double w = std::hypot(P0.x - mx, P0.y - my);
      double error = 8 * EPS * std::fabs(t) + 16 * EPS * (w + std::fabs(t) * largoD) / (std::fabs(cD) / largoE);
      cota = std::max(cota, error - (entra ? exacto - t : t - exacto));
   }
   return cota;
}

// Empty when recorta_segmento (or, with `flotante`, the computation with the
// float decisions only) gives the exact answer, else why not.
static std::string compara_contorno(const Poligono &p, const CasoContorno &c, bool flotante)
{
   ResultadoRecorte r;
   if (flotante)
      recorta_segmento_flotante(p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, r);
   else
      recorta_segmento(p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, r);
   Intervalo o = interior_exacto(p, c.P0, c.P1);
   bool punto = c.P0.x == c.P1.x && c.P0.y == c.P1.y;
   int dentro = !o.vacio && (punto || o.a < o.b);
   std::ostringstream porque;
   porque << NOMBRE_FAMILIA[c.familia] << (c.giro_cero ? ", con giro 0" : "") << "; " << describe(p)
          << "; segmento (" << c.P0.x << ", " << c.P0.y << ") - (" << c.P1.x << ", " << c.P1.y
          << "); calculado dentro=" << r.dentro << " tE=" << r.tE << " tL=" << r.tL << "; exacto ";
   if (o.vacio)
      porque << "vacio";
   else
      porque << "[" << CGAL::to_double(o.a) << ", " << CGAL::to_double(o.b) << "]";
   if (dentro != DENTRO_FAMILIA[c.familia])
      return porque.str() + ": el generador no da el caso de su familia";
   if (!es_convexo(p))
      return porque.str() + ": es_convexo rechaza un poligono convexo";
   if (r.dentro != dentro)
      return porque.str() + ": el veredicto no es el exacto";
   if (!dentro)
      return "";
   if (punto) {
      if (r.tE != 0.0f || r.tL != 1.0f)
         return porque.str() + ": un punto dentro ha de dar tE = 0 y tL = 1";
      return "";
   }
   double a = CGAL::to_double(o.a), b = CGAL::to_double(o.b);
   double cotaE = cota_extremo(p, c.P0, c.P1, a, true), cotaL = cota_extremo(p, c.P0, c.P1, b, false);
   if (std::fabs(r.tE - a) > cotaE || std::fabs(r.tL - b) > cotaL) {
      porque << ": tE o tL fuera de la cota (" << cotaE << ", " << cotaL << ")";
      return porque.str();
   }
   return "";
}

// The table gives, for each family, how many cases the computation gets
// wrong, and beside it how many the float decisions alone got wrong.
TEST(OraculoCGAL, CasosSobreElContorno)
{
   int total = 0, fallos_totales = 0, fallos_flotantes = 0;
   int casos_con_giro_cero = 0;
   std::printf("%-48s %6s %6s %16s\n", "familia (en los dos sentidos)", "casos", "mal", "solo flotantes");
   for (int familia = 0; familia < NUM_FAMILIAS; familia++) {
      int casos = 0, fallos = 0, flotantes = 0;
      std::vector<uint64_t> lista = semillas(SEMILLA_BASE + 2000000 + 100000 * familia, CASOS_CONTORNO);
      for (uint64_t semilla : lista) {
         CasoContorno c = caso_contorno(semilla, familia);
         casos_con_giro_cero += c.giro_cero;
         for (int invierte = 0; invierte < 2; invierte++) {
            Azar azar(semilla * 2 + invierte);
            std::vector<Vertice> lista_v = c.v;
            if (entre(azar, 0, 7) == 0 && lista_v.size() < (size_t)MAX_VERTICES - 1) {
               size_t i = entre(azar, 0, lista_v.size() - 1);   // one vertex twice in a row
               lista_v.insert(lista_v.begin() + i, lista_v[i]);
            }
            Poligono p = cierra(azar, lista_v, invierte);
            if (fichero_de_volcado() && invierte == 0)
               escribe_fichero(p, c.P0, c.P1, fichero_de_volcado());
            std::string porque = compara_contorno(p, c, false);
            flotantes += !compara_contorno(p, c, true).empty();
            casos++;
            if (!porque.empty()) {
               fallos++;
               if (++fallos_totales <= 10)
                  ADD_FAILURE() << "semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla << "), "
                                << (invierte ? "al reves" : "derecho") << ": " << porque;
            }
         }
      }
      total += casos;
      fallos_flotantes += flotantes;
      std::printf("%-48s %6d %6d %16d\n", NOMBRE_FAMILIA[familia], casos, fallos, flotantes);
   }
   std::printf("%d casos, %d mal (solo con flotantes, %d); %d poligonos con un giro 0\n", total, fallos_totales,
               fallos_flotantes, casos_con_giro_cero);
   EXPECT_EQ(fallos_totales, 0);
}

// ---------------------------------------------------------------------------
// The same bits as the float computation off the outline

static bool mismos_bits(float a, float b)
{
   return std::memcmp(&a, &b, sizeof a) == 0;
}

// Empty when r and the float computation's f agree in every field they
// share, bit for bit; else the first field that differs.
static std::string primer_campo_distinto(const ResultadoRecorte &r, const ResultadoRecorte &f)
{
   if (r.num_aristas != f.num_aristas)
      return "num_aristas";
   for (int e = 0; e < r.num_aristas; e++) {
      const DetalleArista &a = r.arista[e], &b = f.arista[e];
      const float campos_a[] = {a.normal_x, a.normal_y, a.medio_x, a.medio_y, a.den, a.num, a.t, a.tE, a.tL};
      const float campos_b[] = {b.normal_x, b.normal_y, b.medio_x, b.medio_y, b.den, b.num, b.t, b.tE, b.tL};
      for (size_t k = 0; k < sizeof campos_a / sizeof campos_a[0]; k++)
         if (!mismos_bits(campos_a[k], campos_b[k]))
            return "arista " + std::to_string(e) + ", campo " + std::to_string(k);
      if (a.clase != b.clase)
         return "arista " + std::to_string(e) + ", clase";
   }
   const float campos_a[] = {r.tE, r.tL, r.PE_x, r.PE_y, r.PL_x, r.PL_y};
   const float campos_b[] = {f.tE, f.tL, f.PE_x, f.PE_y, f.PL_x, f.PL_y};
   for (size_t k = 0; k < sizeof campos_a / sizeof campos_a[0]; k++)
      if (!mismos_bits(campos_a[k], campos_b[k]))
         return "tE, tL, PE o PL";
   if (r.dentro != f.dentro)
      return "dentro";
   return "";
}

// On the random cases of RecortaSegmento: where no exact decision differs
// from what the floats alone say, every field is the float computation's,
// bit for bit; where one does, the verdict is the exact one. The verdict is
// the exact one everywhere.
TEST(OraculoCGAL, LosMismosBitsFueraDelContorno)
{
   int iguales = 0, decididos = 0, fallos = 0;
   std::map<std::string, std::array<int, 2>> por_tipo;   // cases alike and not, by kind
   std::vector<uint64_t> lista = semillas(SEMILLA_BASE, CASOS_RECORTE);
   for (uint64_t semilla : lista) {
      Caso c = caso_recorte(semilla);
      ResultadoRecorte r, f;
      std::memset(&f, 0, sizeof f);
      recorta_segmento(c.p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, r);
      recorta_segmento_flotante(c.p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, f);
      bool cambia_decision = r.dentro != f.dentro;
      for (int e = 0; e < r.num_aristas; e++)
         cambia_decision = cambia_decision || r.arista[e].clase != r.arista[e].clase_flotante;
      std::string campo = primer_campo_distinto(r, f);
      Intervalo o = interior_exacto(c.p, c.P0, c.P1);
      bool punto = c.P0.x == c.P1.x && c.P0.y == c.P1.y;
      int exacto = !o.vacio && (punto || o.a < o.b);
      std::string porque;
      // The normals and midpoints do not depend on any decision: always the
      // matrix construction's bits.
      for (int e = 0; e < r.num_aristas && porque.empty(); e++)
         if (!mismos_bits(r.arista[e].normal_x, f.arista[e].normal_x) ||
             !mismos_bits(r.arista[e].normal_y, f.arista[e].normal_y) ||
             !mismos_bits(r.arista[e].medio_x, f.arista[e].medio_x) ||
             !mismos_bits(r.arista[e].medio_y, f.arista[e].medio_y))
            porque = "la normal o el punto medio de la arista " + std::to_string(e) + " difiere";
      if (porque.empty() && !campo.empty() && !cambia_decision)
         porque = "difiere en " + campo + " sin que cambie ninguna decision";
      if (porque.empty() && r.dentro != exacto)
         porque = "el veredicto no es el exacto";
      iguales += campo.empty();
      decididos += !campo.empty();
      por_tipo[c.tipo][campo.empty() ? 0 : 1]++;
      if (!porque.empty() && ++fallos <= 10)
         ADD_FAILURE() << "semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla << "): " << c.tipo << "; "
                       << describe(c.p) << "; segmento (" << c.P0.x << ", " << c.P0.y << ") - (" << c.P1.x
                       << ", " << c.P1.y << "): " << porque;
   }
   std::printf("%zu casos: %d los mismos bits que con las decisiones en flotante, %d decididos de otro modo"
               " por una decision exacta\n", lista.size(), iguales, decididos);
   for (const auto &t : por_tipo)
      std::printf("  %-20s %6d iguales, %6d decididos de otro modo\n", t.first.c_str(), t.second[0], t.second[1]);
   EXPECT_EQ(fallos, 0);
}

// ---------------------------------------------------------------------------
// The frame without matrices, and the prepared polygon: the same bits

static const int64_t TRIPLES[][2] = {{3, 4}, {5, 12}, {8, 15}, {7, 24}, {20, 21}, {12, 35}, {9, 40}};

// A list of entries whose turns test the edge frame where it is hardest:
// vertices at a distance of exactly one unit from the line of the edge
// before them (edges along Pythagorean directions), or one unit in the edge's
// length more or less; vertices repeated in a row; random vertices; all of
// it moved far from the origin, up to the int range, so that the float
// coordinates round. Closed or left open.
static Poligono lista_para_marcos(Azar &azar, int *cerca_del_umbral)
{
   int64_t lejos[] = {0, 1000, 1 << 20, 1 << 24, 1 << 27, (int64_t)1 << 30};
   int64_t ox = entre(azar, -1, 1) * lejos[entre(azar, 0, 5)] + entre(azar, -500, 500);
   int64_t oy = entre(azar, -1, 1) * lejos[entre(azar, 0, 5)] + entre(azar, -500, 500);
   int64_t escala = entre(azar, 0, 1) ? 1 : entre(azar, 1, 3000);
   std::vector<Vertice> v = {{ox, oy}};
   int m = (int)entre(azar, 3, 60);
   while ((int)v.size() < m) {
      Vertice a = v.back();
      switch (entre(azar, 0, 3)) {
      case 0: {
         // Edge along a triple times k, then a vertex at distance 1 (times
         // the rounding of s, exactly 1 when s = 0).
         const int64_t *t = TRIPLES[entre(azar, 0, 6)];
         int64_t p = t[0], q = t[1], k = entre(azar, 1, escala);
         if (entre(azar, 0, 1)) std::swap(p, q);
         if (entre(azar, 0, 1)) p = -p;
         if (entre(azar, 0, 1)) q = -q;
         Vertice b = {a.x + k * p, a.y + k * q};
         // u, v with p v - q u = +-|(p, q)| (= +-h): the cross of the edge
         // with (b - a) + (u, v) over the edge's length is +-1.
         int64_t h = (int64_t)std::llround(std::hypot((double)p, (double)q));
         int64_t s = entre(azar, 0, 1) ? 1 : -1, ajuste = entre(azar, -1, 1) * (entre(azar, 0, 3) == 0);
         Vertice u = {0, 0};
         for (int64_t x = -60; x <= 60 && u.x == 0 && u.y == 0; x++)
            for (int64_t y = -60; y <= 60; y++)
               if (p * y - q * x == s * h * k + ajuste && (x != 0 || y != 0)) {
                  u = {x, y};
                  break;
               }
         int64_t avance = entre(azar, -3, 3);
         Vertice c = {b.x + u.x + avance * p, b.y + u.y + avance * q};
         v.push_back(b);
         if (u.x != 0 || u.y != 0) {
            v.push_back(c);
            ++*cerca_del_umbral;
         }
         break;
      }
      case 1:
         v.push_back(a);   // repeated
         break;
      default:
         v.push_back({a.x + entre(azar, -50, 50) * escala, a.y + entre(azar, -50, 50) * escala});
         break;
      }
   }
   if (entre(azar, 0, 3))
      v.push_back(v[0]);   // closed
   Poligono p;
   p.num_vertices = std::min((int)v.size(), MAX_VERTICES);
   for (int i = 0; i < p.num_vertices; i++) {
      p.x[i] = (int32_t)std::clamp<int64_t>(v[i].x, INT32_MIN, INT32_MAX);
      p.y[i] = (int32_t)std::clamp<int64_t>(v[i].y, INT32_MIN, INT32_MAX);
   }
   return p;
}

// The exact turn of edge e from CGAL: the orientation of the vertex after the
// edge (the entry after its end, past repeats of that end in a row, entry 1
// after the closing repeat) when its squared distance from the edge's line
// is at least 1, else 0.
static float giro_cgal(const Poligono &p, int e)
{
   int n = std::clamp(p.num_vertices, 0, MAX_VERTICES);
   int j = e + 1;
   if (p.x[j] == p.x[e] && p.y[j] == p.y[e])
      return 0.0f;
   auto siguiente = [n](int i) { return (i + 1 <= n - 1) ? i + 1 : 1; };
   int cerrada = (p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0]);
   int previo = j, k = siguiente(j);
   for (int paso = 0; paso < n && p.x[k] == p.x[j] && p.y[k] == p.y[j] && (previo != n - 1 || cerrada); paso++) {
      previo = k;
      k = siguiente(k);
   }
   Punto a(p.x[e], p.y[e]), b(p.x[j], p.y[j]), c(p.x[k], p.y[k]);
   if (CGAL::squared_distance(K::Line_2(a, b), c) < 1)
      return 0.0f;
   // Canvas turn +1 is the side reached from +x towards +y: CGAL's left turn.
   return CGAL::orientation(a, b, c) == CGAL::LEFT_TURN ? 1.0f : -1.0f;
}

// The float frame's turns against the matrix construction, bit for bit, and
// the exact turns and the convexity verdict against CGAL.
static std::string compara_marcos(const Poligono &p)
{
   AnalisisConvexo a;
   analiza_convexo(p, a);
   float giros[MAX_VERTICES - 1];
   giros_aristas(p, giros);
   float referencia = 0.0f;
   int contraria = 0;
   for (int e = 0; e + 1 < p.num_vertices; e++) {
      MarcoArista lento;
      marco_arista_matrices(p, e, lento);
      if (!mismos_bits(angulo_arista(p, e), lento.angulo))
         return "angulo_arista difiere en la arista " + std::to_string(e);
      if (!mismos_bits(a.giro_flotante[e], lento.giro))
         return "el giro flotante de analiza_convexo difiere en la arista " + std::to_string(e);
      float exacto = giro_cgal(p, e);
      if (!mismos_bits(a.giro[e], exacto) || !mismos_bits(giros[e], exacto))
         return "el giro exacto difiere del de CGAL en la arista " + std::to_string(e);
      if (referencia == 0.0f)
         referencia = exacto;
      else if (exacto != 0.0f && exacto != referencia)
         contraria = 1;
   }
   int convexo = p.num_vertices >= 4 && referencia != 0.0f && !contraria;
   if (es_convexo(p) != convexo || a.convexo != convexo)
      return "es_convexo difiere de los giros de CGAL";
   if (!mismos_bits(a.referencia, referencia))
      return "la orientacion de analiza_convexo difiere de la de CGAL";
   return "";
}

// Every field of two results, bit for bit (the records are filled field by
// field, so their padding is compared apart).
static bool resultados_iguales(const ResultadoRecorte &a, const ResultadoRecorte &b)
{
   if (!primer_campo_distinto(a, b).empty())
      return false;
   for (int e = 0; e < a.num_aristas; e++) {
      const DetalleArista &x = a.arista[e], &y = b.arista[e];
      if (x.paralela_exacta != y.paralela_exacta || x.lado_exacto != y.lado_exacto ||
          x.clase_flotante != y.clase_flotante)
         return false;
   }
   return a.arista_tE == b.arista_tE && a.arista_tL == b.arista_tL && a.orden_exacto == b.orden_exacto;
}

TEST(MarcosSinMatrices, LosMismosBitsQueConMatrices)
{
   int fallos = 0, aristas = 0, umbral = 0, casos = 0;
   std::vector<uint64_t> lista = semillas(SEMILLA_BASE + 3000000, CASOS_RECORTE);
   for (uint64_t semilla : lista) {
      Azar azar(semilla);
      Poligono p = lista_para_marcos(azar, &umbral);
      aristas += std::max(0, p.num_vertices - 1);
      std::string porque = compara_marcos(p);
      if (porque.empty()) {
         // Segments from near a vertex along its row: the clipping against
         // the exact computation as it stood, every field.
         for (int s = 0; s < 4 && porque.empty(); s++) {
            int i = (int)entre(azar, 0, std::max(0, p.num_vertices - 1));
            int x0 = p.x[i] + (int)entre(azar, -300, 300), y0 = p.y[i] + (int)entre(azar, -300, 300);
            int x1 = (int)entre(azar, INT32_MIN / 2, INT32_MAX / 2), y1 = p.y[i];
            static ResultadoRecorte r, q;   // some 26 KB each: off the stack
            recorta_segmento(p, x0, y0, x1, y1, r);
            recorta_segmento_exacto(p, x0, y0, x1, y1, q);
            if (!resultados_iguales(r, q))
               porque = "recorta_segmento difiere del calculo exacto de antes (" + primer_campo_distinto(r, q) + ")";
            casos++;
         }
      }
      if (!porque.empty() && ++fallos <= 10)
         ADD_FAILURE() << "semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla << "): " << describe(p) << ": "
                       << porque;
   }
   std::printf("%zu listas, %d aristas, %d vertices a un paso del umbral de 1; %d segmentos\n", lista.size(),
               aristas, umbral, casos);
   EXPECT_EQ(fallos, 0);
}

// ---------------------------------------------------------------------------
// The per-edge constants: the same bits as before them

// Any list at all, convex or not: a few entries on a small grid (ties of t,
// edges of no length, parallel edges, P0 on a line), or anywhere in the
// 32-bit range; now and then a count outside 0 .. MAX_VERTICES.
static Poligono lista_cualquiera(Azar &azar, int64_t *x0, int64_t *y0, int64_t *x1, int64_t *y1)
{
   int64_t r = entre(azar, 0, 2) ? entre(azar, 1, 6) : INT32_MAX;
   auto coordenada = [&]() { return std::clamp<int64_t>(entre(azar, -r, r), INT32_MIN, INT32_MAX); };
   Poligono p;
   int m = (int)entre(azar, 0, 14);
   for (int i = 0; i < m; i++) {
      p.x[i] = (int32_t)coordenada();
      p.y[i] = (int32_t)coordenada();
   }
   if (m > 0 && entre(azar, 0, 3))
      p.x[m - 1] = p.x[0], p.y[m - 1] = p.y[0];   // closed
   p.num_vertices = m;
   if (entre(azar, 0, 30) == 0) {
      for (int i = m; i < MAX_VERTICES; i++)
         p.x[i] = p.y[i] = (int32_t)entre(azar, -3, 3);
      p.num_vertices = entre(azar, 0, 1) ? -(int)entre(azar, 1, 5) : MAX_VERTICES + (int)entre(azar, 0, 5);
   }
   *x0 = coordenada(), *y0 = coordenada(), *x1 = coordenada(), *y1 = coordenada();
   if (m > 0 && entre(azar, 0, 2) == 0)
      *x0 = p.x[0], *y0 = p.y[0];   // P0 on a vertex
   return p;
}

// recorta_segmento for one case against recorta_segmento_exacto: empty
// when it gives the same bits.
static std::string compara_con_exacto(const Poligono &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
                                      int *ceros)
{
   static ResultadoRecorte antes, entero;   // some 26 KB each: off the stack
   recorta_segmento_exacto(p, (int)x0, (int)y0, (int)x1, (int)y1, antes);
   recorta_segmento(p, (int)x0, (int)y0, (int)x1, (int)y1, entero);
   *ceros += std::signbit(antes.tE) || antes.tL == 0.0f;
   if (!resultados_iguales(entero, antes))
      return "recorta_segmento difiere del calculo exacto de antes (" + primer_campo_distinto(entero, antes) + ")";
   return "";
}

// recorta_segmento against the exact computation as it stood, edge by edge
// from the vertices, every t divided: on the random cases of
// RecortaSegmento, the outline's families listed both ways, the frame lists
// (far from the origin, up to the int range: the wide arithmetic) and any
// lists at all.
TEST(ConstantesPorArista, LosMismosBitsQueAntes)
{
   int fallos = 0, casos = 0, ceros = 0;
   auto comprueba = [&](const Poligono &p, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint64_t semilla,
                        const char *tipo) {
      std::string porque = compara_con_exacto(p, x0, y0, x1, y1, &ceros);
      casos++;
      if (!porque.empty() && ++fallos <= 10)
         ADD_FAILURE() << tipo << ", semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla << "): " << describe(p)
                       << "; segmento (" << x0 << ", " << y0 << ") - (" << x1 << ", " << y1 << "): " << porque;
   };
   for (uint64_t semilla : semillas(SEMILLA_BASE, CASOS_RECORTE)) {
      Caso c = caso_recorte(semilla);
      comprueba(c.p, c.P0.x, c.P0.y, c.P1.x, c.P1.y, semilla, "recorte al azar");
   }
   for (int familia = 0; familia < NUM_FAMILIAS; familia++)
      for (uint64_t semilla : semillas(SEMILLA_BASE + 2000000 + 100000 * familia, CASOS_CONTORNO / 3)) {
         CasoContorno c = caso_contorno(semilla, familia);
         for (int invierte = 0; invierte < 2; invierte++) {
            Azar azar(semilla * 2 + invierte);
            Poligono p = cierra(azar, c.v, invierte);
            comprueba(p, c.P0.x, c.P0.y, c.P1.x, c.P1.y, semilla, NOMBRE_FAMILIA[familia]);
            comprueba(p, c.P1.x, c.P1.y, c.P0.x, c.P0.y, semilla, NOMBRE_FAMILIA[familia]);
         }
      }
   for (uint64_t semilla : semillas(SEMILLA_BASE + 3000000, CASOS_RECORTE / 4)) {
      Azar azar(semilla);
      int umbral = 0;
      Poligono p = lista_para_marcos(azar, &umbral);
      for (int s = 0; s < 4; s++) {
         int i = (int)entre(azar, 0, std::max(0, p.num_vertices - 1));
         int64_t x0 = (int64_t)p.x[i] + entre(azar, -300, 300), y0 = (int64_t)p.y[i] + entre(azar, -300, 300);
         int64_t x1 = entre(azar, INT32_MIN, INT32_MAX), y1 = entre(azar, 0, 1) ? p.y[i] : entre(azar, INT32_MIN, INT32_MAX);
         comprueba(p, std::clamp<int64_t>(x0, INT32_MIN, INT32_MAX), std::clamp<int64_t>(y0, INT32_MIN, INT32_MAX),
                   x1, y1, semilla, "lista de marcos");
      }
   }
   for (uint64_t semilla : semillas(SEMILLA_BASE + 4000000, CASOS_RECORTE)) {
      Azar azar(semilla);
      int64_t x0, y0, x1, y1;
      Poligono p = lista_cualquiera(azar, &x0, &y0, &x1, &y1);
      comprueba(p, x0, y0, x1, y1, semilla, "lista cualquiera");
   }
   std::printf("%d casos, %d con tE = -0 o tL = 0\n", casos, ceros);
   EXPECT_EQ(fallos, 0);
   // The ties at zero are where skipping a division could change a sign.
   if (!std::getenv("VOLUNT2_SEMILLA")) {
      EXPECT_GT(ceros, 0);
   }
}

// ---------------------------------------------------------------------------
// Far off the canvas, with exact expectations
//
// Coordinates beyond 2^24, where floats no longer hold them: segment ends
// that are not floats, thin triangles and unit right triangles at 2^26 ..
// 2^31, convex polygons with a vertex exactly on the line of its
// neighbours. The reference is the half-plane clipping in CGAL's exact
// numbers, each edge's inside side from the exact turn rule (giro_cgal, the
// polygon's orientation where that is 0); it applies to lists left open
// too. The convexity verdict must be the turn rule's; the clipping verdict
// and the drawn pixels the reference's, in both orientations.

struct ParteExacta {
   bool dentro;
   FT tE, tL;
};

static ParteExacta semiplanos_exactos(const Poligono &p, const Vertice &P0, const Vertice &P1)
{
   int n = std::clamp(p.num_vertices, 0, MAX_VERTICES);
   float referencia = 0.0f;
   for (int e = 0; e + 1 < n && referencia == 0.0f; e++)
      referencia = giro_cgal(p, e);
   ParteExacta r = {false, FT(0), FT(1)};
   if (referencia == 0.0f)
      return r;
   FT dx((double)(P1.x - P0.x)), dy((double)(P1.y - P0.y));
   for (int e = 0; e + 1 < n; e++) {
      FT ex((double)((int64_t)p.x[e + 1] - p.x[e])), ey((double)((int64_t)p.y[e + 1] - p.y[e]));
      if (ex == 0 && ey == 0)
         continue;   // no line: says nothing
      float giro = giro_cgal(p, e);
      FT lado(giro != 0.0f ? giro : referencia);
      // Inside where lado * (E x (P(t) - v_e)) >= 0, a + b t.
      FT wx = FT((double)P0.x) - FT((double)p.x[e]), wy = FT((double)P0.y) - FT((double)p.y[e]);
      FT a = lado * (ex * wy - ey * wx), b = lado * (ex * dy - ey * dx);
      if (b == 0) {
         if (a < 0)
            return r;   // parallel and outside
      } else if (b > 0) {
         r.tE = CGAL::max(r.tE, -a / b);
      } else {
         r.tL = CGAL::min(r.tL, -a / b);
      }
   }
   r.dentro = r.tE < r.tL;
   return r;
}

// The turn rule's convexity verdict, from CGAL's turns.
static int convexo_cgal(const Poligono &p)
{
   int n = std::clamp(p.num_vertices, 0, MAX_VERTICES);
   if (n < 4)
      return 0;
   float referencia = 0.0f;
   for (int e = 0; e + 1 < n; e++) {
      float g = giro_cgal(p, e);
      if (referencia == 0.0f)
         referencia = g;
      else if (g != 0.0f && g != referencia)
         return 0;
   }
   return referencia != 0.0f;
}

// The verdict the float frame's turns would give (what es_convexo decided
// before its turns were exact), for the figures.
static int convexo_flotante(const Poligono &p)
{
   static AnalisisConvexo a;
   analiza_convexo(p, a);
   if (p.num_vertices < 4)
      return 0;
   float referencia = 0.0f;
   for (int e = 0; e < a.num_aristas; e++) {
      if (referencia == 0.0f)
         referencia = a.giro_flotante[e];
      else if (a.giro_flotante[e] != 0.0f && a.giro_flotante[e] != referencia)
         return 0;
   }
   return referencia != 0.0f;
}

// Empty string when the core agrees with the references, else why not.
static std::string compara_lejos(const Poligono &p, const Vertice &P0, const Vertice &P1)
{
   std::ostringstream porque;
   porque << describe(p) << "; segmento (" << P0.x << ", " << P0.y << ") - (" << P1.x << ", " << P1.y << ")";
   int convexo = convexo_cgal(p);
   if (es_convexo(p) != convexo)
      return porque.str() + ": es_convexo da " + std::to_string(es_convexo(p)) + ", la regla exacta " +
             std::to_string(convexo);
   if (!convexo)
      return "";
   ResultadoRecorte r;
   recorta_segmento(p, (int)P0.x, (int)P0.y, (int)P1.x, (int)P1.y, r);
   ParteExacta o = semiplanos_exactos(p, P0, P1);
   if (r.dentro != (o.dentro ? 1 : 0))
      return porque.str() + ": dentro=" + std::to_string(r.dentro) + ", exacto " + std::to_string(o.dentro);
   if (o.dentro) {
      std::string s = compara_pixeles(r, P0, P1, o.tE, o.tL);
      if (!s.empty())
         return porque.str() + ": " + s;
   }
   return "";
}

static Poligono invierte(const Poligono &p)
{
   Poligono q = p;
   int n = std::clamp(p.num_vertices, 0, MAX_VERTICES);
   for (int i = 0; i < n; i++) {
      q.x[i] = p.x[n - 1 - i];
      q.y[i] = p.y[n - 1 - i];
   }
   return q;
}

static int64_t ajusta32(int64_t v)
{
   return std::clamp<int64_t>(v, INT32_MIN, INT32_MAX);
}

// A coordinate of random size 2^a .. 2^b (either sign), held to 32 bits.
static int64_t lejano(Azar &azar, int a, int b)
{
   int bits = (int)entre(azar, a, b - 1);
   int64_t v = entre(azar, (int64_t)1 << bits, ((int64_t)1 << (bits + 1)) - 1);
   return ajusta32(entre(azar, 0, 1) ? v : -v);
}

enum FamiliaLejana {
   EXTREMOS_NO_FLOTANTES,   // convex polygons at 2^25 .. 2^30, odd segment ends
   TRIANGULO_FINO,          // a vertex 1 .. 40 units off the far side's line
   TRIANGULO_UNIDAD,        // legs of one unit
   COLINEAL_LEJOS,          // a vertex exactly on an edge's line
   NUM_FAMILIAS_LEJANAS
};

static const char *const NOMBRE_LEJANA[NUM_FAMILIAS_LEJANAS] = {
   "extremos que no son flotantes", "triangulo fino", "triangulo de lado 1", "vertice alineado lejos"};

struct CasoLejano {
   Poligono p;
   Vertice P0, P1;
};

static CasoLejano caso_lejano(uint64_t semilla, int familia)
{
   Azar azar(semilla);
   std::vector<Vertice> v;
   switch (familia) {
   case EXTREMOS_NO_FLOTANTES:
   case COLINEAL_LEJOS: {
      int64_t R = (int64_t)1 << entre(azar, 25, 29);
      int64_t cx = entre(azar, -((int64_t)1 << 29), (int64_t)1 << 29), cy = entre(azar, -((int64_t)1 << 29), (int64_t)1 << 29);
      do
         v = poligono_convexo(azar, (int)entre(azar, 3, 12), R, cx, cy, true);
      while (v.size() < 3);
      if (familia == COLINEAL_LEJOS) {
         // A lattice point strictly inside an edge, when the edge has one.
         for (int intento = 0; intento < 20; intento++) {
            size_t i = entre(azar, 0, v.size() - 1);
            Vertice a = v[i], b = v[(i + 1) % v.size()];
            Vertice d = {b.x - a.x, b.y - a.y};
            int64_t g = std::gcd(std::llabs(d.x), std::llabs(d.y));
            if (g < 2)
               continue;
            int64_t k = entre(azar, 1, g - 1);
            v.insert(v.begin() + i + 1, {a.x + k * (d.x / g), a.y + k * (d.y / g)});
            break;
         }
      }
      break;
   }
   case TRIANGULO_FINO: {
      Vertice a = {lejano(azar, 26, 31), lejano(azar, 26, 31)}, b = {lejano(azar, 26, 31), lejano(azar, 26, 31)};
      double dx = (double)(b.x - a.x), dy = (double)(b.y - a.y), l = std::hypot(dx, dy);
      double d = (double)entre(azar, 1, 40);
      if (l == 0)
         l = 1;
      Vertice c = {ajusta32((a.x + b.x) / 2 + std::llround(-dy / l * d)), ajusta32((a.y + b.y) / 2 + std::llround(dx / l * d))};
      v = {a, b, c};
      break;
   }
   default: {
      Vertice a = {lejano(azar, 26, 31), lejano(azar, 26, 31)};
      a.x = std::clamp<int64_t>(a.x, INT32_MIN + 1, INT32_MAX - 1);
      a.y = std::clamp<int64_t>(a.y, INT32_MIN + 1, INT32_MAX - 1);
      int64_t sx = entre(azar, 0, 1) ? 1 : -1, sy = entre(azar, 0, 1) ? 1 : -1;
      v = {a, {a.x + sx, a.y}, {a.x, a.y + sy}};
      break;
   }
   }
   CasoLejano c;
   c.p = cierra(azar, v, entre(azar, 0, 1));
   int64_t xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
   for (const Vertice &q : v) {
      xmin = std::min(xmin, q.x); xmax = std::max(xmax, q.x);
      ymin = std::min(ymin, q.y); ymax = std::max(ymax, q.y);
   }
   int64_t mx = (xmax - xmin) / 4 + 3, my = (ymax - ymin) / 4 + 3;
   auto en_caja = [&]() -> Vertice {
      Vertice q = {ajusta32(entre(azar, xmin - mx, xmax + mx)), ajusta32(entre(azar, ymin - my, ymax + my))};
      if (familia == EXTREMOS_NO_FLOTANTES && std::llabs(q.x) > (1 << 24))
         q.x |= 1;   // odd beyond 2^24: not a float
      return q;
   };
   const Vertice &a = v[entre(azar, 0, v.size() - 1)];
   switch (entre(azar, 0, 5)) {
   case 0:
      c.P0 = en_caja(); c.P1 = en_caja();
      break;
   case 1:
      c.P0 = en_caja(); c.P1 = {ajusta32(2 * a.x - c.P0.x), ajusta32(2 * a.y - c.P0.y)};   // through a vertex
      break;
   case 2:
      c.P0 = a; c.P1 = en_caja();
      break;
   case 3: {
      // On an edge's line, reaching past its ends or not.
      size_t i = entre(azar, 0, v.size() - 1);
      Vertice b = v[(i + 1) % v.size()], d = {b.x - v[i].x, b.y - v[i].y};
      int64_t g = std::max<int64_t>(1, std::gcd(std::llabs(d.x), std::llabs(d.y)));
      Vertice u = {d.x / g, d.y / g};
      int64_t k0 = entre(azar, -g, g), k1 = entre(azar, 0, 2 * g);
      c.P0 = {ajusta32(v[i].x + k0 * u.x), ajusta32(v[i].y + k0 * u.y)};
      c.P1 = {ajusta32(v[i].x + k1 * u.x), ajusta32(v[i].y + k1 * u.y)};
      break;
   }
   case 4:
      c.P0 = c.P1 = a;   // a point on a vertex
      break;
   default:
      c.P0 = c.P1 = en_caja();
      break;
   }
   return c;
}

#ifdef VOLUNT2_CASOS_REDUCIDOS
static const int CASOS_LEJOS = 400;   // per family
#else
static const int CASOS_LEJOS = 3000;
#endif

TEST(OraculoCGAL, LejosDelLienzo)
{
   std::printf("%-32s %6s %6s %9s %18s %18s\n", "familia (en los dos sentidos)", "casos", "mal", "convexos",
               "pixel flotante otro", "giros flotantes otro");
   int total_fallos = 0;
   for (int familia = 0; familia < NUM_FAMILIAS_LEJANAS; familia++) {
      int casos = 0, fallos = 0, convexos = 0, flotantes = 0, convexidad_flotante = 0;
      for (uint64_t semilla : semillas(SEMILLA_BASE + 5000000 + 100000 * familia, CASOS_LEJOS)) {
         CasoLejano c = caso_lejano(semilla, familia);
         for (int sentido = 0; sentido < 2; sentido++) {
            Poligono p = sentido ? invierte(c.p) : c.p;
            casos++;
            int convexo = es_convexo(p);
            convexos += convexo;
            convexidad_flotante += convexo_flotante(p) != convexo;
            if (convexo) {
               ResultadoRecorte r;
               recorta_segmento(p, (int)c.P0.x, (int)c.P0.y, (int)c.P1.x, (int)c.P1.y, r);
               flotantes += r.dentro && pixeles_flotantes_difieren(r);
            }
            std::string porque = compara_lejos(p, c.P0, c.P1);
            // Unit triangles and exactly collinear vertices are convex: the
            // turn rule must accept them.
            if (porque.empty() && !convexo && familia != TRIANGULO_FINO && familia != EXTREMOS_NO_FLOTANTES)
               porque = describe(p) + ": un poligono convexo rechazado";
            if (!porque.empty() && ++fallos <= 5)
               ADD_FAILURE() << NOMBRE_LEJANA[familia] << ", semilla " << semilla << " (VOLUNT2_SEMILLA=" << semilla
                             << "): " << porque;
         }
      }
      std::printf("%-32s %6d %6d %9d %18d %18d\n", NOMBRE_LEJANA[familia], casos, fallos, convexos, flotantes,
                  convexidad_flotante);
      total_fallos += fallos;
   }
   EXPECT_EQ(total_fallos, 0);
}

// The inputs that showed the float decisions and the float drawing wrong,
// against the same references.
TEST(OraculoCGAL, EntradasQueFallabanEnFlotante)
{
   const char *const ENTRADAS[] = {
      // The float tL before tE: the drawing ran back before P0.
      "4  0 8  0 0  500500 200  0 1  2 1  6 51",
      // A float tE of 6401: yellow from P1 to the canvas's edge.
      "5  48 2147483647  2147483647 -2142747  200 200  200 200  200 200  200 200  215 200",
      // The float t times 2.1e9 just below 300: pixel 299 in one orientation.
      "5  100 100  300 100  300 300  100 300  100 100  0 0  2100000000 1050000000",
      // A segment on the right edge, all inside, its x not a float.
      "5  0 0  16777219 0  16777219 1000  0 1000  0 0  16777219 100  16777219 200",
      // Counter-clockwise, read clockwise by the float frame; a point on a vertex.
      "4  100000000 100000000  100000001 100000000  100000001 99999999  100000000 100000000  "
      "100000001 100000000  100000001 100000000",
      // A unit right triangle refused by the float frame in this vertex order.
      "4  487 1214  488 1213  487 1213  487 1214  487 1213  488 1213",
      // All inside; the float PL 218 pixels short.
      "5  0 0  100000 0  100000 50000  0 50000  0 0  0 1  100000 0",
   };
   for (const char *texto : ENTRADAS) {
      SCOPED_TRACE(texto);
      static LecturaPoligono l;
      lee_poligono_texto(texto, std::strlen(texto), LECTURA_COMO_I, l);
      ASSERT_EQ(l.fallo, LECTURA_BIEN);
      Vertice P0 = {l.extremo[0], l.extremo[1]}, P1 = {l.extremo[2], l.extremo[3]};
      for (int sentido = 0; sentido < 2; sentido++) {
         Poligono p = sentido ? invierte(l.poligono) : l.poligono;
         EXPECT_EQ(es_convexo(p), 1) << "sentido " << sentido;
         EXPECT_EQ(compara_lejos(p, P0, P1), "") << "sentido " << sentido;
      }
   }
}
