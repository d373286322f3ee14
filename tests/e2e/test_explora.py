"""explora in a real window: opened through the chooser, stepped forward
and back with the keys and the buttons, each screen compared pixel for pixel
with what the unit-tested drawing draws for the same case and step
(build/programas/explora_cuadro), and the verdict's canvas with the picture
the command-line tool draws for the same file (the main program's canvas)."""

import os
import subprocess
import unittest

import arnes
from apoyo_explora import (PANTALLA, SI_DE_LA_PREGUNTA, VISOR, PruebaExplora, arranca, centro_boton,
                           centro_fila, esperado, espera_como, pulsa_y_espera_cambio, tecla)



class Explora(PruebaExplora):
    def test_elegir_y_recorrer_los_pasos(self):
        s = self.s
        arranca(s)
        nombres = sorted(n for n in os.listdir(s.dir_trabajo) if n.endswith(".txt"))
        fila = nombres.index("cuadrado.txt")
        pulsa_y_espera_cambio(s, *centro_fila(fila), que="el cuadrado abierto desde el selector")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "paso 0 del cuadrado", PANTALLA)

        # Forward with the keys, back with a key and a button.
        tecla(s, "Right")
        tecla(s, "Right")
        espera_como(self, s, esperado(s, "cuadrado.txt", 2), "paso 2 (arista 1)")
        tecla(s, "Left")
        espera_como(self, s, esperado(s, "cuadrado.txt", 1), "paso 1 (arista 0)")
        s.pulsa_raton(*centro_boton("Siguiente"))
        espera_como(self, s, esperado(s, "cuadrado.txt", 2), "paso 2 con \"Siguiente\"")
        s.pulsa_raton(*centro_boton("Anterior"))
        espera_como(self, s, esperado(s, "cuadrado.txt", 1), "paso 1 con \"Anterior\"")
        tecla(s, "End")
        final = espera_como(self, s, esperado(s, "cuadrado.txt", "final"), "el veredicto")
        tecla(s, "Home")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "vuelta al paso 0")
        s.pulsa_raton(*centro_boton("Final"))
        espera_como(self, s, esperado(s, "cuadrado.txt", "final"), "el veredicto con \"Final\"")

        # The verdict's viewport is the main program's canvas for this file.
        lienzo = os.path.join(s.dir_trabajo, "..", "lienzo.pcx")
        subprocess.run([os.path.join(arnes.ruta_build(), "recorta"), "cuadrado.txt", "--imagen", lienzo,
                        "--fuente", "MAC_OS.fnt"], cwd=s.dir_trabajo, check=True,
                       stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL, timeout=60)
        principal = arnes.lee_pcx(lienzo)
        x1, y1, x2, y2 = VISOR
        distintos = [(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)
                     if final.pixel(x, y) != principal.pixel(x - 8, y - 32)]
        self.assertEqual(distintos[:8], [])

        pulsa_y_espera_cambio(s, *centro_boton("Salir"), que="la pregunta de \"Salir\"")
        s.espera_estable()
        s.pulsa_raton(*SI_DE_LA_PREGUNTA)
        estado, _ = s.espera_fin(15)
        self.assertEqual(estado, 0)


if __name__ == "__main__":
    unittest.main()
