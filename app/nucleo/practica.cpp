// Practice: the questions of a step and their exact checking (see practica.h).

#include "app/nucleo/practica.h"

#include <cstdio>     // Required for: snprintf()
#include <cstring>    // Required for: strcmp(), strlen()

// ---------------------------------------------------------------------------
// Internal helpers

static const int MAX_CIFRAS = 18;   // digits of a number's part: below 2^60

static int paso_final(const Leccion &l) { return num_pasos_leccion(l) - 1; }

// The examined edge of step s, or null.
static const PasoLeccion *arista_examinada(const Leccion &l, int s)
{
   int e = arista_del_paso_leccion(l, s);
   // Steps with no edge give a negative index. Sharing one null for them and for edges the loop
   // never reached lets callers test a single condition.
   if (e < 0 || l.paso[e].decision == PASO_NO_EXAMINADO) return nullptr;
   return &l.paso[e];
}

// tE or tL before edge e.
static Racional antes_de(const Leccion &l, int e, int entra)
{
   // No earlier edge exists to read from, so the clipping's starting limits are used: tE = 0/1 and
   // tL = 1/1. Later edges take the values stored after edge e - 1, whatever that edge decided.
   if (e == 0) return entra ? Racional{0, 1} : Racional{1, 1};
   return entra ? l.paso[e - 1].tE_exacto : l.paso[e - 1].tL_exacto;
}

// Skips blanks and tabs only. A line end is not skipped, so an answer that still carries its
// newline fails the end-of-text test of the readers.
static const char *espacios(const char *s)
{
   while (*s == ' ' || *s == '\t') s++;
   return s;
}

// Reads an unsigned run of digits into v; returns the count (0 .. MAX_CIFRAS),
// -1 when longer.
static int lee_cifras(const char *&s, Entero128 &v)
{
   int n = 0;
   v = 0;
   while (*s >= '0' && *s <= '9') {
      // The count is tested before the digit is added, so v stays below 10^18. Leading zeros count
      // as digits too. On -1, v and s are left part way and the caller must give up.
      if (++n > MAX_CIFRAS) return -1;
      v = v * 10 + (*s - '0');
      s++;
   }
   return n;
}

static Fraccion fraccion(const Racional &r) { return Fraccion{r.num, r.den}; }

static Entero128 potencia10(int n)
{
   Entero128 p = 1;
   for (int i = 0; i < n; i++) p *= 10;
   return p;
}

// The exact value rounded to `cifras` digits after the point, as text, when
// it can be computed in 128 bits; "" otherwise.
static void redondeado(const Racional &r, int cifras, char *destino, int cap)
{
   destino[0] = '\0';
   Natural128 m = magnitud(r.num);
   // With m below 2^66 and the scale at most 10^18 (below 2^60), m * escala stays below 2^126.
   // Outside these bounds the text stays empty, and corrige_numero then gives its reason without
   // the rounded value.
   if (cifras > 18 || m >= ((Natural128)1 << 66)) return;
   Natural128 escala = (Natural128)potencia10(cifras), d = (Natural128)r.den;
   // 5/7 to 3 digits: 5000 / 7 gives q = 714, remainder 2; 4 < 7, so nothing is added and the text
   // is 0.714.
   Natural128 q = (m * escala) / d, resto = (m * escala) % d;
   if (2 * resto >= d) q++;   // half away from zero
   Natural128 entera = q / escala, fraccionaria = q % escala;
   char a[48], b[48];
   texto_entero128((Entero128)entera, a, sizeof a);
   texto_entero128((Entero128)fraccionaria, b, sizeof b);
   // The digits after the point lose their leading zeros when printed as an integer. 1/14 to 2
   // digits has q = 7, printed "7", so one zero is put back: 0.07 and not 0.7.
   int ceros = cifras - (int)std::strlen(b);
   char relleno[24] = "";
   for (int i = 0; i < ceros && i < 23; i++) relleno[i] = '0', relleno[i + 1] = '\0';
   // The sign is taken from the number but dropped when everything rounds to zero: -1/1000 to 2
   // digits reads 0.00, not -0.00.
   std::snprintf(destino, cap, "%s%s.%s%s", (r.num < 0 && q != 0) ? "-" : "", a, relleno, b);
}

// Checks a number against the exact value; fills c (reason on failure).
// `nombre` names the quantity in the reason ("t1", "tE").
static void corrige_numero(const Racional &exacto, const char *respuesta, const char *nombre, const char *calculo,
                           Correccion &c)
{
   // The failing returns below leave c.bien alone: corrige_respuesta has already set it to 0, and
   // a new caller must do the same.
   NumeroEscrito n;
   char e[120];
   texto_racional_aprox(exacto, e, sizeof e);
   if (!lee_numero_escrito(respuesta, n)) {
      c.legible = 0;
      std::snprintf(c.motivo, sizeof c.motivo,
                    "No se entiende \"%.40s\": escribe una fracci\xA2n (5/7, -2) o un decimal (0.71).", respuesta);
      return;
   }
   c.legible = 1;
   Fraccion escrito{n.num, n.den};
   // Exact equality goes first, so a right value passes in any form and with any number of digits:
   // 10/14 for 5/7, or 0.5 for 1/2 with its single decimal, which the rounding rule below would
   // not take.
   if (compara_grandes(escrito, fraccion(exacto)) == 0) {
      c.bien = 1;
      std::snprintf(c.motivo, sizeof c.motivo, "Bien: %s = %s.", nombre, e);
      return;
   }
   if (n.cifras >= 2) {
      // Right when |escrito - exacto| <= 1/2 unit of its last digit.
      Fraccion bajo{2 * n.num - 1, 2 * n.den}, alto{2 * n.num + 1, 2 * n.den};
      // 0.71 is 71/100, so the bounds are 141/200 = 0.705 and 143/200 = 0.715, and 5/7 lies
      // between them. Both ends count, so a tie accepts either neighbour: 1/8 may be written 0.12
      // or 0.13, though redondeado() would show 0.13.
      if (compara_grandes(bajo, fraccion(exacto)) <= 0 && compara_grandes(fraccion(exacto), alto) <= 0) {
         c.bien = 1;
         std::snprintf(c.motivo, sizeof c.motivo, "Bien: %s = %s, redondeado a %d cifras.", nombre, e, n.cifras);
         return;
      }
      char r[64];
      redondeado(exacto, n.cifras, r, sizeof r);
      if (r[0])
         std::snprintf(c.motivo, sizeof c.motivo, "No: %s; redondeado a %d cifras es %s, no %.40s.", calculo,
                       n.cifras, r, respuesta);
      else
         std::snprintf(c.motivo, sizeof c.motivo, "No: %s, no %.40s.", calculo, respuesta);
      return;
   }
   // Only a decimal with one digit gets here, such as 0.7 for 5/7. When the exact value is an
   // integer more digits would not help, so the plain reason below is given.
   if (n.cifras >= 0 && exacto.den != 1) {
      std::snprintf(c.motivo, sizeof c.motivo, "No: %s. Con decimales, escribe al menos dos cifras.", calculo);
      return;
   }
   std::snprintf(c.motivo, sizeof c.motivo, "No: %s, no %.40s.", calculo, respuesta);
}

// Moves s past what it read, so that lee_pixel can go on from there. v is written only on success.
static int lee_entero32(const char *&s, int32_t &v)
{
   s = espacios(s);
   int negativo = 0;
   if (*s == '-' || *s == '+') negativo = (*s++ == '-');
   Entero128 m;
   int n = lee_cifras(s, m);
   // The magnitude may reach 2^31 because -2147483648 is a valid int32; the test after the sign is
   // applied then refuses +2147483648. n <= 0 covers both no digits and too many.
   if (n <= 0 || m > ((Entero128)1 << 31)) return 0;
   Entero128 x = negativo ? -m : m;
   if (x > INT32_MAX || x < INT32_MIN) return 0;
   v = (int32_t)x;
   return 1;
}

// A pixel "x, y", "(x, y)" or "x y".
static int lee_pixel(const char *s, int32_t &x, int32_t &y)
{
   s = espacios(s);
   int parentesis = (*s == '(');
   if (parentesis) s++;
   if (!lee_entero32(s, x)) return 0;
   s = espacios(s);
   // The separator is optional: the second number's own blanks or sign can divide the pair, so
   // "100 207" and "100-207" (y = -207) are read. "100.5, 207" is not, since the point stops the
   // second number.
   if (*s == ',' || *s == ';') s++;
   if (!lee_entero32(s, y)) return 0;
   s = espacios(s);
   if (parentesis) {
      // An opening parenthesis needs its partner; a closing one without an opening fails the final
      // test for the end of the text.
      if (*s != ')') return 0;
      s = espacios(s + 1);
   }
   return *s == '\0';
}

// The choices of the questions of choices: the answer's token, the words a
// face shows for it, and those of a reason. In the order of DecisionPaso's
// first four and of the verdict's question.
struct Opcion {
   const char *ficha, *texto, *razon;
};
static const Opcion OPCIONES[2 * NUM_OPCIONES] = {
   {"entra", "potencialmente entrante", "potencialmente entrante"},
   {"sale", "potencialmente saliente", "potencialmente saliente"},
   {"paralela_dentro", "paralela, P0 dentro", "paralela, con P0 del lado de dentro"},
   {"paralela_fuera", "paralela, P0 fuera", "paralela, con P0 fuera"},
   {"parte", "una parte dentro", "una parte dentro"},
   {"todo", "todo dentro", "todo el segmento dentro"},
   {"punto", "un solo punto", "un solo punto"},
   {"nada", "nada dentro", "nada dentro"},
};

static const Opcion *opcion(int pregunta, int i)
{
   if (i < 0 || i >= NUM_OPCIONES) return nullptr;
   if (pregunta == PREGUNTA_DECISION) return &OPCIONES[i];
   if (pregunta == PREGUNTA_VEREDICTO) return &OPCIONES[NUM_OPCIONES + i];
   return nullptr;
}

// The reason's words of an answer's token, or null when it is none of the
// question's choices.
static const char *razon_de_ficha(int pregunta, const char *ficha)
{
   // Also serves as the validity test of an answer: the token must match letter for letter, with
   // no blanks skipped. The question must be the decision or the verdict, since opcion() gives
   // null for others.
   for (int i = 0; i < NUM_OPCIONES; i++)
      if (!std::strcmp(opcion(pregunta, i)->ficha, ficha)) return opcion(pregunta, i)->razon;
   return nullptr;
}

static const char *ficha_decision(DecisionPaso d)
{
   // The decision's own value is the index into the choices, so the enum and the table must keep
   // the same order. The clamp holds the index inside the first four.
   return opcion(PREGUNTA_DECISION, d <= PASO_PARALELA_FUERA ? (int)d : (int)PASO_PARALELA_FUERA)->ficha;
}

static const char *ficha_veredicto(const Leccion &l)
{
   int i;   // the verdict's place among its question's choices
   switch (l.veredicto) {
   case VEREDICTO_PARTE: i = 0; break;
   case VEREDICTO_TODO: i = 1; break;
   case VEREDICTO_PUNTO_DENTRO:
   case VEREDICTO_UN_PUNTO: i = 2; break;
   default: i = 3;
   }
   return opcion(PREGUNTA_VEREDICTO, i)->ficha;
}

// The lesson's own line for the decision of step s.
static void linea_de_la_leccion(const Leccion &l, int s, char *destino, int cap)
{
   static TextoPaso t;   // off the stack
   texto_paso_leccion(l, s, t);
   // t.veredicto is the index of the line that states the decision, so it is checked against the
   // lines present; without one the text is empty. The copy is needed because the next call
   // overwrites t.
   std::snprintf(destino, cap, "%s", (t.veredicto >= 0 && t.veredicto < t.lineas) ? t.linea[t.veredicto] : "");
}

// "t = -(250)/(-350) = 5/7 \xF7 0.714286" for an edge.
static void calculo_de_t(const PasoLeccion &p, char *destino, int cap)
{
   char wn[48], Dn[48], t[120];
   texto_entero128(p.wn, wn, sizeof wn);
   texto_entero128(p.Dn, Dn, sizeof Dn);
   texto_racional_aprox(p.t_exacto, t, sizeof t);
   // The products are printed as they are, not reduced, so the student sees the division before
   // its result: -(250)/(-350) and then 5/7.
   std::snprintf(destino, cap, "t%d = -((P0 - M)\xFAn)/(D\xFAn) = -(%s)/(%s) = %s", p.arista, wn, Dn, t);
}

static void calculo_de_limite(const Leccion &l, const PasoLeccion &p, char *destino, int cap)
{
   int entra = p.decision == PASO_ENTRA;
   char a[96], t[96], r[96];
   texto_racional(antes_de(l, p.arista, entra), a, sizeof a);
   texto_racional(p.t_exacto, t, sizeof t);
   texto_racional(entra ? p.tE_exacto : p.tL_exacto, r, sizeof r);
   // Both formats take the same four arguments in the same order, so a change to one must be made
   // in the other. Entering, with tE = 1/4 so far and t = 5/7, the text ends in (1/4, 5/7) = 5/7.
   std::snprintf(destino, cap, entra ? "tE = m\xA0x(tE, t%d) = m\xA0x(%s, %s) = %s" : "tL = m\xA1n(tL, t%d) = m\xA1n(%s, %s) = %s",
                 p.arista, a, t, r);
}

// ---------------------------------------------------------------------------
// Public functions

const char *ficha_de_opcion(int pregunta, int i)
{
   const Opcion *o = opcion(pregunta, i);
   return o ? o->ficha : nullptr;
}

const char *texto_de_opcion(int pregunta, int i)
{
   const Opcion *o = opcion(pregunta, i);
   return o ? o->texto : nullptr;
}

// On 0, n may be partly filled and must not be used. Refusals come from the shape of the text
// alone; the value is not reduced or compared here.
int lee_numero_escrito(const char *texto, NumeroEscrito &n)
{
   const char *s = espacios(texto);
   int negativo = 0;
   if (*s == '-' || *s == '+') {
      negativo = (*s == '-');
      s++;
   } else if ((unsigned char)s[0] == 0xE2 && (unsigned char)s[1] == 0x88 && (unsigned char)s[2] == 0x92) {
      negativo = 1;   // U+2212, the minus sign
      s += 3;
   }
   // Blanks may follow the sign, so "- 5/7" is read like "-5/7".
   s = espacios(s);
   Entero128 entera, fraccionaria = 0;
   int ce = lee_cifras(s, entera);
   if (ce < 0) return 0;
   n.cifras = -1;
   n.den = 1;
   if (*s == '.' || *s == ',') {
      s++;
      int cf = lee_cifras(s, fraccionaria);
      // At least one digit must follow the point, so "3." is refused, while ".5" passes because ce
      // may be 0 here. Limiting the two counts together keeps num below 10^18.
      if (cf <= 0 || ce + cf > MAX_CIFRAS) return 0;
      n.cifras = cf;
      n.den = potencia10(cf);
      n.num = entera * n.den + fraccionaria;
   } else {
      // Empty text and a lone sign end here.
      if (ce == 0) return 0;
      n.num = entera;
      s = espacios(s);
      if (*s == '/') {
         s = espacios(s + 1);
         Entero128 d;
         int cd = lee_cifras(s, d);
         // The denominator is read without a sign, so "5/-7" is refused and den stays positive, as
         // the comparisons of corrige_numero expect.
         if (cd <= 0 || d == 0) return 0;
         n.den = d;
      }
   }
   // The sign waits until the whole number is built: in "-0,714" the integer part is 0 and could
   // not carry it. Here num goes from 714 to -714 over 1000.
   if (negativo) n.num = -n.num;
   return *espacios(s) == '\0';
}

// The place of a question in this list is also its place in RegistroPractica, so changing the
// order changes what the stored answers mean. Only the entries counted by the result are filled.
int preguntas_del_paso(const Leccion &l, int s, int preguntas[3])
{
   if (!l.convexidad.convexo || s <= 0) return 0;
   if (s == paso_final(l)) {
      preguntas[0] = PREGUNTA_VEREDICTO;
      if (!algo_dentro(l)) return 1;
      preguntas[1] = PREGUNTA_PE;
      preguntas[2] = PREGUNTA_PL;
      return 3;
   }
   const PasoLeccion *p = arista_examinada(l, s);
   if (!p) return 0;
   preguntas[0] = PREGUNTA_DECISION;
   // A parallel edge has no crossing, so it has no t and leaves both limits as they were: only its
   // decision is asked.
   if (p->decision != PASO_ENTRA && p->decision != PASO_SALE) return 1;
   preguntas[1] = PREGUNTA_T;
   preguntas[2] = PREGUNTA_LIMITE;
   return 3;
}

void enunciado_pregunta(const Leccion &l, int s, int pregunta, char *destino, int cap)
{
   const PasoLeccion *p = arista_examinada(l, s);
   int e = p ? p->arista : -1;
   switch (pregunta) {
   case PREGUNTA_DECISION:
      std::snprintf(destino, cap, "\xA8Qu\x82 decide la arista %d?", e);
      break;
   case PREGUNTA_T: std::snprintf(destino, cap, "t%d =", e); break;
   case PREGUNTA_LIMITE:
      std::snprintf(destino, cap, "%s nuevo =", (p && p->decision == PASO_ENTRA) ? "tE" : "tL");
      break;
   case PREGUNTA_VEREDICTO: std::snprintf(destino, cap, "\xA8Qu\x82 queda dentro?"); break;
   case PREGUNTA_PE: std::snprintf(destino, cap, "PE en p\xA1xeles (x, y) ="); break;
   case PREGUNTA_PL: std::snprintf(destino, cap, "PL en p\xA1xeles (x, y) ="); break;
   default: std::snprintf(destino, cap, "%s", ""); break;
   }
}

void corrige_respuesta(const Leccion &l, int s, int pregunta, const char *respuesta, Correccion &c)
{
   c.legible = 1;
   c.bien = 0;
   c.motivo[0] = '\0';
   int preguntas[3];
   int n = preguntas_del_paso(l, s, preguntas), pide = 0;
   // Past this gate the decision, t and limit cases can use p without a null test, because
   // preguntas_del_paso offers them only for an examined edge. It also leaves just PE and PL for
   // the default case.
   for (int i = 0; i < n; i++) pide |= (preguntas[i] == pregunta);
   if (!pide) {
      c.legible = 0;
      std::snprintf(c.motivo, sizeof c.motivo, "Este paso no pregunta eso.");
      return;
   }
   const PasoLeccion *p = arista_examinada(l, s);
   char linea[ANCHO_TEXTO_PASO], calculo[300];
   switch (pregunta) {
   case PREGUNTA_DECISION: {
      const char *dice = razon_de_ficha(PREGUNTA_DECISION, respuesta);
      if (!dice) {
         c.legible = 0;
         std::snprintf(c.motivo, sizeof c.motivo, "Elige entrante, saliente o paralela (dentro o fuera).");
         return;
      }
      const char *es = ficha_decision(p->decision);
      linea_de_la_leccion(l, s, linea, sizeof linea);
      c.bien = !std::strcmp(respuesta, es);
      if (c.bien) {
         std::snprintf(c.motivo, sizeof c.motivo, "Bien: %s", linea);
      } else {
         // The sign of D.n, then (when parallel) the side of P0, in numbers.
         char Dn[48], wn[48];
         texto_entero128(p->Dn, Dn, sizeof Dn);
         texto_entero128(p->wn, wn, sizeof wn);
         // The reason follows the order of the decision itself: the sign of Dn settles entering or
         // leaving, and wn matters only when Dn is 0. With Dn = -350 and the answer "entra", it
         // shows -350 < 0 and the leaving words.
         if (p->Dn > 0 || p->Dn < 0)
            std::snprintf(c.motivo, sizeof c.motivo, "No: D\xFAn = %s %s 0: %s, no %s.", Dn, p->Dn > 0 ? ">" : "<",
                          razon_de_ficha(PREGUNTA_DECISION, es), dice);
         else
            std::snprintf(c.motivo, sizeof c.motivo, "No: D\xFAn = 0 y (P0 - M)\xFAn = %s %s 0: %s, no %s.", wn,
                          p->wn < 0 ? "<" : "\xF2", razon_de_ficha(PREGUNTA_DECISION, es), dice);
      }
      return;
   }
   case PREGUNTA_T:
      calculo_de_t(*p, calculo, sizeof calculo);
      corrige_numero(p->t_exacto, respuesta, "t", calculo, c);
      return;
   case PREGUNTA_LIMITE:
      calculo_de_limite(l, *p, calculo, sizeof calculo);
      corrige_numero(p->decision == PASO_ENTRA ? p->tE_exacto : p->tL_exacto, respuesta,
                     p->decision == PASO_ENTRA ? "tE" : "tL", calculo, c);
      return;
   case PREGUNTA_VEREDICTO: {
      const char *dice = razon_de_ficha(PREGUNTA_VEREDICTO, respuesta);
      if (!dice) {
         c.legible = 0;
         std::snprintf(c.motivo, sizeof c.motivo, "Elige una parte, todo, un punto o nada.");
         return;
      }
      const char *es = ficha_veredicto(l);
      // A segment that is one point inside: the whole of it is that point.
      c.bien = !std::strcmp(respuesta, es) ||
               (l.veredicto == VEREDICTO_PUNTO_DENTRO && !std::strcmp(respuesta, "todo"));
      linea_de_la_leccion(l, s, linea, sizeof linea);
      // The lesson's line explains the verdict either way, so only the first word changes.
      std::snprintf(c.motivo, sizeof c.motivo, c.bien ? "Bien: %s" : "No: %s", linea);
      return;
   }
   default: {
      int32_t x, y;
      if (!lee_pixel(respuesta, x, y)) {
         c.legible = 0;
         std::snprintf(c.motivo, sizeof c.motivo, "Escribe el p\xA1xel como x, y (por ejemplo 100, 207).");
         return;
      }
      int es_pe = pregunta == PREGUNTA_PE;
      const PixelesRecorte &q = l.recorte.pixeles;
      // The expected pixel comes from the exact clipping, by integer division toward zero, not
      // from its floats. From x = 0 to 100 with t = 5/7, 500 / 7 gives pixel 71.
      int32_t px = es_pe ? q.PE_x : q.PL_x, py = es_pe ? q.PE_y : q.PL_y;
      char ax[96], ay[96];
      texto_racional_aprox(es_pe ? l.PE_x : l.PL_x, ax, sizeof ax);
      texto_racional_aprox(es_pe ? l.PE_y : l.PL_y, ay, sizeof ay);
      // Both coordinates must match; a rounded neighbour is wrong, and the reason shows the exact
      // point next to the truncated pixel.
      c.bien = (x == px && y == py);
      // The string is split after \xFA because D is a hexadecimal digit and would otherwise be
      // read as part of the escape.
      std::snprintf(c.motivo, sizeof c.motivo, "%s %s = P0 + %s\xFA" "D = (%s, %s): el p\xA1xel (%d, %d), truncado.",
                    c.bien ? "Bien:" : "No:", es_pe ? "PE" : "PL", es_pe ? "tE" : "tL", ax, ay, (int)px, (int)py);
      return;
   }
   }
}

void pista_pregunta(const Leccion &l, int s, int pregunta, char *destino, int cap)
{
   const PasoLeccion *p = arista_examinada(l, s);
   char a[96], b[96];
   switch (pregunta) {
   case PREGUNTA_DECISION:
      // Leaving the switch, here and in the cases below, leads to the empty hint at the end.
      if (!p) break;
      std::snprintf(destino, cap,
                    "D\xFAn = (%lld, %lld)\xFA(%lld, %lld): si es > 0, entrante; si < 0, saliente; si 0, paralela, y "
                    "entonces mira el signo de (P0 - M)\xFAn.",
                    (long long)l.Dx, (long long)l.Dy, (long long)p->n_x, (long long)p->n_y);
      return;
   case PREGUNTA_T:
      if (!p) break;
      texto_entero128(p->wn, a, sizeof a);
      texto_entero128(p->Dn, b, sizeof b);
      std::snprintf(destino, cap, "t = -((P0 - M)\xFAn)/(D\xFAn) = -(%s)/(%s)", a, b);
      return;
   case PREGUNTA_LIMITE: {
      if (!p) break;
      int entra = p->decision == PASO_ENTRA;
      texto_racional(antes_de(l, p->arista, entra), a, sizeof a);
      // Shows the limit from before this edge, not the stored new one, which would give the answer
      // away.
      std::snprintf(destino, cap, entra ? "tE = m\xA0x(tE, t), con tE = %s hasta ahora" : "tL = m\xA1n(tL, t), con tL = %s hasta ahora", a);
      return;
   }
   case PREGUNTA_VEREDICTO:
      texto_racional(l.tE, a, sizeof a);
      texto_racional(l.tL, b, sizeof b);
      std::snprintf(destino, cap, "tE = %s y tL = %s: si tE < tL, queda dentro de PE a PL; si tE = tL, un punto; "
                                  "si tE > tL, nada.", a, b);
      return;
   case PREGUNTA_PE:
   case PREGUNTA_PL:
      texto_racional(pregunta == PREGUNTA_PE ? l.tE : l.tL, a, sizeof a);
      std::snprintf(destino, cap, "%s = P0 + %s\xFA" "D con %s = %s y D = (%lld, %lld); trunca cada coordenada.",
                    pregunta == PREGUNTA_PE ? "PE" : "PL", pregunta == PREGUNTA_PE ? "tE" : "tL",
                    pregunta == PREGUNTA_PE ? "tE" : "tL", a, (long long)l.Dx, (long long)l.Dy);
      return;
   default: break;
   }
   if (cap > 0) destino[0] = '\0';
}

void practica_vacia(RegistroPractica &r)
{
   // All zeros is the starting state: no tries, nothing right and nothing shown, so the questions
   // a step asks are open.
   std::memset(&r, 0, sizeof r);
}

static EstadoPregunta *estado_de(RegistroPractica &r, int s, int i)
{
   // i is the question's place in its step (0 .. 2), not its PREGUNTA_ value. s may equal
   // MAX_VERTICES, since the table has one row more.
   if (s < 0 || s > MAX_VERTICES || i < 0 || i > 2) return nullptr;
   return &r.pregunta[s][i];
}

int pregunta_abierta(const Leccion &l, const RegistroPractica &r, int s)
{
   int p[3];
   int n = preguntas_del_paso(l, s, p);
   // Must stay before the loop, which indexes the table with s directly.
   if (s < 0 || s > MAX_VERTICES) return -1;
   for (int i = 0; i < n; i++)
      if (!r.pregunta[s][i].bien && !r.pregunta[s][i].vista) return p[i];
   return -1;
}

int responde_pregunta(const Leccion &l, RegistroPractica &r, int s, const char *respuesta, Correccion &c)
{
   int p[3];
   int n = preguntas_del_paso(l, s, p), q = pregunta_abierta(l, r, s);
   c.legible = 0;
   c.bien = 0;
   c.motivo[0] = '\0';
   for (int i = 0; i < n; i++) {
      // With no question open q is -1, which matches no entry: the loop does nothing and the call
      // returns 0 with c cleared.
      if (p[i] != q) continue;
      corrige_respuesta(l, s, q, respuesta, c);
      EstadoPregunta *e = estado_de(r, s, i);
      // An unreadable answer leaves before the count, so a typing slip does not cost the first
      // try.
      if (!e || !c.legible) return 0;
      // The count stops at 255. If it wrapped round, it could come back to 1 and a late right
      // answer would pass for a first try.
      if (e->intentos < 255) e->intentos++;
      if (c.bien) {
         e->bien = 1;
         // Needs the count already raised for this answer: 1 means that no readable answer came
         // before it.
         e->primera = (e->intentos == 1);
      }
      return c.bien;
   }
   return 0;
}

void muestra_paso_practica(const Leccion &l, RegistroPractica &r, int s)
{
   int p[3];
   int n = preguntas_del_paso(l, s, p);
   for (int i = 0; i < n; i++) {
      EstadoPregunta *e = estado_de(r, s, i);
      // Right answers keep their mark. A question tried and failed is also closed as shown, and
      // since it can no longer be answered its primera stays 0.
      if (e && !e->bien) e->vista = 1;
   }
}

void puntos_practica(const RegistroPractica &r, int &a_la_primera, int &de)
{
   a_la_primera = de = 0;
   for (int s = 0; s <= MAX_VERTICES; s++)
      for (int i = 0; i < 3; i++) {
         const EstadoPregunta &e = r.pregunta[s][i];
         // Places that a step does not ask stay at zero and drop out here, so no lesson is needed.
         // One answer right at once, one right at the second try and one shown give 1 out of 3.
         if (!e.bien && !e.vista) continue;
         de++;
         a_la_primera += e.primera;
      }
}
