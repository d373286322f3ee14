"""The workbench in the real window at 640 x 480: the resolution dialog, the
main window, presses that do nothing, and "Salir". The clipping runs, the
scroll bars and the credits have files of their own (test_banco_recorte,
test_banco_rechazos, test_banco_desplazamiento), so that CTest runs them side
by side, each with its own program.

The cases of a file share one program run (each start costs seconds), in the
order a user would meet them. Helpers used by the other test_banco_* files
live here, as plain functions and a plain class."""

import os
import subprocess
import unittest

import arnes
from modelo_caja import caja_sobre

# Resolution dialog rows: top of row k is 177 + 25 k, buttons 200..439.
FILA_MODO = {(640, 480): 2, (800, 600): 3, (1024, 768): 4, (1280, 1024): 5}


def centro_fila(k):
    return 320, 177 + 25 * k + 10


# The colours the main window draws with: the polygon, the crosses at the
# edges' midpoints, the segment's parts outside and inside the polygon, a
# segment that misses it; the button's white and the window's greys.
COLORES = {"verde": (0, 255, 64), "rojo": (255, 0, 0), "magenta": (255, 64, 255),
           "amarillo": (255, 255, 64), "azul": (0, 64, 255), "blanco": (255, 255, 255),
           "gris51": (51, 51, 51), "gris102": (102, 102, 102)}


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
        # Held until the dialog is there, at a point where the dialog takes
        # it for nothing (above its window).
        zona = (160, 140, 479, 339)
        self.s.pulsa_raton(320, 100, hasta=lambda i: not i.igual(presentacion, zona),
                           que="el diálogo de resolución")
        self.s.aparca_raton()
        self.s.espera_estable()

    # -- colours --------------------------------------------------------------

    @staticmethod
    def color(r, g, b):
        return arnes.indice_makecol(r, g, b)

    @staticmethod
    def colores(*nombres):
        """Working-palette indices of the colours named in COLORES, in order."""
        return [arnes.indice_makecol(*COLORES[n]) for n in nombres]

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
        self.s.espera_pantalla(dibujada, 30, "la ventana principal a %dx%d" % modo)
        self.s.despierta_raton()    # the new mode starts the pointer afresh
        self.s.aparca_raton()
        self.s.espera_estable()
        return self.captura()

    # -- input and screen -----------------------------------------------------

    def captura(self):
        """The screen through the hotkey, with the pointer parked outside."""
        self.s.aparca_raton()
        return self.s.captura()

    def pulsa(self, x, y, boton=1, hasta=None):
        self.s.pulsa_raton(x, y, boton, hasta)
        self.s.aparca_raton()

    def sostiene_con_central(self, x, y, cara, que, suelta_en=None):
        """Left button down at (x, y) until the pixel `cara` changes (the
        button shows pressed), then the middle one down too and the left one
        let go. Returns the captures made with only the left and then only
        the middle one held; the middle one is let go at the end, with the
        pointer first moved to `suelta_en` when given."""
        s = self.s
        referencia = s.pantalla_x()
        s.mueve_raton(x, y)
        s.espera_raton(x, y)
        s.baja_raton(1)
        abajo = [1]
        try:
            s.espera_pantalla(lambda i: i.rgb(*cara) != referencia.rgb(*cara), 30, que)
            izquierdo = self.captura()
            s.baja_raton(2)
            abajo.append(2)
            s.espera_pasadas()      # the loop has run with both buttons down
            s.suelta_raton(1)
            abajo.remove(1)
            central = self.captura()
            if suelta_en:
                s.mueve_raton(*suelta_en)
        finally:
            for boton in abajo:
                s.suelta_raton(boton)
        return izquierdo, central

    def cambios_solo_en(self, img, antes, zona, que):
        """img differs from antes, and only inside zona (x1, y1, x2, y2)."""
        x1, y1, x2, y2 = zona
        cambios = [(x, y) for y in range(antes.alto) for x in range(antes.ancho)
                   if img.pixel(x, y) != antes.pixel(x, y)]
        self.caso.assertTrue(cambios, "%s: nada cambió" % que)
        fuera = [(x, y) for x, y in cambios if not (x1 <= x <= x2 and y1 <= y <= y2)]
        self.caso.assertEqual(fuera[:5], [], "%s: cambió algo fuera de %r" % (que, zona))

    def pulsa_y_nada(self, puntos, antes):
        """Presses at each point; the screen must stay as it was. Each press
        is held until the program's loop has run with it."""
        for x, y in puntos:
            self.pulsa(x, y, hasta=arnes.PASADAS)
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
        self.s.espera_cambio(antes, 30, "el diálogo \"Cargar\"", zona=zona)
        vacio = self.s.espera_estable()
        self.s.escribe(nombre)
        tecleado = self.s.espera_cambio(vacio, 30, "el nombre %r en el campo" % nombre, zona=zona)
        tecleado = self.s.espera_estable()
        self.s.pulsa_teclas("Return")
        self.s.espera_cambio(tecleado, 30, "el final de \"Cargar\"")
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

    def colores_en_lienzo(self, img, casos, desp=(0, 0)):
        """Each (canvas point, palette index) of `casos` as the capture shows it."""
        for punto, indice in casos:
            self.caso.assertEqual(self.en_lienzo(img, *punto, desp), indice, punto)

    def imagen_de_recorta(self, nombre):
        """The canvas region under the viewport at offsets (0, 0), as
        `recorta` draws the run on the file `nombre` of the working dir: the
        picture the viewport must show after that run."""
        ancho, alto = self.W - 96, self.H - 96
        salida = os.path.join(self.s.dir_trabajo, "visor_de_recorta.pcx")
        r = subprocess.run([os.path.join(arnes.ruta_build(), "recorta"), nombre, "--imagen", salida,
                            "--recorte", "0", "0", str(ancho), str(alto)],
                           cwd=self.s.dir_trabajo, capture_output=True, stdin=subprocess.DEVNULL,
                           timeout=60)
        self.caso.assertEqual(r.returncode, 0, r.stderr)
        imagen = arnes.lee_pcx(salida)
        os.remove(salida)
        self.caso.assertEqual((imagen.ancho, imagen.alto), (ancho, alto))
        return imagen.pixeles

    def visor_como_recorta(self, img, nombre):
        """The viewport of the capture (offsets (0, 0)) is, pixel for pixel,
        the canvas that recorta draws for the run on `nombre`."""
        esperado = self.imagen_de_recorta(nombre)
        visto = self.visor(img)
        self.caso.assertEqual(len(visto), len(esperado))
        distintos = [i for i, (a, b) in enumerate(zip(visto, esperado)) if a != b]
        ancho = self.W - 96
        self.caso.assertEqual([(i % ancho, i // ancho) for i in distintos[:5]], [],
                              "%d píxeles del visor distintos de la imagen de recorta para %s"
                              % (len(distintos), nombre))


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
    def test_sesion_a_640x480(self):
        b = Banco(self)
        s = b.s
        dialogo = b.captura()
        self.comprueba_dialogo(dialogo)

        # Clicks that choose nothing (the hit test's every point is a unit
        # test): a disabled row, the gap below a band, a side, above the
        # first button.
        b.pulsa_y_nada([(200, 177), (300, 248), (440, 230), (300, 150)], dialogo)

        # (439, 247): the row below the 640 x 480 button still chooses it.
        s.pulsa_raton(439, 247)
        img = b.espera_principal((640, 480))
        self.comprueba_principal(b, img)
        self.comprueba_pulsaciones_inertes(b)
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
        # The working palette: the 3-3-2 cube, entries 0 and 254 black (the
        # capture stores 8-bit components, the palette has 6).
        self.assertEqual([tuple(c >> 2 for c in e) for e in img.paleta], arnes.paleta_332())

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
        # A button held down repeats the loop's pass without pause; the
        # capture hotkey still works meanwhile.
        s = b.s
        s.mueve_raton(300, 200)
        s.espera_raton(300, 200)
        s.baja_raton(1)
        try:
            s.espera_pasadas()      # the loop has run with the button down
            sostenido = s.captura()
            self.assertEqual((sostenido.ancho, sostenido.alto), (W, H))
            self.assertTrue(s.vivo())
        finally:
            s.suelta_raton(1)
        self.assertEqual(b.captura().distintos(antes), 0)

    # -- "Salir" --------------------------------------------------------------

    def comprueba_salir(self, b):
        W, H = b.W, b.H
        s = b.s
        antes = b.captura()
        fondo = H // 2 - 30 + 82
        cx = W // 2
        pregunta = (W // 2 - 100, H // 2 - 30, W // 2 + 100, fondo)
        # The action is decided on the press, and waits for every button to
        # be up: "Salir" pressed, the middle button pressed too, the left one
        # let go: no question yet. Then, with the pointer moved away onto the
        # viewport, the middle one let go: the question. The face is read
        # left of the label, away from the pointer.
        referencia = s.pantalla_x()
        for img in b.sostiene_con_central(112, H - 22, (90, H - 30), "\"Salir\" hundido",
                                          suelta_en=(100, 100)):
            b.cambios_solo_en(img, antes, (88, H - 32, 136, H - 12), "\"Salir\" sostenido")
        s.espera_cambio(referencia, 30, "la pregunta de \"Salir\"", zona=pregunta)
        s.espera_estable()
        img = b.captura()
        # "Salir" pressed and the question box over the window, pixel for
        # pixel as the toolkit draws them (tests/programas/dibuja_caja).
        hundido, _ = caja_sobre(antes, "hundido", 88, H - 32, "48x20", b"Salir", b"")
        modelo, borde = caja_sobre(hundido, "pregunta", W // 2 - 100, H // 2 - 30, 200, b"Salir",
                                   b"\xa8Est\xa0 seguro?")
        self.assertEqual(borde, pregunta)
        self.assertEqual(img.distintos(modelo), 0, "no salió la pregunta que dibuja el GUI")
        self.assertTrue(s.vivo())
        # "No": everything as it was.
        con_pregunta = s.pantalla_x()
        b.pulsa(cx + 40, fondo - 15)
        s.espera_cambio(con_pregunta, 30, "la pregunta cerrada", zona=pregunta)
        s.espera_estable()
        img = b.captura()
        self.assertEqual(img.distintos(antes), 0)
        # "Salir" and "Sí": status 0.
        referencia = s.pantalla_x()
        b.pulsa(112, H - 22)
        s.espera_cambio(referencia, 30, "otra vez la pregunta", zona=pregunta)
        s.espera_estable()
        s.pulsa_raton(cx - 40, fondo - 15)   # no parking: the window goes
        estado, salida = s.espera_fin(30)
        self.assertEqual(estado, 0)
        self.assertEqual(salida, b"")


if __name__ == "__main__":
    unittest.main()
