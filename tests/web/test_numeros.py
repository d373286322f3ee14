"""The page's numbers against recorta's: the same loader, convexity test and
clip compiled to WebAssembly must give, for every sample file and for the
oracle's seeded cases, the same verdict, tE, tL, PE and PL, and every edge the
same normal, midpoint, D.N, (P0-M).N and t, to the last bit (recorta prints
each float in the shortest form that reads back as the same float, and the
page prints it with the same rule). A refused file gets the same text.
"""
import os
import unittest

import casos
from navegador import CasoNavegador, RAIZ

FICHEROS_CLI = os.path.abspath(os.path.join(RAIZ, 'tests', 'cli', 'ficheros'))


class NumerosComoRecorta(CasoNavegador):

    def compara(self, carpeta, lista):
        pagina = casos.en_pagina(self.d, lista)
        diferencias = []
        comparados = 0
        for (nombre, _), web in zip(lista, pagina):
            esperado = casos.informe(carpeta, nombre)
            if 'error' in esperado:
                if web['error'] != esperado['error']:
                    diferencias.append(f'{nombre}: la página dice {web["error"]!r}, recorta {esperado["error"]!r}')
                comparados += 1
                continue
            if web['error'] is not None or not web['ok']:
                diferencias.append(f'{nombre}: la página lo rechaza ({web["error"]!r}) y recorta no')
                continue
            e = web['estado']
            for campo in ('tE', 'tL', 'PE', 'PL', 'dentro'):
                comparados += 1
                if e[campo] != esperado[campo]:
                    diferencias.append(f'{nombre}: {campo} {e[campo]} en la página, {esperado[campo]} en recorta')
            self.assertEqual(len(e['aristas']), len(esperado['aristas']), nombre)
            for i, (a, b) in enumerate(zip(e['aristas'], esperado['aristas'])):
                if b is None:
                    continue
                for campo in ('N', 'M', 'den', 'num') + (('t',) if b['t'] is not None else ()):
                    comparados += 1
                    if a[campo] != b[campo]:
                        diferencias.append(f'{nombre}, arista {i}: {campo} {a[campo]} en la página, '
                                           f'{b[campo]} en recorta')
        print(f'{len(lista)} casos, {comparados} valores comparados, {len(diferencias)} diferencias')
        self.assertEqual(diferencias, [])
        return pagina

    def test_ejemplos(self):
        pagina = self.compara(casos.EJEMPLOS, casos.ejemplos())
        # The samples hold both verdicts and a refusal: the comparison saw each.
        self.assertIn(0, [p['estado']['dentro'] for p in pagina if p['estado'] and p['estado']['convexo']])
        self.assertIn(1, [p['estado']['dentro'] for p in pagina if p['estado'] and p['estado']['convexo']])
        self.assertTrue(any(p['error'] for p in pagina))

    def test_casos_del_oraculo(self):
        lista = casos.casos_oraculo(self.temporal)
        self.assertEqual(len(lista), casos.CASOS_ORACULO)
        pagina = self.compara(self.temporal, lista)
        dentro = sum(1 for p in pagina if p['estado'] and p['estado']['dentro'])
        # Seeded cases of every kind: some segments cut their polygon, some miss it.
        self.assertGreater(dentro, 0)
        self.assertLess(dentro, len(lista))

    def test_ficheros_rechazados(self):
        # recorta's collection of files: malformed ones (line and column),
        # concave and degenerate ones, and good ones.
        pagina = self.compara(FICHEROS_CLI, casos.ficheros(FICHEROS_CLI))
        self.assertGreaterEqual(sum(1 for p in pagina if p['error']), 10)

if __name__ == '__main__':
    unittest.main()
