// Support shared by the workbench's unit tests (see apoyo_explora.h).
#include "tests/unit/apoyo_explora.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>   // Required for: std::gcd()
#include <vector>

#include "app/nucleo/convexo.h"   // Required for: es_convexo()
#include "tests/unit/apoyo.h"     // Required for: hace_poligono()

Caso caso_cuadrado()
{
   Caso c = caso_vacio();
   // The fifth pair repeats the first, which closes the square: four corners, five listed points.
   c.p = hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100});
   c.x0 = 50;
   c.y0 = 200;
   c.x1 = 400;
   c.y1 = 250;
   return c;
}

// The edges add up to nothing, so the walk ends where it began: each base vector cancels against
// its half turn, and the three long edges cancel among themselves. With base_lados 2 the base is
// (1, 2) and (2, 1), giving 8 + 3 = 11 edges and num_vertices 12. The vertex arrays need room for
// 4 * base_lados + 4 entries.
Caso caso_de_muchos_lados(int base_lados, int x, int y)
{
   std::vector<std::array<int, 2>> base;
   // Starting at 3 leaves out (1, 1), whose half turn would run parallel to (-40, -40).
   for (int suma = 3; (int)base.size() < base_lados; suma++)
      for (int a = 1; a < suma && (int)base.size() < base_lados; a++)
         if (std::gcd(a, suma - a) == 1) base.push_back({a, suma - a});
   std::vector<std::array<int, 2>> aristas;
   for (auto v : base) {
      aristas.push_back({v[0], v[1]});
      aristas.push_back({-v[1], v[0]});
      aristas.push_back({-v[0], -v[1]});
      aristas.push_back({v[1], -v[0]});
   }
   aristas.push_back({40, 0});
   aristas.push_back({0, 40});
   aristas.push_back({-40, -40});
   // Taken in order of angle, the edges keep turning the same way, which makes the outline convex.
   std::sort(aristas.begin(), aristas.end(), [](const std::array<int, 2> &u, const std::array<int, 2> &v) {
      return std::atan2((double)u[1], (double)u[0]) < std::atan2((double)v[1], (double)v[0]);
   });
   Caso c = caso_vacio();
   for (size_t i = 0; i < aristas.size(); i++) {
      c.p.x[i] = x;
      c.p.y[i] = y;
      x += aristas[i][0];
      y += aristas[i][1];
   }
   int n = (int)aristas.size();   // back at the start
   c.p.x[n] = c.p.x[0];
   c.p.y[n] = c.p.y[0];
   c.p.num_vertices = n + 1;
   return c;
}

int vertice_que_se_mueve(const Caso &c, int desde, int hasta, int &dx, int &dy, int pixeles)
{
   static const int DIRECCIONES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
   for (int v = desde; v < hasta; v++)
      for (const auto &d : DIRECCIONES) {
         static Caso prueba;   // large: off the stack
         // A fresh copy for each trial, so that moves do not pile up.
         prueba = c;
         caso_mueve_vertice(prueba, v, prueba.p.x[v] + d[0] * pixeles, prueba.p.y[v] + d[1] * pixeles);
         if (es_convexo(prueba.p)) {
            dx = d[0];
            dy = d[1];
            return v;
         }
      }
   return -1;
}
