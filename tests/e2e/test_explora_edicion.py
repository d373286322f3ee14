"""explora's editing in a real window: P1 dragged across the square's sides
until the segment misses (the verdict and the picture change), undo and
redo with the keys, "Guardar" (and its question before overwriting), the
saved file opened again through the chooser, and "Imagen"'s PNG, which is
the screen itself. Each screen is compared with what the drawing draws for
the same case."""

import os
import unittest

import arnes
from arnes import lee_png
from apoyo_explora import (PANTALLA, VISOR, PruebaExplora, arranca, arrastra, centro_boton, escribe_y_acepta,
                           esperado, espera_como, pantalla, pulsa_y_espera_cambio, responde, tecla)

MOVIDO = b"5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n60 330\n"


def guarda_y_responde(caso, s, nombre, si, vez):
    """Presses "Guardar" and gives `nombre`, a file that is there: the
    question whether to replace it comes (taller when it says more: the
    file was changed since it was saved), and "Sí" (when `si`) or "No"
    answers it."""
    pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\" %s" % vez)
    antes = s.espera_estable()
    escribe_y_acepta(s, nombre)
    s.espera_cambio(antes, 15, "la pregunta de reemplazar")
    responde(caso, s, si, "la pregunta de reemplazar %s" % vez)


class ExploraEdicion(PruebaExplora):
    def test_arrastrar_deshacer_guardar_y_volver_a_abrir(self):
        s = self.s
        s.pon_fichero("movido.txt", MOVIDO)
        arranca(s, "cuadrado.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el cuadrado abierto", PANTALLA)
        tecla(s, "End")
        espera_como(self, s, esperado(s, "cuadrado.txt", "final"), "el veredicto: corta")

        # P1 from (400, 250) across the right and bottom sides to (60, 330):
        # the segment then misses the square.
        arrastra(s, pantalla(400, 250), pantalla(60, 330))
        espera_como(self, s, esperado(s, "movido.txt", "final"), "el veredicto tras arrastrar P1: no corta")
        tecla(s, "Home")
        espera_como(self, s, esperado(s, "movido.txt", 0), "el paso 0 del caso movido")

        tecla(s, "ctrl+z")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "deshecho: el cuadrado de nuevo")
        tecla(s, "ctrl+y")
        espera_como(self, s, esperado(s, "movido.txt", 0), "rehecho: el caso movido")
        s.pulsa_raton(*centro_boton("Deshacer"))
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "\"Deshacer\": el cuadrado")
        s.pulsa_raton(*centro_boton("Rehacer"))
        espera_como(self, s, esperado(s, "movido.txt", 0), "\"Rehacer\": el caso movido")

        # "Guardar" as copia.txt: the loader's format.
        pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\"")
        escribe_y_acepta(s, "copia.txt")
        ruta = os.path.join(s.dir_trabajo, "copia.txt")
        arnes.espera(lambda: os.path.exists(ruta), 15, "copia.txt escrito")
        with open(ruta, "rb") as f:
            self.assertEqual(f.read(), MOVIDO)

        # Again under the same name, changed meanwhile: the question (which says
        # so), "No", nothing written.
        with open(ruta, "wb") as f:
            f.write(b"otra cosa\n")
        guarda_y_responde(self, s, "copia.txt", False, "otra vez")
        espera_como(self, s, esperado(s, "movido.txt", 0), "la pregunta cerrada")
        with open(ruta, "rb") as f:
            self.assertEqual(f.read(), b"otra cosa\n")
        # "Sí" this time.
        guarda_y_responde(self, s, "copia.txt", True, "por tercera vez")
        arnes.espera(lambda: open(ruta, "rb").read() == MOVIDO, 15, "copia.txt reemplazado")
        self.assertEqual([n for n in os.listdir(s.dir_trabajo) if n.startswith(".explora-")], [])

        # "Abrir": saved, so no question; the chooser, the name typed.
        pulsa_y_espera_cambio(s, *centro_boton("Abrir"), que="el selector")
        escribe_y_acepta(s, "copia.txt")
        espera_como(self, s, esperado(s, "copia.txt", 0), "copia.txt abierto", PANTALLA)

        # "Imagen": the slide of the step as PNG: the viewport pixel for pixel
        # as the screen shows it, the panel beside it without the help.
        tecla(s, "Right")
        vista = espera_como(self, s, esperado(s, "copia.txt", 1), "el paso 1 de copia.txt", PANTALLA)
        pulsa_y_espera_cambio(s, *centro_boton("Imagen"), que="el diálogo \"Imagen\"")
        escribe_y_acepta(s, "vista")
        png = os.path.join(s.dir_trabajo, "vista.png")
        arnes.espera(lambda: os.path.exists(png), 15, "vista.png escrito")
        ancho, alto, pixeles = lee_png(png)
        diapositiva = esperado(s, "copia.txt", 1, diapositiva=True)
        self.assertEqual((ancho, alto), (diapositiva.ancho, diapositiva.alto))
        self.assertEqual(pixeles, diapositiva.pixeles)
        x1, y1, x2, y2 = VISOR
        for y in range(y1 - 1, y2 + 2):
            fila = pixeles[(y - y1 + 8) * ancho + 7:(y - y1 + 8) * ancho + 7 + (x2 - x1 + 3)]
            self.assertEqual(fila, vista.recorte(x1 - 1, y, x2 + 1, y), "fila %d del visor" % y)


if __name__ == "__main__":
    unittest.main()
