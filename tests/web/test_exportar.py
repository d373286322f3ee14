"""The page's text scale and its pictures for slides, in headless Chromium.

"Texto 2×" doubles the step's title, lines and verdict (their computed font
sizes), the strip of t (its text drawn twice as large) and the core's
labels on the canvas: every glyph the labels draw at 1x comes back at 2x
as the same glyph with each pixel a 2 x 2 block. The text scale goes into
the address.

"Imagen" downloads the slide of the step on show (paso_NN.png): read back
with PIL, its top-left part is the page's canvas pixel for pixel, the text
beside it (under it for a canvas taller than wide) is there, with the
decision line marked exactly when the panel marks one, twice as wide at 2x.

"Todos los pasos" downloads one file, pasos.zip: Python's zipfile reads it
(every CRC checked), its names are paso_00.png ... and pasos_animados.png,
one slide per step of recorta --json's lesson, each slide's view the page's
canvas at that step (practice's answers shown even while practising); the
animated PNG's chunks are read here (their CRCs, the sequence numbers from 0
without gaps, full-size frames, NONE and SOURCE, the delays), and PIL reads
it as that many frames, each the step's slide, looping, 1200 ms each and
4000 ms the last. The page's step, view and text are as they were; an edit
of the case during the export stops it without a file.
"""
import base64
import io
import os
import struct
import zipfile
import zlib

from PIL import Image
from selenium.webdriver.common.by import By

import casos
from navegador import CON_Y_SIN_ROTULOS, EJEMPLOS, CasoNavegador, abre_pagina, emula_pantalla, estado

# The page's canvas as a PNG, read through toDataURL (the same pixels it shows).
GUION_LIENZO = 'return document.getElementById("lienzo").toDataURL("image/png")'


def imagen_de_url(url):
    cabeza, datos = url.split(',', 1)
    assert cabeza == 'data:image/png;base64', cabeza
    return Image.open(io.BytesIO(base64.b64decode(datos))).convert('RGBA')


def distintos(a, b):
    """How many pixels of two pictures of the same size differ."""
    assert a.size == b.size, (a.size, b.size)
    pa, pb = a.convert('RGBA').tobytes(), b.convert('RGBA').tobytes()
    return sum(1 for i in range(0, len(pa), 4) if pa[i:i + 4] != pb[i:i + 4])


def color_css(texto):
    """'#ffff9a' or 'rgb(255, 255, 154)' as (r, g, b, 255)."""
    texto = texto.strip()
    if texto.startswith('#'):
        return tuple(int(texto[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    return tuple(int(v) for v in texto[texto.index('(') + 1:texto.index(')')].split(',')[:3]) + (255,)


def componentes(puntos):
    """The 8-connected components of a set of (x, y): each as the frozenset
    of its points moved to its box's top-left corner, counted."""
    resto, cuenta = set(puntos), {}
    while resto:
        pila = [resto.pop()]
        comp = set(pila)
        while pila:
            x, y = pila.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (x + dx, y + dy)
                    if q in resto:
                        resto.remove(q)
                        comp.add(q)
                        pila.append(q)
        x0, y0 = min(x for x, _ in comp), min(y for _, y in comp)
        forma = frozenset((x - x0, y - y0) for x, y in comp)
        cuenta[forma] = cuenta.get(forma, 0) + 1
    return cuenta


def doblada(forma):
    return frozenset((2 * x + i, 2 * y + j) for x, y in forma for i in (0, 1) for j in (0, 1))


# The pixels the labels add to the view at step 0 in the labels' colour (the
# legend's "arista, marca"): drawn with and without them.
GUION_ROTULOS = CON_Y_SIN_ROTULOS + '''
const li = [...document.querySelectorAll('#leyenda li')].find((l) => l.textContent.includes('arista, marca'));
const m = getComputedStyle(li.querySelector('.muestra')).backgroundColor.match(/\\d+/g).map(Number);
const puntos = [];
for (let i = 0; i < con.length; i += 4)
   if (con[i] === m[0] && con[i + 1] === m[1] && con[i + 2] === m[2] &&
       (sin[i] !== con[i] || sin[i + 1] !== con[i + 1] || sin[i + 2] !== con[i + 2]))
      puntos.push([(i / 4) % c.width, Math.floor(i / 4 / c.width)]);
return puntos;'''

# Sizes the text scale changes: computed font sizes of the panel's parts, and
# the height on screen of the strip's "0".
GUION_TAMANOS = '''
const t = (id) => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);
return { paso: t('paso'), detalle: t('detalle'), veredicto: t('veredicto'),
         cero: document.querySelector('#tira #tira-0 text').getBoundingClientRect().height };'''


class Exportar(CasoNavegador):

    def elige(self, ejemplo):
        """Opens a sample; the box that a concave one brings, closed."""
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo(arguments[0])', ejemplo)
        self.assertEqual(estado(d)['nombre'], ejemplo)
        if d.find_element(By.ID, 'error').is_displayed():
            d.find_element(By.ID, 'error-vale').click()

    def pon_texto(self, k):
        """The text scale by its box, waited for until the canvas has taken
        its new size and is drawn."""
        d = self.d
        caja = d.find_element(By.ID, 'texto-doble')
        if caja.is_selected() != (k == 2):
            caja.click()
        self.espera(lambda: estado(d)['texto'] == k and d.execute_script(
            'const c = document.getElementById("lienzo"); return [c.clientWidth, c.clientHeight]')
            == estado(d)['lienzo'], f'el texto no pasó a {k}x')
        d.execute_script('window.volunt2.dibujaYa()')

    def descargado(self, nombre):
        """Waits for a download to be complete (PIL or zipfile read it) and
        returns its path."""
        ruta = os.path.join(self.temporal, nombre)

        def completo():
            if not os.path.exists(ruta):
                return False
            try:
                if nombre.endswith('.zip'):
                    with zipfile.ZipFile(ruta) as z:
                        z.namelist()
                else:
                    with Image.open(ruta) as im:
                        im.load()
                return True
            except Exception:
                return False
        self.espera(completo, f'no se descargó {nombre}')
        return ruta

    def lienzo(self):
        return imagen_de_url(self.d.execute_script(GUION_LIENZO))

    def marca_decision(self):
        """The decision line's mark as the stylesheet gives it."""
        return color_css(self.d.execute_script(
            'return getComputedStyle(document.documentElement).getPropertyValue("--marca-decision")'))

    # -- the text scale -----------------------------------------------------

    def test_texto_doble(self):
        d = self.d
        self.elige('triangulo.txt')
        d.execute_script('window.volunt2.irAPaso(1)')
        antes = d.execute_script(GUION_TAMANOS)
        # A fixed view: the canvas changes size with the panel, the labels
        # keep their texts.
        d.execute_script('window.volunt2.fijaVista(1, 0, 0)')
        uno = componentes(tuple(p) for p in d.execute_script(GUION_ROTULOS))
        self.assertGreaterEqual(sum(uno.values()), 12, 'no hay rótulos a 1x')
        self.pon_texto(2)
        self.espera(lambda: 'texto=2' in d.execute_script('return location.hash'), 'la dirección no guarda el texto 2x')
        d.execute_script('window.volunt2.irAPaso(1)')
        despues = d.execute_script(GUION_TAMANOS)
        for clave in ('paso', 'detalle', 'veredicto'):
            self.assertEqual(despues[clave], 2 * antes[clave], clave)
        # The strip's viewBox is scaled by exactly 2: its text's box on screen too.
        self.assertAlmostEqual(despues['cero'], 2 * antes['cero'], delta=0.01)
        dos = componentes(tuple(p) for p in d.execute_script(GUION_ROTULOS))
        self.assertEqual(dos, {doblada(f): n for f, n in uno.items()})
        # Back at 1x, the labels are as they were.
        self.pon_texto(1)
        self.assertEqual(componentes(tuple(p) for p in d.execute_script(GUION_ROTULOS)), uno)
        self.assertEqual(d.execute_script(GUION_TAMANOS)['detalle'], antes['detalle'])
        self.espera(lambda: 'texto=' not in d.execute_script('return location.hash'), 'la dirección sigue con texto 2x')
        # The key T toggles it.
        d.find_element(By.ID, 'lienzo').send_keys('t')
        self.assertEqual(estado(d)['texto'], 2)
        self.assertTrue(d.find_element(By.ID, 'texto-doble').is_selected())

    # -- "Imagen" -----------------------------------------------------------

    def comprueba_diapositiva(self, ruta, lienzo, marcada):
        """The slide at ruta: the canvas `lienzo` at its top-left corner,
        pixel for pixel; beside it (W >= H) or under it (H > W) text that is
        not blank, the rest of the slide plain; the decision's mark in it
        exactly when `marcada`. Returns the slide and the text's box."""
        im = Image.open(ruta).convert('RGBA')
        W, H = lienzo.size
        self.assertEqual(distintos(im.crop((0, 0, W, H)), lienzo), 0, 'la vista no es la del lienzo')
        fondo = im.getpixel((im.width - 1, im.height - 1))
        if W >= H:
            self.assertGreater(im.width, W)
            self.assertGreaterEqual(im.height, H)
            texto = (W, 0, im.width, im.height)
            # Under the view, nothing.
            if im.height > H:
                self.assertEqual(im.crop((0, H, W, im.height)).getcolors(), [(W * (im.height - H), fondo)])
        else:
            self.assertGreaterEqual(im.width, W)
            self.assertGreater(im.height, H)
            texto = (0, H, im.width, im.height)
            if im.width > W:
                self.assertEqual(im.crop((W, 0, im.width, H)).getcolors(), [((im.width - W) * H, fondo)])
        colores = dict((c, n) for n, c in im.crop(texto).getcolors(1 << 24))
        self.assertGreater(sum(n for c, n in colores.items() if c != fondo), 2000, 'el texto está en blanco')
        self.assertEqual(self.marca_decision() in colores, marcada)
        return im, texto

    def imagen(self, s):
        """Clicks "Imagen" at step s: the slide's path, the canvas as it was,
        and whether the panel marks a decision line."""
        d = self.d
        d.execute_script('window.volunt2.irAPaso(arguments[0]); window.volunt2.dibujaYa()', s)
        lienzo = self.lienzo()
        marcada = d.execute_script('return document.querySelector("#detalle:not([hidden]) .decision") !== null')
        nombre = f'paso_{s:02d}.png'
        ruta = os.path.join(self.temporal, nombre)
        if os.path.exists(ruta):
            os.remove(ruta)
        d.find_element(By.ID, 'imagen').click()
        return self.descargado(nombre), lienzo, marcada

    def test_imagen(self):
        # A window whose canvas is wider than tall at both text scales.
        d = self.d
        emula_pantalla(d, 1280, 800)
        abre_pagina(d)
        self.elige('cuadrado.txt')
        anchos = {}
        for k in (1, 2):
            self.pon_texto(k)
            for s in (0, 2, 5):
                with self.subTest(texto=k, paso=s):
                    ruta, lienzo, marcada = self.imagen(s)
                    self.assertGreater(lienzo.width, lienzo.height)
                    im, texto = self.comprueba_diapositiva(ruta, lienzo, marcada)
                    anchos.setdefault(k, set()).add(texto[2] - texto[0])
        # Every step's slide of one case and text scale is as wide; at 2x
        # the text is twice as wide.
        self.assertEqual(len(anchos[1]), 1, anchos)
        self.assertEqual(anchos[2], {2 * w for w in anchos[1]})
        # Practising, a step whose answers are pending: the canvas and the
        # panel without them (no lines: no decision line).
        self.pon_texto(1)
        d.find_element(By.ID, 'practicar').click()
        d.execute_script('window.volunt2.irAPaso(2)')
        self.assertGreaterEqual(d.execute_script('return window.volunt2.practica().pregunta'), 0)
        ruta, lienzo, marcada = self.imagen(2)
        self.assertFalse(marcada)
        self.comprueba_diapositiva(ruta, lienzo, False)

    def test_imagen_bajo_un_lienzo_alto(self):
        # A window taller than wide: the canvas is taller than wide, the text
        # goes under it.
        d = self.d
        emula_pantalla(d, 700, 1000)
        abre_pagina(d)
        W, H = estado(d)['lienzo']
        self.assertGreater(H, W)
        self.elige('triangulo.txt')
        ruta, lienzo, marcada = self.imagen(2)
        self.assertTrue(marcada)
        self.comprueba_diapositiva(ruta, lienzo, True)

    # -- "Todos los pasos" --------------------------------------------------

    def todos_los_pasos(self):
        d = self.d
        d.find_element(By.ID, 'todos-pasos').click()
        ruta = self.descargado('pasos.zip')
        self.espera(lambda: not estado(d)['exportando'], 'no terminó')
        self.assertTrue(d.execute_script('return document.getElementById("error").hidden'),
                        d.find_element(By.ID, 'error-texto').text)
        self.assertTrue(d.find_element(By.ID, 'todos-pasos').is_enabled())
        return ruta

    def test_todos_los_pasos(self):
        # (sample, text scale, practising, the step and view on show)
        tabla = [
            ('cuadrado.txt', 1, False, 3, None),
            ('triangulo.txt', 2, True, 1, (2, 20, 30)),
            ('alineados.txt', 1, False, 6, (0.5, 0, 0)),
            ('concavo.txt', 1, False, 0, None),
        ]
        d = self.d
        for ejemplo, k, practica, s, vista in tabla:
            with self.subTest(ejemplo=ejemplo):
                if os.path.exists(os.path.join(self.temporal, 'pasos.zip')):
                    os.remove(os.path.join(self.temporal, 'pasos.zip'))
                self.elige(ejemplo)
                self.pon_texto(k)
                if d.find_element(By.ID, 'practicar').is_selected() != practica:
                    d.find_element(By.ID, 'practicar').click()
                d.execute_script('window.volunt2.irAPaso(arguments[0])', s)
                if vista:
                    d.execute_script('window.volunt2.fijaVista(...arguments)', *vista)
                d.execute_script('window.volunt2.dibujaYa()')
                pasos = len(casos.leccion(EJEMPLOS, ejemplo)['pasos'])
                antes = estado(d), self.lienzo(), d.execute_script('return document.getElementById("tira").innerHTML')
                ruta = self.todos_los_pasos()
                despues = estado(d), self.lienzo(), d.execute_script('return document.getElementById("tira").innerHTML')
                # The page as it was.
                for clave in ('paso', 'escala', 'despX', 'despY', 'texto', 'lienzo', 'version', 'encuadrada'):
                    self.assertEqual(despues[0][clave], antes[0][clave], clave)
                self.assertEqual(distintos(despues[1], antes[1]), 0)
                self.assertEqual(despues[2], antes[2])
                self.assertEqual(d.execute_script('return window.volunt2.practica().activa'), practica)
                self.comprueba_zip(ruta, pasos, practica)

    def comprueba_zip(self, ruta, pasos, practica):
        d = self.d
        nombres = [f'paso_{s:02d}.png' for s in range(pasos)] + ['pasos_animados.png']
        with zipfile.ZipFile(ruta) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual(z.namelist(), nombres)
            for i in z.infolist():
                self.assertEqual(i.compress_type, zipfile.ZIP_STORED, i.filename)
                self.assertEqual(i.compress_size, i.file_size, i.filename)
            datos = {n: z.read(n) for n in nombres}
            infos = z.infolist()
        # Each entry's local header says what the central directory says.
        with open(ruta, 'rb') as f:
            crudo = f.read()
        for i in infos:
            cabecera = struct.unpack('<IHHHHHIIIHH', crudo[i.header_offset:i.header_offset + 30])
            self.assertEqual(cabecera[0], 0x04034b50, i.filename)
            self.assertEqual((cabecera[3], cabecera[6], cabecera[7], cabecera[8]),
                             (0, i.CRC, i.file_size, i.file_size), i.filename)
            nombre = crudo[i.header_offset + 30:i.header_offset + 30 + cabecera[9]]
            self.assertEqual(nombre, i.filename.encode('ascii'))
        diapositivas = [Image.open(io.BytesIO(datos[n])).convert('RGBA') for n in nombres[:-1]]
        self.assertEqual({im.size for im in diapositivas}, {diapositivas[0].size})
        # Each step's view is the page's canvas at that step, practice off
        # (the slides show the answers).
        activa = d.execute_script('return window.volunt2.practica().activa')
        if activa:
            d.find_element(By.ID, 'practicar').click()
        paso = estado(d)['paso']
        for s, im in enumerate(diapositivas):
            d.execute_script('window.volunt2.irAPaso(arguments[0]); window.volunt2.dibujaYa()', s)
            lienzo = self.lienzo()
            self.assertEqual(distintos(im.crop((0, 0) + lienzo.size), lienzo), 0, f'paso {s}')
        d.execute_script('window.volunt2.irAPaso(arguments[0])', paso)
        if activa:
            d.find_element(By.ID, 'practicar').click()
        self.comprueba_apng(datos['pasos_animados.png'], diapositivas)

    def comprueba_apng(self, apng, diapositivas):
        n = len(diapositivas)
        ancho, alto = diapositivas[0].size
        self.assertEqual(apng[:8], b'\x89PNG\r\n\x1a\n')
        trozos, p = [], 8
        while p < len(apng):
            largo, tipo = struct.unpack('>I4s', apng[p:p + 8])
            dato = apng[p + 8:p + 8 + largo]
            self.assertEqual(struct.unpack('>I', apng[p + 8 + largo:p + 12 + largo])[0], zlib.crc32(tipo + dato),
                             f'CRC de {tipo}')
            trozos.append((tipo, dato))
            p += 12 + largo
        self.assertEqual(p, len(apng))
        tipos = [t for t, _ in trozos]
        self.assertEqual(tipos[0], b'IHDR')
        self.assertEqual(tipos[-1], b'IEND')
        self.assertEqual(struct.unpack('>II', trozos[0][1][:8]), (ancho, alto))
        self.assertEqual(tipos.count(b'acTL'), 1)
        self.assertLess(tipos.index(b'acTL'), tipos.index(b'IDAT'))
        self.assertEqual(struct.unpack('>II', dict(trozos)[b'acTL']), (n, 0))
        # fcTL before the first IDAT (the first frame is the default picture),
        # then each frame's fcTL and its fdAT; sequence numbers 0, 1, 2...
        self.assertLess(tipos.index(b'fcTL'), tipos.index(b'IDAT'))
        # Each frame's image data: IDAT for the first, fdAT for the others.
        secuencia, fotogramas, datos = [], [], []
        for tipo, dato in trozos:
            if tipo == b'fcTL':
                campos = struct.unpack('>IIIIIHHBB', dato)
                secuencia.append(campos[0])
                fotogramas.append(campos[1:])
                datos.append(set())
            elif tipo == b'fdAT':
                secuencia.append(struct.unpack('>I', dato[:4])[0])
                datos[-1].add(tipo)
            elif tipo == b'IDAT':
                datos[-1].add(tipo)
        self.assertEqual(secuencia, list(range(len(secuencia))))
        self.assertEqual(len(fotogramas), n)
        self.assertEqual(datos, [{b'IDAT'}] + [{b'fdAT'}] * (n - 1))
        for i, f in enumerate(fotogramas):
            retraso = (4000, 1000) if i == n - 1 else (1200, 1000)
            self.assertEqual(f, (ancho, alto, 0, 0) + retraso + (0, 0), f'fcTL {i}')
        # PIL's reading: the frames are the slides.
        im = Image.open(io.BytesIO(apng))
        self.assertEqual(im.format, 'PNG')
        self.assertEqual(getattr(im, 'n_frames', 1), n)
        self.assertEqual(im.info.get('loop'), 0)
        for i, diapositiva in enumerate(diapositivas):
            im.seek(i)
            self.assertEqual(im.info.get('duration'), 4000 if i == n - 1 else 1200, f'fotograma {i}')
            self.assertEqual(distintos(im.convert('RGBA'), diapositiva), 0, f'fotograma {i}')

    def test_una_edicion_lo_para(self):
        # An edit of the case while the slides are made: the export stops
        # with a box that says why and writes nothing; meanwhile the button
        # is disabled and says where it goes.
        d = self.d
        self.elige('cuadrado.txt')
        al_pulsar = d.execute_script('''
            const b = document.getElementById('todos-pasos');
            b.click();
            const r = [b.disabled, document.getElementById('exportacion').textContent];
            window.volunt2.mueve('P1', 390, 240);
            return r;''')
        self.assertEqual(al_pulsar, [True, 'Paso 0 de 5…'])
        self.espera(lambda: not estado(d)['exportando'], 'no terminó')
        self.assertFalse(d.execute_script('return document.getElementById("error").hidden'))
        self.assertIn('el caso cambió', d.find_element(By.ID, 'error-texto').text)
        self.assertEqual(os.listdir(self.temporal), [])
        self.assertTrue(d.find_element(By.ID, 'todos-pasos').is_enabled())
        self.assertEqual(d.find_element(By.ID, 'exportacion').text, '')


if __name__ == '__main__':
    import unittest
    unittest.main()
