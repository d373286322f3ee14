"""The workbench in the real window at 640 x 480: the resolution dialog, the
main window, clipping runs on the sample files checked by the pixels of a
capture, the scroll bars and the pointer confinement, presses that do
nothing, and "Salir".

The cases share one program run (each start costs seconds), in the order a
user would meet them. Helpers used by the other test_banco_* files live
here too, as plain functions and a plain class."""

import time
import unittest

import arnes

# Resolution dialog rows: top of row k is 177 + 25 k, buttons 200..439.
FILA_MODO = {(640, 480): 2, (800, 600): 3, (1024, 768): 4, (1280, 1024): 5}


def centro_fila(k):
    return 320, 177 + 25 * k + 10


def rgb_de_indice(indice):
    """24-bit colour that the X window shows for a working-palette index."""
    r, g, b = arnes.paleta_332()[indice]
    return tuple(c * 255 // 63 for c in (r, g, b))


def parecido(a, b, tolerancia=8):
    return all(abs(x - y) <= tolerancia for x, y in zip(a, b))


class Banco:
    """One program run, driven up to and through the main window."""

    def __init__(self, caso, entorno=None):
        self.caso = caso
        self.s = arnes.Sesion()
        caso.addCleanup(self.s.cierra)
        self.W = self.H = None
        self.s.arranca(entorno=entorno)
        presentacion = self.s.espera_presentacion()
        self.s.pulsa_raton(320, 240)
        self.s.aparca_raton()
        self.s.espera_cambio(presentacion, 15, "el diálogo de resolución", zona=(160, 140, 479, 339))
        self.s.espera_estable()

    # -- colours --------------------------------------------------------------

    @staticmethod
    def color(r, g, b):
        return arnes.indice_makecol(r, g, b)

    # -- resolution dialog ----------------------------------------------------

    def elige(self, modo):
        """Clicks the row of `modo` and waits for the main window in it."""
        self.s.pulsa_raton(*centro_fila(FILA_MODO[modo]))
        return self.espera_principal(modo)

    def espera_principal(self, modo):
        self.W, self.H = modo
        W, H = modo
        gris102 = rgb_de_indice(self.color(102, 102, 102))
        gris51 = rgb_de_indice(self.color(51, 51, 51))

        def dibujada(img):
            return (parecido(img.rgb(39, 39), gris102) and parecido(img.rgb(W - 56, H - 56), gris102)
                    and parecido(img.rgb(W - 48, H // 2), gris51)
                    and parecido(img.rgb(W - 1, H - 1), gris51))
        # The mode switch makes a new window: look it up again.
        self.s._ventana = None
        self.s.espera_pantalla(dibujada, 20, "la ventana principal a %dx%d" % modo)
        self.s.aparca_raton()
        self.s.espera_estable()
        return self.captura()

    # -- input and screen -----------------------------------------------------

    def captura(self):
        """The screen through the hotkey, with the pointer parked outside."""
        self.s.aparca_raton()
        return self.s.captura()

    def pulsa(self, x, y, boton=1):
        self.s.pulsa_raton(x, y, boton)
        self.s.aparca_raton()

    def pulsa_y_nada(self, puntos, antes):
        """Presses at each point; the screen must stay as it was."""
        for x, y in puntos:
            self.pulsa(x, y)
            despues = self.captura()
            self.caso.assertEqual(despues.distintos(antes), 0, "la pulsación en (%d, %d) cambió algo"
                                  % (x, y))
            self.caso.assertTrue(self.s.vivo())

    def ejecuta(self, nombre):
        """"Ejecutar", the file name typed and Enter; the screen once quiet."""
        W, H = self.W, self.H
        antes = self.s.pantalla_x()
        self.pulsa(40, H - 22)
        zona = (W // 2 - 200, H // 2 - 30, W // 2 + 200, H // 2 + 30)
        self.s.espera_cambio(antes, 10, "el diálogo \"Cargar\"", zona=zona)
        vacio = self.s.espera_estable()
        self.s.escribe(nombre)
        tecleado = self.s.espera_cambio(vacio, 10, "el nombre %r en el campo" % nombre, zona=zona)
        tecleado = self.s.espera_estable()
        self.s.pulsa_teclas("Return")
        self.s.espera_cambio(tecleado, 10, "el final de \"Cargar\"")
        self.s.espera_estable()
        return self.captura()

    # -- canvas through the viewport ------------------------------------------

    @staticmethod
    def en_lienzo(img, cx, cy, desp=(0, 0)):
        """Pixel of the capture that shows canvas point (cx, cy)."""
        return img.pixel(40 + cx - desp[0], 40 + cy - desp[1])

    def visor(self, img):
        return img.recorte(40, 40, self.W - 57, self.H - 57)

    def cuenta_en_visor(self, img, indice):
        return self.visor(img).count(bytes([indice]))


def desplazamiento_horizontal(antes, despues, W, H):
    """d > 0 for which the viewport of `despues` shows the viewport of
    `antes` moved d columns to the left, or None."""
    ancho = W - 96
    filas = range(40, H - 57, 5)
    for d in range(1, ancho // 2):
        if all(despues.pixel(x, y) == antes.pixel(x + d, y)
               for y in filas for x in range(40, 40 + ancho - d, 7)):
            return d
    return None


def desplazamiento_vertical(antes, despues, W, H):
    alto = H - 96
    columnas = range(40, W - 57, 5)
    for d in range(1, alto // 2):
        if all(despues.pixel(x, y) == antes.pixel(x, y + d)
               for x in columnas for y in range(40, 40 + alto - d, 7)):
            return d
    return None


def pulgar_h(img, W, H):
    """Left column of the horizontal thumb: its top-left pixel is white."""
    blanco = Banco.color(255, 255, 255)
    for x in range(56, W - 72):
        if img.pixel(x, H - 55) == blanco:
            return x
    return None


def pulgar_v(img, W, H):
    """Top row of the vertical thumb. Row 56 is white only under a thumb at
    56 (the up arrow's white edge ends at 55)."""
    blanco = Banco.color(255, 255, 255)
    for y in range(56, H - 72):
        if img.pixel(W - 55, y) == blanco:
            return y
    return None


class Banco640(unittest.TestCase):
    def test_sesion_completa_a_640x480(self):
        b = Banco(self)
        s = b.s
        dialogo = b.captura()
        self.comprueba_dialogo(dialogo)

        # Clicks that choose nothing: disabled rows, the gap below a band, the
        # sides, above the first button.
        b.pulsa_y_nada([(200, 177), (300, 205), (300, 248), (199, 230), (440, 230), (300, 150),
                        (300, 160)], dialogo)

        # (439, 247): the row below the 640 x 480 button still chooses it.
        s.pulsa_raton(439, 247)
        img = b.espera_principal((640, 480))
        self.comprueba_principal(b, img)

        self.comprueba_ejecuciones(b)
        self.comprueba_pulsaciones_inertes(b)
        self.comprueba_flechas(b)
        self.comprueba_carriles(b)
        self.comprueba_autores(b)
        self.comprueba_salir(b)

    # -- the resolution dialog ------------------------------------------------

    def comprueba_dialogo(self, img):
        self.assertEqual((img.ancho, img.alto), (640, 480))
        cara = img.pixel(210, 186)               # the face of row 0: grey 153
        self.assertEqual(img.pixel(210, 236), cara)   # same as an active button's face
        for k in (0, 1):
            y1, y2 = 177 + 25 * k, 196 + 25 * k
            malos = [(x, y) for y in range(y1, y2 + 1) for x in range(200, 440)
                     if (x + y) % 2 == 1 and img.pixel(x, y) != cara]
            self.assertEqual(malos[:5], [], "fila %d sin tramar" % k)
            # The white top edge keeps every other pixel.
            self.assertNotEqual(img.pixel(300 + y1 % 2, y1), cara)   # x + y even: kept
        # Active rows are not stippled: their top edge is all white.
        for k in (2, 3, 4, 5):
            y1 = 177 + 25 * k
            fila = {img.pixel(x, y1) for x in range(202, 430)}
            self.assertEqual(len(fila), 1, "fila %d tramada" % k)
            self.assertNotEqual(fila, {cara})

    # -- the main window ------------------------------------------------------

    def comprueba_principal(self, b, img):
        W, H = 640, 480
        gris51, gris102 = b.color(51, 51, 51), b.color(102, 102, 102)
        self.assertEqual((img.ancho, img.alto), (W, H))
        # Viewport border, tracks, canvas grid at offsets 0.
        for x, y in ((39, 39), (W - 56, 39), (39, H - 56), (W - 56, H - 56), (300, 39)):
            self.assertEqual(img.pixel(x, y), gris102, (x, y))
        self.assertEqual(img.pixel(W - 48, 300), gris51)
        self.assertEqual(img.pixel(300, H - 48), gris51)
        self.assertEqual(b.en_lienzo(img, 50, 333), gris51)
        self.assertEqual(b.en_lienzo(img, 333, 350), gris51)
        self.assertEqual(b.en_lienzo(img, 333, 333), 0)
        # Thumbs at 56.
        self.assertEqual(pulgar_h(img, W, H), 56)
        self.assertEqual(pulgar_v(img, W, H), 56)

    # -- clipping runs --------------------------------------------------------

    def comprueba_ejecuciones(self, b):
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
        cuadrado = img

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

        img = b.ejecuta("triangulo.txt")
        self.assertEqual(L(img, 250, 60), verde)
        self.assertEqual(L(img, 20, 150), magenta)
        self.assertEqual(L(img, 520, 260), magenta)
        self.assertGreater(b.cuenta_en_visor(img, amarillo), 100)
        self.assertEqual(b.cuenta_en_visor(img, azul), 0)
        triangulo = img

        # A concave polygon: the "Error" box over the old drawing, then the
        # canvas as it was. A list with no edge at all (count 1) and one with
        # all its vertices on a line are refused the same way.
        b.s.pon_fichero("un_punto.txt", b"1\n100 100\n10 10\n20 20\n")
        b.s.pon_fichero("en_linea.txt", b"4\n100 100\n200 200\n300 300\n100 100\n10 10\n20 20\n")
        for nombre in ("concavo.txt", "un_punto.txt", "en_linea.txt"):
            with self.subTest(fichero=nombre):
                self.comprueba_caja_error(b, nombre, triangulo)

        # A name that names no file: nothing at all.
        img = b.ejecuta("no_existe.txt")
        self.assertEqual(img.distintos(triangulo), 0)

        # Back to the square for the scrolling cases.
        img = b.ejecuta("cuadrado.txt")
        self.assertEqual(img.distintos(cuadrado), 0)

    def comprueba_caja_error(self, b, nombre, referencia):
        img = b.ejecuta(nombre)
        W, H = b.W, b.H
        x1, y1, x2, y2 = W // 2 - 120, H // 2 - 80, W // 2 + 120, H // 2 + 18   # two lines of text
        # "Ejecutar" stays pressed while the box is up.
        fuera = [(x, y) for y in range(H) for x in range(W)
                 if not (x1 <= x <= x2 and y1 <= y <= y2) and not (8 <= x <= 80 and y >= H - 32)
                 and img.pixel(x, y) != referencia.pixel(x, y)]
        self.assertEqual(fuera[:5], [], "cambió algo fuera de la caja de error")
        self.assertGreater(referencia.distintos(img), 1000)
        self.assertEqual(img.pixel(x1, y1), b.color(51, 51, 51))   # the box's outline
        b.pulsa(W // 2, y2 - 20)                                 # "Vale"
        b.s.espera_estable()
        img = b.captura()
        self.assertEqual(img.distintos(referencia), 0, "el lienzo cambió tras %s" % nombre)

    # -- presses that only redraw ---------------------------------------------

    def comprueba_pulsaciones_inertes(self, b):
        W, H = b.W, b.H
        antes = b.captura()
        b.pulsa_y_nada([
            (300, 200),            # viewport
            (320, 15),             # title bar
            (1, 0), (0, 1),        # the frame next to the top-left pixel
            (W - 3, 240),          # frame
            (84, H - 22),          # gap between "Ejecutar" and "Salir"
            (200, H - 22), (W - 73, H - 22),   # gap before "Autores"
            (W - 48, H - 48),      # where the two bars meet
            (W - 48, 56),          # the up arrow's last row: neither arrow nor track
        ], antes)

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

        # Held down on the down arrow until the thumb reaches the end; it stops there.
        s.mueve_raton(W - 48, H - 64)
        time.sleep(0.1)
        s.baja_raton()
        try:
            blanco = rgb_de_indice(b.color(255, 255, 255))
            s.espera_pantalla(lambda i: parecido(i.rgb(W - 55, H - 88), blanco), 30,
                              "el deslizador vertical al final")
            time.sleep(0.3)
        finally:
            s.suelta_raton()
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
        time.sleep(0.1)
        s.baja_raton()
        try:
            time.sleep(0.2)
            s.mueve_raton(W - 48, 300)
            s.espera_pantalla(pulgar_en(299), 10, "el deslizador arrastrado a y = 299")
            arrastrado = s.captura()   # the pointer stays where it is
            s.mueve_raton(300, 360)
            s.espera_pantalla(lambda i: not pulgar_en(299)(i), 10,
                              "el deslizador siguiendo al puntero fuera de la columna")
        finally:
            s.suelta_raton()
        self.assertEqual(arrastrado.pixel(333, 82), gris51)   # canvas row 1250
        self.assertEqual(arrastrado.pixel(333, 81), 0)
        img = b.captura()
        ty = pulgar_v(img, W, H)
        self.assertTrue(ty is not None and 299 < ty <= H - 88, ty)
        self.assertEqual(pulgar_h(img, W, H), 299)     # horizontal untouched
        self.confinado = img

    # -- "Autores" --------------------------------------------------------------

    def comprueba_autores(self, b):
        s = b.s
        antes = self.confinado
        referencia = s.pantalla_x()
        b.pulsa(b.W - 40, b.H - 22)
        s.espera_cambio(referencia, 10, "la pantalla de créditos", zona=(40, 40, b.W - 57, b.H - 57))
        # The click that closes it, over "Ejecutar": it must not start a run.
        s.pulsa_raton(40, b.H - 22)
        s.aparca_raton()
        s.espera_pantalla(lambda i: i.igual(referencia, zona=(0, 0, b.W - 1, b.H - 1)), 10,
                          "la ventana principal tras los créditos")
        self.assertEqual(b.captura().distintos(antes), 0)

    # -- "Salir" --------------------------------------------------------------

    def comprueba_salir(self, b):
        W, H = b.W, b.H
        s = b.s
        antes = self.confinado
        # After the release the pointer is free again: a press on "Salir",
        # far from the bar, brings the question.
        fondo = H // 2 - 30 + 82
        cx = W // 2
        zona = (W // 2 - 100, H // 2 - 30, W // 2 + 100, fondo)
        referencia = s.pantalla_x()
        b.pulsa(112, H - 22)
        s.espera_cambio(referencia, 10, "la pregunta de \"Salir\"", zona=zona)
        s.espera_estable()
        img = b.captura()
        self.assertGreater(img.distintos(antes), 0, "no salió la pregunta")
        self.assertTrue(s.vivo())
        # "No": everything as it was.
        b.pulsa(cx + 40, fondo - 15)
        s.espera_estable()
        img = b.captura()
        self.assertEqual(img.distintos(antes), 0)
        # "Salir" and "Sí": status 0.
        referencia = s.pantalla_x()
        b.pulsa(112, H - 22)
        s.espera_cambio(referencia, 10, "otra vez la pregunta", zona=zona)
        s.espera_estable()
        s.pulsa_raton(cx - 40, fondo - 15)   # no parking: the window goes
        estado, salida = s.espera_fin(10)
        self.assertEqual(estado, 0)
        self.assertEqual(salida, b"")


if __name__ == "__main__":
    unittest.main()
