"""Palette picker in a real window (tests/programas/prueba_paleta): the grid
on screen, which clicks pick which index, the clicks it ignores, and the
screen put back after each pick."""

import unittest

import arnes
from apoyo_programas import PruebaPrograma

VENTANA = (235, 144, 405, 336)       # the picker's window in 640 x 480
ABRE = (600, 20)                     # a click there opens the picker


class PruebaPaleta(PruebaPrograma):
    def palabras(self):
        return " ".join(self.lineas()).split()

    def espera_linea(self, n, que):
        """Waits for the n-th (from 1) "color" line and returns its index."""
        def hay():
            palabras = self.palabras()
            colores = [int(v) for k, v in zip(palabras, palabras[1:]) if k == "color"]
            return colores if len(colores) >= n else None
        return arnes.espera(hay, 10, que)[n - 1]

    def arranca(self, *args):
        return self.arranca_programa("prueba_paleta", *args)

    def abre(self):
        """Opens the picker and waits until its window is on the screen."""
        s = self.s
        antes = s.pantalla_x()
        s.pulsa_raton(*ABRE)
        s.espera_cambio(antes, 10, "la ventana de la paleta", zona=VENTANA)

    def test_rejilla_y_clics(self):
        s = self.s
        fondo = self.arranca("5")

        self.abre()
        img = s.captura()
        for j in range(16):
            for k in range(16):
                self.assertEqual(img.pixel(245 + 10 * k, 176 + 10 * j), 16 * j + k,
                                 "celda fila %d columna %d" % (j, k))
        # Outside the window nothing changes (the rows at the top hold the
        # pointer, left where the opening click was).
        for zona in ((0, 40, 639, 143), (0, 337, 639, 479), (0, 144, 234, 336), (406, 144, 639, 336)):
            self.assertEqual(img.recorte(*zona), fondo.recorte(*zona), "fuera de la ventana: %s" % (zona,))

        # Clicks off the grid are ignored: the outline, the title bar, outside.
        for punto in ((400, 240), (320, 331), (239, 200), (320, 150), (100, 400)):
            s.pulsa_raton(*punto, hasta=arnes.PASADAS)
        # Then, one pick per opening: each returns its cell and puts the
        # screen back exactly.
        casos = (((240, 171), 1, 0), ((249, 180), 1, 0), ((250, 171), 1, 1),
                 ((399, 330), 3, 255), ((325, 296), 3, 200))
        for n, (punto, boton, indice) in enumerate(casos, 1):
            if n > 1:
                self.abre()
            s.pulsa_raton(*punto, boton=boton)
            self.assertEqual(self.espera_linea(n, "el color %d" % n), indice,
                             "clic en %s con el botón %d" % (punto, boton))
            s.aparca_raton()
            despues = s.captura()
            self.assertEqual(despues.distintos(fondo), 0, "pantalla repuesta tras el clic %d" % n)
        arnes.espera(lambda: "fin" in self.lineas(), 10, "el final")
        s.pulsa_raton(*ABRE)
        estado, _ = s.espera_fin()
        self.assertEqual(estado, 0)

    def test_colores_repetidos(self):
        # Entry 200 holds the colour of entry 5: the cell clicked decides.
        s = self.s
        self.arranca("1", "repite")
        self.abre()
        s.pulsa_raton(240 + 10 * 8 + 4, 171 + 10 * 12 + 4)
        self.assertEqual(self.espera_linea(1, "el color"), 200)


if __name__ == "__main__":
    unittest.main()
