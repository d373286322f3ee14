// lectura.h: the reader of the polygon file, one grammar for every face.
//
// It walks the file's integer tokens as fscanf's "%i" reads them (white
// space skipped, an optional sign, then 0x/0X and hexadecimal digits, 0 and
// octal digits, or decimal digits, up to the first byte that is no digit of
// that base, which starts the next token), and reports what it read and, on
// a fault, where (line and column, from 1, in bytes) and why. A file of any
// length is read in constant memory, in pieces, and only until the outcome
// is known (at most a word past the last number). Standard library only.
//
// API, by task, and who calls it:
//   read a stream     lee_poligono_fichero   the window's loader (carga_poligono in
//                                            app/cargador.cpp, LECTURA_COMO_I) and
//                                            comprueba_fichero (comprobacion.h, for
//                                            recorta and the page, whole words,
//                                            lee_poligono_descriptor)
//   read memory       lee_poligono_texto     the workbench (app/mesa/ficheros.cpp),
//                                            which holds the file's bytes
//   word a fault      texto_fallo_lectura, fallo_con_lugar
//                                            recorta (app/cli/recorta.cpp), the
//                                            workbench (app/mesa/ficheros.cpp) and
//                                            the page (app/web/nucleo_web.cpp)
//
// Bad input: every byte sequence gives a LecturaPoligono, never a crash or
// an overflow: a fault (FalloLectura) with its place, the numbers read up
// to it, a count outside 0 .. MAX_VERTICES and a number outside 32 bits
// refused. Only a failed read of the stream makes lee_poligono_fichero
// return 0.
#ifndef APP_NUCLEO_LECTURA_H
#define APP_NUCLEO_LECTURA_H

#include <cstddef>   // Required for: size_t
#include <cstdint>
#include <cstdio>    // Required for: FILE

#include "app/nucleo/poligono.h"

enum FalloLectura {
   LECTURA_BIEN,
   LECTURA_VACIO,            // no token at all
   LECTURA_NO_ENTERO,        // a token that is not an integer (in the whole-word
                             // mode also a number followed by other bytes)
   LECTURA_FALTAN_VERTICES,  // fewer vertex pairs than the count says
   LECTURA_FALTAN_EXTREMOS,  // fewer than two endpoint pairs
   LECTURA_DEMASIADOS,       // count above MAX_VERTICES
   LECTURA_CUENTA_NEGATIVA,  // count below 0
   LECTURA_NUMERO_GRANDE     // a number that does not fit in 32 bits
};

// How strictly a number must end.
enum ModoLectura {
   LECTURA_COMO_I,            // as "%i": "08" is 0 then 8, "12abc" is 12 then a fault at "abc"
   LECTURA_PALABRA_ENTERA     // a number must make up its whole word, except the
                              // last one, after which anything may follow
};

// What the reader found. Line and column locate the token at fault, or the
// end of the input when data is missing; 64-bit, so that no input length
// overflows them.
struct LecturaPoligono {
   FalloLectura fallo;
   int64_t linea, columna;
   char palabra[48];        // the word at fault, cut to fit; a NUL byte as \x00
   int64_t cuenta;          // the vertex count read (-1 before, or when out of 32 bits)
   int pares_leidos;        // vertex pairs read, or endpoint pairs read
   Poligono poligono;       // the count and the vertices read
   int32_t extremo[4];      // x0 y0 x1 y1
};

// The whole input at once, from memory: fills `r`.
void lee_poligono_texto(const char *bytes, size_t n, ModoLectura modo, LecturaPoligono &r);

// The input from an open stream, taken in pieces of 16 KiB until the outcome
// is known: the rest of a long or endless stream is not read. 1 on success
// (whatever the reading found); 0 on a read error, with errno as the failed
// read left it (r is then the reading up to there).
int lee_poligono_fichero(FILE *f, ModoLectura modo, LecturaPoligono &r);

// The same from an open descriptor, read with read(2) in pieces of 16 KiB
// (none through a stream's buffer), until the outcome is known or the end.
int lee_poligono_descriptor(int fd, ModoLectura modo, LecturaPoligono &r);

// Why a reading failed, in Spanish, without the file's name or the place:
// the one text of each fault that every face shows (recorta after
// "FILE:LINE:COLUMN: ", the workbench and the page in their error boxes).
// It comes in three pieces, so that a face can convert the system's own
// words (code page 437 bytes, like every text of the system) and leave the
// word at fault as the file has it: antes + palabra + despues, e.g. "\"" +
// "abc" + "\" no es un n\xA3mero entero". All empty for LECTURA_BIEN.
struct TextoFalloLectura {
   char antes[160];
   char palabra[48];   // the reader's word at fault, or empty
   char despues[160];
};
void texto_fallo_lectura(const LecturaPoligono &r, TextoFalloLectura &t);

// 1 when the fault has a place worth naming (every one but an empty file).
int fallo_con_lugar(const LecturaPoligono &r);

#endif
