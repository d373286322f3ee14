// The tool's step-by-step report (see explicacion.h). Texts are code page 437
// bytes, as everywhere in the system; salida.h turns them into the console's
// character set.

#include "app/cli/explicacion.h"

#include "app/nucleo/convexo.h"
#include "app/cli/salida.h"
#include "geometria/escalar.h"

// ---------------------------------------------------------------------------
// Internal helpers

// Room for one float written by texto_real.
struct Real {
   char t[32];
};

static Real real(float v)
{
   Real r;
   texto_real(v, r.t, sizeof r.t);
   return r;
}

static const char *texto_giro(float giro)
{
   if (giro > 0) return "+1";
   if (giro < 0) return "-1";
   return "0";
}

// 1 when the last entry repeats the first.
static int cerrado(const Poligono &p)
{
   int n = p.num_vertices;
   return n >= 2 && p.x[n - 1] == p.x[0] && p.y[n - 1] == p.y[0];
}

// The vertex at which edge e turns: its end vertex, or vertex 0 when the end
// is the closing repeat of the first.
static int vertice_del_giro(const Poligono &p, int e)
{
   int j = e + 1;
   if (j == p.num_vertices - 1 && cerrado(p)) return 0;
   return j;
}

// 1 when edge e joins two equal entries: it has no direction, its turn is 0
// and its normal (0, 0).
static int sin_longitud(const Poligono &p, int e)
{
   return p.x[e] == p.x[e + 1] && p.y[e] == p.y[e + 1];
}

// First non-zero turn sign in edge order (0 when there is none), and the edge
// that gives it in `arista`.
static float giro_referencia(const Poligono &p, int &arista)
{
   MarcoArista m;
   for (int e = 0; e + 1 < p.num_vertices; e++) {
      marco_arista(p, e, m);
      if (m.giro != 0) {
         arista = e;
         return m.giro;
      }
   }
   arista = -1;
   return 0;
}

// The first edge e >= 1 whose turn is non-zero and differs from the
// reference sign, or -1.
static int arista_cambio_giro(const Poligono &p)
{
   int primera;
   float ref = giro_referencia(p, primera);
   MarcoArista m;
   for (int e = 1; e + 1 < p.num_vertices; e++) {
      marco_arista(p, e, m);
      if (m.giro != 0 && m.giro != ref) return e;
   }
   return -1;
}

// ---------------------------------------------------------------------------
// Public functions

const char *motivo_no_convexo(const Poligono &p)
{
   int primera;
   if (p.num_vertices < 4)
      return texto_propio("menos de 4 entradas, tres v\x82rtices y la repetici\xA2n del primero:"
                          " no encierra ning\xA3n \xA0rea");
   if (giro_referencia(p, primera) == 0)
      return texto_propio("ning\xA3n giro es distinto de 0: no encierra ning\xA3n \xA0rea");
   return texto_propio("la prueba de convexidad lo rechaza");
}

int vertice_cambio_giro(const Poligono &p)
{
   int e = arista_cambio_giro(p);
   return e < 0 ? -1 : vertice_del_giro(p, e);
}

void explica_poligono(const char *nombre, const Poligono &p, int convexo)
{
   int n = p.num_vertices;
   int aristas = n > 1 ? n - 1 : 0;
   informa("Fichero: %s", nombre);
   informa_blanco();
   informa("Pol\xA1gono: %d entrada%s, %d arista%s", n, n == 1 ? "" : "s", aristas, aristas == 1 ? "" : "s");
   for (int i = 0; i < n; i++) {
      if (i == n - 1 && cerrado(p))
         informa("  v%d = (%d, %d), repite v0", i, p.x[i], p.y[i]);
      else
         informa("  v%d = (%d, %d)", i, p.x[i], p.y[i]);
   }
   if (n >= 2 && !cerrado(p))
      informa("  Aviso: la \xA3ltima entrada no repite la primera; el contorno queda abierto"
              " entre v%d y v0.", n - 1);
   informa_blanco();
   informa("Giros (lado de la arista en que cae el v\x82rtice que la sigue):");
   MarcoArista m;
   for (int e = 0; e < aristas; e++) {
      marco_arista(p, e, m);
      if (sin_longitud(p, e))
         informa("  arista %d (v%d-v%d), de longitud 0: giro 0", e, e, e + 1);
      else
         informa("  arista %d (v%d-v%d): giro %s", e, e, e + 1, texto_giro(m.giro));
   }
   int primera;
   float ref = giro_referencia(p, primera);
   int cambio = arista_cambio_giro(p);
   if (ref == 0)
      informa("Orientaci\xA2n: indefinida (ning\xA3n giro distinto de 0)");
   else if (cambio >= 0)
      informa("Orientaci\xA2n: indefinida (los giros cambian de signo)");
   else if (ref > 0)
      informa("Orientaci\xA2n: sentido horario en el lienzo (y hacia abajo), giros +1");
   else
      informa("Orientaci\xA2n: sentido antihorario en el lienzo (y hacia abajo), giros -1");
   if (convexo) {
      informa("Convexo: s\xA1");
   } else if (cambio >= 0) {
      int v = vertice_del_giro(p, cambio);
      marco_arista(p, cambio, m);
      informa("Convexo: no; el giro cambia de signo en v%d = (%d, %d): la arista %d da %s"
              " y la arista %d, la primera con giro, da %s",
              v, p.x[v], p.y[v], cambio, texto_giro(m.giro), primera, texto_giro(ref));
   } else {
      informa("Convexo: no (%s)", motivo_no_convexo(p));
   }
}

void explica_recorte(const Poligono &p, int x0, int y0, int x1, int y1, const ResultadoRecorte &r)
{
   informa_blanco();
   informa("Segmento: P0 = (%d, %d), P1 = (%d, %d), D = P1 - P0 = (%lld, %lld)",
           x0, y0, x1, y1, (long long)x1 - x0, (long long)y1 - y0);
   informa_blanco();
   informa("Cyrus-Beck, arista por arista (tE = 0 y tL = 1 al empezar):");
   float tE = 0.0f, tL = 1.0f;
   int parada = -1;   // edge at which the loop stopped
   for (int e = 0; e < r.num_aristas; e++) {
      const DetalleArista &a = r.arista[e];
      informa("  Arista %d: v%d (%d, %d) -> v%d (%d, %d)",
              e, e, p.x[e], p.y[e], e + 1, p.x[e + 1], p.y[e + 1]);
      if (a.clase == ARISTA_NO_EXAMINADA) {
         informa("    no se examina: el bucle par\xA2 en la arista %d", parada);
         continue;
      }
      informa("    normal interior N = (%s, %s)", real(a.normal_x).t, real(a.normal_y).t);
      MarcoArista m;
      marco_arista(p, e, m);
      if (sin_longitud(p, e))
         informa("    (arista de longitud 0: sin direcci\xA2n, su normal es (0, 0) y cuenta como"
                 " paralela y por dentro)");
      else if (m.giro == 0)
         informa("    (giro 0, el v\x82rtice siguiente cae sobre su recta: la normal sigue"
                 " la orientaci\xA2n del pol\xA1gono)");
      informa("    punto medio M = (%s, %s)", real(a.medio_x).t, real(a.medio_y).t);
      informa("    D\xFAN = %s, (P0 - M)\xFAN = %s", real(a.den).t, real(a.num).t);
      switch (a.clase) {
      case ARISTA_ENTRA:
         tE = maximo(a.t, tE);
         informa("    t = -(P0 - M)\xFAN / D\xFAN = %s; D\xFAN > 0, entra: tE = m\xA0x(t, tE) = %s",
                 real(a.t).t, real(tE).t);
         break;
      case ARISTA_SALE:
         tL = minimo(a.t, tL);
         informa("    t = -(P0 - M)\xFAN / D\xFAN = %s; D\xFAN < 0, sale: tL = m\xA1n(t, tL) = %s",
                 real(a.t).t, real(tL).t);
         break;
      case ARISTA_PARALELA_DENTRO:
         informa("    D\xFAN = 0: paralelo a la arista, y (P0 - M)\xFAN >= 0: del lado de dentro; sigue");
         break;
      case ARISTA_PARALELA_FUERA:
         informa("    D\xFAN = 0: paralelo a la arista, y (P0 - M)\xFAN < 0: del lado de fuera;"
                 " el segmento queda fuera y el bucle para");
         parada = e;
         break;
      default:
         break;
      }
   }
   informa_blanco();
   informa("tE = %s, tL = %s", real(r.tE).t, real(r.tL).t);
   // Pixel positions only when they are drawn: outside [0, 1] a parameter can
   // be huge, and so can PE or PL.
   if (r.dentro) {
      informa("PE = P0 + tE\xFA" "D = (%s, %s), en p\xA1xeles (%d, %d)",
              real(r.PE_x).t, real(r.PE_y).t, trunca_coordenada(r.PE_x), trunca_coordenada(r.PE_y));
      informa("PL = P0 + tL\xFA" "D = (%s, %s), en p\xA1xeles (%d, %d)",
              real(r.PL_x).t, real(r.PL_y).t, trunca_coordenada(r.PL_x), trunca_coordenada(r.PL_y));
   } else {
      informa("PE = P0 + tE\xFA" "D = (%s, %s)", real(r.PE_x).t, real(r.PE_y).t);
      informa("PL = P0 + tL\xFA" "D = (%s, %s)", real(r.PL_x).t, real(r.PL_y).t);
   }
   if (r.dentro && r.tE == 0.0f && r.tL == 1.0f) {
      informa("Veredicto: tE = 0 y tL = 1, todo el segmento est\xA0 dentro del pol\xA1gono (amarillo);"
              " los tramos de fuera miden 0 y se dibujan igual (magenta).");
   } else if (r.dentro) {
      informa("Veredicto: tE < tL, una parte del segmento est\xA0 dentro del pol\xA1gono:"
              " de PE a PL (amarillo); de P0 a PE y de PL a P1, fuera (magenta).");
   } else if (parada >= 0) {
      informa("Veredicto: el segmento no corta el pol\xA1gono: es paralelo a la arista %d"
              " y queda fuera de ella (todo en azul).", parada);
   } else if (r.num_aristas == 0) {
      informa("Veredicto: el pol\xA1gono no tiene aristas (todo en azul).");
   } else {
      informa("Veredicto: tE >= tL, el segmento no corta el pol\xA1gono (todo en azul).");
   }
}
