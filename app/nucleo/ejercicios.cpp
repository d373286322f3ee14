// Exercises (see ejercicios.h): a draw of a polygon and a segment built for
// the family, checked with the exact lesson, repeated until one passes.
#include "app/nucleo/ejercicios.h"

#include <cstdio>    // Required for: snprintf()
#include <cstring>   // Required for: strcmp(), strchr(), memcpy()
#include "app/nucleo/leccion.h"

// ---------------------------------------------------------------------------
// Constants

static const struct {
   const char *nombre;
   const char *descripcion;
} FAMILIAS[NUM_FAMILIAS + 1] = {
   {"cruza", "El segmento cruza el pol\xA1gono: entra por una arista y sale por otra, con los dos extremos fuera."},
   {"dentro", "Los dos extremos est\xA0n dentro: ninguna arista cambia tE = 0 ni tL = 1."},
   {"fuera", "El segmento no toca el pol\xA1gono, aunque corta la recta de alguna arista entre P0 y P1."},
   {"t_negativo", "P0 est\xA0 dentro: una arista entrante da un t menor que 0, que no mueve tE."},
   {"t_mayor", "P1 est\xA0 dentro: una arista saliente da un t mayor que 1, que no mueve tL."},
   {"paralelo_dentro", "El segmento es paralelo a una arista, del lado de dentro de su recta, y cruza el"
                       " pol\xA1gono."},
   {"paralelo_fuera", "El segmento es paralelo a una arista, del lado de fuera de su recta: el bucle para"
                      " all\xA1."},
   {"sobre_arista", "El segmento est\xA0 sobre la recta de una arista, a lo largo de ella."},
   {"toca_vertice", "El segmento s\xA2lo toca el pol\xA1gono en un v\x82rtice."},
   {"por_vertice", "El segmento entra o sale del pol\xA1gono justo por un v\x82rtice."},
   {"punto", "El segmento es un solo punto: P0 = P1."},
   {"antihorario", "El pol\xA1gono est\xA0 recorrido en el otro sentido (giros -1): las normales interiores"
                   " cambian de lado."},
   {"giro_cero", "Tres v\x82rtices seguidos est\xA0n alineados (un giro 0, el pol\xA1gono sigue siendo"
                 " convexo), y la recta de esa arista corta el segmento."},
   {"cualquiera", "Una familia cualquiera, elegida por el n\xA3mero."},
};

// The grids of the draws, and where a polygon's vertices lie.
static const int PASO_POLIGONO = 50;
static const int PASO_SEGMENTO = 10;
static const int MIN_POLIGONO = 1, MAX_POLIGONO = 9;   // in PASO_POLIGONO: 50 .. 450
static const int64_t AREA_DOBLE_MINIMA = 30000;       // twice the area: a triangle of 150 x 200
static const int MAX_LADOS = 6;

// The largest denominator of an examined edge's t.
static const int64_t DENOMINADOR_MAXIMO = 12;

// Draws tried before the fixed case.
static const int MAX_INTENTOS = 4000;

// ---------------------------------------------------------------------------
// Module state

static Leccion leccion;   // the check's lesson (large: kept off the stack)

// ---------------------------------------------------------------------------
// The generator: splitmix64, integers only

struct Azar {
   uint64_t estado;
};

static uint64_t siguiente(Azar &a)
{
   uint64_t z = (a.estado += 0x9E3779B97F4A7C15ull);
   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
   z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
   return z ^ (z >> 31);
}

// An integer of minimo .. maximo (minimo <= maximo).
static int entre(Azar &a, int minimo, int maximo)
{
   return minimo + (int)(siguiente(a) % (uint64_t)(maximo - minimo + 1));
}

static Azar azar_de(int familia, uint32_t numero)
{
   Azar a = {((uint64_t)(familia + 1) << 32) | numero};
   siguiente(a);
   return a;
}

// ---------------------------------------------------------------------------
// Plane helpers

struct Punto {
   int32_t x, y;
};

// (b - a) x (c - a): positive when c lies on the side a turn +1 goes to.
static int64_t giro3(Punto a, Punto b, Punto c)
{
   return ((int64_t)b.x - a.x) * ((int64_t)c.y - a.y) - ((int64_t)b.y - a.y) * ((int64_t)c.x - a.x);
}

static int en_rango(Punto p)
{
   return p.x >= 0 && p.x <= COORDENADA_MAXIMA_EJERCICIO && p.y >= 0 && p.y <= COORDENADA_MAXIMA_EJERCICIO;
}

static Punto mas(Punto p, Punto d, int veces)
{
   return Punto{p.x + veces * d.x, p.y + veces * d.y};
}

// The most steps d that can be taken from p (up to tope) without leaving
// the range.
static int pasos_en_rango(Punto p, Punto d, int tope)
{
   int s = 0;
   while (s < tope && en_rango(mas(p, d, s + 1)))
      s++;
   return s;
}

// Where q lies against the polygon v (k vertices, turns +1): 1 strictly
// inside, 0 on the outline, -1 outside.
static int lado_de(const Punto *v, int k, Punto q)
{
   int sobre = 0;
   for (int i = 0; i < k; i++) {
      int64_t g = giro3(v[i], v[(i + 1) % k], q);
      if (g < 0) return -1;
      if (g == 0) sobre = 1;
   }
   return sobre ? 0 : 1;
}

// The smallest step along edge i on the grid of the segments.
static Punto paso_de_arista(const Punto *v, int k, int i)
{
   Punto a = v[i], b = v[(i + 1) % k];
   int64_t g = mcd64((int64_t)b.x - a.x, (int64_t)b.y - a.y);
   return Punto{(int32_t)((b.x - a.x) / g * PASO_SEGMENTO), (int32_t)((b.y - a.y) / g * PASO_SEGMENTO)};
}

// How many of those steps edge i is long.
static int pasos_de_arista(const Punto *v, int k, int i)
{
   Punto u = paso_de_arista(v, k, i);
   Punto a = v[i], b = v[(i + 1) % k];
   return (u.x != 0) ? (b.x - a.x) / u.x : (b.y - a.y) / u.y;
}

// ---------------------------------------------------------------------------
// Polygons

// The convex hull of the m points (m <= MAX_LADOS), turns +1, without
// vertices of turn 0; its vertices into h (room for 2 m), their number out.
static int envolvente(Punto *p, int m, Punto *h)
{
   for (int i = 1; i < m; i++)
      for (int j = i; j > 0 && (p[j].x < p[j - 1].x || (p[j].x == p[j - 1].x && p[j].y < p[j - 1].y)); j--) {
         Punto t = p[j];
         p[j] = p[j - 1];
         p[j - 1] = t;
      }
   int k = 0;
   for (int i = 0; i < m; i++) {
      while (k >= 2 && giro3(h[k - 2], h[k - 1], p[i]) <= 0) k--;
      h[k++] = p[i];
   }
   for (int i = m - 2, base = k + 1; i >= 0; i--) {
      while (k >= base && giro3(h[k - 2], h[k - 1], p[i]) <= 0) k--;
      h[k++] = p[i];
   }
   return k - 1;   // the last one repeats the first
}

static int64_t area_doble(const Punto *v, int k)
{
   int64_t s = 0;
   for (int i = 0; i < k; i++)
      s += giro3(v[0], v[i], v[(i + 1) % k]);
   return s;
}

// A convex polygon of turns +1 on the polygons' grid: a rectangle, or the
// hull of 3 to MAX_LADOS points; its first vertex drawn too. Returns k.
static int poligono_azar(Azar &a, Punto *v)
{
   for (;;) {
      int k;
      if (entre(a, 0, 3) == 0) {
         int x0 = entre(a, MIN_POLIGONO, MAX_POLIGONO - 2), y0 = entre(a, MIN_POLIGONO, MAX_POLIGONO - 2);
         int x1 = entre(a, x0 + 2, MAX_POLIGONO), y1 = entre(a, y0 + 2, MAX_POLIGONO);
         Punto r[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
         for (int i = 0; i < 4; i++)
            v[i] = Punto{r[i].x * PASO_POLIGONO, r[i].y * PASO_POLIGONO};
         k = 4;
      } else {
         Punto p[MAX_LADOS];
         int m = entre(a, 3, MAX_LADOS);
         for (int i = 0; i < m; i++)
            p[i] = Punto{entre(a, MIN_POLIGONO, MAX_POLIGONO) * PASO_POLIGONO,
                         entre(a, MIN_POLIGONO, MAX_POLIGONO) * PASO_POLIGONO};
         Punto h[2 * MAX_LADOS];
         k = envolvente(p, m, h);
         for (int i = 0; i < k; i++)
            v[i] = h[i];
      }
      // A draw too thin is drawn again: almost every draw passes.
      if (k < 3 || area_doble(v, k) < AREA_DOBLE_MINIMA)
         continue;
      // Any vertex may come first.
      Punto girado[MAX_LADOS + 1];
      int primero = entre(a, 0, k - 1);
      for (int i = 0; i < k; i++)
         girado[i] = v[(primero + i) % k];
      for (int i = 0; i < k; i++)
         v[i] = girado[i];
      return k;
   }
}

// The vertex w put after vertex i (on edge i: a vertex of turn 0). Returns
// the new count.
static int pon_vertice_tras(Punto *v, int k, int i, Punto w)
{
   for (int j = k; j > i + 1; j--)
      v[j] = v[j - 1];
   v[i + 1] = w;
   return k + 1;
}

// The same vertices listed the other way.
static void invierte(Punto *v, int k)
{
   for (int i = 0, j = k - 1; i < j; i++, j--) {
      Punto t = v[i];
      v[i] = v[j];
      v[j] = t;
   }
}

static void pon_poligono(const Punto *v, int k, Poligono &p)
{
   for (int i = 0; i < k; i++) {
      p.x[i] = v[i].x;
      p.y[i] = v[i].y;
   }
   p.x[k] = v[0].x;
   p.y[k] = v[0].y;
   p.num_vertices = k + 1;
}

// ---------------------------------------------------------------------------
// Segments

static Punto punto_azar(Azar &a)
{
   return Punto{entre(a, 0, COORDENADA_MAXIMA_EJERCICIO / PASO_SEGMENTO) * PASO_SEGMENTO,
                entre(a, 0, COORDENADA_MAXIMA_EJERCICIO / PASO_SEGMENTO) * PASO_SEGMENTO};
}

// A grid point with the side `quiere` (1 inside, -1 outside), drawn a few
// times; the last draw when none has it (the check then refuses the case).
static Punto punto_de_lado(Azar &a, const Punto *v, int k, int quiere)
{
   Punto q = punto_azar(a);
   for (int i = 0; i < 64 && lado_de(v, k, q) != quiere; i++)
      q = punto_azar(a);
   return q;
}

// A segment along d through q: P0 some steps before it, P1 some after
// (at least `minimo` each), within the range.
static void a_lo_largo(Azar &a, Punto q, Punto d, int minimo, Punto &p0, Punto &p1)
{
   Punto atras = {-d.x, -d.y};
   int antes = pasos_en_rango(q, atras, 10), despues = pasos_en_rango(q, d, 10);
   if (antes < minimo || despues < minimo) {
      p0 = p1 = q;   // refused by the check
      return;
   }
   p0 = mas(q, atras, entre(a, minimo, antes));
   p1 = mas(q, d, entre(a, minimo, despues));
}

// A direction of the segments' grid, not zero.
static Punto direccion_azar(Azar &a)
{
   Punto d = {0, 0};
   while (d.x == 0 && d.y == 0)
      d = Punto{entre(a, -5, 5) * PASO_SEGMENTO, entre(a, -5, 5) * PASO_SEGMENTO};
   return d;
}

// One candidate of family f.
static void dibuja_candidato(int f, Azar &a, Ejercicio &e)
{
   Punto v[MAX_LADOS + 2];
   int k = poligono_azar(a, v);
   Punto p0, p1;
   int arista = entre(a, 0, k - 1);
   Punto u = paso_de_arista(v, k, arista);
   Punto en_arista = mas(v[arista], u, entre(a, 0, pasos_de_arista(v, k, arista)));
   switch (f) {
   case FAMILIA_DENTRO:
      p0 = punto_de_lado(a, v, k, 1);
      p1 = punto_de_lado(a, v, k, 1);
      break;
   case FAMILIA_T_NEGATIVO:
      p0 = punto_de_lado(a, v, k, 1);
      p1 = punto_de_lado(a, v, k, -1);
      break;
   case FAMILIA_T_MAYOR:
      p0 = punto_de_lado(a, v, k, -1);
      p1 = punto_de_lado(a, v, k, 1);
      break;
   case FAMILIA_PARALELO_DENTRO: {
      // One draw after the other, never two in one call's arguments: their
      // order would be the compiler's, and the case would change with it.
      int sentido = entre(a, 0, 1);
      Punto q = punto_de_lado(a, v, k, 1);
      a_lo_largo(a, q, sentido ? u : Punto{-u.x, -u.y}, 0, p0, p1);
      break;
   }
   case FAMILIA_PARALELO_FUERA: {
      // Off the edge's line on the outer side ((dy, -dx) points out for turns +1).
      Punto fuera = {u.y, -u.x};
      a_lo_largo(a, mas(en_arista, fuera, entre(a, 1, 4)), u, 0, p0, p1);
      break;
   }
   case FAMILIA_SOBRE_ARISTA:
      a_lo_largo(a, en_arista, entre(a, 0, 1) ? u : Punto{-u.x, -u.y}, 0, p0, p1);
      break;
   case FAMILIA_TOCA_VERTICE:
   case FAMILIA_POR_VERTICE:
      a_lo_largo(a, v[arista], direccion_azar(a), 1, p0, p1);
      break;
   case FAMILIA_PUNTO: {
      int donde = entre(a, 0, 2);
      p0 = (donde == 2) ? en_arista : punto_de_lado(a, v, k, donde ? 1 : -1);
      p1 = p0;
      break;
   }
   case FAMILIA_GIRO_CERO: {
      // The new vertex at one grid point of the edge, the segment through
      // another.
      int largo = pasos_de_arista(v, k, arista);
      int nuevo = entre(a, 1, largo - 1), cruce = entre(a, 1, largo - 2);
      cruce += (cruce >= nuevo);
      Punto q = mas(v[arista], u, cruce);
      k = pon_vertice_tras(v, k, arista, mas(v[arista], u, nuevo));
      a_lo_largo(a, q, direccion_azar(a), 1, p0, p1);
      break;
   }
   case FAMILIA_FUERA:
      p0 = punto_de_lado(a, v, k, -1);
      p1 = punto_de_lado(a, v, k, -1);
      break;
   default: {   // cruza, antihorario: through a point inside
      Punto d = direccion_azar(a);
      Punto q = punto_de_lado(a, v, k, 1);
      a_lo_largo(a, q, d, 1, p0, p1);
      break;
   }
   }
   if (f == FAMILIA_ANTIHORARIO)
      invierte(v, k);
   pon_poligono(v, k, e.p);
   e.x0 = p0.x;
   e.y0 = p0.y;
   e.x1 = p1.x;
   e.y1 = p1.y;
}

// ---------------------------------------------------------------------------
// The check, on the exact lesson

static int es_entero(const Racional &r, Entero128 v)
{
   return r.den == 1 && r.num == v;
}

// Sign of r - v.
static int signo_frente_a(const Racional &r, Entero128 v)
{
   return compara_grandes(Fraccion{r.num, r.den}, Fraccion{v, 1});
}

static int es_vertice(const Leccion &l, const Racional &x, const Racional &y)
{
   for (int i = 0; i < l.p.num_vertices; i++)
      if (es_entero(x, l.p.x[i]) && es_entero(y, l.p.y[i]))
         return 1;
   return 0;
}

// No examined edge is parallel, and no vertex lies on the segment's line.
static int generico(const Leccion &l)
{
   for (int e = 0; e < l.num_aristas; e++)
      if (l.paso[e].decision == PASO_PARALELA_DENTRO || l.paso[e].decision == PASO_PARALELA_FUERA)
         return 0;
   for (int i = 0; i < l.p.num_vertices; i++)
      if (cruz(l.Dx, l.Dy, (int64_t)l.p.x[i] - l.x0, (int64_t)l.p.y[i] - l.y0) == 0)
         return 0;
   return 1;
}

// Some examined edge of decision d whose t compares with v as `signo` says.
static int hay_t(const Leccion &l, DecisionPaso d, Entero128 v, int signo)
{
   for (int e = 0; e < l.num_aristas; e++)
      if (l.paso[e].decision == d && signo_frente_a(l.paso[e].t_exacto, v) == signo)
         return 1;
   return 0;
}

// Some examined edge's line cuts the segment between its ends: 0 < t < 1.
static int corta_alguna_recta(const Leccion &l)
{
   for (int e = 0; e < l.num_aristas; e++) {
      const PasoLeccion &s = l.paso[e];
      if ((s.decision == PASO_ENTRA || s.decision == PASO_SALE) && signo_frente_a(s.t_exacto, 0) > 0 &&
          signo_frente_a(s.t_exacto, 1) < 0)
         return 1;
   }
   return 0;
}

// A step parallel and inside: wn > 0 (signo 1) or P0 on the edge's line (0).
static int hay_paralela_dentro(const Leccion &l, int signo)
{
   for (int e = 0; e < l.num_aristas; e++)
      if (l.paso[e].decision == PASO_PARALELA_DENTRO && signo_entero(l.paso[e].wn) == signo)
         return 1;
   return 0;
}

// The edge of turn 0 gives the final tE or tL.
static int giro_cero_decide(const Leccion &l)
{
   for (int e = 0; e < l.num_aristas; e++) {
      const PasoLeccion &s = l.paso[e];
      if (l.convexidad.giro[e] != 0)
         continue;
      const Racional &fin = (s.decision == PASO_ENTRA) ? l.tE : l.tL;
      if ((s.decision == PASO_ENTRA || s.decision == PASO_SALE) && s.t_exacto.num == fin.num &&
          s.t_exacto.den == fin.den)
         return 1;
   }
   return 0;
}

static int a_mano(const Leccion &l)
{
   for (int e = 0; e < l.num_aristas; e++) {
      const PasoLeccion &s = l.paso[e];
      if ((s.decision == PASO_ENTRA || s.decision == PASO_SALE) && s.t_exacto.den > DENOMINADOR_MAXIMO)
         return 0;
   }
   return 1;
}

static int en_rango_caso(const Ejercicio &e)
{
   for (int i = 0; i < e.p.num_vertices; i++)
      if (!en_rango(Punto{e.p.x[i], e.p.y[i]}))
         return 0;
   return en_rango(Punto{e.x0, e.y0}) && en_rango(Punto{e.x1, e.y1});
}

// 1 when the case is of family f, by the exact lesson.
static int cumple_familia(int f, const Ejercicio &c)
{
   if (!en_rango_caso(c))
      return 0;
   prepara_leccion(c.p, c.x0, c.y0, c.x1, c.y1, leccion);
   const Leccion &l = leccion;
   if (!l.convexidad.convexo || (l.convexidad.referencia < 0) != (f == FAMILIA_ANTIHORARIO))
      return 0;
   int ceros = 0;
   for (int e = 0; e < l.convexidad.num_aristas; e++)
      ceros += (l.convexidad.giro[e] == 0);
   if (ceros != (f == FAMILIA_GIRO_CERO) || !a_mano(l))
      return 0;
   int punto = (l.Dx == 0 && l.Dy == 0);
   if (punto != (f == FAMILIA_PUNTO))
      return 0;
   VeredictoLeccion v = l.veredicto;
   int tE_0 = es_entero(l.tE, 0), tL_1 = es_entero(l.tL, 1);
   switch (f) {
   case FAMILIA_CRUZA:
   case FAMILIA_ANTIHORARIO:
      return v == VEREDICTO_PARTE && !tE_0 && !tL_1 && generico(l);
   case FAMILIA_DENTRO:
      return v == VEREDICTO_TODO && generico(l);
   case FAMILIA_FUERA:
      return v == VEREDICTO_FUERA && corta_alguna_recta(l) && generico(l);
   case FAMILIA_T_NEGATIVO:
      return v == VEREDICTO_PARTE && tE_0 && !tL_1 && hay_t(l, PASO_ENTRA, 0, -1) && generico(l);
   case FAMILIA_T_MAYOR:
      return v == VEREDICTO_PARTE && !tE_0 && tL_1 && hay_t(l, PASO_SALE, 1, 1) && generico(l);
   case FAMILIA_PARALELO_DENTRO:
      return v == VEREDICTO_PARTE && hay_paralela_dentro(l, 1) && !hay_paralela_dentro(l, 0);
   case FAMILIA_PARALELO_FUERA:
      return v == VEREDICTO_PARALELO_FUERA && l.arista_parada >= 1;
   case FAMILIA_SOBRE_ARISTA:
      return (v == VEREDICTO_PARTE || v == VEREDICTO_TODO) && hay_paralela_dentro(l, 0);
   case FAMILIA_TOCA_VERTICE:
      return v == VEREDICTO_UN_PUNTO && es_vertice(l, l.PE_x, l.PE_y);
   case FAMILIA_POR_VERTICE:
      return v == VEREDICTO_PARTE && !hay_paralela_dentro(l, 0) && !hay_paralela_dentro(l, 1) &&
             ((!tE_0 && es_vertice(l, l.PE_x, l.PE_y)) || (!tL_1 && es_vertice(l, l.PL_x, l.PL_y)));
   case FAMILIA_PUNTO:
      return 1;
   case FAMILIA_GIRO_CERO:
      return v == VEREDICTO_PARTE && giro_cero_decide(l) && generico(l);
   default:
      return 0;
   }
}

// ---------------------------------------------------------------------------
// The fixed cases: the square of side 200, listed the other way for
// "antihorario", with a vertex on its top edge for "giro_cero".

static const Punto CUADRADO[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};

static const struct {
   int32_t x0, y0, x1, y1;
} RESERVA[NUM_FAMILIAS] = {
   {0, 150, 400, 250},     // cruza
   {150, 150, 250, 200},   // dentro
   {0, 150, 150, 0},       // fuera
   {200, 200, 400, 250},   // t_negativo
   {0, 150, 200, 200},     // t_mayor
   {200, 150, 400, 150},   // paralelo_dentro
   {350, 150, 350, 250},   // paralelo_fuera
   {50, 100, 400, 100},    // sobre_arista
   {250, 50, 350, 150},    // toca_vertice
   {50, 50, 250, 250},     // por_vertice
   {200, 200, 200, 200},   // punto
   {0, 150, 400, 250},     // antihorario
   {150, 50, 150, 250},    // giro_cero
};

static void pon_codigo(int familia, uint32_t numero, Ejercicio &e)
{
   e.familia = familia;
   e.numero = numero;
   std::snprintf(e.codigo, sizeof e.codigo, "%s-%lu", FAMILIAS[familia].nombre, (unsigned long)numero);
}

// The family "cualquiera" stands for with number n, the others as they
// are; -1 for none.
static int familia_del_numero(int familia, uint32_t numero)
{
   if (familia == FAMILIA_CUALQUIERA)
      return familia_de_cualquiera(numero);
   return (familia >= 0 && familia < NUM_FAMILIAS) ? familia : -1;
}

// ---------------------------------------------------------------------------
// Public functions

int familia_de_nombre(const char *nombre)
{
   if (nombre == nullptr)
      return -1;
   for (int f = 0; f <= NUM_FAMILIAS; f++)
      if (std::strcmp(nombre, FAMILIAS[f].nombre) == 0)
         return f;
   return -1;
}

const char *nombre_de_familia(int f)
{
   return (f >= 0 && f <= NUM_FAMILIAS) ? FAMILIAS[f].nombre : nullptr;
}

const char *descripcion_de_familia(int f)
{
   return (f >= 0 && f <= NUM_FAMILIAS) ? FAMILIAS[f].descripcion : nullptr;
}

int familia_de_cualquiera(uint32_t numero)
{
   return (int)(numero % NUM_FAMILIAS);
}

int lee_codigo_ejercicio(const char *codigo, int &familia, uint32_t &numero)
{
   if (codigo == nullptr)
      return 0;
   const char *guion = std::strchr(codigo, '-');
   if (guion == nullptr || guion == codigo || guion - codigo >= 32)
      return 0;
   char nombre[32];
   std::memcpy(nombre, codigo, (size_t)(guion - codigo));
   nombre[guion - codigo] = '\0';
   int f = familia_de_nombre(nombre);
   const char *cifras = guion + 1;
   if (f < 0 || cifras[0] < '0' || cifras[0] > '9' || (cifras[0] == '0' && cifras[1] != '\0'))
      return 0;
   uint64_t n = 0;
   for (const char *c = cifras; *c != '\0'; c++) {
      if (*c < '0' || *c > '9')
         return 0;
      n = 10 * n + (uint64_t)(*c - '0');
      if (n > UINT32_MAX)
         return 0;
   }
   familia = f;
   numero = (uint32_t)n;
   return 1;
}

int ejercicio_de_reserva(int familia, uint32_t numero, Ejercicio &e)
{
   familia = familia_del_numero(familia, numero);
   if (familia < 0)
      return 0;
   Punto v[MAX_LADOS];
   int k = 4;
   for (int i = 0; i < k; i++)
      v[i] = CUADRADO[i];
   if (familia == FAMILIA_ANTIHORARIO)
      invierte(v, k);
   if (familia == FAMILIA_GIRO_CERO)
      k = pon_vertice_tras(v, k, 0, Punto{200, 100});
   pon_poligono(v, k, e.p);
   e.x0 = RESERVA[familia].x0;
   e.y0 = RESERVA[familia].y0;
   e.x1 = RESERVA[familia].x1;
   e.y1 = RESERVA[familia].y1;
   e.reserva = 1;
   pon_codigo(familia, numero, e);
   return 1;
}

int genera_ejercicio(int familia, uint32_t numero, Ejercicio &e)
{
   familia = familia_del_numero(familia, numero);
   if (familia < 0)
      return 0;
   Azar a = azar_de(familia, numero);
   for (int intento = 0; intento < MAX_INTENTOS; intento++) {
      dibuja_candidato(familia, a, e);
      if (cumple_familia(familia, e)) {
         e.reserva = 0;
         pon_codigo(familia, numero, e);
         return 1;
      }
   }
   return ejercicio_de_reserva(familia, numero, e);
}

int texto_de_ejercicio(const Ejercicio &e, char *destino, int cap)
{
   int n = entradas_poligono(e.p);
   int usado = std::snprintf(destino, cap > 0 ? (size_t)cap : 0, "%d\n", n);
   for (int i = 0; i < n + 2 && usado >= 0 && usado < cap; i++) {
      int32_t x = (i < n) ? e.p.x[i] : (i == n ? e.x0 : e.x1);
      int32_t y = (i < n) ? e.p.y[i] : (i == n ? e.y0 : e.y1);
      usado += std::snprintf(destino + usado, (size_t)(cap - usado), "%d %d\n", (int)x, (int)y);
   }
   if (usado < 0 || usado >= cap) {
      if (cap > 0)
         destino[0] = '\0';
      return -1;
   }
   return usado;
}
