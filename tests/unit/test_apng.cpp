// The animated PNG writer: its bytes taken apart again here, chunk by chunk
// (signature, lengths, every CRC through zlib's crc32, the order of the
// chunks, the sequence numbers of fcTL and fdAT), each frame's data inflated
// with zlib and its row filters undone, and the result compared with the
// frames given; the arguments that make no picture; and a file on disk that
// libpng (through Allegro's loadpng) reads as the first frame.
#include <gtest/gtest.h>

#include <allegro.h>
#include <loadpng.h>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "gui/apng.h"
#include "tests/unit/apoyo.h"

namespace {

// ---------------------------------------------------------------------------
// A reader of animated PNGs, written for these tests from the format alone.

struct Bloque {
   // The four letters as they stand in the file, such as IHDR.
   std::string tipo;
   // The data alone, without the length, the type or the CRC.
   std::vector<unsigned char> datos;
};

// One frame, filled in two stages by lee_apng: the fcTL fields and the joined compressed data
// while it walks the chunks, then the rows once all the chunks have been seen.
struct CuadroLeido {
   uint32_t secuencia;
   uint32_t ancho, alto, x, y;
   // The delay is the fraction demora_num / demora_den of a second, so 25 over 100 is a quarter of
   // a second.
   uint16_t demora_num, demora_den;
   uint8_t dispose, blend;
   std::vector<unsigned char> comprimido;     // its IDAT or fdAT data, joined
   int trozos;                                // chunks that carried it
   std::vector<std::vector<unsigned char>> filas;   // inflated and unfiltered
};

// What lee_apng finds in a file. It is complete only when that function succeeds; after a failure
// it holds whatever had been read by then.
struct ApngLeido {
   uint32_t ancho, alto;
   int bits, tipo_color, compresion, filtrado, entrelazado;
   std::vector<std::array<unsigned char, 3>> paleta;
   // As declared by acTL; lee_apng compares num_cuadros with the fcTL chunks it really met.
   uint32_t num_cuadros, repeticiones;
   std::vector<CuadroLeido> cuadros;
   bool idat_es_primer_cuadro;   // the still picture is frame 0 (its fcTL came before IDAT)
};

// PNG numbers have their high byte first: 0, 0, 1, 44 gives 300. Each byte is widened before the
// shift, because a byte of 128 or more moved up 24 places would not fit a signed int.
uint32_t lee_u32(const unsigned char *p)
{
   return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
}

// The same order in two bytes: 1, 44 gives 300.
uint16_t lee_u16(const unsigned char *p)
{
   return (uint16_t)(p[0] << 8 | p[1]);
}

// The chunks after the signature, each CRC checked.
testing::AssertionResult lee_bloques(const std::string &png, std::vector<Bloque> *bloques)
{
   static const unsigned char firma[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
   if (png.size() < 8 || std::memcmp(png.data(), firma, 8) != 0)
      return testing::AssertionFailure() << "no PNG signature";
   const unsigned char *p = (const unsigned char *)png.data();
   size_t i = 8;
   while (i < png.size()) {
      // Twelve bytes is the smallest chunk: length, type and CRC, four each, with no data.
      if (png.size() - i < 12) return testing::AssertionFailure() << "a cut chunk at byte " << i;
      const uint32_t n = lee_u32(p + i);
      if (n > 0x7FFFFFFFu) return testing::AssertionFailure() << "a length past 2^31 - 1 at byte " << i;
      // Compares what is left instead of adding to i, so a huge length cannot wrap round. The
      // check for 12 bytes above keeps the subtraction from going below zero.
      if (png.size() - i - 12 < n) return testing::AssertionFailure() << "a chunk past the end at byte " << i;
      Bloque b;
      b.tipo.assign((const char *)p + i + 4, 4);
      b.datos.assign(p + i + 8, p + i + 8 + n);
      const uint32_t crc_leido = lee_u32(p + i + 8 + n);
      // The CRC covers the type and the data but not the length, hence n + 4 bytes starting at the
      // type.
      const uint32_t crc = (uint32_t)crc32(0L, p + i + 4, (uInt)(n + 4));
      if (crc != crc_leido)
         return testing::AssertionFailure() << "bad CRC of " << b.tipo << " at byte " << i;
      bloques->push_back(b);
      i += 12 + (size_t)n;
   }
   return testing::AssertionSuccess();
}

// zlib stream -> exactly `esperados` bytes.
testing::AssertionResult infla(const std::vector<unsigned char> &entrada, size_t esperados,
                               std::vector<unsigned char> *salida)
{
   salida->assign(esperados + 1, 0);   // one more: a longer stream shows
   z_stream z;
   std::memset(&z, 0, sizeof z);
   if (inflateInit(&z) != Z_OK) return testing::AssertionFailure() << "inflateInit";
   z.next_in = (Bytef *)entrada.data();
   z.avail_in = (uInt)entrada.size();
   z.next_out = salida->data();
   z.avail_out = (uInt)salida->size();
   // All the input and all the room are given at once, so one call must reach the end of the
   // stream. Any result other than Z_STREAM_END means it was cut, damaged or too long for the
   // buffer.
   const int r = inflate(&z, Z_FINISH);
   const size_t sobra = z.avail_in, hechos = salida->size() - z.avail_out;
   // Released before the checks, so that none of the failure returns leaks zlib's state; the two
   // counts were taken just above.
   inflateEnd(&z);
   if (r != Z_STREAM_END) return testing::AssertionFailure() << "inflate gives " << r << " after " << hechos;
   if (sobra != 0) return testing::AssertionFailure() << sobra << " bytes after the zlib stream";
   // A stream one byte too long ends well inside the spare byte and is caught here, with hechos
   // equal to esperados + 1.
   if (hechos != esperados)
      return testing::AssertionFailure() << hechos << " bytes inflated, " << esperados << " expected";
   salida->resize(esperados);
   return testing::AssertionSuccess();
}

// The PNG predictor: of left (a), above (b) and above left (c), the one nearest to a + b - c, with
// ties going to a, then b. For 10, 20 and 15 the estimate is 15, the distances are 5, 5 and 0, and
// the result is 15.
int paeth(int a, int b, int c)
{
   const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
   if (pa <= pb && pa <= pc) return a;
   return pb <= pc ? b : c;
}

// Filtered rows (one byte a pixel) -> the indices, any of the five filters.
testing::AssertionResult desfiltra(const std::vector<unsigned char> &datos, uint32_t ancho, uint32_t alto,
                                   std::vector<std::vector<unsigned char>> *filas)
{
   // The row above the first one counts as zeros.
   std::vector<unsigned char> anterior(ancho, 0);
   for (uint32_t y = 0; y < alto; y++) {
      // Each row takes ancho + 1 bytes, its filter type first; at width 17, row 2 starts at byte
      // 36. datos must hold alto such rows, which lee_apng makes sure of by inflating to exactly
      // that size.
      const unsigned char *f = datos.data() + (size_t)y * (ancho + 1);
      std::vector<unsigned char> fila(ancho);
      for (uint32_t x = 0; x < ancho; x++) {
         // The left neighbour comes from the row being rebuilt, so pixels must be undone from left
         // to right. Neighbours outside the picture count as 0.
         const int a = x > 0 ? fila[x - 1] : 0, b = anterior[x], c = x > 0 ? anterior[x - 1] : 0;
         int prediccion;
         switch (f[0]) {
         case 0: prediccion = 0; break;
         case 1: prediccion = a; break;
         case 2: prediccion = b; break;
         // The sum is made in int and does not wrap at 256: 200 and 100 average to 150.
         case 3: prediccion = (a + b) / 2; break;
         case 4: prediccion = paeth(a, b, c); break;
         default: return testing::AssertionFailure() << "filter type " << (int)f[0] << " in row " << y;
         }
         // Filtering works modulo 256, and the cast drops the carry: a stored 250 with a
         // prediction of 10 gives 4.
         fila[x] = (unsigned char)(f[1 + x] + prediccion);
      }
      // The next row predicts from restored pixels, not from the filtered bytes.
      anterior = fila;
      filas->push_back(fila);
   }
   return testing::AssertionSuccess();
}

// Takes the whole file apart, checking what holds of every animated PNG:
// IHDR first, one acTL and one PLTE before the image data, fcTL and fdAT
// numbered 0, 1, 2, ... with no gap, IDAT chunks one after another, every
// fdAT after its frame's fcTL, IEND last and empty; then inflates and
// unfilters every frame.
testing::AssertionResult lee_apng(const std::string &png, ApngLeido *a)
{
   std::vector<Bloque> bloques;
   testing::AssertionResult r = lee_bloques(png, &bloques);
   if (!r) return r;
   if (bloques.empty() || bloques[0].tipo != "IHDR" || bloques[0].datos.size() != 13)
      return testing::AssertionFailure() << "IHDR is not first, or not 13 bytes";
   if (bloques.back().tipo != "IEND" || !bloques.back().datos.empty())
      return testing::AssertionFailure() << "IEND is not last, or not empty";
   const unsigned char *h = bloques[0].datos.data();
   a->ancho = lee_u32(h);
   a->alto = lee_u32(h + 4);
   a->bits = h[8];
   a->tipo_color = h[9];
   a->compresion = h[10];
   a->filtrado = h[11];
   a->entrelazado = h[12];
   a->num_cuadros = a->repeticiones = 0;
   a->idat_es_primer_cuadro = false;

   int actl = 0, plte = 0, idat = 0;
   // Set by the first other chunk after an IDAT, so that a later IDAT is known to be apart from
   // the run.
   bool idat_terminado = false;
   // Signed and 64 bits wide, so that -1 can stand for nothing numbered yet and the first number
   // expected is 0.
   int64_t secuencia_anterior = -1;
   // The first and last chunks were checked above, so the walk covers those between them.
   for (size_t i = 1; i + 1 < bloques.size(); i++) {
      const Bloque &b = bloques[i];
      const unsigned char *d = b.datos.data();
      if (b.tipo == "IHDR" || b.tipo == "IEND") return testing::AssertionFailure() << "a second " << b.tipo;
      if (idat > 0 && b.tipo != "IDAT") idat_terminado = true;
      if (b.tipo == "acTL") {
         // The counter is tested before it goes up, so the first acTL passes and a second one
         // fails.
         if (actl++ || idat > 0 || b.datos.size() != 8)
            return testing::AssertionFailure() << "acTL twice, after IDAT or not 8 bytes";
         a->num_cuadros = lee_u32(d);
         a->repeticiones = lee_u32(d + 4);
      } else if (b.tipo == "PLTE") {
         // At three bytes a colour, 768 bytes are the 256 entries that an 8-bit index can reach.
         if (plte++ || idat > 0 || b.datos.size() % 3 != 0 || b.datos.empty() || b.datos.size() > 768)
            return testing::AssertionFailure() << "PLTE twice, after IDAT or of a wrong size";
         for (size_t k = 0; k < b.datos.size(); k += 3) a->paleta.push_back({d[k], d[k + 1], d[k + 2]});
      } else if (b.tipo == "fcTL" || b.tipo == "fdAT") {
         if (b.datos.size() < 4) return testing::AssertionFailure() << b.tipo << " without a sequence number";
         const uint32_t s = lee_u32(d);
         // fcTL and fdAT share one count, and IDAT has no number. Three frames of one chunk each
         // run fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
         if ((int64_t)s != secuencia_anterior + 1)
            return testing::AssertionFailure() << b.tipo << " numbered " << s << " after " << secuencia_anterior;
         secuencia_anterior = s;
         if (b.tipo == "fcTL") {
            if (b.datos.size() != 26) return testing::AssertionFailure() << "fcTL not 26 bytes";
            CuadroLeido c;
            c.secuencia = s;
            // The sequence number fills bytes 0 to 3, so the fields start at byte 4 and end with
            // blend at byte 25.
            c.ancho = lee_u32(d + 4);
            c.alto = lee_u32(d + 8);
            c.x = lee_u32(d + 12);
            c.y = lee_u32(d + 16);
            c.demora_num = lee_u16(d + 20);
            c.demora_den = lee_u16(d + 22);
            c.dispose = d[24];
            c.blend = d[25];
            c.trozos = 0;
            // An fcTL ahead of the image data makes IDAT the data of frame 0; otherwise the still
            // picture stays outside the animation.
            if (idat == 0) a->idat_es_primer_cuadro = true;
            a->cuadros.push_back(c);
         } else {
            // An fdAT needs an fcTL before it and must come after IDAT. It cannot belong to frame
            // 0 when IDAT already carries that frame.
            if (a->cuadros.empty() || idat == 0 || (a->cuadros.size() == 1 && a->idat_es_primer_cuadro))
               return testing::AssertionFailure() << "fdAT with no frame of its own";
            CuadroLeido &c = a->cuadros.back();
            // The four bytes of the sequence number are not part of the zlib stream and would
            // spoil it if joined.
            c.comprimido.insert(c.comprimido.end(), b.datos.begin() + 4, b.datos.end());
            c.trozos++;
         }
      } else if (b.tipo == "IDAT") {
         if (idat_terminado) return testing::AssertionFailure() << "IDAT chunks apart";
         if (actl == 0 || plte == 0) return testing::AssertionFailure() << "IDAT before acTL or PLTE";
         idat++;
         // With no fcTL before it, the still picture is not a frame, and its data is passed over
         // without being inflated.
         if (a->idat_es_primer_cuadro) {
            CuadroLeido &c = a->cuadros.front();
            // The chunks of a frame are pieces of a single zlib stream, cut at any byte, so they
            // are joined here and inflated together later.
            c.comprimido.insert(c.comprimido.end(), b.datos.begin(), b.datos.end());
            c.trozos++;
         }
      } else {
         return testing::AssertionFailure() << "an unexpected chunk " << b.tipo;
      }
   }
   if (actl != 1 || plte != 1 || idat == 0) return testing::AssertionFailure() << "no acTL, PLTE or IDAT";
   if (a->cuadros.size() != a->num_cuadros)
      return testing::AssertionFailure() << a->cuadros.size() << " fcTL for " << a->num_cuadros << " frames";
   for (size_t k = 0; k < a->cuadros.size(); k++) {
      CuadroLeido &c = a->cuadros[k];
      // The sums are made in 64 bits: an offset near 2^32 plus a width would wrap in 32 and seem
      // to fit.
      if (c.ancho == 0 || c.alto == 0 || (uint64_t)c.x + c.ancho > a->ancho || (uint64_t)c.y + c.alto > a->alto)
         return testing::AssertionFailure() << "frame " << k << " is not inside the picture";
      std::vector<unsigned char> inflado;
      // One byte a pixel plus a filter byte a row: a 17 x 5 frame inflates to 5 * 18 = 90 bytes.
      // This holds for 8-bit indexed pictures without interlacing, which comprueba checks in the
      // header fields.
      r = infla(c.comprimido, (size_t)c.alto * (c.ancho + 1), &inflado);
      if (!r) return r << " (frame " << k << ")";
      r = desfiltra(inflado, c.ancho, c.alto, &c.filas);
      if (!r) return r << " (frame " << k << ")";
   }
   return testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// Frames to write.

// Index of pixel (x, y) of frame k.
typedef std::function<unsigned char(int x, int y, int k)> Dibujo;

// Frames in the form the writer takes, with the memory behind them. cuadros points into punteros
// and punteros into pixeles, so the object must outlive whatever uses its frames. Pass it by
// reference: the pointers in a copy would still lead to the rows of the original.
struct Animacion {
   int ancho, alto;
   std::vector<std::vector<unsigned char>> pixeles;           // one a frame, row after row
   std::vector<std::vector<const unsigned char *>> punteros;  // the rows of each frame
   std::vector<GUI_CuadroApng> cuadros;
   std::vector<std::array<unsigned char, 3>> paleta;

   Animacion(int w, int h, int num_cuadros, int colores, const Dibujo &dibujo) : ancho(w), alto(h)
   {
      pixeles.resize(num_cuadros);
      punteros.resize(num_cuadros);
      for (int k = 0; k < num_cuadros; k++) {
         pixeles[k].resize((size_t)w * h);
         for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) pixeles[k][(size_t)y * w + x] = dibujo(x, y, k);
         // All the rows of a frame are listed before the address of the list is taken below, since
         // push_back may move it.
         for (int y = 0; y < h; y++) punteros[k].push_back(pixeles[k].data() + (size_t)y * w);
         cuadros.push_back(GUI_CuadroApng{punteros[k].data()});
      }
      // Every entry its own colour, the three channels apart.
      for (int i = 0; i < colores; i++)
         paleta.push_back({(unsigned char)i, (unsigned char)(255 - i), (unsigned char)(i * 37 + 11)});
   }

   // Shows the palette as the table of three-byte rows that the writer takes; it is good while
   // paleta is neither changed nor destroyed.
   const unsigned char (*tabla())[3] { return (const unsigned char (*)[3])paleta.data(); }

   // centesimas is the delay of the frames before the last, and final that of the last one.
   std::string apng(int centesimas, int final) const
   {
      return GUI_apng(ancho, alto, (const unsigned char (*)[3])paleta.data(), (int)paleta.size(),
                      cuadros.data(), (int)cuadros.size(), centesimas, final);
   }
};

// Everything the file should say of `an`, delays included.
void comprueba(const Animacion &an, const std::string &png, int centesimas, int final, const char *que)
{
   // Names the case in any failure below, as several tests share this function.
   SCOPED_TRACE(que);
   ApngLeido a;
   // A failed ASSERT leaves this function but not the test that called it, which goes on with its
   // next step.
   ASSERT_TRUE(lee_apng(png, &a));
   EXPECT_EQ((uint32_t)an.ancho, a.ancho);
   EXPECT_EQ((uint32_t)an.alto, a.alto);
   EXPECT_EQ(8, a.bits);
   EXPECT_EQ(3, a.tipo_color);
   EXPECT_EQ(0, a.compresion);
   EXPECT_EQ(0, a.filtrado);
   EXPECT_EQ(0, a.entrelazado);
   EXPECT_TRUE(a.paleta == an.paleta);
   EXPECT_EQ(an.cuadros.size(), a.num_cuadros);
   // In acTL, zero plays means that the animation repeats without end.
   EXPECT_EQ(0u, a.repeticiones);
   EXPECT_TRUE(a.idat_es_primer_cuadro);
   // The loop below uses k to index the rows of `an` too, so the counts must agree before it
   // starts.
   ASSERT_EQ(an.cuadros.size(), a.cuadros.size());
   for (size_t k = 0; k < a.cuadros.size(); k++) {
      SCOPED_TRACE("frame " + std::to_string(k));
      const CuadroLeido &c = a.cuadros[k];
      EXPECT_EQ((uint32_t)an.ancho, c.ancho);
      EXPECT_EQ((uint32_t)an.alto, c.alto);
      EXPECT_EQ(0u, c.x);
      EXPECT_EQ(0u, c.y);
      // With a single frame the last delay is the one that counts: the first 1 x 1 case gives 7
      // and 123 and expects 123.
      EXPECT_EQ(k + 1 == a.cuadros.size() ? final : centesimas, c.demora_num);
      EXPECT_EQ(100, c.demora_den);
      // Dispose 0 leaves the frame in place and blend 0 overwrites what was there. As each frame
      // covers the whole picture, none depends on the one before.
      EXPECT_EQ(0, c.dispose);
      EXPECT_EQ(0, c.blend);
      // Stops here if rows are missing, because the next loop reads c.filas up to the height
      // given.
      ASSERT_EQ((size_t)an.alto, c.filas.size());
      for (int y = 0; y < an.alto; y++)
         ASSERT_EQ(0, std::memcmp(c.filas[y].data(), an.punteros[k][y], an.ancho)) << "row " << y;
   }
   // IEND's CRC is the same in every PNG: AE 42 60 82.
   static const unsigned char iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
   // Without 12 bytes the address worked out below would fall before the start of the data.
   ASSERT_GE(png.size(), 12u);
   EXPECT_EQ(0, std::memcmp(png.data() + png.size() - 12, iend, 12));
}

// A pseudo-random index below `colores`, fixed by (x, y, k).
unsigned char ruido(int x, int y, int k, int colores)
{
   // Unsigned arithmetic wraps by definition, so the same x, y and k give the same index on every
   // run. colores must lie in 1..256: 0 would divide by zero, and an index past 255 would not fit
   // the result.
   uint32_t v = (uint32_t)x * 2654435761u ^ (uint32_t)y * 40503u ^ (uint32_t)k * 0x9E3779B9u;
   // The shifts bring high bits down, so that the remainder taken at the end depends on them too.
   v ^= v >> 15;
   v *= 2246822519u;
   v ^= v >> 13;
   return (unsigned char)(v % (uint32_t)colores);
}

}  // namespace

TEST(Apng, LosCuadrosVuelvenComoSeDieron)
{
   struct Caso {
      const char *que;
      int ancho, alto, num_cuadros, colores, centesimas, final;
      Dibujo dibujo;
   };
   // Several cases sit on the limits: 16384 pixels a side, 256 colours, delays of 0 and 65535.
   // SinDibujoNoHayBytes takes the values just past them.
   const Caso casos[] = {
      {"1 x 1, one frame", 1, 1, 1, 1, 7, 123, [](int, int, int) { return (unsigned char)0; }},
      {"1 x 1, one frame, the second colour", 1, 1, 1, 2, 40, 0, [](int, int, int) { return (unsigned char)1; }},
      {"three 17 x 5 frames: a ramp, a chessboard, noise", 17, 5, 3, 16, 10, 250,
       [](int x, int y, int k) {
          if (k == 0) return (unsigned char)((x + y) % 16);
          if (k == 1) return (unsigned char)(((x ^ y) & 1) ? 15 : 3);
          return ruido(x, y, k, 16);
       }},
      {"300 x 200, every palette index", 300, 200, 1, 256, 5, 5,
       [](int x, int y, int) { return (unsigned char)((y * 300 + x) % 256); }},
      {"two 2 x 2 frames, the shortest and the longest delays", 2, 2, 2, 4, 0, 65535,
       [](int x, int y, int k) { return (unsigned char)((x + 2 * y + k) % 4); }},
      {"the widest picture, 16384 x 1", 16384, 1, 2, 200, 3, 4,
       [](int x, int, int k) { return (unsigned char)((x / 64 + k) % 200); }},
      {"the tallest picture, 1 x 16384", 1, 16384, 2, 200, 3, 4,
       [](int, int y, int k) { return ruido(0, y, k, 200); }},
   };
   for (const Caso &c : casos) {
      Animacion an(c.ancho, c.alto, c.num_cuadros, c.colores, c.dibujo);
      const std::string png = an.apng(c.centesimas, c.final);
      // Refused arguments give an empty string, so this tells a refusal apart from a file that is
      // wrong.
      ASSERT_FALSE(png.empty()) << c.que;
      comprueba(an, png, c.centesimas, c.final, c.que);
   }
}

// The frame of every index: the case above is worth only if its picture
// does use all 256.
TEST(Apng, ElCuadroDeTodosLosIndicesLosTiene)
{
   Animacion an(300, 200, 1, 256, [](int x, int y, int) { return (unsigned char)((y * 300 + x) % 256); });
   ApngLeido a;
   ASSERT_TRUE(lee_apng(an.apng(5, 5), &a));
   ASSERT_EQ(1u, a.cuadros.size());
   std::set<int> vistos;
   // Row 0 alone is enough: its 300 pixels run from 0 to 255 and then from 0 to 43.
   for (const std::vector<unsigned char> &f : a.cuadros[0].filas) vistos.insert(f.begin(), f.end());
   EXPECT_EQ(256u, vistos.size());
   EXPECT_EQ(256u, a.paleta.size());
}

// Frames whose compressed rows pass GUI_TROZO_APNG (noise hardly
// compresses) go in several chunks, numbered on with no gap, none longer.
TEST(Apng, UnCuadroGrandeVaEnVariosTrozos)
{
   // A fixed seed, so the noise and the sizes that follow from it repeat from run to run.
   std::mt19937 azar(12345);
   // Each frame has 1100 * 1000 = 1,100,000 pixels of one byte, and noise stays near that size
   // when compressed.
   const int w = 1100, h = 1000, cuadros = 3;
   std::vector<unsigned char> ruido_fijo((size_t)w * h * cuadros);
   for (unsigned char &v : ruido_fijo) v = (unsigned char)(azar() & 0xFF);
   Animacion an(w, h, cuadros, 256,
                [&](int x, int y, int k) { return ruido_fijo[((size_t)k * h + y) * w + x]; });
   const std::string png = an.apng(8, 80);
   comprueba(an, png, 8, 80, "three frames of noise, 1100 x 1000");

   std::vector<Bloque> bloques;
   ASSERT_TRUE(lee_bloques(png, &bloques));
   int idat = 0, fdat = 0;
   for (const Bloque &b : bloques) {
      if (b.tipo == "IDAT") {
         idat++;
         EXPECT_LE(b.datos.size(), GUI_TROZO_APNG);
      }
      if (b.tipo == "fdAT") {
         fdat++;
         // The sequence number adds four bytes to the piece of compressed data.
         EXPECT_LE(b.datos.size(), GUI_TROZO_APNG + 4);
      }
   }
   EXPECT_GE(idat, 2);
   // Frames 1 and 2 travel in fdAT, at least two chunks each.
   EXPECT_GE(fdat, 4);
   ApngLeido a;
   ASSERT_TRUE(lee_apng(png, &a));
   // The totals above could hide a frame in one chunk beside another in three, so each frame is
   // counted too.
   for (const CuadroLeido &c : a.cuadros) EXPECT_GE(c.trozos, 2);
}

// Each argument that makes no picture, changed alone from ones that do.
TEST(Apng, SinDibujoNoHayBytes)
{
   Animacion an(17, 5, 3, 16, [](int x, int y, int k) { return ruido(x, y, k, 16); });
   // The unchanged arguments do make a picture, so a refusal below comes from the one that was
   // altered.
   ASSERT_FALSE(an.apng(10, 20).empty());

   // One row of frame 2 missing, and one frame without rows.
   std::vector<const unsigned char *> sin_fila = an.punteros[2];
   // The hole is made in a copy of the row list, which leaves `an` whole for the other cases.
   // con_hueco points to this copy, so it must last until the calls are done.
   sin_fila[3] = nullptr;
   std::vector<GUI_CuadroApng> con_hueco = an.cuadros, sin_filas = an.cuadros;
   con_hueco[2].filas = sin_fila.data();
   sin_filas[1].filas = nullptr;
   // An index past a palette of 5 colours in the last pixel of frame 1.
   Animacion fuera(17, 5, 2, 5, [](int x, int y, int k) {
      return (unsigned char)(k == 1 && x == 16 && y == 4 ? 5 : (x + y) % 5);
   });
   // The same pixels as fuera with one colour more: index 5 is valid among 6 colours and past the
   // end of 5. The check below shows that the palette size alone decides.
   Animacion dentro(17, 5, 2, 6, [](int x, int y, int k) {
      return (unsigned char)(k == 1 && x == 16 && y == 4 ? 5 : (x + y) % 5);
   });
   ASSERT_FALSE(dentro.apng(10, 20).empty());

   const unsigned char (*paleta)[3] = an.tabla();
   const GUI_CuadroApng *cuadros = an.cuadros.data();
   struct Caso {
      const char *que;
      int ancho, alto;
      const unsigned char (*paleta)[3];
      int colores;
      const GUI_CuadroApng *cuadros;
      int num_cuadros, centesimas, final;
   };
   const Caso casos[] = {
      {"width 0", 0, 5, paleta, 16, cuadros, 3, 10, 20},
      {"width -1", -1, 5, paleta, 16, cuadros, 3, 10, 20},
      {"width INT_MIN", INT_MIN, 5, paleta, 16, cuadros, 3, 10, 20},
      {"width 16385", 16385, 5, paleta, 16, cuadros, 3, 10, 20},
      {"height 0", 17, 0, paleta, 16, cuadros, 3, 10, 20},
      {"height 16385", 17, 16385, paleta, 16, cuadros, 3, 10, 20},
      {"height INT_MAX", 17, INT_MAX, paleta, 16, cuadros, 3, 10, 20},
      {"no frames", 17, 5, paleta, 16, cuadros, 0, 10, 20},
      {"-3 frames", 17, 5, paleta, 16, cuadros, -3, 10, 20},
      {"a null list of frames", 17, 5, paleta, 16, nullptr, 3, 10, 20},
      {"a null palette", 17, 5, nullptr, 16, cuadros, 3, 10, 20},
      {"no colours", 17, 5, paleta, 0, cuadros, 3, 10, 20},
      {"257 colours", 17, 5, paleta, 257, cuadros, 3, 10, 20},
      {"a null row", 17, 5, paleta, 16, con_hueco.data(), 3, 10, 20},
      {"a frame without rows", 17, 5, paleta, 16, sin_filas.data(), 3, 10, 20},
      {"an index past the palette", 17, 5, fuera.tabla(), 5, fuera.cuadros.data(), 2, 10, 20},
      {"a delay of -1", 17, 5, paleta, 16, cuadros, 3, -1, 20},
      {"a delay of 65536", 17, 5, paleta, 16, cuadros, 3, 65536, 20},
      {"a last delay of -1", 17, 5, paleta, 16, cuadros, 3, 10, -1},
      {"a last delay of 65536", 17, 5, paleta, 16, cuadros, 3, 10, 65536},
   };
   // The arguments go straight to GUI_apng, because Animacion::apng takes its sizes and counts
   // from its own vectors and could not pass most of these.
   for (const Caso &c : casos)
      EXPECT_EQ("", GUI_apng(c.ancho, c.alto, c.paleta, c.colores, c.cuadros, c.num_cuadros, c.centesimas,
                             c.final))
         << c.que;
}

// Written to a file, the animation reads back as written, and libpng (a
// reader that knows no animation and skips its chunks) shows frame 0 with
// the palette.
TEST(Apng, EnDiscoLoLeeLibpng)
{
   // mkdtemp writes the final name over the Xs, so this must be an array that can be changed;
   // carpeta points into it.
   char plantilla[] = "/tmp/volunt2_apng_XXXXXX";
   const char *carpeta = mkdtemp(plantilla);
   ASSERT_NE(nullptr, carpeta);
   const std::string ruta = std::string(carpeta) + "/animacion.png";

   // Frame 0 is a ramp and the others are noise, so a reader that showed another frame would be
   // noticed.
   Animacion an(40, 30, 4, 64, [](int x, int y, int k) {
      return (unsigned char)(k == 0 ? (x * 3 + y * 5) % 64 : ruido(x, y, k, 64));
   });
   const std::string png = an.apng(25, 100);
   ASSERT_FALSE(png.empty());
   FILE *f = std::fopen(ruta.c_str(), "wb");
   ASSERT_NE(nullptr, f);
   EXPECT_EQ(png.size(), std::fwrite(png.data(), 1, png.size(), f));
   EXPECT_EQ(0, std::fclose(f));

   const std::string leido = contenido(ruta);
   EXPECT_TRUE(leido == png);
   comprueba(an, leido, 25, 100, "the file");

   const int conversion = get_color_conversion();
   // Keeps the loader from changing the colour depth, so that the pixels read below are palette
   // indices. The setting is global to Allegro, so the old one is put back before any check can
   // leave the test.
   set_color_conversion(COLORCONV_NONE);
   PALETTE paleta;
   BITMAP *img = load_png(ruta.c_str(), paleta);
   set_color_conversion(conversion);
   ASSERT_NE(nullptr, img);
   EXPECT_EQ(8, bitmap_color_depth(img));
   // The sizes must match before the loop, which reads the rows of `an` up to those of the loaded
   // image.
   ASSERT_EQ(an.ancho, img->w);
   ASSERT_EQ(an.alto, img->h);
   // Counted first and checked once, so a wrong picture gives one failure and not one a pixel.
   long distintos = 0;
   for (int y = 0; y < img->h; y++)
      for (int x = 0; x < img->w; x++) distintos += _getpixel(img, x, y) != an.punteros[0][y][x];
   EXPECT_EQ(0, distintos);
   // Allegro keeps 6 bits a channel.
   for (size_t i = 0; i < an.paleta.size(); i++) {
      // The two low bits are lost: 255 comes back as 63 and 11 as 2.
      EXPECT_EQ(an.paleta[i][0] >> 2, paleta[i].r) << i;
      EXPECT_EQ(an.paleta[i][1] >> 2, paleta[i].g) << i;
      EXPECT_EQ(an.paleta[i][2] >> 2, paleta[i].b) << i;
   }
   destroy_bitmap(img);

   // The file goes first, as rmdir removes only an empty folder.
   EXPECT_EQ(0, unlink(ruta.c_str()));
   EXPECT_EQ(0, rmdir(carpeta));
}

// Frames asked for one at a time, each drawn into the same rows just before
// it is written: the same file as with every frame at hand; a bad frame
// found when it comes gives nothing.
TEST(Apng, CuadrosPedidosUnoAUno)
{
   const int w = 23, h = 9, n = 5, colores = 40;
   Animacion an(w, h, n, colores, [](int x, int y, int k) { return ruido(x, y, k, 40); });
   // What the callback needs between calls: the source frames, the single buffer it refills, how
   // many calls it has had, and the frame to spoil (-1 for none).
   struct Pedido {
      const Animacion *an;
      std::vector<unsigned char> filas;   // the one frame at hand
      std::vector<const unsigned char *> punteros;
      int pedidos, malo;
   } p{&an, std::vector<unsigned char>((size_t)w * h), {}, 0, -1};
   // The row pointers are set once and serve all the frames, since only the contents of filas
   // change.
   for (int y = 0; y < h; y++) p.punteros.push_back(p.filas.data() + (size_t)y * w);
   // It captures nothing, so it can be passed as a plain function pointer; its state arrives
   // through datos.
   auto cuadro = [](int i, void *datos) {
      Pedido &p = *(Pedido *)datos;
      EXPECT_EQ(i, p.pedidos++);   // in order, each once
      // Both vectors hold w * h bytes, so the copy reuses the buffer and the row pointers stay
      // good.
      p.filas = p.an->pixeles[(size_t)i];
      // Pixel 7 of the first row gets index 200, with 40 colours in the palette.
      if (i == p.malo) p.filas[7] = 200;   // past the palette
      return GUI_CuadroApng{p.punteros.data()};
   };
   std::string png = GUI_apng_de(w, h, an.tabla(), colores, n, 12, 300, cuadro, &p);
   EXPECT_EQ(p.pedidos, n);
   EXPECT_EQ(png, an.apng(12, 300));
   comprueba(an, png, 12, 300, "uno a uno");
   // The callback compares i with this count, so it must start from 0 again for the second run.
   p.pedidos = 0;
   // Frames 0 to 2 are good, so the fault appears when part of the animation has already been
   // asked for; the result must still be empty.
   p.malo = 3;
   EXPECT_EQ(GUI_apng_de(w, h, an.tabla(), colores, n, 12, 300, cuadro, &p), "");
   EXPECT_EQ(GUI_apng_de(w, h, an.tabla(), colores, n, 12, 300, nullptr, &p), "");
}
