// Checking reader of the polygon file (see comprobacion.h). The file is read
// byte by byte, as the loader reads it, and walked by the loader's own grammar
// for a number: white space, an optional sign, then 0x/0X and hexadecimal
// digits, 0 and octal digits, or decimal digits, up to the first character
// that is no digit of that base. Reading stops at the first fault, so an
// endless input (a device, a pipe) costs no memory.

#include "app/cli/comprobacion.h"

#include <cerrno>    // Required for: errno
#include <cstdint>
#include <cstdio>    // Required for: fopen(), fgetc(), ferror()
#include <cstring>   // Required for: memset()
#include <sys/stat.h> // Required for: fstat()

// ---------------------------------------------------------------------------
// Internal helpers

// Outcome of reading one number.
enum LecturaEntero { ENTERO_LEIDO, ENTERO_FIN, ENTERO_MALO, ENTERO_GRANDE };

// The open file, one byte of look-ahead, and the line and column (from 1, in
// bytes) of that byte.
struct Texto {
   FILE *f;
   int actual;          // the byte at the reading position, or -1 at the end
   int linea, columna;
};

static void avanza(Texto &t)
{
   if (t.actual == '\n') {
      t.linea++;
      t.columna = 1;
   } else if (t.actual >= 0) {
      t.columna++;
   }
   int c = fgetc(t.f);
   t.actual = (c == EOF) ? -1 : c;
}

static bool es_blanco(int c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Value of a digit in base 16, or 99 for a character that is not one.
static int valor_digito(int c)
{
   if (c >= '0' && c <= '9') return c - '0';
   if (c >= 'a' && c <= 'f') return c - 'a' + 10;
   if (c >= 'A' && c <= 'F') return c - 'A' + 10;
   return 99;
}

// Appends byte c to c.palabra while there is room; a NUL byte, which the
// text could not carry, is kept as the four characters \x00. false when
// it did not fit.
static bool anota(Comprobacion &c, int &largo, int byte)
{
   const int cap = (int)sizeof c.palabra - 1;
   int ocupa = (byte == 0) ? 4 : 1;
   if (largo + ocupa > cap) return false;
   if (byte == 0)
      memcpy(c.palabra + largo, "\\x00", 4);
   else
      c.palabra[largo] = (char)byte;
   largo += ocupa;
   c.palabra[largo] = '\0';
   return true;
}

// Takes the rest of the word at fault into c.palabra (a word is a run of
// non-blank bytes), at most as much as fits.
static void completa_palabra(Texto &t, Comprobacion &c, int &largo)
{
   while (t.actual >= 0 && !es_blanco(t.actual) && anota(c, largo, t.actual)) avanza(t);
}

// Reads the next number. `ultimo` is set for the file's last number, after
// which anything may follow. On any outcome but ENTERO_LEIDO the place of the
// fault is left in c (the end of the file for ENTERO_FIN) and the word there
// in c.palabra.
static LecturaEntero lee_entero(Texto &t, bool ultimo, Comprobacion &c, int64_t &valor)
{
   while (es_blanco(t.actual)) avanza(t);
   c.linea = t.linea;
   c.columna = t.columna;
   int largo = 0;
   c.palabra[0] = '\0';
   if (t.actual < 0) return ENTERO_FIN;

   bool negativo = false;
   if (t.actual == '+' || t.actual == '-') {
      negativo = (t.actual == '-');
      anota(c, largo, t.actual);
      avanza(t);
   }
   if (t.actual < '0' || t.actual > '9') {
      completa_palabra(t, c, largo);
      return ENTERO_MALO;
   }
   int base = 10;
   if (t.actual == '0') {
      anota(c, largo, t.actual);
      avanza(t);
      if (t.actual == 'x' || t.actual == 'X') {
         base = 16;
         anota(c, largo, t.actual);
         avanza(t);
      } else {
         base = 8;
      }
   }
   // The magnitude stops growing past 2^31; that is too large anyway.
   const int64_t tope = (int64_t)1 << 31;
   int64_t magnitud = 0;
   while (t.actual >= 0 && valor_digito(t.actual) < base) {
      magnitud = magnitud * base + valor_digito(t.actual);
      if (magnitud > tope) magnitud = tope + 1;
      anota(c, largo, t.actual);
      avanza(t);
   }
   // "12abc" or "08" would be read as a number and junk, or as 0 and 8.
   if (!ultimo && t.actual >= 0 && !es_blanco(t.actual)) {
      completa_palabra(t, c, largo);
      return ENTERO_MALO;
   }
   // After the last number the word is kept whole, as the report shows it.
   if (ultimo) completa_palabra(t, c, largo);
   int64_t v = negativo ? -magnitud : magnitud;
   if (v > INT32_MAX || v < INT32_MIN) return ENTERO_GRANDE;
   valor = v;
   return ENTERO_LEIDO;
}

// Reads one pair into (x, y); returns the outcome of the first read that is
// not ENTERO_LEIDO, or ENTERO_LEIDO.
static LecturaEntero lee_par(Texto &t, bool ultimo, Comprobacion &c, int &x, int &y)
{
   int64_t vx = 0, vy = 0;
   LecturaEntero r = lee_entero(t, false, c, vx);
   if (r != ENTERO_LEIDO) return r;
   r = lee_entero(t, ultimo, c, vy);
   if (r != ENTERO_LEIDO) return r;
   x = (int)vx;
   y = (int)vy;
   return ENTERO_LEIDO;
}

static FalloFichero fallo_de(LecturaEntero r, FalloFichero si_fin)
{
   switch (r) {
   case ENTERO_FIN: return si_fin;
   case ENTERO_MALO: return FICHERO_NO_ENTERO;
   case ENTERO_GRANDE: return FICHERO_NUMERO_GRANDE;
   default: return FICHERO_BIEN;
   }
}

static void recorre(Texto &t, Comprobacion &c)
{
   int64_t cuenta = 0;
   LecturaEntero r = lee_entero(t, false, c, cuenta);
   if (r == ENTERO_GRANDE) {
      // A count beyond 32 bits is still a count out of range.
      c.fallo = (c.palabra[0] == '-') ? FICHERO_CUENTA_NEGATIVA : FICHERO_DEMASIADOS;
      return;
   }
   if (r != ENTERO_LEIDO) {
      c.fallo = fallo_de(r, FICHERO_VACIO);
      return;
   }
   c.cuenta = (long)cuenta;
   if (cuenta > MAX_VERTICES) {
      c.fallo = FICHERO_DEMASIADOS;
      return;
   }
   if (cuenta < 0) {
      c.fallo = FICHERO_CUENTA_NEGATIVA;
      return;
   }
   for (int i = 0; i < cuenta; i++) {
      r = lee_par(t, false, c, c.x[i], c.y[i]);
      if (r != ENTERO_LEIDO) {
         c.fallo = fallo_de(r, FICHERO_FALTAN_VERTICES);
         return;
      }
      c.pares_leidos = i + 1;
   }
   c.pares_leidos = 0;
   for (int i = 0; i < 2; i++) {
      r = lee_par(t, i == 1, c, c.extremo[2 * i], c.extremo[2 * i + 1]);
      if (r != ENTERO_LEIDO) {
         c.fallo = fallo_de(r, FICHERO_FALTAN_EXTREMOS);
         return;
      }
      c.pares_leidos = i + 1;
   }
   c.fallo = FICHERO_BIEN;
}

// ---------------------------------------------------------------------------
// Public functions

void comprueba_fichero(const char *nombre, Comprobacion &c)
{
   memset(&c, 0, sizeof c);
   c.cuenta = -1;
   FILE *f = fopen(nombre, "r");
   if (f == NULL) {
      c.fallo = FICHERO_NO_ABRE;
      c.errno_apertura = errno;
      return;
   }
   // The file is read here and again by carga_poligono: a pipe or a device
   // would give the loader other bytes, or none.
   struct stat st;
   if (fstat(fileno(f), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      c.fallo = FICHERO_NO_NORMAL;
      fclose(f);
      return;
   }
   Texto t;
   t.f = f;
   t.actual = -1;
   t.linea = 1;
   t.columna = 1;
   errno = 0;
   int primero = fgetc(f);
   t.actual = (primero == EOF) ? -1 : primero;
   recorre(t, c);
   // A directory opens but cannot be read; a read error ends the walk as
   // if the file ended there, so it is checked after it.
   if (ferror(f)) {
      c.fallo = FICHERO_NO_ABRE;
      c.errno_apertura = errno;
   }
   fclose(f);
}
