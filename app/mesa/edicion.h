// The workbench's state and the editing state machine: the case, its undo
// history, the view onto the canvas (zoom and scroll), the step shown, and
// what a press, a move and a release of the mouse do to them. Pure functions
// over the record, no Allegro: the program feeds them the input, the tests
// feed them cases.
//
// Coordinates: screen pixels (sx, sy) are those of the window; canvas pixels
// (cx, cy) are the polygon file's. The viewport shows the canvas from
// (desp_x, desp_y) on, each canvas pixel as a zoom x zoom block; below 1x,
// each screen pixel shows a reduccion x reduccion block of canvas pixels.
#ifndef APP_MESA_EDICION_H
#define APP_MESA_EDICION_H

#include "app/mesa/caso.h"
#include "app/mesa/pasos.h"
#include "app/nucleo/dibujo_paso.h"   // Required for: VistaPaso
#include "app/nucleo/practica.h"

// ---------------------------------------------------------------------------
// The window's layout for a screen of W x H pixels (rectangles by their two
// corner pixels, both included).

const int ANCHO_PANEL = 320;

struct Rect {
   int x1, y1, x2, y2;
};

// What each button of the bottom row does.
enum AccionBoton {
   BOTON_INICIO, BOTON_ANTERIOR, BOTON_SIGUIENTE, BOTON_FINAL,
   BOTON_DESHACER, BOTON_REHACER, BOTON_ALEJA, BOTON_ACERCA,
   BOTON_ABRIR, BOTON_GUARDAR, BOTON_IMAGEN, BOTON_SALIR, BOTON_PRACTICAR,
   BOTON_ENCUADRAR, BOTON_REPRODUCIR, BOTON_PASOS,
   NUM_BOTONES
};

// The scroll bars' arrow buttons.
enum { FLECHA_IZQUIERDA, FLECHA_DERECHA, FLECHA_ARRIBA, FLECHA_ABAJO, NUM_FLECHAS };

struct Disposicion {
   int W, H;
   int escala;                  // the text scale of the panel and the labels: 1 or 2
   Rect visor;                  // the canvas viewport
   Rect barra_h, barra_v;       // the scroll bars below and right of it, arrows included
   Rect pista_h, pista_v;       // their tracks, between the arrows
   Rect flecha[NUM_FLECHAS];    // the arrows, 16 x 16
   Rect panel;                  // the side panel
   Rect boton[NUM_BOTONES];
   int filas_botones;           // the buttons' rows, the last one at the bottom
};

// The layout of a W x H screen at text scale `escala` (1 or 2): the panel
// is ANCHO_PANEL x escala pixels wide; the buttons run left to right in rows
// of 23 pixels, 5 apart, as many rows as they need, the last 36 pixels above
// the bottom; the viewport and its bars take the rest.
Disposicion disposicion_de(int W, int H, int escala = 1);

// The text scales a W x H screen has room for: 2 needs a screen 1024 wide.
int escala_cabe(int W, int escala);

// The program's screen modes, smallest first ("640x480" ... "1280x1024").
struct ModoPantalla {
   int ancho, alto;
};
const int NUM_MODOS = 4;
extern const ModoPantalla MODOS[NUM_MODOS];

// The index in MODOS of a mode written "ANCHOxALTO", or -1.
int modo_de_texto(const char *texto);

// The label of a button (code page 437).
const char *texto_boton(int b);

// The button whose rectangle holds (sx, sy), or -1.
int boton_en(const Disposicion &d, int sx, int sy);

// 1 when (sx, sy) lies in r.
int dentro_de(const Rect &r, int sx, int sy);

// ---------------------------------------------------------------------------
// The view

// The view's scales, smallest first: 1/4, 1/2, 1, 2, 4, 8. Below 1x the
// zoom is 1 and one screen pixel shows reduccion x reduccion canvas pixels.
const int ZOOM_MAXIMO = 8;        // 1, 2, 4, 8
const int REDUCCION_MAXIMA = 4;   // 1, 2, 4

struct Vista {
   int zoom;
   int desp_x, desp_y;   // canvas pixel at the viewport's top-left corner
   int reduccion = 1;    // canvas pixels per screen pixel (with zoom 1): 1, 2 or 4
};

// Canvas pixels the viewport shows across and down (the last one may be
// partly shown; below 1x, every one of the last block's).
int vista_ancho(const Vista &v, const Disposicion &d);
int vista_alto(const Vista &v, const Disposicion &d);

// The canvas pixel under the screen pixel (sx, sy), held to the canvas:
// below 1x the top-left one of the screen pixel's block. Exact integers.
void vista_a_lienzo(const Vista &v, const Disposicion &d, int sx, int sy, int &cx, int &cy);

// The view in the viewport as the core's picture of a step takes it.
VistaPaso vista_paso(const Vista &v, const Disposicion &d);

// Screen position of the canvas point (cx, cy), as the core's picture of
// the step places it (canvas_a_pantalla through vista_paso): a whole canvas
// pixel c shows at the centre of its block; below 1x at (c - desp) /
// reduccion.
float lienzo_a_vista_x(const Vista &v, const Disposicion &d, float cx);
float lienzo_a_vista_y(const Vista &v, const Disposicion &d, float cy);

// Keeps the offsets within the canvas.
void vista_ajusta(Vista &v, const Disposicion &d);

// The scale zoom / reduccion (held to 1/4 .. 8, rounded down to a power of
// two; a zoom below 1 is 1), keeping the canvas pixel under (sx, sy) where
// it is (a point outside the viewport: its middle).
void vista_escala(Vista &v, const Disposicion &d, int zoom, int reduccion, int sx, int sy);

// vista_escala at zoom 1, 2, 4 or 8.
void vista_zoom(Vista &v, const Disposicion &d, int zoom, int sx, int sy);

// The scale `pasos` steps up (more screen pixels per canvas pixel) or down
// from v's, held to 1/4 .. 8: as EscalaVista's zoom and reduccion.
void escala_vecina(const Vista &v, int pasos, int &zoom, int &reduccion);

// What the panel calls v's scale: "2x", "1x", "1/2x".
void texto_escala(const Vista &v, char *destino, int cap);

// The scroll bars: eje 0 the horizontal one, 1 the vertical one. The thumb
// is as long as the part of the canvas shown (at least 16 pixels).
Rect pulgar_barra(const Vista &v, const Disposicion &d, int eje);

// A press or drag at screen coordinate s along the track of `eje` puts the
// thumb's middle there.
void vista_desde_barra(Vista &v, const Disposicion &d, int eje, int s);

// One step of an arrow: PASO_FLECHA canvas pixels at 1x, PASO_FLECHA screen
// pixels at the other scales (at least one canvas pixel). The program repeats
// it once per displayed frame while the arrow is held.
const int PASO_FLECHA = 8;
void vista_flecha(Vista &v, const Disposicion &d, int flecha);

// The arrow whose rectangle holds (sx, sy), or -1.
int flecha_en(const Disposicion &d, int sx, int sy);

// ---------------------------------------------------------------------------
// The state machine

enum ModoEdicion {
   MODO_EDITA,            // waiting: a press grabs, pans, inserts or deletes
   MODO_ARRASTRA,         // a point follows the pointer while the button is held
   MODO_DESPLAZA,         // the view follows the pointer while the button is held
   MODO_NUEVO_VERTICES,   // "nuevo": each press adds a vertex
   MODO_NUEVO_P0,         // "nuevo": the next press places P0
   MODO_NUEVO_P1          // "nuevo": the next press places P1
};

enum TipoAgarre { AGARRE_NADA, AGARRE_P0, AGARRE_P1, AGARRE_VERTICE, AGARRE_ARISTA };

struct Agarre {
   TipoAgarre tipo;
   int indice;   // vertex or edge
};

// Screen pixels within which a press takes a point, or an edge.
const int RADIO_AGARRE = 5;
const int RADIO_ARISTA = 4;

struct EstadoExplora {
   Caso caso;
   Explicacion explicacion;   // of caso, kept up to date by every change
   Historial historial;
   Vista vista;
   int paso;
   int paso_elegido;          // the step last chosen: kept through edits (and a concave state)
   ModoEdicion modo;
   Agarre agarre;             // what MODO_ARRASTRA moves
   int anotado;               // the drag in progress made an undo record
   int ancla_sx, ancla_sy;    // MODO_DESPLAZA: where the press was, and the
   int ancla_dx, ancla_dy;    //   offsets then
   int modificado;            // changed since it was loaded or saved
   int boton_pulsado;         // the button drawn pressed, or -1
   // Practice: each step asks before it shows (practica.h).
   int practicando;
   RegistroPractica practica;  // of caso: started again by every change of it
   int con_correccion;         // the last answer's words are shown (this step)
   Correccion correccion;
   char pista[LARGO_CORRECCION];   // the hint asked for at this step, or ""
   // "Reproducir": the steps on their own, one every `ritmo` tenths of a second.
   int reproduciendo;
   int ritmo;
};

// The pace of "Reproducir", tenths of a second a step.
const int RITMO_INICIAL = 12, RITMO_MINIMO = 3, RITMO_MAXIMO = 50;

// Starts on a case (a loaded file, or the empty one with `nuevo` 1): step 0,
// zoom 1 at the canvas's corner, empty history. The state is some 1 MB: a
// static of the caller's.
void explora_empieza(EstadoExplora &e, const Caso &c, int nuevo);

// What lies under (sx, sy): P0, P1, a vertex (those first), else an edge.
Agarre agarre_en(const EstadoExplora &e, const Disposicion &d, int sx, int sy);

// Mouse events inside the viewport; boton 1 left, 2 right. Each returns 1
// when the case changed (the explanation is then already renewed).
int explora_baja(EstadoExplora &e, const Disposicion &d, int sx, int sy, int boton);
int explora_mueve(EstadoExplora &e, const Disposicion &d, int sx, int sy);
void explora_suelta(EstadoExplora &e);

// "nuevo": ends the placing of vertices when there are at least 3. 1 when
// it did.
int explora_cierra(EstadoExplora &e);

// Undo and redo; 1 when the case changed.
int explora_deshaz(EstadoExplora &e);
int explora_rehaz(EstadoExplora &e);

// Stepping: to the start, one back, one on, to the verdict.
void explora_paso(EstadoExplora &e, int accion);   // a BOTON_INICIO .. BOTON_FINAL

// Practice. The open question of the step while practising, or -1.
int pregunta_del_paso(const EstadoExplora &e);

// Turns practice on or off (the case's practice is kept).
void explora_practica(EstadoExplora &e, int activa);

// The answer to the open question (a choice's token or typed text, code
// page 437); 1 when right. Its words stay in e.correccion.
int explora_responde(EstadoExplora &e, const char *respuesta);

// The choice answered by key 1 .. 4 to a question of choices (the edge's
// decision, the verdict), or null.
const char *respuesta_de_tecla(int pregunta, int tecla);

// "Reproducir": one beat of the steps playing on their own: the next step,
// unless a question of practice is open at this one (it waits). 1 while
// there is more to play, 0 at the verdict.
int explora_reproduce(EstadoExplora &e);

// "Zoom -" and "Zoom +": the scale zoom / reduccion (as vista_escala)
// about the case's middle while it is in view (so that the case stays
// there), else about the viewport's middle.
void explora_zoom_de_boton(EstadoExplora &e, const Disposicion &d, int zoom, int reduccion = 1);

// "Encuadrar": the largest scale (8x .. 1/4x, the page's) at which the
// polygon and the segment fit in the viewport (with a margin), centred on
// them; a case too large even at 1/4x at 1/4x, centred.
void explora_encuadra(EstadoExplora &e, const Disposicion &d);

// The hint of the open question, into e.pista; "Ver el paso".
void explora_pista(EstadoExplora &e);
void explora_ver_paso(EstadoExplora &e);

#endif
