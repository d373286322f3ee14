#!/usr/bin/env python3
"""The include checker against a small tree with one fault planted for each
rule (and the allowed includes beside them): every fault is reported, in
its folder, and nothing else."""
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import comprueba_capas  # noqa: E402

# file -> (its text, the faults it must give)
ARBOL = {
    'app/nucleo/recorte.cpp': ('#include "app/nucleo/recorte.h"\n#include "geometria/escalar.h"\n'
                               '#include <cmath>\n#include "gui/fuente.h"\n#include <allegro.h>\n', 2),
    'geometria/escalar.cpp': ('#include "geometria/escalar.h"\n#include "app/nucleo/poligono.h"\n', 1),
    'gui/fuente.cpp': ('#include <allegro.h>\n#include "gui/fuente.h"\n#include "geometria/matriz.h"\n', 1),
    # Also a fault of recorta's text side, which links it (GUI_COMUN below).
    'gui/cp437.cpp': ('#include "gui/cp437.h"\n#include <allegro.h>\n#include "gui/fuente.h"\n', 3),
    'app/trazado/trazado.cpp': ('#include "app/nucleo/colores.h"\n#include "gui/gris.h"\n'
                                '#include "app/mesa/dibujo.h"\n', 1),
    'app/mesa/dibujo.cpp': ('#include "app/trazado/trazado.h"\n#include "app/lienzo.h"\n', 1),
    'app/lienzo.cpp': ('#include "app/lienzo.h"\n#include "app/trazado/trazado.h"\n'
                       '#include "app/explora/programa.h"\n#include "app/mesa/caso.h"\n', 2),
    'app/explora/programa.cpp': ('#include "app/mesa/caso.h"\n#include "app/cli/json.h"\n'
                                 '#include "app/lienzo.h"\n', 2),
    'app/cli/recorta.cpp': ('#include "app/mesa/datos.h"\n#include "app/explora/selector.h"\n'
                            '#include "app/trazado/trazado.h"\n#include "app/cli/dibujo/imagen.h"\n', 3),
    'app/cli/dibujo/imagen.cpp': ('#include "app/trazado/trazado.h"\n#include "app/explora/selector.h"\n', 1),
    # recorta's text side links app/mesa/caso.cpp (MESA_COMUN below), which
    # reaches Allegro through its header: a fault of the text side only.
    'app/mesa/caso.cpp': ('#include "app/mesa/caso.h"\n', 1),
    'app/mesa/caso.h': ('#include "app/nucleo/poligono.h"\n#include <allegro.h>\n', 0),
    'app/web/nucleo_web.cpp': ('#include "app/nucleo/leccion.h"\n#include "gui/cp437.h"\n'
                               '#include "gui/consola.h"\n#include "app/cli/json.h"\n#include <allegro.h>\n', 3),
}


# The Allegro-free libraries recorta's text side links, as the build lists them.
LISTAS = {
    'gui/CMakeLists.txt': 'set(GUI_COMUN cp437.cpp)\n',
    'app/mesa/CMakeLists.txt': 'set(MESA_COMUN caso.cpp)\n',
}


class Capas(unittest.TestCase):
    def setUp(self):
        self.raiz = tempfile.mkdtemp(prefix='capas_')
        self.addCleanup(shutil.rmtree, self.raiz, True)
        for rel, texto in LISTAS.items():
            os.makedirs(os.path.join(self.raiz, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(self.raiz, rel), 'w') as f:
                f.write(texto)
        for rel, (texto, _) in ARBOL.items():
            ruta = os.path.join(self.raiz, rel)
            os.makedirs(os.path.dirname(ruta), exist_ok=True)
            with open(ruta, 'w') as f:
                f.write(texto)

    def test_cada_falta_en_su_fichero(self):
        encontradas, cuentas = comprueba_capas.faltas(self.raiz)
        for rel, (_, esperadas) in ARBOL.items():
            suyas = [f for f in encontradas if f.startswith(rel + ':')]
            self.assertEqual(len(suyas), esperadas, (rel, suyas))
        self.assertEqual(len(encontradas), sum(n for _, n in ARBOL.values()), encontradas)
        # Each folder counts its own files and faults only (app/ not its subfolders).
        self.assertEqual(cuentas['app'], [1, 2])
        self.assertEqual(cuentas['app/web'], [1, 3])
        self.assertEqual(cuentas['app/cli'], [1, 3])
        # The text side: recorta.cpp, cp437.cpp and caso.cpp; the last two reach Allegro.
        self.assertEqual(cuentas[comprueba_capas.TEXTO_DE_RECORTA], [3, 2])
        self.assertEqual(sum(c[0] for k, c in cuentas.items() if k in comprueba_capas.REGLAS), len(ARBOL))

    def test_sin_faltas_al_quitarlas(self):
        # The same tree with only the allowed lines: nothing reported.
        for rel in ARBOL:
            ruta = os.path.join(self.raiz, rel)
            with open(ruta) as f:
                lineas = f.readlines()
            with open(ruta, 'w') as f:
                f.write(lineas[0])
        encontradas, _ = comprueba_capas.faltas(self.raiz)
        self.assertEqual(encontradas, [])


if __name__ == '__main__':
    unittest.main()
