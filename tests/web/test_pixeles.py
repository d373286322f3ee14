"""The page's canvas, as the browser shows it in a screenshot, against the
picture recorta draws for the same case: at the program's scale every pixel
of the view equals the canvas region recorta saves (recorta's PNG holds the
working palette's colours, the 3-3-2 cube, which the page draws with), and at
a higher scale each canvas pixel is a square of equal screen pixels. While
stepping, the normal arrow stands where the core puts the edge's midpoint.
"""
import io
import os
import unittest

from PIL import Image

from navegador import CasoNavegador, EJEMPLOS, ejecuta_recorta

# The page's colours for recorta's: the same palette entries, so the map is
# the identity. A colour of recorta's picture outside it fails the test.
COLORES = {
    (0, 0, 0): (0, 0, 0),            # clear
    (36, 36, 85): (36, 36, 85),      # grid, makecol(51, 51, 51)
    (0, 255, 85): (0, 255, 85),      # outline
    (255, 0, 0): (255, 0, 0),        # midpoint crosses
    (255, 73, 255): (255, 73, 255),  # outside parts
    (255, 255, 85): (255, 255, 85),  # inside part
    (0, 73, 255): (0, 73, 255),      # a miss
}
CIAN = (0, 255, 255)      # the normal's arrow, as the palette shows it


class PixelesComoRecorta(CasoNavegador):

    def vista(self):
        """The canvas's content as the screenshot shows it (PIL image, RGB)."""
        caja = self.d.execute_script('''
            const c = document.getElementById('lienzo'), r = c.getBoundingClientRect();
            return [r.left + c.clientLeft, r.top + c.clientTop, c.width, c.height];''')
        x, y, ancho, alto = (int(round(v)) for v in caja)
        foto = Image.open(io.BytesIO(self.d.get_screenshot_as_png())).convert('RGB')
        return foto.crop((x, y, x + ancho, y + alto))

    def prepara(self, ejemplo, escala, dx, dy):
        self.d.execute_script('''
            document.getElementById('rotulos').checked = false;
            window.volunt2.cargaEjemplo(arguments[0]);
            window.volunt2.irAPaso(window.volunt2.estado().ultimoPaso);
            window.volunt2.fijaVista(arguments[1], arguments[2], arguments[3]);''', ejemplo, escala, dx, dy)
        e = self.d.execute_script('return window.volunt2.estado()')
        self.assertEqual((e['nombre'], e['escala'], e['despX'], e['despY']), (ejemplo, escala, dx, dy))

    def imagen_recorta(self, fichero, dx, dy, ancho, alto):
        salida = os.path.join(self.temporal, 'recorta.png')
        estado, _, errores = ejecuta_recorta('--imagen', salida, '--recorte', str(dx), str(dy), str(ancho),
                                             str(alto), fichero)
        self.assertEqual(estado, 0, errores)
        return Image.open(salida).convert('RGB')

    def compara(self, ejemplo, escala, dx, dy, fichero=None):
        """The view against recorta's picture of `fichero` (the sample file
        when not given); with a file the page's case is left as it is."""
        if fichero is None:
            self.prepara(ejemplo, escala, dx, dy)
            fichero = os.path.join(EJEMPLOS, ejemplo)
        vista = self.vista()
        ancho, alto = vista.size[0] // escala, vista.size[1] // escala
        ref = self.imagen_recorta(fichero, dx, dy, ancho, alto)
        pv, pr = vista.load(), ref.load()
        distintos = []
        colores_vistos = set()
        for y in range(alto * escala):
            for x in range(ancho * escala):
                esperado = COLORES.get(pr[x // escala, y // escala])
                self.assertIsNotNone(esperado, f'color {pr[x // escala, y // escala]} de recorta sin pareja')
                colores_vistos.add(esperado)
                if pv[x, y] != esperado and len(distintos) < 10:
                    distintos.append(((x, y), pv[x, y], esperado))
        self.assertEqual(distintos, [], f'{ejemplo} a {escala}x desde ({dx}, {dy})')
        return colores_vistos

    def test_escala_del_programa(self):
        # A cut, a miss, a segment inside, a vertex on a side; and the 499-edge
        # polygon seen from a scrolled view.
        vistos = set()
        for ejemplo, dx, dy in (('cuadrado.txt', 0, 0), ('fuera.txt', 0, 0), ('dentro.txt', 40, 60),
                                ('alineados.txt', 0, 0), ('triangulo.txt', 0, 0), ('circulo.txt', 700, 400)):
            with self.subTest(ejemplo=ejemplo):
                vistos |= self.compara(ejemplo, 1, dx, dy)
        # Every colour of the program was compared somewhere.
        self.assertEqual(vistos, set(COLORES.values()))

    def test_escala_mayor(self):
        self.compara('cuadrado.txt', 2, 30, 80)
        self.compara('triangulo.txt', 4, 200, 150)

    def test_extremos_lejanos(self):
        # Ends far beyond 2^20 pixels: the program cuts such lines to a square
        # about the origin before the library walks them, and so does the page
        # (a segment through the square, and one that misses it, both ways).
        for nombre, extremos, dentro, colores in (
                ('lejos_cruza.txt', '-3000000 150 2999999 251', 1, {(255, 73, 255), (255, 255, 85)}),
                ('lejos_fuera.txt', '4000000 4000700 -4000000 -3999500', 0, {(0, 73, 255)})):
            with self.subTest(caso=nombre):
                ruta = os.path.join(self.temporal, nombre)
                contenido = '5\n100 100\n300 100\n300 300\n100 300\n100 100\n' + \
                            extremos.split()[0] + ' ' + extremos.split()[1] + '\n' + \
                            extremos.split()[2] + ' ' + extremos.split()[3] + '\n'
                with open(ruta, 'w') as f:
                    f.write(contenido)
                self.d.execute_script('''
                    document.getElementById('rotulos').checked = false;
                    window.volunt2.cargaTexto(arguments[0], arguments[1]);
                    window.volunt2.irAPaso(window.volunt2.estado().ultimoPaso);
                    window.volunt2.fijaVista(1, 0, 0);''', nombre, contenido)
                e = self.d.execute_script('return window.volunt2.estado()')
                self.assertEqual((e['nombre'], e['dentro']), (nombre, dentro))
                # The segment's colours are on the view: the far lines were drawn.
                self.assertLessEqual(colores, self.compara(None, 1, 0, 0, fichero=ruta))

    def test_tras_editar(self):
        # Each move draws again only where the drawing changed; after a run of
        # moves (the segment across sides, a vertex, a step and back) the view
        # is still recorta's picture of the edited case.
        self.prepara('cuadrado.txt', 1, 0, 0)
        self.d.execute_script('''
            const v = window.volunt2;
            for (const [x, y] of [[380, 240], [250, 150], [80, 150], [150, 330], [420, 120]]) {
               v.arrastra('P1', x, y);
               v.dibujaYa();
            }
            v.arrastra(2, 320, 310); v.dibujaYa();
            v.arrastra('P0', 30, 260); v.dibujaYa();
            v.irAPaso(2); v.dibujaYa();
            v.irAPaso(v.estado().ultimoPaso); v.dibujaYa();''')
        ruta = os.path.join(self.temporal, 'editado.txt')
        with open(ruta, 'w') as f:
            f.write(self.d.execute_script('return window.volunt2.textoCaso()'))
        self.assertEqual(self.d.execute_script('return window.volunt2.estado().dentro'), 1)
        self.compara(None, 1, 0, 0, fichero=ruta)

    def test_flecha_de_la_normal(self):
        # Edge 0 of the square, (100, 100) to (300, 100): midpoint (200, 100),
        # inward normal straight down. The arrow covers the screen pixels
        # below the midpoint's pixel, and nothing cyan lies above the edge.
        self.prepara('cuadrado.txt', 1, 0, 0)
        self.d.execute_script('window.volunt2.irAPaso(1); window.volunt2.dibujaYa();')
        e = self.d.execute_script('return window.volunt2.estado()')
        self.assertEqual(e['aristas'][0]['M'], ['200', '100'])
        v = self.vista().load()
        for d in (10, 20, 30):
            self.assertEqual(v[200, 100 + d], CIAN, f'{d} píxeles bajo el punto medio')
            self.assertNotEqual(v[200, 100 - d], CIAN, f'{d} píxeles sobre el punto medio')


if __name__ == '__main__':
    unittest.main()
