"""The credits window of the real program in 640 x 480: it animates, any
button closes it (the middle one included), the main window is intact
afterwards and the closing press reaches nothing; without textures the
authors show on a plain face."""

import os
import unittest

import arnes
from modelo_caja import caja_sobre

BOTON_AUTORES = (600, 458)
BOTON_SALIR = (112, 458)
VENTANA = (195, 134, 445, 346)       # the "Autores" window in 640 x 480
IMAGEN = (200, 161, 439, 340)        # the animated image inside it
LINEA_AUTOR_1 = b"Luc\xa1a Mart\xa1nez Sanz"   # at (44, 70) in the image
LINEA_AUTOR_2 = b"QUIB, curso 26/27"             # at (52, 96)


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
    s.despierta_raton()    # the new mode starts the pointer afresh
    s.aparca_raton()
    s.espera_estable(que="la ventana principal quieta")
    return s.captura()


def puntos_autores():
    """Screen pixels that the two author lines set, from the font file: bit k
    of row j of the i-th character's glyph lights (x + 8 i + 7 - k, y + j)."""
    with open(os.path.join(arnes.ruta_raiz(), "datos", "MAC_OS.fnt"), "rb") as f:
        fuente = f.read()
    puntos = set()
    for x, y, linea in ((IMAGEN[0] + 44, IMAGEN[1] + 70, LINEA_AUTOR_1),
                        (IMAGEN[0] + 52, IMAGEN[1] + 96, LINEA_AUTOR_2)):
        for i, c in enumerate(linea):
            for j in range(16):
                for k in range(8):
                    if fuente[16 * c + j] >> k & 1:
                        puntos.add((x + 8 * i + 7 - k, y + j))
    return puntos


def ventana_sobre(principal):
    """The main window's capture with "Autores" pressed (568, 448)-(632, 468)
    and the bare "Autores" window (GUI_ventana at (195, 134), 249 x 211)
    drawn on it as the toolkit draws them."""
    hundido, _ = caja_sobre(principal, "hundido", 568, 448, "64x20", b"Autores", b"")
    modelo, _ = caja_sobre(hundido, "ventana", VENTANA[0], VENTANA[1], "249x211", b"Autores", b"")
    return modelo


def fuera_de_imagen(a, b):
    """Pixels outside the animated image in which two captures differ."""
    x1, y1, x2, y2 = IMAGEN
    return sum(1 for y in range(a.alto) for x in range(a.ancho)
               if not (x1 <= x <= x2 and y1 <= y <= y2) and a.pixel(x, y) != b.pixel(x, y))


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
        # The pointer stays hidden while the credits are up, and they move:
        # the press is held until they are gone.
        s.pulsa_raton(*punto, boton=boton, oculto=True, hasta=lambda img: not self._con_imagen(img),
                      que="la ventana de autores cerrada")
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
        # Which frame the capture holds depends on when it is taken, so the
        # texture under the names is not fixed; the window round the image
        # and the names, written over every frame, are.
        self.assertEqual(fuera_de_imagen(img, ventana_sobre(principal)), 0, "la ventana de autores")
        blanco = arnes.indice_makecol(255, 255, 255)
        self.assertEqual([p for p in sorted(puntos_autores()) if img.pixel(*p) != blanco], [],
                         "los autores en blanco")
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
        # Without a texture the picture is fixed: the window, and in it a
        # black face with the names in white, pixel for pixel.
        esperada = ventana_sobre(principal)
        pixeles = bytearray(esperada.pixeles)
        puntos = puntos_autores()
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                pixeles[y * esperada.ancho + x] = (arnes.indice_makecol(255, 255, 255) if (x, y) in puntos
                                                   else arnes.indice_makecol(0, 0, 0))
        esperada = arnes.Imagen(esperada.ancho, esperada.alto, bytes(pixeles), esperada.paleta)
        self.assertEqual(img.distintos(esperada), 0)
        self.assertTrue(s.pantalla_x().igual(quieta, IMAGEN), "sin textura no hay animación")
        s.pulsa_raton(*BOTON_SALIR, boton=2, oculto=True, hasta=lambda im: not im.igual(quieta, IMAGEN),
                      que="la ventana de autores cerrada")
        s.aparca_raton()
        s.espera_pantalla(lambda im: not im.igual(quieta, IMAGEN), 10, "la ventana de autores cerrada")
        s.espera_estable(que="la ventana principal repuesta")
        self.assertEqual(s.captura().distintos(principal), 0)
        self.assertTrue(s.vivo())


if __name__ == "__main__":
    unittest.main()
