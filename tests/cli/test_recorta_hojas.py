"""recorta --ejercicios: the sheet and its key, read back. Each exercise's
code and file text on the sheet make the same case again (recorta
--ejercicio), the case is of its family by recorta --json, the key's steps,
verdict, tE, tL, PE and PL are those of recorta --json of the exercise's
file, in Markdown and in HTML; the pages fetch nothing; the seed and the
family pick the numbers; what may not be replaced stops the whole sheet.

Usage: python3 -m unittest test_recorta_hojas, with RECORTA naming the tool
(CTest sets it)."""

import html.parser
import json
import os
import re
import shutil
import stat
import subprocess
import tempfile
import unittest

RECORTA = os.environ.get('RECORTA', '')
HOJAS = ['ejercicios.md', 'ejercicios.html', 'soluciones.md', 'soluciones.html']
# The families in their documented order: "cualquiera" takes number N to
# the family N mod 13.
FAMILIAS = ['cruza', 'dentro', 'fuera', 't_negativo', 't_mayor', 'paralelo_dentro', 'paralelo_fuera',
            'sobre_arista', 'toca_vertice', 'por_vertice', 'punto', 'antihorario', 'giro_cero']


def ejecuta(*args, cwd=None):
    return subprocess.run([RECORTA] + list(args), stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                          cwd=cwd, env=dict(os.environ, LC_ALL='C.UTF-8'))


def lee(ruta):
    with open(ruta, encoding='utf-8') as f:
        return f.read()


def quita_escapes_md(t):
    return re.sub(r'\\(.)', r'\1', t)


def vertices_de(texto):
    numeros = [int(v) for v in texto.split()]
    n = numeros[0]
    puntos = [(numeros[1 + 2 * i], numeros[2 + 2 * i]) for i in range(n)]
    return puntos, (numeros[1 + 2 * n], numeros[2 + 2 * n]), (numeros[3 + 2 * n], numeros[4 + 2 * n])


def es_vertice(d, xy):
    return all(re.fullmatch(r'-?\d+', c) for c in xy) and [int(c) for c in xy] in d['poligono']


# What makes a case of each family, from recorta --json.
def de_su_familia(familia, d):
    v = d['veredicto']
    aristas = [p for p in d['pasos'] if p['tipo'] == 'arista']
    P0, P1 = d['segmento']['P0'], d['segmento']['P1']
    giros = d['convexidad']['giros']
    if familia != 'giro_cero' and 0 in giros:
        return False
    if (d['convexidad']['orientacion'] == -1) != (familia == 'antihorario'):
        return False
    if familia in ('cruza', 'antihorario'):
        return v['veredicto'] == 'parte' and v['tE'] != '0' and v['tL'] != '1'
    if familia == 'dentro':
        return v['veredicto'] == 'todo' and P0 != P1
    if familia == 'fuera':
        return v['veredicto'] == 'fuera'
    if familia == 't_negativo':
        return v['veredicto'] == 'parte' and v['tE'] == '0' and \
            any(p['decision'] == 'entra' and p['exactos']['t'].startswith('-') for p in aristas)
    if familia == 't_mayor':
        def mayor_que_1(t):
            n, _, q = t.partition('/')
            return int(n) > int(q or 1)
        return v['veredicto'] == 'parte' and v['tL'] == '1' and \
            any(p['decision'] == 'sale' and mayor_que_1(p['exactos']['t']) for p in aristas)
    if familia == 'paralelo_dentro':
        return v['veredicto'] == 'parte' and \
            any(p['decision'] == 'paralela_dentro' and int(p['exactos']['wn']) > 0 for p in aristas)
    if familia == 'paralelo_fuera':
        return v['veredicto'] == 'paralelo_fuera' and v['arista_parada'] >= 1 and P0 != P1
    if familia == 'sobre_arista':
        return v['veredicto'] in ('parte', 'todo') and \
            any(p['decision'] == 'paralela_dentro' and p['exactos']['wn'] == '0' for p in aristas)
    if familia == 'toca_vertice':
        return v['veredicto'] == 'un_punto' and es_vertice(d, v['PE']['exacto'])
    if familia == 'por_vertice':
        return v['veredicto'] == 'parte' and \
            ((v['tE'] != '0' and es_vertice(d, v['PE']['exacto'])) or
             (v['tL'] != '1' and es_vertice(d, v['PL']['exacto'])))
    if familia == 'punto':
        return P0 == P1
    if familia == 'giro_cero':
        return v['veredicto'] == 'parte' and giros.count(0) == 1
    raise AssertionError('familia desconocida: ' + familia)


class Secciones(html.parser.HTMLParser):
    """The sections of a sheet page: their attributes, the file text, the
    drawing's polygon and endpoints, and the key's steps; every tag that
    opens is closed."""
    VACIOS = {'meta', 'path', 'polygon', 'line', 'circle', 'br'}

    def __init__(self):
        super().__init__()
        self.secciones, self.pila, self.texto = [], [], None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag not in self.VACIOS:
            self.pila.append(tag)
        if tag == 'section':
            self.secciones.append({'attrs': a, 'fichero': '', 'pasos': [], 'circulos': []})
        s = self.secciones[-1] if self.secciones else None
        if s is None:
            return
        if tag == 'pre' and a.get('class') == 'fichero':
            self.texto = 'fichero'
        elif tag == 'polygon':
            s['poligono'] = [tuple(int(c) for c in p.split(',')) for p in a['points'].split()]
        elif tag == 'circle' and a.get('class') == 'extremo':
            s['circulos'].append((int(a['cx']), int(a['cy'])))
        elif tag == 'div' and a.get('class') == 'paso':
            s['pasos'].append({'paso': int(a['data-paso']), 'titulo': '', 'codigo': '', 'lineas': [],
                               'decision': None})
        elif tag == 'h3' and s['pasos']:
            self.texto = 'titulo'
        elif tag == 'code' and s['pasos'] and self.pila[-2:-1] == ['p']:
            self.texto = 'codigo'
        elif tag == 'li' and s['pasos']:
            paso = s['pasos'][-1]
            if a.get('class') == 'decision':
                paso['decision'] = len(paso['lineas'])
            paso['lineas'].append('')
            self.texto = 'linea'

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in self.VACIOS:
            self.handle_endtag(tag)

    def handle_endtag(self, tag):
        if tag in self.VACIOS:
            return
        if not self.pila or self.pila[-1] != tag:
            raise AssertionError('</%s> cierra %r' % (tag, self.pila[-1:]))
        self.pila.pop()
        if tag in ('pre', 'h3', 'code', 'li'):
            self.texto = None

    def handle_data(self, data):
        if self.texto is None:
            return
        s = self.secciones[-1]
        if self.texto == 'fichero':
            s['fichero'] += data
        elif self.texto == 'titulo':
            s['pasos'][-1]['titulo'] += data
        elif self.texto == 'codigo':
            s['pasos'][-1]['codigo'] += data
        else:
            s['pasos'][-1]['lineas'][-1] += data


def lee_html(ruta):
    p = Secciones()
    p.feed(lee(ruta))
    p.close()
    if p.pila:
        raise AssertionError('sin cerrar: %r' % p.pila)
    return p.secciones


def lee_md(ruta):
    """Each exercise of a Markdown page: its code, its file text, the key's
    result lines and its steps (title, pseudocode, lines, the bold one)."""
    ejercicios = []
    trozos = re.split(r'^## ', lee(ruta), flags=re.M)[1:]
    for t in trozos:
        codigo = re.match(r'Ejercicio \d+: `([^`]+)`', t).group(1)
        fichero = re.search(r'^```\n(.*?)^```$', t, flags=re.M | re.S).group(1)
        resultado = dict(re.findall(r'^- (Veredicto|tE|tL|PE|PL|PE, PL): (.*)$', t, flags=re.M))
        pasos = []
        for p in re.split(r'^### ', t, flags=re.M)[1:]:
            lineas = p.split('\n')
            codigo_paso = re.search(r'^Pseudocódigo: `(.*)`$', p, flags=re.M).group(1)
            items = [l[2:] for l in lineas if l.startswith('- ')]
            decision = [i for i, l in enumerate(items) if l.startswith('**') and l.endswith('**')]
            items = [quita_escapes_md(l[2:-2] if i in decision else l) for i, l in enumerate(items)]
            pasos.append({'titulo': quita_escapes_md(lineas[0]), 'codigo': codigo_paso, 'lineas': items,
                          'decision': decision[0] if decision else None})
        ejercicios.append({'codigo': codigo, 'fichero': fichero,
                           'resultado': {k: quita_escapes_md(v) for k, v in resultado.items()}, 'pasos': pasos})
    return ejercicios


class Hojas(unittest.TestCase):
    def setUp(self):
        if not os.access(RECORTA, os.X_OK):
            self.fail('RECORTA no nombra el programa: %r' % RECORTA)
        self.dir = tempfile.mkdtemp(prefix='recorta_hojas_')
        self.addCleanup(shutil.rmtree, self.dir, True)

    def hoja(self, carpeta, *args):
        os.makedirs(carpeta, exist_ok=True)
        r = ejecuta('--salida', carpeta, *args)
        self.assertEqual(r.returncode, 0, r.stderr.decode())
        return r

    def json_de(self, texto):
        ruta = os.path.join(self.dir, 'caso.txt')
        with open(ruta, 'w') as f:
            f.write(texto)
        r = ejecuta('--json', ruta)
        self.assertEqual(r.returncode, 0, r.stderr.decode())
        return json.loads(r.stdout.decode('utf-8'))

    def compara_pasos(self, pasos, d, nombre):
        """A key's steps against the lesson of recorta --json."""
        self.assertEqual(len(pasos), len(d['pasos']), nombre)
        for mio, suyo in zip(pasos, d['pasos']):
            with self.subTest(hoja=nombre, paso=suyo['paso']):
                titulo = suyo['lineas'][0] if suyo['paso'] == 0 else 'Paso %d. %s' % (suyo['paso'],
                                                                                     suyo['lineas'][0])
                self.assertEqual(mio['titulo'], titulo)
                self.assertEqual(mio['lineas'], suyo['lineas'][1:])
                self.assertEqual(mio['decision'], suyo['linea_veredicto'] - 1)
                self.assertEqual(mio['codigo'], d['pseudocodigo'][suyo['pseudocodigo']].strip())

    def test_la_hoja_rehace_sus_casos_y_las_soluciones_son_la_leccion(self):
        carpeta = os.path.join(self.dir, 'hoja')
        cuantos = 2 * len(FAMILIAS) + 1
        r = self.hoja(carpeta, '--ejercicios', str(cuantos))
        self.assertEqual(sorted(os.listdir(carpeta)), sorted(HOJAS))
        esperados = ['%s-%d' % (FAMILIAS[n % len(FAMILIAS)], n) for n in range(cuantos)]
        self.assertIn(('Ejercicios: ' + ', '.join(esperados)).encode(), r.stdout)

        md = lee_md(os.path.join(carpeta, 'ejercicios.md'))
        self.assertEqual([e['codigo'] for e in md], esperados)
        self.assertIn('ejercicios.html', lee(os.path.join(carpeta, 'ejercicios.md')))
        html_hoja = lee_html(os.path.join(carpeta, 'ejercicios.html'))
        md_sol = lee_md(os.path.join(carpeta, 'soluciones.md'))
        html_sol = lee_html(os.path.join(carpeta, 'soluciones.html'))
        for pagina in (html_hoja, md_sol, html_sol):
            self.assertEqual(len(pagina), cuantos)

        for i, codigo in enumerate(esperados):
            with self.subTest(codigo=codigo):
                # The code makes the same case again.
                caso = ejecuta('--ejercicio', codigo)
                self.assertEqual(caso.returncode, 0)
                texto = caso.stdout.decode()
                self.assertEqual(md[i]['fichero'], texto)
                self.assertEqual(html_hoja[i]['attrs']['data-codigo'], codigo)
                self.assertEqual(html_hoja[i]['fichero'], texto)
                self.assertEqual(md_sol[i]['codigo'], codigo)
                self.assertEqual(md_sol[i]['fichero'], texto)
                self.assertEqual(html_sol[i]['fichero'], texto)
                # The drawing is the case.
                vertices, P0, P1 = vertices_de(texto)
                for pagina in (html_hoja, html_sol):
                    self.assertEqual(pagina[i]['poligono'], vertices[:-1])
                    self.assertEqual(pagina[i]['circulos'], [P0, P1])

                d = self.json_de(texto)
                self.assertTrue(de_su_familia(codigo.rsplit('-', 1)[0], d), codigo)
                v = d['veredicto']
                # The key's result is the lesson's.
                a = html_sol[i]['attrs']
                self.assertEqual((a['data-veredicto'], a['data-te'], a['data-tl']), (v['veredicto'], v['tE'], v['tL']))
                res = md_sol[i]['resultado']
                self.assertEqual((res['tE'], res['tL']), (v['tE'], v['tL']))
                if v['dentro']:
                    self.assertEqual(a['data-pe'].split(), v['PE']['exacto'])
                    self.assertEqual(a['data-pl'].split(), v['PL']['exacto'])
                    self.assertEqual(res['PE'], '(%s, %s)' % tuple(v['PE']['exacto']))
                    self.assertEqual(res['PL'], '(%s, %s)' % tuple(v['PL']['exacto']))
                else:
                    self.assertNotIn('data-pe', a)
                    self.assertIn('PE, PL', res)
                self.compara_pasos(md_sol[i]['pasos'], d, 'soluciones.md')
                self.compara_pasos(html_sol[i]['pasos'], d, 'soluciones.html')

    def test_familia_y_semilla_eligen_los_numeros(self):
        for familia in FAMILIAS:
            with self.subTest(familia=familia):
                carpeta = os.path.join(self.dir, familia)
                self.hoja(carpeta, '--ejercicios', '3', '--familia', familia, '--semilla', '7')
                md = lee_md(os.path.join(carpeta, 'soluciones.md'))
                self.assertEqual([e['codigo'] for e in md], ['%s-%d' % (familia, 7000 + i) for i in range(3)])
                for e in md:
                    self.assertTrue(de_su_familia(familia, self.json_de(e['fichero'])), e['codigo'])
        # The same run, the same bytes; another seed, other cases.
        otra = os.path.join(self.dir, 'otra')
        self.hoja(otra, '--ejercicios', '3', '--familia', FAMILIAS[-1], '--semilla', '7')
        for h in HOJAS:
            self.assertEqual(lee(os.path.join(otra, h)), lee(os.path.join(self.dir, FAMILIAS[-1], h)), h)
        self.hoja(otra, '--ejercicios', '3', '--familia', FAMILIAS[-1], '--semilla', '8')
        codigos = [e['codigo'] for e in lee_md(os.path.join(otra, 'ejercicios.md'))]
        self.assertEqual(codigos, ['giro_cero-%d' % (8000 + i) for i in range(3)])

    def test_por_omision_en_el_directorio_de_trabajo(self):
        r = ejecuta('--ejercicios', '1', cwd=self.dir)
        self.assertEqual(r.returncode, 0, r.stderr.decode())
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(HOJAS))
        self.assertIn(b'Escrito: soluciones.html', r.stdout)

    def test_las_paginas_no_piden_nada_fuera(self):
        self.hoja(self.dir, '--ejercicios', '2')
        for h in ('ejercicios.html', 'soluciones.html'):
            texto = lee(os.path.join(self.dir, h))
            for fuera in ('<script', '<link', '<img', '://', 'src=', 'url(', '@import'):
                self.assertNotIn(fuera, texto, h)
            self.assertIn('size: A4', texto)
            self.assertRegex(texto, r'^<!DOCTYPE html>\n<html lang="es">')
        # Each solution on a page of its own; a case kept whole.
        self.assertIn('break-before: page', lee(os.path.join(self.dir, 'soluciones.html')))
        self.assertIn('break-inside: avoid', lee(os.path.join(self.dir, 'ejercicios.html')))

    def test_un_ejercicio_que_no_se_puede_escribir(self):
        with open('/dev/full', 'wb') as lleno:
            r = subprocess.run([RECORTA, '--ejercicio', 'punto-4'], stdin=subprocess.DEVNULL, stdout=lleno,
                               stderr=subprocess.PIPE, timeout=60, env=dict(os.environ, LC_ALL='C.UTF-8'))
        self.assertEqual(r.returncode, 11)
        self.assertIn('no se puede escribir el ejercicio', r.stderr.decode())

    def test_lo_que_no_se_reemplaza_detiene_la_hoja(self):
        # A folder in one of the names: nothing is written, and why is said.
        carpeta = os.path.join(self.dir, 'con_carpeta')
        os.makedirs(os.path.join(carpeta, 'soluciones.html'))
        r = ejecuta('--ejercicios', '2', '--salida', carpeta)
        self.assertEqual(r.returncode, 11)
        self.assertIn('soluciones.html es un directorio', r.stderr.decode())
        self.assertEqual(os.listdir(carpeta), ['soluciones.html'])
        # A read-only file stays as it was, and so does everything else.
        carpeta = os.path.join(self.dir, 'solo_lectura')
        os.makedirs(carpeta)
        ruta = os.path.join(carpeta, 'ejercicios.md')
        with open(ruta, 'w') as f:
            f.write('mis notas\n')
        os.chmod(ruta, 0o444)
        r = ejecuta('--ejercicios', '2', '--salida', carpeta)
        self.assertEqual(r.returncode, 11)
        self.assertIn('ejercicios.md es de sólo lectura: no se reemplaza', r.stderr.decode())
        self.assertEqual(lee(ruta), 'mis notas\n')
        self.assertEqual(os.listdir(carpeta), ['ejercicios.md'])
        # A link that leads nowhere.
        carpeta = os.path.join(self.dir, 'enlace_roto')
        os.makedirs(carpeta)
        os.symlink(os.path.join(self.dir, 'no_hay'), os.path.join(carpeta, 'ejercicios.html'))
        r = ejecuta('--ejercicios', '2', '--salida', carpeta)
        self.assertEqual(r.returncode, 11)
        self.assertEqual(os.listdir(carpeta), ['ejercicios.html'])

    def test_se_reemplazan_los_ficheros_y_se_escribe_a_traves_de_un_enlace(self):
        carpeta = os.path.join(self.dir, 'hoja')
        os.makedirs(carpeta)
        with open(os.path.join(carpeta, 'ejercicios.md'), 'w') as f:
            f.write('la hoja de ayer\n')
        os.chmod(os.path.join(carpeta, 'ejercicios.md'), 0o640)
        destino = os.path.join(self.dir, 'destino.html')
        with open(destino, 'w') as f:
            f.write('antes\n')
        os.symlink(destino, os.path.join(carpeta, 'soluciones.html'))
        self.hoja(carpeta, '--ejercicios', '2')
        self.assertIn('## Ejercicio 1: `cruza-0`', lee(os.path.join(carpeta, 'ejercicios.md')))
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(carpeta, 'ejercicios.md')).st_mode), 0o640)
        self.assertTrue(os.path.islink(os.path.join(carpeta, 'soluciones.html')))
        self.assertIn('data-codigo="cruza-0"', lee(destino))
        # No temporary is left beside them.
        self.assertEqual(sorted(os.listdir(carpeta)), sorted(HOJAS))
        self.assertEqual(sorted(os.listdir(self.dir)), ['destino.html', 'hoja'])


if __name__ == '__main__':
    unittest.main()
