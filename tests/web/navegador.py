"""The web page in a real browser: Debian's headless Chromium driven through
chromium-driver with Selenium. Each test case starts its own browser and
stops it; every wait polls with a deadline (WebDriverWait), none sleeps.

Environment: VOLUNT2_BUILD (the build folder, with web/ and recorta) and
VOLUNT2_RAIZ (the source tree).
"""
import os
import shutil
import subprocess
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

BUILD = os.environ.get('VOLUNT2_BUILD', os.path.join(os.path.dirname(__file__), '..', '..', 'build'))
RAIZ = os.environ.get('VOLUNT2_RAIZ', os.path.join(os.path.dirname(__file__), '..', '..'))
PAGINA = os.path.abspath(os.path.join(BUILD, 'web', 'index.html'))
RECORTA = os.path.abspath(os.path.join(BUILD, 'recorta'))
EJEMPLOS = os.path.abspath(os.path.join(RAIZ, 'ejemplos'))
ESPERA = 30   # seconds, deadline of every wait


def abre_navegador(ancho=1280, alto=1024, descargas=None):
    """A headless Chromium showing nothing yet, at device scale 1 and in
    sRGB, so that a canvas pixel is one screenshot pixel of the same colour."""
    o = webdriver.ChromeOptions()
    o.binary_location = '/usr/bin/chromium'
    for a in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
              '--force-device-scale-factor=1', '--force-color-profile=srgb',
              '--hide-scrollbars', f'--window-size={ancho},{alto}'):
        o.add_argument(a)
    if descargas:
        o.add_experimental_option('prefs', {'download.default_directory': descargas,
                                            'download.prompt_for_download': False})
    d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)
    d.set_window_size(ancho, alto)
    return d


def espera(d, condicion, mensaje=''):
    return WebDriverWait(d, ESPERA, poll_frequency=0.05).until(lambda _: condicion(), mensaje)


def abre_pagina(d):
    d.get('file://' + PAGINA)
    espera(d, lambda: d.execute_script('return window.volunt2 && window.volunt2.listo'),
           'la página no terminó de cargar')


def texto(d, ident):
    return d.find_element(By.ID, ident).text


def estado(d):
    return d.execute_script('return window.volunt2.estado()')


def ejecuta_recorta(*args, cwd=None):
    """recorta's status, standard output and standard error, in UTF-8."""
    entorno = dict(os.environ, LC_ALL='C.UTF-8', LANG='C.UTF-8')
    r = subprocess.run([RECORTA, *args], cwd=cwd, env=entorno, capture_output=True, timeout=120)
    return r.returncode, r.stdout.decode('utf-8'), r.stderr.decode('utf-8')


class CasoNavegador(unittest.TestCase):
    """A test case with its own browser on the page, and a scratch folder."""
    ANCHO, ALTO = 1280, 1024

    def setUp(self):
        self.temporal = tempfile.mkdtemp(prefix='volunt2-web-')
        self.addCleanup(shutil.rmtree, self.temporal, True)
        self.d = abre_navegador(self.ANCHO, self.ALTO, descargas=self.temporal)
        self.addCleanup(self.d.quit)
        abre_pagina(self.d)

    def espera(self, condicion, mensaje=''):
        return espera(self.d, condicion, mensaje)


def emula_pantalla(d, ancho, alto, escala=1, movil=False):
    """The window as ancho x alto CSS pixels of `escala` device pixels each
    (a browser zoomed to escala x 100 %, or a phone's screen), through the
    DevTools protocol; a phone's also takes touches. Holds over reloads."""
    d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                      {'width': ancho, 'height': alto, 'deviceScaleFactor': escala, 'mobile': movil})
    d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': movil, 'maxTouchPoints': 5})


def toca(d, tipo, dedos):
    """A touch event as the screen sends it (DevTools protocol): tipo is
    touchStart, touchMove or touchEnd; dedos maps a finger's number to its
    window point (CSS px): every finger on the screen after the event."""
    d.execute_cdp_cmd('Input.dispatchTouchEvent',
                      {'type': tipo, 'touchPoints': [{'x': x, 'y': y, 'id': i} for i, (x, y) in dedos.items()]})


def caja(d, ident):
    """An element's box in the window (CSS px): left, top, right, bottom."""
    r = d.execute_script('return document.getElementById(arguments[0]).getBoundingClientRect().toJSON()', ident)
    return r['left'], r['top'], r['right'], r['bottom']


def origen_lienzo(d):
    """The window point of the canvas's top-left pixel (inside its border)."""
    return d.execute_script('''
        const c = document.getElementById('lienzo'), r = c.getBoundingClientRect();
        return [r.left + c.clientLeft, r.top + c.clientTop];''')


# The page's canvas at step 0 with its labels and without them, in the
# script's constants `con` and `sin` (RGBA, row after row), the labels back
# on after; `v`, `c` and `g` are the page's API, its canvas and its context.
CON_Y_SIN_ROTULOS = '''
const v = window.volunt2, c = document.getElementById('lienzo'), g = c.getContext('2d');
const rotulos = document.getElementById('rotulos');
v.irAPaso(0);
v.dibujaYa();
const con = g.getImageData(0, 0, c.width, c.height).data;
rotulos.checked = false;
v.dibujaYa();
const sin = g.getImageData(0, 0, c.width, c.height).data;
rotulos.checked = true;
v.dibujaYa();
'''
