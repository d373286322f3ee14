"""Clipping runs on the polygon's outline in the real window at 640 x 480,
checked by the pixels of a capture: a segment along the square's top side
(yellow all along the side, not only up to its midpoint) and one that
touches only a corner (blue whole, with the square listed either way)."""

import unittest

from test_banco import Banco

CUADRADO = "100 100\n300 100\n300 300\n100 300\n100 100\n"
CUADRADO_AL_REVES = "100 100\n100 300\n300 300\n300 100\n100 100\n"


class Contorno640(unittest.TestCase):
    def test_segmentos_sobre_el_contorno(self):
        b = Banco(self)
        ficheros = {
            "sobre_lado.txt": "5\n" + CUADRADO + "50 100\n350 100\n",
            "toca_esquina.txt": "5\n" + CUADRADO + "0 200\n200 0\n",
            "toca_esquina_al_reves.txt": "5\n" + CUADRADO_AL_REVES + "0 200\n200 0\n",
        }
        for nombre, texto in ficheros.items():
            b.s.pon_fichero(nombre, texto.encode())
        b.elige((640, 480))
        magenta, amarillo, azul = b.colores("magenta", "amarillo", "azul")
        L = b.en_lienzo

        img = b.ejecuta("sobre_lado.txt")
        for x in (50, 99, 300, 350):
            self.assertEqual(L(img, x, 100), magenta, x)
        for x in (100, 150, 199, 201, 250, 299):
            self.assertEqual(L(img, x, 100), amarillo, x)
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)

        for nombre in ("toca_esquina.txt", "toca_esquina_al_reves.txt"):
            img = b.ejecuta(nombre)
            for p in ((0, 200), (50, 150), (100, 100), (150, 50), (200, 0)):
                self.assertEqual(L(img, *p), azul, (nombre, p))
            self.assertEqual(b.cuenta_en_visor(img, amarillo), 0, nombre)
            self.assertEqual(b.cuenta_en_visor(img, magenta), 0, nombre)


if __name__ == "__main__":
    unittest.main()
