"""recorta --json against the lesson's golden table: every step's decision,
exact t, tE and tL, the verdict and the drawn pixels; a file that cannot be
read gives its fault with line and column, and the exit status of the
report.

Usage: python3 -m unittest test_recorta_json, with RECORTA naming the tool
(CTest sets it)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(AQUI), 'lecciones'))
import tabla  # noqa: E402

RECORTA = os.environ.get('RECORTA', '')
DECISIONES = {'entra': 'entra', 'sale': 'sale', 'paralela_dentro': 'paralela_dentro',
              'paralela_fuera': 'paralela_fuera', 'no': 'no_examinada'}


def json_de(*args):
    r = subprocess.run([RECORTA, '--json'] + list(args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=30, env=dict(os.environ, LC_ALL='C'))
    return r.returncode, json.loads(r.stdout.decode('utf-8'))


class Json(unittest.TestCase):
    def setUp(self):
        if not os.access(RECORTA, os.X_OK):
            self.fail('RECORTA no nombra el programa: %r' % RECORTA)
        self.dir = tempfile.mkdtemp(prefix='recorta_json_')
        self.addCleanup(shutil.rmtree, self.dir, True)

    def test_tabla_de_lecciones(self):
        casos = tabla.casos()
        self.assertGreaterEqual(len(casos), 10)
        for caso in casos:
            with self.subTest(caso['nombre']):
                ruta = os.path.join(self.dir, caso['nombre'] + '.txt')
                with open(ruta, 'w') as f:
                    f.write(tabla.texto_fichero(caso))
                estado, d = json_de(ruta)
                self.assertIsNone(d['error'])
                v = d['veredicto']
                nombre = v['veredicto']
                if nombre == 'paralelo_fuera':
                    nombre += ':%d' % v['arista_parada']
                self.assertEqual(nombre, caso['veredicto'])
                if nombre == 'no_convexo':
                    self.assertEqual(estado, 9)
                    self.assertEqual(len(d['pasos']), 1)
                    continue
                self.assertEqual(estado, 0)
                aristas = [p for p in d['pasos'] if p['tipo'] == 'arista']
                self.assertEqual(len(aristas), len(caso['pasos']))
                for p, (decision, t, tE, tL) in zip(aristas, caso['pasos']):
                    self.assertEqual(p['decision'], DECISIONES[decision], p['arista'])
                    if t != '-':
                        self.assertEqual(p['exactos']['t'], t, p['arista'])
                    self.assertEqual((p['exactos']['tE'], p['exactos']['tL']), (tE, tL), p['arista'])
                    # The decision's line is one of the step's lines.
                    self.assertLess(p['linea_veredicto'], len(p['lineas']))
                    self.assertIn(p['pseudocodigo'], range(len(d['pseudocodigo'])))
                self.assertEqual(v['dentro'], caso['PE'] is not None)
                if caso['PE'] is not None:
                    self.assertEqual(tuple(v['PE']['pixel']), caso['PE'])
                    self.assertEqual(tuple(v['PL']['pixel']), caso['PL'])

    def test_fichero_que_no_se_puede_leer(self):
        ruta = os.path.join(self.dir, 'malo.txt')
        with open(ruta, 'w') as f:
            f.write('5\n100 100\n300 1x0\n')
        estado, d = json_de(ruta)
        self.assertEqual(estado, 4)
        self.assertEqual(d['error'], {'estado': 4, 'texto': '"1x0" no es un número entero', 'linea': 3,
                                      'columna': 5})
        estado, d = json_de(os.path.join(self.dir, 'no_existe.txt'))
        self.assertEqual(estado, 2)
        self.assertEqual(d['error']['linea'], None)


if __name__ == '__main__':
    unittest.main()
