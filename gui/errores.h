// Why a file operation failed, in Spanish: one vocabulary for every program
// (the window program's dialogs, explora's boxes, recorta's messages).
#ifndef GUI_ERRORES_H
#define GUI_ERRORES_H

// The words for errno value e, code page 437 ("no existe", "es un
// directorio", "no queda sitio en el disco"...); for a value without words of
// its own, "error del sistema: " and the C library's (ASCII) words. The
// text lives until the next call with such a value.
const char *GUI_texto_errno(int e);

#endif
