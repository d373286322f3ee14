"""The page at the sizes it is used at, in headless Chromium: a 1280 x 900
screen at browser zoom 100 % to 200 % (the browser's zoom leaves a window of
1280/z x 900/z CSS pixels of z device pixels each: emulated so, through the
DevTools protocol), the same screen at 100 % with the text at 2x ("Texto
2×"), and a 390 x 844 phone upright and turned. At each, with a
sample opened from the menu and on its verdict: the canvas, the step's title
and lines and the verdict are all inside the window and none lies over
another; the page does not scroll; the step's decision line shows in its
box; the canvas is no sliver; the view is the fit of the case, every point
in it; and on the first step the labels the core draws by P1 are on the
screen, as a screenshot shows them. The view follows each new size of the
canvas, fitted again, until the user zooms or pans.
"""
import io
import math
import unittest

from PIL import Image
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from navegador import CON_Y_SIN_ROTULOS, abre_navegador, abre_pagina, caja, emula_pantalla, espera, estado, texto

# (name, window in CSS px, device pixels per CSS pixel, a phone, text scale)
TAMANOS = [
    ('zoom_100', 1280, 900, 1, False, 1),
    ('zoom_125', 1024, 720, 1.25, False, 1),
    ('zoom_150', 853, 600, 1.5, False, 1),
    ('zoom_175', 731, 514, 1.75, False, 1),
    ('zoom_200', 640, 450, 2, False, 1),
    ('telefono', 390, 844, 3, True, 1),
    ('telefono_apaisado', 844, 390, 3, True, 1),
    ('zoom_100_texto_2', 1280, 900, 1, False, 2),
]
# The sample the page opens with, and one picked from the menu.
EJEMPLOS = ('cuadrado.txt', 'triangulo.txt')
LADO_MINIMO = 280     # CSS px: the canvas's shorter side, at least
CERCA_DE_P1 = 150     # screen px about P1 where its label lies
ANILLO = 7            # screen px about P1 under the page's ring of the edited point

# What the labels add to the canvas near P1 (drawn with and without them, at
# step 0), nearer to P1 than to any other point and clear of the ring the
# page draws over it: [x, y, r, g, b] in the canvas's pixels.
GUION_ROTULO_P1 = CON_Y_SIN_ROTULOS + '''
const e = v.estado(), [px, py] = v.aPantalla(e.p1[0], e.p1[1]);
const otros = e.lista.concat([e.p0]).map(([x, y]) => v.aPantalla(x, y));
const r = arguments[0], anillo = arguments[1], puntos = [];
for (let y = Math.max(0, Math.floor(py - r)); y < Math.min(c.height, py + r); y++)
   for (let x = Math.max(0, Math.floor(px - r)); x < Math.min(c.width, px + r); x++) {
      const i = 4 * (y * c.width + x);
      if (con[i] === sin[i] && con[i + 1] === sin[i + 1] && con[i + 2] === sin[i + 2]) continue;
      const d = Math.hypot(x + 0.5 - px, y + 0.5 - py);
      if (d > r || (Math.abs(x + 0.5 - px) <= anillo && Math.abs(y + 0.5 - py) <= anillo)) continue;
      if (otros.some(([ox, oy]) => Math.hypot(x + 0.5 - ox, y + 0.5 - oy) <= d)) continue;
      puntos.push([x, y, con[i], con[i + 1], con[i + 2]]);
   }
return puntos;'''


def se_cruzan(a, b):
    return min(a[2], b[2]) > max(a[0], b[0]) and min(a[3], b[3]) > max(a[1], b[1])


class Tamanos(unittest.TestCase):

    def setUp(self):
        self.d = abre_navegador(1280, 1024)
        self.addCleanup(self.d.quit)

    def abre(self, ancho, alto, escala, movil, ejemplo, escala_texto=1):
        d = self.d
        emula_pantalla(d, ancho, alto, escala, movil)
        abre_pagina(d)
        self.assertEqual(d.execute_script('return [innerWidth, innerHeight, devicePixelRatio]'),
                         [ancho, alto, escala])
        if texto(d, 'nombre-caso') != ejemplo:
            Select(d.find_element(By.ID, 'ejemplos')).select_by_value(ejemplo)
            espera(d, lambda: texto(d, 'nombre-caso') == ejemplo, f'no se cargó {ejemplo}')
        if escala_texto == 2:
            # The box, and the canvas at the size the wider panel leaves it,
            # fitted again.
            d.find_element(By.ID, 'texto-doble').click()
            espera(d, lambda: estado(d)['texto'] == 2 and d.execute_script(
                'const c = document.getElementById("lienzo"); return [c.clientWidth, c.clientHeight]')
                == estado(d)['lienzo'] and self.vista() == self.encuadre(), 'el texto no pasó a 2x')

    def test_todo_a_la_vista(self):
        d = self.d
        for nombre, ancho, alto, escala, movil, escala_texto in TAMANOS:
            for ejemplo in EJEMPLOS:
                with self.subTest(tamano=nombre, ejemplo=ejemplo):
                    self.abre(ancho, alto, escala, movil, ejemplo, escala_texto)
                    e = estado(d)
                    self.assertEqual(e['paso'], e['ultimoPaso'])
                    self.assertNotEqual(texto(d, 'veredicto'), '')
                    self.assertNotEqual(texto(d, 'detalle'), '')
                    cajas = {i: caja(d, i) for i in ('lienzo', 'paso', 'detalle', 'veredicto')}
                    for i, (izq, arriba, der, abajo) in cajas.items():
                        self.assertGreater(der - izq, 0, i)
                        self.assertGreater(abajo - arriba, 0, i)
                        self.assertGreaterEqual(izq, 0, (i, cajas[i]))
                        self.assertGreaterEqual(arriba, 0, (i, cajas[i]))
                        self.assertLessEqual(der, ancho, (i, cajas[i]))
                        self.assertLessEqual(abajo, alto, (i, cajas[i]))
                    nombres = list(cajas)
                    for k, a in enumerate(nombres):
                        for b in nombres[k + 1:]:
                            self.assertFalse(se_cruzan(cajas[a], cajas[b]), (a, cajas[a], b, cajas[b]))
                    lienzo = cajas['lienzo']
                    self.assertGreaterEqual(min(lienzo[2] - lienzo[0], lienzo[3] - lienzo[1]), LADO_MINIMO, lienzo)
                    # Nothing of the page lies beyond the window.
                    self.assertEqual(d.execute_script('''
                        const e = document.documentElement;
                        return [e.scrollWidth <= innerWidth, e.scrollHeight <= innerHeight];'''), [True, True])
                    # The step's decision line shows inside its box.
                    linea = d.execute_script('''
                        const r = document.querySelector('#detalle .decision').getBoundingClientRect();
                        return [r.left, r.top, r.right, r.bottom];''')
                    caja_detalle = d.execute_script('''
                        const c = document.getElementById('detalle'), r = c.getBoundingClientRect();
                        return [r.left + c.clientLeft, r.top + c.clientTop,
                                r.left + c.clientLeft + c.clientWidth, r.top + c.clientTop + c.clientHeight];''')
                    self.assertTrue(caja_detalle[0] <= linea[0] and caja_detalle[1] <= linea[1] and
                                    linea[2] <= caja_detalle[2] and linea[3] <= caja_detalle[3],
                                    (linea, caja_detalle))
                    self.comprueba_encuadre()
                    self.comprueba_rotulo_p1(escala)

    def comprueba_encuadre(self):
        """The view opened is the fit of the case: fitting again changes
        nothing, and every vertex and endpoint lies inside the canvas."""
        d = self.d
        antes = estado(d)
        d.execute_script('window.volunt2.encuadra()')
        despues = estado(d)
        self.assertEqual((despues['escala'], despues['despX'], despues['despY']),
                         (antes['escala'], antes['despX'], antes['despY']))
        fuera = d.execute_script('''
            const v = window.volunt2, e = v.estado(), c = document.getElementById('lienzo');
            return e.lista.concat([e.p0, e.p1]).filter(([x, y]) => {
               const [sx, sy] = v.aPantalla(x, y);
               return !(sx >= 0 && sy >= 0 && sx < c.width && sy < c.height);
            });''')
        self.assertEqual(fuera, [])

    def comprueba_rotulo_p1(self, escala):
        """The labels by P1 (step 0) as the screen shows them: each of their
        pixels inside the window, in its colour, in a screenshot."""
        d = self.d
        puntos = d.execute_script(GUION_ROTULO_P1, CERCA_DE_P1, ANILLO)
        self.assertGreaterEqual(len(puntos), 30, 'no hay rótulo junto a P1')
        x0, y0 = d.execute_script('''
            const c = document.getElementById('lienzo'), r = c.getBoundingClientRect();
            return [r.left + c.clientLeft, r.top + c.clientTop];''')
        # The canvas is as many pixels as CSS pixels: its pixel (x, y) covers
        # the device pixels about the centre of (x0 + x + 1/2, y0 + y + 1/2) z.
        foto = Image.open(io.BytesIO(d.get_screenshot_as_png())).convert('RGB')
        ancho, alto = d.execute_script('return [innerWidth, innerHeight]')
        self.assertEqual(foto.size, (round(ancho * escala), round(alto * escala)))
        pixeles = foto.load()
        distintos = []
        for x, y, r, g, b in puntos:
            px, py = math.floor((x0 + x + 0.5) * escala), math.floor((y0 + y + 0.5) * escala)
            self.assertTrue(0 <= px < foto.size[0] and 0 <= py < foto.size[1], (x, y))
            if pixeles[px, py] != (r, g, b):
                distintos.append(((x, y), pixeles[px, py], (r, g, b)))
        self.assertEqual(distintos[:5], [], f'{len(distintos)} de {len(puntos)} píxeles distintos')

    def vista(self):
        e = estado(self.d)
        return e['escala'], e['despX'], e['despY']

    def encuadre(self):
        f = self.d.execute_script('return window.volunt2.encuadre()')
        return f['escala'], f['despX'], f['despY']

    def cambia_tamano(self, ancho, alto, escala, movil, encuadrada):
        """The window to another size; waits for the canvas to take its new
        size and for the view: the fit for it, or as it was."""
        d = self.d
        antes, vista = estado(d)['lienzo'], self.vista()
        emula_pantalla(d, ancho, alto, escala, movil)

        def hecho():
            e = estado(d)
            nuevo = d.execute_script('const c = document.getElementById("lienzo"); return [c.clientWidth, c.clientHeight]')
            return (e['lienzo'] == nuevo != antes and
                    self.vista() == (self.encuadre() if encuadrada else vista))
        espera(d, hecho, f'la vista {vista} no quedó {"encuadrada" if encuadrada else "como estaba"} '
                         f'en {ancho} x {alto}')
        self.assertEqual(estado(d)['encuadrada'], encuadrada)

    def test_la_vista_sigue_al_lienzo(self):
        # While the view follows the case, each new size of the canvas (a
        # window resized, the browser's zoom, a phone turned) fits it again;
        # after a zoom of the user's it stays as it is, until "Encuadrar".
        d = self.d
        self.abre(1280, 900, 1, False, 'triangulo.txt')
        for nombre, ancho, alto, escala, movil, _ in TAMANOS[2:-1]:
            with self.subTest(tamano=nombre):
                self.cambia_tamano(ancho, alto, escala, movil, True)
        d.find_element(By.ID, 'acercar').click()
        espera(d, lambda: not estado(d)['encuadrada'], '«+» no cambió la vista')
        self.cambia_tamano(1024, 720, 1.25, False, False)
        d.find_element(By.ID, 'encuadrar').click()
        espera(d, lambda: self.vista() == self.encuadre(), '«Encuadrar» no encuadró')
        self.cambia_tamano(1280, 900, 1, False, True)


if __name__ == '__main__':
    unittest.main()
