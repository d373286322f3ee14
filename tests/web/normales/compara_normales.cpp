// The inward normals of the clipping core for every integer edge direction
// (dx, dy) with |dx|, |dy| <= R, built once natively and once with
// emscripten: the two builds' lines must agree where the core stores its
// floats. Edge 0 of the triangle (0, 0), (dx, dy), W runs along (dx, dy);
// W = (-dy, dx) puts the triangle on one side of it and W = (dy, -dx) on the
// other, so both turn signs are met. Each line: dx dy, the exact turn (the
// side the normal points to), the bits of
// the frame angle and of the normal (floats, as recorta_segmento stores
// them), then the bits of atan2, cos and sin in double as the maths library
// returns them before the core rounds them.
//   compara_normales [R]   (default 300)
#include <cmath>     // Required for: std::atan2(), std::cos(), std::sin()
#include <cstdint>
#include <cstdio>    // Required for: printf()
#include <cstdlib>   // Required for: atoi()
#include <cstring>   // Required for: memcpy()

#include "app/nucleo/convexo.h"
#include "app/nucleo/recorte.h"

static uint32_t bits(float v) { uint32_t b; memcpy(&b, &v, 4); return b; }
static unsigned long long bits(double v) { uint64_t b; memcpy(&b, &v, 8); return (unsigned long long)b; }

static ResultadoRecorte resultado;
static AnalisisConvexo convexidad;

int main(int argc, char **argv)
{
   int R = argc > 1 ? atoi(argv[1]) : 300;
   Poligono p;
   p.num_vertices = 4;
   for (int dy = -R; dy <= R; dy++) {
      for (int dx = -R; dx <= R; dx++) {
         if (dx == 0 && dy == 0) continue;
         for (int lado = -1; lado <= 1; lado += 2) {
            int wx = -lado * dy, wy = lado * dx;
            const int x[4] = {0, dx, wx, 0}, y[4] = {0, dy, wy, 0};
            for (int i = 0; i < 4; i++) {
               p.x[i] = x[i];
               p.y[i] = y[i];
            }
            analiza_convexo(p, convexidad);
            float giro = convexidad.giro[0], angulo_arista0 = angulo_arista(p, 0);
            recorta_segmento(p, 0, 0, 1, 1, resultado);
            const DetalleArista &a = resultado.arista[0];
            // The library's own results, before the core keeps them as floats.
            double angulo = std::atan2((double)dy, (double)dx);
            double fi = (float)((double)giro * 1.5707963267948966 - (double)angulo_arista0);
            printf("%d %d %g %08x %08x %08x %016llx %016llx %016llx\n", dx, dy, (double)giro,
                   bits(angulo_arista0), bits(a.normal_x), bits(a.normal_y),
                   bits(angulo), bits(std::cos(fi)), bits(std::sin(fi)));
         }
      }
   }
   return 0;
}
