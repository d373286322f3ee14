"""Fingers on the canvas of a phone's page, in headless Chromium, as the
screen sends them (touch events through the DevTools protocol): two fingers
spread or closed zoom to the nearest scale step, the canvas point first
under their middle staying under it, and moved together they move the view,
while the page itself never zooms; a second finger on a point being dragged
puts it back and zooms instead. A point dragged by a finger sits 48 CSS
pixels above it and lands on the canvas pixel there; with a mouse or a pen
it stays under the pointer; a finger that barely moves only picks the point.
"""
import math
import unittest

from navegador import abre_navegador, abre_pagina, emula_pantalla, espera, estado, origen_lienzo, toca

DESVIO_DEDO = 48      # CSS px: a point under a finger sits this far above it
UMBRAL_DEDO = 8       # CSS px a finger moves before the point follows

# A pinch about a point left of and below the canvas's middle: the
# fingers' spread (CSS px) after each move, from 20, and the scale the view
# then shows, from 1x.
PELLIZCO = [(40, 2), (80, 4), (160, 8), (10, 0.5), (5, 0.25), (28, 1)]
# Two fingers moved together, each move (CSS px) from where they were.
ARRASTRE_A_DOS = [(30, -20), (-70, 10), (5, 60)]
# Pointer kinds that drag P1, and how far above the pointer the point sits.
PUNTEROS = [('dedo', 'touch', DESVIO_DEDO), ('raton', 'mouse', 0), ('lapiz', 'pen', 0)]


class Tactil(unittest.TestCase):

    def setUp(self):
        self.d = abre_navegador(1280, 1024)
        self.addCleanup(self.d.quit)
        emula_pantalla(self.d, 390, 844, 3, movil=True)
        abre_pagina(self.d)

    def en_ventana(self, x, y):
        """The window point (CSS px) of the centre of canvas pixel (x, y)."""
        o = origen_lienzo(self.d)
        s = self.d.execute_script('return window.volunt2.aPantalla(arguments[0], arguments[1])', x, y)
        return o[0] + s[0], o[1] + s[1]

    def bajo(self, e, x, y):
        """The canvas point (not rounded) under window point (x, y) in view e."""
        o = origen_lienzo(self.d)
        return (x - o[0]) / e['escala'] + e['despX'], (y - o[1]) / e['escala'] + e['despY']

    def sigue_bajo(self, punto, x, y):
        """Whether canvas point `punto` shows at window point (x, y), to the
        rounding of the view's offset to whole canvas pixels."""
        e = estado(self.d)
        o = origen_lienzo(self.d)
        sx = o[0] + (punto[0] - e['despX']) * e['escala']
        sy = o[1] + (punto[1] - e['despY']) * e['escala']
        margen = e['escala'] / 2 + 1
        return abs(sx - x) <= margen and abs(sy - y) <= margen

    def la_pagina_no_se_mueve(self):
        self.assertEqual(self.d.execute_script('return [visualViewport.scale, scrollX, scrollY]'), [1, 0, 0])

    def test_pellizco_y_dos_dedos(self):
        d = self.d
        d.execute_script('window.volunt2.fijaVista(1, 0, 0)')
        o = origen_lienzo(d)
        ancho, alto = estado(d)['lienzo']
        cx, cy = o[0] + ancho / 2 - 60, o[1] + alto / 2 + 50
        centro = self.bajo(estado(d), cx, cy)
        toca(d, 'touchStart', {0: (cx - 10, cy), 1: (cx + 10, cy)})
        for abertura, escala in PELLIZCO:
            with self.subTest(abertura=abertura):
                toca(d, 'touchMove', {0: (cx - abertura / 2, cy), 1: (cx + abertura / 2, cy)})
                self.espera_escala(escala)
                self.assertTrue(self.sigue_bajo(centro, cx, cy), (centro, estado(d)))
                self.assertEqual(d.find_element('id', 'escala').text,
                                 (f'{escala}' if escala >= 1 else f'1/{round(1 / escala)}') + '×')
        toca(d, 'touchEnd', {})
        self.la_pagina_no_se_mueve()
        # Two fingers at 2x, moved together: the scale stays, the view follows.
        d.execute_script('window.volunt2.fijaVista(2, 0, 0)')
        dedos = {0: (cx - 30, cy - 20), 1: (cx + 30, cy + 20)}
        toca(d, 'touchStart', dedos)
        centro = self.bajo(estado(d), cx, cy)
        for dx, dy in ARRASTRE_A_DOS:
            with self.subTest(movimiento=(dx, dy)):
                dedos = {i: (x + dx, y + dy) for i, (x, y) in dedos.items()}
                cx, cy = cx + dx, cy + dy
                toca(d, 'touchMove', dedos)
                espera(d, lambda: self.sigue_bajo(centro, cx, cy),
                       f'la vista no siguió a los dedos: {estado(d)}')
                self.assertEqual(estado(d)['escala'], 2)
        toca(d, 'touchEnd', {})
        self.la_pagina_no_se_mueve()
        self.assertFalse(estado(d)['encuadrada'])

    def espera_escala(self, escala):
        espera(self.d, lambda: estado(self.d)['escala'] == escala,
               f'la escala es {estado(self.d)["escala"]} y no {escala}')

    def test_un_segundo_dedo_suelta_el_punto(self):
        # The first finger drags P1 away; a second one puts it back where it
        # was, with no undo step left of it, and the pinch zooms.
        d = self.d
        e = estado(d)
        p1, historia = e['p1'], e['historia']
        x, y = self.en_ventana(*p1)
        toca(d, 'touchStart', {0: (x, y)})
        toca(d, 'touchMove', {0: (x - 40, y + 30)})
        espera(d, lambda: estado(d)['p1'] != p1, 'P1 no siguió al dedo')
        toca(d, 'touchStart', {0: (x - 40, y + 30), 1: (x - 80, y + 30)})
        espera(d, lambda: estado(d)['p1'] == p1, f'P1 no volvió: está en {estado(d)["p1"]}')
        self.assertEqual(estado(d)['historia'], historia)
        toca(d, 'touchMove', {0: (x - 20, y + 30), 1: (x - 100, y + 30)})
        self.espera_escala(e['escala'] * 2)
        self.assertEqual(estado(d)['p1'], p1)
        toca(d, 'touchEnd', {})

    def test_arrastrar_p1(self):
        d = self.d
        for nombre, tipo, desvio in PUNTEROS:
            with self.subTest(puntero=nombre):
                d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt")')
                e = estado(d)
                self.assertEqual(e['p1'], [400, 250])
                raya = self.pulsa(tipo, *self.en_ventana(400, 250))
                # Each move's target: the point lands on that canvas pixel,
                # the pointer `desvio` below its centre.
                for destino in ([380, 240], [330, 210], [250, 150]):
                    px, py = self.en_ventana(*destino)
                    raya('mueve', px, py + desvio)
                    espera(d, lambda: estado(d)['p1'] == destino, f'P1 está en {estado(d)["p1"]}, no en {destino}')
                raya('suelta', px, py + desvio)
                self.assertEqual(estado(d)['p1'], [250, 150])
                self.assertEqual(estado(d)['veredicto'], 'parte')
                # The edit box shows the point's new numbers.
                self.assertEqual([d.find_element('id', i).get_attribute('value') for i in ('punto-x', 'punto-y')],
                                 ['250', '150'])
                self.assertEqual(estado(d)['historia'], e['historia'] + 1)

    def test_un_toque_solo_elige(self):
        # A finger on P0 that moves less than the threshold picks P0 for the
        # edit box and leaves it where it was; past it, P0 follows.
        d = self.d
        p0 = estado(d)['p0']
        x, y = self.en_ventana(*p0)
        toca(d, 'touchStart', {0: (x, y)})
        toca(d, 'touchMove', {0: (x + UMBRAL_DEDO - 3, y)})
        toca(d, 'touchEnd', {})
        espera(d, lambda: d.find_element('id', 'punto').get_attribute('value') == 'P0', 'no se eligió P0')
        self.assertEqual(estado(d)['p0'], p0)
        toca(d, 'touchStart', {0: (x, y)})
        toca(d, 'touchMove', {0: (x + 2 * UMBRAL_DEDO, y)})
        espera(d, lambda: estado(d)['p0'] != p0, 'P0 no siguió al dedo')
        toca(d, 'touchEnd', {})
        sx, sy = self.en_ventana(*estado(d)['p0'])
        self.assertLessEqual(abs(sx - (x + 2 * UMBRAL_DEDO)), 1)
        self.assertLessEqual(abs(y - DESVIO_DEDO - sy), 1)

    def pulsa(self, tipo, x, y):
        """Presses a pointer of kind tipo at window point (x, y); the function
        that moves it ('mueve') and lets it go ('suelta')."""
        d = self.d
        if tipo == 'touch':
            toca(d, 'touchStart', {0: (x, y)})

            def raya(que, x, y):
                toca(d, 'touchMove' if que == 'mueve' else 'touchEnd', {0: (x, y)} if que == 'mueve' else {})
            return raya

        def raton(evento, x, y, botones):
            d.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': evento, 'x': x, 'y': y, 'button': 'left',
                                                           'buttons': botones, 'clickCount': 1, 'pointerType': tipo})
        raton('mouseMoved', x, y, 0)
        raton('mousePressed', x, y, 1)

        def raya(que, x, y):
            if que == 'mueve':
                raton('mouseMoved', x, y, 1)
            else:
                raton('mouseReleased', x, y, 0)
        return raya


if __name__ == '__main__':
    unittest.main()
