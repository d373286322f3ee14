// Practice answers against the exact lesson: which questions each step asks,
// and a table of answers (right, wrong, rounded, other forms of the same
// fraction, unreadable, out of place) with what the reason must say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/nucleo/practica.h"
#include "tests/unit/apoyo.h"

namespace {

const std::vector<int> CUADRADO = {100, 100, 300, 100, 300, 300, 100, 300, 100, 100};

const Leccion &leccion_de(const std::vector<int> &p, int x0, int y0, int x1, int y1)
{
   static Leccion l;
   prepara_leccion(hace_poligono(p), x0, y0, x1, y1, l);
   return l;
}

}  // namespace

TEST(Practica, PreguntasDeCadaPaso)
{
   struct Caso {
      int x0, y0, x1, y1;
      std::vector<int> cuantas;   // per step
   };
   const Caso casos[] = {
      {50, 200, 400, 250, {0, 3, 3, 3, 3, 3}},     // a part inside: PE and PL asked
      {350, 50, 400, 250, {0, 3, 3, 3, 3, 1}},     // a miss: the verdict only
      {50, 50, 350, 50, {0, 1, 0, 0, 0, 1}},       // parallel outside edge 0: the rest not examined
      {150, 150, 250, 150, {0, 1, 3, 1, 3, 3}},    // parallel inside edges 0 and 2
   };
   for (const Caso &c : casos) {
      const Leccion &l = leccion_de(CUADRADO, c.x0, c.y0, c.x1, c.y1);
      ASSERT_EQ(num_pasos_leccion(l), (int)c.cuantas.size());
      for (int s = 0; s < (int)c.cuantas.size(); s++) {
         int p[3];
         EXPECT_EQ(preguntas_del_paso(l, s, p), c.cuantas[s]) << c.x0 << "," << c.y0 << " paso " << s;
      }
   }
   // A polygon that is not convex asks nothing.
   const Leccion &l = leccion_de({100, 100, 200, 250, 300, 300, 100, 300, 100, 100}, 50, 200, 400, 250);
   int p[3];
   EXPECT_EQ(preguntas_del_paso(l, 0, p), 0);
}

TEST(Practica, RespuestasDelCuadrado)
{
   // The square with P0 = (50, 200), P1 = (400, 250): D = (350, 50).
   // Edge 0: D.n = 50, t = -2; edge 1: D.n = -350, t = 5/7; edge 2: t = 2;
   // edge 3: t = 1/7; PE = (100, 1450/7), PL = (300, 1650/7).
   const Leccion &l = leccion_de(CUADRADO, 50, 200, 400, 250);
   struct Fila {
      int paso, pregunta;
      const char *respuesta;
      int legible, bien;
      const char *dice;   // a part of the reason
   };
   const Fila filas[] = {
      {1, PREGUNTA_DECISION, "entra", 1, 1, "potencialmente entrante"},
      {1, PREGUNTA_DECISION, "sale", 1, 0, "D\xFAn = 50 > 0: potencialmente entrante, no potencialmente saliente"},
      {1, PREGUNTA_DECISION, "paralela_dentro", 1, 0, "D\xFAn = 50 > 0"},
      {1, PREGUNTA_DECISION, "quiza", 0, 0, "Elige"},
      {1, PREGUNTA_T, "-2", 1, 1, "t = -2"},
      {1, PREGUNTA_T, "-4/2", 1, 1, ""},
      {1, PREGUNTA_T, " -2,00 ", 1, 1, ""},
      {1, PREGUNTA_T, "\xE2\x88\x92" "2", 1, 1, ""},
      {1, PREGUNTA_T, "2", 1, 0, "-(100)/(50) = -2"},
      {1, PREGUNTA_LIMITE, "0", 1, 1, ""},
      {1, PREGUNTA_LIMITE, "-2", 1, 0, "m\xA0x(0, -2) = 0"},
      {2, PREGUNTA_T, "5/7", 1, 1, "5/7 \xF7 0.714286"},
      {2, PREGUNTA_T, "10/14", 1, 1, ""},
      {2, PREGUNTA_T, "0.71", 1, 1, "redondeado a 2 cifras"},
      {2, PREGUNTA_T, "0,714", 1, 1, ""},
      {2, PREGUNTA_T, "0.7143", 1, 1, ""},
      {2, PREGUNTA_T, "0.714285714285714", 1, 1, ""},
      {2, PREGUNTA_T, "0.7142", 1, 0, "redondeado a 4 cifras es 0.7143"},
      {2, PREGUNTA_T, "0.72", 1, 0, "es 0.71"},
      {2, PREGUNTA_T, "0.7", 1, 0, "al menos dos cifras"},
      {2, PREGUNTA_T, "-5/7", 1, 0, "-(250)/(-350) = 5/7"},
      {2, PREGUNTA_T, "5/0", 0, 0, "No se entiende"},
      {2, PREGUNTA_T, "5/7x", 0, 0, ""},
      {2, PREGUNTA_T, "", 0, 0, ""},
      {2, PREGUNTA_T, "1234567890123456789", 0, 0, ""},
      {2, PREGUNTA_LIMITE, "5/7", 1, 1, ""},
      {2, PREGUNTA_LIMITE, "1", 1, 0, "m\xA1n(1, 5/7) = 5/7"},
      {3, PREGUNTA_DECISION, "sale", 1, 1, ""},
      {3, PREGUNTA_LIMITE, "2", 1, 0, "m\xA1n(5/7, 2) = 5/7"},
      {4, PREGUNTA_T, "1/7", 1, 1, ""},
      {4, PREGUNTA_LIMITE, "0.14", 1, 1, ""},
      {5, PREGUNTA_VEREDICTO, "parte", 1, 1, "de PE a PL"},
      {5, PREGUNTA_VEREDICTO, "nada", 1, 0, "tE = 1/7 < tL = 5/7"},
      {5, PREGUNTA_VEREDICTO, "algo", 0, 0, ""},
      {5, PREGUNTA_PE, "100, 207", 1, 1, "(100, 207)"},
      {5, PREGUNTA_PE, "(100, 207)", 1, 1, ""},
      {5, PREGUNTA_PE, "100 207", 1, 1, ""},
      {5, PREGUNTA_PE, "100, 208", 1, 0, "1450/7"},
      {5, PREGUNTA_PE, "100.5, 207", 0, 0, ""},
      {5, PREGUNTA_PL, "300, 235", 1, 1, ""},
      {5, PREGUNTA_PL, "300, 236", 1, 0, "(300, 235)"},
      // Questions the step does not ask.
      {1, PREGUNTA_VEREDICTO, "parte", 0, 0, ""},
      {0, PREGUNTA_T, "0", 0, 0, ""},
      {5, PREGUNTA_T, "0", 0, 0, ""},
   };
   for (const Fila &f : filas) {
      Correccion c;
      corrige_respuesta(l, f.paso, f.pregunta, f.respuesta, c);
      std::string en = std::string("paso ") + std::to_string(f.paso) + " pregunta " + std::to_string(f.pregunta) +
                       " \"" + f.respuesta + "\": " + c.motivo;
      EXPECT_EQ(c.legible, f.legible) << en;
      EXPECT_EQ(c.bien, f.bien) << en;
      EXPECT_NE(std::string(c.motivo).find(f.dice), std::string::npos) << en;
      EXPECT_FALSE(std::string(c.motivo).empty()) << en;
   }
}

TEST(Practica, ParalelasPuntosYRedondeoEnElMedio)
{
   struct Fila {
      int x0, y0, x1, y1, paso, pregunta;
      const char *respuesta;
      int bien;
      const char *dice;
   };
   const Fila filas[] = {
      // Parallel to edge 0 with P0 outside: the loop stops there.
      {50, 50, 350, 50, 1, PREGUNTA_DECISION, "paralela_fuera", 1, ""},
      {50, 50, 350, 50, 1, PREGUNTA_DECISION, "paralela_dentro", 0, "(P0 - M)\xFAn = -50 < 0"},
      {50, 50, 350, 50, 5, PREGUNTA_VEREDICTO, "nada", 1, "Paralelo"},
      // Parallel with P0 inside.
      {150, 150, 250, 150, 1, PREGUNTA_DECISION, "paralela_dentro", 1, ""},
      {150, 150, 250, 150, 1, PREGUNTA_DECISION, "paralela_fuera", 0, "50 \xF2 0"},
      {150, 150, 250, 150, 5, PREGUNTA_VEREDICTO, "todo", 1, ""},
      // A point inside: the whole segment is that point.
      {200, 200, 200, 200, 5, PREGUNTA_VEREDICTO, "punto", 1, ""},
      {200, 200, 200, 200, 5, PREGUNTA_VEREDICTO, "todo", 1, ""},
      {200, 200, 200, 200, 5, PREGUNTA_PE, "200, 200", 1, ""},
      // Touching the corner (300, 100) only.
      {250, 50, 350, 150, 5, PREGUNTA_VEREDICTO, "punto", 1, "un punto"},
      {250, 50, 350, 150, 5, PREGUNTA_VEREDICTO, "parte", 0, ""},
      // t = 1/8 = 0.125 exactly: either neighbour at two digits is right,
      // the exact decimal too, one digit is too few.
      {75, 200, 275, 200, 4, PREGUNTA_T, "0.125", 1, ""},
      {75, 200, 275, 200, 4, PREGUNTA_T, "0.12", 1, ""},
      {75, 200, 275, 200, 4, PREGUNTA_T, "0.13", 1, ""},
      {75, 200, 275, 200, 4, PREGUNTA_T, "0.1", 0, "al menos dos"},
      {75, 200, 275, 200, 4, PREGUNTA_T, "0.11", 0, "es 0.13"},
   };
   for (const Fila &f : filas) {
      const Leccion &l = leccion_de(CUADRADO, f.x0, f.y0, f.x1, f.y1);
      Correccion c;
      corrige_respuesta(l, f.paso, f.pregunta, f.respuesta, c);
      std::string en = std::to_string(f.x0) + "," + std::to_string(f.y0) + " paso " + std::to_string(f.paso) +
                       " \"" + f.respuesta + "\": " + c.motivo;
      EXPECT_EQ(c.legible, 1) << en;
      EXPECT_EQ(c.bien, f.bien) << en;
      EXPECT_NE(std::string(c.motivo).find(f.dice), std::string::npos) << en;
   }
}

TEST(Practica, PistasConLosNumerosPuestos)
{
   const Leccion &l = leccion_de(CUADRADO, 50, 200, 400, 250);
   struct Fila {
      int paso, pregunta;
      const char *dice;
   };
   const Fila filas[] = {
      {2, PREGUNTA_DECISION, "(350, 50)\xFA(-1, 0)"},
      {2, PREGUNTA_T, "-(250)/(-350)"},
      {2, PREGUNTA_LIMITE, "tL = 1 hasta ahora"},
      {5, PREGUNTA_VEREDICTO, "tE = 1/7 y tL = 5/7"},
      {5, PREGUNTA_PE, "tE = 1/7 y D = (350, 50)"},
   };
   for (const Fila &f : filas) {
      char pista[400];
      pista_pregunta(l, f.paso, f.pregunta, pista, sizeof pista);
      EXPECT_NE(std::string(pista).find(f.dice), std::string::npos) << f.paso << " " << pista;
   }
}

// The practice of a case kept question by question: unreadable answers are
// no tries, a wrong one counts against the first try, "show the step"
// closes what is left, and the score counts what was answered or shown.
TEST(Practica, RegistroDeUnaSesion)
{
   const Leccion &l = leccion_de(CUADRADO, 50, 200, 400, 250);
   static RegistroPractica r;
   practica_vacia(r);
   Correccion c;
   EXPECT_EQ(pregunta_abierta(l, r, 0), -1);
   EXPECT_EQ(pregunta_abierta(l, r, 1), PREGUNTA_DECISION);
   EXPECT_EQ(responde_pregunta(l, r, 1, "sale", c), 0);
   EXPECT_EQ(responde_pregunta(l, r, 1, "entra", c), 1);
   EXPECT_EQ(pregunta_abierta(l, r, 1), PREGUNTA_T);
   EXPECT_EQ(responde_pregunta(l, r, 1, "menos dos", c), 0);
   EXPECT_EQ(c.legible, 0);
   EXPECT_EQ(responde_pregunta(l, r, 1, "-2", c), 1);
   EXPECT_EQ(responde_pregunta(l, r, 1, "0", c), 1);
   EXPECT_EQ(pregunta_abierta(l, r, 1), -1);
   // Nothing left to answer at this step: an answer changes nothing.
   EXPECT_EQ(responde_pregunta(l, r, 1, "0", c), 0);
   int a, n;
   puntos_practica(r, a, n);
   EXPECT_EQ(a, 2);
   EXPECT_EQ(n, 3);
   // Step 2: its decision right, then shown.
   EXPECT_EQ(responde_pregunta(l, r, 2, "sale", c), 1);
   muestra_paso_practica(l, r, 2);
   EXPECT_EQ(pregunta_abierta(l, r, 2), -1);
   puntos_practica(r, a, n);
   EXPECT_EQ(a, 3);
   EXPECT_EQ(n, 6);
   // The verdict and its points.
   EXPECT_EQ(pregunta_abierta(l, r, 5), PREGUNTA_VEREDICTO);
   EXPECT_EQ(responde_pregunta(l, r, 5, "parte", c), 1);
   EXPECT_EQ(pregunta_abierta(l, r, 5), PREGUNTA_PE);
   EXPECT_EQ(responde_pregunta(l, r, 5, "100, 207", c), 1);
   EXPECT_EQ(pregunta_abierta(l, r, 5), PREGUNTA_PL);
}
