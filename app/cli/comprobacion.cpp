// Checking reader of the polygon file (see comprobacion.h). The file is read
// whole into memory and walked by the loader's own grammar for a number: white
// space, an optional sign, then 0x/0X and hexadecimal digits, 0 and octal
// digits, or decimal digits, up to the first character that is no digit of
// that base.

#include "app/cli/comprobacion.h"

#include <cerrno>    // Required for: errno
#include <cstdint>
#include <cstdio>    // Required for: fopen(), fread(), ferror()
#include <cstring>   // Required for: memset()
#include <string>

// ---------------------------------------------------------------------------
// Internal helpers

// Outcome of reading one number.
enum LecturaEntero { ENTERO_LEIDO, ENTERO_FIN, ENTERO_MALO, ENTERO_GRANDE };

// The file's text and the reading position in it.
struct Texto {
   std::string s;
   size_t pos;
};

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

// Byte at i, or -1 past the end.
static int byte_en(const Texto &t, size_t i)
{
   return i < t.s.size() ? (unsigned char)t.s[i] : -1;
}

// Line and column (from 1, in bytes) of byte `pos`.
static void situa(const Texto &t, size_t pos, Comprobacion &c)
{
   c.linea = 1;
   c.columna = 1;
   for (size_t i = 0; i < pos && i < t.s.size(); i++) {
      if (t.s[i] == '\n') {
         c.linea++;
         c.columna = 1;
      } else {
         c.columna++;
      }
   }
}

// Keeps in c.palabra the word (run of non-blank bytes) that starts at `pos`.
static void guarda_palabra(const Texto &t, size_t pos, Comprobacion &c)
{
   size_t n = 0;
   while (pos + n < t.s.size() && !es_blanco((unsigned char)t.s[pos + n]) && n < sizeof c.palabra - 1) {
      c.palabra[n] = t.s[pos + n];
      n++;
   }
   c.palabra[n] = '\0';
}

// Reads the next number. `ultimo` is set for the file's last number, after
// which anything may follow. On any outcome but ENTERO_LEIDO the place of the
// fault is left in c (the end of the file for ENTERO_FIN).
static LecturaEntero lee_entero(Texto &t, bool ultimo, Comprobacion &c, int64_t &valor)
{
   while (es_blanco(byte_en(t, t.pos))) t.pos++;
   situa(t, t.pos, c);
   if (t.pos >= t.s.size()) {
      c.palabra[0] = '\0';
      return ENTERO_FIN;
   }
   guarda_palabra(t, t.pos, c);

   size_t i = t.pos;
   int ch = byte_en(t, i);
   bool negativo = false;
   if (ch == '+' || ch == '-') {
      negativo = (ch == '-');
      ch = byte_en(t, ++i);
   }
   if (ch < '0' || ch > '9') return ENTERO_MALO;
   int base = 10;
   if (ch == '0') {
      ch = byte_en(t, ++i);
      if (ch == 'x' || ch == 'X') {
         base = 16;
         ch = byte_en(t, ++i);
      } else {
         base = 8;
      }
   }
   // The magnitude stops growing past 2^31; that is too large anyway.
   const int64_t tope = (int64_t)1 << 31;
   int64_t magnitud = 0;
   while (ch >= 0 && valor_digito(ch) < base) {
      magnitud = magnitud * base + valor_digito(ch);
      if (magnitud > tope) magnitud = tope + 1;
      ch = byte_en(t, ++i);
   }
   // "12abc" or "08" would be read as a number and junk, or as 0 and 8.
   if (!ultimo && ch >= 0 && !es_blanco(ch)) return ENTERO_MALO;
   int64_t v = negativo ? -magnitud : magnitud;
   if (v > INT32_MAX || v < INT32_MIN) return ENTERO_GRANDE;
   t.pos = i;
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
   Texto t;
   t.pos = 0;
   char bloque[4096];
   size_t n;
   while ((n = fread(bloque, 1, sizeof bloque, f)) > 0) t.s.append(bloque, n);
   if (ferror(f)) {
      // A directory opens but cannot be read.
      c.fallo = FICHERO_NO_ABRE;
      c.errno_apertura = errno;
      fclose(f);
      return;
   }
   fclose(f);
   recorre(t, c);
}
