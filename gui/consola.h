// Console output of the system's texts, which are code page 437 bytes:
// printed as UTF-8 when the terminal's locale is UTF-8, as they are elsewhere.
#ifndef GUI_CONSOLA_H
#define GUI_CONSOLA_H

#include <cstddef>   // Required for: size_t

// The character set of the environment's locale (LC_ALL, LC_CTYPE, LANG),
// as nl_langinfo(CODESET) names it ("ANSI_X3.4-1968" when the locale cannot
// be taken); asked once, the program's own locale left as it was. The
// window's file dialog converts typed names into it.
const char *GUI_juego_del_entorno();

// 1 when that character set is UTF-8, else 0. The console writers below and
// recorta's output follow it.
int GUI_consola_utf8();

// Like puts: the text and a line break.
void GUI_consola_linea(const char *texto_cp437);

// Like fputs to stdout: the text as it is, no line break added.
void GUI_consola_texto(const char *texto_cp437);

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
