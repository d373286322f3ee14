// The polygon file and the held polygon and segment. The file is a list of
// integer tokens written as "%i" reads them (sign, then decimal, 0 octal or
// 0x hexadecimal); the tokens are read here by hand so that a number too
// large for an int is refused instead of being silently changed.
#include "app/nucleo/poligono.h"

#include <cstdio>   // Required for: fopen(), fgetc(), ungetc(), fclose()
#include <cstdint>

Poligono poligono;   // the held polygon (file coordinates)
Segmento segmento;   // the held segment (file coordinates)

// Value of a digit in base 16, or 99 for a character that is not one.
static int valor_digito(int c)
{
   if (c >= '0' && c <= '9')
      return c - '0';
   if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
   if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
   return 99;
}

static int es_blanco(int c)
{
   return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One integer as "%i" reads it: white space skipped, an optional sign, then
// 0x/0X hexadecimal, 0 octal or decimal, up to the first character that is no
// digit of that base (left unread). 1 and *valor on success; 0 when no number
// starts here or when it does not fit in 32 bits.
static int lee_entero(FILE *f, int32_t *valor)
{
   int c = fgetc(f);
   while (es_blanco(c))
      c = fgetc(f);

   int negativo = 0;
   if (c == '+' || c == '-') {
      negativo = (c == '-');
      c = fgetc(f);
   }
   if (c < '0' || c > '9')
      return 0;

   // A leading 0 is a number by itself (octal), and so is "0x" with no
   // hexadecimal digit after it: it reads as 0, as with fscanf.
   int base = 10;
   int64_t acumulado = 0;
   if (c == '0') {
      c = fgetc(f);
      if (c == 'x' || c == 'X') {
         base = 16;
         c = fgetc(f);
      } else {
         base = 8;
      }
   }

   // Magnitudes beyond 2^31 are refused; the accumulator stops growing there.
   const int64_t limite = (int64_t)1 << 31;
   int desborda = 0;
   while (valor_digito(c) < base) {
      acumulado = acumulado * base + valor_digito(c);
      if (acumulado > limite) {
         desborda = 1;
         acumulado = limite + 1;
      }
      c = fgetc(f);
   }
   if (c != EOF)
      ungetc(c, f);
   if (desborda)
      return 0;

   int64_t v = negativo ? -acumulado : acumulado;
   if (v > INT32_MAX || v < INT32_MIN)
      return 0;
   *valor = (int32_t)v;
   return 1;
}

static int lee_par(FILE *f, int32_t *a, int32_t *b)
{
   return lee_entero(f, a) && lee_entero(f, b);
}

// The whole file is read into locals first: a failed load leaves the held
// polygon and segment as they were.
int carga_poligono(const char *nombre)
{
   if (nombre == nullptr)
      return 0;
   FILE *f = std::fopen(nombre, "r");
   if (f == nullptr)
      return 0;

   static Poligono nuevo;   // static: 4 KB that need not sit on the stack
   Segmento seg;
   int32_t n, x, y;
   int ok = lee_entero(f, &n);
   // A negative count describes no vertex list, and more than MAX_VERTICES
   // entries do not fit: both files are refused.
   if (ok && (n < 0 || n > MAX_VERTICES))
      ok = 0;
   if (ok) {
      nuevo.num_vertices = n;
      for (int i = 0; ok && i < n; i++) {
         ok = lee_par(f, &x, &y);
         if (ok) {
            nuevo.x[i] = x;
            nuevo.y[i] = y;
         }
      }
   }
   if (ok && (ok = lee_par(f, &x, &y))) {
      seg.x0 = (float)x;
      seg.y0 = (float)y;
   }
   if (ok && (ok = lee_par(f, &x, &y))) {
      seg.x1 = (float)x;
      seg.y1 = (float)y;
   }
   std::fclose(f);
   if (!ok)
      return 0;

   poligono.num_vertices = nuevo.num_vertices;
   for (int i = 0; i < nuevo.num_vertices; i++) {
      poligono.x[i] = nuevo.x[i];
      poligono.y[i] = nuevo.y[i];
   }
   segmento = seg;
   return 1;
}

Poligono copia_poligono()
{
   Poligono p;
   p.num_vertices = poligono.num_vertices;
   int n = poligono.num_vertices;
   if (n > MAX_VERTICES)
      n = MAX_VERTICES;
   for (int i = 0; i < n; i++) {
      p.x[i] = poligono.x[i];
      p.y[i] = poligono.y[i];
   }
   return p;
}
