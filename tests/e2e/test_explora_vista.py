"""explora's view in a real window: the wheel zooms about the pointer, the
zoom buttons about the viewport's middle, a drag on the background scrolls,
a press on a scroll bar's track moves the view, and its arrows step it by 8
pixels while held; "Abrir" then Esc comes back to the case as it was. Each screen is compared with what the drawing
draws for the same case and view."""

import unittest

import arnes
from apoyo_explora import (PANTALLA, VISOR, PruebaExplora, arranca, arrastra, centro_boton, esperado, espera_como,
                           pantalla, pulsa_y_espera_cambio, tecla)


# The middle row of the horizontal bar, 4 pixels under the viewport.
BARRA_H = VISOR[3] + 4 + 8

class ExploraVista(PruebaExplora):
    def rueda(self, x, y, boton):
        # The X server hands the program the pointer's move before the
        # wheel's press, so the zoom is about (x, y) whenever it is seen.
        s = self.s
        s.mueve_raton(x, y)
        s.pulsa_raton(x, y, boton)
        s.aparca_raton()

    def test_zoom_y_desplazamiento(self):
        s = self.s
        arranca(s, "cuadrado.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el cuadrado abierto", PANTALLA)
        tecla(s, "Right")
        espera_como(self, s, esperado(s, "cuadrado.txt", 1), "el paso 1")

        # The wheel up over P1 (400, 250): 2x with P1 under the pointer.
        self.rueda(*pantalla(400, 250), boton=4)
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, zoom=2, desp=(200, 125)), "zoom 2x en P1")
        self.rueda(*pantalla(400, 250), boton=4)
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, zoom=4, desp=(300, 188)), "zoom 4x en P1")
        self.rueda(*pantalla(400, 250), boton=5)
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, zoom=2, desp=(200, 125)), "vuelta a 2x")

        # "Zoom +" about the case's middle, in view: canvas (225, 200) (the box
        # of the square and the segment, 50 .. 400 x 100 .. 300) at screen
        # (8 + 25 * 2, 32 + 75 * 2) = (58, 182) stays there.
        s.pulsa_raton(*centro_boton("Zoom +"))
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, zoom=4, desp=(225 - 50 // 4, 200 - 150 // 4)),
                    "\"Zoom +\" a 4x")
        s.pulsa_raton(*centro_boton("Zoom -"))
        s.pulsa_raton(*centro_boton("Zoom -"))
        # The case's middle kept in view at each step: at 1x from (177, 52).
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, zoom=1, desp=(177, 52)), "\"Zoom -\" dos veces: 1x")

        # A drag on the background from (600, 600) to (500, 550): the view
        # moves 100 and 50 canvas pixels.
        arrastra(s, (600, 600), (500, 550), pasos=10)
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, desp=(277, 102)), "el fondo arrastrado")

        # The horizontal track's left end (right of its arrow): the view
        # back to column 0.
        # Let go for two passes: the arrow pressed next must be a fresh press.
        s.pulsa_raton(8 + 16 + 2, BARRA_H, despues=arnes.PASADAS)
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, desp=(0, 102)), "la barra horizontal a la izquierda")

        # The up arrow held: 8 canvas pixels per displayed frame, held until
        # the view shows row 0 (the pointer stays on the arrow, right of the
        # viewport), where it stays once let go.
        s.mueve_raton(680, 40)
        s.espera_raton(680, 40)
        s.baja_raton(1)
        arriba = esperado(s, "cuadrado.txt", 1, desp=(0, 0))
        espera_como(self, s, arriba, "la flecha de arriba, pulsada, hasta la fila 0", VISOR, aparca=False)
        s.suelta_raton(1)
        espera_como(self, s, arriba, "la flecha de arriba suelta en la fila 0")
        # The right arrow pressed once, briefly: a whole number of steps of 8.
        s.pulsa_raton(668 - 8, BARRA_H)
        s.aparca_raton()
        s.espera_estable()
        img = s.captura()
        pasos = [k for k in range(1, 12)
                 if img.recorte(0, 28, 1023, 767) == esperado(s, "cuadrado.txt", 1, desp=(8 * k, 0)).recorte(
                     0, 28, 1023, 767)]
        self.assertEqual(len(pasos), 1, "la vista no se movió un múltiplo de 8 píxeles")

        # "Abrir", then Esc: the case as it was.
        pulsa_y_espera_cambio(s, *centro_boton("Abrir"), que="el selector")
        s.espera_estable()
        tecla(s, "Escape")
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, desp=(8 * pasos[0], 0)),
                    "el caso tras Esc en el selector")


if __name__ == "__main__":
    unittest.main()
