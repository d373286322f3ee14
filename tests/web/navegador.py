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
