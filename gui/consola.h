// Console output of the system's texts, which are code page 437 bytes:
// printed as UTF-8 when the terminal's locale is UTF-8, as they are elsewhere.
#ifndef GUI_CONSOLA_H
#define GUI_CONSOLA_H

// 1 when the environment's locale (LC_ALL, LC_CTYPE, LANG) takes UTF-8,
// else 0; asked once, the program's own locale left as it was. The console
// writers below and recorta's output follow it.
int GUI_consola_utf8();

// Like puts: the text and a line break.
void GUI_consola_linea(const char *texto_cp437);

// Like fputs to stdout: the text as it is, no line break added.
void GUI_consola_texto(const char *texto_cp437);

// Writes into `destino` (capacity `cap`, NUL-terminated) the UTF-8 form of a
// code page 437 text; returns the number of bytes written without the NUL.
int GUI_cp437_a_utf8(const char *texto_cp437, char *destino, int cap);

// Code page 437 byte of a Unicode character (as the X keyboard gives typed
// letters): the character itself below 128, its code page 437 byte above,
// 0 when the code page has no such character.
int GUI_unicode_a_cp437(int unicode);

#endif
