"""recorta with inputs the golden table cannot hold: pipes and folders made at
run time as the polygon file or the font, and the places where the font is
looked for when none is named. Every run has a deadline: a tool that waits
on a pipe fails the case instead of hanging the suite.

Usage: python3 -m unittest test_recorta_entradas, with RECORTA naming the
tool (CTest sets it)."""

import os
import shutil
import subprocess
import tempfile
import unittest

RECORTA = os.environ.get("RECORTA", "")
AQUI = os.path.dirname(os.path.abspath(__file__))
CUADRADO = os.path.join(AQUI, "ficheros", "cuadrado.txt")
RAIZ = os.path.dirname(os.path.dirname(AQUI))
FUENTE = os.path.join(RAIZ, "datos", "MAC_OS.fnt")


def ejecuta(programa, args, cwd):
    r = subprocess.run([programa] + args, cwd=cwd, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30,
                       env=dict(os.environ, LC_ALL="C.UTF-8"))
    return r.returncode, r.stderr.decode("utf-8")


class Entradas(unittest.TestCase):
    def setUp(self):
        if not os.access(RECORTA, os.X_OK):
            self.fail("RECORTA no nombra el programa: %r" % RECORTA)
        self.dir = tempfile.mkdtemp(prefix="recorta_entradas_")
        self.addCleanup(shutil.rmtree, self.dir, True)
        os.mkfifo(os.path.join(self.dir, "tubo"))
        os.mkdir(os.path.join(self.dir, "carpeta.fnt"))

    def test_tuberias_y_carpetas_se_rechazan_sin_esperar(self):
        # name, arguments, status, standard error, files left afterwards
        casos = [
            ("tubería como polígono", ["tubo"], 2,
             "recorta: no se puede leer el fichero tubo: no es un fichero normal"
             " (una tubería o un dispositivo)\n"),
            ("tubería como fuente", [CUADRADO, "--imagen", "s.png", "--fuente", "tubo"], 10,
             "recorta: no se puede leer la fuente tubo: no es un fichero normal"
             " (una tubería o un dispositivo)\n"),
            ("carpeta como fuente", [CUADRADO, "--imagen", "s.png", "--fuente", "carpeta.fnt"], 10,
             "recorta: no se puede leer la fuente carpeta.fnt: es un directorio\n"),
        ]
        for nombre, args, estado, errores in casos:
            with self.subTest(caso=nombre):
                obtenido, texto = ejecuta(RECORTA, args, self.dir)
                self.assertEqual((obtenido, texto), (estado, errores))
                self.assertEqual(sorted(os.listdir(self.dir)), ["carpeta.fnt", "tubo"])

    def test_carpeta_como_fuente_por_omision(self):
        # Something named MAC_OS.fnt in the working directory is the font,
        # usable or not: a folder is said so, not passed over.
        os.mkdir(os.path.join(self.dir, "MAC_OS.fnt"))
        obtenido, texto = ejecuta(RECORTA, [CUADRADO, "--imagen", "s.png"], self.dir)
        self.assertEqual((obtenido, texto),
                         (10, "recorta: no se puede leer la fuente MAC_OS.fnt: es un directorio\n"))

    def test_donde_se_busca_la_fuente(self):
        # A copy of the tool in a folder of its own, run from an empty
        # working directory: without a font beside it, every place tried is
        # named; with one there, that one serves.
        programa_dir = os.path.join(self.dir, "bin")
        trabajo = os.path.join(self.dir, "trabajo")
        os.mkdir(programa_dir)
        os.mkdir(trabajo)
        programa = os.path.join(programa_dir, "recorta")
        shutil.copy(RECORTA, programa)
        obtenido, texto = ejecuta(programa, [CUADRADO, "--imagen", "s.png"], trabajo)
        self.assertEqual(obtenido, 10)
        prefijo = ("recorta: no se encuentra la fuente MAC_OS.fnt: se ha buscado en el directorio"
                   " de trabajo (MAC_OS.fnt), junto al programa (%s/MAC_OS.fnt) y en la carpeta"
                   " de datos instalada (" % programa_dir)
        self.assertTrue(texto.startswith(prefijo), texto)
        self.assertTrue(texto.endswith("/volunt2/MAC_OS.fnt)\n"), texto)
        self.assertEqual(os.listdir(trabajo), [])

        shutil.copy(FUENTE, programa_dir)
        obtenido, texto = ejecuta(programa, [CUADRADO, "--imagen", "s.png"], trabajo)
        self.assertEqual((obtenido, texto), (0, ""))
        self.assertEqual(os.listdir(trabajo), ["s.png"])

    def test_la_compilacion_deja_la_fuente_junto_al_programa(self):
        junto = os.path.join(os.path.dirname(RECORTA), "MAC_OS.fnt")
        with open(junto, "rb") as a, open(FUENTE, "rb") as b:
            self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
