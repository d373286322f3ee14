// What explora shows, drawn without a display, for the end-to-end tests to
// compare the real window's capture with:
//   explora_cuadro FUENTE FICHERO PASO SALIDA.pcx [caja] [zoom=Z] [desp=X,Y] [error=TEXTO]
//                  [pulsado=B] [practica=R1|R2|...] [modo=WxH] [escala=E] [encuadre] [diapositiva]
//                  [reproduciendo]
// PASO is a step number or "final"; FICHERO is read as the program reads it
// (from the working directory), an exercise's code when no file has that
// name, or "nuevo" for the empty case. With "caja",
// the "Error" box the program opens for that file is drawn too: over the
// bare window when the file cannot be read, over the case when it is not
// convex; with error=TEXTO, an "Error" box of that text over the case.
// zoom and desp set the view (1 and 0,0 otherwise; zoom=1/2 and zoom=1/4
// the views below 1x); pulsado=B draws button B
// (0 "Inicio" .. 12 "Practicar") pressed, as while its dialog is open;
// practica= turns practice on and gives those answers at that step in turn
// (a choice's token such as "entra", typed text, "pista", "ver"; "@N" or
// "@final" gives the ones after it at that step instead). The frame is
// 1024 x 768 (modo= another of the program's modes) at text scale 1
// (escala=2: 2); "encuadre" fits the view to the case as "Encuadrar" does;
// "diapositiva" writes the slide "Imagen" writes instead of the frame;
// "reproduciendo" draws it while "Reproducir" plays.
#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/mesa/dibujo.h"
#include "app/mesa/ficheros.h"
#include "app/lienzo.h"
#include "gui/dialogos.h"
#include "gui/relieve.h"

int main(int argc, char **argv)
{
   if (argc < 5) {
      std::fprintf(stderr, "uso: explora_cuadro FUENTE FICHERO PASO SALIDA.pcx [caja] [zoom=Z] [desp=X,Y] [error=TEXTO]\n");
      return 2;
   }
   int con_caja = 0, zoom = 1, reduccion = 1, desp_x = 0, desp_y = 0, pulsado = -1;
   int W = 1024, H = 768, escala = 1, encuadre = 0, diapositiva = 0, reproduciendo = 0;
   const char *error = nullptr, *practica = nullptr;
   for (int i = 5; i < argc; i++) {
      if (std::strcmp(argv[i], "caja") == 0)
         con_caja = 1;
      else if (std::strncmp(argv[i], "error=", 6) == 0)
         error = argv[i] + 6;
      else if (std::sscanf(argv[i], "pulsado=%d", &pulsado) == 1)
         continue;
      else if (std::sscanf(argv[i], "zoom=1/%d", &reduccion) == 1)
         zoom = 1;
      else if (std::sscanf(argv[i], "zoom=%d", &zoom) == 1)
         reduccion = 1;
      else if (std::sscanf(argv[i], "desp=%d,%d", &desp_x, &desp_y) == 2)
         continue;
      else if (std::strncmp(argv[i], "practica=", 9) == 0)
         practica = argv[i] + 9;
      else if (std::sscanf(argv[i], "modo=%dx%d", &W, &H) == 2)
         continue;
      else if (std::sscanf(argv[i], "escala=%d", &escala) == 1)
         continue;
      else if (std::strcmp(argv[i], "encuadre") == 0)
         encuadre = 1;
      else if (std::strcmp(argv[i], "diapositiva") == 0)
         diapositiva = 1;
      else if (std::strcmp(argv[i], "reproduciendo") == 0)
         reproduciendo = 1;
      else {
         std::fprintf(stderr, "explora_cuadro: no entiendo %s\n", argv[i]);
         return 2;
      }
   }
   install_allegro(SYSTEM_NONE, &errno, atexit);
   set_color_depth(8);
   PALETTE paleta;
   prepara_paleta_trabajo(paleta);
   set_palette(paleta);
   static Fuente fuente;
   GUI_carga_fuente(argv[1], &fuente);
   Disposicion d = disposicion_de(W, H, escala);
   BITMAP *marco = create_bitmap_ex(8, W, H);
   static Lienzos lienzos = {nullptr, nullptr};
   if (!marco || !prepara_lienzos(lienzos, &fuente)) return 3;

   static EstadoExplora e;
   static Caso caso;
   char motivo[TAM_MOTIVO];
   int nuevo = std::strcmp(argv[2], "nuevo") == 0;
   if (!nuevo && !caso_de_ejercicio(argv[2], caso) && !lee_caso(argv[2], caso, motivo, sizeof motivo)) {
      GUI_marco(0, 0, W - 1, H - 1, W - 1, &fuente, "Cyrus-Beck paso a paso", marco);
   } else {
      explora_empieza(e, nuevo ? caso_vacio() : caso, nuevo);
      e.paso = std::strcmp(argv[3], "final") == 0 ? paso_final(e.explicacion) : std::atoi(argv[3]);
      e.vista = {zoom, desp_x, desp_y, reduccion};
      if (encuadre) explora_encuadra(e, d);
      e.reproduciendo = reproduciendo;
      e.boton_pulsado = pulsado;
      if (practica) {
         // Practice on, and the answers given at that step in turn ("|"
         // between them): a choice's token, typed text, "pista" or "ver".
         explora_practica(e, 1);
         char respuestas[1024];
         std::snprintf(respuestas, sizeof respuestas, "%s", practica);
         for (char *r = respuestas; r && *r;) {
            char *fin = std::strchr(r, '|');
            if (fin) *fin = '\0';
            if (r[0] == '@') {
               // The step the answers after it are given at; the frame
               // shows the step given as PASO, after all of them.
               explora_paso(e, BOTON_INICIO);
               e.paso = !std::strcmp(r + 1, "final") ? paso_final(e.explicacion) : std::atoi(r + 1);
            } else if (!std::strcmp(r, "pista")) explora_pista(e);
            else if (!std::strcmp(r, "ver")) explora_ver_paso(e);
            else explora_responde(e, r);
            r = fin ? fin + 1 : nullptr;
         }
         int paso = std::strcmp(argv[3], "final") == 0 ? paso_final(e.explicacion) : std::atoi(argv[3]);
         if (e.paso != paso) {
            explora_paso(e, BOTON_INICIO);
            e.paso = paso;
         }
      }
      char titulo[160];
      titulo_ventana(nuevo ? "" : argv[2], 0, titulo, sizeof titulo);
      dibuja_explora(e, d, &fuente, titulo, lienzos, marco);
      if (diapositiva) {
         int w, h;
         tam_diapositiva(d, w, h);
         BITMAP *b = create_bitmap_ex(8, w, h);
         if (!b) return 3;
         compone_diapositiva(e, d, &fuente, lienzos, marco, b);
         return save_pcx(argv[4], b, paleta) == 0 ? 0 : 1;
      }
      if (e.explicacion.leccion.convexidad.convexo) con_caja = 0;
      texto_no_convexo(e.explicacion, motivo, sizeof motivo);
   }
   if (error) {
      con_caja = 1;
      std::snprintf(motivo, sizeof motivo, "%s", error);
   }
   if (con_caja) {
      Caja caja = GUI_caja_geometria(X_CAJA_ERROR, Y_CAJA_ERROR, ANCHO_CAJA_ERROR, &fuente, motivo);
      GUI_caja_dibuja(caja, ANCHO_CAJA_ERROR, GUI_CAJA_MENSAJE, &fuente, "Error", motivo, marco);
   }
   return save_pcx(argv[4], marco, paleta) == 0 ? 0 : 1;
}
