// Frame angles and inward normals without trigonometry, bit for bit those of
// the maths library's formula (normales.h).
//
// Every step is an IEEE double operation (+, -, *, /, sqrt, rounding to
// float): the same bits on every target that evaluates doubles as doubles
// (FLT_EVAL_METHOD 0: x86-64's SSE2, WebAssembly) with no fused multiply-add
// (-ffp-contract=off). Elsewhere the library's formula is used throughout.
//
// The angle. theta = atan2(dy, dx) is reduced to alpha = atan2(|dy|, |dx|)
// in [0, pi/2], and alpha to K + atan(u) with |u| <= tan(pi/8):
//   alpha <= pi/8:        K = 0,    u = |dy| / |dx|
//   pi/8 < alpha < 3pi/8: K = pi/4, u = (|dy| - |dx|) / (|dy| + |dx|)
//   alpha >= 3pi/8:       K = pi/2, u = -|dx| / |dy|
// (the zone is chosen against tan(pi/8) and tan(3pi/8) in double: on either
// side of a boundary |u| <= tan(pi/8) (1 + 2^-52), inside the fit). For
// dx < 0, theta's magnitude is pi - alpha; dy < 0 turns its sign. Numerator
// and denominator are integers below 2^35, exact in double: u is rounded
// once. atan(u) = u + u z P(z), z = u^2, with P a degree-10 fit of
// (atan(sqrt z)/sqrt z - 1)/z on [0, 0.17158] (Chebyshev, mpmath; relative
// error of atan(u) below 2^-56.8 with the double coefficients).
//
// Error of theta. Writing theta = th + tl (th the double, tl what it drops):
// K + (+-r) is summed exactly (Fast2Sum: |K| >= pi/4 > |r|, or K = 0), K's
// tail added to tl. So th + tl is off theta only by r's error and by
// the roundings of K's tail (below 2^-100):
//   u rounded:         2^-53 |u|, and |u| <= 1.06 |atan u| for |u| <= tan(pi/8);
//   the fit:           2^-56.8 |atan u|;
//   the evaluation:    z, u z and the Horner steps (P near -1/3, each step
//                      shrinking by z <= 0.172) give u z P within 5 * 2^-53
//                      of its size, which is below 0.058 |u|; the last sum
//                      rounds once (2^-53 |r|).
// In all below 2.6 * 2^-53 |r| (measured against quad precision on every
// direction up to 1000 and 3 million random 32-bit edges: 1.97 * 2^-53):
// E_theta = 2^-49 |r| + 2^-98 bounds it with a margin of six.
//
// The float angle a = -round(theta') of the library's theta', which is
// within 2^-47 |theta| of theta (16 units in the last place; glibc and musl
// promise 1 or 2). Rounding to float is monotonic: if th - B and th + B round
// to the same float, every number between them does, theta' and -a included,
// as long as [th - B, th + B] holds theta' after the double rounding of the
// two ends. B = 2^-45 |th| + 2^-49 |r| covers r's error, the library's
// error, tl (below 2^-51 |th|: the Fast2Sum's error is below 2^-53 |th|,
// K's tail below 2^-53 |K| <= 2^-52 |th|, and with it the roundings of
// E_theta's 2^-98, for K != 0 means |th| >= pi/8) and the two ends' own
// rounding (2^-53 |th| each) twice over.
// theta = 0 (dy = 0 < dx) is exact: th = +0, B = 0, and -(float)th = -0.0f
// as the formula gives.
//
// The normal. fi is computed as the formula does, from a. With phi = fi -
// giro pi/2 (pi/2 as a real), the normal is giro (-sin phi, cos phi), and
// phi = theta + delta with delta small: |fi - (giro MEDIO_PI - a)| <= 2^-22
// (|fi| < 8), |a + theta| <= 2^-23 + 2^-47 pi, |MEDIO_PI - pi/2| < 2^-53, so
// |delta| < 2^-21. Then, with C = dx/|d|, S = dy/|d| (cos and sin of theta),
//   sin phi = S cos delta + C sin delta,  cos phi = C cos delta - S sin delta,
// and cos delta = 1 - delta^2/2, sin delta = delta drop below 2^-88 and
// 2^-65. delta itself comes out to E_theta plus 2^-70, without rounding
// its terms:
//   delta = e1 - giro * (pi/2's tail) - (a + th) - tl + (th + tl - theta)
// where s = giro MEDIO_PI - a is summed with its exact error (TwoSum), e1 =
// (fi - s) - err is fi's rounding (fi - s exact: fi is s rounded to float,
// Sterbenz), and a + th is exact (a is within 2^-23 of -th relative, Sterbenz).
// The components' error, with M = |S| + |C delta| for x (|C| + |S delta| for
// y): C and S within 2^-51 relative (two squares, a sum, sqrt, a division),
// the products and the sum within 3 * 2^-53 of M, the library's cos or sin
// within 2^-47 |v|, the two ends' rounding 2^-53 |v|, and |v| <= M (1 + 2^-42):
// below 2^-46 M + E_theta + 2^-70 + 2^-65, bounded by
//   B = 2^-45 M + E_theta + 2^-64.
// The same monotonic test as the angle's then picks the float; a component
// that is never 0 (cos or sin of a float fi, never a multiple of pi/2) is not
// taken as 0 either.
#include "app/nucleo/normales.h"

#include <cfloat>    // Required for: FLT_EVAL_METHOD
#include <cmath>     // Required for: std::atan2(), std::cos(), std::sin(), std::fabs(), std::sqrt()

#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
#define NORMALES_SIN_TRIGONOMETRIA 1
#else
#define NORMALES_SIN_TRIGONOMETRIA 0
#endif

// The method's pi/2: the double nearest, as the formula has it.
static const double MEDIO_PI = 1.5707963267948966;

// The formula itself: the library's atan2, cos and sin.
static void formula_biblioteca(double dx, double dy, double giro, float &angulo, float &normal_x, float &normal_y)
{
   angulo = (float)(-std::atan2(dy, dx));
   float fi = (float)(giro * MEDIO_PI - (double)angulo);
   normal_x = (float)std::cos((double)fi);
   normal_y = (float)std::sin((double)fi);
}

#if NORMALES_SIN_TRIGONOMETRIA

// tan(pi/8) and tan(3 pi/8), the zones' boundaries.
static const double TAN_OCTAVO = 0x1.a827999fcef32p-2;
static const double TAN_TRES_OCTAVOS = 0x1.3504f333f9de6p+1;
// Multiples of pi as a double and the tail the double drops.
static const double CUARTO_PI = 0x1.921fb54442d18p-1, CUARTO_PI_BAJO = 0x1.1a62633145c07p-55;
static const double MEDIO_PI_BAJO = 0x1.1a62633145c07p-54;   // MEDIO_PI is the leading double
static const double TRES_CUARTOS_PI = 0x1.2d97c7f3321d2p+1, TRES_CUARTOS_PI_BAJO = 0x1.a79394c9e8a0ap-54;
static const double PI_ALTO = 0x1.921fb54442d18p+1, PI_BAJO = 0x1.1a62633145c07p-53;

// atan(u) = u + u z P(z), z = u^2: P's coefficients, from z^0 up.
static const double P0 = -0x1.5555555555555p-2, P1 = 0x1.999999999934bp-3, P2 = -0x1.2492492436180p-3,
                    P3 = 0x1.c71c7185386f1p-4, P4 = -0x1.745d0b27da190p-4, P5 = 0x1.3b1262f3a2b5bp-4,
                    P6 = -0x1.10fa76aa9b02cp-4, P7 = 0x1.dfe637a48099bp-5, P8 = -0x1.a0993ef875d4ap-5,
                    P9 = 0x1.4161b24be475bp-5, P10 = -0x1.3a2f1cc1ba3c5p-6;

// theta = atan2(dy, dx) as th + tl, and the polynomial's term r (whose error
// bounds theta's, E_theta). Branch-free, so that a loop of them vectorises.
__attribute__((always_inline)) static inline void arco_tangente(double dx, double dy, double &th, double &tl, double &r)
{
   double ax = std::fabs(dx), ay = std::fabs(dy);
   bool bajo = ay <= TAN_OCTAVO * ax;
   bool alto = !bajo & (ay >= TAN_TRES_OCTAVOS * ax);
   double diferencia = ay - ax, suma = ay + ax, menos_ax = -ax;
   double num = bajo ? ay : (alto ? menos_ax : diferencia);
   double den = bajo ? ax : (alto ? ay : suma);
   double u = num / den;
   double z = u * u;
   double p = P10;
   p = p * z + P9;
   p = p * z + P8;
   p = p * z + P7;
   p = p * z + P6;
   p = p * z + P5;
   p = p * z + P4;
   p = p * z + P3;
   p = p * z + P2;
   p = p * z + P1;
   p = p * z + P0;
   r = u + (u * z) * p;
   // alpha = K + r; for dx < 0 the magnitude is pi - alpha = (pi - K) - r.
   bool izquierda = dx < 0.0;
   double k_alto = bajo ? (izquierda ? PI_ALTO : 0.0)
                        : (alto ? MEDIO_PI : (izquierda ? TRES_CUARTOS_PI : CUARTO_PI));
   double k_bajo = bajo ? (izquierda ? PI_BAJO : 0.0)
                        : (alto ? MEDIO_PI_BAJO : (izquierda ? TRES_CUARTOS_PI_BAJO : CUARTO_PI_BAJO));
   double menos_r = -r;
   double rr = izquierda ? menos_r : r;
   double s = k_alto + rr;                 // Fast2Sum: |k_alto| >= |rr| or k_alto = 0
   double t = (rr - (s - k_alto)) + k_bajo;
   bool abajo = dy < 0.0;
   double menos_s = -s, menos_t = -t;
   th = abajo ? menos_s : s;
   tl = abajo ? menos_t : t;
}

// The float frame angle from th and r: *bien is 1 when it is surely the
// formula's.
__attribute__((always_inline)) static inline float angulo_flotante(double th, double r, bool &bien)
{
   double cota = std::fabs(th) * 0x1p-45 + std::fabs(r) * 0x1p-49;
   float bajo = (float)(th - cota), alto = (float)(th + cota);
   bien = (bajo == alto);
   return -(float)th;
}

// One float component v with its bound: *bien is 1 when it is surely the
// formula's (and not 0, which no component is).
__attribute__((always_inline)) static inline float componente(double v, double cota, bool &bien)
{
   float bajo = (float)(v - cota), alto = (float)(v + cota);
   bien = (bajo == alto) & (bajo != 0.0f);
   return (float)v;
}

// The angle and the normal of one direction; *bien 1 when all three floats
// are surely the formula's.
__attribute__((always_inline)) static inline void normal_rapida(double dx, double dy, double giro, float &angulo, float &normal_x,
                                 float &normal_y, bool &bien)
{
   double th, tl, r;
   arco_tangente(dx, dy, th, tl, r);
   bool bien_angulo, bien_x, bien_y;
   angulo = angulo_flotante(th, r, bien_angulo);

   // fi as the formula has it, s's rounding error exactly (TwoSum), fi's
   // rounding e1 exactly, a + th exactly.
   double g = giro * MEDIO_PI, a = (double)angulo;
   double s = g - a;
   float fi = (float)s;
   double s_menos_g = s - g;
   double error_s = (g - (s - s_menos_g)) + (-a - s_menos_g);
   double e1 = ((double)fi - s) - error_s;
   double delta = (e1 - giro * MEDIO_PI_BAJO) - ((a + th) + tl);

   double radio = std::sqrt(dx * dx + dy * dy);
   double c = dx / radio, sn = dy / radio;
   double cos_delta = 1.0 - 0.5 * (delta * delta);
   double vx = -giro * (sn * cos_delta + c * delta);
   double vy = giro * (c * cos_delta - sn * delta);
   double error_theta = std::fabs(r) * 0x1p-49 + 0x1p-98;
   double cota_x = (std::fabs(sn) + std::fabs(c * delta)) * 0x1p-45 + error_theta + 0x1p-64;
   double cota_y = (std::fabs(c) + std::fabs(sn * delta)) * 0x1p-45 + error_theta + 0x1p-64;
   normal_x = componente(vx, cota_x, bien_x);
   normal_y = componente(vy, cota_y, bien_y);
   bien = bien_angulo & bien_x & bien_y;
}

// The fast loop over n directions, bien[i] 1 where all three floats are
// surely the formula's. Inlined into one function per instruction set.
__attribute__((always_inline)) static inline void bloque_rapido(int n, const double *__restrict dx,
                                                                const double *__restrict dy,
                                                                const double *__restrict giro,
                                                                float *__restrict angulo, float *__restrict normal_x,
                                                                float *__restrict normal_y, int *__restrict bien)
{
   for (int i = 0; i < n; i++) {
      bool b;
      normal_rapida(dx[i], dy[i], giro[i], angulo[i], normal_x[i], normal_y[i], b);
      bien[i] = b;
   }
}

static void bloque_base(int n, const double *dx, const double *dy, const double *giro, float *angulo,
                        float *normal_x, float *normal_y, int *bien)
{
   bloque_rapido(n, dx, dy, giro, angulo, normal_x, normal_y, bien);
}

// On x86-64 the same loop with wider vectors where the processor has them:
// the same IEEE operations (no fused multiply-add: -ffp-contract=off), so
// the same bits, two or four times as many at once.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NORMALES_REPERTORIOS 1
__attribute__((target("avx2"))) static void bloque_avx2(int n, const double *dx, const double *dy,
                                                        const double *giro, float *angulo, float *normal_x,
                                                        float *normal_y, int *bien)
{
   bloque_rapido(n, dx, dy, giro, angulo, normal_x, normal_y, bien);
}

__attribute__((target("avx512f,avx512vl,avx512dq"))) static void bloque_avx512(int n, const double *dx,
                                                                              const double *dy,
                                                                              const double *giro, float *angulo,
                                                                              float *normal_x, float *normal_y,
                                                                              int *bien)
{
   bloque_rapido(n, dx, dy, giro, angulo, normal_x, normal_y, bien);
}

static int repertorio_del_procesador()
{
   __builtin_cpu_init();
   if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
       __builtin_cpu_supports("avx512dq"))
      return 2;
   return __builtin_cpu_supports("avx2") ? 1 : 0;
}
#else
#define NORMALES_REPERTORIOS 0
static int repertorio_del_procesador()
{
   return 0;
}
#endif

static void bloque(int repertorio, int n, const double *dx, const double *dy, const double *giro, float *angulo,
                   float *normal_x, float *normal_y, int *bien)
{
#if NORMALES_REPERTORIOS
   if (repertorio == 2)
      return bloque_avx512(n, dx, dy, giro, angulo, normal_x, normal_y, bien);
   if (repertorio == 1)
      return bloque_avx2(n, dx, dy, giro, angulo, normal_x, normal_y, bien);
#endif
   (void)repertorio;
   bloque_base(n, dx, dy, giro, angulo, normal_x, normal_y, bien);
}

#else
static int repertorio_del_procesador()
{
   return 0;
}
#endif

int repertorio_normales()
{
   static const int repertorio = repertorio_del_procesador();
   return repertorio;
}

float angulo_de_direccion(int64_t dx, int64_t dy)
{
#if NORMALES_SIN_TRIGONOMETRIA
   double th, tl, r;
   arco_tangente((double)dx, (double)dy, th, tl, r);
   bool bien;
   float angulo = angulo_flotante(th, r, bien);
   if (bien)
      return angulo;
#endif
   return (float)(-std::atan2((double)dy, (double)dx));
}

void normales_con_repertorio(int repertorio, int cuantas, const double *dx, const double *dy, const double *giro,
                             float *angulo, float *normal_x, float *normal_y)
{
   if (repertorio > repertorio_normales())
      repertorio = repertorio_normales();
#if NORMALES_SIN_TRIGONOMETRIA
   // In blocks: first every direction without a call (a loop that
   // vectorises), then the formula where the bounds did not decide.
   const int BLOQUE = 256;
   int bien[BLOQUE];
   for (int inicio = 0; inicio < cuantas; inicio += BLOQUE) {
      int n = (cuantas - inicio < BLOQUE) ? cuantas - inicio : BLOQUE;
      bloque(repertorio, n, dx + inicio, dy + inicio, giro + inicio, angulo + inicio, normal_x + inicio,
             normal_y + inicio, bien);
      for (int i = 0; i < n; i++) {
         if (!bien[i])
            formula_biblioteca(dx[inicio + i], dy[inicio + i], giro[inicio + i], angulo[inicio + i],
                               normal_x[inicio + i], normal_y[inicio + i]);
      }
   }
#else
   (void)repertorio;
   for (int i = 0; i < cuantas; i++)
      formula_biblioteca(dx[i], dy[i], giro[i], angulo[i], normal_x[i], normal_y[i]);
#endif
}

void normales_de_direcciones(int cuantas, const double *dx, const double *dy, const double *giro, float *angulo,
                             float *normal_x, float *normal_y)
{
   normales_con_repertorio(repertorio_normales(), cuantas, dx, dy, giro, angulo, normal_x, normal_y);
}
