"""Clipping runs of the workbench in the real window at 640 x 480, checked by
the pixels of a capture (the whole viewport against the picture recorta
draws for the same file, and points by hand): the square example, a segment
that misses, one wholly inside, a polygon with three vertices on a line, and
a name that names no file."""

import unittest

from test_banco import Banco


class Recorte640(unittest.TestCase):
    def test_ejecuciones_a_640x480(self):
        b = Banco(self)
        b.elige((640, 480))
        verde, rojo, magenta, amarillo, azul = b.colores("verde", "rojo", "magenta", "amarillo", "azul")

        img = b.ejecuta("cuadrado.txt")
        b.visor_como_recorta(img, "cuadrado.txt")
        b.colores_en_lienzo(img, [(p, verde) for p in ((150, 100), (300, 260), (250, 300), (100, 120))])
        b.colores_en_lienzo(img, [(p, rojo) for cx, cy in ((200, 100), (300, 200), (200, 300), (100, 200))
                                  for d in (-2, 0, 2) for p in ((cx + d, cy), (cx, cy + d))])
        b.colores_en_lienzo(img, [((50, 200), magenta), ((100, 207), amarillo), ((200, 221), amarillo),
                                  ((300, 235), magenta), ((400, 250), magenta)])
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)
        # "Ejecutar" raised again: its top-left pixel white.
        self.assertEqual(img.pixel(8, b.H - 32), b.color(255, 255, 255))

        img = b.ejecuta("fuera.txt")
        b.visor_como_recorta(img, "fuera.txt")
        b.colores_en_lienzo(img, [((0, 150), azul), ((75, 75), azul), ((150, 0), azul), ((150, 100), verde)])
        self.assertEqual(b.cuenta_en_visor(img, amarillo), 0)
        self.assertEqual(b.cuenta_en_visor(img, magenta), 0)

        img = b.ejecuta("dentro.txt")
        b.visor_como_recorta(img, "dentro.txt")
        b.colores_en_lienzo(img, [((150, 150), amarillo), ((200, 200), amarillo), ((250, 250), magenta)])
        self.assertEqual(b.cuenta_en_visor(img, magenta), 1)
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)

        img = b.ejecuta("alineados.txt")
        b.visor_como_recorta(img, "alineados.txt")
        # (100,100) (200,100) (300,100) ...: two crosses on the top side.
        b.colores_en_lienzo(img, [((150, 100), rojo), ((250, 100), rojo), ((50, 150), magenta),
                                  ((200, 200), amarillo), ((350, 250), magenta)])

        # A name that names no file: nothing at all, no box.
        despues = b.ejecuta("no_existe.txt")
        self.assertEqual(despues.distintos(img), 0)
        self.assertTrue(b.s.vivo())


if __name__ == "__main__":
    unittest.main()
