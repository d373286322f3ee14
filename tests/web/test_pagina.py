"""What a person does on the page, in headless Chromium: pick a sample from
the menu, step forward and back (buttons and keys) reading the panel, drag P1
across an edge and see the verdict change, undo and redo, open a file (picker
and drop) with its refusal in an "Error" box (also a file too large to read,
and one the browser can no longer read), edit with the keyboard alone,
download the case and the picture, and drag with a finger on a phone-sized
screen. The panel's lines are checked against recorta's lesson (--json).
"""
import functools
import http.server
import math
import os
import threading
import unittest

from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.support.ui import Select
from PIL import Image

import casos
from navegador import CasoNavegador, EJEMPLOS, PAGINA, RAIZ, abre_navegador, abre_pagina, estado, espera, texto

FICHEROS_CLI = os.path.abspath(os.path.join(RAIZ, 'tests', 'cli', 'ficheros'))
MIB = 1024 * 1024
LIMITE_FICHERO = 4 * MIB   # the largest file the page reads, as the README says

def en_pixel(centro):
    """A whole screen coordinate (what a pointer action takes) inside the
    1x canvas pixel whose centre is `centro`, also when the canvas does not
    start at a whole coordinate."""
    return math.ceil(centro - 0.5)


def lee_poligono(ruta):
    with open(ruta) as f:
        numeros = [int(v, 0) for v in f.read().split()]
    n = numeros[0]
    return [numeros[1 + 2 * i: 3 + 2 * i] for i in range(n)]


class Pagina(CasoNavegador):

    def elige_ejemplo(self, nombre):
        Select(self.d.find_element(By.ID, 'ejemplos')).select_by_value(nombre)
        self.espera(lambda: texto(self.d, 'nombre-caso') == nombre, f'no se cargó {nombre}')

    def pulsa(self, ident):
        self.d.find_element(By.ID, ident).click()

    def teclas(self, *teclas):
        ActionChains(self.d).send_keys(*teclas).perform()

    def control(self, letra):
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys(letra).key_up(Keys.CONTROL).perform()

    def espera_paso(self, titulo):
        self.espera(lambda: texto(self.d, 'paso') == titulo,
                    f'el panel dice {texto(self.d, "paso")!r} y no {titulo!r}')

    def abre_fichero(self, ruta):
        entrada = self.d.find_element(By.ID, 'fichero')
        self.d.execute_script('arguments[0].hidden = false;', entrada)
        entrada.send_keys(ruta)
        self.d.execute_script('arguments[0].hidden = true;', entrada)

    def espera_error(self):
        self.espera(lambda: self.d.find_element(By.ID, 'error').is_displayed(), 'no salió la caja de error')
        self.assertEqual(texto(self.d, 'error-titulo'), 'Error')
        return texto(self.d, 'error-texto')

    def punto_en_pantalla(self, x, y):
        """Viewport coordinates of the centre of canvas pixel (x, y)."""
        return self.d.execute_script('''
            const c = document.getElementById('lienzo'), r = c.getBoundingClientRect();
            const s = window.volunt2.aPantalla(arguments[0], arguments[1]);
            return [r.left + c.clientLeft + s[0], r.top + c.clientTop + s[1]];''', x, y)

    def panel(self):
        """The panel's lines, the marked decision line and pseudocode line."""
        return self.d.execute_script('''
            const l = [...document.querySelectorAll('#detalle .linea')];
            const p = [...document.querySelectorAll('#pseudocodigo li')];
            return [l.map((x) => x.textContent), l.findIndex((x) => x.classList.contains('decision')),
                    p.findIndex((x) => x.classList.contains('actual'))];''')

    def espera_panel(self, paso_json):
        esperado = [paso_json['lineas'], paso_json['linea_veredicto'], paso_json['pseudocodigo']]
        self.espera(lambda: self.panel() == esperado,
                    f'el panel muestra {self.panel()!r} y no {esperado!r}')

    def test_pasos_adelante_y_atras(self):
        for nombre in ('triangulo.txt', 'cuadrado.txt'):
            self.elige_ejemplo(nombre)
            leccion = casos.leccion(EJEMPLOS, nombre)
            pasos = leccion['pasos']
            m = len(pasos) - 2
            # Opened on the verdict: the lesson's, in the panel and the verdict box.
            self.espera_paso(f'Final (paso {m + 1} de {m + 1})')
            self.espera_panel(pasos[m + 1])
            self.assertEqual(texto(self.d, 'veredicto'), pasos[m + 1]['lineas'][pasos[m + 1]['linea_veredicto']])
            self.assertEqual(estado(self.d)['veredicto'], 'parte')
            self.pulsa('inicio')
            self.espera_paso(f'Inicio (paso 0 de {m + 1})')
            self.espera_panel(pasos[0])
            self.assertEqual(texto(self.d, 'veredicto'), '')
            for k in range(1, m + 1):
                self.pulsa('siguiente')
                self.espera_paso(f'Arista {k - 1} (paso {k} de {m + 1})')
                self.espera_panel(pasos[k])
            for k in range(m - 1, 0, -1):
                self.pulsa('anterior')
                self.espera_paso(f'Arista {k - 1} (paso {k} de {m + 1})')
                self.espera_panel(pasos[k])
        # The same with the keys, the canvas focused.
        self.d.find_element(By.ID, 'lienzo').click()
        self.teclas(Keys.HOME)
        self.espera_paso('Inicio (paso 0 de 5)')
        self.teclas(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.espera_paso('Arista 1 (paso 2 de 5)')
        self.teclas(Keys.ARROW_LEFT)
        self.espera_paso('Arista 0 (paso 1 de 5)')
        self.teclas(Keys.END)
        self.espera_paso('Final (paso 5 de 5)')

    def test_paso_que_deja_el_segmento_fuera(self):
        # fuera.txt passes outside the corner (100, 100): the lesson says at
        # which edge nothing can be inside any more (the last one, where the
        # exact tE = 2/3 passes tL = 1/3), and the verdict is a miss.
        self.elige_ejemplo('fuera.txt')
        leccion = casos.leccion(EJEMPLOS, 'fuera.txt')
        self.assertEqual(estado(self.d)['veredicto'], 'fuera')
        self.pulsa('inicio')
        for k in range(1, 5):
            self.pulsa('siguiente')
            self.espera_paso(f'Arista {k - 1} (paso {k} de 5)')
            self.espera_panel(leccion['pasos'][k])
        lineas = self.panel()[0]
        self.assertIn('tE = 2/3 ≥ tL = 1/3: desde esta arista nada del segmento puede quedar dentro.', lineas)

    def test_se_dibujan_los_puntos_exactos(self):
        # The float tE puts PE at y = 99.99998, row 99 truncated; the exact
        # point is on the square's top side, row 100, and is what is drawn.
        # The panel says so; on the square sample the floats agree and it
        # says nothing of it.
        aviso = 'Se dibujan los puntos exactos: los del programa, truncados, darían otros píxeles.'
        self.d.execute_script('window.volunt2.cargaTexto("exacto.txt", arguments[0]);',
                              '5 100 100 300 100 300 300 100 300 100 100 353 -352 -12 1710')
        self.espera(lambda: texto(self.d, 'nombre-caso') == 'exacto.txt', 'no se cargó el caso')
        self.espera_paso('Final (paso 5 de 5)')
        detalle = texto(self.d, 'detalle')
        self.assertIn('en píxeles (272, 100)', detalle)
        self.assertIn(aviso, detalle)
        self.elige_ejemplo('cuadrado.txt')
        self.espera_paso('Final (paso 5 de 5)')
        self.assertNotIn(aviso, texto(self.d, 'detalle'))

    def arrastra(self, desde, hasta, pasos=6, tipo=interaction.POINTER_MOUSE, soltar=True, pulsar=True):
        a = ActionBuilder(self.d, mouse=PointerInput(tipo, 'dedo' if tipo == interaction.POINTER_TOUCH else 'raton'))
        if pulsar:
            x, y = self.punto_en_pantalla(*desde)
            a.pointer_action.move_to_location(en_pixel(x), en_pixel(y))
            a.pointer_action.pointer_down()
        for i in range(1, pasos + 1):
            px = desde[0] + (hasta[0] - desde[0]) * i / pasos
            py = desde[1] + (hasta[1] - desde[1]) * i / pasos
            x, y = self.punto_en_pantalla(px, py)
            a.pointer_action.move_to_location(en_pixel(x), en_pixel(y))
        if soltar:
            a.pointer_action.pointer_up()
        a.perform()

    def test_arrastra_p1_fuera_y_deshace(self):
        self.elige_ejemplo('cuadrado.txt')
        self.assertEqual(estado(self.d)['veredicto'], 'parte')
        self.assertEqual(estado(self.d)['p1'], [400, 250])
        # P1 across the right side, into the square: still a cut, live.
        self.arrastra((400, 250), (250, 150), soltar=False)
        self.espera(lambda: estado(self.d)['p1'] == [250, 150], f'P1 está en {estado(self.d)["p1"]}')
        self.assertEqual(estado(self.d)['veredicto'], 'parte')
        # ... and on across the left side, out of it: the segment misses.
        self.arrastra((250, 150), (80, 150), pulsar=False)
        self.espera(lambda: estado(self.d)['p1'] == [80, 150], f'P1 está en {estado(self.d)["p1"]}')
        self.assertEqual(estado(self.d)['veredicto'], 'fuera')
        self.assertEqual(estado(self.d)['dentro'], 0)
        # The edited case gives recorta the same numbers.
        informe = self.guarda_e_informa()
        e = estado(self.d)
        self.assertEqual((e['tE'], e['tL'], e['dentro']), (informe['tE'], informe['tL'], informe['dentro']))
        # One drag is one undo step.
        self.control('z')
        self.espera(lambda: estado(self.d)['p1'] == [400, 250], 'Ctrl+Z no devolvió P1')
        self.assertEqual(estado(self.d)['veredicto'], 'parte')
        self.control('y')
        self.espera(lambda: estado(self.d)['p1'] == [80, 150], 'Ctrl+Y no rehízo el arrastre')
        self.pulsa('deshacer')
        self.espera(lambda: estado(self.d)['p1'] == [400, 250], '«Deshacer» no devolvió P1')
        self.pulsa('rehacer')
        self.espera(lambda: estado(self.d)['p1'] == [80, 150], '«Rehacer» no rehízo el arrastre')

    def test_arrastra_un_vertice(self):
        # Vertex 0 takes its closing repeat along; pulled inwards past the line
        # of v1-v3 the outline turns concave, which is shown, not refused.
        self.elige_ejemplo('cuadrado.txt')
        self.arrastra((100, 100), (120, 90))
        self.espera(lambda: estado(self.d)['lista'][0] == [120, 90], 'v0 no se movió')
        e = estado(self.d)
        self.assertEqual(e['lista'][-1], [120, 90])
        self.assertEqual(e['convexo'], 1)
        self.arrastra((120, 90), (250, 250))
        self.espera(lambda: estado(self.d)['convexo'] == 0, 'el polígono cóncavo no se ve como tal')
        self.assertEqual(texto(self.d, 'paso'), 'Polígono no convexo')
        self.assertIn('El polígono ha de ser convexo.', texto(self.d, 'detalle'))
        self.assertFalse(self.d.find_element(By.ID, 'error').is_displayed())

    def test_escala_y_desplazamiento(self):
        self.elige_ejemplo('cuadrado.txt')
        # From the program's scale (the page opens fitted to the case).
        self.d.execute_script('window.volunt2.fijaVista(1, 0, 0)')
        # The wheel over (300, 300) zooms about that point: 2x with one notch,
        # 4x with a touchpad's four small deltas, and the same canvas pixel
        # stays under the pointer.
        for escala, deltas in ((2, [-100]), (4, [-30, -30, -30, -30])):
            x, y = self.punto_en_pantalla(300, 300)
            self.d.execute_script('''
                for (const d of arguments[2])
                   document.getElementById('lienzo').dispatchEvent(new WheelEvent('wheel',
                      {clientX: arguments[0], clientY: arguments[1], deltaY: d, bubbles: true, cancelable: true}));''',
                x, y, deltas)
            self.espera(lambda: estado(self.d)['escala'] == escala, f'la rueda no llevó a {escala}x')
            self.assertEqual(texto(self.d, 'escala'), f'{escala}×')
            nx, ny = self.punto_en_pantalla(300, 300)
            self.assertLessEqual(abs(nx - x), escala, 'el punto bajo el puntero se movió')
            self.assertLessEqual(abs(ny - y), escala, 'el punto bajo el puntero se movió')
        # A drag on an empty part of the canvas moves the view: 40 screen
        # pixels are 10 canvas pixels at 4x.
        antes = estado(self.d)
        a = ActionBuilder(self.d, mouse=PointerInput(interaction.POINTER_MOUSE, 'raton'))
        x, y = self.punto_en_pantalla(260, 260)
        a.pointer_action.move_to_location(en_pixel(x), en_pixel(y))
        a.pointer_action.pointer_down()
        a.pointer_action.move_to_location(en_pixel(x) - 20, en_pixel(y) - 40)
        a.pointer_action.move_to_location(en_pixel(x) - 40, en_pixel(y) - 40)
        a.pointer_action.pointer_up()
        a.perform()
        self.espera(lambda: (estado(self.d)['despX'], estado(self.d)['despY']) ==
                    (antes['despX'] + 10, antes['despY'] + 10), f'la vista está en {estado(self.d)["despX"]}')
        self.assertEqual(estado(self.d)['p1'], [400, 250])
        # Shift and the arrows pan too, but never lose the canvas: 32 screen
        # pixels of it stay in view.
        self.d.find_element(By.ID, 'lienzo').click()
        antes = estado(self.d)
        ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.ARROW_UP).key_up(Keys.SHIFT).perform()
        self.espera(lambda: estado(self.d)['despY'] == antes['despY'] - 10, 'Mayús+↑ no desplazó')
        ActionChains(self.d).key_down(Keys.SHIFT).send_keys(*([Keys.ARROW_RIGHT] * 200)).key_up(Keys.SHIFT).perform()
        self.espera(lambda: estado(self.d)['despX'] == 2048 - 8, f'la vista está en {estado(self.d)["despX"]}')
        # The buttons and the keys, back to the program's scale.
        self.pulsa('alejar')
        self.espera(lambda: estado(self.d)['escala'] == 2, '«−» no alejó')
        self.d.find_element(By.ID, 'lienzo').send_keys('-')
        self.espera(lambda: estado(self.d)['escala'] == 1, '«-» no alejó')

    def test_insertar_y_borrar_vertices(self):
        self.elige_ejemplo('cuadrado.txt')
        Select(self.d.find_element(By.ID, 'punto')).select_by_value('1')
        self.pulsa('insertar')
        # The new vertex halves edge 1, (300, 100)-(300, 300): still convex,
        # one more edge, the same clip.
        self.espera(lambda: len(estado(self.d)['lista']) == 6, 'no se insertó el vértice')
        e = estado(self.d)
        self.assertEqual(e['lista'][2], [300, 200])
        self.assertEqual((e['convexo'], e['ultimoPaso']), (1, 6))
        self.assertEqual((e['tE'], e['tL']), ('0.14285715', '0.71428573'))
        # Deleting vertex 0 moves the closing repeat to the new first vertex.
        Select(self.d.find_element(By.ID, 'punto')).select_by_value('0')
        self.pulsa('borrar')
        self.espera(lambda: len(estado(self.d)['lista']) == 5, 'no se borró el vértice')
        e = estado(self.d)
        self.assertEqual(e['lista'], [[300, 100], [300, 200], [300, 300], [100, 300], [300, 100]])
        informe = self.guarda_e_informa()
        self.assertEqual((e['tE'], e['tL'], e['dentro']), (informe['tE'], informe['tL'], informe['dentro']))
        self.pulsa('deshacer')
        self.pulsa('deshacer')
        self.espera(lambda: estado(self.d)['lista'] == lee_poligono(os.path.join(EJEMPLOS, 'cuadrado.txt')),
                    'deshacer no devolvió el cuadrado')

    def guarda_e_informa(self):
        ruta = os.path.join(self.temporal, 'editado.txt')
        with open(ruta, 'w') as f:
            f.write(self.d.execute_script('return window.volunt2.textoCaso()'))
        return casos.informe(self.temporal, 'editado.txt')

    def test_cien_pasos_de_deshacer(self):
        self.elige_ejemplo('cuadrado.txt')
        self.d.execute_script('''
            for (let i = 1; i <= 150; i++) window.volunt2.mueve('P1', 400 + i, 250);''')
        self.assertEqual(estado(self.d)['p1'], [550, 250])
        for _ in range(150):
            self.control('z')
        self.espera(lambda: estado(self.d)['p1'] == [400, 250], f'P1 está en {estado(self.d)["p1"]}')
        self.assertEqual(estado(self.d)['historia'], 0)
        self.assertEqual(estado(self.d)['futuro'], 150)

    def test_fichero_con_errores(self):
        self.elige_ejemplo('cuadrado.txt')
        for nombre in ('no_entero.txt', 'faltan_vertices.txt', 'grande.txt', 'vacio.txt'):
            self.abre_fichero(os.path.join(FICHEROS_CLI, nombre))
            informe = casos.informe(FICHEROS_CLI, nombre)
            self.assertEqual(self.espera_error(), informe['error'])
            # The box closes with Enter; the case stays as it was.
            self.teclas(Keys.ENTER)
            self.espera(lambda: not self.d.find_element(By.ID, 'error').is_displayed(), 'la caja no se cerró')
            self.assertEqual(texto(self.d, 'nombre-caso'), 'cuadrado.txt')
        # A concave polygon is loaded and shown, with the refusal in the box.
        self.abre_fichero(os.path.join(EJEMPLOS, 'concavo.txt'))
        self.assertEqual(self.espera_error(), casos.informe(EJEMPLOS, 'concavo.txt')['error'])
        self.pulsa('error-vale')
        self.assertEqual(texto(self.d, 'nombre-caso'), 'concavo.txt')
        self.assertEqual(estado(self.d)['convexo'], 0)

    def texto_de_error(self):
        """The error box's text as the page wrote it (no-break spaces kept)."""
        self.espera_error()
        return self.d.execute_script('return document.getElementById("error-texto").textContent')

    def cierra_error(self):
        self.teclas(Keys.ENTER)
        self.espera(lambda: not self.d.find_element(By.ID, 'error').is_displayed(), 'la caja no se cerró')

    def test_fichero_demasiado_grande(self):
        # Sparse files (no bytes on the disk) given to the file input: one
        # byte above the limit, and 2.5 GiB. Each is refused with its size
        # before it is read (a read would end in another text: the loader's
        # refusal of what it holds, or a failed read's), and the case stays.
        self.elige_ejemplo('cuadrado.txt')
        antes = estado(self.d)
        for nombre, tam in (('justo_encima.txt', LIMITE_FICHERO + 1), ('enorme.txt', 5 * 512 * MIB)):
            with self.subTest(nombre):
                ruta = os.path.join(self.temporal, nombre)
                with open(ruta, 'wb') as f:
                    f.truncate(tam)
                self.abre_fichero(ruta)
                cifras = f'{tam:,}'.replace(',', '\u00a0')
                self.assertEqual(self.texto_de_error(), f'no se puede leer el fichero {nombre}: ocupa {cifras} '
                                 'bytes, y un fichero de polígono no pasa de 4 MiB')
                self.cierra_error()
                self.assertEqual(estado(self.d), antes)
                os.remove(ruta)
        # A file of the limit's size is read: the triangle, padded with spaces.
        with open(os.path.join(EJEMPLOS, 'triangulo.txt'), 'rb') as f:
            triangulo = f.read()
        ruta = os.path.join(self.temporal, 'al_limite.txt')
        with open(ruta, 'wb') as f:
            f.write(triangulo + b' ' * (LIMITE_FICHERO - len(triangulo)))
        self.abre_fichero(ruta)
        self.espera(lambda: texto(self.d, 'nombre-caso') == 'al_limite.txt', 'no se cargó el fichero del límite')
        self.assertEqual(estado(self.d)['lista'], lee_poligono(os.path.join(EJEMPLOS, 'triangulo.txt')))
        self.assertFalse(self.d.find_element(By.ID, 'error').is_displayed())

    def test_fichero_que_no_se_puede_leer(self):
        # A file chosen from the disk (in a file input of the test's own, to
        # which the page does not listen), then removed or changed there, and
        # only then dropped on the page: the browser's read of it fails, the
        # box says why, and the case stays.
        def reescribe(ruta):
            with open(ruta, 'w') as f:
                f.write('3\n0 0\n10 0\n0 10\n0 0\n1 1 2 2\n' * 2)
        casos_lectura = [('borrado.txt', os.remove, 'ya no está (se borró o se movió después de elegirlo)'),
                         ('cambiado.txt', reescribe,
                          'el navegador no puede leerlo (sin permiso, o cambió después de elegirlo)')]
        self.elige_ejemplo('cuadrado.txt')
        antes = estado(self.d)
        for nombre, estropea, causa in casos_lectura:
            with self.subTest(nombre):
                ruta = os.path.join(self.temporal, nombre)
                with open(os.path.join(EJEMPLOS, 'triangulo.txt'), 'rb') as origen, open(ruta, 'wb') as f:
                    f.write(origen.read())
                self.d.execute_script('''
                    const i = document.createElement('input');
                    i.type = 'file';
                    i.id = 'eleccion-de-la-prueba';
                    document.body.appendChild(i);''')
                self.d.find_element(By.ID, 'eleccion-de-la-prueba').send_keys(ruta)
                self.espera(lambda: self.d.execute_script(
                    'return document.getElementById("eleccion-de-la-prueba").files.length') == 1,
                    'el fichero no quedó elegido')
                estropea(ruta)
                self.d.execute_script('''
                    const i = document.getElementById('eleccion-de-la-prueba');
                    const t = new DataTransfer();
                    t.items.add(i.files[0]);
                    i.remove();
                    const c = document.getElementById('lienzo');
                    c.dispatchEvent(new DragEvent('dragenter', {bubbles: true, dataTransfer: t}));
                    c.dispatchEvent(new DragEvent('drop', {bubbles: true, dataTransfer: t}));''')
                self.assertEqual(self.texto_de_error(), f'no se puede leer el fichero {nombre}: {causa}')
                self.cierra_error()
                self.assertEqual(estado(self.d), antes)

    def test_soltar_un_fichero(self):
        with open(os.path.join(EJEMPLOS, 'triangulo.txt')) as f:
            contenido = f.read()
        self.d.execute_script('''
            const t = new DataTransfer();
            t.items.add(new File([arguments[0]], 'soltado.txt', {type: 'text/plain'}));
            const c = document.getElementById('lienzo');
            c.dispatchEvent(new DragEvent('dragenter', {bubbles: true, dataTransfer: t}));
            c.dispatchEvent(new DragEvent('drop', {bubbles: true, dataTransfer: t}));''', contenido)
        self.espera(lambda: texto(self.d, 'nombre-caso') == 'soltado.txt', 'el fichero soltado no se cargó')
        self.assertEqual(estado(self.d)['lista'], lee_poligono(os.path.join(EJEMPLOS, 'triangulo.txt')))
        self.assertFalse(self.d.find_element(By.ID, 'soltar').is_displayed())

    def test_solo_teclado(self):
        self.elige_ejemplo('cuadrado.txt')
        self.d.execute_script('document.activeElement.blur(); document.body.focus();')
        # Tab to the canvas, then step with the arrows.
        for _ in range(30):
            if self.d.execute_script('return document.activeElement.id') == 'lienzo':
                break
            self.teclas(Keys.TAB)
        self.assertEqual(self.d.execute_script('return document.activeElement.id'), 'lienzo')
        self.teclas(Keys.HOME, Keys.ARROW_RIGHT)
        self.espera_paso('Arista 0 (paso 1 de 5)')
        # Tab on to the edit box: pick P0 and move it with the arrow keys.
        for _ in range(30):
            if self.d.execute_script('return document.activeElement.id') == 'punto':
                break
            self.teclas(Keys.TAB)
        self.assertEqual(self.d.execute_script('return document.activeElement.id'), 'punto')
        Select(self.d.find_element(By.ID, 'punto')).select_by_value('P0')
        self.teclas(Keys.TAB)
        self.assertEqual(self.d.execute_script('return document.activeElement.id'), 'punto-x')
        self.teclas(Keys.ARROW_UP, Keys.ARROW_UP, Keys.ARROW_UP)
        self.espera(lambda: estado(self.d)['p0'] == [53, 200], f'P0 está en {estado(self.d)["p0"]}')
        # Typing a number: a lone "-" moves nothing yet; a value beyond 32 bits
        # stops at the last one the file holds.
        campo = self.d.find_element(By.ID, 'punto-x')
        self.control('a')
        self.teclas('-')
        self.assertEqual(campo.get_attribute('value'), '')
        self.assertEqual(estado(self.d)['p0'], [53, 200])
        self.teclas('9' * 12)
        self.espera(lambda: estado(self.d)['p0'] == [-2147483648, 200], f'P0 está en {estado(self.d)["p0"]}')
        self.control('a')
        self.teclas('53')
        self.espera(lambda: estado(self.d)['p0'] == [53, 200], f'P0 está en {estado(self.d)["p0"]}')
        # The panel follows: D = P1 - P0 in the start step.
        self.d.execute_script('window.volunt2.irAPaso(0)')
        self.assertIn('D = P1 - P0 = (347, 50)', texto(self.d, 'detalle'))
        # Each change is one undo step: out of the field (whose own Ctrl+Z
        # takes back what was typed in it), back to the menu of the point.
        ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.d.execute_script('return document.activeElement.id'), 'punto')
        self.control('z')
        self.espera(lambda: estado(self.d)['p0'] == [5, 200], 'Ctrl+Z no deshizo el último cambio')

    def test_descargar_caso_e_imagen(self):
        self.elige_ejemplo('cuadrado.txt')
        self.d.execute_script('window.volunt2.mueve("P0", 60, 180)')
        self.pulsa('descargar')
        ruta = os.path.join(self.temporal, 'cuadrado.txt')
        self.espera(lambda: os.path.exists(ruta) and os.path.getsize(ruta) > 0, 'no se descargó el caso')
        informe = casos.informe(self.temporal, 'cuadrado.txt')
        e = estado(self.d)
        self.assertEqual((e['tE'], e['tL'], e['PE'], e['PL']), (informe['tE'], informe['tL'], informe['PE'], informe['PL']))
        # The downloaded file loads back to the same case.
        antes = estado(self.d)
        self.elige_ejemplo('triangulo.txt')
        self.abre_fichero(ruta)
        self.espera(lambda: texto(self.d, 'nombre-caso') == 'cuadrado.txt', 'no se cargó lo descargado')
        despues = estado(self.d)
        self.assertEqual((despues['lista'], despues['p0'], despues['p1']), (antes['lista'], antes['p0'], antes['p1']))
        # The step's slide as PNG, named by the step (test_exportar reads
        # it), the canvas's size and more.
        self.pulsa('imagen')
        png = os.path.join(self.temporal, 'paso_%02d.png' % estado(self.d)['paso'])
        self.espera(lambda: os.path.exists(png) and os.path.getsize(png) > 0, 'no se descargó la imagen')
        self.espera(lambda: self._png_valido(png), 'la imagen no es un PNG completo')
        tam = self.d.execute_script('const c = document.getElementById("lienzo"); return [c.width, c.height];')
        ancho, alto = Image.open(png).size
        self.assertTrue(ancho > tam[0] and alto >= tam[1], ((ancho, alto), tam))

    @staticmethod
    def _png_valido(ruta):
        try:
            with Image.open(ruta) as im:
                im.load()
            return True
        except Exception:
            return False


class Servidor(unittest.TestCase):
    """The folder as a static web server publishes it."""

    def test_servida_por_http(self):
        carpeta = os.path.dirname(PAGINA)
        manejador = functools.partial(http.server.SimpleHTTPRequestHandler, directory=carpeta)
        servidor = http.server.ThreadingHTTPServer(('127.0.0.1', 0), manejador)
        servidor.RequestHandlerClass.log_message = lambda *a: None
        hilo = threading.Thread(target=servidor.serve_forever, daemon=True)
        hilo.start()
        self.addCleanup(servidor.server_close)
        self.addCleanup(servidor.shutdown)
        d = abre_navegador(1280, 1024)
        self.addCleanup(d.quit)
        d.get(f'http://127.0.0.1:{servidor.server_address[1]}/')
        espera(d, lambda: d.execute_script('return window.volunt2 && window.volunt2.listo'),
               'la página servida no terminó de cargar')
        self.assertEqual(texto(d, 'nombre-caso'), 'cuadrado.txt')
        self.assertEqual(estado(d)['veredicto'], 'parte')


class Telefono(unittest.TestCase):
    """A phone-sized screen: the panel under the canvas, and a finger drag."""

    DESVIO_DEDO = 48   # CSS px: a point dragged by a finger sits this far above it

    def test_pantalla_pequena_y_dedo(self):
        d = abre_navegador(390, 844)
        self.addCleanup(d.quit)
        abre_pagina(d)
        lienzo = d.execute_script('return document.getElementById("lienzo").getBoundingClientRect().toJSON()')
        panel = d.execute_script('return document.getElementById("panel").getBoundingClientRect().toJSON()')
        self.assertLessEqual(lienzo['right'], 390)
        self.assertGreaterEqual(panel['top'], lienzo['bottom'])
        self.assertLessEqual(d.execute_script('return document.documentElement.scrollWidth'), 390)
        # All of the panel is within reach: its rest scrolls to the legend's
        # last colour, which then shows inside the window.
        ultimo = d.execute_script('''
            const r = document.getElementById('resto');
            r.scrollTop = r.scrollHeight;
            return document.querySelector('#leyenda li:last-child').getBoundingClientRect().toJSON();''')
        self.assertGreater(ultimo['height'], 0)
        self.assertLessEqual(ultimo['bottom'], d.execute_script('return innerHeight'))
        # Drag P1 of the square with a finger, from (400, 250) to (200, 200):
        # the page opens fitted to the case, P1 in view; the point sits above
        # the finger, so the finger ends that far below (200, 200).
        inicio = d.execute_script('''
            const c = document.getElementById('lienzo'), r = c.getBoundingClientRect();
            return [r.left + c.clientLeft, r.top + c.clientTop];''')
        a = ActionBuilder(d, mouse=PointerInput(interaction.POINTER_TOUCH, 'dedo'))
        s = d.execute_script('return window.volunt2.aPantalla(400, 250)')
        a.pointer_action.move_to_location(en_pixel(inicio[0] + s[0]), en_pixel(inicio[1] + s[1]))
        a.pointer_action.pointer_down()
        for i in range(1, 6):
            s = d.execute_script('return window.volunt2.aPantalla(arguments[0], arguments[1])',
                                 400 - 40 * i, 250 - 10 * i)
            a.pointer_action.move_to_location(en_pixel(inicio[0] + s[0]),
                                              en_pixel(inicio[1] + s[1] + self.DESVIO_DEDO))
        a.pointer_action.pointer_up()
        a.perform()
        espera(d, lambda: estado(d)['p1'] == [200, 200], f'P1 está en {estado(d)["p1"]}')
        self.assertEqual(estado(d)['dentro'], 1)


if __name__ == '__main__':
    unittest.main()
