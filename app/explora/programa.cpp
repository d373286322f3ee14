// explora: the step-by-step workbench. Opens a polygon file (named on the
// command line, or chosen in the chooser; "nuevo" starts from an empty
// canvas), shows Cyrus-Beck edge by edge, and lets the case be edited with
// the mouse. One loop: it reads the keys and the mouse, hands them to the
// state machine (edicion.h), redraws the frame into a copy of the screen
// when something changed, and yields the processor when nothing did.
//
// All positions here are screen pixels.

#include <allegro.h>
#include <cstdio>      // Required for: printf(), snprintf()
#include <cstdlib>     // Required for: exit()
#include <cstring>     // Required for: strcmp(), strlen()
#include <ctime>       // Required for: time(), clock()
#include <string>
#include <vector>
#include <strings.h>   // Required for: strcasecmp()

#include "app/mesa/datos.h"          // Required for: lugares_de_datos()
#include "app/mesa/diapositivas.h"
#include "app/mesa/dibujo.h"
#include "app/mesa/edicion.h"
#include "app/mesa/ficheros.h"
#include "app/explora/selector.h"
#include "app/trazado/trazado.h"   // Required for: prepara_paleta_trabajo()
#include "app/nucleo/ejercicios.h"   // Required for: familia_de_nombre(), genera_ejercicio()
#include "gui/consola.h"      // Required for: GUI_consola_texto()
#include "gui/dialogos.h"     // Required for: GUI_mensaje(), GUI_pregunta_teclado()
#include "gui/entrada.h"      // Required for: GUI_pide_cadena()
#include "gui/guardado.h"     // Required for: Destino
#include "gui/nombres.h"      // Required for: GUI_nombre_tecleado(), GUI_nombre_visible()
#include "gui/relieve.h"      // Required for: GUI_marco()
#include "gui/resolucion.h"   // Required for: GUI_elige_resolucion()
#include "gui/runtime.h"
#include "gui/teclas.h"       // Required for: GUI_atiende_teclas()

// ---------------------------------------------------------------------------
// Module state

static Fuente fuente_explora;          // MAC_OS.fnt
static PALETTE paleta_explora;         // the working palette
static Lienzos lienzos = {nullptr, nullptr};
static BITMAP *marco = nullptr;        // the frame, composed here and copied to the screen
static EstadoExplora estado;           // some 1 MB: the case, its history, the view
static Disposicion disposicion;
static char nombre_caso[4096] = "";    // the file the case came from or went to ("" for a new one)
static OrigenCaso origen;              // what else that file holds, and the file as it was then
static int terminar = 0;

// ---------------------------------------------------------------------------
// Internal helpers

// The mode: MODOS (edicion.h) by --modo; without it the largest that fits
// the desktop.
static const int MODO_SIN_ESCRITORIO = 2;   // 1024 x 768 when the desktop's size is not known
static int escala_pedida = 1;               // the text scale asked for (T, --texto)
static const char *const NOMBRE_FUENTE = "MAC_OS.fnt";
static const int TECLA_CTRL_Y = 25;
static const int TECLA_CTRL_Z = 26;
static const int TECLA_ENTER = 13;

// A font file explora can use: one that opens and holds the 4096 bytes of
// the glyphs (a shorter one would be padded by the loader).
static bool fuente_usable(const char *ruta)
{
   FILE *f = std::fopen(ruta, "rb");
   if (!f) return false;
   std::fseek(f, 0, SEEK_END);
   long largo = std::ftell(f);
   std::fclose(f);
   return largo >= (long)sizeof fuente_explora.datos;
}

// The font is looked for where recorta looks (app/mesa/datos.h): the
// working directory, beside the program, then the installation's data
// folder or, in the build tree, the source tree's datos/. The first usable
// one is loaded; without one the program ends naming every place tried.
static void carga_fuente()
{
   static Lugares lugares;
   lugares_de_datos(NOMBRE_FUENTE, lugares);
   int i = GUI_lugares_busca(lugares, fuente_usable);
   if (i >= 0) {
      GUI_carga_fuente(lugares.lugar[i].ruta, &fuente_explora);
      return;
   }
   static char donde[LUGARES_MAX * (LUGAR_MAX_RUTA + 80)];
   GUI_lugares_texto(lugares, donde, sizeof donde);
   static char mensaje[sizeof donde + 100];
   std::snprintf(mensaje, sizeof mensaje, "No se encuentra la fuente %s. Se ha buscado %s.", NOMBRE_FUENTE, donde);
   GUI_error(mensaje);
}

static void redibuja()
{
   char titulo[160];
   char visible[4096];
   titulo_ventana(GUI_nombre_visible(nombre_caso, visible, sizeof visible), estado.modificado, titulo,
                  sizeof titulo);
   dibuja_explora(estado, disposicion, &fuente_explora, titulo, lienzos, marco);
   scare_mouse();
   blit(marco, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   unscare_mouse();
}

// A box of `titulo` in the middle of the screen (on 1024 x 768 where
// X_CAJA_ERROR, Y_CAJA_ERROR say).
static void mensaje(const char *titulo, const char *texto)
{
   GUI_mensaje(SCREEN_W / 2 - ANCHO_CAJA_ERROR / 2, SCREEN_H / 2 - 60, ANCHO_CAJA_ERROR, &fuente_explora, titulo,
               texto, screen);
}

static void mensaje_error(const char *texto)
{
   mensaje("Error", texto);
}

static int pregunta(const char *titulo, const char *texto)
{
   return GUI_pregunta_teclado(SCREEN_W / 2 - 200, SCREEN_H / 2 - 40, 400, &fuente_explora, titulo, texto,
                               screen);
}

// Loads `nombre`; an "Error" box says why it cannot be, and the state is
// left as it was. A concave polygon is loaded, drawn with its vertex at
// fault marked, and then told.
static int abre(const char *nombre)
{
   static Caso leido;
   OrigenCaso o = origen_vacio();
   char motivo[TAM_MOTIVO];
   if (caso_de_ejercicio(nombre, leido)) {
      // Not a file: "Guardar" asks for a name.
      origen = o;
      explora_empieza(estado, leido, 0);
      std::snprintf(nombre_caso, sizeof nombre_caso, "%s", nombre);
      redibuja();
      return 1;
   }
   if (!lee_caso_y_origen(nombre, leido, o, motivo, sizeof motivo)) {
      mensaje_error(motivo);
      return 0;
   }
   origen = o;
   explora_empieza(estado, leido, 0);
   std::snprintf(nombre_caso, sizeof nombre_caso, "%s", nombre);
   redibuja();
   if (!estado.explicacion.leccion.convexidad.convexo) {
      char texto[TAM_MOTIVO];
      texto_no_convexo(estado.explicacion, texto, sizeof texto);
      mensaje_error(texto);
   }
   return 1;
}

static void empieza_nuevo()
{
   explora_empieza(estado, caso_vacio(), 1);
   nombre_caso[0] = '\0';
   origen = origen_vacio();
   redibuja();
}

// The chooser until a file opens, "Nuevo", or Esc. 0 on Esc.
static int pide_nombre(const char *titulo, const char *texto, Cadena &c);

// "Ejercicio" of the chooser: a new exercise of the family typed (none:
// any), its number drawn from the clock. 1 when one opened.
static int nuevo_ejercicio()
{
   Cadena c;
   if (!pide_nombre("Nuevo ejercicio", "Familia (Intro sola: cualquiera):", c)) return 0;
   const char *familia = c.longitud > 0 ? c.texto : "cualquiera";
   if (familia_de_nombre(familia) < 0) {
      std::string lista;
      for (int f = 0; f < NUM_FAMILIAS; f++) lista += std::string(f ? ", " : "") + nombre_de_familia(f);
      char texto[TAM_MOTIVO];
      std::snprintf(texto, sizeof texto, "No hay una familia \"%.40s\". Las familias: %s o cualquiera.", familia,
                    lista.c_str());
      mensaje_error(texto);
      return 0;
   }
   char codigo[sizeof(Cadena::texto) + 16];
   std::snprintf(codigo, sizeof codigo, "%s-%u", familia, (unsigned)((std::time(nullptr) ^ std::clock()) % 10000));
   // The family "cualquiera" is named by the one it takes.
   int f;
   uint32_t n;
   static Ejercicio e;
   if (lee_codigo_ejercicio(codigo, f, n) && genera_ejercicio(f, n, e)) std::snprintf(codigo, sizeof codigo, "%s", e.codigo);
   return abre(codigo);
}

static int elige_y_abre()
{
   for (;;) {
      char nombre[1024];
      EleccionFichero r = elige_fichero(&fuente_explora, marco, nombre, sizeof nombre);
      if (r == ELIGE_CANCELA) return 0;
      if (r == ELIGE_NUEVO) {
         empieza_nuevo();
         return 1;
      }
      if (r == ELIGE_EJERCICIO) {
         if (nuevo_ejercicio()) return 1;
         continue;
      }
      if (abre(nombre)) return 1;
   }
}

// 1 when there is nothing unsaved, or the user lets it go.
static int descarta_cambios(const char *titulo)
{
   if (!estado.modificado) return 1;
   return pregunta(titulo, "Hay cambios sin guardar. \xA8" "Seguir sin guardarlos?");
}

// A name asked for, in a box with "Aceptar" and "Cancelar": 1 with the
// text (maybe empty) when accepted, 0 when cancelled (Esc or "Cancelar").
static int pide_nombre(const char *titulo, const char *texto, Cadena &c)
{
   return GUI_pide_cadena_cancelable(SCREEN_W / 2 - 200, SCREEN_H / 2 - 30, 400, &fuente_explora, titulo, texto,
                                     screen, c);
}

// The questions before writing over what `d` found at `nombre`, each asked
// in turn; 1 when there were none or every one was answered "S\xA1".
// 1 when every question before a write is answered yes.
static int confirma(const char *titulo, const PreguntasReemplazo &p)
{
   for (int i = 0; i < p.cuantas; i++)
      if (!pregunta(titulo, p.texto[i])) return 0;
   return 1;
}

static int confirma_reemplazo(const char *titulo, const char *nombre, const Destino &d, int cambiado)
{
   return confirma(titulo, preguntas_reemplazo(nombre, d, cambiado));
}

static void accion_guardar()
{
   Cadena c;
   if (!pide_nombre("Guardar", "Nombre del fichero (Intro sin nombre: el abierto):", c)) return;
   char elegido[4096];
   if (c.longitud > 0)
      GUI_nombre_tecleado(c.texto, elegido, sizeof elegido);
   else
      std::snprintf(elegido, sizeof elegido, "%s", nombre_caso);
   if (!elegido[0]) return;
   char motivo[TAM_MOTIVO];
   static Destino d;   // some 4 kB: off the stack
   if (!examina_para_guardar(elegido, d, motivo, sizeof motivo)) {
      mensaje_error(motivo);
      return;
   }
   if (!confirma_reemplazo("Guardar", elegido, d, cambiado_desde(origen, nombre_caso, elegido, d))) return;
   OrigenCaso o = origen;
   if (!guarda_caso_en(d, elegido, estado.caso, o, motivo, sizeof motivo)) {
      mensaje_error(motivo);
      return;
   }
   origen = o;
   std::snprintf(nombre_caso, sizeof nombre_caso, "%s", elegido);
   estado.modificado = 0;
}

// The slide of the step shown, in a bitmap of its own (made again when the
// layout's size changes).
static BITMAP *diapositiva_actual()
{
   static BITMAP *diapositiva = nullptr;
   int w, h;
   tam_diapositiva(disposicion, w, h);
   if (diapositiva && (diapositiva->w != w || diapositiva->h != h)) {
      destroy_bitmap(diapositiva);
      diapositiva = nullptr;
   }
   if (!diapositiva) diapositiva = create_bitmap_ex(8, w, h);
   if (!diapositiva) return nullptr;
   compone_diapositiva(estado, disposicion, &fuente_explora, lienzos, marco, diapositiva);
   return diapositiva;
}

static void accion_imagen()
{
   Cadena c;
   if (!pide_nombre("Imagen", "Nombre de la imagen PNG:", c) || c.longitud == 0) return;
   char tecleado[sizeof c.texto + 8];
   size_t n = std::strlen(c.texto);
   int con_extension = n >= 4 && strcasecmp(c.texto + n - 4, ".png") == 0;
   std::snprintf(tecleado, sizeof tecleado, "%s%s", c.texto, con_extension ? "" : ".png");
   char nombre[4096];
   GUI_nombre_tecleado(tecleado, nombre, sizeof nombre);
   char motivo[TAM_MOTIVO];
   static Destino d;
   if (!examina_para_guardar(nombre, d, motivo, sizeof motivo)) {
      mensaje_error(motivo);
      return;
   }
   if (!confirma_reemplazo("Imagen", nombre, d, 0)) return;
   BITMAP *diapositiva = diapositiva_actual();
   if (!diapositiva) {
      mensaje_error("No hay memoria para la imagen.");
      return;
   }
   if (!guarda_png_en(d, nombre, diapositiva, paleta_explora, motivo, sizeof motivo)) mensaje_error(motivo);
}

// "Todos los pasos": a slide a step, CARPETA/paso_00.png, paso_01.png...,
// and the whole run as an animated picture, CARPETA/pasos_animados.png. The
// folder is made when it is not there; pictures already there are replaced
// only after one question for all of them.
static void accion_pasos()
{
   Cadena c;
   if (!pide_nombre("Todos los pasos", "Carpeta de las im\xA0genes:", c) || c.longitud == 0) return;
   char carpeta[4096];
   GUI_nombre_tecleado(c.texto, carpeta, sizeof carpeta);
   char motivo[TAM_MOTIVO];
   if (!prepara_carpeta(carpeta, motivo, sizeof motivo)) {
      mensaje_error(motivo);
      return;
   }
   int pasos = num_pasos(estado.explicacion);
   std::vector<std::string> nombres = nombres_de_pasos(carpeta, pasos);
   std::vector<Destino> destinos(nombres.size());
   for (size_t i = 0; i < nombres.size(); i++) {
      if (!examina_para_guardar(nombres[i].c_str(), destinos[i], motivo, sizeof motivo)) {
         mensaje_error(motivo);
         return;
      }
   }
   if (!confirma("Todos los pasos", preguntas_reemplazo_varias(destinos))) return;
   // Each step as a slide, as "Imagen" writes it, without practice's questions.
   static EstadoExplora copia;   // some 1 MB: off the stack
   copia = estado;
   copia.practicando = 0;
   copia.reproduciendo = 0;
   copia.boton_pulsado = -1;
   int hechas = guarda_pasos(copia, disposicion, &fuente_explora, lienzos, marco, paleta_explora, nombres, destinos,
                             motivo, sizeof motivo);
   redibuja();
   if (hechas < 0) {
      mensaje_error(motivo);
      return;
   }
   char hecho[TAM_MOTIVO];
   char visible[4096];
   std::snprintf(hecho, sizeof hecho, "%d im\xA0genes de los pasos y una animada en %s.", pasos,
                 GUI_nombre_visible(carpeta, visible, sizeof visible));
   mensaje("Todos los pasos", hecho);
}

// The text scale: the layout again, the view kept within the canvas.
static void cambia_escala(int escala)
{
   escala_pedida = escala;
   disposicion = disposicion_de(SCREEN_W, SCREEN_H, escala);
   vista_ajusta(estado.vista, disposicion);
}

// "Reproducir" (the button, the key R): the steps one after the other,
// estado.ritmo tenths of a second apart, up to the verdict; from the start
// when at the verdict.
static const int RETRAZOS_DECIMA = 7;   // the retrace counter runs at 70 Hz
static int compas_reproduccion = 0;

static void alterna_reproduccion()
{
   estado.reproduciendo = !estado.reproduciendo;
   if (estado.reproduciendo && estado.paso >= paso_final(estado.explicacion)) explora_paso(estado, BOTON_INICIO);
   compas_reproduccion = retrace_count;
}

static void accion_boton(int b)
{
   switch (b) {
   case BOTON_INICIO:
   case BOTON_ANTERIOR:
   case BOTON_SIGUIENTE:
   case BOTON_FINAL:
      explora_paso(estado, b);
      break;
   case BOTON_DESHACER: explora_deshaz(estado); break;
   case BOTON_REHACER: explora_rehaz(estado); break;
   case BOTON_ALEJA:
   case BOTON_ACERCA: {
      int zoom, reduccion;
      escala_vecina(estado.vista, b == BOTON_ACERCA ? 1 : -1, zoom, reduccion);
      explora_zoom_de_boton(estado, disposicion, zoom, reduccion);
      break;
   }
   case BOTON_ABRIR:
      if (descarta_cambios("Abrir")) elige_y_abre();
      break;
   case BOTON_GUARDAR: accion_guardar(); break;
   case BOTON_IMAGEN: accion_imagen(); break;
   case BOTON_SALIR:
      terminar = estado.modificado ? descarta_cambios("Salir")
                                   : pregunta("Salir", "\xA8" "Est\xA0 seguro?");
      break;
   case BOTON_PRACTICAR: explora_practica(estado, !estado.practicando); break;
   case BOTON_ENCUADRAR: explora_encuadra(estado, disposicion); break;
   case BOTON_REPRODUCIR: alterna_reproduccion(); break;
   case BOTON_PASOS: accion_pasos(); break;
   default: break;
   }
}

// A button pressed: shown pressed until it is let go, then done (if the
// pointer is still on it).
static void pulsa_boton(int b)
{
   estado.boton_pulsado = b;
   redibuja();
   GUI_espera_suelta(3);
   estado.boton_pulsado = -1;
   int sigue = boton_en(disposicion, mouse_x, mouse_y) == b;
   if (sigue) accion_boton(b);
   redibuja();
}

// A typed answer to the open question, asked for in a box.
static void pide_respuesta(int q)
{
   char enunciado[160];
   enunciado_pregunta(estado.explicacion.leccion, estado.paso, q, enunciado, sizeof enunciado);
   redibuja();
   Cadena c;
   if (pide_nombre("Pr\xA0" "ctica", enunciado, c) && c.longitud > 0) explora_responde(estado, c.texto);
}

// While practising, the keys of the open question: 1 to 4 answer a choice,
// Intro opens the box of a typed answer, H the hint, V shows the step.
// 1 when the key was one of them.
static int atiende_practica(int u)
{
   int q = pregunta_del_paso(estado);
   if (q < 0) return 0;
   const char *eleccion = respuesta_de_tecla(q, u);
   if (eleccion) {
      explora_responde(estado, eleccion);
      return 1;
   }
   if (u == TECLA_ENTER && q != PREGUNTA_DECISION && q != PREGUNTA_VEREDICTO) {
      pide_respuesta(q);
      return 1;
   }
   if (u == 'h' || u == 'H') {
      explora_pista(estado);
      return 1;
   }
   if (u == 'v' || u == 'V') {
      explora_ver_paso(estado);
      return 1;
   }
   return 0;
}


// One key from the queue; 1 when the picture must be redrawn.
static int atiende_tecla(int u, int codigo)
{
   if (atiende_practica(u)) return 1;
   if (u == 'r' || u == 'R') {
      alterna_reproduccion();
      return 1;
   }
   if (u == '<' || u == '>') {
      estado.ritmo += u == '<' ? 2 : -2;   // '<' slower, '>' faster
      if (estado.ritmo < RITMO_MINIMO) estado.ritmo = RITMO_MINIMO;
      if (estado.ritmo > RITMO_MAXIMO) estado.ritmo = RITMO_MAXIMO;
      return 1;
   }
   if (u == 't' || u == 'T') {
      int otra = disposicion.escala > 1 ? 1 : 2;
      if (escala_cabe(SCREEN_W, otra) != otra) {
         mensaje_error("El texto a 2x necesita una pantalla de 1024 x 768 o mayor.");
         return 1;
      }
      cambia_escala(otra);
      return 1;
   }
   int ctrl = key_shifts & KB_CTRL_FLAG;
   if (u == TECLA_CTRL_Z || (ctrl && codigo == KEY_Z)) return explora_deshaz(estado);
   if (u == TECLA_CTRL_Y || (ctrl && codigo == KEY_Y)) return explora_rehaz(estado);
   if (ctrl) return 0;   // the hotkeys among them
   switch (codigo) {
   case KEY_LEFT: explora_paso(estado, BOTON_ANTERIOR); return 1;
   case KEY_RIGHT: explora_paso(estado, BOTON_SIGUIENTE); return 1;
   case KEY_HOME: explora_paso(estado, BOTON_INICIO); return 1;
   case KEY_END: explora_paso(estado, BOTON_FINAL); return 1;
   default: break;
   }
   if (u == TECLA_ENTER) return explora_cierra(estado);
   if (u == 'f' || u == 'F') {
      explora_encuadra(estado, disposicion);
      return 1;
   }
   if (u == '+' || u == '-') {
      int zoom, reduccion;
      escala_vecina(estado.vista, u == '+' ? 1 : -1, zoom, reduccion);
      vista_escala(estado.vista, disposicion, zoom, reduccion, mouse_x, mouse_y);
      return 1;
   }
   return 0;
}

static void bucle()
{
   int botones_antes = 0;
   int z_antes = mouse_z;
   int barra = -1;    // the scroll track being dragged, or -1
   int flecha = -1;   // the scroll arrow held, or -1
   int retrazo_flecha = 0;
   int x_antes = mouse_x, y_antes = mouse_y;
   while (!terminar) {
      if (keyboard_needs_poll()) poll_keyboard();
      if (mouse_needs_poll()) poll_mouse();
      int cambio = 0;
      while (keypressed()) {
         int codigo = 0;
         int u = ureadkey(&codigo);
         cambio |= atiende_tecla(u, codigo);
      }
      if (estado.reproduciendo && retrace_count - compas_reproduccion >= estado.ritmo * RETRAZOS_DECIMA) {
         compas_reproduccion = retrace_count;
         estado.reproduciendo = explora_reproduce(estado);
         cambio = 1;
      }
      int mx = mouse_x, my = mouse_y, b = mouse_b & 3, z = mouse_z;
      if (z != z_antes) {
         // One scale per notch, held to 1/4x .. 8x.
         int pasos = z - z_antes, zoom, reduccion;
         if (pasos > 8) pasos = 8;
         if (pasos < -8) pasos = -8;
         escala_vecina(estado.vista, pasos, zoom, reduccion);
         vista_escala(estado.vista, disposicion, zoom, reduccion, mx, my);
         z_antes = z;
         cambio = 1;
      }
      if (b && !botones_antes) {
         int boton = boton_en(disposicion, mx, my);
         if (boton >= 0) {
            pulsa_boton(boton);
            // Whatever the wheel did inside a dialog is not a zoom.
            botones_antes = 0;
            x_antes = mouse_x;
            y_antes = mouse_y;
            z_antes = mouse_z;
            continue;
         }
         flecha = flecha_en(disposicion, mx, my);
         if (flecha >= 0) {
            vista_flecha(estado.vista, disposicion, flecha);
            retrazo_flecha = retrace_count;
            cambio = 1;
         } else if (dentro_de(disposicion.pista_h, mx, my)) {
            barra = 0;
         } else if (dentro_de(disposicion.pista_v, mx, my)) {
            barra = 1;
         }
         if (flecha >= 0) {
            // done above
         } else if (barra >= 0) {
            vista_desde_barra(estado.vista, disposicion, barra, barra ? my : mx);
            cambio = 1;
         } else {
            explora_baja(estado, disposicion, mx, my, (b & 1) ? 1 : 2);
            cambio = 1;
         }
      } else if (b && flecha >= 0) {
         // A held arrow scrolls on, one step per displayed frame.
         if (retrace_count != retrazo_flecha) {
            retrazo_flecha = retrace_count;
            vista_flecha(estado.vista, disposicion, flecha);
            cambio = 1;
         }
      } else if (b && (mx != x_antes || my != y_antes)) {
         if (barra >= 0)
            vista_desde_barra(estado.vista, disposicion, barra, barra ? my : mx);
         else
            explora_mueve(estado, disposicion, mx, my);
         cambio = 1;
      } else if (!b && botones_antes) {
         explora_suelta(estado);
         barra = -1;
         flecha = -1;
         cambio = 1;
      }
      botones_antes = b;
      x_antes = mx;
      y_antes = my;
      if (cambio)
         redibuja();
      else
         GUI_pausa_sondeo();
      GUI_atiende_teclas();
   }
}

static void muestra_uso()
{
   GUI_consola_texto("Uso: explora [--modo ANCHOxALTO | --modo elegir] [--texto 1|2] [FICHERO | EJERCICIO | nuevo]\n"
                     "  FICHERO    el fichero del pol\xA1gono y el segmento que se abre\n"
                     "  EJERCICIO  el c\xA2" "digo de un ejercicio, como cruza-17 (si no hay un fichero\n"
                     "             con ese nombre); tambi\x82n se puede escribir en el selector\n"
                     "  nuevo      empieza con el lienzo vac\xA1o: los v\x82rtices se ponen con clics\n"
                     "  --modo     640x480, 800x600, 1024x768 o 1280x1024; elegir: el di\xA0logo de\n"
                     "             resoluci\xA2n. Sin \x82l, el mayor que cabe en el escritorio.\n"
                     "  --texto    el tama\xA4o del texto del panel y de los r\xA2tulos: 1 o 2 (la tecla T\n"
                     "             lo cambia; 2 necesita 1024 de ancho)\n"
                     "Sin fichero, se elige un fichero .txt del directorio de trabajo.\n");
}

// The largest mode within the desktop, or 1024 x 768 when its size is not known.
static int modo_que_cabe()
{
   int w = 0, h = 0;
   if (get_desktop_resolution(&w, &h) != 0 || w <= 0 || h <= 0) return MODO_SIN_ESCRITORIO;
   int elegido = 0;
   for (int i = 0; i < NUM_MODOS; i++)
      if (MODOS[i].ancho <= w && MODOS[i].alto <= h) elegido = i;
   return elegido;
}

// Sets the mode: index i of MODOS, or -2 for the resolution dialog (over a
// 640 x 480 screen). Exits with the reason when no mode can be set.
static void pon_modo(int i)
{
   set_color_depth(8);
   if (i == -2) {
      if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) {
         std::printf("Necesito al menos SVGA VESA 640x480x256 para funcionar.\n");
         std::exit(255);
      }
      carga_fuente();
      clear_to_color(screen, makecol(0, 0, 0));
      show_mouse(screen);
      GUI_elige_resolucion(&fuente_explora);
      return;
   }
   if (set_gfx_mode(GFX_AUTODETECT, MODOS[i].ancho, MODOS[i].alto, 0, 0) != 0) {
      std::printf("Necesito al menos SVGA VESA %dx%dx256 para funcionar.\n", MODOS[i].ancho, MODOS[i].alto);
      std::exit(255);
   }
   carga_fuente();
}

// ---------------------------------------------------------------------------
// Entry point

int main(int argc, char **argv)
{
   int modo = -1;
   const char *caso_pedido = nullptr;
   for (int i = 1; i < argc; i++) {
      const char *a = argv[i];
      if (!std::strcmp(a, "-h") || !std::strcmp(a, "--help")) {
         muestra_uso();
         return 0;
      }
      if (!std::strcmp(a, "--modo") && i + 1 < argc) {
         const char *valor = argv[++i];
         modo = std::strcmp(valor, "elegir") ? modo_de_texto(valor) : -2;
         if (modo == -1) {
            muestra_uso();
            return 2;
         }
      } else if (!std::strcmp(a, "--texto") && i + 1 < argc) {
         i++;
         if (std::strcmp(argv[i], "1") && std::strcmp(argv[i], "2")) {
            muestra_uso();
            return 2;
         }
         escala_pedida = argv[i][0] - '0';
      } else if (a[0] == '-' && a[1] == '-') {
         muestra_uso();
         return 2;
      } else if (!caso_pedido) {
         caso_pedido = a;
      } else {
         muestra_uso();
         return 2;
      }
   }
   GUI_inicializa();
   pon_modo(modo == -1 ? modo_que_cabe() : modo);
   prepara_paleta_trabajo(paleta_explora);
   set_palette(paleta_explora);
   disposicion = disposicion_de(SCREEN_W, SCREEN_H, escala_pedida);
   marco = create_bitmap(SCREEN_W, SCREEN_H);
   if (!marco || !prepara_lienzos(lienzos, &fuente_explora)) GUI_error("No hay memoria para el lienzo.");

   // Until a case is open: the bare window behind the chooser.
   explora_empieza(estado, caso_vacio(), 0);
   GUI_marco(0, 0, SCREEN_W - 1, SCREEN_H - 1, SCREEN_W - 1, &fuente_explora, "Cyrus-Beck paso a paso", marco);
   show_mouse(screen);
   scare_mouse();
   blit(marco, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
   unscare_mouse();

   int abierto = 0;
   if (caso_pedido && std::strcmp(caso_pedido, "nuevo") == 0) {
      empieza_nuevo();
      abierto = 1;
   } else if (caso_pedido) {
      abierto = abre(caso_pedido);
   }
   if (!abierto && !elige_y_abre()) GUI_termina(0);

   bucle();
   destroy_bitmap(marco);
   libera_lienzos(lienzos);
   GUI_termina(0);
}
