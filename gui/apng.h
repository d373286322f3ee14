// Animated PNG (APNG) writer for 8-bit indexed pictures: frames of palette
// indices, all of the picture's size, made into the bytes of one file that
// browsers and viewers play in a loop and that any PNG reader shows as a
// still picture (the first frame). Standard library and zlib only.
#ifndef GUI_APNG_H
#define GUI_APNG_H

#include <cstddef>   // Required for: size_t
#include <string>

// One frame: alto rows of ancho palette indices each.
struct GUI_CuadroApng {
   const unsigned char *const *filas;
};

// Most bytes of compressed picture that one IDAT or fdAT chunk carries: a
// frame whose compressed rows are longer goes in several chunks, one after
// another.
const size_t GUI_TROZO_APNG = (size_t)1 << 20;

// Sides the writer takes, in pixels (1 to this).
const int GUI_LADO_MAXIMO_APNG = 16384;

// The bytes of an animated PNG (colour type 3, bit depth 8, a PLTE of
// `colores` entries from paleta[i][0..2], 1 <= colores <= 256) showing the
// num_cuadros frames in turn, each `centesimas` hundredths of a second (the
// last one `final` hundredths), looping forever (num_plays 0). Every frame is
// full-size (fcTL at 0,0, dispose_op NONE, blend_op SOURCE); the first frame
// is the default image (IDAT), the rest fdAT. A single frame is an animation
// of one frame (acTL num_frames 1).
//
// Returns an empty string when the arguments make no picture: ancho or alto
// below 1 or above GUI_LADO_MAXIMO_APNG, no frames (num_cuadros < 1 or
// cuadros null), no palette or colores outside 1..256, a null frame or row,
// an index that is not in the palette (>= colores), or a delay outside
// 0..65535 hundredths; and also when the memory for the result cannot be had.
std::string GUI_apng(int ancho, int alto, const unsigned char (*paleta)[3], int colores,
                     const GUI_CuadroApng *cuadros, int num_cuadros, int centesimas, int final);

// As GUI_apng with frame i asked of cuadro(i, datos) when it is written, in
// order, each once: its rows need to last only until the next call, so that
// a long run is never held whole. The same refusals, a bad frame found when
// it comes.
std::string GUI_apng_de(int ancho, int alto, const unsigned char (*paleta)[3], int colores, int num_cuadros,
                        int centesimas, int final, GUI_CuadroApng (*cuadro)(int i, void *datos), void *datos);

#endif
