"""A lesson shared by its address, in headless Chromium: the page keeps the
case, the step, the view, practice mode and the text scale in the fragment; opening that
address in a fresh page restores them; "Copiar enlace" hands the link over;
a malformed or hostile fragment opens the default sample with a box that
says why, and the page goes on working.
"""
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from navegador import PAGINA, CasoNavegador, estado


class Enlace(CasoNavegador):

    def abre(self, fragmento):
        self.d.get('file://' + PAGINA + '#' + fragmento)
        self.espera(lambda: self.d.execute_script('return window.volunt2 && window.volunt2.listo'),
                    'la página no terminó de cargar')

    def caja_de_error(self):
        caja = self.d.find_element(By.ID, 'error')
        return caja.is_displayed(), self.d.find_element(By.ID, 'error-texto').text

    def test_ida_y_vuelta(self):
        d = self.d
        d.execute_script('''
            const v = window.volunt2;
            v.cargaEjemplo('triangulo.txt');
            v.mueve('P1', 410, 190);
            v.irAPaso(3);
            v.fijaVista(2, 30, 40);''')
        d.find_element(By.ID, 'practicar').click()
        d.find_element(By.ID, 'texto-doble').click()
        antes = estado(d)
        self.espera(lambda: 'practica=1&texto=2' in d.execute_script('return location.hash'),
                    'la dirección no se puso al día')
        enlace = d.current_url
        # A fresh page on that address: the same case, step and view.
        d.get('about:blank')
        d.get(enlace)
        self.espera(lambda: d.execute_script('return window.volunt2 && window.volunt2.listo'))
        despues = estado(d)
        for clave in ('lista', 'p0', 'p1', 'paso', 'escala', 'despX', 'despY', 'texto'):
            self.assertEqual(despues[clave], antes[clave], clave)
        self.assertEqual(despues['texto'], 2)
        self.assertTrue(d.find_element(By.ID, 'texto-doble').is_selected())
        self.assertTrue(d.execute_script('return document.body.classList.contains("texto-doble")'))
        self.assertEqual(despues['p1'], [410, 190])
        self.assertTrue(d.execute_script('return window.volunt2.practica().activa'))
        self.assertTrue(d.find_element(By.ID, 'practicar').is_selected())
        self.assertFalse(self.caja_de_error()[0])

    def test_la_direccion_sigue_a_la_vista(self):
        # The view's scale and offset in the address follow the buttons, the
        # keys and Shift with the arrows, not only drags.
        d = self.d
        d.execute_script('window.volunt2.fijaVista(1, 100, 100);')

        def en_la_direccion():
            e = estado(d)
            f = f'escala={e["escala"]}&desp={e["despX"]},{e["despY"]}'
            return f in d.execute_script('return location.hash') and f
        self.espera(en_la_direccion, 'la dirección no tiene la vista fijada')
        d.find_element(By.ID, 'acercar').click()
        self.assertEqual(estado(d)['escala'], 2)
        self.espera(en_la_direccion, 'la dirección no siguió a «Acercar»')
        lienzo = d.find_element(By.ID, 'lienzo')
        lienzo.click()
        antes = estado(d)
        lienzo.send_keys(Keys.SHIFT, Keys.ARROW_RIGHT)
        self.assertNotEqual(estado(d)['despX'], antes['despX'])
        self.espera(en_la_direccion, 'la dirección no siguió a Mayúsculas y la flecha')
        lienzo.send_keys('-')
        self.assertEqual(estado(d)['escala'], 1)
        self.espera(en_la_direccion, 'la dirección no siguió a la tecla -')

    def test_un_ejercicio_por_su_codigo(self):
        # "#ejercicio=familia-N" opens the exercise the core makes of it, the
        # same as "Nuevo ejercicio" gives under that code.
        d = self.d
        d.find_element(By.CSS_SELECTOR, '#familia option[value="por_vertice"]').click()
        d.find_element(By.ID, 'nuevo-ejercicio').click()
        e = estado(d)
        familia, numero = e['nombre'].split('-')
        self.assertEqual(familia, 'por_vertice')
        self.assertTrue(numero.isdigit())
        self.abre('ejercicio=' + e['nombre'])
        otro = estado(d)
        self.assertEqual((otro['nombre'], otro['lista'], otro['p0'], otro['p1']),
                         (e['nombre'], e['lista'], e['p0'], e['p1']))
        self.assertFalse(self.caja_de_error()[0])
        # "cualquiera" names the family it took.
        d.find_element(By.CSS_SELECTOR, '#familia option[value="cualquiera"]').click()
        d.find_element(By.ID, 'nuevo-ejercicio').click()
        self.assertNotIn('cualquiera', estado(d)['nombre'])

    def test_copiar_enlace(self):
        d = self.d
        d.execute_script("window.volunt2.irAPaso(2)")
        d.find_element(By.ID, 'copiar-enlace').click()
        self.espera(lambda: d.find_element(By.ID, 'enlace-copiado').text != '', 'no dice nada del enlace')
        campo = d.find_element(By.ID, 'enlace-texto')
        if campo.is_displayed():   # no clipboard for a page opened from disk
            self.assertIn('#caso=', campo.get_attribute('value'))
            self.assertIn('paso=2', campo.get_attribute('value'))
        self.assertIn('paso=2', d.current_url)

    def test_un_enlace_nuevo_tras_una_edicion(self):
        # A new link while the page's own address update is still due: the
        # update landing first (the address rewritten before the hashchange
        # is handled) must not swallow the link.
        d = self.d
        d.execute_script('''
            const v = window.volunt2;
            v.mueve('P1', 410, 190);
            location.hash = '#ejercicio=cruza-5';
            history.replaceState(null, '', '#' + fragmentoActual());   // what the update writes''')
        self.espera(lambda: 'cruza-5' in estado(d)['nombre'], 'no se abrió el enlace nuevo')

    def test_fragmentos_que_no_valen(self):
        malos = [
            ('caso=1,2,3', 'el caso no trae'),
            ('caso=<script>alert(1)</script>', 'lista de enteros'),
            ('caso=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E', 'lista de enteros'),
            ('caso=' + '1,' * 12000 + '1', 'demasiado largo'),
            ('caso=5,100,100,300,100,300,300,100,300,100,100,50,200,99999999999,250', 'lista de enteros'),
            ('caso=5,100,100,300,100,300,300,100,300,100,100,50,200,4000000000,250', 'demasiado grande'),
            ('paso=-5', 'el paso'),
            ('escala=1e9', 'la escala'),
            ('desp=NaN,1', 'desplazamiento'),
            ('texto=3', 'el texto ha de ser 1 o 2'),
            ('texto=2x', 'el texto ha de ser 1 o 2'),
            ('zzz=1', 'no se entiende'),
            ('ejercicio=nada-5', 'no es el c'),
            ('ejercicio=cruza-5%3Cb%3E', 'un código como'),
        ]
        for fragmento, dice in malos:
            with self.subTest(fragmento=fragmento[:60]):
                self.abre(fragmento)
                # The page reads a new fragment of the same page on its
                # hashchange, after the navigation has returned.
                self.espera(lambda: self.caja_de_error()[0], f'no salió la caja de error con {fragmento[:60]}')
                self.assertIn(dice, self.caja_de_error()[1])
                # Nothing of the fragment ran or was put on the page as markup.
                self.assertEqual(self.d.find_elements(By.CSS_SELECTOR, '#error-texto *'), [])
                e = estado(self.d)
                self.assertEqual(e['nombre'], 'cuadrado.txt')
                self.d.find_element(By.ID, 'error-vale').click()
                self.d.execute_script('window.volunt2.irAPaso(1)')
                self.assertEqual(estado(self.d)['paso'], 1)


if __name__ == '__main__':
    import unittest
    unittest.main()
