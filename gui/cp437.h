// Code page 437, the system's texts' bytes, and UTF-8: the conversions the
// console writers, the dialogs, recorta's outputs and the web page share.
// Standard library only, so that the page compiles it without the rest of
// the toolkit.
#ifndef GUI_CP437_H
#define GUI_CP437_H

#include <cstddef>   // Required for: size_t

// Writes into `destino` (capacity `cap`, NUL-terminated) the UTF-8 form of a
// code page 437 text; returns the number of bytes written without the NUL.
int GUI_cp437_a_utf8(const char *texto_cp437, char *destino, int cap);

// Length of the well-formed UTF-8 character at s[i] of the n bytes of s (2
// to 4 bytes: no overlong form, surrogate or code beyond U+10FFFF), or 0.
// Used by the writers that escape what is not text (recorta's output, the
// web page's messages).
int GUI_caracter_utf8(const char *s, size_t i, size_t n);

// Code page 437 byte of a Unicode character (as the X keyboard gives typed
// letters): the character itself below 128, its code page 437 byte above,
// 0 when the code page has no such character.
int GUI_unicode_a_cp437(int unicode);

#endif
