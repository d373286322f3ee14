#!/usr/bin/python3
"""Pictures of the lesson in class and on a phone, made by the programs, for
the triangle's step 2: explora's presenter view (1280 x 1024, the text at
2x, the view fitted: build/programas/explora_cuadro, the frame the window
shows), a slide and the animation of the whole run (recorta --pasos for the
same screen, the pictures explora's "Todos los pasos" writes), and the page
in headless Chromium at 200 % browser zoom on a 1280 x 900 screen, on a
390 x 844 phone, upright and on its side, and at 1280 x 900 with its text
at 2x (the page's presenter view).

   scripts/capturas_presentar.py [CARPETA]     (docs/presentar by default)

Needs a build in build/ (scripts/pruebas.sh or scripts/arranca.sh make it).
"""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

# The folders and the browser as the lesson's pictures have them.
from capturas_leccion import BUILD, RAIZ, abre_navegador, abre_pagina  # noqa: E402
from navegador import emula_pantalla  # noqa: E402

TRIANGULO = '4\n240 50\n480 340\n60 300\n240 50\n20 150\n520 260\n'
PASO = 2
# The page's screens: CSS pixels, device pixels per CSS pixel, phone or not,
# text scale.
PANTALLAS = [('pagina_200', 640, 450, 2, False, 1), ('pagina_movil', 390, 844, 3, True, 1),
             ('pagina_movil_apaisada', 844, 390, 3, True, 1), ('pagina_presentador', 1280, 900, 1, False, 2)]


def main():
    destino = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(RAIZ, 'docs', 'presentar'))
    os.makedirs(destino, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        fichero = os.path.join(tmp, 'triangulo.txt')
        with open(fichero, 'w') as f:
            f.write(TRIANGULO)
        pcx = os.path.join(tmp, 'presentador.pcx')
        subprocess.run([os.path.join(BUILD, 'programas', 'explora_cuadro'), os.path.join(RAIZ, 'datos', 'MAC_OS.fnt'),
                        'triangulo.txt', str(PASO), pcx, 'modo=1280x1024', 'escala=2', 'encuadre'],
                       cwd=tmp, check=True, stdin=subprocess.DEVNULL)
        Image.open(pcx).convert('RGB').save(os.path.join(destino, 'explora_presentador.png'))
        pasos = os.path.join(tmp, 'pasos')
        os.mkdir(pasos)
        subprocess.run([os.path.join(BUILD, 'recorta'), '--modo', '1280x1024', '--texto', '2', '--pasos', pasos,
                        fichero], check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(pasos, 'paso_%02d.png' % PASO), os.path.join(destino, 'diapositiva.png'))
        shutil.copy(os.path.join(pasos, 'pasos_animados.png'), os.path.join(destino, 'pasos_animados.png'))

        d = abre_navegador(1280, 900)
        try:
            for nombre, ancho, alto, escala, movil, texto in PANTALLAS:
                emula_pantalla(d, ancho, alto, escala, movil)
                abre_pagina(d)
                d.execute_script('''
                    const v = window.volunt2;
                    v.cargaTexto('triangulo.txt', arguments[0]);
                    v.irAPaso(arguments[1]);
                    if (document.getElementById('texto-doble').checked !== (arguments[2] === 2))
                        document.getElementById('texto-doble').click();
                    v.dibujaYa();''', TRIANGULO, PASO, texto)
                d.save_screenshot(os.path.join(destino, nombre + '.png'))
        finally:
            d.quit()
    print('capturas en', destino)


if __name__ == '__main__':
    main()
