// The lesson of a case against its golden table (tests/lecciones), worked
// out by hand: each step's exact decision, t, tE and tL, the verdict and the
// drawn pixels; and the texts with the numbers put in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "app/nucleo/leccion.h"
#include "tests/unit/apoyo.h"

namespace {

struct PasoEsperado {
   std::string decision, t, tE, tL;
};

struct CasoLeccion {
   std::string nombre;
   std::vector<int> vertices;
   int x0, y0, x1, y1;
   std::vector<PasoEsperado> pasos;
   std::string veredicto;
   std::string PE, PL;   // "x y" or "-"
};

std::string recorta_blancos(const std::string &s)
{
   size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
   return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> parte(const std::string &s, char separador)
{
   std::vector<std::string> campos;
   std::string campo;
   std::istringstream in(s);
   while (std::getline(in, campo, separador))
      campos.push_back(recorta_blancos(campo));
   return campos;
}

std::vector<CasoLeccion> lee_tabla()
{
   std::ifstream f(std::string(DIR_FUENTES) + "/tests/lecciones/lecciones.txt");
   std::vector<CasoLeccion> casos;
   std::string fila;
   while (std::getline(f, fila)) {
      if (fila.empty() || fila[0] == '#')
         continue;
      std::vector<std::string> c = parte(fila, '|');
      if (c.size() != 7)
         ADD_FAILURE() << "fila mal formada: " << fila;
      if (c.size() != 7)
         continue;
      CasoLeccion k;
      k.nombre = c[0];
      std::istringstream v(c[1]);
      for (int x; v >> x;)
         k.vertices.push_back(x);
      std::istringstream s(c[2]);
      s >> k.x0 >> k.y0 >> k.x1 >> k.y1;
      std::istringstream p(c[3]);
      for (std::string paso; p >> paso;) {
         std::vector<std::string> d = parte(paso, ':');
         if (d.size() == 4)
            k.pasos.push_back({d[0], d[1], d[2], d[3]});
         else
            ADD_FAILURE() << k.nombre << ": paso mal formado " << paso;
      }
      k.veredicto = c[4];
      k.PE = c[5];
      k.PL = c[6];
      casos.push_back(k);
   }
   return casos;
}

const char *nombre_decision(DecisionPaso d)
{
   switch (d) {
   case PASO_ENTRA: return "entra";
   case PASO_SALE: return "sale";
   case PASO_PARALELA_DENTRO: return "paralela_dentro";
   case PASO_PARALELA_FUERA: return "paralela_fuera";
   default: return "no";
   }
}

std::string nombre_veredicto(const Leccion &l)
{
   switch (l.veredicto) {
   case VEREDICTO_TODO: return "todo";
   case VEREDICTO_PARTE: return "parte";
   case VEREDICTO_PUNTO_DENTRO: return "punto_dentro";
   case VEREDICTO_UN_PUNTO: return "un_punto";
   case VEREDICTO_FUERA: return "fuera";
   case VEREDICTO_PARALELO_FUERA: return "paralelo_fuera:" + std::to_string(l.arista_parada);
   default: return "no_convexo";
   }
}

std::string fraccion(const Racional &r)
{
   char t[96];
   return texto_racional(r, t, sizeof t);
}

}  // namespace

TEST(Leccion, TablaDeCasos)
{
   std::vector<CasoLeccion> casos = lee_tabla();
   ASSERT_GE(casos.size(), 10u);
   static Leccion l;
   for (const CasoLeccion &c : casos) {
      SCOPED_TRACE(c.nombre);
      prepara_leccion(hace_poligono(c.vertices), c.x0, c.y0, c.x1, c.y1, l);
      EXPECT_EQ(nombre_veredicto(l), c.veredicto);
      ASSERT_EQ(l.num_aristas, (int)c.pasos.size());
      for (int e = 0; e < l.num_aristas; e++) {
         const PasoLeccion &s = l.paso[e];
         SCOPED_TRACE("arista " + std::to_string(e));
         EXPECT_EQ(nombre_decision(s.decision), c.pasos[e].decision);
         if (c.pasos[e].t != "-") {
            EXPECT_EQ(fraccion(s.t_exacto), c.pasos[e].t);
         }
         EXPECT_EQ(fraccion(s.tE_exacto), c.pasos[e].tE);
         EXPECT_EQ(fraccion(s.tL_exacto), c.pasos[e].tL);
      }
      if (!l.convexidad.convexo) {
         EXPECT_EQ(num_pasos_leccion(l), 1);
         continue;
      }
      // The lesson's verdict is the core's.
      int dentro = c.PE != "-";
      EXPECT_EQ(l.recorte.dentro, dentro);
      EXPECT_EQ(compara_grandes(Fraccion{l.tE.num, l.tE.den}, l.recorte.tE_exacto), 0);
      EXPECT_EQ(compara_grandes(Fraccion{l.tL.num, l.tL.den}, l.recorte.tL_exacto), 0);
      if (dentro) {
         EXPECT_EQ(std::to_string(l.recorte.pixeles.PE_x) + " " + std::to_string(l.recorte.pixeles.PE_y), c.PE);
         EXPECT_EQ(std::to_string(l.recorte.pixeles.PL_x) + " " + std::to_string(l.recorte.pixeles.PL_y), c.PL);
      }
      EXPECT_EQ(num_pasos_leccion(l), l.num_aristas + 2);
   }
}

// The step's text has the numbers of the hand calculation put in, the
// decision's line marked, and the pseudocode line of what it does.
TEST(Leccion, TextosDelCuadrado)
{
   static Leccion l;
   static TextoPaso t;
   prepara_leccion(hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100}), 50, 200, 400, 250, l);
   texto_paso_leccion(l, 4, t);
   ASSERT_GE(t.veredicto, 0);
   EXPECT_STREQ(t.linea[0], "Arista 3: v3 (100, 300) -> v0 (100, 100)");
   EXPECT_STREQ(t.linea[1], "n = (1, 0), perpendicular entera hacia dentro; M = (100, 200)");
   EXPECT_STREQ(t.linea[2], "D\xFAn = (350, 50)\xFA(1, 0) = 350");
   EXPECT_STREQ(t.linea[3], "(P0 - M)\xFAn = (-50, 0)\xFA(1, 0) = -50");
   EXPECT_STREQ(t.linea[t.veredicto],
                "D\xFAn = 350 > 0: potencialmente entrante; t = -(-50)/350 = 1/7 \xF7 0.142857;"
                " tE = m\xA0x(1/7, 0) = 1/7");
   EXPECT_EQ(linea_pseudocodigo(l, 4), 5);
   EXPECT_EQ(linea_pseudocodigo(l, 2), 6);
   EXPECT_EQ(linea_pseudocodigo(l, 0), 0);
   EXPECT_EQ(linea_pseudocodigo(l, 5), 8);
   // The program's floats are named as such.
   bool flotantes = false;
   for (int i = 0; i < t.lineas; i++)
      flotantes = flotantes || std::string(t.linea[i]).find("El programa, en coma flotante: N = (1, -4.371139e-08)") == 0;
   EXPECT_TRUE(flotantes);
   texto_paso_leccion(l, 5, t);
   EXPECT_STREQ(t.linea[t.veredicto], "tE = 1/7 < tL = 5/7: de PE a PL el segmento est\xA0 dentro (amarillo);"
                                      " de P0 a PE y de PL a P1, fuera (magenta).");
   EXPECT_STREQ(t.linea[t.veredicto + 1],
                "PE = P0 + tE\xFA" "D = (100, 1450/7 \xF7 207.143), en p\xA1xeles (100, 207); el programa: (100, 207.14285)");

   // Wholly inside: nothing outside is named.
   prepara_leccion(hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100}), 150, 150, 250, 250, l);
   texto_paso_leccion(l, 5, t);
   EXPECT_STREQ(t.linea[t.veredicto], "tE = 0 y tL = 1: todo el segmento est\xA0 dentro del pol\xA1gono (amarillo).");
   // Outside from the left edge on: said at that step.
   prepara_leccion(hace_poligono({100, 100, 300, 100, 300, 300, 100, 300, 100, 100}), 20, 150, 60, 250, l);
   texto_paso_leccion(l, 4, t);
   EXPECT_EQ(linea_pseudocodigo(l, 4), 7);
   EXPECT_STREQ(t.linea[t.veredicto + 1],
                "tE = 2 \xF2 tL = 1: desde esta arista nada del segmento puede quedar dentro.");
   EXPECT_EQ(linea_pseudocodigo(l, 5), 9);
}

// Where the floats tell another story, the step says so: a segment on the
// top side's line (the float D.N is not 0), and the floats' tE >= tL next to
// a vertex where the exact interval stays open.
TEST(Leccion, DondeLosFlotantesDicenOtraCosa)
{
   static Leccion l;
   static TextoPaso t;
   const std::vector<int> cuadrado = {100, 100, 300, 100, 300, 300, 100, 300, 100, 100};
   prepara_leccion(hace_poligono(cuadrado), 50, 100, 400, 100, l);
   EXPECT_TRUE(l.paso[0].desacuerdo & DESACUERDO_PARALELA);
   texto_paso_leccion(l, 1, t);
   EXPECT_EQ(std::string(t.linea[t.lineas - 1]).find("En coma flotante D\xFAN = "), 0u);

   prepara_leccion(hace_poligono(cuadrado), 3876, -3677, -3674, 3875, l);
   EXPECT_EQ(l.veredicto, VEREDICTO_PARTE);
   EXPECT_TRUE(l.paso[3].desacuerdo & DESACUERDO_VACIO);
   EXPECT_FALSE(l.paso[3].vacio);
   texto_paso_leccion(l, 5, t);
   EXPECT_STREQ(t.linea[t.lineas - 1], "En coma flotante, redondeados, tE \xF2 tL: decide el orden exacto.");
}

TEST(Leccion, TextosDeNumerosExactos)
{
   char t[64];
   EXPECT_STREQ(texto_entero128((Entero128)1 << 100, t, sizeof t), "1267650600228229401496703205376");
   EXPECT_STREQ(texto_entero128(-((Entero128)1 << 65), t, sizeof t), "-36893488147419103232");
   EXPECT_STREQ(texto_racional(reduce(-6, -4), t, sizeof t), "3/2");
   EXPECT_STREQ(texto_racional(reduce(6, -3), t, sizeof t), "-2");
   EXPECT_STREQ(texto_racional(reduce(0, -7), t, sizeof t), "0");
   EXPECT_STREQ(texto_mitades(-3, t, sizeof t), "-1.5");
   EXPECT_STREQ(texto_mitades(401, t, sizeof t), "200.5");
   EXPECT_STREQ(texto_mitades(-400, t, sizeof t), "-200");
}

// The t strip follows the steps: the t met so far, E or L, those beyond
// [0, 1] flagged, tE and tL as they stand and whether anything is left.
TEST(Leccion, FranjaDeT)
{
   static Leccion l;
   static FranjaT f;
   const std::vector<int> cuadrado = {100, 100, 300, 100, 300, 300, 100, 300, 100, 100};
   prepara_leccion(hace_poligono(cuadrado), 50, 200, 400, 250, l);
   franja_leccion(l, 0, f);
   EXPECT_EQ(f.num_marcas, 0);
   EXPECT_EQ(fraccion(f.tE) + " " + fraccion(f.tL), "0 1");
   EXPECT_TRUE(f.abierto);
   franja_leccion(l, 2, f);
   ASSERT_EQ(f.num_marcas, 2);
   EXPECT_EQ(f.actual, 1);
   EXPECT_EQ(fraccion(f.marca[0].t) + " " + fraccion(f.marca[1].t), "-2 5/7");
   EXPECT_EQ(f.marca[0].entra, 1);
   EXPECT_EQ(f.marca[1].entra, 0);
   EXPECT_EQ(f.marca[0].fuera_de_rango, -1);
   EXPECT_EQ(f.marca[1].fuera_de_rango, 0);
   franja_leccion(l, 5, f);   // the verdict: every mark, none of them the step's own
   ASSERT_EQ(f.num_marcas, 4);
   EXPECT_EQ(f.actual, -1);
   EXPECT_EQ(f.marca[2].fuera_de_rango, 1);
   EXPECT_EQ(fraccion(f.tE) + " " + fraccion(f.tL), "1/7 5/7");
   EXPECT_NEAR(f.tE_aproximado, 1.0 / 7, 1e-15);
   // Outside from edge 3 on: the interval is closed there.
   prepara_leccion(hace_poligono(cuadrado), 20, 150, 60, 250, l);
   franja_leccion(l, 3, f);
   EXPECT_TRUE(f.abierto);
   franja_leccion(l, 4, f);
   EXPECT_FALSE(f.abierto);
   // Stopped by a parallel edge: nothing is left, and no t is met.
   prepara_leccion(hace_poligono(cuadrado), 50, 50, 350, 50, l);
   franja_leccion(l, 5, f);
   EXPECT_FALSE(f.abierto);
   EXPECT_EQ(f.num_marcas, 0);
}
