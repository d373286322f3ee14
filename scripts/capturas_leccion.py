#!/usr/bin/python3
"""Pictures of the lesson as each face shows it, made by the programs: for
the square's step 2, the triangle's step 3 and the square crossed from far
off (where the floats and the exact values tell different stories) at its
step 4, explora's frame (build/programas/explora_cuadro, the frame the
window shows), the page in headless Chromium, and recorta's report.

   scripts/capturas_leccion.py [CARPETA]     (docs/leccion by default)

Needs a build in build/ (scripts/pruebas.sh or scripts/arranca.sh make it).
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
BUILD = os.environ.get('VOLUNT2_BUILD', os.path.join(RAIZ, 'build'))
sys.path.insert(0, os.path.join(RAIZ, 'tests', 'web'))
os.environ.setdefault('VOLUNT2_BUILD', BUILD)
from navegador import abre_navegador, abre_pagina  # noqa: E402

CUADRADO = '5\n100 100\n300 100\n300 300\n100 300\n100 100\n'
CASOS = [
    ('cuadrado', CUADRADO + '50 200\n400 250\n', 2),
    ('triangulo', '4\n200 100\n350 350\n50 350\n200 100\n0 300\n400 200\n', 3),
    ('lejano', CUADRADO + '3876 -3677\n-3674 3875\n', 4),
]


def main():
    destino = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(RAIZ, 'docs', 'leccion'))
    os.makedirs(destino, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        d = abre_navegador(1280, 900)
        try:
            abre_pagina(d)
            for nombre, texto, paso in CASOS:
                fichero = nombre + '.txt'
                with open(os.path.join(tmp, fichero), 'w') as f:
                    f.write(texto)
                pcx = os.path.join(tmp, nombre + '.pcx')
                subprocess.run([os.path.join(BUILD, 'programas', 'explora_cuadro'),
                                os.path.join(RAIZ, 'datos', 'MAC_OS.fnt'), fichero, str(paso), pcx],
                               cwd=tmp, check=True, stdin=subprocess.DEVNULL)
                Image.open(pcx).convert('RGB').save(os.path.join(destino, 'explora_%s_paso%d.png' % (nombre, paso)))
                d.execute_script('''
                    const v = window.volunt2;
                    v.cargaTexto(arguments[0], arguments[1]);
                    v.irAPaso(arguments[2]);
                    v.dibujaYa();''', fichero, texto, paso)
                d.save_screenshot(os.path.join(destino, 'pagina_%s_paso%d.png' % (nombre, paso)))
                informe = subprocess.run([os.path.join(BUILD, 'recorta'), fichero], cwd=tmp, check=True,
                                         stdin=subprocess.DEVNULL, capture_output=True,
                                         env=dict(os.environ, LC_ALL='C.UTF-8')).stdout
                with open(os.path.join(destino, 'recorta_%s.txt' % nombre), 'wb') as f:
                    f.write(informe)
        finally:
            d.quit()
    print(destino)


if __name__ == '__main__':
    main()
