// The lesson of a case (see leccion.h): the core's records (the convexity
// analysis and the clipping result) turned into one step per edge with the
// exact numbers of a hand calculation, and the texts.
#include "app/nucleo/leccion.h"

#include <cstdarg>   // Required for: va_list
#include <cstdio>    // Required for: vsnprintf(), snprintf()
#include <cstring>   // Required for: strlen()
#include "app/nucleo/texto.h"   // Required for: texto_real(), motivo_no_convexo()

// ---------------------------------------------------------------------------
// Exact numbers

static Natural128 mcd(Natural128 a, Natural128 b)
{
   // Euclid by remainders: (6, 4) goes to (4, 2), then (2, 0), and gives 2. When one number is 0
   // the result is the other one, which reduce relies on for a zero numerator.
   while (b != 0) {
      Natural128 r = a % b;
      a = b;
      b = r;
   }
   return a;
}

// The sign is moved to the numerator and the common factor divided out, so equal values have equal
// fields: reduce(-6, -4) becomes 6/4, then 3/2. The den == 1 tests for whole numbers and the
// comparisons, which need den > 0, depend on this form. den must not be 0.
Racional reduce(Entero128 num, Entero128 den)
{
   if (den < 0) {
      num = -num;
      den = -den;
   }
   // A zero numerator makes g equal to den, so zero always ends as 0/1.
   Natural128 g = mcd(magnitud(num), magnitud(den));
   // g is 0 only when both numbers are 0; the test then also keeps the divisions from dividing by
   // 0.
   if (g > 1) {
      num /= (Entero128)g;
      den /= (Entero128)g;
   }
   return Racional{num, den};
}

// Goes through the 256-bit cross products, so two close parameters are ordered without rounding.
// It gives the sign of a - b and needs both denominators above 0.
static int compara_racionales(const Racional &a, const Racional &b)
{
   return compara_grandes(Fraccion{a.num, a.den}, Fraccion{b.num, b.den});
}

// Valid only for fractions in lowest terms: 2/2 would not be taken for 1, but reduce has already
// made it 1/1.
static int es_entero(const Racional &r, Entero128 v)
{
   return r.den == 1 && r.num == v;
}

// A rounded value for showing and for placing marks; decisions on order use compara_racionales
// instead.
double aproxima(const Racional &r)
{
   return (double)((long double)r.num / (long double)r.den);
}

// The digits come out lowest first, so they are gathered in cifras and copied backwards. The do
// loop gives 0 its one digit, and a 128-bit magnitude has at most 39, so 48 are enough. With a
// small cap the last digits are dropped and the text still ends in a zero byte; with cap 0 nothing
// is written.
const char *texto_entero128(Entero128 v, char *destino, int cap)
{
   char cifras[48];
   int n = 0;
   Natural128 m = magnitud(v);
   do {
      cifras[n++] = (char)('0' + (int)(m % 10));
      m /= 10;
   } while (m != 0);
   int i = 0;
   if (v < 0 && i < cap - 1) destino[i++] = '-';
   while (n > 0 && i < cap - 1) destino[i++] = cifras[--n];
   if (cap > 0) destino[i] = '\0';
   return destino;
}

// The two buffers hold a sign and 39 digits, so just the final snprintf can shorten the text, to
// cap. A denominator of 1 is left out, which again counts on lowest terms.
const char *texto_racional(const Racional &r, char *destino, int cap)
{
   char a[48], b[48];
   texto_entero128(r.num, a, sizeof a);
   if (r.den == 1)
      std::snprintf(destino, cap, "%s", a);
   else
      std::snprintf(destino, cap, "%s/%s", a, texto_entero128(r.den, b, sizeof b));
   return destino;
}

// Takes twice the value, so a midpoint's half is written without floating point: 7 gives "3.5".
const char *texto_mitades(int64_t doble, char *destino, int cap)
{
   // The division truncates towards 0, so -1 gives 0 here and the sign is lost; the negative odd
   // case therefore writes its own minus, as in "-0.5".
   long long entero = (long long)(doble / 2);
   if (doble % 2 == 0)
      std::snprintf(destino, cap, "%lld", entero);
   else if (doble < 0)
      std::snprintf(destino, cap, "-%lld.5", -entero);   // -3 / 2: "-1.5"
   else
      std::snprintf(destino, cap, "%lld.5", entero);
   return destino;
}

// Short texts of numbers, built in place.
struct Cifra {
   // The array travels by value inside the struct, so a call such as entero(v).t can be an
   // argument of linea, even several times in one call: each temporary lives until the end of that
   // statement. A pointer to t must not be kept longer.
   char t[96];
};

static Cifra entero(Entero128 v)
{
   Cifra c;
   texto_entero128(v, c.t, sizeof c.t);
   return c;
}

static Cifra racional(const Racional &r)
{
   Cifra c;
   texto_racional(r, c.t, sizeof c.t);
   return c;
}

// "1/7 \xF7 0.142857" (about) for a fraction, just "3" for an integer.
static Cifra racional_y_decimal(const Racional &r)
{
   Cifra c;
   char f[80];
   texto_racional(r, f, sizeof f);
   if (r.den == 1) {
      std::snprintf(c.t, sizeof c.t, "%s", f);
      return c;
   }
   // Six significant digits, more while that would read as a whole number.
   char d[40];
   // For 300001/3 six digits read "100000", which looks exact, so a seventh is tried and gives
   // "100000.3". The loop stops at 17 digits, enough to tell any two doubles apart.
   for (int cifras = 6; cifras <= 17; cifras++) {
      std::snprintf(d, sizeof d, "%.*g", cifras, aproxima(r));
      if (std::strchr(d, '.') || std::strchr(d, 'e'))
         break;
   }
   std::snprintf(c.t, sizeof c.t, "%s \xF7 %s", f, d);
   return c;
}

// A segment that touches the polygon at a single point is not counted here. This answer chooses
// the closing pseudocode line and whether the verdict text lists PE and PL.
int algo_dentro(const Leccion &l)
{
   return l.veredicto == VEREDICTO_TODO || l.veredicto == VEREDICTO_PARTE || l.veredicto == VEREDICTO_PUNTO_DENTRO;
}

const char *texto_racional_aprox(const Racional &r, char *destino, int cap)
{
   std::snprintf(destino, cap, "%s", racional_y_decimal(r).t);
   return destino;
}

static Cifra mitades(int64_t doble)
{
   Cifra c;
   texto_mitades(doble, c.t, sizeof c.t);
   return c;
}

static Cifra real(float v)
{
   Cifra c;
   texto_real(v, ENTERAS_INFORME, c.t, sizeof c.t);
   return c;
}

// An integer in parentheses when negative, for a product written out.
static Cifra entre_parentesis(Entero128 v)
{
   // With wn = -6 and Dn = -4 the written quotient reads -(-6)/(-4), not a run of minus signs.
   Cifra c, d = entero(v);
   if (v < 0)
      std::snprintf(c.t, sizeof c.t, "(%s)", d.t);
   else
      std::snprintf(c.t, sizeof c.t, "%s", d.t);
   return c;
}

// ---------------------------------------------------------------------------
// The record

// The exact numbers of edge e against the segment, and the running interval.
static void paso_exacto(const Leccion &l, int e, const Racional &tE_antes, const Racional &tL_antes, PasoLeccion &s)
{
   // Needs s.decision already set, and the differences, polygon and convexity analysis already in
   // l. The caller passes the interval left by the previous edge and takes the new one from s.
   const Poligono &p = l.p;
   // Widened before subtracting, because the difference of two 32-bit coordinates can need 33
   // bits. The end is read at entry e + 1 with no wrap, so a closed polygon must hold its first
   // vertex again as its last entry.
   int64_t ex = (int64_t)p.x[e + 1] - p.x[e], ey = (int64_t)p.y[e + 1] - p.y[e];
   // Dividing by the common divisor gives the shortest whole perpendicular: for an edge (6, -4), g
   // is 2 and the perpendicular (2, 3), since 6 * 2 - 4 * 3 = 0. g is 0 only for an edge whose
   // ends coincide, which must not reach the divisions.
   int64_t g = mcd64(ex, ey);
   if (g == 0) {
      s.n_x = s.n_y = 0;   // an edge of no length: no perpendicular
   } else {
      // The sign points n to the inner side; the meaning of Dn > 0 as entering and of wn < 0 as
      // outside rests on it.
      int giro = lado_interior(l.convexidad.giro[e], l.convexidad.referencia);
      s.n_x = giro * (-ey / g);
      s.n_y = giro * (ex / g);
   }
   // The midpoint and P0 - M are kept doubled so that they stay whole; texto_mitades halves them
   // when they are written.
   s.medio2_x = (int64_t)p.x[e] + p.x[e + 1];
   s.medio2_y = (int64_t)p.y[e] + p.y[e + 1];
   s.w2_x = 2 * (int64_t)l.x0 - s.medio2_x;
   s.w2_y = 2 * (int64_t)l.y0 - s.medio2_y;
   s.Dn = (Entero128)l.Dx * s.n_x + (Entero128)l.Dy * s.n_y;
   // Measured from vertex e and not from M: the two differ by a vector along the edge, which is
   // perpendicular to n, so the product is the same and needs no halves. For the edge (0, 0) to
   // (3, 0), n = (0, 1) and P0 = (5, 2), both ways give 2.
   s.wn = (Entero128)((int64_t)l.x0 - p.x[e]) * s.n_x + (Entero128)((int64_t)l.y0 - p.y[e]) * s.n_y;
   // Steps that cross no edge line keep this 0/1 as a filler and pass the interval on unchanged;
   // s.decision tells whether t_exacto counts.
   s.t_exacto = Racional{0, 1};
   s.tE_exacto = tE_antes;
   s.tL_exacto = tL_antes;
   if (s.decision == PASO_ENTRA || s.decision == PASO_SALE) {
      // Solves wn + t * Dn = 0. With wn = -6 and Dn = 8, t is 6/8, reduced to 3/4; on an entering
      // edge that raises tE from 0 to 3/4. tE can only grow and tL only shrink, and an equal t
      // changes neither.
      s.t_exacto = reduce(-s.wn, s.Dn);
      if (s.decision == PASO_ENTRA && compara_racionales(s.t_exacto, s.tE_exacto) > 0)
         s.tE_exacto = s.t_exacto;
      if (s.decision == PASO_SALE && compara_racionales(s.t_exacto, s.tL_exacto) < 0)
         s.tL_exacto = s.t_exacto;
   }
}

static DecisionPaso decision_de(ClaseArista c)
{
   switch (c) {
   case ARISTA_ENTRA: return PASO_ENTRA;
   case ARISTA_SALE: return PASO_SALE;
   case ARISTA_PARALELA_DENTRO: return PASO_PARALELA_DENTRO;
   case ARISTA_PARALELA_FUERA: return PASO_PARALELA_FUERA;
   default: return PASO_NO_EXAMINADO;
   }
}

// Collects as bits the places where the program's floats and the exact numbers would decide
// differently. s.vacio must hold this step's final value before the call.
static int desacuerdos(const PasoLeccion &s)
{
   if (s.decision == PASO_NO_EXAMINADO)
      return 0;
   int d = 0;
   int paralela = (s.Dn == 0);
   if ((s.den == 0.0f) != paralela)
      d |= DESACUERDO_PARALELA;
   else if (!paralela && ((s.den > 0.0f) != (s.Dn > 0)))
      d |= DESACUERDO_SENTIDO;
   // The side of P0 is compared only on parallel edges, where it alone decides between going on
   // and stopping.
   if (paralela && (s.num < 0.0f) != (s.wn < 0))
      d |= DESACUERDO_LADO;
   // A parallel edge with P0 outside sets vacio whatever the interval is, so comparing tE with tL
   // there would report a false disagreement.
   if (s.decision != PASO_PARALELA_FUERA && (s.tE >= s.tL) != (s.vacio != 0))
      d |= DESACUERDO_VACIO;
   return d;
}

void prepara_leccion(const Poligono &p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Leccion &l)
{
   l.p = p;
   // From here on the work uses the lesson's own copy with this count, not the caller's p, so
   // later readers need only l.
   l.p.num_vertices = entradas_poligono(p);
   l.x0 = x0;
   l.y0 = y0;
   l.x1 = x1;
   l.y1 = y1;
   l.Dx = (int64_t)x1 - x0;
   l.Dy = (int64_t)y1 - y0;
   analiza_convexo(l.p, l.convexidad);
   // These defaults come before the return for a polygon that is not convex: that lesson has no
   // edge steps, and l.recorte is not filled, so readers must look at convexo first.
   l.num_aristas = 0;
   l.arista_vacio = -1;
   l.arista_parada = -1;
   l.tE = Racional{0, 1};
   l.tL = Racional{1, 1};
   l.PE_x = l.PE_y = l.PL_x = l.PL_y = Racional{0, 1};
   if (!l.convexidad.convexo) {
      l.veredicto = VEREDICTO_NO_CONVEXO;
      return;
   }
   recorta_segmento(l.p, x0, y0, x1, y1, l.recorte);
   l.num_aristas = l.recorte.num_aristas;

   int n = l.p.num_vertices;
   int cerrado = l.convexidad.cerrado;
   // The running exact interval: each examined edge receives it and hands back its narrowed
   // version.
   Racional tE = {0, 1}, tL = {1, 1};
   int vacio = 0;
   for (int e = 0; e < l.num_aristas; e++) {
      PasoLeccion &s = l.paso[e];
      const DetalleArista &a = l.recorte.arista[e];
      s.arista = e;
      s.vertice_a = e;
      // In a closed polygon the last entry repeats vertex 0: a triangle has 4 entries, and edge 2
      // ends at entry 3, shown as v0. Only the label wraps; coordinates are still read at e + 1.
      s.vertice_b = (e + 1 == n - 1 && cerrado) ? 0 : e + 1;
      s.decision = decision_de(a.clase);
      s.normal_x = a.normal_x;
      s.normal_y = a.normal_y;
      s.medio_x = a.medio_x;
      s.medio_y = a.medio_y;
      s.den = a.den;
      s.num = a.num;
      s.t = a.t;
      s.tE = a.tE;
      s.tL = a.tL;
      paso_exacto(l, e, tE, tL, s);
      if (s.decision != PASO_NO_EXAMINADO) {
         tE = s.tE_exacto;
         tL = s.tL_exacto;
         if (s.decision == PASO_PARALELA_FUERA && l.arista_parada < 0)
            l.arista_parada = e;
         // A segment of one point has no interval to close: only an edge
         // with P0 outside leaves it out.
         int cerrado_ya = (l.Dx != 0 || l.Dy != 0) && compara_racionales(tE, tL) >= 0;
         // vacio stays set once raised, so arista_vacio names the first edge that left nothing.
         // Equal ends already count as closed: tE = tL = 1/2 is a mere touch.
         if (!vacio && (cerrado_ya || s.decision == PASO_PARALELA_FUERA)) {
            vacio = 1;
            l.arista_vacio = e;
         }
      }
      // Stored before desacuerdos, which reads it.
      s.vacio = vacio;
      s.desacuerdo = desacuerdos(s);
   }
   l.tE = tE;
   l.tL = tL;
   // The tests below depend on their order. A parallel edge outside can stop the loop while tE <
   // tL, so it goes first; a one-point segment keeps the interval 0 to 1 and would otherwise pass
   // for a segment wholly inside. After that, 1/4 and 3/4 give a part, and 0 and 1 the whole.
   int orden = compara_racionales(tE, tL);
   if (l.arista_parada >= 0)
      l.veredicto = VEREDICTO_PARALELO_FUERA;
   else if (l.Dx == 0 && l.Dy == 0)
      l.veredicto = VEREDICTO_PUNTO_DENTRO;
   else if (orden > 0)
      l.veredicto = VEREDICTO_FUERA;
   else if (orden == 0)
      l.veredicto = VEREDICTO_UN_PUNTO;
   else if (es_entero(tE, 0) && es_entero(tL, 1))
      l.veredicto = VEREDICTO_TODO;
   else
      l.veredicto = VEREDICTO_PARTE;
   // P0 + t D, exactly.
   auto punto = [&](const Racional &t, int32_t a, int64_t d) { return reduce((Entero128)a * t.den + (Entero128)d * t.num, t.den); };
   // Over the common denominator t.den: x0 = 10, Dx = 5 and t = 1/2 give (20 + 5)/2 = 25/2. The
   // points are computed for every convex case, but are ends of an inner piece only when
   // algo_dentro holds.
   l.PE_x = punto(tE, x0, l.Dx);
   l.PE_y = punto(tE, y0, l.Dy);
   l.PL_x = punto(tL, x0, l.Dx);
   l.PL_y = punto(tL, y0, l.Dy);
}

// Step 0 is the convexity test, steps 1 to num_aristas are the edges and the last is the verdict:
// 4 edges make 6 steps, 0 to 5. Without convexity only step 0 remains.
int num_pasos_leccion(const Leccion &l)
{
   return l.convexidad.convexo ? l.num_aristas + 2 : 1;
}

// Gives -1 for the convexity step, the verdict and numbers out of range, so the result must be
// tested before it indexes l.paso.
int arista_del_paso_leccion(const Leccion &l, int s)
{
   if (!l.convexidad.convexo || s < 1 || s > l.num_aristas)
      return -1;
   return s - 1;
}

// The interval as it stands after step s: 0 to 1 before the first edge, the final one from the
// verdict on. Edges not examined repeat the interval at which the loop stopped.
void intervalo_leccion(const Leccion &l, int s, Racional &tE, Racional &tL)
{
   tE = Racional{0, 1};
   tL = Racional{1, 1};
   if (!l.convexidad.convexo || s < 1)
      return;
   if (s > l.num_aristas) {
      tE = l.tE;
      tL = l.tL;
      return;
   }
   tE = l.paso[s - 1].tE_exacto;
   tL = l.paso[s - 1].tL_exacto;
}

void franja_leccion(const Leccion &l, int s, FranjaT &f)
{
   f.num_marcas = 0;
   f.actual = -1;
   intervalo_leccion(l, s, f.tE, f.tL);
   f.tE_aproximado = aproxima(f.tE);
   f.tL_aproximado = aproxima(f.tL);
   // The number of edges whose marks are already visible: with 4 edges, step 2 shows edges 0 and
   // 1, and step 5, the verdict, shows the four.
   int hasta = (!l.convexidad.convexo || s < 1) ? 0 : (s > l.num_aristas ? l.num_aristas : s);
   int parado = 0;
   for (int e = 0; e < hasta; e++) {
      const PasoLeccion &p = l.paso[e];
      parado = parado || p.decision == PASO_PARALELA_FUERA;
      if (p.decision != PASO_ENTRA && p.decision != PASO_SALE)
         continue;
      MarcaFranja &m = f.marca[f.num_marcas];
      m.arista = e;
      m.entra = (p.decision == PASO_ENTRA);
      m.t = p.t_exacto;
      m.aproximado = aproxima(p.t_exacto);
      // Compares num with den instead of dividing, which is right because den > 0: 7/5 gives 1,
      // -1/3 gives -1, and exactly 0 or 1 is within range.
      m.fuera_de_rango = (p.t_exacto.num < 0) ? -1 : (p.t_exacto.num > p.t_exacto.den ? 1 : 0);
      // actual stays -1 at the verdict and on steps whose edge leaves no mark, such as parallel
      // ones.
      if (e == s - 1)
         f.actual = f.num_marcas;
      f.num_marcas++;
   }
   // A parallel edge outside closes the strip even though the interval itself may still have tE <
   // tL.
   f.abierto = !parado && compara_racionales(f.tE, f.tL) < 0;
}

const char *nombre_veredicto(VeredictoLeccion v)
{
   switch (v) {
   case VEREDICTO_TODO: return "todo";
   case VEREDICTO_PARTE: return "parte";
   case VEREDICTO_PUNTO_DENTRO: return "punto_dentro";
   case VEREDICTO_UN_PUNTO: return "un_punto";
   case VEREDICTO_FUERA: return "fuera";
   case VEREDICTO_PARALELO_FUERA: return "paralelo_fuera";
   default: return "no_convexo";
   }
}

// ---------------------------------------------------------------------------
// Pseudocode

const char *const PSEUDOCODIGO[LINEAS_PSEUDOCODIGO] = {
   "tE = 0; tL = 1; D = P1 - P0",
   "para cada arista (normal n, medio M):",
   "  den = D\xFAn; num = (P0 - M)\xFAn",
   "  si den = 0: si num < 0, fuera; fin",
   "  t = -num / den",
   "  si den > 0: tE = m\xA0x(tE, t)",
   "  si den < 0: tL = m\xA1n(tL, t)",
   "  si tE \xF2 tL: fuera",
   "si tE < tL: de PE a PL, dentro",
   "si no: no corta el pol\xA1gono",
};

// Returns an index into PSEUDOCODIGO, counted from 0, so inserting or moving a line there means
// changing these numbers too.
int linea_pseudocodigo(const Leccion &l, int s)
{
   if (s <= 0)
      return 0;
   int e = arista_del_paso_leccion(l, s);
   if (e < 0) {
      return algo_dentro(l) ? 8 : 9;
   }
   const PasoLeccion &p = l.paso[e];
   switch (p.decision) {
   case PASO_ENTRA: return (p.vacio && l.arista_vacio == e) ? 7 : 5;
   case PASO_SALE: return (p.vacio && l.arista_vacio == e) ? 7 : 6;
   case PASO_PARALELA_DENTRO:
   case PASO_PARALELA_FUERA: return 3;
   default: return 1;
   }
}

// ---------------------------------------------------------------------------
// Texts

static void linea(TextoPaso &t, const char *formato, ...)
{
   // Once the text is full, further lines are dropped without notice, and a long line is cut at
   // ANCHO_TEXTO_PASO. Callers set t.veredicto to t.lineas - 1 right after writing the line that
   // decides.
   if (t.lineas >= MAX_LINEAS_PASO)
      return;
   va_list lista;
   va_start(lista, formato);
   std::vsnprintf(t.linea[t.lineas], ANCHO_TEXTO_PASO, formato, lista);
   va_end(lista);
   t.lineas++;
}

static const char *texto_giro(float g)
{
   return g > 0 ? "+1" : (g < 0 ? "-1" : "0");
}

static void texto_convexidad(const Leccion &l, TextoPaso &t)
{
   const AnalisisConvexo &a = l.convexidad;
   linea(t, "Paso 0: la prueba de convexidad y el principio");
   // The turns, as many as fit on one line.
   char giros[ANCHO_TEXTO_PASO];
   int usado = std::snprintf(giros, sizeof giros, "Giros exactos:");
   // A turn takes at most three characters and more than eight bytes are free on entering, so no
   // write here is cut and usado remains the real length.
   for (int e = 0; e < a.num_aristas && usado < (int)sizeof giros - 8; e++)
      usado += std::snprintf(giros + usado, sizeof giros - usado, " %s", texto_giro(a.giro[e]));
   if (usado >= (int)sizeof giros - 8)
      std::snprintf(giros + sizeof giros - 5, 5, " ...");
   linea(t, "%s", giros);
   // The count rises only on edges whose two turns differ, because && skips the increment
   // otherwise; primero is set on the first of them.
   int distintos = 0, primero = -1;
   for (int e = 0; e < a.num_aristas; e++)
      if (a.giro_flotante[e] != a.giro[e] && distintos++ == 0)
         primero = e;
   if (distintos > 0)
      linea(t, "(el marco en coma flotante del programa da otro giro en %d arista%s, la primera la %d: "
               "la decide el giro exacto)", distintos, distintos == 1 ? "" : "s", primero);
   if (a.convexo) {
      linea(t, "Todos los giros distintos de 0 son %s: el pol\xA1gono es convexo, recorrido en sentido %s.",
            texto_giro(a.referencia), a.referencia > 0 ? "horario en el lienzo (y hacia abajo)"
                                                       : "antihorario en el lienzo (y hacia abajo)");
      t.veredicto = t.lineas - 1;
      linea(t, "D = P1 - P0 = (%lld, %lld); tE = 0, tL = 1.", (long long)l.Dx, (long long)l.Dy);
   } else {
      char motivo[TAM_MOTIVO_NO_CONVEXO];
      motivo_no_convexo(a, motivo, sizeof motivo);
      linea(t, "El pol\xA1gono ha de ser convexo. (%s.)", motivo);
      t.veredicto = t.lineas - 1;
   }
}

static void texto_arista(const Leccion &l, const PasoLeccion &s, TextoPaso &t)
{
   const Poligono &p = l.p;
   int e = s.arista;
   linea(t, "Arista %d: v%d (%d, %d) -> v%d (%d, %d)", e, s.vertice_a, p.x[e], p.y[e], s.vertice_b, p.x[e + 1],
         p.y[e + 1]);
   if (s.decision == PASO_NO_EXAMINADO) {
      linea(t, "No se examina: el bucle par\xA2 en la arista %d.", l.arista_parada);
      t.veredicto = t.lineas - 1;
      return;
   }
   // paso_exacto leaves n at (0, 0) only for an edge of no length, so this tells that case apart
   // from a true parallel.
   if (s.n_x == 0 && s.n_y == 0) {
      linea(t, "Arista de longitud 0: sin direcci\xA2n ni normal; cuenta como paralela y por dentro.");
      t.veredicto = t.lineas - 1;
   } else {
      linea(t, "n = (%lld, %lld), perpendicular entera hacia dentro; M = (%s, %s)", (long long)s.n_x,
            (long long)s.n_y, mitades(s.medio2_x).t, mitades(s.medio2_y).t);
      linea(t, "D\xFAn = (%lld, %lld)\xFA(%lld, %lld) = %s", (long long)l.Dx, (long long)l.Dy, (long long)s.n_x,
            (long long)s.n_y, entero(s.Dn).t);
      // The factors shown use M while wn was computed from the vertex; the product is the same, so
      // the written sum agrees.
      linea(t, "(P0 - M)\xFAn = (%s, %s)\xFA(%lld, %lld) = %s", mitades(s.w2_x).t, mitades(s.w2_y).t,
            (long long)s.n_x, (long long)s.n_y, entero(s.wn).t);
      Cifra Dn = entero(s.Dn), wn = entre_parentesis(s.wn), den = entre_parentesis(s.Dn);
      Cifra t_ = racional_y_decimal(s.t_exacto), tt = racional(s.t_exacto);
      switch (s.decision) {
      case PASO_ENTRA: {
         // s.tE_exacto already holds the maximum, so the value before it comes from the previous
         // step, or is 0 at the first edge: max(0, 3/4) = 3/4. The leaving case does the same with
         // tL, starting from 1.
         Racional antes = (e > 0) ? l.paso[e - 1].tE_exacto : Racional{0, 1};
         linea(t, "D\xFAn = %s > 0: potencialmente entrante; t = -%s/%s = %s; tE = m\xA0x(%s, %s) = %s", Dn.t,
               wn.t, den.t, t_.t, tt.t, racional(antes).t, racional(s.tE_exacto).t);
         break;
      }
      case PASO_SALE: {
         Racional antes = (e > 0) ? l.paso[e - 1].tL_exacto : Racional{1, 1};
         linea(t, "D\xFAn = %s < 0: potencialmente saliente; t = -%s/%s = %s; tL = m\xA1n(%s, %s) = %s", Dn.t,
               wn.t, den.t, t_.t, tt.t, racional(antes).t, racional(s.tL_exacto).t);
         break;
      }
      case PASO_PARALELA_DENTRO:
         linea(t, "D\xFAn = 0: paralelo a la arista; (P0 - M)\xFAn = %s \xF2 0: P0 %s; sigue", entero(s.wn).t,
               s.wn == 0 ? "est\xA0 sobre su recta" : "est\xA0 del lado de dentro");
         break;
      // Only the parallel edge with P0 outside arrives here, since steps not examined returned
      // above.
      default:
         linea(t, "D\xFAn = 0: paralelo a la arista; (P0 - M)\xFAn = %s < 0: P0 est\xA0 fuera: el segmento queda"
                  " fuera y el bucle para", entero(s.wn).t);
         break;
      }
      t.veredicto = t.lineas - 1;
   }
   // The parallel edge outside is tested first below because it also sets vacio, and its interval
   // may still be open, so the tE and tL sentences would not fit it.
   Cifra tE = racional(s.tE_exacto), tL = racional(s.tL_exacto);
   if (s.decision == PASO_PARALELA_FUERA)
      linea(t, "Nada del segmento queda dentro.");
   else if (s.vacio && l.arista_vacio == e)
      linea(t, "tE = %s \xF2 tL = %s: desde esta arista nada del segmento puede quedar dentro.", tE.t, tL.t);
   else if (s.vacio)
      linea(t, "tE = %s, tL = %s: ya no queda nada dentro (desde la arista %d).", tE.t, tL.t, l.arista_vacio);
   else
      linea(t, "tE = %s < tL = %s: el intervalo de candidatos sigue abierto.", tE.t, tL.t);

   // The program's floats.
   if (s.decision == PASO_ENTRA || s.decision == PASO_SALE)
      linea(t, "El programa, en coma flotante: N = (%s, %s), M = (%s, %s), D\xFAN = %s, (P0 - M)\xFAN = %s,"
               " t = %s, tE = %s, tL = %s", real(s.normal_x).t, real(s.normal_y).t, real(s.medio_x).t,
            real(s.medio_y).t, real(s.den).t, real(s.num).t, real(s.t).t, real(s.tE).t, real(s.tL).t);
   else
      linea(t, "El programa, en coma flotante: N = (%s, %s), M = (%s, %s), D\xFAN = %s, (P0 - M)\xFAN = %s,"
               " tE = %s, tL = %s", real(s.normal_x).t, real(s.normal_y).t, real(s.medio_x).t, real(s.medio_y).t,
            real(s.den).t, real(s.num).t, real(s.tE).t, real(s.tL).t);
   if (s.desacuerdo & DESACUERDO_PARALELA) {
      if (s.Dn == 0)
         linea(t, "En coma flotante D\xFAN = %s no es 0 s\xA2lo por el redondeo de N: en exacto el segmento es"
                  " paralelo a la arista, y ese t no cuenta.", real(s.den).t);
      else
         linea(t, "En coma flotante D\xFAN = 0 por el redondeo: en exacto D\xFAn = %s, y la arista decide.",
               entero(s.Dn).t);
   }
   if (s.desacuerdo & DESACUERDO_SENTIDO)
      linea(t, "En coma flotante D\xFAN = %s tiene el otro signo por el redondeo: decide el exacto.", real(s.den).t);
   if (s.desacuerdo & DESACUERDO_LADO)
      linea(t, "En coma flotante (P0 - M)\xFAN = %s pone P0 al otro lado por el redondeo: decide el exacto.",
            real(s.num).t);
   if (s.desacuerdo & DESACUERDO_VACIO)
      linea(t, "En coma flotante tE %s tL, redondeados: el intervalo exacto dice lo contrario y decide.",
            s.tE >= s.tL ? "\xF2" : "<");
}

static void texto_punto(TextoPaso &t, const char *nombre, const char *param, const Racional &x, const Racional &y,
                        int32_t px, int32_t py, float fx, float fy)
{
   // The literal is split after \xFA because D is also a hexadecimal digit and would be read as
   // part of the escape.
   linea(t, "%s = P0 + %s\xFA" "D = (%s, %s), en p\xA1xeles (%d, %d); el programa: (%s, %s)", nombre, param,
         racional_y_decimal(x).t, racional_y_decimal(y).t, px, py, real(fx).t, real(fy).t);
}

static void texto_veredicto(const Leccion &l, TextoPaso &t)
{
   linea(t, "Veredicto");
   const ResultadoRecorte &r = l.recorte;
   Cifra tE = racional(l.tE), tL = racional(l.tL);
   switch (l.veredicto) {
   case VEREDICTO_TODO:
      linea(t, "tE = 0 y tL = 1: todo el segmento est\xA0 dentro del pol\xA1gono (amarillo).");
      break;
   case VEREDICTO_PARTE:
      // A verdict of a part excludes tE = 0 together with tL = 1, so at most one end of the
      // segment coincides with the inner piece, and the last case has both ends outside.
      if (es_entero(l.tE, 0))
         linea(t, "tE = 0 < tL = %s: de P0 a PL el segmento est\xA0 dentro (amarillo); de PL a P1, fuera"
                  " (magenta).", tL.t);
      else if (es_entero(l.tL, 1))
         linea(t, "tE = %s < tL = 1: de P0 a PE el segmento est\xA0 fuera (magenta); de PE a P1, dentro"
                  " (amarillo).", tE.t);
      else
         linea(t, "tE = %s < tL = %s: de PE a PL el segmento est\xA0 dentro (amarillo); de P0 a PE y de PL a P1,"
                  " fuera (magenta).", tE.t, tL.t);
      break;
   case VEREDICTO_PUNTO_DENTRO:
      linea(t, "El segmento es un solo punto, P0 = P1, y est\xA0 dentro del pol\xA1gono o en su borde"
               " (amarillo).");
      break;
   case VEREDICTO_UN_PUNTO:
      linea(t, "tE = tL = %s: el segmento s\xA2lo toca el pol\xA1gono en un punto y cuenta como fuera (azul).",
            tE.t);
      break;
   case VEREDICTO_FUERA:
      linea(t, "tE = %s > tL = %s: el segmento no corta el pol\xA1gono (azul).", tE.t, tL.t);
      break;
   case VEREDICTO_PARALELO_FUERA:
      linea(t, "Paralelo a la arista %d y fuera de ella: el segmento no corta el pol\xA1gono (azul).",
            l.arista_parada);
      break;
   default:
      linea(t, "El pol\xA1gono ha de ser convexo: no se recorta.");
      break;
   }
   t.veredicto = t.lineas - 1;
   if (algo_dentro(l)) {
      texto_punto(t, "PE", "tE", l.PE_x, l.PE_y, r.pixeles.PE_x, r.pixeles.PE_y, r.PE_x, r.PE_y);
      texto_punto(t, "PL", "tL", l.PL_x, l.PL_y, r.pixeles.PL_x, r.pixeles.PL_y, r.PL_x, r.PL_y);
      if (pixeles_flotantes_difieren(r))
         linea(t, "Se dibujan los puntos exactos: los del programa, truncados, dar\xA1" "an otros p\xA1xeles.");
   }
   linea(t, "El programa, en coma flotante: tE = %s, tL = %s", real(r.tE).t, real(r.tL).t);
   // What the floats alone would conclude, including the stop at a parallel edge; the remark is
   // written only when that differs from the clipping's answer.
   int flotante_dentro = r.tE < r.tL && l.arista_parada < 0;
   if (flotante_dentro != (r.dentro != 0))
      linea(t, "En coma flotante, redondeados, tE %s tL: decide el orden exacto.", r.tE < r.tL ? "<" : "\xF2");
}

void texto_paso_leccion(const Leccion &l, int s, TextoPaso &t)
{
   t.lineas = 0;
   t.veredicto = -1;
   if (s <= 0 || !l.convexidad.convexo) {
      texto_convexidad(l, t);
      return;
   }
   // Steps up to 0 have already returned, so a negative e here means a step past the last edge,
   // which gets the verdict.
   int e = arista_del_paso_leccion(l, s);
   if (e >= 0)
      texto_arista(l, l.paso[e], t);
   else
      texto_veredicto(l, t);
}
