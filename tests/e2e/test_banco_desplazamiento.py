"""Scrolling in the real window at 640 x 480: arrows stepping by 8 pixels
and stopping at the limits, every mouse button pressing them, track presses
by the formulas, the pointer kept on the track while the button is held (its
far end an arrow's edge, which steps on) and set free after; then the
credits, which wait for every button to be up."""

import unittest

from test_banco import (Banco, desplazamiento_horizontal, desplazamiento_vertical, parecido,
                        pulgar_h, pulgar_v, rgb_de_indice)


class Desplazamiento640(unittest.TestCase):
    def test_desplazamiento_a_640x480(self):
        b = Banco(self)
        b.elige((640, 480))
        b.ejecuta("cuadrado.txt")   # something besides the grid in view
        self.comprueba_flechas(b)
        self.comprueba_carriles(b)
        self.comprueba_autores(b)

    # -- arrows ---------------------------------------------------------------

    def comprueba_flechas(self, b):
        W, H = b.W, b.H
        s = b.s
        inicio = b.captura()
        # At offset 0 the up and left arrows change nothing.
        b.pulsa_y_nada([(W - 48, 45), (45, H - 48)], inicio)

        # A short press on the right arrow: a whole number of 8-pixel steps.
        b.pulsa(W - 64, H - 48)
        img = b.captura()
        d = desplazamiento_horizontal(inicio, img, W, H)
        self.assertIsNotNone(d, "el visor no se movió a la derecha")
        self.assertEqual(d % 8, 0, d)
        self.assertEqual(pulgar_h(img, W, H), 56 + (W - 144) * d // (2144 - W))

        # Held down on the down arrow until the thumb reaches the end; it
        # stops there: two captures later, made by whole passes of the loop
        # with the arrow still held, it is still at the end.
        s.mueve_raton(W - 48, H - 64)
        s.espera_raton(W - 48, H - 64)
        s.baja_raton()
        try:
            blanco = rgb_de_indice(b.color(255, 255, 255))
            s.espera_pantalla(lambda i: parecido(i.rgb(W - 55, H - 88), blanco)
                              and not parecido(i.rgb(W - 55, H - 89), blanco), 30,
                              "el deslizador vertical al final")
            sostenido = s.espera_pasadas()
        finally:
            s.suelta_raton()
        self.assertEqual(pulgar_v(sostenido, W, H), H - 88)
        img = b.captura()
        self.assertEqual(pulgar_v(img, W, H), H - 88)
        # desp_y = 1664: canvas row 2000 at screen row 40 + 336, nothing below.
        gris51 = b.color(51, 51, 51)
        self.assertEqual(b.en_lienzo(img, 333, 2000, (d, 1664)), gris51)
        self.assertEqual(b.en_lienzo(img, 333, 1950, (d, 1664)), gris51)
        self.assertEqual([b.en_lienzo(img, 333, y, (d, 1664)) for y in range(2001, 2048)],
                         [0] * 47)
        # One more press at the end changes nothing.
        b.pulsa_y_nada([(W - 48, H - 64)], img)
        # And the up arrow steps back by 8.
        b.pulsa(W - 48, 45)
        arriba = b.captura()
        d2 = desplazamiento_vertical(arriba, img, W, H)
        self.assertIsNotNone(d2)
        self.assertEqual(d2 % 8, 0)
        # Any button is a press: the middle one and the right one step too.
        for boton in (2, 3):
            s.pulsa_raton(W - 48, 45, boton)
            s.aparca_raton()
            otra = b.captura()
            d3 = desplazamiento_vertical(otra, arriba, W, H)
            self.assertTrue(d3 is not None and d3 % 8 == 0, "botón %d: %r" % (boton, d3))
            arriba = otra

    # -- tracks and the pointer confinement ----------------------------------

    def comprueba_carriles(self, b):
        W, H = b.W, b.H
        s = b.s
        gris51 = b.color(51, 51, 51)
        # Vertical track at y = 200: desp_y = 713, thumb at 199.
        b.pulsa(W - 48, 200)
        img = b.captura()
        self.assertEqual(pulgar_v(img, W, H), 199)
        # desp_y = 713: canvas row 750 at screen row 77, rows 76 and 78 empty.
        self.assertEqual(img.pixel(333, 77), gris51)
        self.assertEqual(img.pixel(333, 76), 0)
        self.assertEqual(img.pixel(333, 78), 0)
        # Horizontal track at x = 300: desp_x = 739, thumb at 299; canvas
        # column 750 at screen column 51.
        b.pulsa(300, H - 48)
        img = b.captura()
        self.assertEqual(pulgar_h(img, W, H), 299)
        self.assertEqual(img.pixel(51, 333), gris51)
        self.assertEqual(img.pixel(50, 333), 0)
        self.assertEqual(img.pixel(52, 333), 0)
        self.assertEqual(img.pixel(333, 77), gris51)   # the vertical offset stayed

        # Confinement: pressed on the vertical track and dragged down its
        # column to y = 300, the view follows: desp_y = (300 - 56) * 1664 / 336
        # = 1208, thumb at 299. Dragged on far out of the column, the pointer
        # stays confined: the press still acts on the vertical bar and the
        # thumb keeps moving.
        blanco = rgb_de_indice(b.color(255, 255, 255))

        def pulgar_en(y):
            return lambda i: parecido(i.rgb(W - 55, y), blanco) and not parecido(i.rgb(W - 55, y - 1), blanco)
        s.mueve_raton(W - 48, 200)
        s.espera_raton(W - 48, 200)
        s.baja_raton()
        try:
            s.espera_pasadas()      # the press on the thumb shows nothing: the loop has run with it
            s.mueve_raton(W - 48, 300)
            s.espera_pantalla(pulgar_en(299), 30, "el deslizador arrastrado a y = 299")
            arrastrado = s.captura()   # the pointer stays where it is
            s.mueve_raton(300, 360)
            s.espera_pantalla(lambda i: not pulgar_en(299)(i), 30,
                              "el deslizador siguiendo al puntero fuera de la columna")
            # Below the screen the pointer stops on the down arrow's first
            # row, which steps the view on to the end.
            s.mueve_raton(300, H + 100)
            s.espera_pantalla(pulgar_en(H - 88), 30, "el deslizador vertical llevado al final")
        finally:
            s.suelta_raton()
        self.assertEqual(arrastrado.pixel(333, 82), gris51)   # canvas row 1250
        self.assertEqual(arrastrado.pixel(333, 81), 0)
        img = b.captura()
        self.assertEqual(pulgar_v(img, W, H), H - 88)
        self.assertEqual(pulgar_h(img, W, H), 299)     # horizontal untouched
        # desp_y = 1664: canvas row 2000 at screen row 376.
        self.assertEqual([img.pixel(333, y) for y in (375, 376, 377)], [0, gris51, 0])

        # The horizontal track likewise: pressed at x = 300 and dragged far
        # to the left, the pointer stops on the left arrow's last column,
        # which steps the view back to 0.
        gris51_x = rgb_de_indice(gris51)

        def al_principio(i):
            # Thumb at 56 (the left arrow's white edge ends at 55) and the
            # canvas's columns 0 and 50 at screen columns 40 and 90, on the
            # canvas row 1980 (no label there).
            return (parecido(i.rgb(56, H - 55), blanco) and parecido(i.rgb(40, 356), gris51_x)
                    and parecido(i.rgb(90, 356), gris51_x) and i.rgb(41, 356) == (0, 0, 0))
        s.mueve_raton(300, H - 48)
        s.espera_raton(300, H - 48)
        s.baja_raton()
        try:
            s.espera_pasadas()      # likewise on the horizontal thumb
            s.mueve_raton(0, 100)
            s.espera_pantalla(al_principio, 30, "el deslizador horizontal llevado al principio")
        finally:
            s.suelta_raton()
        img = b.captura()
        self.assertEqual(pulgar_h(img, W, H), 56)
        self.assertEqual(pulgar_v(img, W, H), H - 88)   # vertical untouched
        self.assertEqual([img.pixel(x, 356) for x in (39, 40, 41, 90)],
                         [b.color(102, 102, 102), gris51, 0, gris51])
        self.confinado = img

    # -- "Autores" --------------------------------------------------------------

    def comprueba_autores(self, b):
        W, H = b.W, b.H
        s = b.s
        antes = self.confinado
        referencia = s.pantalla_x()
        visor = (40, 40, W - 57, H - 57)
        # Pressed at x = W - 20, outside the vertical bar's column: after the
        # release above the pointer is free again. Held with the middle
        # button too, the left one let go: "Autores" pressed and nothing
        # else yet; the credits come once every button is up.
        for img in b.sostiene_con_central(W - 20, H - 22, (W - 70, H - 30), "\"Autores\" hundido"):
            b.cambios_solo_en(img, antes, (W - 72, H - 32, W - 8, H - 12), "\"Autores\" sostenido")
        s.espera_cambio(referencia, 30, "la pantalla de créditos", zona=visor)
        # The click that closes it, over "Ejecutar": it must not start a run.
        # The pointer stays hidden while the credits are up, and they move:
        # the press is held until they are gone.
        s.pulsa_raton(40, H - 22, oculto=True, hasta=lambda i: i.igual(referencia, zona=visor),
                      que="los créditos cerrados")
        s.aparca_raton()
        s.espera_pantalla(lambda i: i.igual(referencia, zona=(0, 0, W - 1, H - 1)), 30,
                          "la ventana principal tras los créditos")
        self.assertEqual(b.captura().distintos(antes), 0)


if __name__ == "__main__":
    unittest.main()
