"""The credits window of the real program in 640 x 480: it animates, any
button closes it (the middle one included), the main window is intact
afterwards and the closing press reaches nothing; without textures the
authors show on a plain face."""

import unittest

import arnes

BOTON_AUTORES = (600, 458)
BOTON_SALIR = (112, 458)
VENTANA = (195, 134, 445, 346)       # the "Autores" window in 640 x 480
IMAGEN = (200, 161, 439, 340)        # the animated image inside it
LINEAS = (244, 231, 395, 272)        # where the two author lines are written


def abre_ventana_principal(s):
    """Splash -> resolution dialog -> "640 x 480" -> main window, with the
    pointer parked; returns the program's capture of the main window."""
    s.arranca()
    s.espera_presentacion()
    s.mueve_raton(320, 240)
    antes = s.espera_estable(que="el puntero sobre la presentación")
    s.pulsa_raton(320, 240)
    dialogo = s.espera_cambio(antes, 10, "el diálogo de resolución", zona=(0, 0, 639, 479))
    s.espera_estable(que="el diálogo de resolución dibujado")
    s.pulsa_raton(320, 236)
    s.espera_pantalla(lambda img: img.rgb(*BOTON_AUTORES) != dialogo.rgb(*BOTON_AUTORES), 10,
                      "la ventana principal")
    s.aparca_raton()
    s.espera_estable(que="la ventana principal quieta")
    return s.captura()


def blancos(img, zona):
    """Pixels of the program's white, makecol(255, 255, 255), in a capture."""
    blanco = arnes.indice_makecol(255, 255, 255)
    x1, y1, x2, y2 = zona
    return sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if img.pixel(x, y) == blanco)


class Autores(unittest.TestCase):
    def setUp(self):
        self.s = arnes.Sesion()
        self.addCleanup(self.s.cierra)

    def abre_autores(self, principal):
        s = self.s
        referencia = s.pantalla_x()
        s.pulsa_raton(*BOTON_AUTORES)
        s.aparca_raton()
        return s.espera_cambio(referencia, 10, "la ventana de autores", zona=IMAGEN)

    def cierra_y_comprueba(self, principal, punto, boton):
        """A press at `punto` closes the credits; the screen is the main
        window again, exactly, and the program goes on."""
        s = self.s
        s.pulsa_raton(*punto, boton=boton)
        s.aparca_raton()
        s.espera_pantalla(lambda img: not self._con_imagen(img), 10,
                          "la ventana de autores cerrada")
        s.espera_estable(que="la ventana principal repuesta")
        despues = s.captura()
        self.assertTrue(s.vivo(), "el clic que cierra no debe llegar a la ventana principal")
        self.assertEqual(despues.distintos(principal), 0, "pantalla repuesta exactamente")

    def _con_imagen(self, img):
        # The credits image covers the viewport's grid line at x = 200 ... 439
        # on row 161; the main window shows the same there as its capture.
        return any(img.rgb(x, 161) != self._fila_principal[x - 200] for x in range(200, 440))

    def recuerda_principal(self, principal):
        self._fila_principal = [principal.rgb(x, 161) for x in range(200, 440)]

    def test_anima_y_el_boton_central_cierra(self):
        s = self.s
        principal = abre_ventana_principal(s)
        self.recuerda_principal(principal)
        primera = self.abre_autores(principal)
        # The picture moves: a later look differs inside the image.
        s.espera_cambio(primera, 10, "otro fotograma", zona=IMAGEN)
        # Hotkeys work while it runs: the capture shows the window over the
        # main window, the authors in white.
        img = s.captura()
        x1, y1, x2, y2 = VENTANA
        self.assertNotEqual(img.recorte(x1, y1, x2, y2), principal.recorte(x1, y1, x2, y2))
        self.assertEqual(img.recorte(0, 0, 639, y1 - 1), principal.recorte(0, 0, 639, y1 - 1))
        self.assertGreater(blancos(img, LINEAS), 100)
        # A middle press over "Salir" closes it and reaches nothing: no
        # question box follows.
        self.cierra_y_comprueba(principal, BOTON_SALIR, 2)

    def test_un_clic_en_la_esquina_cierra_sin_salir(self):
        # A press on (0, 0) would end the program if it reached the loop.
        s = self.s
        principal = abre_ventana_principal(s)
        self.recuerda_principal(principal)
        self.abre_autores(principal)
        self.cierra_y_comprueba(principal, (0, 0), 1)
        # And the credits open again.
        self.abre_autores(principal)
        self.cierra_y_comprueba(principal, (320, 240), 3)


class AutoresSinTexturas(unittest.TestCase):
    def setUp(self):
        self.s = arnes.Sesion()
        self.addCleanup(self.s.cierra)

    def test_cara_lisa_y_se_cierra(self):
        s = self.s
        for k in range(1, 6):
            s.quita_fichero("textura%d.pcx" % k)
        principal = abre_ventana_principal(s)
        referencia = s.pantalla_x()
        s.pulsa_raton(*BOTON_AUTORES)
        s.aparca_raton()
        s.espera_cambio(referencia, 10, "la ventana de autores", zona=IMAGEN)
        quieta = s.espera_estable(que="la cara lisa")
        img = s.captura()
        x1, y1, x2, y2 = IMAGEN
        colores = {img.pixel(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)}
        self.assertEqual(colores, {arnes.indice_makecol(0, 0, 0), arnes.indice_makecol(255, 255, 255)},
                         "negro con los autores en blanco")
        self.assertGreater(blancos(img, LINEAS), 100)
        self.assertTrue(s.pantalla_x().igual(quieta, IMAGEN), "sin textura no hay animación")
        s.pulsa_raton(*BOTON_SALIR, boton=2)
        s.aparca_raton()
        s.espera_pantalla(lambda im: not im.igual(quieta, IMAGEN), 10, "la ventana de autores cerrada")
        s.espera_estable(que="la ventana principal repuesta")
        self.assertEqual(s.captura().distintos(principal), 0)
        self.assertTrue(s.vivo())


if __name__ == "__main__":
    unittest.main()
