"""A mode switch that fails in the resolution dialog: the dialog comes back
at 640 x 480 over the splash picture with its palette, shows the row's
"Error" box, and lets the user choose again; the choice then made switches
only once every mouse button is up. The failures are made by a library
preloaded in front of Allegro: its set_gfx_mode fails for the sizes that
PRUEBA_MODOS_QUE_FALLAN names (only this library reads it), after dropping
the mode in force as the library does."""

import os
import subprocess
import tempfile
import unittest

from modelo_caja import caja_sobre
from test_banco import Banco, centro_fila

CAJA = (240, 190, 399, 304)   # the "Error" box of the dialog
VALE = (319, 285)             # its button, rows 270..294

# set_gfx_mode that fails for the listed sizes ("800x600,1280x1024"),
# GFX_TEXT (-1) first, and passes everything else to Allegro's own.
MODOS_QUE_FALLAN = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int set_gfx_mode(int tarjeta, int w, int h, int vw, int vh) {
   int (*real)(int, int, int, int, int) =
      (int (*)(int, int, int, int, int))dlsym(RTLD_NEXT, "set_gfx_mode");
   const char *lista = getenv("PRUEBA_MODOS_QUE_FALLAN");
   char todos[512], modo[32];
   snprintf(todos, sizeof todos, ",%s,", lista ? lista : "");
   snprintf(modo, sizeof modo, ",%dx%d,", w, h);
   if (tarjeta != -1 && strstr(todos, modo)) {
      real(-1, 0, 0, 0, 0);
      return -1;
   }
   return real(tarjeta, w, h, vw, vh);
}
"""


def biblioteca_modos_que_fallan(directorio):
    fuente = os.path.join(directorio, "modos_que_fallan.c")
    with open(fuente, "w") as f:
        f.write(MODOS_QUE_FALLAN)
    salida = os.path.join(directorio, "modos_que_fallan.so")
    subprocess.run(["g++", "-x", "c", "-shared", "-fPIC", "-o", salida, fuente, "-ldl"], check=True,
                   stdin=subprocess.DEVNULL, timeout=60)
    return salida


def fuera_de_caja(a, b):
    """Pixels outside the box in which two 640 x 480 captures differ."""
    x1, y1, x2, y2 = CAJA
    return sum(1 for y in range(480) for x in range(640)
               if not (x1 <= x <= x2 and y1 <= y <= y2) and a.pixel(x, y) != b.pixel(x, y))


class ModoFallido(unittest.TestCase):
    def test_el_dialogo_vuelve_y_se_puede_elegir_otra_vez(self):
        temporal = tempfile.TemporaryDirectory()
        self.addCleanup(temporal.cleanup)
        b = Banco(self, entorno={"LD_PRELOAD": biblioteca_modos_que_fallan(temporal.name),
                                 "PRUEBA_MODOS_QUE_FALLAN": "800x600,1280x1024"})
        s = b.s
        dialogo = b.captura()
        dialogo_x = s.pantalla_x()

        cajas = []
        for modo in ((800, 600), (1280, 1024)):
            with self.subTest(modo=modo):
                s.pulsa_raton(*centro_fila(3 if modo == (800, 600) else 5))
                s._ventana = None   # the failed switch closed the window
                s.espera_pantalla(lambda i: not i.igual(dialogo_x, zona=CAJA), 30,
                                  "la caja de error tras %dx%d" % modo)
                s.despierta_raton()    # the dialog's mode set again starts the pointer afresh
                s.aparca_raton()
                s.espera_estable()
                img = b.captura()
                self.assertEqual((img.ancho, img.alto), (640, 480))
                self.assertTrue(s.vivo())
                # Splash, palette and dialog as before; the box on top.
                self.assertEqual(img.paleta, dialogo.paleta)
                self.assertEqual(fuera_de_caja(img, dialogo), 0)
                # The box is the row's "Error" box exactly as the toolkit
                # draws it over the dialog (tests/programas/dibuja_caja).
                texto = b"No se pudo activar el modo %d x %d x 8 bpp" % modo
                modelo, borde = caja_sobre(dialogo, "mensaje", 240, 190, 159, b"Error", texto)
                self.assertEqual(borde, CAJA)
                self.assertEqual(img.distintos(modelo), 0)
                cajas.append(img)
                # "Vale" closes it and leaves the dialog as it was.
                b.pulsa(*VALE)
                s.espera_pantalla(lambda i: i.igual(dialogo_x, zona=CAJA), 30, "la caja cerrada")
                self.assertEqual(b.captura().distintos(dialogo), 0)
        # Each row has its own text.
        self.assertGreater(cajas[0].distintos(cajas[1]), 0)

        # Another choice still works. The chosen button shows pressed while
        # the mouse button is held, and the switch waits for every button to
        # be up: with the middle one pressed too and the left one let go, the
        # dialog is still there.
        fila = (200, 177 + 25 * 4, 439, 196 + 25 * 4)
        for img in b.sostiene_con_central(*centro_fila(4), (202, fila[1] + 2),
                                          "el botón de 1024 x 768 hundido"):
            self.assertEqual((img.ancho, img.alto), (640, 480))
            b.cambios_solo_en(img, dialogo, fila, "1024 x 768 sostenido")
        img = b.espera_principal((1024, 768))
        self.assertEqual((img.ancho, img.alto), (1024, 768))
        s.pulsa_raton(0, 0)
        estado, _ = s.espera_fin(30)
        self.assertEqual(estado, 0)


if __name__ == "__main__":
    unittest.main()
