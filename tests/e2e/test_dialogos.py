"""Message and question boxes in a real window (tests/programas/prueba_dialogos):
a box waits for a fresh press, answers only in its buttons' click bands,
takes the right button like the left and ignores the middle one, shows its
button pressed, and puts back exactly the pixels it covered."""

import unittest

import arnes
from apoyo_programas import PLAZO, PruebaPrograma

ABRE = (600, 20)                        # a click there opens the next box
CAJA_MENSAJE = (240, 190, 399, 304)     # GUI_mensaje(240, 190, 159, ...)
CAJA_PREGUNTA = (220, 210, 420, 292)    # GUI_pregunta(220, 210, 200, ...)
CAJA_GRANDE = (0, 200, 639, 282)        # the part of the huge box on the screen
VALE = (319, 285)                       # inside "Vale" (279..359 x 274..294)


class PruebaDialogos(PruebaPrograma):
    def espera_lineas(self, n, que):
        """Waits until the program has printed at least n lines."""
        return arnes.espera(lambda: self.lineas() if len(self.lineas()) >= n else None, PLAZO, que)

    def arranca(self, modo, veces):
        return self.arranca_programa("prueba_dialogos", modo, str(veces))

    def espera_caja(self, zona, antes):
        self.s.espera_cambio(antes, PLAZO, "la caja en pantalla", zona=zona)

    def abre(self, zona, boton=1, suelta_en=None):
        """Opens the next box with a click of `boton` and returns its
        capture. The button is held until the box shows, so a slow program
        cannot miss the press; the box lets a held button go before it
        listens. With `suelta_en`, the pointer moves there before the button
        is let go."""
        s = self.s
        antes = s.pantalla_x()
        s.mueve_raton(*ABRE)
        s.espera_raton(*ABRE)
        s.baja_raton(boton)
        self.espera_caja(zona, antes)
        if suelta_en is not None:
            s.mueve_raton(*suelta_en)
        s.suelta_raton(boton)
        s.aparca_raton()
        return s.captura()

    def espera_pulsado(self, x, y):
        """Waits for the button whose top-left corner is (x, y) to show pressed."""
        negro = arnes.indice_makecol(0, 0, 0)
        return arnes.espera(lambda: self.s.captura().pixel(x, y) == negro, PLAZO,
                            "el botón de (%d, %d) pulsado" % (x, y), 0.2)

    def comprueba_caja_mensaje(self, img, fondo):
        g = lambda v: arnes.indice_makecol(v, v, v)
        self.assertEqual(img.pixel(240, 190), g(51))
        self.assertEqual(img.pixel(399, 304), g(51))
        self.assertEqual(img.pixel(279, 270), g(255), "Vale elevado, esquina superior izquierda")
        self.assertEqual(img.pixel(359, 294), g(51), "Vale elevado, esquina inferior derecha")
        # Nothing outside the box moved.
        for zona in ((0, 0, 639, 189), (0, 305, 639, 479), (0, 190, 239, 304), (400, 190, 639, 304)):
            self.assertEqual(img.recorte(*zona), fondo.recorte(*zona), "fuera de la caja: %s" % (zona,))

    def test_mensaje(self):
        s = self.s
        fondo = self.arranca("mensaje", 2)

        # Opened while the button is held: moving onto "Vale" and letting go
        # there is no click.
        caja = self.abre(CAJA_MENSAJE, suelta_en=VALE)
        self.comprueba_caja_mensaje(caja, fondo)

        # Presses that do not answer: the top four rows of the button, just
        # outside each side, and the middle button on it.
        for punto, boton in (((319, 270), 1), ((279, 273), 1), ((278, 285), 1), ((360, 285), 1),
                             ((319, 295), 1), ((320, 250), 3), (VALE, 2)):
            s.pulsa_raton(*punto, boton=boton, hasta=arnes.PASADAS)
        s.aparca_raton()
        self.assertEqual(s.captura().distintos(caja), 0, "la caja sigue igual tras los clics ignorados")
        self.assertEqual(self.lineas(), ["fondo", "abre"])

        # The right button on "Vale": drawn pressed while held; the release
        # closes the box even off the button.
        s.mueve_raton(*VALE)
        s.espera_raton(*VALE)
        s.baja_raton(3)
        self.espera_pulsado(279, 270)
        self.assertEqual(self.lineas(), ["fondo", "abre"], "no se cierra mientras sigue pulsado")
        s.mueve_raton(100, 400)
        s.suelta_raton(3)
        self.espera_lineas(3, "la caja cerrada")
        self.assertEqual(self.lineas()[2], "vale")
        s.aparca_raton()
        self.assertEqual(s.captura().distintos(fondo), 0, "la pantalla repuesta")

        # Second box, opened while the right button is held: letting it go
        # on "Vale" is no click either.
        segunda = self.abre(CAJA_MENSAJE, boton=3, suelta_en=VALE)
        self.assertEqual(segunda.distintos(caja), 0, "la segunda caja abierta tras soltar el derecho")
        self.assertEqual(self.lineas()[3:], ["abre"])

        # A press outside, held and dragged onto the button, is taken when
        # the pointer gets there.
        s.mueve_raton(150, 400)
        s.espera_raton(150, 400)
        s.baja_raton(1)
        s.mueve_raton(330, 290)
        self.espera_pulsado(279, 270)
        s.suelta_raton(1)
        self.espera_lineas(6, "la segunda caja cerrada")
        self.assertEqual(self.lineas()[3:6], ["abre", "vale", "fin"])
        s.aparca_raton()
        self.assertEqual(s.captura().distintos(fondo), 0, "la pantalla repuesta otra vez")
        s.mueve_raton(*ABRE)
        s.espera_raton(*ABRE)
        s.baja_raton(1)
        estado, _ = s.espera_fin(PLAZO)
        s.suelta_raton(1)
        self.assertEqual(estado, 0)

    def test_pregunta(self):
        s = self.s
        fondo = self.arranca("pregunta", 3)
        g = lambda v: arnes.indice_makecol(v, v, v)
        casos = (
            # ignored presses, then the answering one, its button, its answer
            ([((320, 270), 1), ((250, 260), 1), ((250, 261), 1), ((247, 270), 1), ((393, 270), 1),
              ((350, 283), 1), ((313, 275), 1), ((327, 275), 1)], (250, 262), 1, 1),
            ([((280, 270), 2)], (360, 270), 3, 0),
            ([((360, 270), 2)], (312, 282), 1, 1),
        )
        for n, (ignorados, punto, boton, respuesta) in enumerate(casos):
            caja = self.abre(CAJA_PREGUNTA)
            self.assertEqual(caja.pixel(248, 258), g(255), "Sí elevado")
            self.assertEqual(caja.pixel(312, 282), g(51))
            self.assertEqual(caja.pixel(328, 258), g(255), "No elevado")
            self.assertEqual(caja.pixel(392, 282), g(51))
            for p, b in ignorados:
                s.pulsa_raton(*p, boton=b, hasta=arnes.PASADAS)
            s.aparca_raton()
            self.assertEqual(s.captura().distintos(caja), 0, "caja %d igual tras los clics ignorados" % n)
            self.assertEqual(len(self.lineas()), 2 + 2 * n)
            s.mueve_raton(*punto)
            s.espera_raton(*punto)
            s.baja_raton(boton)
            self.espera_pulsado(248 if respuesta else 328, 258)
            s.suelta_raton(boton)
            lineas = self.espera_lineas(3 + 2 * n, "la respuesta %d" % n)
            self.assertEqual(lineas[2 + 2 * n], "respuesta %d" % respuesta, "clic en %s" % (punto,))
            s.aparca_raton()
            self.assertEqual(s.captura().distintos(fondo), 0, "pantalla repuesta tras la caja %d" % n)

    def test_caja_mayor_que_la_pantalla(self):
        # Far wider than anything that can be saved whole: it is shown, it
        # answers, and what it covered on the screen comes back exactly.
        s = self.s
        fondo = self.arranca("grande", 1)
        g = lambda v: arnes.indice_makecol(v, v, v)
        caja = self.abre(CAJA_GRANDE)
        for x in (0, 320, 639):
            self.assertEqual(caja.pixel(x, 200 + 1), g(204), "borde superior en la columna %d" % x)
            self.assertEqual(caja.pixel(x, 282), g(51), "borde inferior en la columna %d" % x)
        self.assertEqual(caja.pixel(248, 248), g(255), "Sí en su sitio")
        self.assertEqual(caja.recorte(0, 0, 639, 199), fondo.recorte(0, 0, 639, 199))
        self.assertEqual(caja.recorte(0, 283, 639, 479), fondo.recorte(0, 283, 639, 479))
        s.mueve_raton(280, 265)
        s.espera_raton(280, 265)
        s.baja_raton(1)
        self.espera_pulsado(248, 248)
        s.suelta_raton(1)
        lineas = self.espera_lineas(3, "la respuesta")
        self.assertEqual(lineas[2], "respuesta 1")
        s.aparca_raton()
        self.assertEqual(s.captura().distintos(fondo), 0)

    def test_destino_en_memoria(self):
        # Drawn into a memory copy of the screen, shown on the screen, put
        # back into the copy.
        s = self.s
        fondo = self.arranca("memoria", 1)
        caja = self.abre(CAJA_MENSAJE)
        self.comprueba_caja_mensaje(caja, fondo)
        s.mueve_raton(*VALE)
        s.espera_raton(*VALE)
        s.baja_raton(1)
        self.espera_pulsado(279, 270)
        s.suelta_raton(1)
        lineas = self.espera_lineas(4, "la caja cerrada")
        self.assertEqual(lineas[2:4], ["vale", "memoria repuesta 1"])
        s.aparca_raton()
        self.assertEqual(s.captura().distintos(fondo), 0)


if __name__ == "__main__":
    unittest.main()
