// Fuzz target "practica": a student's answer, any bytes, to every question
// of a step of an exercise. Bytes 0 .. 2: the exercise (family, number);
// byte 3: the step; the rest: the answer (up to its first NUL). Checked:
// - the number reader against a reading of its own in GMP rationals: the
//   same texts read, the same value, the same digits after the point;
// - a number judged right is the exact value, or a decimal of at least two
//   digits within half a unit of its last digit of it (GMP again);
// - every reason and hint is a NUL-terminated text of its buffer, never
//   empty for an answer that was checked;
// - an answer that could not be read is no try in the practice record.
#include <cstdint>
#include <cstring>
#include <string>

#include <gmpxx.h>

#include "app/nucleo/ejercicios.h"
#include "app/nucleo/practica.h"
#include "tests/fuzz/comun_fuzz.h"

extern const char *const NOMBRE_OBJETIVO = "fuzz_practica";

namespace {

// The grammar of lee_numero_escrito, read apart: blanks, a sign ('-', '+'
// or U+2212), then digits with a point or comma and digits, or digits with
// an optional "/digits"; blanks. At most 18 digits a run, 18 in all around
// the point; the denominator not 0. Digits are decimal: a leading 0 is no
// octal prefix.
struct Lectura {
   bool valida;
   mpq_class valor;
   int cifras;
};

bool blanco(char c) { return c == ' ' || c == '\t'; }

Lectura lee(const std::string &t)
{
   Lectura r{false, 0, -1};
   size_t i = 0;
   while (i < t.size() && blanco(t[i])) i++;
   bool negativo = false;
   if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
      negativo = t[i] == '-';
      i++;
   } else if (t.compare(i, 3, "\xE2\x88\x92") == 0) {
      negativo = true;
      i += 3;
   }
   while (i < t.size() && blanco(t[i])) i++;
   auto cifras = [&](std::string &d) {
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') d += t[i++];
   };
   std::string entera, resto;
   cifras(entera);
   if (entera.size() > 18) return r;
   if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
      i++;
      cifras(resto);
      if (resto.empty() || entera.size() + resto.size() > 18) return r;
      mpz_class num(entera.empty() ? std::string("0") : entera, 10), den = 1;
      for (size_t k = 0; k < resto.size(); k++) den *= 10;
      r.valor = mpq_class(num * den + mpz_class(resto, 10), den);
      r.valor.canonicalize();
      r.cifras = (int)resto.size();
   } else {
      if (entera.empty()) return r;
      mpz_class num(entera, 10), den = 1;
      while (i < t.size() && blanco(t[i])) i++;
      if (i < t.size() && t[i] == '/') {
         i++;
         while (i < t.size() && blanco(t[i])) i++;
         std::string d;
         cifras(d);
         if (d.empty() || d.size() > 18) return r;
         den = mpz_class(d, 10);
         if (den == 0) return r;
      }
      r.valor = mpq_class(num, den);
      r.valor.canonicalize();
   }
   while (i < t.size() && blanco(t[i])) i++;
   if (i != t.size()) return r;
   if (negativo) r.valor = -r.valor;
   r.valida = true;
   return r;
}

mpq_class racional(const Racional &x)
{
   auto grande = [](Entero128 v) {
      bool negativo = v < 0;
      Natural128 m = magnitud(v);
      mpz_class z = (unsigned long)(uint64_t)(m >> 64);
      z <<= 64;
      z += (unsigned long)(uint64_t)m;
      return negativo ? mpz_class(-z) : z;
   };
   mpq_class q(grande(x.num), grande(x.den));
   q.canonicalize();
   return q;
}

void texto_de_buffer(const char *t, size_t cap, const char *que)
{
   comprueba(std::memchr(t, '\0', cap) != nullptr, que);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
   if (tam < 4) return 0;
   static Ejercicio e;
   if (!genera_ejercicio(datos[0] % NUM_FAMILIAS, (uint32_t)datos[1] | ((uint32_t)datos[2] << 8), e)) return 0;
   static Leccion l;
   prepara_leccion(e.p, e.x0, e.y0, e.x1, e.y1, l);
   int s = datos[3] % num_pasos_leccion(l);
   std::string texto((const char *)datos + 4, tam - 4);
   texto = texto.substr(0, texto.find('\0'));

   // The reader against the reference.
   NumeroEscrito n;
   Lectura ref = lee(texto);
   int leido = lee_numero_escrito(texto.c_str(), n);
   comprueba(leido == (int)ref.valida, "el lector de numeros y la referencia no leen lo mismo");
   if (leido) {
      comprueba(n.den > 0, "un denominador que no es positivo");
      comprueba(racional(Racional{n.num, n.den}) == ref.valor, "el lector de numeros da otro valor");
      comprueba(n.cifras == ref.cifras, "el lector de numeros cuenta otras cifras");
   }

   // Every question of the step: a judged number is right by the rule.
   int preguntas[3];
   int cuantas = preguntas_del_paso(l, s, preguntas);
   for (int q = 0; q < NUM_PREGUNTAS; q++) {
      Correccion c;
      corrige_respuesta(l, s, q, texto.c_str(), c);
      texto_de_buffer(c.motivo, sizeof c.motivo, "un motivo sin su final");
      comprueba(c.motivo[0] != '\0', "una correccion sin motivo");
      char pista[LARGO_CORRECCION];
      pista_pregunta(l, s, q, pista, sizeof pista);
      texto_de_buffer(pista, sizeof pista, "una pista sin su final");
      bool pide = false;
      for (int i = 0; i < cuantas; i++) pide |= preguntas[i] == q;
      if (!pide) comprueba(!c.bien && !c.legible, "una pregunta que el paso no hace, corregida");
      if (!c.bien || (q != PREGUNTA_T && q != PREGUNTA_LIMITE)) continue;
      comprueba(ref.valida, "bien, sin ser un numero");
      const PasoLeccion &p = l.paso[arista_del_paso_leccion(l, s)];
      mpq_class exacto = racional(q == PREGUNTA_T ? p.t_exacto : (p.decision == PASO_ENTRA ? p.tE_exacto : p.tL_exacto));
      if (ref.valor == exacto) continue;
      comprueba(ref.cifras >= 2, "bien, con menos de dos cifras y sin ser el valor exacto");
      mpz_class unidad = 1;
      for (int k = 0; k < ref.cifras; k++) unidad *= 10;
      mpq_class diferencia = abs(ref.valor - exacto), media(1, 2 * unidad);
      media.canonicalize();
      comprueba(diferencia <= media, "bien, y a mas de media unidad de su ultima cifra");
   }

   // A practice record: unreadable answers are no tries.
   static RegistroPractica r;
   practica_vacia(r);
   Correccion c;
   int q = pregunta_abierta(l, r, s);
   responde_pregunta(l, r, s, texto.c_str(), c);
   if (q >= 0 && !c.legible) {
      int a, total;
      puntos_practica(r, a, total);
      comprueba(total == 0 && pregunta_abierta(l, r, s) == q, "una respuesta ilegible conto como intento");
   }
   return 0;
}
