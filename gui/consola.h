// Console output of the system's texts, which are code page 437 bytes:
// printed as UTF-8 when the terminal's locale is UTF-8, as they are elsewhere.
#ifndef GUI_CONSOLA_H
#define GUI_CONSOLA_H

#include "gui/cp437.h"   // the conversions the writers use (most callers want both)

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

#endif
