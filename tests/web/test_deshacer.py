"""The undo and redo keys in headless Chromium: Ctrl+Z, Ctrl+Y and
Ctrl+Shift+Z (Cmd on a Mac; on a Cyrillic layout the key in Z's place)
undo and redo the case wherever the focus is (a button, the canvas, the
page's body, a box, a menu), but in a coordinate field being edited, where
Ctrl+Z and Ctrl+Shift+Z are the field's own: they take back what was typed
in it, and the case follows the field, with no step of the case's history
undone.
"""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from navegador import CasoNavegador, estado

ANTES, DESPUES = [400, 250], [410, 260]   # P1 of the square, and where an edit puts it

# Where the focus is: an element's id, or None for the page's body.
FOCOS = ['encuadrar', 'siguiente', 'lienzo', None, 'rotulos', 'ejemplos']
# (keys, modifiers held, the key, whether they undo: else they redo)
ATAJOS = [
    ('Ctrl+Z', (Keys.CONTROL,), 'z', True),
    ('Ctrl+Y', (Keys.CONTROL,), 'y', False),
    ('Ctrl+Mayús+Z', (Keys.CONTROL, Keys.SHIFT), 'z', False),
    ('Cmd+Z', (Keys.META,), 'z', True),
    ('Cmd+Mayús+Z', (Keys.META, Keys.SHIFT), 'z', False),
]
# The DevTools protocol's modifier bits.
CTRL = 2


class Deshacer(CasoNavegador):

    def pulsa(self, modificadores, tecla):
        a = ActionChains(self.d)
        for m in modificadores:
            a.key_down(m)
        a.send_keys(tecla)
        for m in reversed(modificadores):
            a.key_up(m)
        a.perform()

    def enfoca(self, ident):
        d = self.d
        if ident is None:
            d.execute_script('document.activeElement.blur()')
            self.assertEqual(d.execute_script('return document.activeElement.tagName'), 'BODY')
        else:
            d.execute_script('document.getElementById(arguments[0]).focus()', ident)
            self.assertEqual(d.execute_script('return document.activeElement.id'), ident)

    def p1(self):
        return estado(self.d)['p1']

    def prepara(self, deshace):
        """The square with P1 moved: one step to undo, or, undone, one to redo."""
        d = self.d
        d.execute_script('window.volunt2.cargaEjemplo("cuadrado.txt"); window.volunt2.irAPaso(1);'
                         'window.volunt2.mueve("P1", arguments[0], arguments[1]);', *DESPUES)
        if not deshace:
            d.find_element(By.ID, 'deshacer').click()
            self.espera(lambda: self.p1() == ANTES, '«Deshacer» no devolvió P1')

    def test_fuera_de_un_campo(self):
        for foco in FOCOS:
            for nombre, modificadores, tecla, deshace in ATAJOS:
                with self.subTest(foco=foco, teclas=nombre):
                    self.prepara(deshace)
                    e = estado(self.d)
                    self.enfoca(foco)
                    self.pulsa(modificadores, tecla)
                    esperado = ANTES if deshace else DESPUES
                    self.espera(lambda: self.p1() == esperado, f'{nombre} no llevó P1 a {esperado}')
                    despues = estado(self.d)
                    self.assertEqual((despues['historia'], despues['futuro']),
                                     (e['historia'] - 1, e['futuro'] + 1) if deshace else
                                     (e['historia'] + 1, e['futuro'] - 1))
                    # The key did nothing else: the step and the box stay.
                    self.assertEqual(despues['paso'], 1)
                    self.assertTrue(self.d.find_element(By.ID, 'rotulos').is_selected())

    def test_otra_disposicion_del_teclado(self):
        # A Cyrillic layout writes "я" on Z's key: Ctrl with it undoes too.
        self.prepara(True)
        self.enfoca('encuadrar')
        for tipo in ('rawKeyDown', 'keyUp'):
            self.d.execute_cdp_cmd('Input.dispatchKeyEvent', {'type': tipo, 'modifiers': CTRL, 'key': 'я',
                                                              'code': 'KeyZ', 'windowsVirtualKeyCode': 90})
        self.espera(lambda: self.p1() == ANTES, 'Ctrl+я no deshizo')

    def test_en_un_campo_de_coordenadas(self):
        d = self.d
        self.prepara(True)
        historia = estado(d)['historia']
        campo = d.find_element(By.ID, 'punto-x')
        self.assertEqual(campo.get_attribute('value'), str(DESPUES[0]))
        campo.click()
        self.pulsa((Keys.CONTROL,), 'a')
        self.pulsa((), '7')
        self.espera(lambda: self.p1() == [7, DESPUES[1]], 'el campo no movió P1')
        # The field's own undo: its text back, and P1 with it, as an edit of
        # the field (one step more), not an undo of the case.
        self.pulsa((Keys.CONTROL,), 'z')
        self.espera(lambda: campo.get_attribute('value') == str(DESPUES[0]), 'Ctrl+Z no deshizo lo escrito')
        self.espera(lambda: self.p1() == DESPUES, f'P1 no siguió al campo: {self.p1()}')
        self.assertEqual((estado(d)['historia'], estado(d)['futuro']), (historia + 2, 0))
        self.pulsa((Keys.CONTROL, Keys.SHIFT), 'z')
        self.espera(lambda: campo.get_attribute('value') == '7', 'Ctrl+Mayús+Z no rehízo lo escrito')
        self.espera(lambda: self.p1() == [7, DESPUES[1]], f'P1 no siguió al campo: {self.p1()}')
        self.assertEqual(estado(d)['futuro'], 0)
        # Out of the field, the same key undoes the case's last step.
        self.enfoca('encuadrar')
        self.pulsa((Keys.CONTROL,), 'z')
        self.espera(lambda: self.p1() == DESPUES, 'Ctrl+Z fuera del campo no deshizo')
        self.assertEqual(estado(d)['futuro'], 1)


if __name__ == '__main__':
    import unittest
    unittest.main()
