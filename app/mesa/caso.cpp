// The case being studied and its edits (see caso.h). A closed list keeps its
// closing repeat equal to the first entry through every edit, so that the
// loader, the convexity test and the clipping run see the file format.
#include "app/mesa/caso.h"

#include <cstdio>    // Required for: snprintf()
#include <cstring>   // Required for: memmove()
#include "app/nucleo/recorte.h"   // Required for: trunca_coordenada()

// ---------------------------------------------------------------------------
// Internal helpers

static const int MIN_VERTICES_BORRADO = 3;   // a polygon keeps at least a triangle

// ---------------------------------------------------------------------------
// Public functions

Caso caso_vacio()
{
   Caso c;
   // Clears the unused entries as well as the counts; this relies on Caso staying plain data.
   std::memset(&c, 0, sizeof c);
   return c;
}

Caso caso_de(const Poligono &p, const Segmento &s)
{
   Caso c = caso_vacio();
   c.p = p;
   // The count is replaced by the one entradas_poligono() gives, so the stored number matches the
   // entries the edits work on.
   c.p.num_vertices = entradas_poligono(c.p);
   c.x0 = s.x0;
   c.y0 = s.y0;
   c.x1 = s.x1;
   c.y1 = s.y1;
   return c;
}

int casos_iguales(const Caso &a, const Caso &b)
{
   // Equal counts come first, so the loop's index is valid in both; leftovers past the count are
   // not compared.
   if (a.p.num_vertices != b.p.num_vertices) return 0;
   if (a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1) return 0;
   for (int i = 0; i < entradas_poligono(a.p); i++)
      if (a.p.x[i] != b.p.x[i] || a.p.y[i] != b.p.y[i]) return 0;
   return 1;
}

int caso_cerrado(const Caso &c)
{
   int n = entradas_poligono(c.p);
   // With fewer than 2 entries the test would compare an entry with itself or read index -1. The
   // pair [v, v] counts as closed.
   return n >= 2 && c.p.x[n - 1] == c.p.x[0] && c.p.y[n - 1] == c.p.y[0];
}

int caso_num_vertices(const Caso &c)
{
   return caso_cerrado(c) ? entradas_poligono(c.p) - 1 : entradas_poligono(c.p);
}

int caso_mueve_vertice(Caso &c, int k, int x, int y)
{
   if (k < 0 || k >= caso_num_vertices(c)) return 0;
   if (c.p.x[k] == x && c.p.y[k] == y) return 0;
   // Read before vertex 0 is written: afterwards the last entry no longer matches it and the list
   // would look open.
   int cerrado = caso_cerrado(c);
   c.p.x[k] = x;
   c.p.y[k] = y;
   if (k == 0 && cerrado) {
      c.p.x[entradas_poligono(c.p) - 1] = x;
      c.p.y[entradas_poligono(c.p) - 1] = y;
   }
   return 1;
}

int caso_inserta_vertice(Caso &c, int e, int x, int y)
{
   int n = entradas_poligono(c.p);
   // The last edge joins entries n - 2 and n - 1, so in a closed list the new vertex always lands
   // before the closing repeat. With n = 5 and e = 1, entries 2 to 4 move to 3 to 5 and the vertex
   // goes into 2.
   if (e < 0 || e >= n - 1 || n >= MAX_VERTICES) return 0;
   std::memmove(&c.p.x[e + 2], &c.p.x[e + 1], sizeof(int32_t) * (n - e - 1));
   std::memmove(&c.p.y[e + 2], &c.p.y[e + 1], sizeof(int32_t) * (n - e - 1));
   c.p.x[e + 1] = x;
   c.p.y[e + 1] = y;
   c.p.num_vertices = n + 1;
   return 1;
}

int caso_borra_vertice(Caso &c, int k)
{
   int m = caso_num_vertices(c);
   // The limit counts vertices, not entries: a closed triangle has 4 entries but m = 3, and is
   // refused.
   if (k < 0 || k >= m || m <= MIN_VERTICES_BORRADO) return 0;
   int n = entradas_poligono(c.p);
   int cerrado = caso_cerrado(c);
   std::memmove(&c.p.x[k], &c.p.x[k + 1], sizeof(int32_t) * (n - k - 1));
   std::memmove(&c.p.y[k], &c.p.y[k + 1], sizeof(int32_t) * (n - k - 1));
   c.p.num_vertices = n - 1;
   // Deleting A from A B C D A leaves B C D A after the shift; the last entry then becomes B.
   if (cerrado && k == 0) {   // the old second vertex is the first now: repeat it
      c.p.x[n - 2] = c.p.x[0];
      c.p.y[n - 2] = c.p.y[0];
   }
   return 1;
}

int caso_anade_vertice(Caso &c, int x, int y)
{
   int n = entradas_poligono(c.p);
   // The first vertex is stored twice, so the list is closed from the start and later ones go in
   // before the repeat: [v, v] becomes [v, w, v].
   if (n == 0) {
      c.p.x[0] = c.p.x[1] = x;
      c.p.y[0] = c.p.y[1] = y;
      c.p.num_vertices = 2;
      return 1;
   }
   if (n >= MAX_VERTICES) return 0;
   if (!caso_cerrado(c)) {
      c.p.x[n] = x;
      c.p.y[n] = y;
      c.p.num_vertices = n + 1;
      return 1;
   }
   return caso_inserta_vertice(c, n - 2, x, y);
}

void caso_mueve_extremo(Caso &c, int cual, int x, int y)
{
   if (cual == 0) {
      c.x0 = x;
      c.y0 = y;
   } else {
      c.x1 = x;
      c.y1 = y;
   }
}

int caso_a_texto(const Caso &c, char *destino, int cap)
{
   int n = entradas_poligono(c.p);
   // snprintf() returns the length it needed, even when it cut the text. Once `usado` reaches
   // `cap` nothing more is written and the result is -1. An empty case takes 10 characters, so
   // `cap` must be at least 11 for the NUL.
   int usado = std::snprintf(destino, cap, "%d\n", n);
   for (int i = 0; i < n && usado >= 0 && usado < cap; i++)
      usado += std::snprintf(destino + usado, cap - usado, "%d %d\n", (int)c.p.x[i], (int)c.p.y[i]);
   if (usado >= 0 && usado < cap)
      usado += std::snprintf(destino + usado, cap - usado, "%d %d\n%d %d\n", (int)c.x0, (int)c.y0,
                             (int)c.x1, (int)c.y1);
   return (usado >= 0 && usado < cap) ? usado : -1;
}

// ---------------------------------------------------------------------------
// Undo and redo

void historial_vacia(Historial &h)
{
   // Resetting the counters is enough, as records outside them are not read.
   h.inicio = 0;
   h.cuenta = 0;
   h.cuenta_adelante = 0;
}

void historial_anota(Historial &h, const Caso &antes)
{
   // When full, the oldest record's slot is reused: from inicio 0 and cuenta 128, inicio becomes
   // 1, cuenta 127, and the write goes to (1 + 127) % 128 = 0.
   if (h.cuenta == MAX_DESHACER) {
      h.inicio = (h.inicio + 1) % MAX_DESHACER;
      h.cuenta--;
   }
   h.atras[(h.inicio + h.cuenta) % MAX_DESHACER] = antes;
   h.cuenta++;
   h.cuenta_adelante = 0;
}

void historial_retira(Historial &h)
{
   if (h.cuenta > 0) h.cuenta--;
}

int historial_deshaz(Historial &h, Caso &actual)
{
   if (h.cuenta == 0) return 0;
   if (h.cuenta_adelante < MAX_DESHACER) h.adelante[h.cuenta_adelante++] = actual;
   h.cuenta--;
   // After the decrement this index is the newest record's slot.
   actual = h.atras[(h.inicio + h.cuenta) % MAX_DESHACER];
   return 1;
}

int historial_rehaz(Historial &h, Caso &actual)
{
   if (h.cuenta_adelante == 0) return 0;
   Caso siguiente = h.adelante[--h.cuenta_adelante];
   // Records the current case as historial_anota() does, but without calling it, because that
   // would empty the redo list and lose the remaining steps.
   if (h.cuenta == MAX_DESHACER) {
      h.inicio = (h.inicio + 1) % MAX_DESHACER;
      h.cuenta--;
   }
   h.atras[(h.inicio + h.cuenta) % MAX_DESHACER] = actual;
   h.cuenta++;
   actual = siguiente;
   return 1;
}
