"""What the end-to-end tests of the toolkit's driver programs share
(tests/programas/prueba_dialogos and prueba_paleta, which print "fondo" once
their pattern is on the screen and then a line for each thing they do): the
session a test runs in, the lines printed so far, and a start that waits for
the pattern."""

import unittest

import arnes

PLAZO = 30   # deadline of every wait, in seconds (a bound, not a delay)


class PruebaPrograma(unittest.TestCase):
    """A test case with its own session in self.s, closed when it ends."""

    def setUp(self):
        self.s = arnes.Sesion()
        self.addCleanup(self.s.cierra)

    def lineas(self):
        """The lines the program has printed so far."""
        return self.s.salida().decode(errors="replace").splitlines()

    def arranca_programa(self, programa, *args):
        """Starts build/programas/PROGRAMA with `args` and returns the
        capture of its pattern, once it says "fondo"."""
        s = self.s
        s.arranca(programa, list(args))
        s.espera_ventana()
        arnes.espera(lambda: "fondo" in self.lineas(), PLAZO, "el fondo dibujado")
        s.despierta_raton()
        s.aparca_raton()
        return s.captura()
