"""Presenting on the page, in headless Chromium: "Encuadrar" (and the key F)
brings the polygon and the segment whole into view at the largest scale
that fits, from any scroll and scale; "Reproducir" steps on its own up to
the verdict and stops there, and with practice on it waits at a question
until it is answered; the step chosen stays through an edit that passes
through a concave state.
"""
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from navegador import CasoNavegador, estado

ESCALAS = [8, 4, 2, 1, 0.5, 0.25]


class Presentar(CasoNavegador):

    def en_vista(self):
        """Whether every vertex and endpoint shows inside the canvas."""
        return self.d.execute_script('''
            const v = window.volunt2, e = v.estado(), c = document.getElementById('lienzo');
            const puntos = e.lista.concat([e.p0, e.p1]);
            return puntos.every(([x, y]) => {
               const [sx, sy] = v.aPantalla(x, y);
               return sx >= 0 && sy >= 0 && sx < c.width && sy < c.height;
            });''')

    def test_encuadrar(self):
        d = self.d
        for ejemplo, forma in (('triangulo.txt', 'boton'), ('dentro.txt', 'tecla'), ('circulo.txt', 'boton')):
            with self.subTest(ejemplo=ejemplo):
                d.execute_script('window.volunt2.cargaEjemplo(arguments[0]); window.volunt2.fijaVista(4, 1700, 1700);',
                                 ejemplo)
                self.assertFalse(self.en_vista())
                if forma == 'boton':
                    d.find_element(By.ID, 'encuadrar').click()
                else:
                    d.find_element(By.ID, 'lienzo').send_keys('f')
                self.espera(self.en_vista, f'{ejemplo} no quedó a la vista')
                # Fitting again changes nothing (the scale chosen is the
                # core's, checked by test_lamina).
                e = estado(d)
                d.execute_script('window.volunt2.encuadra()')
                despues = estado(d)
                self.assertEqual((despues['escala'], despues['despX'], despues['despY']),
                                 (e['escala'], e['despX'], e['despY']))
                self.assertIn(e['escala'], ESCALAS)

    def test_los_botones_de_escala_guardan_el_caso(self):
        # "+" and "−" about the case's middle while it is in view: the box of
        # the square and its segment, middle (225, 200), stays where it was.
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt"); window.volunt2.fijaVista(1, 0, 0);')
        antes = d.execute_script('return window.volunt2.aPantalla(225, 200)')
        for boton, escala in (('acercar', 2), ('acercar', 4), ('alejar', 2)):
            d.find_element(By.ID, boton).click()
            self.espera(lambda: estado(d)['escala'] == escala, f'«{boton}» no llevó a {escala}x')
            ahora = d.execute_script('return window.volunt2.aPantalla(225, 200)')
            self.assertLessEqual(abs(ahora[0] - antes[0]), escala, (boton, escala, antes, ahora))
            self.assertLessEqual(abs(ahora[1] - antes[1]), escala, (boton, escala, antes, ahora))

    def test_reproducir(self):
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt"); window.volunt2.irAPaso(0);')
        d.find_element(By.CSS_SELECTOR, '#ritmo option[value="500"]').click()
        boton = d.find_element(By.ID, 'reproducir')
        boton.click()
        self.assertEqual(boton.text, 'Parar')
        vistos = set()

        def al_final():
            vistos.add(estado(d)['paso'])
            return estado(d)['paso'] == estado(d)['ultimoPaso'] and boton.text == 'Reproducir'
        self.espera(al_final, 'la reproducción no llegó al veredicto')
        self.assertGreaterEqual(len(vistos), 3)   # it went through the steps
        # With practice on it waits at the first question.
        d.find_element(By.ID, 'practicar').click()
        d.execute_script('window.volunt2.irAPaso(0)')
        boton.click()
        self.espera(lambda: estado(d)['paso'] == 1, 'no llegó a la arista 0')
        self.assertEqual(boton.text, 'Parar')
        d.find_element(By.CSS_SELECTOR, '#practica-opciones button[data-respuesta="entra"]').click()
        self.assertEqual(estado(d)['paso'], 1)   # held at the open question
        for t in ('-2', '0'):
            campo = d.find_element(By.ID, 'practica-respuesta')
            campo.send_keys(t + Keys.ENTER)
        self.espera(lambda: estado(d)['paso'] == 2, 'no siguió tras contestar')
        boton.click()
        self.assertEqual(boton.text, 'Reproducir')

    def test_el_paso_se_queda_tras_un_estado_concavo(self):
        # A vertex dragged until the outline is concave (one step only) and
        # back: the step chosen comes back; a step chosen anew is kept.
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt"); window.volunt2.irAPaso(4);')
        d.execute_script('window.volunt2.mueve(1, 200, 250)')
        self.assertEqual((estado(d)['convexo'], estado(d)['paso']), (0, 0))
        d.execute_script('window.volunt2.arrastra(1, 310, 90)')
        self.assertEqual((estado(d)['convexo'], estado(d)['paso']), (1, 4))
        d.execute_script('window.volunt2.irAPaso(2); window.volunt2.mueve("P1", 390, 250)')
        self.assertEqual(estado(d)['paso'], 2)


if __name__ == '__main__':
    import unittest
    unittest.main()
