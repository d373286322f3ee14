"""The workbench in the real window at 1280 x 1024: clipping runs, arrows
held to the limits, track presses by the formulas, and the exit through the
screen's top-left pixel."""

import unittest

from test_banco import Banco, parecido, pulgar_h, pulgar_v, rgb_de_indice

W, H = 1280, 1024


class Banco1280(unittest.TestCase):
    def test_sesion_completa_a_1280x1024(self):
        b = Banco(self)
        s = b.s
        img = b.elige((W, H))
        self.assertEqual((img.ancho, img.alto), (W, H))
        self.assertEqual(pulgar_h(img, W, H), 56)
        self.assertEqual(pulgar_v(img, W, H), 56)
        gris51, verde, rojo, magenta, amarillo, azul = b.colores("gris51", "verde", "rojo", "magenta", "amarillo",
                                                                 "azul")
        L = b.en_lienzo

        # The 499-edge near-circle and its crossing segment (40, 700)-(2000, 500):
        # the whole viewport as recorta draws the run, and a few points by hand.
        img = b.ejecuta("circulo.txt")
        b.visor_como_recorta(img, "circulo.txt")
        b.colores_en_lienzo(img, [((40, 700), magenta),
                                  ((955, 170), verde)])      # first edge (950,170)-(967,171)
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)

        img = b.ejecuta("cuadrado.txt")
        b.visor_como_recorta(img, "cuadrado.txt")
        b.colores_en_lienzo(img, [((150, 100), verde), ((200, 100), rojo), ((50, 200), magenta),
                                  ((200, 221), amarillo), ((400, 250), magenta)])

        # Arrows held to the far ends: offsets 864 and 1120, thumbs at W - 88
        # and H - 88, where they stay: two captures later, made by whole
        # passes of the loop with the arrow still held, the thumb is still there.
        blanco = rgb_de_indice(b.color(255, 255, 255))
        # The thumb's corner is white and the pixel before it (on the track) is not.
        for flecha, punto, antes, que in (((W - 64, H - 48), (W - 88, H - 55), (W - 89, H - 55), "horizontal"),
                                          ((W - 48, H - 64), (W - 55, H - 88), (W - 55, H - 89), "vertical")):
            s.mueve_raton(*flecha)
            s.espera_raton(*flecha)
            s.baja_raton()
            try:
                s.espera_pantalla(lambda i: parecido(i.rgb(*punto), blanco) and not parecido(i.rgb(*antes), blanco),
                                  30, "el deslizador %s al final" % que)
                sostenido = s.espera_pasadas()
            finally:
                s.suelta_raton()
            if que == "horizontal":
                self.assertEqual(pulgar_h(sostenido, W, H), W - 88)
            else:
                self.assertEqual(pulgar_v(sostenido, W, H), H - 88)
        img = b.captura()
        self.assertEqual(pulgar_h(img, W, H), W - 88)
        self.assertEqual(pulgar_v(img, W, H), H - 88)
        fin = (864, 1120)
        self.assertEqual(L(img, 1957, 2000, fin), gris51)     # canvas row 2000
        self.assertEqual(L(img, 2000, 1957, fin), gris51)     # canvas column 2000
        self.assertEqual(img.pixel(W - 57, H - 57), 0)        # canvas (2047, 2047)
        b.pulsa_y_nada([(W - 64, H - 48), (W - 48, H - 64)], img)

        # Vertical track at y = 500: desp_y = 444 * 1120 / 880 = 565, thumb at 499;
        # canvas row 600 at screen row 75.
        b.pulsa(W - 48, 500)
        img = b.captura()
        self.assertEqual(pulgar_v(img, W, H), 499)
        self.assertEqual([img.pixel(333, y) for y in (74, 75, 76)], [0, gris51, 0])
        # Horizontal track at x = 600: desp_x = 544 * 864 / 1136 = 413, thumb at
        # 599; canvas column 450 at screen column 77.
        b.pulsa(600, H - 48)
        img = b.captura()
        self.assertEqual(pulgar_h(img, W, H), 599)
        self.assertEqual([img.pixel(x, 333) for x in (76, 77, 78)], [0, gris51, 0])
        # Pressed beyond W - 88 on the track: the largest offset.
        b.pulsa(W - 80, H - 48)
        img = b.captura()
        self.assertEqual(pulgar_h(img, W, H), W - 88)

        # The screen's top-left pixel ends the program at once, status 0.
        s.pulsa_raton(0, 0)   # no parking: the window goes
        estado, salida = s.espera_fin(30)
        self.assertEqual(estado, 0)
        self.assertEqual(salida, b"")


if __name__ == "__main__":
    unittest.main()
