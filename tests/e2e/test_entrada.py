"""Text input in a real window (tests/programas/prueba_dialogos): typing with
Backspace and Enter, keys the field ignores, a full field that hides its
cursor, code page 437 letters typed and drawn, and the dialog putting the
screen back."""

import os
import unittest

import arnes
from apoyo_programas import PLAZO, PruebaPrograma

ABRE = (600, 20)                       # a click there opens the next input
DIALOGO = (120, 210, 520, 292)         # GUI_pide_cadena(120, 210, 400, ...) on 640 x 480
CAMPO_DIALOGO = (130, 258)             # its field's first cell, 47 wide
CAMPO5 = (100, 100)                    # GUI_campo_texto(100, 100, 5, ...)


def glifos():
    with open(os.path.join(arnes.ruta_raiz(), "datos", "MAC_OS.fnt"), "rb") as f:
        datos = f.read(4096)
    return [datos[16 * c:16 * c + 16] for c in range(256)]


class PruebaEntrada(PruebaPrograma):
    def setUp(self):
        super().setUp()
        self.glifos = glifos()
        self.blanco = arnes.indice_makecol(255, 255, 255)
        self.gris204 = arnes.indice_makecol(204, 204, 204)

    def espera_resultado(self, n, que):
        """The n-th (from 0) text returned, as bytes."""
        def hay():
            textos = [l for l in self.lineas() if l.startswith("texto")]
            return textos if len(textos) > n else None
        linea = arnes.espera(hay, PLAZO, que)[n]
        return bytes(int(h, 16) for h in linea.split()[1:])

    def arranca(self, modo, veces, *mas):
        return self.arranca_programa("prueba_dialogos", modo, str(veces), *mas)

    # -- reading the field back ------------------------------------------------

    def celda(self, img, x, y):
        """The 16 row bytes of the white pixels in the cell at (x, y)."""
        filas = []
        for j in range(16):
            b = 0
            for k in range(8):
                if img.pixel(x + 7 - k, y + j) == self.blanco:
                    b |= 1 << k
            filas.append(b)
        return bytes(filas)

    def muestra(self, img, origen, texto):
        """True if the cells from `origen` show `texto` (bytes) in white."""
        x, y = origen
        return all(self.celda(img, x + 8 * i, y) == self.glifos[c] for i, c in enumerate(texto))

    def cursor_en(self, img, origen, i):
        x, y = origen
        return all(img.pixel(xx, yy) == self.gris204
                   for yy in range(y + 2, y + 15) for xx in range(x + 8 * i, x + 8 * i + 9))

    def hay_gris204(self, img, zona):
        x1, y1, x2, y2 = zona
        return any(img.pixel(x, y) == self.gris204 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1))

    def espera_campo(self, origen, texto, que):
        """Captures until the field shows `texto` with its cursor after it."""
        def mira():
            img = self.s.captura()
            return img if self.muestra(img, origen, texto) and self.cursor_en(img, origen, len(texto)) else None
        return arnes.espera(mira, PLAZO, que, 0.2)

    def abre(self, zona):
        """Opens the next input with a click, held until the input shows so
        that a slow program cannot miss it (the field ignores the mouse)."""
        s = self.s
        antes = s.pantalla_x()
        s.mueve_raton(*ABRE)
        s.espera_raton(*ABRE)
        s.baja_raton(1)
        s.espera_cambio(antes, PLAZO, "la entrada en pantalla", zona=zona)
        s.suelta_raton(1)
        s.aparca_raton()   # also gives the window the keyboard focus

    # -- tests -------------------------------------------------------------------

    def test_dialogo_de_la_aplicacion(self):
        s = self.s
        fondo = self.arranca("entrada", 3)
        g = lambda v: arnes.indice_makecol(v, v, v)

        # Typing a, b, c, Backspace, d, Enter gives "abd".
        self.abre(DIALOGO)
        img = self.espera_campo(CAMPO_DIALOGO, b"", "el campo vacío con su cursor")
        self.assertEqual(img.pixel(120, 210), g(51), "ventana 401 x 83")
        self.assertEqual(img.pixel(520, 292), g(51))
        self.assertEqual(img.recorte(521, 210, 639, 292), fondo.recorte(521, 210, 639, 292))
        self.assertEqual(img.recorte(120, 293, 520, 479), fondo.recorte(120, 293, 520, 479))
        self.assertEqual(img.pixel(128, 256), g(102), "marco del campo")
        self.assertEqual(img.pixel(130 + 8 * 47 + 1, 258 + 17), g(102), "47 caracteres de ancho")
        s.escribe("abc")
        self.espera_campo(CAMPO_DIALOGO, b"abc", "abc en el campo")
        s.pulsa_teclas("BackSpace")
        self.espera_campo(CAMPO_DIALOGO, b"ab", "ab tras el retroceso")
        s.escribe("d")
        self.espera_campo(CAMPO_DIALOGO, b"abd", "abd en el campo")
        s.pulsa_teclas("Return")
        self.assertEqual(self.espera_resultado(0, "el primer texto"), b"abd")
        self.assertIn("longitud 3", self.lineas())
        self.assertEqual(s.captura().distintos(fondo), 0, "la pantalla repuesta")

        # Control, arrow and function keys change nothing.
        self.abre(DIALOGO)
        s.escribe("x")
        antes = self.espera_campo(CAMPO_DIALOGO, b"x", "x en el campo")
        for tecla in ("Escape", "Tab", "Left", "Right", "Up", "Down", "Home", "End", "F1",
                      "Prior", "Insert", "ctrl+a", "ctrl+j"):
            # Nothing to see: let go, then two passes of the field's loop.
            s.pulsa_teclas(tecla, hasta=arnes.PASADAS, al_soltar=True)
        s.escribe("y")
        despues = self.espera_campo(CAMPO_DIALOGO, b"xy", "xy en el campo")
        # Only the second cell and the cursor moved on.
        self.assertEqual(despues.recorte(120, 210, 137, 292), antes.recorte(120, 210, 137, 292))
        s.pulsa_teclas("Return")
        self.assertEqual(self.espera_resultado(1, "el segundo texto"), b"xy")

        # Enter at once: an empty text.
        self.abre(DIALOGO)
        self.espera_campo(CAMPO_DIALOGO, b"", "el campo vacío")
        s.pulsa_teclas("Return")
        self.assertEqual(self.espera_resultado(2, "el tercer texto"), b"")
        arnes.espera(lambda: "fin" in self.lineas(), PLAZO, "el final")
        self.assertEqual(s.captura().distintos(fondo), 0)

    def test_dialogo_de_dos_lineas(self):
        # GUI_pide_cadena(120, 150, 200, ...): "archivo:" would end past
        # 120 + 200 - 7, so it opens a second line at row 194; the window
        # ends 54 rows below it and the 22-cell field sits at (130, 214).
        s = self.s
        fondo = self.arranca("estrecha", 1)
        g = lambda v: arnes.indice_makecol(v, v, v)
        self.abre((120, 150, 320, 248))
        img = self.espera_campo((130, 214), b"", "el campo vacío bajo las dos líneas")
        self.assertEqual(img.pixel(320, 248), g(51), "borde inferior en la fila 248")
        self.assertEqual(img.recorte(120, 249, 320, 479), fondo.recorte(120, 249, 320, 479))
        self.assertEqual(img.pixel(128, 212), g(102), "marco del campo")
        self.assertEqual(img.pixel(130 + 8 * 22 + 1, 214 + 17), g(102), "22 caracteres de ancho")
        negro = g(0)
        fila = lambda y, x1, x2: any(img.pixel(x, y + j) == negro for j in range(16) for x in range(x1, x2))
        self.assertTrue(fila(178, 128, 312), "primera línea del texto")
        self.assertTrue(fila(194, 128, 192), "archivo: en la segunda línea")
        self.assertFalse(fila(178, 288, 312), "nada de archivo: en la primera")
        s.escribe("q")
        self.espera_campo((130, 214), b"q", "q en el campo")
        s.pulsa_teclas("Return")
        self.assertEqual(self.espera_resultado(0, "el texto"), b"q")
        self.assertEqual(s.captura().distintos(fondo), 0, "la pantalla repuesta")

    def teclado_espanol(self):
        """Spanish layout on the X server, so that ñ, ¡ and ç have keys of
        their own (a letter that xdotool must first map to a spare key loses
        its first press in the program)."""
        import subprocess
        subprocess.run(["setxkbmap", "es"], env=dict(os.environ, DISPLAY=self.s.display),
                       check=True, timeout=30)

    def escribe_letras(self, letras):
        """Types `letras` in the input dialog; returns (bytes shown, bytes
        returned)."""
        s = self.s
        self.teclado_espanol()
        fondo = self.arranca("entrada", 1)
        self.abre(DIALOGO)
        s.escribe(letras)

        def escrito():
            img = s.captura()
            return img if self.cursor_en(img, CAMPO_DIALOGO, len(letras)) else None
        img = arnes.espera(escrito, PLAZO, "%d letras en el campo" % len(letras), 0.2)
        vistos = []
        for i in range(len(letras)):
            celda = self.celda(img, CAMPO_DIALOGO[0] + 8 * i, CAMPO_DIALOGO[1])
            vistos.append(self.glifos.index(celda) if celda in self.glifos else None)
        s.pulsa_teclas("Return")
        devuelto = self.espera_resultado(0, "el texto")
        self.assertEqual(s.captura().distintos(fondo), 0)
        return vistos, devuelto

    def test_letras_altas_se_aceptan_y_dibujan(self):
        # Bytes above 127 are taken, drawn with their own glyphs, and what is
        # shown is what is returned.
        vistos, devuelto = self.escribe_letras("a\u00f1\u00a1\u00e7")
        self.assertEqual(len(devuelto), 4)
        self.assertEqual(devuelto[0], ord("a"))
        self.assertTrue(all(c >= 128 for c in devuelto[1:]), devuelto)
        self.assertEqual(vistos, list(devuelto))

    def test_letras_en_la_pagina_437(self):
        # ñ, ¡ and ç must reach the field as their code page 437 bytes, not
        # as the low byte of their Unicode value (ñ would be 0xF1, "±").
        vistos, devuelto = self.escribe_letras("\u00f1\u00a1\u00e7")
        self.assertEqual(devuelto, "\u00f1\u00a1\u00e7".encode("cp437"))
        self.assertEqual(vistos, list(devuelto))

    def test_campo_lleno(self):
        s = self.s
        self.arranca("campo5", 1)
        self.abre((98, 98, 141, 117))
        s.escribe("123456")

        def lleno():
            img = s.captura()
            return img if self.muestra(img, CAMPO5, b"12345") else None
        img = arnes.espera(lleno, PLAZO, "12345 en el campo", 0.2)
        self.assertFalse(self.hay_gris204(img, (98, 98, 141, 117)), "un campo lleno no tiene cursor")
        # The last cursor covered the border column right of the field
        # (x + 8n = 140) and erasing it left that column black in its rows.
        g51, negro = arnes.indice_makecol(51, 51, 51), arnes.indice_makecol(0, 0, 0)
        self.assertEqual([img.pixel(140, y) for y in range(99, 117)],
                         [g51] * 3 + [negro] * 13 + [g51] * 2, "borde derecho tras el cursor")
        s.pulsa_teclas("BackSpace")
        self.espera_campo(CAMPO5, b"1234", "el cursor de vuelta tras el retroceso")
        s.escribe("z")
        s.pulsa_teclas("Return")
        self.assertEqual(self.espera_resultado(0, "el texto"), b"1234z")

    def test_campo_de_noventa_y_nueve(self):
        # The widest field takes 99 characters, shows them all and returns them.
        s = self.s
        self.arranca("campo99", 1, "800")
        self.abre((2, 198, 797, 217))
        texto = ("abcdefghij" * 10).encode()
        s.escribe(texto.decode())

        def lleno():
            img = s.captura()
            return img if self.muestra(img, (4, 200), texto[:99]) else None
        img = arnes.espera(lleno, 2 * PLAZO, "99 caracteres en el campo", 0.3)
        self.assertFalse(self.hay_gris204(img, (2, 198, 797, 217)), "lleno: sin cursor")
        s.pulsa_teclas("Return")
        self.assertEqual(self.espera_resultado(0, "el texto"), texto[:99])
        self.assertIn("longitud 99", self.lineas())


if __name__ == "__main__":
    unittest.main()
