// practica.h: a student's answers to the lesson's steps, judged exactly.
//
// What a student answers at each step of a case before it is shown,
// checked at once against the exact lesson (leccion.h), with the reason in
// the lesson's words and numbers when it is wrong, and a hint (the formula
// with the numbers put in). The faces ask the questions and keep the score;
// every judgement is made here, exactly. Texts are code page 437. Standard
// library only (and the rest of the core).
//
// The questions of a step, in the order they are asked:
// - an edge that is examined: its decision (potentially entering, leaving,
//   parallel inside, parallel outside); then, when entering or leaving, t
//   and the new tE or tL;
// - the verdict: what is inside (a part, the whole segment, a single point,
//   nothing); then, when something is inside, PE and PL in pixels;
// - step 0 and the edges not examined ask nothing.
//
// API, by task, and who calls it (the workbench, app/mesa/edicion.cpp,
// app/mesa/dibujo.cpp and app/explora/programa.cpp, and the page):
//   ask        preguntas_del_paso (the page), enunciado_pregunta,
//              ficha_de_opcion, texto_de_opcion, pista_pregunta
//   answer     practica_vacia, pregunta_abierta, responde_pregunta,
//              muestra_paso_practica, puntos_practica
//   judge      corrige_respuesta, lee_numero_escrito
//              responde_pregunta's own steps (and the tests and the
//              practice's fuzz target)
//
// Bad input: an answer that cannot be read, or to a question the step does
// not ask, is no try (Correccion::legible 0, with the reason); a step out
// of range asks nothing (pregunta_abierta -1); a question out of range
// gets an empty statement and hint, a choice out of range NULL. Texts are
// cut to the caps given.
#ifndef APP_NUCLEO_PRACTICA_H
#define APP_NUCLEO_PRACTICA_H

#include "app/nucleo/leccion.h"

enum PreguntaPractica {
   PREGUNTA_DECISION,    // answers "entra", "sale", "paralela_dentro", "paralela_fuera"
   PREGUNTA_T,           // a number: a fraction ("5/7", "-2") or a decimal ("0.71", "0,714")
   PREGUNTA_LIMITE,      // the new tE (entering) or tL (leaving), a number
   PREGUNTA_VEREDICTO,   // answers "parte", "todo", "punto", "nada"
   PREGUNTA_PE,          // a pixel "x, y" (or "(x, y)")
   PREGUNTA_PL,
   NUM_PREGUNTAS
};

// The choices of a question of choices (the edge's decision, the verdict),
// i = 0 .. NUM_OPCIONES - 1: the answer's token and the words a face shows
// for it; null for any other question or i.
const int NUM_OPCIONES = 4;
const char *ficha_de_opcion(int pregunta, int i);
const char *texto_de_opcion(int pregunta, int i);

// The questions of step s in order; returns how many (0 .. 3).
int preguntas_del_paso(const Leccion &l, int s, int preguntas[3]);

// The question's words, for the faces ("Decisi\xA2n de la arista 1", "t1 =", ...).
void enunciado_pregunta(const Leccion &l, int s, int pregunta, char *destino, int cap);

const int LARGO_CORRECCION = 400;
struct Correccion {
   int legible;                        // 0: the answer could not be read (not a try)
   int bien;                           // 1: right
   char motivo[LARGO_CORRECCION];      // why, when wrong or not readable; the confirmation when right
};

// Checks the answer to question `pregunta` of step s. A number is right
// when it is the exact value (in any form: 10/14, 5/7, 0.5 for 1/2), or a
// decimal with at least two digits after the point that is the exact value
// rounded to those digits.
void corrige_respuesta(const Leccion &l, int s, int pregunta, const char *respuesta, Correccion &c);

// The hint of a question: the formula with the step's numbers put in.
void pista_pregunta(const Leccion &l, int s, int pregunta, char *destino, int cap);

// A number as the student writes it: optional sign (also the UTF-8 minus
// sign), digits, an optional point or comma with digits, or a fraction of
// two integers; spaces around. 1 when readable: num / den (den > 0, not
// reduced), `cifras` the digits after the point (-1 for a fraction or an
// integer).
struct NumeroEscrito {
   Entero128 num, den;
   int cifras;
};
int lee_numero_escrito(const char *texto, NumeroEscrito &n);

// The practice of one case: per step and question, the tries, whether it
// was answered right (and at the first try) or shown without an answer.
// Starts empty; a change of the case starts it again.
struct EstadoPregunta {
   unsigned char intentos, bien, primera, vista;
};
struct RegistroPractica {
   EstadoPregunta pregunta[MAX_VERTICES + 1][3];   // step, question's place in the step
};
void practica_vacia(RegistroPractica &r);

// The first question of step s not yet answered right nor shown, or -1.
int pregunta_abierta(const Leccion &l, const RegistroPractica &r, int s);

// Answers the open question of step s: checks it (corrige_respuesta) and
// keeps the try, unless the answer could not be read. 1 when right.
int responde_pregunta(const Leccion &l, RegistroPractica &r, int s, const char *respuesta, Correccion &c);

// "Show the step": its questions not answered yet count as shown.
void muestra_paso_practica(const Leccion &l, RegistroPractica &r, int s);

// First-try answers out of the questions answered or shown so far.
void puntos_practica(const RegistroPractica &r, int &a_la_primera, int &de);

#endif
