"""recorta over a class's files: --resumen, --csv and the reports one after
the other. A folder is made at run time from the samples in ejemplos/ and
files written here (a concave polygon, faults with a known line and column,
a missing name, a folder, a pipe, a binary file, junk at the end, names with
commas, quotes, a leading '=', '+', '-' or '@', letters of more than one
byte, control bytes and a byte that is not UTF-8). Every row is checked against what recorta says of that
file alone: its --json record, its diagnostic and its exit status.

Usage: python3 -m unittest test_recorta_resumen, with RECORTA naming the
tool (CTest sets it)."""

import csv
import io
import json
import os
import shutil
import stat
import subprocess
import tempfile
import unittest

RECORTA = os.environ.get('RECORTA', '')
AQUI = os.path.dirname(os.path.abspath(__file__))
EJEMPLOS = os.path.join(os.path.dirname(os.path.dirname(AQUI)), 'ejemplos')
ENTORNO = dict(os.environ, LC_ALL='C.UTF-8')

# The lesson's verdicts (--json's names) in the summary's words.
PALABRAS = {'todo': 'todo dentro', 'parte': 'parte dentro', 'punto_dentro': 'punto dentro',
            'un_punto': 'toca un punto', 'fuera': 'fuera', 'paralelo_fuera': 'paralelo fuera',
            'no_convexo': 'no convexo'}
CABECERA = ['fichero', 'estado', 'convexo', 'veredicto', 'tE', 'tL', 'PE_x', 'PE_y', 'PL_x', 'PL_y',
            'linea', 'columna', 'error']
CUADRADO = b'5\n100 100\n300 100\n300 300\n100 300\n100 100\n'
# Written here: name -> content (None: made otherwise below). The faults'
# places are known: (status, line, column).
ESCRITOS = {
    b'concavo_propio.txt': b'6\n0 0\n400 0\n200 100\n400 400\n0 400\n0 0\n-50 200\n450 200\n',
    b'malformado.txt': b'5\n100 100\n300 1x0\n300 300\n100 300\n100 100\n50 200\n400 250\n',
    b'faltan.txt': CUADRADO + b'50 200\n',
    b'cola.txt': CUADRADO + b'50 200\nbasura al final\n',
    # After the last number anything may follow, as in the window program.
    b'cola_tras_el_ultimo.txt': CUADRADO + b'50 200\n400 250 y esto no se lee\n',
    b'binario.dat': bytes(range(256)),
    b'vacio.txt': b' \n\t\n',
    b'=raro,"comillas".txt': CUADRADO + b'50 200\n400 250\n',
    b'+suma.txt': CUADRADO + b'150 150\n250 250\n',
    b'-resta.txt': b'5\n100 100\n300 1x0\n',
    b'@arroba.txt': CUADRADO + b'0 0\n50 500\n',
    b'no_utf8_\xff.txt': CUADRADO + b'50 200\n400 250\n',
    'ñandú_de_la_clase_de_mañana.txt'.encode('utf-8'): CUADRADO + b'100 300\n300 100\n',
    b'salto\nde_linea.txt': CUADRADO + b'50 50\n350 350\n',
    b'=malo\t.txt': b'3\n0 0\n1 1\n',
    b'ilegible.txt': CUADRADO + b'50 200\n400 250\n',
}
LUGARES = {b'malformado.txt': (4, 3, 5), b'faltan.txt': (5, 8, 1), b'cola.txt': (4, 8, 1),
           b'-resta.txt': (4, 3, 5)}


def ejecuta(args, cwd, stdout=subprocess.PIPE):
    r = subprocess.run([os.fsencode(RECORTA)] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout,
                       stderr=subprocess.PIPE, timeout=60, env=ENTORNO)
    return r.returncode, r.stdout, r.stderr


def escapado(nombre):
    """The name as recorta writes it in a UTF-8 output: control bytes and
    bytes that are not UTF-8 as \\xNN."""
    texto, i = '', 0
    while i < len(nombre):
        for largo in (1, 2, 3, 4):
            try:
                c = nombre[i:i + largo].decode('utf-8')
            except UnicodeDecodeError:
                continue
            if len(c) == 1 and not (ord(c) < 0x20 or ord(c) == 0x7F):
                texto += c
                i += largo
                break
        else:
            texto += '\\x%02X' % nombre[i]
            i += 1
    return texto


def seguro(texto):
    """A user's text in the CSV: kept from being a spreadsheet formula."""
    return "'" + texto if texto[:1] in ('=', '+', '-', '@') else texto


def cuenta(n, singular, plural):
    return '%d %s' % (n, singular if n == 1 else plural)


class Resumen(unittest.TestCase):
    def setUp(self):
        if not os.access(RECORTA, os.X_OK):
            self.fail('RECORTA no nombra el programa: %r' % RECORTA)
        self.dir = tempfile.mkdtemp(prefix='recorta_resumen_')
        self.addCleanup(shutil.rmtree, self.dir, True)
        d = os.fsencode(self.dir)
        self.nombres = []
        for n in sorted(os.listdir(EJEMPLOS)):
            if n.endswith('.txt'):
                shutil.copy(os.path.join(EJEMPLOS, n), self.dir)
                self.nombres.append(os.fsencode(n))
        for n, texto in ESCRITOS.items():
            with open(os.path.join(d, n), 'wb') as f:
                f.write(texto)
            self.nombres.append(n)
        os.chmod(os.path.join(d, b'ilegible.txt'), 0)
        os.mkdir(os.path.join(d, b'carpeta'))
        os.mkfifo(os.path.join(d, b'tubo'))
        os.symlink(b'bucle', os.path.join(d, b'bucle'))
        self.nombres += [b'carpeta', b'tubo', b'bucle', b'no_existe.txt']
        # What recorta says of each file alone.
        self.solo = {}
        for n in self.nombres:
            estado, salida, errores = ejecuta([b'--json', b'--', n], self.dir)
            self.solo[n] = (estado, json.loads(salida.decode('utf-8')), errores.decode('utf-8'))

    def esperado(self, n):
        """The cells a file's row must hold, from its run alone: (status,
        convex, verdict, tE, tL, PE, PL, diagnostic), None where empty."""
        estado, d, errores = self.solo[n]
        if d['error'] is not None:
            # The diagnostic is recorta's own line for that file, with the
            # place and the words of its --json record.
            lineas = errores.splitlines()
            self.assertEqual(len(lineas), 1, errores)
            self.assertTrue(lineas[0].startswith('recorta: '), errores)
            diagnostico = lineas[0][len('recorta: '):]
            self.assertEqual(d['error']['estado'], estado)
            self.assertIn(escapado(d['error']['texto'].encode('utf-8')), diagnostico)
            if d['error']['linea'] is not None:
                self.assertIn(':%d:%d: ' % (d['error']['linea'], d['error']['columna']), diagnostico)
            return (estado, None, None, None, None, None, None, diagnostico, d['error']['linea'],
                    d['error']['columna'])
        v = d['veredicto']
        convexo = d['convexidad']['convexo']
        pe = tuple(v['PE']['pixel']) if v['dentro'] else None
        pl = tuple(v['PL']['pixel']) if v['dentro'] else None
        return (estado, convexo, PALABRAS[v['veredicto']], v.get('tE'), v.get('tL'), pe, pl, None, None, None)

    def test_los_ficheros_escritos_son_lo_que_dicen(self):
        # The fixture itself: each fault where it was placed, the junk after
        # the last number read as a good file, the rest read or refused.
        for n, (estado, linea, columna) in LUGARES.items():
            with self.subTest(n):
                e, d, _ = self.solo[n]
                self.assertEqual((e, d['error']['estado'], d['error']['linea'], d['error']['columna']),
                                 (estado, estado, linea, columna))
        self.assertEqual(self.solo[b'cola_tras_el_ultimo.txt'][0], 0)
        self.assertEqual(self.solo[b'concavo_propio.txt'][0], 9)
        self.assertEqual(self.solo[b'binario.dat'][0], 4)
        for n in (b'carpeta', b'tubo', b'bucle', b'no_existe.txt'):
            self.assertEqual(self.solo[n][0], 2, n)
        estados = {e for e, _, _ in self.solo.values()}
        self.assertTrue({0, 2, 3, 4, 5, 9} <= estados, estados)

    def test_csv_fila_a_fila(self):
        estado, salida, errores = ejecuta([b'--csv', b'-', b'--'] + self.nombres, self.dir)
        self.assertEqual(errores, b'')
        primero = next(e for e, _, _ in (self.solo[n] for n in self.nombres) if e != 0)
        self.assertEqual(estado, primero)
        # RFC 4180: CRLF after every row, the rows one per file.
        self.assertTrue(salida.endswith(b'\r\n'))
        self.assertEqual(salida.count(b'\r\n'), len(self.nombres) + 1)
        filas = list(csv.reader(io.StringIO(salida.decode('utf-8'), newline='')))
        self.assertEqual(filas[0], CABECERA)
        self.assertEqual(len(filas), len(self.nombres) + 1)
        for n, fila in zip(self.nombres, filas[1:]):
            with self.subTest(n):
                c = dict(zip(CABECERA, fila))
                self.assertEqual(len(fila), len(CABECERA))
                self.assertEqual(c['fichero'], seguro(escapado(n)))
                est, convexo, veredicto, tE, tL, pe, pl, diagnostico, linea, columna = self.esperado(n)
                self.assertEqual(c['estado'], str(est))
                if diagnostico is not None:
                    self.assertEqual(c['error'], seguro(diagnostico))
                    self.assertEqual((c['linea'], c['columna']),
                                     ('', '') if linea is None else (str(linea), str(columna)))
                    self.assertEqual([c[k] for k in CABECERA[2:10]], [''] * 8)
                    continue
                self.assertEqual((c['error'], c['linea'], c['columna']), ('', '', ''))
                self.assertEqual(c['convexo'], 'sí' if convexo else 'no')
                self.assertEqual(c['veredicto'], veredicto)
                self.assertEqual((c['tE'], c['tL']), (tE or '', tL or ''))
                self.assertEqual((c['PE_x'], c['PE_y']), tuple(str(v) for v in pe) if pe else ('', ''))
                self.assertEqual((c['PL_x'], c['PL_y']), tuple(str(v) for v in pl) if pl else ('', ''))

    def test_resumen_linea_a_linea(self):
        estado, salida, errores = ejecuta([b'--resumen', b'--'] + self.nombres, self.dir)
        self.assertEqual(errores, b'')
        lineas = salida.decode('utf-8').split('\n')
        self.assertEqual(lineas[-1], '')
        cabecera, filas, cuentas = lineas[0], lineas[1:-2], lineas[-2]
        self.assertEqual(cabecera.split(), ['fichero', 'convexo', 'veredicto', 'tE', 'tL', 'PE', 'PL'])
        # Each column starts where its title does, in every row.
        inicio = [cabecera.index(t) for t in ('convexo', 'veredicto', 'tE', 'tL', 'PE', 'PL')]
        self.assertEqual(len(filas), len(self.nombres))
        leidos = convexos = 0
        for n, linea in zip(self.nombres, filas):
            with self.subTest(n):
                est, convexo, veredicto, tE, tL, pe, pl, diagnostico, _, _ = self.esperado(n)
                cortes = [0] + inicio + [len(linea)]
                if diagnostico is not None:
                    cortes = cortes[:3] + [len(linea)]
                celdas = [linea[a:b] for a, b in zip(cortes, cortes[1:])]
                # Nothing runs into the next column.
                for celda in celdas[:-1]:
                    self.assertTrue(celda.endswith('  '), linea)
                celdas = [c.rstrip(' ') for c in celdas]
                self.assertEqual(celdas[0], escapado(n))
                if diagnostico is not None:
                    self.assertEqual(celdas[1:], ['error', diagnostico])
                    continue
                leidos += 1
                convexos += convexo
                punto = (lambda p: '(%d, %d)' % p if p else '-')
                self.assertEqual(celdas[1:], ['sí' if convexo else 'no', veredicto, tE or '-', tL or '-',
                                              punto(pe), punto(pl)])
        total = len(self.nombres)
        self.assertEqual(cuentas, '%s: %s, %d con error; %s, %s' % (
            cuenta(total, 'fichero', 'ficheros'), cuenta(leidos, 'leído bien', 'leídos bien'), total - leidos,
            cuenta(convexos, 'convexo', 'convexos'), cuenta(leidos - convexos, 'no convexo', 'no convexos')))
        self.assertEqual(estado, next(e for e, _, _ in (self.solo[n] for n in self.nombres) if e != 0))

    def test_estado_de_salida(self):
        buenos = [n for n in self.nombres if self.solo[n][0] == 0]
        self.assertGreater(len(buenos), 3)
        malos = [n for n in self.nombres if self.solo[n][0] != 0]
        # name, files: all good gives 0; otherwise the first failing file's
        # status, in the order given; one file alone keeps its own.
        casos = [('todos bien', buenos, 0)]
        for m in malos:
            casos.append(('%r tras los buenos' % m, buenos + [m], self.solo[m][0]))
            casos.append(('%r solo' % m, [m], self.solo[m][0]))
        casos.append(('dos malos', [malos[-1], malos[0]], self.solo[malos[-1]][0]))
        for nombre, ficheros, esperado in casos:
            for modo in ([b'--resumen'], [b'--csv', b'-'], []):
                with self.subTest(nombre, modo=modo):
                    estado, _, _ = ejecuta(modo + [b'--'] + ficheros, self.dir)
                    self.assertEqual(estado, esperado)

    def test_informes_uno_tras_otro(self):
        # Without --resumen nor --csv: each file's own report, under a line
        # with its name, the diagnostics as each file alone gives them.
        ficheros = [b'cuadrado.txt', b'malformado.txt', b'concavo.txt', b'no_utf8_\xff.txt', b'carpeta',
                    b'triangulo.txt']
        salida_esperada, errores_esperados = [], b''
        for n in ficheros:
            _, salida, errores = ejecuta([b'--', n], self.dir)
            salida_esperada.append(b'==> ' + escapado(n).encode('utf-8') + b' <==\n' + salida)
            errores_esperados += errores
        estado, salida, errores = ejecuta([b'--'] + ficheros, self.dir)
        self.assertEqual(salida, b'\n'.join(salida_esperada))
        self.assertEqual(errores, errores_esperados)
        self.assertEqual(estado, self.solo[b'malformado.txt'][0])

    def test_csv_en_un_fichero(self):
        d = self.dir
        ficheros = [b'cuadrado.txt', b'malformado.txt', b'concavo.txt']
        _, csv_esperado, _ = ejecuta([b'--csv', b'-'] + ficheros, d)
        _, resumen_esperado, _ = ejecuta([b'--resumen'] + ficheros, d)
        ruta = os.path.join(d, 'notas.csv')
        with open(ruta, 'w') as f:
            f.write('viejo')
        os.chmod(ruta, 0o640)
        estado, salida, errores = ejecuta([b'--csv', b'notas.csv', b'--resumen'] + ficheros, d)
        self.assertEqual((estado, salida, errores), (self.solo[b'malformado.txt'][0], resumen_esperado, b''))
        with open(ruta, 'rb') as f:
            self.assertEqual(f.read(), csv_esperado)
        self.assertEqual(stat.S_IMODE(os.stat(ruta).st_mode), 0o640)
        # Only --csv: nothing on standard output.
        estado, salida, errores = ejecuta([b'--csv', b'nuevo.csv'] + ficheros, d)
        self.assertEqual((salida, errores), (b'', b''))
        with open(os.path.join(d, 'nuevo.csv'), 'rb') as f:
            self.assertEqual(f.read(), csv_esperado)
        # What is not a regular file is never written, before any file is read.
        os.mkdir(os.path.join(d, 'carpeta.csv'))
        estado, salida, errores = ejecuta([b'--csv', b'carpeta.csv', b'--resumen'] + ficheros, d)
        self.assertEqual((estado, salida, errores),
                         (11, b'', 'recorta: no se pudo guardar el CSV: carpeta.csv es un directorio\n'.encode()))
        self.assertEqual(os.listdir(os.path.join(d, 'carpeta.csv')), [])
        self.assertEqual([n for n in os.listdir(d) if n.startswith('.recorta-')], [])

    def test_salida_llena(self):
        # What cannot be written: status 11 before any file's, and no CSV.
        # args, the last line of standard error
        casos = [([b'--resumen', b'--csv', b'lleno.csv', b'malformado.txt', b'cuadrado.txt'],
                  'recorta: no se puede escribir el resumen en la salida estándar'),
                 ([b'--csv', b'-', b'cuadrado.txt', b'malformado.txt'],
                  'recorta: no se puede escribir el CSV en la salida estándar'),
                 ([b'malformado.txt', b'concavo.txt'],
                  'recorta: no se puede escribir la explicación en la salida estándar'),
                 ([b'concavo.txt', b'cuadrado.txt', b'malformado.txt'],
                  'recorta: no se puede escribir la explicación en la salida estándar')]
        for args, ultima in casos:
            with self.subTest(args=args):
                with open('/dev/full', 'wb') as lleno:
                    estado, _, errores = ejecuta(args, self.dir, stdout=lleno)
                self.assertEqual((estado, errores.decode('utf-8').splitlines()[-1]), (11, ultima))
        self.assertFalse(os.path.exists(os.path.join(self.dir, 'lleno.csv')))
        self.assertEqual([n for n in os.listdir(self.dir) if n.startswith('.recorta-')], [])


if __name__ == '__main__':
    unittest.main()
