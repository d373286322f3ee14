"""The page's view against explora's, pixel for pixel: for a table of cases,
steps and zooms (1/2x and 1/4x too, where each screen pixel looks at its
whole block of canvas pixels), the page's canvas (the view the core draws, without the
edit handles above it) sized as explora's viewport equals the viewport of
the frame explora draws for the same file, step and view
(build/programas/explora_cuadro). Both draw the core's picture of the step
with the core's raster; the page paints the core's colour numbers with the
colours the working palette shows, explora's frame holds the palette. The
page's legend names every colour the views show."""
import base64
import io
import math
import os
import subprocess

from PIL import Image

from navegador import BUILD, CasoNavegador, RAIZ

# explora's viewport in its 1024 x 768 frame, both corners included.
VISOR = (8, 32, 668, 676)   # explora's viewport at 1024 x 768, above its two rows of buttons
ANCHO, ALTO = VISOR[2] - VISOR[0] + 1, VISOR[3] - VISOR[1] + 1

CUADRADO = '5\n100 100\n300 100\n300 300\n100 300\n100 100\n'
TRIANGULO = '4\n200 100\n350 350\n50 350\n200 100\n'
# (name, file text, steps, zoom, canvas pixel at the view's corner)
CASOS = [
    ('cuadrado', CUADRADO + '50 200\n400 250\n', range(0, 6), 1, (0, 0)),
    ('cuadrado_2x', CUADRADO + '50 200\n400 250\n', (1, 2, 4), 2, (30, 80)),
    ('triangulo', TRIANGULO + '0 300\n400 200\n', range(0, 5), 1, (0, 0)),
    ('triangulo_4x', TRIANGULO + '0 300\n400 200\n', (1, 3), 4, (150, 150)),
    # Floats and exact values disagree on an edge: a part is inside.
    ('lejano', CUADRADO + '3876 -3677\n-3674 3875\n', (1, 3, 4, 5), 1, (0, 0)),
    ('dentro_8x', CUADRADO + '150 150\n250 250\n', (2,), 8, (140, 140)),
    ('fuera', CUADRADO + '350 50\n400 250\n', (1, 2), 1, (0, 0)),
    ('paralelo', CUADRADO + '50 50\n350 50\n', (1,), 1, (0, 0)),
    ('concavo', '5\n100 100\n200 250\n300 300\n100 300\n100 100\n50 200\n400 250\n', (0,), 1, (0, 0)),
    ('sentido_contrario', '5\n100 100\n100 300\n300 300\n300 100\n100 100\n400 250\n50 200\n',
     (1, 3), 2, (0, 50)),
    # Below 1x: from the canvas's corner, and offset by less than a block.
    ('cuadrado_1_2', CUADRADO + '50 200\n400 250\n', (0, 1, 3, 5), 0.5, (0, 0)),
    ('cuadrado_1_4', CUADRADO + '50 200\n400 250\n', (1, 2, 5), 0.25, (3, 1)),
    ('triangulo_1_2', TRIANGULO + '0 300\n400 200\n', (1, 3, 4), 0.5, (7, 5)),
    ('lejano_1_4', CUADRADO + '3876 -3677\n-3674 3875\n', (1, 4), 0.25, (0, 0)),
    ('circulo_1_4', open(os.path.join(RAIZ, 'ejemplos', 'circulo.txt')).read(), (0, 1, 250, 500), 0.25, (0, 0)),
    ('circulo_1_2', open(os.path.join(RAIZ, 'ejemplos', 'circulo.txt')).read(), (3, 500), 0.5, (601, 402)),
]


def zoom_de_explora(zoom):
    """explora_cuadro's words for a scale: 2, or 1/2 below 1x."""
    return '1/%d' % round(1 / zoom) if zoom < 1 else '%d' % zoom


class ComoExplora(CasoNavegador):

    def setUp(self):
        super().setUp()
        # The page's canvas at the size of explora's viewport.
        tam = self.d.execute_script('''
            const c = document.getElementById('lienzo');
            for (const id of ['lienzo', 'anotaciones']) {
               const e = document.getElementById(id);
               e.style.width = arguments[0] + 'px';
               e.style.height = arguments[1] + 'px';
               e.style.flex = 'none';
            }
            window.volunt2.dibujaYa();
            return [c.width, c.height];''', ANCHO, ALTO)
        self.assertEqual(tam, [ANCHO, ALTO])

    def explora(self, nombre, paso, zoom, desp):
        salida = os.path.join(self.temporal, 'explora.pcx')
        subprocess.run([os.path.join(BUILD, 'programas', 'explora_cuadro'),
                        os.path.join(RAIZ, 'datos', 'MAC_OS.fnt'), nombre, str(paso), salida,
                        'zoom=' + zoom_de_explora(zoom), 'desp=%d,%d' % desp],
                       cwd=self.temporal, check=True, stdin=subprocess.DEVNULL, timeout=60)
        return Image.open(salida).convert('RGB').crop((VISOR[0], VISOR[1], VISOR[2] + 1, VISOR[3] + 1))

    def pagina(self, nombre, texto, paso, zoom, desp):
        datos = self.d.execute_script('''
            const v = window.volunt2;
            if (arguments[1] === null) v.cargaEjercicio(arguments[0]);
            else v.cargaTexto(arguments[0], arguments[1]);
            v.irAPaso(arguments[2]);
            v.fijaVista(arguments[3], arguments[4], arguments[5]);
            v.dibujaYa();
            const e = v.estado();
            if (e.paso !== arguments[2] || e.escala !== arguments[3] || e.despX !== arguments[4] ||
                e.despY !== arguments[5]) return null;
            const c = document.getElementById('lienzo');
            return c.toDataURL('image/png');''', nombre, texto, paso, zoom, desp[0], desp[1])
        self.assertIsNotNone(datos, 'la página no quedó en el paso y la vista pedidos')
        png = base64.b64decode(datos.split(',', 1)[1])
        return Image.open(io.BytesIO(png)).convert('RGB')

    def sobre_el_lienzo(self, zoom, desp):
        """The viewport's columns and rows whose pixel (below 1x, its
        block's corner) lies on the canvas: at 1/4x the viewport runs past
        the canvas's end, which each face shows in a grey of its own
        (explora its frame's face, the page the grey beyond the canvas)."""
        hasta_x = min(ANCHO, math.ceil((2048 - desp[0]) * zoom))
        hasta_y = min(ALTO, math.ceil((2048 - desp[1]) * zoom))
        self.assertGreater(hasta_x, 0)
        self.assertGreater(hasta_y, 0)
        return hasta_x, hasta_y

    def distintos(self, a, b, zoom=1, desp=(0, 0)):
        """The pixels over the canvas where two views differ, as (x, y,
        one, other)."""
        self.assertEqual(a.size, b.size)
        pa, pb = a.load(), b.load()
        hasta_x, hasta_y = self.sobre_el_lienzo(zoom, desp)
        return [(x, y, pa[x, y], pb[x, y]) for y in range(hasta_y) for x in range(hasta_x) if pa[x, y] != pb[x, y]]

    def test_la_misma_vista(self):
        vistos = set()
        for nombre, texto, pasos, zoom, desp in CASOS:
            fichero = nombre + '.txt'
            with open(os.path.join(self.temporal, fichero), 'w') as f:
                f.write(texto)
            for paso in pasos:
                with self.subTest(caso=nombre, paso=paso):
                    a = self.explora(fichero, paso, zoom, desp)
                    b = self.pagina(fichero, texto, paso, zoom, desp)
                    distintos = self.distintos(a, b, zoom, desp)
                    self.assertEqual(distintos[:8], [], '%d píxeles distintos' % len(distintos))
                    # Not a blank pair: the case is on the view in more than
                    # the grid's two colours.
                    self.assertGreater(len(set(a.getdata())), 3)
                    vistos |= set(b.crop((0, 0) + self.sobre_el_lienzo(zoom, desp)).getdata())
        # The legend names every colour drawn, but the canvas's own (clear,
        # grid) and the grey of the labels' leader lines.
        leyenda = self.d.execute_script('''
            return [...document.querySelectorAll('#leyenda li')].map((li) =>
               [getComputedStyle(li.querySelector('.muestra')).backgroundColor, li.textContent]);''')
        colores = {tuple(int(v) for v in c[4:-1].split(',')) for c, _ in leyenda}
        self.assertEqual(len(colores), len(leyenda), leyenda)
        self.assertTrue(all(texto.strip() for _, texto in leyenda), leyenda)
        self.assertEqual(vistos - colores, {(0, 0, 0), (36, 36, 85), (146, 146, 170)})

    def test_los_mismos_ejercicios(self):
        # An exercise's code gives the same case in both faces: each step of
        # a few families, from explora's code and the page's.
        for codigo in ('cruza-5', 't_negativo-11', 'paralelo_fuera-2', 'antihorario-40'):
            pasos = self.d.execute_script(
                'window.volunt2.cargaEjercicio(arguments[0]); return window.volunt2.estado().ultimoPaso', codigo)
            for paso in range(0, pasos + 1):
                with self.subTest(codigo=codigo, paso=paso):
                    a = self.explora(codigo, paso, 1, (0, 0))
                    b = self.pagina(codigo, None, paso, 1, (0, 0))
                    self.assertEqual(self.distintos(a, b), [])


if __name__ == '__main__':
    import unittest
    unittest.main()
