"""The page's panel and t strip against the lesson's golden table
(tests/lecciones/lecciones.txt, worked out by hand) and against recorta
--json, the lesson's other face: for every case of the table, each step's
lines, decision line and pseudocode line are recorta's; each edge's decision
line carries the table's exact t, tE and tL; the strip shows the t of every
edge met so far with its letter, tE and tL, the candidate interval while it
is open, and a value beyond [0, 1] at that end with its fraction. Also the
case where the floats say "nothing inside" and the exact numbers say a part
is inside, and the sample dentro.txt, where nothing is outside.
"""
import os
import re
import sys
import unittest
from collections import Counter
from fractions import Fraction

import casos
from navegador import CasoNavegador, EJEMPLOS, RAIZ, estado

sys.path.insert(0, os.path.join(os.path.abspath(RAIZ), 'tests', 'lecciones'))
import tabla  # noqa: E402

# What the panel, the pseudocode and the strip show, read from the page.
GUION_VISTA = '''
const v = window.volunt2, e = v.estado();
const lineas = [...document.querySelectorAll('#detalle .linea')];
const items = [...document.querySelectorAll('#pseudocodigo li')];
const tira = document.getElementById('tira');
const caja = (el) => { if (!el) return null; const r = el.getBoundingClientRect(); return [r.left, r.right]; };
// A mark: a letter (a text element of its own) or a group of a tick and a text.
const marca = (g) => {
   if (!g) return null;
   const rotulo = g.tagName === 'text' ? g : g.querySelector('text');
   return {t: g.dataset.t, lado: Number(g.dataset.lado), letra: g.dataset.letra || null,
           texto: rotulo ? rotulo.textContent : null, rotulo: caja(rotulo),
           visible: !rotulo || rotulo.getAttribute('visibility') !== 'hidden',
           linea: caja(g.tagName === 'text' ? g : g.querySelector('line, path'))};
};
return {
   paso: e.paso, ultimoPaso: e.ultimoPaso, veredictoNucleo: e.veredicto, dentro: e.dentro,
   tiraAlDia: tira.dataset.paso === String(e.paso) && tira.dataset.version === String(e.version),
   titulo: document.getElementById('paso').textContent,
   lineas: lineas.map((l) => l.textContent),
   decisiones: lineas.map((l, i) => l.classList.contains('decision') ? i : -1).filter((i) => i >= 0),
   pseudocodigo: items.map((l) => l.textContent),
   marcadas: items.map((l, i) => l.classList.contains('actual') ? i : -1).filter((i) => i >= 0),
   veredicto: document.getElementById('veredicto').textContent,
   marcas: [...tira.querySelectorAll('.marca-t')].map(marca),
   tE: marca(tira.querySelector('#tira-tE')), tL: marca(tira.querySelector('#tira-tL')),
   intervalo: tira.querySelector('#tira-intervalo') !== null,
   mas: [...tira.querySelectorAll('.mas')].map((g) => [Number(g.dataset.lado), g.querySelector('text').textContent]),
   alto: tira.getBoundingClientRect().height,
   caja_intervalo: caja(tira.querySelector('#tira-intervalo')),
   cero: caja(tira.querySelector('#tira-0 line')), uno: caja(tira.querySelector('#tira-1 line'))
};
'''

LETRA = {'entra': 'E', 'sale': 'L'}
FILAS = 3   # rows of values beyond [0, 1] at each end of the strip


def numero(patron_texto):
    """A regular expression for an exact number's text, not a prefix of a
    longer one ("1/7" is not "1/75")."""
    return re.escape(patron_texto) + r'(?![\d/])'


def lado(valor):
    v = Fraction(valor)
    return -1 if v < 0 else (1 if v > 1 else 0)


class Leccion(CasoNavegador):

    def carga(self, nombre, texto):
        self.d.execute_script('''
            window.volunt2.cargaTexto(arguments[0], arguments[1]);
            if (!document.getElementById('error').hidden) document.getElementById('error-vale').click();''',
            nombre, texto)
        self.espera(lambda: estado(self.d)['nombre'] == nombre, f'no se cargó {nombre}')

    def vista_del_paso(self, s):
        """Goes to step s and returns what the page shows there, once the
        strip has been drawn for it and for the case loaded."""
        self.d.execute_script('window.volunt2.irAPaso(arguments[0])', s)
        vista = {}

        def dibujada():
            vista.update(self.d.execute_script(GUION_VISTA))
            return vista['paso'] == s and vista['tiraAlDia']
        self.espera(dibujada, f'la página no llegó al paso {s}')
        return vista

    def compara_con_recorta(self, v, paso_json, d):
        """The panel of one step is recorta's: the lines, the one decision
        line, the pseudocode line marked."""
        self.assertEqual(v['lineas'], paso_json['lineas'])
        self.assertEqual(v['decisiones'], [paso_json['linea_veredicto']])
        self.assertEqual(v['pseudocodigo'], d['pseudocodigo'])
        self.assertEqual(v['marcadas'], [paso_json['pseudocodigo']])

    def comprueba_tira(self, v, vistos, tE, tL, abierto):
        """The strip at a step: one mark for each edge's t met so far, with
        its letter; tE and tL; the interval shaded while open; values beyond
        [0, 1] at that end with their fraction, the others in place. At each
        end the last FILAS values beyond it (tE and tL after the edges' t)
        have a row each, and the older ones are counted in one more row."""
        ocultos, mas = Counter(), []
        for extremo in (-1, 1):
            lista = [('t', letra, t) for letra, t in vistos if lado(t) == extremo]
            lista += [(nombre, None, valor) for nombre, valor in (('tE', tE), ('tL', tL)) if lado(valor) == extremo]
            if len(lista) > FILAS:
                ocultos.update(lista[:-FILAS])
                mas.append([extremo, f'… y {len(lista) - FILAS} más'])
        self.assertEqual(v['mas'], mas)
        esperados = Counter(('t', letra, t) for letra, t in vistos) - ocultos
        self.assertEqual(Counter(('t', m['letra'], m['t']) for m in v['marcas']), esperados)
        # The letters written on [0, 1] cover none of the others.
        cajas = sorted(m['rotulo'] for m in v['marcas'] if m['lado'] == 0 and m['visible'] and m['rotulo'])
        for a, b in zip(cajas, cajas[1:]):
            self.assertLessEqual(a[1], b[0], (a, b))
        for nombre, valor in (('tE', tE), ('tL', tL)):
            if (nombre, None, valor) in ocultos:
                self.assertIsNone(v[nombre])
                v[nombre] = {'t': valor, 'lado': lado(valor), 'texto': None, 'linea': None, 'rotulo': None}
        self.assertEqual(v['intervalo'], abierto)
        x0, x1 = v['cero'][0], v['uno'][0]
        for m in v['marcas'] + [v['tE'], v['tL']]:
            self.assertEqual(m['lado'], lado(m['t']), m)
            if m['texto'] is None:
                continue   # counted at its end
            if m['lado'] < 0:
                self.assertIn(m['t'], m['texto'])
                self.assertLessEqual(m['rotulo'][1], x0, m)
            elif m['lado'] > 0:
                self.assertIn(m['t'], m['texto'])
                self.assertGreaterEqual(m['rotulo'][0], x1, m)
            else:
                centro = (m['linea'][0] + m['linea'][1]) / 2 if m['linea'] else None
                if centro is not None:
                    self.assertAlmostEqual(centro, x0 + (x1 - x0) * float(Fraction(m['t'])), delta=2, msg=m)
        self.assertEqual((v['tE']['t'], v['tL']['t']), (tE, tL))
        # The shaded interval runs from tE to tL, past the end for a value beyond.
        if abierto:
            izquierda, derecha = v['caja_intervalo']
            for valor, borde, fuera in ((tE, izquierda, izquierda < x0), (tL, derecha, derecha > x1 + 1)):
                if lado(valor) == 0:
                    self.assertAlmostEqual(borde, x0 + (x1 - x0) * float(Fraction(valor)), delta=2)
                else:
                    self.assertTrue(fuera, (valor, borde, x0, x1))

    def test_tabla_de_lecciones(self):
        lista = tabla.casos()
        self.assertGreaterEqual(len(lista), 10)
        for caso in lista:
            with self.subTest(caso['nombre']):
                nombre = caso['nombre'] + '.txt'
                texto = tabla.texto_fichero(caso)
                with open(os.path.join(self.temporal, nombre), 'w') as f:
                    f.write(texto)
                d = casos.leccion(self.temporal, nombre)
                self.carga(nombre, texto)
                veredicto = caso['veredicto'].split(':')
                v = self.vista_del_paso(0)
                self.assertEqual(v['veredictoNucleo'], veredicto[0])
                self.assertEqual(v['ultimoPaso'] + 1, len(d['pasos']))
                self.compara_con_recorta(v, d['pasos'][0], d)
                if veredicto[0] == 'no_convexo':
                    self.assertEqual(v['titulo'], 'Polígono no convexo')
                    self.assertIn('El polígono ha de ser convexo.', v['lineas'][v['decisiones'][0]])
                    continue
                self.assertEqual(len(d['pasos']), len(caso['pasos']) + 2)
                self.comprueba_tira(v, [], '0', '1', True)
                vistos = []
                tE_antes, tL_antes, parado = '0', '1', False
                for s, (decision, t, tE, tL) in enumerate(caso['pasos'], start=1):
                    v = self.vista_del_paso(s)
                    self.assertEqual(v['titulo'], f'Arista {s - 1} (paso {s} de {len(caso["pasos"]) + 1})')
                    self.compara_con_recorta(v, d['pasos'][s], d)
                    linea = v['lineas'][v['decisiones'][0]]
                    if decision in ('entra', 'sale'):
                        cota, funcion, antes = ('tE', 'máx', tE_antes) if decision == 'entra' else ('tL', 'mín', tL_antes)
                        despues = tE if decision == 'entra' else tL
                        patron = (rf'; t = -\S+/\S+ = {numero(t)}(?: ≈ [^;]+)?; {cota} = {funcion}\('
                                  rf'{numero(t)}, {numero(antes)}\) = {numero(despues)}$')
                        self.assertRegex(linea, patron)
                        vistos.append((LETRA[decision], t))
                    elif decision == 'paralela_dentro':
                        self.assertIn('D·n = 0: paralelo', linea)
                        self.assertIn('sigue', linea)
                    elif decision == 'paralela_fuera':
                        self.assertIn('D·n = 0: paralelo', linea)
                        self.assertIn('P0 está fuera', linea)
                        parado = True
                    else:
                        self.assertIn('No se examina', linea)
                    # The running interval after the edge, exact, in the line
                    # after the decision (the floats' lines come later).
                    if decision in ('entra', 'sale', 'paralela_dentro'):
                        estado_intervalo = v['lineas'][v['decisiones'][0] + 1]
                        self.assertRegex(estado_intervalo, rf'^tE = {numero(tE)},? (?:[<≥] )?tL = {numero(tL)}:')
                    abierto = not parado and Fraction(tE) < Fraction(tL)
                    self.comprueba_tira(v, vistos, tE, tL, abierto)
                    tE_antes, tL_antes = tE, tL
                # The verdict: its line is recorta's, in the verdict box too.
                final = len(caso['pasos']) + 1
                v = self.vista_del_paso(final)
                self.assertEqual(v['titulo'], f'Final (paso {final} de {final})')
                self.compara_con_recorta(v, d['pasos'][final], d)
                self.assertEqual(v['veredicto'], v['lineas'][v['decisiones'][0]])
                if len(veredicto) > 1:
                    self.assertIn(f'arista {veredicto[1]}', v['veredicto'])
                self.assertEqual(v['dentro'], 1 if caso['PE'] is not None else 0)
                self.comprueba_tira(v, vistos, tE_antes, tL_antes, caso['PE'] is not None)

    def test_flotantes_en_contra(self):
        # The square and P0 = (3876, -3677), P1 = (-3674, 3875): the program's
        # floats put tE >= tL at the last edge, the exact tE = 3777/7552 and
        # tL = 1888/3775 leave a part inside (the table's case). The page
        # follows the exact numbers: the interval stays open at every step and
        # no step says the segment is left outside.
        caso = next(c for c in tabla.casos() if c['nombre'] == 'flotantes_en_contra')
        self.carga('flotantes.txt', tabla.texto_fichero(caso))
        for s in range(len(caso['pasos']) + 2):
            v = self.vista_del_paso(s)
            self.assertTrue(v['intervalo'], f'paso {s}')
            self.assertNotRegex('\n'.join(v['lineas'][:v['decisiones'][0] + 2]), 'queda fuera|nada del segmento')
        self.assertEqual(v['veredictoNucleo'], 'parte')
        self.assertEqual(v['dentro'], 1)
        self.assertIn('tE = 3777/7552 < tL = 1888/3775', v['veredicto'])
        v = self.vista_del_paso(4)
        self.assertIn('tL = mín(1888/3775, 3977/7552) = 1888/3775', v['lineas'][v['decisiones'][0]])

    def test_dentro_sin_nada_fuera(self):
        # dentro.txt lies wholly inside the square: the verdict says so, and
        # says nothing is outside.
        self.d.execute_script('window.volunt2.cargaEjemplo("dentro.txt")')
        self.espera(lambda: estado(self.d)['nombre'] == 'dentro.txt', 'no se cargó dentro.txt')
        d = casos.leccion(EJEMPLOS, 'dentro.txt')
        final = len(d['pasos']) - 1
        v = self.vista_del_paso(final)
        self.compara_con_recorta(v, d['pasos'][final], d)
        self.assertEqual(v['veredictoNucleo'], 'todo')
        self.assertIn('todo el segmento está dentro', v['veredicto'])
        self.assertNotIn('fuera', v['veredicto'])
        self.assertEqual(v['dentro'], 1)
        self.assertEqual((v['tE']['t'], v['tL']['t']), ('0', '1'))
        self.assertTrue(v['intervalo'])

    def test_tira_de_muchas_aristas(self):
        # circulo.txt, 499 edges: at the verdict the strip holds the t of
        # every edge (recorta's exact ones), most of them beyond [0, 1]:
        # those are counted at their end, and the strip stays a strip.
        self.d.execute_script('window.volunt2.cargaEjemplo("circulo.txt")')
        self.espera(lambda: estado(self.d)['nombre'] == 'circulo.txt', 'no se cargó circulo.txt')
        d = casos.leccion(EJEMPLOS, 'circulo.txt')
        vistos = [(LETRA[p['decision']], p['exactos']['t']) for p in d['pasos']
                  if p['tipo'] == 'arista' and p['decision'] in LETRA]
        self.assertGreater(len(vistos), 400)
        v = self.vista_del_paso(len(d['pasos']) - 1)
        self.comprueba_tira(v, vistos, d['veredicto']['tE'], d['veredicto']['tL'], d['veredicto']['dentro'])
        self.assertEqual(len(v['mas']), 2)
        self.assertLess(v['alto'], 200)

    def test_muestras_como_recorta(self):
        # Every convex sample, every step: the panel is recorta's lesson.
        for nombre in ('cuadrado.txt', 'triangulo.txt', 'fuera.txt', 'alineados.txt', 'concavo.txt'):
            with self.subTest(nombre):
                self.d.execute_script('''
                    window.volunt2.cargaEjemplo(arguments[0]);
                    if (!document.getElementById('error').hidden) document.getElementById('error-vale').click();''',
                    nombre)
                self.espera(lambda: estado(self.d)['nombre'] == nombre, f'no se cargó {nombre}')
                d = casos.leccion(EJEMPLOS, nombre)
                self.assertEqual(estado(self.d)['ultimoPaso'] + 1, len(d['pasos']))
                for s, p in enumerate(d['pasos']):
                    self.compara_con_recorta(self.vista_del_paso(s), p, d)


if __name__ == '__main__':
    unittest.main()
