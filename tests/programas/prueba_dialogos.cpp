// Drives the message and question boxes and the text input in a real
// 640 x 480 window for the end-to-end tests. Draws a fixed pattern, prints
// "fondo", then N times (argument 2, default 1): waits for a click, prints
// "abre", runs the operation named by argument 1 and prints its result.
// Prints "fin" and ends at one more click.
//
//   mensaje    GUI_mensaje of the "Error" example        -> "vale"
//   pregunta   GUI_pregunta of the "Salir" example       -> "respuesta 0|1"
//   grande     GUI_pregunta far wider than the screen,
//              centred on column 320                     -> "respuesta 0|1"
//   memoria    GUI_mensaje drawn into a memory copy of
//              the screen                                -> "vale", then
//              "memoria repuesta 0|1" (the copy is as it was)
//   entrada    GUI_pide_cadena as the application calls it
//   estrecha   GUI_pide_cadena(120, 150, 200, ...) with the same prompt,
//              which then takes two lines
//   campo5     GUI_campo_texto 5 wide at (100, 100)
//   campo99    GUI_campo_texto 99 wide at (4, 200) (needs an 800-wide
//              screen; argument 3 "800" sets 800 x 600)
// The two last, "entrada" and "estrecha" print "texto" and the bytes typed in hex, then
// "longitud N".
#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/cadena.h"
#include "gui/dialogos.h"
#include "gui/entrada.h"
#include "gui/fuente.h"
#include "gui/runtime.h"
#include "app/lienzo.h"   // Required for: prepara_paleta_trabajo()
#include "tests/programas/ventana_prueba.h"

static void dice_cadena(Cadena c)
{
   std::printf("texto");
   for (int i = 0; i < c.longitud; i++) std::printf(" %02x", (unsigned char)c.texto[i]);
   std::printf("\nlongitud %d\n", c.longitud);
   std::fflush(stdout);
}

int main(int argc, char **argv)
{
   const char *modo = argc > 1 ? argv[1] : "mensaje";
   const int veces = argc > 2 ? std::atoi(argv[2]) : 1;
   const int ancho = (argc > 3 && std::strcmp(argv[3], "800") == 0) ? 800 : 640;

   PALETTE pal;
   prepara_paleta_trabajo(pal);
   static Fuente fuente;
   if (!abre_ventana_prueba(ancho, ancho * 3 / 4, pal, &fuente)) return 255;

   const char *texto_error = "No se pudo activar el modo 640 x 480 x 8 bpp";
   for (int i = 0; i < veces; i++) {
      GUI_espera_click();
      dice("abre");
      if (std::strcmp(modo, "mensaje") == 0) {
         GUI_mensaje(240, 190, 159, &fuente, "Error", texto_error, screen);
         dice("vale");
      } else if (std::strcmp(modo, "pregunta") == 0) {
         int r = GUI_pregunta(220, 210, 200, &fuente, "Salir", "\xA8" "Est\xA0 seguro?", screen);
         std::printf("respuesta %d\n", r);
         std::fflush(stdout);
      } else if (std::strcmp(modo, "grande") == 0) {
         int r = GUI_pregunta(-1000000000, 200, 2000000640, &fuente, "Grande",
                              "Caja mucho mayor que la pantalla", screen);
         std::printf("respuesta %d\n", r);
         std::fflush(stdout);
      } else if (std::strcmp(modo, "memoria") == 0) {
         scare_mouse();
         BITMAP *copia = create_bitmap(SCREEN_W, SCREEN_H);
         blit(screen, copia, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
         BITMAP *original = create_bitmap(SCREEN_W, SCREEN_H);
         blit(copia, original, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
         unscare_mouse();
         GUI_mensaje(240, 190, 159, &fuente, "Error", texto_error, copia);
         dice("vale");
         int igual = 1;
         for (int y = 0; y < SCREEN_H && igual; y++)
            for (int x = 0; x < SCREEN_W; x++)
               if (getpixel(copia, x, y) != getpixel(original, x, y)) { igual = 0; break; }
         std::printf("memoria repuesta %d\n", igual);
         std::fflush(stdout);
         // The caller refreshes the screen from its picture.
         scare_mouse();
         blit(copia, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
         unscare_mouse();
         destroy_bitmap(original);
         destroy_bitmap(copia);
      } else if (std::strcmp(modo, "entrada") == 0) {
         dice_cadena(GUI_pide_cadena(SCREEN_W / 2 - 200, SCREEN_H / 2 - 30, 400, &fuente, "Cargar",
                                     "Introduce nombre de archivo:", screen));
      } else if (std::strcmp(modo, "estrecha") == 0) {
         dice_cadena(GUI_pide_cadena(120, 150, 200, &fuente, "Cargar", "Introduce nombre de archivo:", screen));
      } else if (std::strcmp(modo, "campo5") == 0) {
         dice_cadena(GUI_campo_texto(100, 100, 5, &fuente, screen));
      } else if (std::strcmp(modo, "campo99") == 0) {
         dice_cadena(GUI_campo_texto(4, 200, 99, &fuente, screen));
      } else {
         dice("modo desconocido");
         GUI_termina(2);
      }
   }
   termina_al_clic();
}
END_OF_MAIN()
