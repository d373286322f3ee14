"""recorta --pasos CARPETA: one PNG a step of the lesson, explora's slide
(1007 x 681 for its 1024 x 768 screen, 1263 x 937 for 1280 x 1024 at text
scale 2), each a
whole PNG with the palette; as many as the lesson has steps (recorta
--json); the same run gives the same bytes; what is no folder, several
files or --resumen are refused; a polygon that is not convex gets no
pictures. recorta --hoja: the same pictures inside one HTML page, a section
a step with its lines and the pseudocode, as --json tells them.

Usage: python3 -m unittest test_recorta_pasos, with RECORTA naming the tool
(CTest sets it)."""

import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'e2e'))
from arnes import filas_png  # noqa: E402  (the e2e tests' picture readers)

AQUI = os.path.dirname(os.path.abspath(__file__))
EJEMPLOS = os.path.join(os.path.dirname(os.path.dirname(AQUI)), 'ejemplos')
RECORTA = os.environ.get('RECORTA', '')


def ejecuta(*args):
    r = subprocess.run([RECORTA] + list(args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=120, env=dict(os.environ, LC_ALL='C.UTF-8'))
    return r.returncode, r.stdout.decode('utf-8'), r.stderr.decode('utf-8')


def trozos_png(datos):
    """The chunks of a PNG, each (type, data), its CRCs checked."""
    assert datos[:8] == b'\x89PNG\r\n\x1a\n', 'no es un PNG'
    i, trozos = 8, []
    while i < len(datos):
        largo, = struct.unpack('>I', datos[i:i + 4])
        tipo, cuerpo = datos[i + 4:i + 8], datos[i + 8:i + 8 + largo]
        crc, = struct.unpack('>I', datos[i + 8 + largo:i + 12 + largo])
        assert zlib.crc32(tipo + cuerpo) & 0xFFFFFFFF == crc, 'CRC de %r' % tipo
        trozos.append((tipo, cuerpo))
        i += 12 + largo
    return trozos


class Pasos(unittest.TestCase):
    def setUp(self):
        if not os.access(RECORTA, os.X_OK):
            self.fail('RECORTA no nombra el programa: %r' % RECORTA)
        self.dir = tempfile.mkdtemp(prefix='recorta_pasos_')
        self.addCleanup(shutil.rmtree, self.dir, True)

    def pasos(self, ejemplo):
        carpeta = os.path.join(self.dir, ejemplo)
        os.mkdir(carpeta)
        estado, _, errores = ejecuta('--pasos', carpeta, os.path.join(EJEMPLOS, ejemplo))
        self.assertEqual(estado, 0, errores)
        return carpeta, sorted(os.listdir(carpeta))

    def test_un_dibujo_por_paso(self):
        for ejemplo in ('cuadrado.txt', 'triangulo.txt', 'fuera.txt'):
            with self.subTest(ejemplo=ejemplo):
                estado, salida, _ = ejecuta('--json', os.path.join(EJEMPLOS, ejemplo))
                pasos = len(json.loads(salida)['pasos'])
                carpeta, nombres = self.pasos(ejemplo)
                self.assertEqual(nombres, ['paso_%02d.png' % s for s in range(pasos)] + ['pasos_animados.png'])
                contenidos = []
                for n in nombres[:-1]:
                    with open(os.path.join(carpeta, n), 'rb') as f:
                        datos = f.read()
                    trozos = trozos_png(datos)
                    ancho, alto, bits, tipo = struct.unpack('>IIBB', trozos[0][1][:10])
                    self.assertEqual((trozos[0][0], ancho, alto), (b'IHDR', 1007, 681))
                    self.assertEqual(trozos[-1][0], b'IEND')
                    contenidos.append(datos)
                # Each step its own picture; no temporary left.
                self.assertEqual(len(set(contenidos)), len(contenidos))
                self.assertFalse([n for n in os.listdir(carpeta) if n.startswith('.')])
        # The same run, the same bytes.
        otra = os.path.join(self.dir, 'otra')
        os.mkdir(otra)
        self.assertEqual(ejecuta('--pasos', otra, os.path.join(EJEMPLOS, 'cuadrado.txt'))[0], 0)
        for n in os.listdir(otra):
            with open(os.path.join(otra, n), 'rb') as a, open(os.path.join(self.dir, 'cuadrado.txt', n), 'rb') as b:
                self.assertEqual(a.read(), b.read(), n)

    def test_la_animacion_es_los_pasos(self):
        # pasos_animados.png: an APNG of one frame a step, in order, each the
        # step's picture pixel for pixel, with the same palette; it loops.
        carpeta, nombres = self.pasos('triangulo.txt')
        with open(os.path.join(carpeta, 'pasos_animados.png'), 'rb') as f:
            trozos = trozos_png(f.read())
        tipos = [t for t, _ in trozos]
        num, vueltas = struct.unpack('>II', dict(trozos)[b'acTL'])
        self.assertEqual((num, vueltas), (len(nombres) - 1, 0))
        cuadros, actual = [], None
        for tipo, cuerpo in trozos:
            if tipo == b'fcTL':
                actual = [struct.unpack('>IIIIHHBB', cuerpo[4:]), b'']
                cuadros.append(actual)
            elif tipo == b'IDAT' and actual is not None:
                actual[1] += cuerpo
            elif tipo == b'fdAT':
                actual[1] += cuerpo[4:]
        self.assertEqual(len(cuadros), num)
        self.assertLess(tipos.index(b'fcTL'), tipos.index(b'IDAT'))   # the first frame is the default image
        for k, (control, datos) in enumerate(cuadros):
            with open(os.path.join(carpeta, 'paso_%02d.png' % k), 'rb') as f:
                paso = trozos_png(f.read())
            ancho, alto = struct.unpack('>II', paso[0][1][:8])
            self.assertEqual(control[:4], (ancho, alto, 0, 0))
            self.assertEqual(dict(paso)[b'PLTE'][:3 * 256], dict(trozos)[b'PLTE'][:3 * 256])
            idat = b''.join(c for t, c in paso if t == b'IDAT')
            self.assertEqual(filas_png(ancho, alto, zlib.decompress(datos)), filas_png(ancho, alto, zlib.decompress(idat)),
                             'paso %d' % k)

    def test_hoja_de_la_leccion(self):
        # --hoja: a page a step, each with its picture inside (a 1007 x 681
        # PNG), its lines (the decision marked) and the pseudocode with the
        # step's line marked, the texts those of --json; nothing fetched.
        import base64
        import html
        import re
        ejemplo = os.path.join(EJEMPLOS, 'triangulo.txt')
        salida = os.path.join(self.dir, 'hoja.html')
        estado, _, errores = ejecuta('--hoja', salida, ejemplo)
        self.assertEqual(estado, 0, errores)
        leccion = json.loads(ejecuta('--json', ejemplo)[1])
        with open(salida, encoding='utf-8') as f:
            pagina = f.read()
        secciones = re.findall(r'<section>(.*?)</section>', pagina, re.S)
        self.assertEqual(len(secciones), len(leccion['pasos']))
        self.assertNotIn('http', pagina)
        self.assertEqual(re.findall(r'src="(?!data:image/png;base64,)', pagina), [])
        carpeta, _ = self.pasos('triangulo.txt')
        for k, (seccion, paso) in enumerate(zip(secciones, leccion['pasos'])):
            png = base64.b64decode(re.search(r'base64,([A-Za-z0-9+/=]+)"', seccion).group(1))
            # The picture --pasos writes for that step, byte for byte.
            with open(os.path.join(carpeta, 'paso_%02d.png' % k), 'rb') as f:
                self.assertEqual(png, f.read(), 'paso %d' % k)
            trozos = trozos_png(png)
            self.assertEqual(struct.unpack('>II', trozos[0][1][:8]), (1007, 681))
            lineas = [html.unescape(t) for t in re.findall(r'<p[^>]*>(.*?)</p>', seccion)]
            self.assertEqual(lineas, paso['lineas'])
            marcada = re.findall(r'<p class="decision">(.*?)</p>', seccion)
            self.assertEqual([html.unescape(t) for t in marcada], [paso['lineas'][paso['linea_veredicto']]])
            items = re.findall(r'<li( class="marcada")?>', seccion)
            self.assertEqual([i for i, m in enumerate(items) if m], [paso['pseudocodigo']])
        # Not over a folder, and only to a .html name.
        self.assertEqual(ejecuta('--hoja', self.dir + '/', ejemplo)[0], 1)
        os.mkdir(os.path.join(self.dir, 'carpeta.html'))
        self.assertEqual(ejecuta('--hoja', os.path.join(self.dir, 'carpeta.html'), ejemplo)[0], 11)

    def test_modo_y_texto(self):
        # The slides of another screen and text scale: their size follows
        # the workbench's layout; what explora cannot show is refused.
        cuadrado = os.path.join(EJEMPLOS, 'cuadrado.txt')
        for args, tam in ((['--modo', '1280x1024', '--texto', '2'], (1263, 937)),
                          (['--modo', '800x600'], (783, 513)), (['--texto', '2'], (1007, 681))):
            with self.subTest(args=args):
                carpeta = os.path.join(self.dir, '_'.join(args))
                os.mkdir(carpeta)
                estado, _, errores = ejecuta(*args, '--pasos', carpeta, cuadrado)
                self.assertEqual(estado, 0, errores)
                with open(os.path.join(carpeta, 'paso_00.png'), 'rb') as f:
                    self.assertEqual(struct.unpack('>II', trozos_png(f.read())[0][1][:8]), tam)
        for args in (['--modo', '999x1', '--pasos', self.dir], ['--modo', '800x600', '--texto', '2', '--pasos', self.dir],
                     ['--texto', '3', '--pasos', self.dir], ['--modo', '1024x768']):
            with self.subTest(args=args):
                estado, _, errores = ejecuta(*args, cuadrado)
                self.assertEqual(estado, 1, args)
                self.assertTrue('--modo' in errores or '--texto' in errores, errores)
        self.assertEqual([n for n in os.listdir(self.dir) if n.endswith('.png')], [])

    def test_lo_que_no_vale(self):
        cuadrado = os.path.join(EJEMPLOS, 'cuadrado.txt')
        fichero = os.path.join(self.dir, 'un_fichero')
        with open(fichero, 'w') as f:
            f.write('x')
        estado, _, errores = ejecuta('--pasos', fichero, cuadrado)
        self.assertEqual(estado, 11)
        self.assertIn('no es una carpeta', errores)
        for args in (['--pasos', self.dir, cuadrado, cuadrado], ['--pasos', self.dir, '--resumen', cuadrado]):
            estado, _, errores = ejecuta(*args)
            self.assertEqual(estado, 1, args)
            self.assertIn('--pasos', errores)
        estado, _, _ = ejecuta('--pasos', self.dir, os.path.join(EJEMPLOS, 'concavo.txt'))
        self.assertEqual(estado, 9)
        self.assertEqual([n for n in os.listdir(self.dir) if n.endswith('.png')], [])


if __name__ == '__main__':
    unittest.main()
