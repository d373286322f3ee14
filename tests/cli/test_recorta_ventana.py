"""recorta against the real window program: after a run on the same file, the
viewport of the program at 1280 x 1024 (offsets 0, 0) shows exactly the
pixels of the canvas region (0, 0, 1184, 928) that recorta saves as a PCX.

Uses the end-to-end harness (tests/e2e/arnes.py) and its workbench driver
(tests/e2e/test_banco.py)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(AQUI), 'e2e'))

import arnes        # noqa: E402
import test_banco   # noqa: E402

MODO = (1280, 1024)
# Convex samples and fixtures: each drawn by the program and by recorta.
FICHEROS = ['ejemplos/triangulo.txt', 'ejemplos/cuadrado.txt', 'ejemplos/fuera.txt',
            'ejemplos/dentro.txt', 'ejemplos/alineados.txt', 'ejemplos/circulo.txt',
            'tests/cli/ficheros/cuadrado_paralelo.txt', 'tests/cli/ficheros/poligono_499.txt',
            'tests/cli/ficheros/limites.txt']


class RecortaComoLaVentana(unittest.TestCase):
    def test_visor_igual_a_la_imagen_de_recorta(self):
        recorta = os.path.join(arnes.ruta_build(), 'recorta')
        self.assertTrue(os.path.exists(recorta), recorta)
        temporal = tempfile.mkdtemp(prefix='recorta_ventana_')
        self.addCleanup(shutil.rmtree, temporal)

        b = test_banco.Banco(self)
        b.elige(MODO)
        W, H = MODO
        ancho, alto = W - 96, H - 96
        probados = 0
        for relativo in FICHEROS:
            origen = os.path.join(arnes.ruta_raiz(), relativo)
            if not os.path.exists(origen):
                continue
            with self.subTest(fichero=relativo):
                nombre = os.path.basename(origen)
                with open(origen, 'rb') as f:
                    b.s.pon_fichero(nombre, f.read())
                pantalla = b.ejecuta(nombre)

                salida = os.path.join(temporal, nombre + '.pcx')
                r = subprocess.run([recorta, nombre, '--imagen', salida, '--recorte', '0', '0',
                                    str(ancho), str(alto)],
                                   cwd=b.s.dir_trabajo, capture_output=True, timeout=60)
                self.assertEqual(r.returncode, 0, r.stderr)
                imagen = arnes.lee_pcx(salida)
                self.assertEqual((imagen.ancho, imagen.alto), (ancho, alto))
                visor = b.visor(pantalla)
                distintos = sum(1 for a, c in zip(visor, imagen.pixeles) if a != c)
                self.assertEqual(distintos, 0)
                probados += 1
        self.assertGreaterEqual(probados, 3)


if __name__ == '__main__':
    unittest.main()
