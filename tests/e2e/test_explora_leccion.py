"""explora in a real window tells the lesson's golden cases (tests/lecciones)
step by step: each case opened from the command line and stepped with the
keys from its convexity test to its verdict, every screen compared pixel for
pixel with the unit-tested drawing (build/programas/explora_cuadro), whose
panel holds the lesson's lines of that step and whose t strip and
pseudocode follow it."""

import os
import sys
import unittest

import arnes
from apoyo_explora import arranca, esperado, espera_como, tecla

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lecciones"))
import tabla  # noqa: E402

# The cases whose stories differ most: the floats against the exact order,
# the whole segment inside, a parallel edge that stops the loop, a single
# point of contact, a far-off unit triangle.
CASOS = ("flotantes_en_contra", "dentro", "paralelo_fuera", "toca_esquina", "unidad_lejos")


class LeccionEnExplora(unittest.TestCase):
    def test_casos_de_la_tabla_paso_a_paso(self):
        casos = {c["nombre"]: c for c in tabla.casos()}
        for nombre in CASOS:
            with self.subTest(nombre):
                caso = casos[nombre]
                s = arnes.Sesion()
                try:
                    fichero = nombre + ".txt"
                    s.pon_fichero(fichero, tabla.texto_fichero(caso).encode("ascii"))
                    arranca(s, fichero)
                    pasos = len(caso["pasos"]) + 2
                    espera_como(self, s, esperado(s, fichero, 0), f"{nombre}: paso 0")
                    for paso in range(1, pasos):
                        tecla(s, "Right")
                        espera_como(self, s, esperado(s, fichero, paso), f"{nombre}: paso {paso} de {pasos - 1}")
                    # Past the verdict there is no further step: nothing to
                    # see, the key let go and two passes of the loop awaited.
                    tecla(s, "Right", hasta=arnes.PASADAS, al_soltar=True)
                    espera_como(self, s, esperado(s, fichero, "final"), f"{nombre}: sigue en el veredicto")
                finally:
                    s.cierra()


if __name__ == "__main__":
    unittest.main()
