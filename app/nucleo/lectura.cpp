// The reader of the polygon file (see lectura.h): a byte-at-a-time walk of
// the "%i" grammar that can stop and go on at any byte, so that the same
// code reads a memory buffer, a stream in pieces, or an input too long to
// hold.

#include "app/nucleo/lectura.h"

#include <cerrno>    // Required for: errno, EINTR
#include <cstdio>    // Required for: snprintf()
#include <cstring>   // Required for: memset(), memcpy()
#include <unistd.h>  // Required for: read()

// ---------------------------------------------------------------------------
// Constants

// Where in a token the reader stands.
enum EstadoLector {
   ENTRE_TOKENS,   // skipping white space before the next number
   TRAS_SIGNO,     // at the first byte of a number, its sign (if any) taken
   TRAS_CERO,      // a leading 0 taken: x/X makes it hexadecimal, else octal
   EN_CIFRAS,      // digits of the number's base
   EN_PALABRA      // taking the rest of a word for the report, then done
};

// Magnitudes beyond 2^31 are too large anyway; the accumulator stops there.
static const int64_t TOPE_MAGNITUD = (int64_t)1 << 31;

// State of a reading in progress: the input may come in pieces of any size
// (lector_trozo), so that a file of any length is read in constant memory
// and the reader stops taking bytes as soon as the outcome is known.
struct LectorPoligono {
   LecturaPoligono r;
   ModoLectura modo;
   int estado;              // where in a token the reader stands (EstadoLector)
   int terminado;           // 1 once the outcome is known
   int64_t linea, columna;  // of the next byte
   int numero;              // index of the number being read: 0 the count, then x, y...
   int negativo, base;
   int64_t magnitud;        // capped just above 2^31
   int largo;               // bytes in r.palabra
   FalloLectura pendiente;  // the outcome once the word at hand is complete
};

// ---------------------------------------------------------------------------
// Internal helpers

static bool es_blanco(int c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Value of a digit in base 16, or 99 for a byte that is not one.
static int valor_digito(int c)
{
   if (c >= '0' && c <= '9') return c - '0';
   if (c >= 'a' && c <= 'f') return c - 'a' + 10;
   if (c >= 'A' && c <= 'F') return c - 'A' + 10;
   return 99;
}

// Appends byte c to the word at hand while there is room; a NUL byte, which
// the text could not carry, is kept as the four characters \x00. false when
// it did not fit.
static bool anota(LectorPoligono &l, int c)
{
   const int cap = (int)sizeof l.r.palabra - 1;
   int ocupa = (c == 0) ? 4 : 1;
   if (l.largo + ocupa > cap) return false;
   if (c == 0)
      memcpy(l.r.palabra + l.largo, "\\x00", 4);
   else
      l.r.palabra[l.largo] = (char)c;
   l.largo += ocupa;
   l.r.palabra[l.largo] = '\0';
   return true;
}

// Index of the file's last number: the count, 2 per vertex, 4 endpoint values.
static int64_t ultimo_numero(const LectorPoligono &l)
{
   return 2 * l.r.cuenta + 4;
}

// Complete pairs read in the part of the file (vertices or endpoints) that
// the number with index `numero` belongs to.
static int pares_de(const LectorPoligono &l)
{
   if (l.numero == 0) return 0;
   int64_t k = l.numero - 1;
   if (k < 2 * l.r.cuenta) return (int)(k / 2);
   return (int)((k - 2 * l.r.cuenta) / 2);
}

static void termina(LectorPoligono &l, FalloLectura fallo)
{
   l.r.fallo = fallo;
   l.r.pares_leidos = (fallo == LECTURA_BIEN) ? 2 : pares_de(l);
   l.terminado = 1;
}

// Data ended where the number with the current index was due.
static void falta_dato(LectorPoligono &l)
{
   l.r.linea = l.linea;
   l.r.columna = l.columna;
   l.r.palabra[0] = '\0';
   if (l.numero == 0)
      termina(l, LECTURA_VACIO);
   else if (l.numero <= 2 * l.r.cuenta)
      termina(l, LECTURA_FALTAN_VERTICES);
   else
      termina(l, LECTURA_FALTAN_EXTREMOS);
}

// Keeps a value read for the number with the current index; false when it
// ends the reading (a count out of range).
static bool guarda(LectorPoligono &l, int32_t v)
{
   if (l.numero == 0) {
      l.r.cuenta = v;
      if (v > MAX_VERTICES) { termina(l, LECTURA_DEMASIADOS); return false; }
      if (v < 0) { termina(l, LECTURA_CUENTA_NEGATIVA); return false; }
      l.r.poligono.num_vertices = v;
      return true;
   }
   int64_t k = l.numero - 1;
   if (k < 2 * l.r.cuenta) {
      if (k % 2 == 0) l.r.poligono.x[k / 2] = v;
      else l.r.poligono.y[k / 2] = v;
   } else {
      l.r.extremo[k - 2 * l.r.cuenta] = v;
   }
   return true;
}

// The number at hand has ended before byte c (-1: the input's end), which
// is not taken. Decides what follows.
static void fin_de_numero(LectorPoligono &l, int c)
{
   bool ultimo = (l.numero == ultimo_numero(l));
   bool pegado = (c >= 0 && !es_blanco(c));
   // "12abc" or "08": a number and junk, or 0 and 8, where a word is due.
   if (l.modo == LECTURA_PALABRA_ENTERA && !ultimo && pegado) {
      l.pendiente = LECTURA_NO_ENTERO;
      l.estado = EN_PALABRA;
      return;
   }
   int64_t v = l.negativo ? -l.magnitud : l.magnitud;
   bool grande = v > INT32_MAX || v < INT32_MIN;
   if (ultimo) {
      // The word after the last number is kept whole, as the report shows it.
      if (!grande) guarda(l, (int32_t)v);
      l.pendiente = grande ? LECTURA_NUMERO_GRANDE : LECTURA_BIEN;
      l.estado = EN_PALABRA;
      return;
   }
   if (grande) {
      // A count beyond 32 bits is still a count out of range.
      if (l.numero == 0)
         termina(l, l.negativo ? LECTURA_CUENTA_NEGATIVA : LECTURA_DEMASIADOS);
      else
         termina(l, LECTURA_NUMERO_GRANDE);
      return;
   }
   if (!guarda(l, (int32_t)v)) return;
   l.numero++;
   l.estado = ENTRE_TOKENS;
}

// Takes byte c, at (linea, columna), in the current state; false when c is
// left for the next state (or for nobody, once the outcome is known). White
// space between tokens and the digits of a number never come here:
// lector_trozo walks them.
static bool toma(LectorPoligono &l, int c, int64_t linea, int64_t columna)
{
   switch (l.estado) {
   case ENTRE_TOKENS:   // the first byte of a token
      l.r.linea = linea;
      l.r.columna = columna;
      l.r.palabra[0] = '\0';
      l.largo = 0;
      l.negativo = 0;
      l.magnitud = 0;
      l.estado = TRAS_SIGNO;
      if (c == '+' || c == '-') {
         l.negativo = (c == '-');
         anota(l, c);
         return true;
      }
      return false;
   case TRAS_SIGNO:
      if (c < '0' || c > '9') {
         l.pendiente = LECTURA_NO_ENTERO;
         l.estado = EN_PALABRA;
         return false;
      }
      anota(l, c);
      if (c == '0') {
         l.estado = TRAS_CERO;
      } else {
         l.base = 10;
         l.magnitud = c - '0';
         l.estado = EN_CIFRAS;
      }
      return true;
   case TRAS_CERO:
      // "0x" with no hexadecimal digit after it reads as 0, as with fscanf.
      l.estado = EN_CIFRAS;
      if (c == 'x' || c == 'X') {
         l.base = 16;
         anota(l, c);
         return true;
      }
      l.base = 8;
      return false;
   case EN_CIFRAS:   // the first byte that is no digit of the base
      fin_de_numero(l, c);
      return false;
   default:   // EN_PALABRA
      if (es_blanco(c) || !anota(l, c)) {
         termina(l, l.pendiente);
         return false;
      }
      return true;
   }
}

// ---------------------------------------------------------------------------
// The reading in pieces

// Starts a reading into `l` (large: keep it off the stack).
static void lector_empieza(LectorPoligono &l, ModoLectura modo)
{
   memset(&l, 0, sizeof l);
   l.modo = modo;
   l.estado = ENTRE_TOKENS;
   l.linea = l.columna = 1;
   l.r.linea = l.r.columna = 1;
   l.r.cuenta = -1;
   l.r.fallo = LECTURA_VACIO;
}

// Takes the next `n` bytes of the input; returns how many it used, which is
// fewer than n only once the outcome is known (lector_terminado).
static size_t lector_trozo(LectorPoligono &l, const char *bytes, size_t n)
{
   const unsigned char *b = (const unsigned char *)bytes;
   // The position is kept here while the piece is walked, and in l between
   // pieces.
   int64_t linea = l.linea, columna = l.columna;
   const int cap = (int)sizeof l.r.palabra - 1;
   size_t i = 0;
   while (i < n && !l.terminado) {
      // White space between tokens and the digits of numbers are nearly all
      // of a file: walked here without the state machine.
      if (l.estado == ENTRE_TOKENS) {
         while (i < n && es_blanco(b[i])) {
            if (b[i] == '\n') {
               linea++;
               columna = 1;
            } else {
               columna++;
            }
            i++;
         }
      } else if (l.estado == EN_CIFRAS) {
         int64_t magnitud = l.magnitud;
         int base = l.base, largo = l.largo;
         while (i < n) {
            int d = valor_digito(b[i]);
            if (d >= base) break;
            magnitud = magnitud * base + d;
            if (magnitud > TOPE_MAGNITUD) magnitud = TOPE_MAGNITUD + 1;
            if (largo < cap) l.r.palabra[largo++] = (char)b[i];
            columna++;
            i++;
         }
         l.r.palabra[largo] = '\0';
         l.magnitud = magnitud;
         l.largo = largo;
      }
      if (i == n) break;
      int c = b[i];
      if (toma(l, c, linea, columna)) {
         if (c == '\n') {
            linea++;
            columna = 1;
         } else {
            columna++;
         }
         i++;
      }
   }
   l.linea = linea;
   l.columna = columna;
   return i;
}

// 1 once the outcome is known and no more bytes are wanted.
static int lector_terminado(const LectorPoligono &l)
{
   return l.terminado;
}

// The input has ended: settles the outcome in l.r.
static void lector_fin(LectorPoligono &l)
{
   if (l.terminado) return;
   if (l.estado == TRAS_CERO || l.estado == EN_CIFRAS) fin_de_numero(l, -1);
   if (l.terminado) return;
   switch (l.estado) {
   case ENTRE_TOKENS: falta_dato(l); break;
   case TRAS_SIGNO: termina(l, LECTURA_NO_ENTERO); break;
   default: termina(l, l.pendiente); break;
   }
}

// ---------------------------------------------------------------------------
// Public functions

void lee_poligono_texto(const char *bytes, size_t n, ModoLectura modo, LecturaPoligono &r)
{
   static LectorPoligono l;   // some 4 kB: kept off the stack
   lector_empieza(l, modo);
   lector_trozo(l, bytes, n);
   lector_fin(l);
   r = l.r;
}

// Reads the list through `lee` (bytes into the buffer: how many, 0 at the
// end, -1 on a read error) until the reader has what it needs; 0 after a
// read error, with errno as the read left it.
template <class Lee>
static int lee_por_trozos(ModoLectura modo, LecturaPoligono &r, Lee lee)
{
   static LectorPoligono l;   // some 4 kB: kept off the stack
   lector_empieza(l, modo);
   char trozo[16384];
   int ok = 1;
   while (!lector_terminado(l)) {
      long n = lee(trozo, sizeof trozo);
      if (n < 0) {
         ok = 0;
         break;
      }
      if (n == 0) break;
      lector_trozo(l, trozo, (size_t)n);
   }
   const int e = errno;
   lector_fin(l);
   r = l.r;
   errno = e;
   return ok;
}

int lee_poligono_fichero(FILE *f, ModoLectura modo, LecturaPoligono &r)
{
   // A short fread is the end or an error: no fread after it (a terminal
   // would wait for more).
   int queda = 1;   // 1 more to read, 0 the end, -1 a read error
   return lee_por_trozos(modo, r, [f, &queda](char *trozo, size_t cap) -> long {
      if (queda <= 0) return queda;
      size_t n = fread(trozo, 1, cap, f);
      if (n < cap) queda = ferror(f) ? -1 : 0;
      return n > 0 ? (long)n : queda;
   });
}

int lee_poligono_descriptor(int fd, ModoLectura modo, LecturaPoligono &r)
{
   return lee_por_trozos(modo, r, [fd](char *trozo, size_t cap) -> long {
      for (;;) {
         ssize_t n = read(fd, trozo, cap);
         if (n < 0 && errno == EINTR) continue;
         return n < 0 ? -1 : (long)n;
      }
   });
}

// The words of each fault, in FalloLectura's order: before the file's own
// word (a format that may say the count and then the pairs read, in that
// order), after it (a format that may say the largest count), and whether
// the word stands between them.
struct TextosFallo {
   FalloLectura fallo;
   const char *antes;
   const char *despues;
   int con_palabra;
};
static constexpr TextosFallo TEXTOS_FALLO[] = {
   {LECTURA_BIEN, "", "", 0},
   {LECTURA_VACIO, "el fichero est\xA0 vac\xA1o: no tiene ning\xA3n n\xA3mero", "", 0},
   {LECTURA_NO_ENTERO, "\"", "\" no es un n\xA3mero entero", 1},
   {LECTURA_FALTAN_VERTICES, "faltan v\x82rtices: la cuenta dice %lld y el fichero acaba tras %d pares", "", 0},
   {LECTURA_FALTAN_EXTREMOS,
    "faltan los extremos del segmento: tras los %lld v\x82rtices hacen falta 2 pares y hay %d", "", 0},
   {LECTURA_DEMASIADOS, "la cuenta de v\x82rtices es ", "; el m\xA0ximo es %d", 1},
   {LECTURA_CUENTA_NEGATIVA, "la cuenta de v\x82rtices es ", "; no puede ser negativa", 1},
   {LECTURA_NUMERO_GRANDE, "el n\xA3mero ", " es demasiado grande: ha de estar entre -2147483648 y 2147483647", 1},
};
constexpr bool textos_en_orden()
{
   int n = (int)(sizeof TEXTOS_FALLO / sizeof TEXTOS_FALLO[0]);
   for (int i = 0; i < n; i++)
      if (TEXTOS_FALLO[i].fallo != i) return false;
   return n == LECTURA_NUMERO_GRANDE + 1;
}
static_assert(textos_en_orden(), "a text for every fault, in FalloLectura's order");

void texto_fallo_lectura(const LecturaPoligono &r, TextoFalloLectura &t)
{
   t.antes[0] = t.palabra[0] = t.despues[0] = '\0';
   if (r.fallo < LECTURA_BIEN || r.fallo > LECTURA_NUMERO_GRANDE)
      return;
   const TextosFallo &x = TEXTOS_FALLO[r.fallo];
   // Formats from the table above only; a format that says fewer numbers
   // than it is given leaves the rest unread.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
   std::snprintf(t.antes, sizeof t.antes, x.antes, (long long)r.cuenta, r.pares_leidos);
   std::snprintf(t.despues, sizeof t.despues, x.despues, MAX_VERTICES);
#pragma GCC diagnostic pop
   if (x.con_palabra) {
      static_assert(sizeof t.palabra == sizeof r.palabra, "the word fits as the reader keeps it");
      std::memcpy(t.palabra, r.palabra, sizeof t.palabra);
      t.palabra[sizeof t.palabra - 1] = '\0';
   }
}

int fallo_con_lugar(const LecturaPoligono &r)
{
   return r.fallo != LECTURA_BIEN && r.fallo != LECTURA_VACIO;
}
