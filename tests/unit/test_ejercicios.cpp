// The exercises (app/nucleo/ejercicios.h): every family's cases are of that
// family by the exact lesson, checked here with rules of the test's own;
// small, on their grids, simple to work by hand, the same on every call,
// written as a file the reader loads back to the same numbers; and the
// codes that name them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/nucleo/ejercicios.h"
#include "app/nucleo/leccion.h"
#include "app/nucleo/lectura.h"
#include "tests/unit/apoyo.h"   // Required for: numeros_de()

namespace {

const uint32_t CASOS_POR_FAMILIA = 200;

int signo(const Racional &r, int64_t v)
{
   return compara_grandes(Fraccion{r.num, r.den}, Fraccion{v, 1});
}

bool entero_igual(const Racional &r, int64_t v)
{
   return r.den == 1 && r.num == v;
}

// Where a point lies, from the lesson of the point as a segment: 1 strictly
// inside (every edge's (P0 - M).n > 0), 0 on the outline, -1 outside.
int lado_del_punto(const Poligono &p, int32_t x, int32_t y)
{
   static Leccion l;
   prepara_leccion(p, x, y, x, y, l);
   if (l.veredicto != VEREDICTO_PUNTO_DENTRO)
      return -1;
   for (int e = 0; e < l.num_aristas; e++)
      if (l.paso[e].wn == 0)
         return 0;
   return 1;
}

bool alguna_arista(const Leccion &l, DecisionPaso d, bool (*cumple)(const PasoLeccion &))
{
   for (int e = 0; e < l.num_aristas; e++)
      if (l.paso[e].decision == d && cumple(l.paso[e]))
         return true;
   return false;
}

bool es_vertice(const Leccion &l, const Racional &x, const Racional &y)
{
   for (int i = 0; i < l.p.num_vertices; i++)
      if (entero_igual(x, l.p.x[i]) && entero_igual(y, l.p.y[i]))
         return true;
   return false;
}

// (x, y) lies on the line of edge e: n . ((x, y) - v_e) = 0, in fractions.
bool sobre_recta(const Leccion &l, int e, const Racional &x, const Racional &y)
{
   const PasoLeccion &s = l.paso[e];
   Entero128 ax = x.num - (Entero128)l.p.x[e] * x.den, ay = y.num - (Entero128)l.p.y[e] * y.den;
   return (Entero128)s.n_x * ax * y.den + (Entero128)s.n_y * ay * x.den == 0;
}

// What makes a case of each family, in the lesson's terms. Empty when it is.
std::string falta_de_familia(int f, const Ejercicio &c, const Leccion &l)
{
   const VeredictoLeccion v = l.veredicto;
   const bool tE_0 = entero_igual(l.tE, 0), tL_1 = entero_igual(l.tL, 1);
   const int lado0 = lado_del_punto(c.p, c.x0, c.y0), lado1 = lado_del_punto(c.p, c.x1, c.y1);
   switch (f) {
   case FAMILIA_CRUZA:
   case FAMILIA_ANTIHORARIO:
      if (v != VEREDICTO_PARTE || lado0 != -1 || lado1 != -1) return "no entra y sale con los extremos fuera";
      if (tE_0 || tL_1) return "tE = 0 o tL = 1";
      return "";
   case FAMILIA_DENTRO:
      return (v == VEREDICTO_TODO && lado0 == 1 && lado1 == 1 && (l.Dx != 0 || l.Dy != 0)) ? ""
                                                                                         : "no est\xA0 dentro";
   case FAMILIA_FUERA:
      if (v != VEREDICTO_FUERA) return "no es un fallo con tE > tL";
      for (int e = 0; e < l.num_aristas; e++) {
         const PasoLeccion &s = l.paso[e];
         if ((s.decision == PASO_ENTRA || s.decision == PASO_SALE) && signo(s.t_exacto, 0) > 0 &&
             signo(s.t_exacto, 1) < 0)
            return "";
      }
      return "ninguna recta corta el segmento";
   case FAMILIA_T_NEGATIVO:
      if (v != VEREDICTO_PARTE || lado0 != 1 || lado1 != -1) return "P0 no est\xA0 dentro y P1 fuera";
      return alguna_arista(l, PASO_ENTRA, [](const PasoLeccion &s) { return signo(s.t_exacto, 0) < 0; })
                ? "" : "ninguna entrante con t < 0";
   case FAMILIA_T_MAYOR:
      if (v != VEREDICTO_PARTE || lado0 != -1 || lado1 != 1) return "P0 no est\xA0 fuera y P1 dentro";
      return alguna_arista(l, PASO_SALE, [](const PasoLeccion &s) { return signo(s.t_exacto, 1) > 0; })
                ? "" : "ninguna saliente con t > 1";
   case FAMILIA_PARALELO_DENTRO:
      if (v != VEREDICTO_PARTE) return "no cruza";
      return alguna_arista(l, PASO_PARALELA_DENTRO, [](const PasoLeccion &s) { return s.wn > 0; })
                ? "" : "ninguna paralela por dentro";
   case FAMILIA_PARALELO_FUERA:
      if (v != VEREDICTO_PARALELO_FUERA || l.arista_parada < 1 || (l.Dx == 0 && l.Dy == 0))
         return "no para en una paralela tras la primera arista";
      if (l.paso[l.arista_parada].decision != PASO_PARALELA_FUERA) return "la arista de la parada no es paralela";
      for (int e = l.arista_parada + 1; e < l.num_aristas; e++)
         if (l.paso[e].decision != PASO_NO_EXAMINADO) return "se examina una arista tras la parada";
      return "";
   case FAMILIA_SOBRE_ARISTA:
      if (v != VEREDICTO_PARTE && v != VEREDICTO_TODO) return "nada dentro";
      for (int e = 0; e < l.num_aristas; e++)
         if (l.paso[e].decision == PASO_PARALELA_DENTRO && l.paso[e].wn == 0 &&
             sobre_recta(l, e, l.PE_x, l.PE_y) && sobre_recta(l, e, l.PL_x, l.PL_y))
            return "";
      return "no est\xA0 sobre una arista";
   case FAMILIA_TOCA_VERTICE:
      if (v != VEREDICTO_UN_PUNTO) return "no toca en un solo punto";
      return (es_vertice(l, l.PE_x, l.PE_y) && es_vertice(l, l.PL_x, l.PL_y)) ? "" : "el punto no es un v\x82rtice";
   case FAMILIA_POR_VERTICE:
      if (v != VEREDICTO_PARTE) return "no cruza";
      return ((!tE_0 && es_vertice(l, l.PE_x, l.PE_y)) || (!tL_1 && es_vertice(l, l.PL_x, l.PL_y)))
                ? "" : "no entra ni sale por un v\x82rtice";
   case FAMILIA_PUNTO:
      if (l.Dx != 0 || l.Dy != 0) return "P0 y P1 distintos";
      return (v == VEREDICTO_PUNTO_DENTRO || v == VEREDICTO_PARALELO_FUERA) ? "" : "veredicto de un punto";
   case FAMILIA_GIRO_CERO:
      if (v != VEREDICTO_PARTE) return "no cruza";
      for (int e = 0; e < l.num_aristas; e++) {
         const PasoLeccion &s = l.paso[e];
         if (l.convexidad.giro[e] != 0) continue;
         if ((s.decision == PASO_ENTRA && compara_grandes(Fraccion{s.t_exacto.num, s.t_exacto.den},
                                                          Fraccion{l.tE.num, l.tE.den}) == 0) ||
             (s.decision == PASO_SALE && compara_grandes(Fraccion{s.t_exacto.num, s.t_exacto.den},
                                                         Fraccion{l.tL.num, l.tL.den}) == 0))
            return "";
      }
      return "la arista de giro 0 no da tE ni tL";
   default:
      return "familia desconocida";
   }
}

// Everything a case promises: its grid and range, convex in its orientation,
// a vertex of turn 0 only in its family, t simple to work out, and of its
// family. Empty when it keeps them.
std::string falta_del_caso(int f, const Ejercicio &c)
{
   static Leccion l;
   auto en_malla = [](int32_t v) { return v >= 0 && v <= 500 && v % 10 == 0; };
   if (c.p.num_vertices < 4 || c.p.x[0] != c.p.x[c.p.num_vertices - 1] || c.p.y[0] != c.p.y[c.p.num_vertices - 1])
      return "el pol\xA1gono no se cierra";
   for (int i = 0; i < c.p.num_vertices; i++)
      if (!en_malla(c.p.x[i]) || !en_malla(c.p.y[i])) return "un v\x82rtice fuera de la malla";
   if (!en_malla(c.x0) || !en_malla(c.y0) || !en_malla(c.x1) || !en_malla(c.y1)) return "un extremo fuera de la malla";
   if (!es_convexo(c.p)) return "no convexo";
   prepara_leccion(c.p, c.x0, c.y0, c.x1, c.y1, l);
   if ((l.convexidad.referencia < 0) != (f == FAMILIA_ANTIHORARIO)) return "otra orientaci\xA2n";
   int ceros = 0;
   for (int e = 0; e < l.convexidad.num_aristas; e++)
      ceros += (l.convexidad.giro[e] == 0);
   if (ceros != (f == FAMILIA_GIRO_CERO ? 1 : 0)) return "giros 0: " + std::to_string(ceros);
   for (int e = 0; e < l.num_aristas; e++)
      if ((l.paso[e].decision == PASO_ENTRA || l.paso[e].decision == PASO_SALE) && l.paso[e].t_exacto.den > 12)
         return "un t de denominador " + std::to_string((long long)l.paso[e].t_exacto.den);
   return falta_de_familia(f, c, l);
}

std::string texto_de(const Ejercicio &e)
{
   char t[4096];
   EXPECT_GT(texto_de_ejercicio(e, t, sizeof t), 0);
   return t;
}

// The case's numbers in the file's order, as numeros_de gives a reading's.
std::vector<int32_t> numeros_del_caso(const Ejercicio &e)
{
   static LecturaPoligono l;
   l.poligono = e.p;
   const int32_t extremos[4] = {e.x0, e.y0, e.x1, e.y1};
   std::copy(extremos, extremos + 4, l.extremo);
   return numeros_de(l);
}

}  // namespace

// Every family, many numbers: each case keeps its promises, is made by a
// draw (not the fixed case), and comes out the same when made again.
TEST(Ejercicios, CadaFamiliaDaCasosDeSuFamilia)
{
   static Ejercicio e, otra_vez, entre_medias;
   for (int f = 0; f < NUM_FAMILIAS; f++) {
      std::set<std::string> distintos;
      for (uint32_t n = 0; n < CASOS_POR_FAMILIA; n++) {
         SCOPED_TRACE(std::string(nombre_de_familia(f)) + "-" + std::to_string(n));
         ASSERT_EQ(genera_ejercicio(f, n, e), 1);
         EXPECT_EQ(e.familia, f);
         EXPECT_EQ(e.numero, n);
         EXPECT_EQ(std::string(e.codigo), std::string(nombre_de_familia(f)) + "-" + std::to_string(n));
         EXPECT_EQ(e.reserva, 0);
         EXPECT_EQ(falta_del_caso(f, e), "");
         // Made again after another case: the same.
         genera_ejercicio((f + 1) % NUM_FAMILIAS, n + 1, entre_medias);
         genera_ejercicio(f, n, otra_vez);
         EXPECT_EQ(numeros_del_caso(otra_vez), numeros_del_caso(e));
         distintos.insert(texto_de(e));
      }
      // Draws, not one case over and over.
      EXPECT_GE(distintos.size(), CASOS_POR_FAMILIA * 9 / 10) << nombre_de_familia(f);
   }
}

// A point segment is inside, outside or on the outline; the families of
// the loop's branches meet each kind of polygon.
TEST(Ejercicios, VariedadDentroDeLasFamilias)
{
   static Ejercicio e;
   std::set<int> lados;
   for (uint32_t n = 0; n < CASOS_POR_FAMILIA; n++) {
      genera_ejercicio(FAMILIA_PUNTO, n, e);
      lados.insert(lado_del_punto(e.p, e.x0, e.y0));
   }
   EXPECT_EQ(lados, (std::set<int>{-1, 0, 1}));
   for (int f = 0; f < NUM_FAMILIAS; f++) {
      std::set<int> entradas;
      for (uint32_t n = 0; n < CASOS_POR_FAMILIA; n++) {
         genera_ejercicio(f, n, e);
         entradas.insert(e.p.num_vertices);
      }
      EXPECT_GE(entradas.size(), 3u) << nombre_de_familia(f);   // triangles, quadrilaterals and more
   }
}

// The file text loads back, in both of the reader's modes, to the very
// numbers of the case.
TEST(Ejercicios, ElTextoSeLeeIgual)
{
   static Ejercicio e;
   static LecturaPoligono r;
   for (int f = 0; f < NUM_FAMILIAS; f++)
      for (uint32_t n = 0; n < CASOS_POR_FAMILIA; n += 7) {
         SCOPED_TRACE(std::string(nombre_de_familia(f)) + "-" + std::to_string(n));
         genera_ejercicio(f, n, e);
         std::string t = texto_de(e);
         for (ModoLectura modo : {LECTURA_COMO_I, LECTURA_PALABRA_ENTERA}) {
            lee_poligono_texto(t.data(), t.size(), modo, r);
            ASSERT_EQ(r.fallo, LECTURA_BIEN);
            EXPECT_EQ(numeros_de(r), numeros_del_caso(e));
         }
         // One line for the count, one per vertex, one per endpoint.
         EXPECT_EQ((int)std::count(t.begin(), t.end(), '\n'), 1 + e.p.num_vertices + 2);
      }
}

TEST(Ejercicios, TextoQueNoCabe)
{
   static Ejercicio e;
   genera_ejercicio(FAMILIA_CRUZA, 3, e);
   char t[256];
   int n = texto_de_ejercicio(e, t, sizeof t);
   ASSERT_GT(n, 0);
   EXPECT_EQ(texto_de_ejercicio(e, t, n + 1), n);
   EXPECT_EQ(texto_de_ejercicio(e, t, n), -1);
   EXPECT_STREQ(t, "");
   EXPECT_EQ(texto_de_ejercicio(e, t, 0), -1);
}

// The fixed cases a family falls back on keep the same promises.
TEST(Ejercicios, CasosDeReserva)
{
   static Ejercicio e;
   for (int f = 0; f < NUM_FAMILIAS; f++) {
      SCOPED_TRACE(nombre_de_familia(f));
      ASSERT_EQ(ejercicio_de_reserva(f, 5, e), 1);
      EXPECT_EQ(e.reserva, 1);
      EXPECT_EQ(std::string(e.codigo), std::string(nombre_de_familia(f)) + "-5");
      EXPECT_EQ(falta_del_caso(f, e), "");
   }
   EXPECT_EQ(ejercicio_de_reserva(-1, 0, e), 0);
   EXPECT_EQ(ejercicio_de_reserva(NUM_FAMILIAS + 1, 0, e), 0);
}

// "cualquiera" is the family of the number's rest, with that number; a run
// of NUM_FAMILIAS numbers meets every family.
TEST(Ejercicios, Cualquiera)
{
   static Ejercicio a, b;
   std::set<int> vistas;
   for (uint32_t n = 1000; n < 1000 + NUM_FAMILIAS; n++) {
      ASSERT_EQ(genera_ejercicio(FAMILIA_CUALQUIERA, n, a), 1);
      vistas.insert(a.familia);
      EXPECT_EQ(a.familia, familia_de_cualquiera(n));
      genera_ejercicio(a.familia, n, b);
      EXPECT_STREQ(a.codigo, b.codigo);
      EXPECT_EQ(numeros_del_caso(a), numeros_del_caso(b));
   }
   EXPECT_EQ((int)vistas.size(), NUM_FAMILIAS);
   EXPECT_EQ(genera_ejercicio(-1, 0, a), 0);
   EXPECT_EQ(genera_ejercicio(NUM_FAMILIAS + 1, 0, a), 0);
}

TEST(Ejercicios, NombresYDescripciones)
{
   std::set<std::string> nombres;
   for (int f = 0; f <= NUM_FAMILIAS; f++) {
      const char *nombre = nombre_de_familia(f);
      ASSERT_NE(nombre, nullptr);
      EXPECT_EQ(familia_de_nombre(nombre), f);
      // A slug for a command line: lower-case letters and '_'.
      EXPECT_EQ(std::strspn(nombre, "abcdefghijklmnopqrstuvwxyz_"), std::strlen(nombre)) << nombre;
      ASSERT_NE(descripcion_de_familia(f), nullptr);
      EXPECT_GT(std::strlen(descripcion_de_familia(f)), 10u);
      nombres.insert(nombre);
   }
   EXPECT_EQ((int)nombres.size(), NUM_FAMILIAS + 1);
   EXPECT_EQ(familia_de_nombre("cualquiera"), FAMILIA_CUALQUIERA);
   for (const char *malo : {"", "Cruza", "cruza ", "cruz", "cruzar", "t-negativo"})
      EXPECT_EQ(familia_de_nombre(malo), -1) << malo;
   EXPECT_EQ(familia_de_nombre(nullptr), -1);
   EXPECT_EQ(nombre_de_familia(-1), nullptr);
   EXPECT_EQ(nombre_de_familia(NUM_FAMILIAS + 1), nullptr);
   EXPECT_EQ(descripcion_de_familia(NUM_FAMILIAS + 1), nullptr);
}

// The codes: what reads, to what, and what does not (leaving both outputs
// as they were).
TEST(Ejercicios, LecturaDeCodigos)
{
   const struct {
      const char *codigo;
      int familia;
      uint32_t numero;
   } buenos[] = {
      {"cruza-0", FAMILIA_CRUZA, 0},
      {"punto-10", FAMILIA_PUNTO, 10},
      {"giro_cero-4294967295", FAMILIA_GIRO_CERO, 4294967295u},
      {"t_negativo-123456", FAMILIA_T_NEGATIVO, 123456},
      {"cualquiera-7", FAMILIA_CUALQUIERA, 7},
   };
   for (const auto &b : buenos) {
      int f = -5;
      uint32_t n = 99;
      EXPECT_EQ(lee_codigo_ejercicio(b.codigo, f, n), 1) << b.codigo;
      EXPECT_EQ(f, b.familia) << b.codigo;
      EXPECT_EQ(n, b.numero) << b.codigo;
   }
   const char *const malos[] = {
      "", "-", "cruza", "cruza-", "-5", "cruza-01", "cruza-00", "cruza-+1", "cruza--1", "cruza-1x", "cruza-x1",
      "cruza-4294967296", "cruza-99999999999999999999", "Cruza-1", "cruzar-1", "cruz-1", "cruza -1", "cruza- 1",
      "cruza-1 ", " cruza-1", "cruza-1-2", "t-negativo-1", "cruza_1", "cruza-\xB3", "cruza-1\n",
      "una_familia_con_un_nombre_muy_largo_que_no_existe-1",
   };
   for (const char *m : malos) {
      int f = -5;
      uint32_t n = 99;
      EXPECT_EQ(lee_codigo_ejercicio(m, f, n), 0) << m;
      EXPECT_EQ(f, -5) << m;
      EXPECT_EQ(n, 99u) << m;
   }
   int f;
   uint32_t n;
   EXPECT_EQ(lee_codigo_ejercicio(nullptr, f, n), 0);
   // Every case's own code reads back to it.
   static Ejercicio e;
   for (int g = 0; g < NUM_FAMILIAS; g++) {
      genera_ejercicio(g, 4000000000u + g, e);
      ASSERT_EQ(lee_codigo_ejercicio(e.codigo, f, n), 1) << e.codigo;
      EXPECT_EQ(f, g);
      EXPECT_EQ(n, 4000000000u + g);
   }
}

// A code printed on a sheet keeps naming the same case: these are what the
// generator gave when the families were fixed (a change here changes every
// sheet already handed out).
TEST(Ejercicios, LosCodigosNoCambian)
{
   static Ejercicio e;
   const struct {
      int familia;
      uint32_t numero;
      const char *texto;
   } fijos[] = {
      {FAMILIA_CRUZA, 0, "5\n450 250\n400 400\n50 400\n200 250\n450 250\n380 220\n260 460\n"},
      {FAMILIA_PUNTO, 0, "5\n450 50\n300 150\n50 200\n50 50\n450 50\n490 370\n490 370\n"},
      {FAMILIA_GIRO_CERO, 0, "6\n350 250\n350 450\n280 450\n50 450\n50 250\n350 250\n170 500\n470 200\n"},
   };
   for (const auto &k : fijos) {
      genera_ejercicio(k.familia, k.numero, e);
      EXPECT_EQ(texto_de(e), k.texto) << e.codigo;
   }
}
