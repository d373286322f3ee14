// The reader of the polygon file: one grammar for every face. It walks the
// file's integer tokens as fscanf's "%i" reads them (white space skipped, an
// optional sign, then 0x/0X and hexadecimal digits, 0 and octal digits, or
// decimal digits, up to the first byte that is no digit of that base, which
// starts the next token), and reports what it read and, on a fault, where
// (line and column, from 1, in bytes) and why.
//
// Who calls what: carga_poligono (poligono.cpp) reads a file in the
// loader's mode and takes only the values; recorta (app/cli/comprobacion.cpp)
// reads in the whole-word mode and prints the diagnostics; a page that holds
// the file's bytes in memory calls lee_poligono_texto. Standard library only.
//
// The input may come in pieces of any size (lector_trozo), so that a file
// of any length is read in constant memory and a reader stops taking bytes
// as soon as the outcome is known.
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

// State of a reading in progress. The fields are the reader's own.
struct LectorPoligono {
   LecturaPoligono r;
   ModoLectura modo;
   int estado;              // where in a token the reader stands
   int terminado;           // 1 once the outcome is known
   int64_t linea, columna;  // of the next byte
   int numero;              // index of the number being read: 0 the count, then x, y...
   int negativo, base;
   int64_t magnitud;        // capped just above 2^31
   int largo;               // bytes in r.palabra
   FalloLectura pendiente;  // the outcome once the word at hand is complete
};

// Starts a reading into `l` (large: keep it off the stack).
void lector_empieza(LectorPoligono &l, ModoLectura modo);

// Takes the next `n` bytes of the input; returns how many it used, which is
// fewer than n only once the outcome is known (lector_terminado).
size_t lector_trozo(LectorPoligono &l, const char *bytes, size_t n);

// 1 once the outcome is known and no more bytes are wanted.
int lector_terminado(const LectorPoligono &l);

// The input has ended: settles the outcome in l.r.
void lector_fin(LectorPoligono &l);

// The whole input at once, from memory: fills `r`.
void lee_poligono_texto(const char *bytes, size_t n, ModoLectura modo, LecturaPoligono &r);

// The input from an open stream, read up to the outcome (never further than
// a word past the last number). 1 on success; 0 on a read error, with
// errno as the failed read left it (r is then the reading up to there).
int lee_poligono_fichero(FILE *f, ModoLectura modo, LecturaPoligono &r);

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
