// The frame angles and inward normals of normales.h against the library's
// formula they reproduce, bit for bit, with each instruction set the loop is
// built for that the processor has: every direction with |dx|, |dy| <=
// 1000 with both turns, edges of random 32-bit vertices, and a table of hard
// cases (axes, diagonals, the largest differences, the zones' boundaries,
// directions whose bounds leave the fast path to the formula).
#include <gtest/gtest.h>

#include <cmath>     // Required for: std::atan2(), std::cos(), std::sin(), std::tan()
#include <cstdint>
#include <cstring>   // Required for: memcpy()
#include <random>
#include <vector>

#include "app/nucleo/convexo.h"
#include "app/nucleo/normales.h"
#include "app/nucleo/recorte.h"

namespace {

// The formula as the core computed it before normales.h: the reference.
float angulo_formula(int64_t dx, int64_t dy)
{
   return (float)(-std::atan2((double)dy, (double)dx));
}

void normal_formula(int64_t dx, int64_t dy, double giro, float &normal_x, float &normal_y)
{
   float fi = (float)(giro * 1.5707963267948966 - (double)angulo_formula(dx, dy));
   normal_x = (float)std::cos((double)fi);
   normal_y = (float)std::sin((double)fi);
}

uint32_t bits(float v)
{
   uint32_t b;
   memcpy(&b, &v, sizeof b);
   return b;
}

// A batch of directions with both turns, and what differs from the formula.
struct Lote {
   std::vector<double> dx, dy, giro;
   std::vector<int64_t> ex, ey;

   void pon(int64_t x, int64_t y)
   {
      for (double g : {1.0, -1.0}) {
         dx.push_back((double)x);
         dy.push_back((double)y);
         giro.push_back(g);
         ex.push_back(x);
         ey.push_back(y);
      }
   }
};

// The number of directions of the batch whose angle or normal differs from
// the formula, with each instruction set this processor has
// (normales_con_repertorio) and with angulo_de_direccion for the angle; the
// first few reported.
long diferencias(const Lote &l)
{
   int n = (int)l.dx.size();
   std::vector<float> angulo(n), nx(n), ny(n);
   long distintas = 0;
   for (int repertorio = 0; repertorio <= repertorio_normales(); repertorio++) {
      normales_con_repertorio(repertorio, n, l.dx.data(), l.dy.data(), l.giro.data(), angulo.data(), nx.data(),
                              ny.data());
      for (int i = 0; i < n; i++) {
         float a = angulo_formula(l.ex[i], l.ey[i]), x, y;
         normal_formula(l.ex[i], l.ey[i], l.giro[i], x, y);
         float suelto = angulo_de_direccion(l.ex[i], l.ey[i]);
         if (bits(angulo[i]) != bits(a) || bits(nx[i]) != bits(x) || bits(ny[i]) != bits(y) ||
             bits(suelto) != bits(a)) {
            if (distintas < 5)
               ADD_FAILURE() << "(" << l.ex[i] << ", " << l.ey[i] << ") giro " << l.giro[i] << ", repertorio "
                             << repertorio << ": angulo " << std::hex << bits(angulo[i]) << " / " << bits(suelto)
                             << " en vez de " << bits(a) << ", normal (" << bits(nx[i]) << ", " << bits(ny[i])
                             << ") en vez de (" << bits(x) << ", " << bits(y) << ")" << std::dec;
            distintas++;
         }
      }
   }
   return distintas;
}

}  // namespace

// Every integer direction of the 2001 x 2001 square but (0, 0), both turns:
// 8 million angles and normals, one row at a time.
TEST(Normales, TodasLasDireccionesHastaMil)
{
   const int R = 1000;
   long distintas = 0, vistas = 0;
   for (int y = -R; y <= R; y++) {
      Lote l;
      for (int x = -R; x <= R; x++)
         if (x != 0 || y != 0)
            l.pon(x, y);
      vistas += (long)l.dx.size();
      distintas += diferencias(l);
   }
   EXPECT_EQ(vistas, 2L * ((2L * R + 1) * (2L * R + 1) - 1));
   EXPECT_EQ(distintas, 0);
}

// Edges between random 32-bit vertices: differences up to 2^32 - 1.
TEST(Normales, AristasAlAzarDe32Bits)
{
   std::mt19937 azar(20270102);
   Lote l;
   for (int i = 0; i < 300000; i++) {
      int64_t x = (int64_t)(int32_t)azar() - (int32_t)azar();
      int64_t y = (int64_t)(int32_t)azar() - (int32_t)azar();
      if (x != 0 || y != 0)
         l.pon(x, y);
   }
   EXPECT_EQ(diferencias(l), 0);
}

TEST(Normales, CasosDificiles)
{
   const int64_t M = 4294967295LL;   // 2^32 - 1, the largest difference of two int32
   Lote l;
   // The axes and the diagonals, short and as long as they get.
   for (int64_t k : {(int64_t)1, (int64_t)2, (int64_t)1000, (int64_t)65536, (int64_t)16777217, M}) {
      for (int sx = -1; sx <= 1; sx++)
         for (int sy = -1; sy <= 1; sy++)
            if (sx != 0 || sy != 0)
               l.pon(sx * k, sy * k);
   }
   // Next to the axes: the smallest angles to each of them, and next to the
   // diagonals.
   for (int64_t a : {(int64_t)1, (int64_t)2, (int64_t)3})
      for (int64_t b : {M, M - 1, (int64_t)1000000007}) {
         l.pon(b, a);
         l.pon(b, -a);
         l.pon(-b, a);
         l.pon(-b, -a);
         l.pon(a, b);
         l.pon(-a, b);
         l.pon(a, -b);
         l.pon(-a, -b);
      }
   l.pon(M, M - 1);
   l.pon(M - 1, M);
   l.pon(-M, M - 1);
   l.pon(M, -(M - 1));
   // Either side of the zones' boundaries, tan(pi/8) and tan(3 pi/8).
   for (double t : {std::tan(M_PI / 8), std::tan(3 * M_PI / 8)}) {
      for (int64_t x : {(int64_t)1000, (int64_t)123456789, (int64_t)1000000000}) {
         int64_t y = (int64_t)std::llround((double)x * t);
         for (int64_t d = -2; d <= 2; d++) {
            l.pon(x, y + d);
            l.pon(-x, y + d);
            l.pon(x, -(y + d));
            l.pon(-x, -(y + d));
         }
      }
   }
   // Directions whose error bounds reached a float rounding boundary when
   // the bounds were written: the formula itself answers them.
   const int64_t al_borde[][2] = {{604, -786},   {-220, -766}, {76, -738},   {244, -631},
                                  {302, -393},   {-110, -383}, {38, -369},   {683, -304},
                                  {683, 304},    {-79120838, 2842491724LL},  {-1103036370, 3417678238LL},
                                  {2875448393LL, -2252732900LL},             {233020482, 602606224},
                                  {1215371482, 1239336372},                  {600141360, 970703584}};
   for (const auto &d : al_borde)
      l.pon(d[0], d[1]);
   EXPECT_EQ(diferencias(l), 0);
}

// The frame angle of no direction is atan2(0, 0)'s, negated: -0.0f; the
// angle 0 of an edge along +x is -0.0f too, as the formula has it.
TEST(Normales, AnguloCeroConSuSigno)
{
   EXPECT_EQ(bits(angulo_de_direccion(0, 0)), bits(-0.0f));
   EXPECT_EQ(bits(angulo_de_direccion(5, 0)), bits(-0.0f));
   EXPECT_EQ(bits(angulo_de_direccion(-5, 0)), bits((float)(-M_PI)));
   Lote l;
   l.pon(0, 0);
   int n = (int)l.dx.size();
   std::vector<float> angulo(n), nx(n), ny(n);
   EXPECT_EQ(diferencias(l), 0);
   normales_de_direcciones(n, l.dx.data(), l.dy.data(), l.giro.data(), angulo.data(), nx.data(), ny.data());
   for (int i = 0; i < n; i++)
      EXPECT_EQ(bits(angulo[i]), bits(-0.0f));
}

// On x86-64 with GCC the loop has a version per instruction set, and this
// processor's widest is the one that runs: the test above checks each one
// up to it. Elsewhere there is one.
TEST(Normales, RepertorioDelProcesador)
{
   int r = repertorio_normales();
   EXPECT_GE(r, 0);
   EXPECT_LE(r, 2);
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
   EXPECT_EQ(r >= 1, __builtin_cpu_supports("avx2") != 0);
#else
   EXPECT_EQ(r, 0);
#endif
}

// The clipping's records carry the same normals, and angulo_arista the same
// angles, on a polygon with every kind of edge: axis, diagonal, long, one
// of no length, and one of the directions the bounds leave to the formula.
TEST(Normales, LasDelRecorte)
{
   Poligono p;
   const int32_t x[] = {0, 1000, 1000, 1604, 1604, 1000, -2000000000, 0};
   const int32_t y[] = {0, 0, 0, -786, 2000000000, 2000000100, 1000, 0};
   p.num_vertices = 8;
   for (int i = 0; i < p.num_vertices; i++) {
      p.x[i] = x[i];
      p.y[i] = y[i];
   }
   ResultadoRecorte r;
   recorta_segmento(p, -5, 10, 5000, 20, r);
   AnalisisConvexo a;
   analiza_convexo(p, a);
   ASSERT_EQ(r.num_aristas, 7);
   for (int e = 0; e < r.num_aristas; e++) {
      int64_t dx = (int64_t)p.x[e + 1] - p.x[e], dy = (int64_t)p.y[e + 1] - p.y[e];
      EXPECT_EQ(bits(angulo_arista(p, e)), bits(angulo_formula(dx, dy))) << "arista " << e;
      if (dx == 0 && dy == 0) {
         EXPECT_EQ(r.arista[e].normal_x, 0.0f);
         EXPECT_EQ(r.arista[e].normal_y, 0.0f);
         continue;
      }
      float giro = (a.giro[e] != 0.0f) ? a.giro[e] : a.referencia;
      float nx, ny;
      normal_formula(dx, dy, giro, nx, ny);
      EXPECT_EQ(bits(r.arista[e].normal_x), bits(nx)) << "arista " << e;
      EXPECT_EQ(bits(r.arista[e].normal_y), bits(ny)) << "arista " << e;
   }
}
