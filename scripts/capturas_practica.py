#!/usr/bin/python3
"""A practice session as the programs show it, and a class sheet: the
square's edge 1 answered in explora (a wrong decision, then the right one,
a t rounded wrongly, the hint) and in the page (the same answers, in
headless Chromium), then the verdict answered; and `recorta --ejercicios`'s
sheet and key of four exercises.

   scripts/capturas_practica.py [CARPETA]     (docs/practica by default)

Needs a build in build/ (scripts/pruebas.sh or scripts/arranca.sh make it).
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The folders and the browser as the lesson's pictures have them.
from capturas_leccion import BUILD, CUADRADO, RAIZ, abre_navegador, abre_pagina  # noqa: E402

# The square with its segment, the case of the session.
CASO = CUADRADO + '50 200\n400 250\n'
# (picture, step, answers given at it: a choice's token or typed text)
SESION = [
    ('1_pregunta', 2, []),
    ('2_decision_mal', 2, ['entra']),
    ('3_t_mal_y_pista', 2, ['entra', 'sale', '0.7142', 'pista']),
    ('4_resuelto', 2, ['entra', 'sale', '0.7142', '5/7', '5/7']),
    ('5_veredicto', 5, ['parte', '100, 208']),
]


def explora(tmp, destino, nombre, paso, respuestas):
    pcx = os.path.join(tmp, 'explora.pcx')
    subprocess.run([os.path.join(BUILD, 'programas', 'explora_cuadro'), os.path.join(RAIZ, 'datos', 'MAC_OS.fnt'),
                    'cuadrado.txt', str(paso), pcx, 'practica=' + '|'.join(respuestas)],
                   cwd=tmp, check=True, stdin=subprocess.DEVNULL)
    Image.open(pcx).convert('RGB').save(os.path.join(destino, 'explora_%s.png' % nombre))


def pagina(d, destino, nombre, paso, respuestas):
    d.execute_script('''
        const v = window.volunt2;
        v.cargaTexto('cuadrado.txt', arguments[0]);
        if (!document.getElementById('practicar').checked) document.getElementById('practicar').click();
        v.irAPaso(arguments[1]);''', CASO, paso)
    for r in respuestas:
        if r == 'pista':
            d.find_element(By.ID, 'practica-pista').click()
            continue
        botones = d.find_elements(By.CSS_SELECTOR, '#practica-opciones button[data-respuesta="%s"]' % r)
        if botones:
            botones[0].click()
        else:
            campo = d.find_element(By.ID, 'practica-respuesta')
            campo.clear()
            campo.send_keys(r + Keys.ENTER)
    d.execute_script('window.volunt2.dibujaYa()')
    d.save_screenshot(os.path.join(destino, 'pagina_%s.png' % nombre))


def main():
    destino = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(RAIZ, 'docs', 'practica'))
    os.makedirs(destino, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, 'cuadrado.txt'), 'w') as f:
            f.write(CASO)
        for nombre, paso, respuestas in SESION:
            explora(tmp, destino, nombre, paso, respuestas)
        d = abre_navegador(1280, 900)
        try:
            abre_pagina(d)
            for nombre, paso, respuestas in SESION:
                abre_pagina(d)   # each picture from a fresh practice
                pagina(d, destino, nombre, paso, respuestas)
        finally:
            d.quit()
    hoja = os.path.join(destino, 'hoja')
    os.makedirs(hoja, exist_ok=True)
    subprocess.run([os.path.join(BUILD, 'recorta'), '--ejercicios', '4', '--semilla', '1', '--salida', hoja],
                   check=True, stdin=subprocess.DEVNULL)
    print(destino)


if __name__ == '__main__':
    main()
