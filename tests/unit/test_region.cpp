// Region codes against the clip rectangle, its ordering and its setter.
#include <gtest/gtest.h>
#include "geometria/region.h"

namespace {

// The rectangle as the program starts with it, copied during static
// initialisation, before any test has run: the cases below may run in any
// order.
const VentanaRecorte ventana_inicial = ventana_recorte;

// The four stored values, each exactly.
void espera_ventana(float xmin, float ymin, float xmax, float ymax)
{
   EXPECT_EQ(ventana_recorte.xmin, xmin);
   EXPECT_EQ(ventana_recorte.ymin, ymin);
   EXPECT_EQ(ventana_recorte.xmax, xmax);
   EXPECT_EQ(ventana_recorte.ymax, ymax);
}

}  // namespace

TEST(Region, RectanguloInicialEnCeros)
{
   ventana_recorte = ventana_inicial;
   espera_ventana(0, 0, 0, 0);
   EXPECT_EQ(codigo_region(0, 0), 0);
   EXPECT_EQ(codigo_region(1, -1), 6);
}

TEST(Region, CodigosDePuntos)
{
   fija_ventana_recorte(10, 20, 110, 220);
   const struct { float x, y; int codigo; } casos[] = {
      {5, 25, 8}, {115, 300, 5}, {50, 10, 2}, {5, 10, 10},
      {10, 220, 0}, {50, 50, 0}, {111, 19, 6}, {9, 221, 9},
   };
   for (const auto &c : casos)
      EXPECT_EQ(codigo_region(c.x, c.y), c.codigo) << c.x << ", " << c.y;
}

TEST(Region, FijaGuardaTalCual)
{
   fija_ventana_recorte(110, 220, 10, 20);
   espera_ventana(110, 220, 10, 20);
   // Unordered: no x is inside, each gets 8 or 4.
   for (float x : {0.0f, 10.0f, 50.0f, 110.0f, 200.0f}) {
      int c = codigo_region(x, 100);
      EXPECT_TRUE((c & 12) == 8 || (c & 12) == 4) << x;
   }
}

TEST(Region, OrdenaVentana)
{
   // Each axis on its own; equal values stay.
   const struct { float dado[4], ordenado[4]; } casos[] = {
      {{110, 220, 10, 20}, {10, 20, 110, 220}},
      {{5, 50, 5, 40}, {5, 40, 5, 50}},
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
   };
   for (const auto &c : casos) {
      SCOPED_TRACE(::testing::Message() << c.dado[0] << ", " << c.dado[1] << ", " << c.dado[2] << ", "
                                        << c.dado[3]);
      fija_ventana_recorte(c.dado[0], c.dado[1], c.dado[2], c.dado[3]);
      ordena_ventana();
      espera_ventana(c.ordenado[0], c.ordenado[1], c.ordenado[2], c.ordenado[3]);
   }
}
