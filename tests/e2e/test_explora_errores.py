"""explora's refusals and the empty start in a real window: a malformed
file, a missing one and a concave one each get their "Error" box (with line
and column, or the vertex at fault marked on the drawing), compared pixel
for pixel with the box the drawing program draws for the same file; so does
a "Guardar" that cannot write; Esc in the chooser and the emergency hotkey
end the program; --help says how to start it; "nuevo" builds the square example by clicks and reaches the
same verdict as the file."""

import os
import subprocess
import unittest

import arnes
from apoyo_explora import (PANTALLA, PruebaExplora, arranca, borde_inferior, centro_boton, escribe_y_acepta,
                           esperado, espera_como, pantalla, pulsa_y_espera_cambio, tecla)

MALO = b"5\n100 100\n300 1x0\n300 300\n100 300\n100 100\n50 200\n400 250\n"


def cierra_caja(caso, s, imagen):
    """Presses "Vale" of the "Error" box shown in `imagen` (GUI_mensaje at
    (312, 324), 400 wide): its bottom row is where the left edge's outline ends."""
    b = borde_inferior(imagen, 312, 324)
    caso.assertGreater(b, 324 + 54)
    pulsa_y_espera_cambio(s, 512, b - 20, que="la caja \"Error\" cerrada")


class ExploraErrores(PruebaExplora):
    def test_fichero_malo_y_luego_esc(self):
        s = self.s
        s.pon_fichero("malo.txt", MALO)
        arranca(s, "malo.txt")
        img = espera_como(self, s, esperado(s, "malo.txt", 0, caja=True),
                          "la caja \"Error\" con la línea 3, columna 5", PANTALLA)
        cierra_caja(self, s, img)
        # The chooser follows; Esc leaves.
        s.espera_estable()
        tecla(s, "Escape")
        estado, _ = s.espera_fin(15)
        self.assertEqual(estado, 0)

    def test_ayuda_sin_pantalla(self):
        programa = os.path.join(arnes.ruta_build(), "explora")
        for args, estado in ((["--help"], 0), (["-h"], 0), (["uno", "dos"], 2), (["--modo", "300x200"], 2),
                             (["--texto", "3"], 2), (["--otra"], 2)):
            r = subprocess.run([programa] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               env=dict(os.environ, LANG="C.UTF-8", DISPLAY=""), timeout=30)
            self.assertEqual(r.returncode, estado, args)
            self.assertEqual(r.stdout.decode("utf-8").splitlines()[:3], [
                "Uso: explora [--modo ANCHOxALTO | --modo elegir] [--texto 1|2] [FICHERO | EJERCICIO | nuevo]",
                "  FICHERO    el fichero del polígono y el segmento que se abre",
                "  EJERCICIO  el código de un ejercicio, como cruza-17 (si no hay un fichero"], args)

    def test_fichero_que_no_existe(self):
        s = self.s
        arranca(s, "no_existe.txt")
        espera_como(self, s, esperado(s, "no_existe.txt", 0, caja=True),
                    "la caja \"Error\": no existe", PANTALLA)

    def test_poligono_concavo(self):
        s = self.s
        arranca(s, "concavo.txt")
        img = espera_como(self, s, esperado(s, "concavo.txt", 0, caja=True),
                          "la caja \"Error\" sobre el polígono con su vértice marcado", PANTALLA)
        cierra_caja(self, s, img)
        # Shown, not refused: the drawing stays, the vertex marked.
        espera_como(self, s, esperado(s, "concavo.txt", 0), "el polígono cóncavo tras la caja", PANTALLA)

    def test_guardar_falla_y_salida_de_emergencia(self):
        s = self.s
        arranca(s, "cuadrado.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el cuadrado abierto", PANTALLA)
        pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\"")
        escribe_y_acepta(s, "no_hay/caso.txt")
        img = espera_como(self, s, esperado(s, "cuadrado.txt", 0,
                                            error=b"No se puede guardar no_hay/caso.txt: no existe.",
                                            pulsado="Guardar"),
                          "la caja \"Error\" de la escritura fallida, \"Guardar\" pulsado", PANTALLA)
        self.assertFalse(os.path.exists(os.path.join(s.dir_trabajo, "no_hay")))
        cierra_caja(self, s, img)
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el caso intacto tras la caja", PANTALLA)
        # Left Ctrl + left Shift + Esc: out at once, status 0.
        tecla(s, "ctrl+shift+Escape")
        estado, _ = s.espera_fin(15)
        self.assertEqual(estado, 0)

    def test_nuevo_con_clics(self):
        s = self.s
        arranca(s, "nuevo")
        espera_como(self, s, esperado(s, "nuevo", 0), "el lienzo vacío de \"nuevo\"", PANTALLA)
        for cx, cy in ((100, 100), (300, 100), (300, 300), (100, 300)):
            pulsa_y_espera_cambio(s, *pantalla(cx, cy), que="el vértice (%d, %d)" % (cx, cy))
        pulsa_y_espera_cambio(s, *pantalla(101, 100), que="el contorno cerrado en v0")
        pulsa_y_espera_cambio(s, *pantalla(50, 200), que="P0 puesto")
        pulsa_y_espera_cambio(s, *pantalla(400, 250), que="P1 puesto")
        s.pulsa_raton(*centro_boton("Final"))
        espera_como(self, s, esperado(s, "cuadrado.txt", "final"), "el veredicto del cuadrado hecho a clics")


if __name__ == "__main__":
    unittest.main()
