// Region codes against the clip rectangle, its ordering and its setter.
#include <gtest/gtest.h>
#include "geometria/region.h"

TEST(Region, RectanguloInicialEnCeros)
{
   // Runs first in this executable: nothing has set the rectangle yet.
   EXPECT_EQ(ventana_recorte.xmin, 0.0f);
   EXPECT_EQ(ventana_recorte.ymin, 0.0f);
   EXPECT_EQ(ventana_recorte.xmax, 0.0f);
   EXPECT_EQ(ventana_recorte.ymax, 0.0f);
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
   EXPECT_EQ(ventana_recorte.xmin, 110.0f);
   EXPECT_EQ(ventana_recorte.ymin, 220.0f);
   EXPECT_EQ(ventana_recorte.xmax, 10.0f);
   EXPECT_EQ(ventana_recorte.ymax, 20.0f);
   // Unordered: no x is inside, each gets 8 or 4.
   for (float x : {0.0f, 10.0f, 50.0f, 110.0f, 200.0f}) {
      int c = codigo_region(x, 100);
      EXPECT_TRUE((c & 12) == 8 || (c & 12) == 4) << x;
   }
}

TEST(Region, OrdenaVentana)
{
   fija_ventana_recorte(110, 220, 10, 20);
   ordena_ventana();
   EXPECT_EQ(ventana_recorte.xmin, 10.0f);
   EXPECT_EQ(ventana_recorte.ymin, 20.0f);
   EXPECT_EQ(ventana_recorte.xmax, 110.0f);
   EXPECT_EQ(ventana_recorte.ymax, 220.0f);
   // Each axis on its own; equal values stay.
   fija_ventana_recorte(5, 50, 5, 40);
   ordena_ventana();
   EXPECT_EQ(ventana_recorte.xmin, 5.0f);
   EXPECT_EQ(ventana_recorte.xmax, 5.0f);
   EXPECT_EQ(ventana_recorte.ymin, 40.0f);
   EXPECT_EQ(ventana_recorte.ymax, 50.0f);
}
