"""Runs that the workbench refuses, in the real window at 640 x 480: a
concave polygon, a list with a single entry and one with every vertex on a
line bring up the "Error" box over the previous drawing and leave the canvas
as it was; a later run wipes the previous drawing entirely."""

import unittest

from modelo_caja import caja_sobre
from test_banco import Banco


class Rechazos640(unittest.TestCase):
    def test_rechazos_a_640x480(self):
        b = Banco(self)
        b.elige((640, 480))
        magenta, amarillo, azul, verde = b.colores("magenta", "amarillo", "azul", "verde")
        L = b.en_lienzo

        cuadrado = b.ejecuta("cuadrado.txt")
        self.assertEqual(L(cuadrado, 200, 221), amarillo)

        # The triangle: the whole viewport as recorta draws the run, and a
        # few points by hand.
        img = b.ejecuta("triangulo.txt")
        b.visor_como_recorta(img, "triangulo.txt")
        b.colores_en_lienzo(img, [((250, 60), verde), ((20, 150), magenta), ((520, 260), magenta)])
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)
        triangulo = img

        # The "Error" box over the old drawing, then the canvas as it was.
        b.s.pon_fichero("un_punto.txt", b"1\n100 100\n10 10\n20 20\n")
        b.s.pon_fichero("en_linea.txt", b"4\n100 100\n200 200\n300 300\n100 100\n10 10\n20 20\n")
        for nombre in ("concavo.txt", "un_punto.txt", "en_linea.txt"):
            with self.subTest(fichero=nombre):
                self.comprueba_caja_error(b, nombre, triangulo)

        # Back to the square: nothing of the triangle is left.
        img = b.ejecuta("cuadrado.txt")
        self.assertEqual(img.distintos(cuadrado), 0)

    def comprueba_caja_error(self, b, nombre, referencia):
        img = b.ejecuta(nombre)
        con_caja = b.s.pantalla_x()
        W, H = b.W, b.H
        x1, y1, x2, y2 = W // 2 - 120, H // 2 - 80, W // 2 + 120, H // 2 + 18   # two lines of text
        # "Ejecutar" stays pressed while the box is up.
        fuera = [(x, y) for y in range(H) for x in range(W)
                 if not (x1 <= x <= x2 and y1 <= y <= y2) and not (8 <= x <= 80 and y >= H - 32)
                 and img.pixel(x, y) != referencia.pixel(x, y)]
        self.assertEqual(fuera[:5], [], "cambió algo fuera de la caja de error")
        # "Ejecutar" pressed and the box over the old screen, pixel for pixel
        # as the toolkit draws them (tests/programas/dibuja_caja).
        hundido, _ = caja_sobre(referencia, "hundido", 8, H - 32, "72x20", b"Ejecutar", b"")
        modelo, borde = caja_sobre(hundido, "mensaje", W // 2 - 120, H // 2 - 80, 240, b"Error",
                                   b"El pol\xa1gono ha de ser convexo.")
        self.assertEqual(borde, (x1, y1, x2, y2))
        self.assertEqual(img.distintos(modelo), 0, "la caja de error no es la que dibuja el GUI")
        self.assertEqual(img.pixel(x1, y1), b.color(51, 51, 51))   # the box's outline
        b.pulsa(W // 2, y2 - 20)                                 # "Vale"
        b.s.espera_cambio(con_caja, 30, "la caja cerrada tras %s" % nombre, zona=(x1, y1, x2, y2))
        b.s.espera_estable()
        img = b.captura()
        self.assertEqual(img.distintos(referencia), 0, "el lienzo cambió tras %s" % nombre)


if __name__ == "__main__":
    unittest.main()
