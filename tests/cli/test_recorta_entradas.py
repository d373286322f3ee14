"""recorta with inputs the golden table cannot hold: pipes and folders made at
run time as the polygon file or the font, every kind of entry as the
picture's name (only a regular file, or one a link leads to, is replaced),
and the places where the font is looked for when none is named. Every run has a deadline: a tool that waits
on a pipe fails the case instead of hanging the suite.

Usage: python3 -m unittest test_recorta_entradas, with RECORTA naming the
tool (CTest sets it)."""

import os
import shutil
import socket
import stat
import subprocess
import tempfile
import unittest

RECORTA = os.environ.get("RECORTA", "")
AQUI = os.path.dirname(os.path.abspath(__file__))
CUADRADO = os.path.join(AQUI, "ficheros", "cuadrado.txt")
RAIZ = os.path.dirname(os.path.dirname(AQUI))
FUENTE = os.path.join(RAIZ, "datos", "MAC_OS.fnt")
# The installed data folder relative to the installed tool's folder (CTest
# sets it from the build's install layout).
DATOS_INSTALADOS = os.environ.get("VOLUNT2_DATOS_INSTALADOS", "")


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

    def test_que_reemplaza_la_imagen(self):
        d = self.dir

        def pon(nombre, texto=b"viejo", modo=0o644):
            with open(os.path.join(d, nombre), "wb") as f:
                f.write(texto)
            os.chmod(os.path.join(d, nombre), modo)

        pon("viejo.png", modo=0o600)
        pon("lejos.png")
        os.symlink("lejos.png", os.path.join(d, "enlace.png"))
        os.symlink("no_hay.png", os.path.join(d, "roto.png"))
        os.mkfifo(os.path.join(d, "tubo.png"))
        os.symlink("/dev/null", os.path.join(d, "nulo.png"))
        enchufe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(enchufe.close)
        enchufe.bind(os.path.join(d, "enchufe.png"))
        os.mkdir(os.path.join(d, "carpeta.png"))
        os.symlink("carpeta.png", os.path.join(d, "a_carpeta.png"))
        pon("solo.png", modo=0o444)
        pon("duro.png")
        os.link(os.path.join(d, "duro.png"), os.path.join(d, "duro2.png"))

        def tipo(nombre):
            try:
                m = os.lstat(os.path.join(d, nombre)).st_mode
            except FileNotFoundError:
                return "nada"
            for t, es in (("enlace", stat.S_ISLNK), ("fichero", stat.S_ISREG), ("carpeta", stat.S_ISDIR),
                          ("fifo", stat.S_ISFIFO), ("socket", stat.S_ISSOCK)):
                if es(m):
                    return t
            return "otro"

        def lee(nombre):
            with open(os.path.join(d, nombre), "rb") as f:
                return f.read()

        solo_fichero = ": la imagen sólo se escribe en un fichero normal"
        # name, status, the reason (None: written), what is at the name
        # afterwards, the file that holds the picture afterwards
        casos = [
            ("nuevo.png", 0, None, "fichero", "nuevo.png"),
            ("viejo.png", 0, None, "fichero", "viejo.png"),
            ("enlace.png", 0, None, "enlace", "lejos.png"),
            ("roto.png", 11, "roto.png es un enlace simbólico que no lleva a ningún fichero: no existe", "enlace", None),
            ("tubo.png", 11, "tubo.png es una tubería con nombre (FIFO)" + solo_fichero, "fifo", None),
            ("nulo.png", 11, "nulo.png es un enlace simbólico que lleva a un dispositivo" + solo_fichero, "enlace", None),
            ("enchufe.png", 11, "enchufe.png es un socket" + solo_fichero, "socket", None),
            ("carpeta.png", 11, "carpeta.png es un directorio", "carpeta", None),
            ("a_carpeta.png", 11, "a_carpeta.png es un enlace simbólico que lleva a un directorio" + solo_fichero,
             "enlace", None),
            ("solo.png", 11, "solo.png es de sólo lectura: no se reemplaza", "fichero", None),
            ("duro.png", 0, None, "fichero", "duro.png"),
        ]
        for nombre, estado, motivo, despues, con_imagen in casos:
            with self.subTest(nombre=nombre):
                obtenido, texto = ejecuta(RECORTA, [CUADRADO, "--imagen", nombre, "--fuente", FUENTE], d)
                esperado = "" if motivo is None else "recorta: no se pudo guardar la imagen: %s\n" % motivo
                self.assertEqual((obtenido, texto), (estado, esperado))
                self.assertEqual(tipo(nombre), despues)
                if con_imagen:
                    self.assertEqual(lee(con_imagen)[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual([n for n in os.listdir(d) if n.startswith(".recorta-")], [])
        # What stays as it was: the dangling link made nothing, the
        # read-only file is untouched, a replaced file kept its mode, the
        # other name of a hard-linked one keeps the old picture.
        self.assertEqual(tipo("no_hay.png"), "nada")
        self.assertEqual(lee("solo.png"), b"viejo")
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(d, "viejo.png")).st_mode), 0o600)
        self.assertEqual(lee("duro2.png"), b"viejo")

    def test_carpeta_como_fuente_por_omision(self):
        # Something named MAC_OS.fnt in the working directory is the font,
        # usable or not: a folder is said so, not passed over.
        os.mkdir(os.path.join(self.dir, "MAC_OS.fnt"))
        obtenido, texto = ejecuta(RECORTA, [CUADRADO, "--imagen", "s.png"], self.dir)
        self.assertEqual((obtenido, texto),
                         (10, "recorta: no se puede leer la fuente MAC_OS.fnt: es un directorio\n"))

    def test_donde_se_busca_la_fuente(self):
        # A copy of the tool in a folder of its own, run from an empty
        # working directory: without a font anywhere, every place tried is
        # named (the data folder as installed beside that folder, not the
        # source tree's, which only a program in its build tree looks in);
        # with one in that data folder, or beside the tool, that one serves.
        if not DATOS_INSTALADOS:
            self.fail("VOLUNT2_DATOS_INSTALADOS no dice dónde está la carpeta de datos instalada")
        programa_dir = os.path.join(self.dir, "bin")
        trabajo = os.path.join(self.dir, "trabajo")
        os.mkdir(programa_dir)
        os.mkdir(trabajo)
        programa = os.path.join(programa_dir, "recorta")
        shutil.copy(RECORTA, programa)
        instalados = os.path.normpath(os.path.join(programa_dir, DATOS_INSTALADOS))
        obtenido, texto = ejecuta(programa, [CUADRADO, "--imagen", "s.png"], trabajo)
        self.assertEqual((obtenido, texto),
                         (10, "recorta: no se encuentra la fuente MAC_OS.fnt: se ha buscado en el directorio"
                              " de trabajo (MAC_OS.fnt), junto al programa (%s/MAC_OS.fnt) y en la carpeta"
                              " de datos instalada (%s/MAC_OS.fnt)\n" % (programa_dir, instalados)))
        self.assertEqual(os.listdir(trabajo), [])

        os.makedirs(instalados)
        shutil.copy(FUENTE, instalados)
        obtenido, texto = ejecuta(programa, [CUADRADO, "--imagen", "s.png"], trabajo)
        self.assertEqual((obtenido, texto), (0, ""))
        self.assertEqual(os.listdir(trabajo), ["s.png"])
        os.remove(os.path.join(trabajo, "s.png"))

        # Beside the tool comes first: a folder there is taken for the font
        # and refused, though the data folder holds a good one.
        os.mkdir(os.path.join(programa_dir, "MAC_OS.fnt"))
        obtenido, texto = ejecuta(programa, [CUADRADO, "--imagen", "s.png"], trabajo)
        self.assertEqual((obtenido, texto), (10, "recorta: no se puede leer la fuente %s/MAC_OS.fnt:"
                                                 " es un directorio\n" % programa_dir))
        os.rmdir(os.path.join(programa_dir, "MAC_OS.fnt"))
        shutil.copy(FUENTE, programa_dir)
        os.remove(os.path.join(instalados, "MAC_OS.fnt"))
        obtenido, texto = ejecuta(programa, [CUADRADO, "--imagen", "s.png"], trabajo)
        self.assertEqual((obtenido, texto), (0, ""))
        self.assertEqual(os.listdir(trabajo), ["s.png"])

    def test_la_compilacion_deja_la_fuente_junto_al_programa(self):
        junto = os.path.join(os.path.dirname(RECORTA), "MAC_OS.fnt")
        with open(junto, "rb") as a, open(FUENTE, "rb") as b:
            self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
