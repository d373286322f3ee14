"""Practice on the page, as a student uses it in headless Chromium: with
"Practicar" on, each step asks before it shows; a wrong answer is told at
once with the lesson's reason, a right one moves on; the hint gives the
formula with the numbers; "Ver el paso" shows it; the score counts the
first-try answers; the view and the t strip keep the step's answers hidden
until then; an edit of the case starts again; by keyboard alone; and the
answer field fits a phone's screen.
"""
import hashlib

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from navegador import CasoNavegador, abre_navegador, abre_pagina, estado


class Practica(CasoNavegador):

    def practica(self):
        return self.d.execute_script('return window.volunt2.practica()')

    def pregunta(self):
        return self.d.find_element(By.ID, 'practica-pregunta').text

    def correccion(self):
        e = self.d.find_element(By.ID, 'practica-correccion')
        return e.text, e.get_attribute('class')

    def elige(self, ficha):
        self.d.find_element(By.CSS_SELECTOR, f'#practica-opciones button[data-respuesta="{ficha}"]').click()

    def escribe(self, texto):
        campo = self.d.find_element(By.ID, 'practica-respuesta')
        self.espera(lambda: campo.is_displayed(), 'el campo de la respuesta no aparece')
        campo.clear()
        campo.send_keys(texto + Keys.ENTER)

    def lineas(self):
        return self.d.execute_script(
            "return [...document.querySelectorAll('#detalle .linea')].map((l) => l.textContent)")

    def marcas_en_la_tira(self):
        return self.d.execute_script("return document.querySelectorAll('#tira .marca-t').length")

    def vista(self):
        """A digest of the view as drawn now (the page draws on the next
        frame: drawn at once here)."""
        datos = self.d.execute_script(
            "window.volunt2.dibujaYa(); return document.getElementById('lienzo').toDataURL()")
        return hashlib.sha256(datos.encode()).hexdigest()

    def test_una_sesion_en_el_cuadrado(self):
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt")')
        self.espera(lambda: estado(d)['nombre'] == 'cuadrado.txt')
        # Edge 1's step as it shows without practice: its tick of t1 = 5/7
        # lies on the view (edge 0's, t0 = -2, does not).
        d.execute_script('window.volunt2.irAPaso(2)')
        arista1 = self.vista()
        d.find_element(By.ID, 'inicio').click()
        d.find_element(By.ID, 'siguiente').click()
        d.find_element(By.ID, 'practicar').click()
        self.assertTrue(d.find_element(By.ID, 'practica').is_displayed())

        # Edge 0: the question first; the step's lines, its tick and its
        # mark on the strip wait.
        self.assertIn('arista 0', self.pregunta())
        self.assertEqual(self.lineas(), [])
        self.assertEqual(self.marcas_en_la_tira(), 0)
        self.elige('sale')
        texto, clase = self.correccion()
        self.assertEqual(clase, 'mal')
        self.assertIn('D·n = 50 > 0: potencialmente entrante, no potencialmente saliente', texto)
        self.elige('entra')
        self.assertEqual(self.correccion()[1], 'bien')
        self.assertEqual(self.pregunta(), 't0 =')
        # The field takes the keyboard at once: typed and Enter.
        self.assertEqual(d.switch_to.active_element.get_attribute('id'), 'practica-respuesta')
        d.switch_to.active_element.send_keys('2' + Keys.ENTER)
        self.assertIn('-(100)/(50) = -2', self.correccion()[0])
        self.escribe('-4/2')
        self.assertEqual(self.pregunta(), 'tE nuevo =')
        self.escribe('0')
        # Answered: the step shows, as without practice.
        self.assertEqual(self.pregunta(), 'Paso resuelto.')
        self.assertGreater(len(self.lineas()), 3)
        self.assertEqual(self.marcas_en_la_tira(), 1)
        self.assertEqual(self.practica()['puntos'], {'a': 1, 'n': 3})

        # Edge 1: its tick waits for the answers; the hint, then "Ver el
        # paso" for the rest, and the step shows as without practice.
        d.find_element(By.ID, 'siguiente').click()
        self.assertNotEqual(self.vista(), arista1)
        self.assertEqual(self.marcas_en_la_tira(), 1)
        self.elige('sale')
        d.find_element(By.ID, 'practica-pista').click()
        self.assertIn('-(250)/(-350)', d.find_element(By.ID, 'practica-pista-texto').text)
        self.escribe('0.71')
        self.assertIn('redondeado a 2 cifras', self.correccion()[0])
        d.find_element(By.ID, 'practica-ver').click()
        self.assertGreater(len(self.lineas()), 3)
        self.assertEqual(self.vista(), arista1)
        self.assertEqual(self.marcas_en_la_tira(), 2)
        self.assertEqual(self.practica()['puntos'], {'a': 3, 'n': 6})

        # The verdict: what is inside, then PE and PL in pixels.
        d.find_element(By.ID, 'final').click()
        self.assertEqual(self.lineas(), [])
        self.assertEqual(d.find_element(By.ID, 'veredicto').text, '')
        self.elige('parte')
        self.escribe('100, 208')
        self.assertIn('1450/7', self.correccion()[0])
        self.escribe('(100, 207)')
        self.escribe('300 235')
        self.assertIn('de PE a PL', d.find_element(By.ID, 'veredicto').text)
        self.assertEqual(self.practica()['puntos'], {'a': 5, 'n': 9})

        # An edit is another case: the practice starts again.
        d.execute_script('window.volunt2.mueve("P1", 420, 250)')
        self.espera(lambda: self.practica()['puntos'] == {'a': 0, 'n': 0}, 'la práctica no empezó de nuevo')
        self.assertEqual(self.lineas(), [])

    def test_lo_que_no_se_entiende_no_cuenta(self):
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt")')
        self.espera(lambda: estado(d)['nombre'] == 'cuadrado.txt')
        d.find_element(By.ID, 'practicar').click()
        d.execute_script('window.volunt2.irAPaso(2)')
        self.elige('sale')
        for basura in ('cinco séptimos', '5/0', '0.7.1'):
            self.escribe(basura)
            self.assertIn('No se entiende', self.correccion()[0])
        self.escribe('5/7')
        # Unreadable answers are no tries: t was right at the first.
        self.escribe('5/7')
        self.assertEqual(self.practica()['puntos'], {'a': 3, 'n': 3})


class PracticaEnUnTelefono(CasoNavegador):
    ANCHO, ALTO = 390, 844

    def test_el_campo_cabe(self):
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt")')
        self.espera(lambda: estado(d)['nombre'] == 'cuadrado.txt')
        d.find_element(By.ID, 'practicar').click()
        d.execute_script('window.volunt2.irAPaso(1)')
        d.find_element(By.CSS_SELECTOR, '#practica-opciones button[data-respuesta="entra"]').click()
        caja = d.execute_script('''
            const f = document.getElementById('practica-respuesta');
            f.scrollIntoView();
            const r = f.getBoundingClientRect(), b = document.getElementById('practica-comprobar').getBoundingClientRect();
            return [r.left, r.right, r.height, b.right, document.documentElement.scrollWidth];''')
        izquierda, derecha, alto, boton, ancho = caja
        self.assertGreaterEqual(izquierda, 0)
        self.assertLessEqual(max(derecha, boton), 390)
        self.assertLessEqual(ancho, 390)
        self.assertGreaterEqual(alto, 36)   # a finger's height


if __name__ == '__main__':
    import unittest
    unittest.main()
