"""Clipping runs of the workbench in the real window at 640 x 480, checked by
the pixels of a capture: the square example, a segment that misses, one
wholly inside, a polygon with three vertices on a line, and a name that
names no file."""

import unittest

from test_banco import Banco


class Recorte640(unittest.TestCase):
    def test_ejecuciones_a_640x480(self):
        b = Banco(self)
        b.elige((640, 480))
        verde, rojo = b.color(0, 255, 64), b.color(255, 0, 0)
        magenta, amarillo, azul = b.color(255, 64, 255), b.color(255, 255, 64), b.color(0, 64, 255)
        L = b.en_lienzo

        img = b.ejecuta("cuadrado.txt")
        for p in ((150, 100), (300, 260), (250, 300), (100, 120)):
            self.assertEqual(L(img, *p), verde, p)
        for cx, cy in ((200, 100), (300, 200), (200, 300), (100, 200)):
            for d in (-2, 0, 2):
                self.assertEqual(L(img, cx + d, cy), rojo, (cx + d, cy))
                self.assertEqual(L(img, cx, cy + d), rojo, (cx, cy + d))
        self.assertEqual(L(img, 50, 200), magenta)
        self.assertEqual(L(img, 100, 207), amarillo)
        self.assertEqual(L(img, 200, 221), amarillo)
        self.assertEqual(L(img, 300, 235), magenta)
        self.assertEqual(L(img, 400, 250), magenta)
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)
        # "Ejecutar" raised again: its top-left pixel white.
        self.assertEqual(img.pixel(8, b.H - 32), b.color(255, 255, 255))

        img = b.ejecuta("fuera.txt")
        for p in ((0, 150), (75, 75), (150, 0)):
            self.assertEqual(L(img, *p), azul, p)
        self.assertEqual(b.cuenta_en_visor(img, amarillo), 0)
        self.assertEqual(b.cuenta_en_visor(img, magenta), 0)
        self.assertEqual(L(img, 150, 100), verde)

        img = b.ejecuta("dentro.txt")
        self.assertEqual(L(img, 150, 150), amarillo)
        self.assertEqual(L(img, 200, 200), amarillo)
        self.assertEqual(L(img, 250, 250), magenta)
        self.assertEqual(b.cuenta_en_visor(img, magenta), 1)
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)

        img = b.ejecuta("alineados.txt")
        # (100,100) (200,100) (300,100) ...: two crosses on the top side.
        self.assertEqual(L(img, 150, 100), rojo)
        self.assertEqual(L(img, 250, 100), rojo)
        self.assertEqual(L(img, 50, 150), magenta)
        self.assertEqual(L(img, 200, 200), amarillo)
        self.assertEqual(L(img, 350, 250), magenta)

        # A name that names no file: nothing at all, no box.
        despues = b.ejecuta("no_existe.txt")
        self.assertEqual(despues.distintos(img), 0)
        self.assertTrue(b.s.vivo())


if __name__ == "__main__":
    unittest.main()
