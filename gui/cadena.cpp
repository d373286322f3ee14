// Cadena: fixed-capacity string record, built and returned by value. No heap.

#include "gui/cadena.h"

#include <cstring>   // Required for: strlen(), memset(), memcpy()

// Characters a record takes when built from a text.
static const int CAPACIDAD_TEXTO = 99;
// Characters a record reaches when grown one at a time.
static const int CAPACIDAD_ANADE = 98;

Cadena cadena_vacia()
{
   Cadena c;
   memset(c.texto, 0, sizeof c.texto);
   c.cursor = 0;
   c.longitud = 0;
   return c;
}

Cadena cadena_de_texto(const char *s)
{
   Cadena c = cadena_vacia();
   size_t m = strlen(s);
   int k = m < (size_t)CAPACIDAD_TEXTO ? (int)m : CAPACIDAD_TEXTO;
   memcpy(c.texto, s, k);
   c.texto[k] = '\0';
   c.longitud = (uint8_t)k;
   return c;
}

Cadena cadena_copia(Cadena c)
{
   Cadena r;
   memcpy(r.texto, c.texto, sizeof r.texto);
   r.longitud = c.longitud;
   r.cursor = 0;
   return r;
}

int cadena_igual(Cadena a, Cadena b)
{
   if (a.longitud != b.longitud) return 0;
   for (int i = 0; i < a.longitud; i++)
      if (a.texto[i] != b.texto[i]) return 0;
   return 1;
}

Cadena cadena_anade(Cadena c, char ch)
{
   if (c.longitud >= CAPACIDAD_ANADE) return c;
   Cadena r = cadena_copia(c);
   r.texto[r.longitud] = ch;
   r.texto[r.longitud + 1] = '\0';
   r.longitud++;
   return r;
}

Cadena cadena_borra_ultimo(Cadena c)
{
   if (c.longitud > 0) {
      c.longitud--;
      c.texto[c.longitud] = '\0';
   }
   return c;
}

Cadena cadena_de_entero(int32_t n)
{
   if (n < 0) return cadena_de_texto("N/A");
   Cadena c = cadena_vacia();
   if (n == 0) {
      c.texto[0] = '0';
      c.longitud = 1;
      return c;
   }
   // Digit count by integer division: the same as floor(log10(n)) + 1,
   // with no rounding to go wrong next to the powers of ten.
   int d = 0;
   for (int32_t m = n; m > 0; m /= 10) d++;
   for (int k = 0; k < d; k++) {
      c.texto[d - 1 - k] = (char)('0' + n % 10);
      n /= 10;
   }
   c.longitud = (uint8_t)d;
   return c;
}
