// File names between the window's text (code page 437 bytes: the bitmap
// font is indexed by byte, the field holds the typed letters so) and the
// file system, which spells them in the locale's character set (UTF-8,
// normally). Every program that asks for a name or lists names goes through
// these two, so that a name typed with accents or ñ means the same file
// everywhere.
#ifndef GUI_NOMBRES_H
#define GUI_NOMBRES_H

#include <cstddef>   // Required for: size_t

// The file a typed name (code page 437) stands for, into `destino` (`cap`
// bytes): the name in the locale's character set when something of that
// name is there; else the name as typed, when something of that name is
// there; else the converted name, for a file yet to be made. A name with no
// byte above 127, or one that cannot be converted, is taken as typed.
// Returns `destino`.
const char *GUI_nombre_tecleado(const char *tecleado, char *destino, size_t cap);

// A file name as the bitmap font can show it, into `destino`: its
// characters converted to code page 437 where the code page has them, '?'
// where it has not; a byte that is no character of the locale's set (a name
// written in code page 437 bytes) is shown as that byte. Returns `destino`.
const char *GUI_nombre_visible(const char *nombre, char *destino, size_t cap);

#endif
