// Animated PNG writer: the signature, then IHDR, acTL, PLTE, and for each
// frame its fcTL followed by its compressed rows (IDAT for the first frame,
// which is also the still picture of readers that know no animation; fdAT
// for the rest), then IEND. Each frame's rows are deflated one row at a time
// straight into chunk-sized pieces, so that no whole filtered frame is ever
// held in memory.
#include "gui/apng.h"

#include <cstdint>   // Required for: uint8_t, uint32_t, uint64_t
#include <cstring>   // Required for: memset()
#include <new>       // Required for: std::bad_alloc
#include <stdexcept> // Required for: std::length_error
#include <utility>   // Required for: std::move()
#include <vector>
#include <zlib.h>    // Required for: crc32(), compressBound(), deflateInit(), deflate(), deflateEnd()

// PNG's four-byte integers (sizes, lengths, sequence numbers) go up to 2^31 - 1.
static const uint64_t ENTERO_MAXIMO_PNG = 0x7FFFFFFF;
// Delays are a 16-bit numerator over a 16-bit denominator: here n / 100 s.
static const int DEMORA_MAXIMA = 65535;
static const uint16_t DENOMINADOR_DEMORA = 100;
// zlib's default level: close to the best compression at a fraction of its time.
static const int NIVEL_COMPRESION = 6;
// Filter type of every row: None. The bytes of a palette picture are
// indices, not intensities, so their differences (Sub, Up, ...) seldom
// compress better than the indices themselves; PNG's own advice for indexed
// colour is filter None.
static const unsigned char FILTRO_NINGUNO = 0;

static const unsigned char FIRMA_PNG[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Big-endian integers, as PNG stores them.
static void escribe_u32(unsigned char *p, uint32_t v)
{
   p[0] = (unsigned char)(v >> 24);
   p[1] = (unsigned char)(v >> 16);
   p[2] = (unsigned char)(v >> 8);
   p[3] = (unsigned char)v;
}

static void escribe_u16(unsigned char *p, uint16_t v)
{
   p[0] = (unsigned char)(v >> 8);
   p[1] = (unsigned char)v;
}

// Appends one chunk: the length of its data, its type, the data, and the
// CRC-32 of type and data.
static void pon_bloque(std::string &salida, const char tipo[4], const unsigned char *datos, size_t n)
{
   unsigned char cabecera[8];
   escribe_u32(cabecera, (uint32_t)n);
   for (int i = 0; i < 4; i++) cabecera[4 + i] = (unsigned char)tipo[i];
   uLong crc = crc32(0L, Z_NULL, 0);
   crc = crc32(crc, cabecera + 4, 4);
   if (n > 0) crc = crc32(crc, datos, (uInt)n);
   unsigned char cola[4];
   escribe_u32(cola, (uint32_t)crc);
   salida.append((const char *)cabecera, sizeof cabecera);
   if (n > 0) salida.append((const char *)datos, n);
   salida.append((const char *)cola, sizeof cola);
}

// The picture being written and the next sequence number of fcTL and fdAT
// (one count for both chunks, from 0, no gaps). 64 bits, so that it cannot
// wrap before it is found past PNG's largest integer.
struct EscrituraApng {
   std::string salida;
   uint64_t secuencia;
   // Room for one chunk: four bytes for an fdAT's sequence number, then up
   // to `capacidad` compressed bytes; and one filtered row.
   std::vector<unsigned char> trozo;
   size_t capacidad;
   std::vector<unsigned char> fila;
};

// The next sequence number, or false when there is none left.
static bool toma_secuencia(EscrituraApng &e, uint32_t *numero)
{
   if (e.secuencia > ENTERO_MAXIMO_PNG) return false;
   *numero = (uint32_t)e.secuencia++;
   return true;
}

// A deflate stream that is ended however its frame is left (a full memory
// while the result grows throws).
struct Compresor {
   z_stream z;
   bool abierto;
   Compresor() : abierto(false) { std::memset(&z, 0, sizeof z); }
   ~Compresor()
   {
      if (abierto) deflateEnd(&z);
   }
};

// Appends the `n` compressed bytes at trozo + 4 as one chunk of the frame:
// IDAT for the first frame, fdAT (its sequence number in trozo[0..3]) for
// the others.
static bool pon_datos(EscrituraApng &e, bool primero, unsigned char *trozo, size_t n)
{
   if (primero) {
      pon_bloque(e.salida, "IDAT", trozo + 4, n);
      return true;
   }
   uint32_t numero;
   if (!toma_secuencia(e, &numero)) return false;
   escribe_u32(trozo, numero);
   pon_bloque(e.salida, "fdAT", trozo, n + 4);
   return true;
}

// Appends one frame: its fcTL, then its rows (each a filter byte and the
// indices) deflated as one zlib stream, cut into chunks of at most
// GUI_TROZO_APNG bytes.
static bool pon_cuadro(EscrituraApng &e, int ancho, int alto, const GUI_CuadroApng &cuadro, bool primero,
                       int centesimas)
{
   unsigned char control[26];
   uint32_t numero;
   if (!toma_secuencia(e, &numero)) return false;
   escribe_u32(control, numero);
   escribe_u32(control + 4, (uint32_t)ancho);
   escribe_u32(control + 8, (uint32_t)alto);
   escribe_u32(control + 12, 0);   // x offset
   escribe_u32(control + 16, 0);   // y offset
   escribe_u16(control + 20, (uint16_t)centesimas);
   escribe_u16(control + 22, DENOMINADOR_DEMORA);
   control[24] = 0;                // dispose_op NONE: the frame stays until the next covers it
   control[25] = 0;                // blend_op SOURCE: the frame replaces what was there
   pon_bloque(e.salida, "fcTL", control, sizeof control);

   Compresor c;
   if (deflateInit(&c.z, NIVEL_COMPRESION) != Z_OK) return false;
   c.abierto = true;

   unsigned char *const trozo = e.trozo.data();
   std::vector<unsigned char> &fila = e.fila;
   c.z.next_out = trozo + 4;
   c.z.avail_out = (uInt)e.capacidad;

   // Rows 0 .. alto - 1 go in with no flush; the pass after the last row
   // finishes the stream.
   for (int y = 0; y <= alto; y++) {
      const bool ultima = y == alto;
      if (!ultima) {
         fila[0] = FILTRO_NINGUNO;
         const unsigned char *indices = cuadro.filas[y];
         for (int x = 0; x < ancho; x++) fila[1 + x] = indices[x];
         c.z.next_in = fila.data();
         c.z.avail_in = (uInt)fila.size();
      }
      for (;;) {
         const int r = deflate(&c.z, ultima ? Z_FINISH : Z_NO_FLUSH);
         if (r == Z_STREAM_ERROR) return false;
         if (c.z.avail_out == 0) {   // a full chunk
            if (!pon_datos(e, primero, trozo, e.capacidad)) return false;
            c.z.next_out = trozo + 4;
            c.z.avail_out = (uInt)e.capacidad;
         }
         if (ultima ? r == Z_STREAM_END : c.z.avail_in == 0) break;
      }
   }
   const size_t resto = e.capacidad - c.z.avail_out;
   if (resto > 0 && !pon_datos(e, primero, trozo, resto)) return false;
   return true;
}

// Whether the arguments make a picture (see gui/apng.h), before any frame.
static bool argumentos_validos(int ancho, int alto, const unsigned char (*paleta)[3], int colores, int num_cuadros,
                               int centesimas, int final)
{
   if (ancho < 1 || ancho > GUI_LADO_MAXIMO_APNG || alto < 1 || alto > GUI_LADO_MAXIMO_APNG) return false;
   if (paleta == nullptr || colores < 1 || colores > 256) return false;
   if (num_cuadros < 1) return false;
   if (centesimas < 0 || centesimas > DEMORA_MAXIMA || final < 0 || final > DEMORA_MAXIMA) return false;
   // Each frame takes an fcTL's sequence number and each but the first at
   // least one fdAT's: 2 n - 1 of them, and there are 2^31 (0 .. 2^31 - 1).
   const uint64_t numeros = 2 * (uint64_t)num_cuadros - 1;
   return numeros <= ENTERO_MAXIMO_PNG + 1;
}

// Whether a frame's every row is there and every index within the palette.
static bool cuadro_valido(int ancho, int alto, int colores, const GUI_CuadroApng &cuadro)
{
   if (cuadro.filas == nullptr) return false;
   for (int y = 0; y < alto; y++) {
      const unsigned char *indices = cuadro.filas[y];
      if (indices == nullptr) return false;
      // An index past the palette is an error in a PNG: readers may refuse it.
      if (colores < 256)
         for (int x = 0; x < ancho; x++)
            if (indices[x] >= colores) return false;
   }
   return true;
}

std::string GUI_apng(int ancho, int alto, const unsigned char (*paleta)[3], int colores,
                     const GUI_CuadroApng *cuadros, int num_cuadros, int centesimas, int final)
{
   if (cuadros == nullptr || !argumentos_validos(ancho, alto, paleta, colores, num_cuadros, centesimas, final))
      return std::string();
   for (int i = 0; i < num_cuadros; i++)
      if (!cuadro_valido(ancho, alto, colores, cuadros[i])) return std::string();
   return GUI_apng_de(
      ancho, alto, paleta, colores, num_cuadros, centesimas, final,
      [](int i, void *datos) { return ((const GUI_CuadroApng *)datos)[i]; }, (void *)cuadros);
}

std::string GUI_apng_de(int ancho, int alto, const unsigned char (*paleta)[3], int colores, int num_cuadros,
                        int centesimas, int final, GUI_CuadroApng (*cuadro)(int i, void *datos), void *datos)
{
   if (cuadro == nullptr || !argumentos_validos(ancho, alto, paleta, colores, num_cuadros, centesimas, final))
      return std::string();

   // The filtered rows of all frames, in 64 bits: at most 2^28 a frame and
   // 2^31 frames. Deflate adds a few bytes per 16 KiB at worst and every
   // chunk and frame a few dozen: an eighth more bounds the result, which
   // must fit in a string.
   const uint64_t por_cuadro = (uint64_t)alto * ((uint64_t)ancho + 1);
   const uint64_t filtrado = por_cuadro * (uint64_t)num_cuadros;
   const uint64_t cota = filtrado + filtrado / 8 + 64 * (uint64_t)num_cuadros + 3 * (uint64_t)colores + 1024;
   EscrituraApng e;
   e.secuencia = 0;
   if (cota > (uint64_t)e.salida.max_size()) return std::string();

   try {
      // Chunks of GUI_TROZO_APNG bytes, or fewer for a small frame: as many
      // as zlib's bound for compressing its rows at once (should the
      // row-by-row stream pass it, it only takes one more chunk).
      e.capacidad = GUI_TROZO_APNG;
      if ((uint64_t)compressBound((uLong)por_cuadro) < (uint64_t)e.capacidad)
         e.capacidad = (size_t)compressBound((uLong)por_cuadro);
      e.trozo.resize(4 + e.capacidad);
      e.fila.resize((size_t)ancho + 1);

      e.salida.append((const char *)FIRMA_PNG, sizeof FIRMA_PNG);

      unsigned char cabecera[13];
      escribe_u32(cabecera, (uint32_t)ancho);
      escribe_u32(cabecera + 4, (uint32_t)alto);
      cabecera[8] = 8;    // bits per index
      cabecera[9] = 3;    // colour type: indexed
      cabecera[10] = 0;   // compression: deflate
      cabecera[11] = 0;   // filtering: the five adaptive filters
      cabecera[12] = 0;   // no interlace
      pon_bloque(e.salida, "IHDR", cabecera, sizeof cabecera);

      unsigned char animacion[8];
      escribe_u32(animacion, (uint32_t)num_cuadros);
      escribe_u32(animacion + 4, 0);   // num_plays 0: loops forever
      pon_bloque(e.salida, "acTL", animacion, sizeof animacion);

      std::vector<unsigned char> colores_plte((size_t)colores * 3);
      for (int i = 0; i < colores; i++)
         for (int k = 0; k < 3; k++) colores_plte[(size_t)i * 3 + k] = paleta[i][k];
      pon_bloque(e.salida, "PLTE", colores_plte.data(), colores_plte.size());

      for (int i = 0; i < num_cuadros; i++) {
         const int demora = i == num_cuadros - 1 ? final : centesimas;
         const GUI_CuadroApng c = cuadro(i, datos);
         if (!cuadro_valido(ancho, alto, colores, c) || !pon_cuadro(e, ancho, alto, c, i == 0, demora))
            return std::string();
      }

      pon_bloque(e.salida, "IEND", nullptr, 0);
   } catch (const std::bad_alloc &) {
      return std::string();
   } catch (const std::length_error &) {
      return std::string();
   }
   return std::move(e.salida);
}
