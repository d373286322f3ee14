"""What recorta loads: the text runs (the report, several reports, --resumen,
--csv, --json, a file that cannot be read, --ejercicio, --ejercicios, the
help and the usage errors) load no Allegro library nor any behind it, nor
the drawing module; the picture runs (--imagen as PNG and as PCX, --pasos,
--hoja) load the module and Allegro through it. Seen with the dynamic
loader's own record (LD_DEBUG=libs,files into a file of its own: every
object it maps, with why, and every one whose initialisers it runs) and its
list of what the program needs (LD_TRACE_LOADED_OBJECTS, what ldd shows).

Also where the module is looked for: a copy of the tool outside the build
tree takes the module in lib/volunt2 beside its folder's parent (the
installed layout) before the build tree's; one there that is no module is a
clear error (status 12, nothing drawn) that leaves the text runs as they
were.

Usage: python3 -m unittest test_recorta_carga, with RECORTA naming the tool
(CTest sets it)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
import cargas  # noqa: E402

RECORTA = os.environ.get("RECORTA", "")
AQUI = os.path.dirname(os.path.abspath(__file__))
CUADRADO = os.path.join(AQUI, "ficheros", "cuadrado.txt")
RAIZ = os.path.dirname(os.path.dirname(AQUI))
FUENTE = os.path.join(RAIZ, "datos", "MAC_OS.fnt")
MODULO = "recorta_dibujo.so"


def ejecuta(programa, args, cwd, **entorno):
    e = dict(os.environ, LC_ALL="C.UTF-8")
    e.pop("DISPLAY", None)
    e.update(entorno)
    return subprocess.run([programa] + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=120, env=e)


def cargados(programa, args, cwd, registro):
    """The run's status and the objects the dynamic loader mapped for it
    (their paths as it names them)."""
    r = ejecuta(programa, args, cwd, **cargas.entorno_de_registro(registro))
    return r, cargas.objetos_del_registro(registro)


class Carga(unittest.TestCase):
    def setUp(self):
        if not os.access(RECORTA, os.X_OK):
            self.fail("RECORTA no nombra el programa: %r" % RECORTA)
        self.dir = tempfile.mkdtemp(prefix="recorta_carga_")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.trabajo = os.path.join(self.dir, "trabajo")
        os.mkdir(self.trabajo)
        self.registro = os.path.join(self.dir, "ld")

    def test_lo_que_necesita_el_programa(self):
        r = ejecuta(RECORTA, [], self.trabajo, LD_TRACE_LOADED_OBJECTS="1")
        self.assertEqual(r.returncode, 0, r.stderr)
        lista = r.stdout.decode("utf-8", "replace")
        self.assertIn("libc.so", lista)
        nombres = [l.split()[0] for l in lista.splitlines() if l.strip()]
        self.assertEqual([n for n in nombres if cargas.DE_ALLEGRO.match(n) or MODULO in n], [], lista)

    def test_el_texto_no_carga_allegro(self):
        otro = os.path.join(RAIZ, "ejemplos", "triangulo.txt")
        casos = [
            ("informe", [CUADRADO], 0),
            ("varios informes", [CUADRADO, otro], 0),
            ("resumen", ["--resumen", CUADRADO, otro, "no_existe.txt"], 2),
            ("csv", ["--csv", "-", CUADRADO, otro], 0),
            ("csv en fichero", ["--csv", "notas.csv", CUADRADO, otro], 0),
            ("json", ["--json", CUADRADO], 0),
            ("no existe", ["no_existe.txt"], 2),
            ("ejercicio", ["--ejercicio", "cruza-3"], 0),
            ("ejercicios", ["--ejercicios", "2", "--salida", self.trabajo], 0),
            ("ayuda", ["--help"], 0),
            ("sin argumentos", [], 1),
            ("opción desconocida", ["--nada", CUADRADO], 1),
            ("imagen mal nombrada", [CUADRADO, "--imagen", "x.gif"], 1),
        ]
        for nombre, args, estado in casos:
            with self.subTest(caso=nombre):
                r, objetos = cargados(RECORTA, args, self.trabajo, self.registro)
                self.assertEqual(r.returncode, estado, r.stderr)
                # The record is there: the C library is always among it.
                self.assertTrue(any(os.path.basename(o).startswith("libc.so") for o in objetos), objetos)
                self.assertEqual(cargas.de_allegro(objetos), [])
                self.assertEqual([o for o in objetos if MODULO in o], [])

    def test_los_dibujos_cargan_el_modulo_y_allegro(self):
        os.mkdir(os.path.join(self.trabajo, "pasos"))
        casos = [
            ("png", [CUADRADO, "--imagen", "x.png"], "x.png"),
            ("pcx", [CUADRADO, "--imagen", "x.pcx", "--recorte", "0", "0", "400", "300"], "x.pcx"),
            ("pasos", [CUADRADO, "--pasos", "pasos"], "pasos/paso_00.png"),
            ("hoja", [CUADRADO, "--hoja", "h.html"], "h.html"),
        ]
        for nombre, args, hecho in casos:
            with self.subTest(caso=nombre):
                r, objetos = cargados(RECORTA, args + ["--fuente", FUENTE], self.trabajo, self.registro)
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertTrue(os.path.isfile(os.path.join(self.trabajo, hecho)))
                modulos = [o for o in objetos if os.path.basename(o) == MODULO]
                self.assertEqual([os.path.realpath(m) for m in set(modulos)],
                                 [os.path.realpath(os.path.join(os.path.dirname(RECORTA), MODULO))])
                allegro = cargas.de_allegro(objetos)
                self.assertIn("liballeg.so.4.4", allegro)
                self.assertTrue(any(n.startswith("libloadpng") for n in allegro), allegro)

    def test_una_copia_busca_el_modulo_instalado_primero(self):
        # A copy of the tool in bin/ of a tree of its own: the module of
        # lib/volunt2 there is the one loaded, not the build tree's.
        bin_ = os.path.join(self.dir, "arbol", "bin")
        lib = os.path.join(self.dir, "arbol", "lib", "volunt2")
        os.makedirs(bin_)
        os.makedirs(lib)
        programa = os.path.join(bin_, "recorta")
        shutil.copy(RECORTA, programa)
        shutil.copy(os.path.join(os.path.dirname(RECORTA), MODULO), lib)
        r, objetos = cargados(programa, [CUADRADO, "--imagen", "x.png", "--fuente", FUENTE], self.trabajo,
                              self.registro)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(sorted({o for o in objetos if os.path.basename(o) == MODULO}),
                         [os.path.join(lib, MODULO)])
        propio = ejecuta(RECORTA, [CUADRADO, "--imagen", "y.png", "--fuente", FUENTE], self.trabajo)
        self.assertEqual(propio.returncode, 0, propio.stderr)
        with open(os.path.join(self.trabajo, "x.png"), "rb") as a, open(os.path.join(self.trabajo, "y.png"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        for n in ("x.png", "y.png"):
            os.remove(os.path.join(self.trabajo, n))

        # Something there that is no module: the picture runs say so and
        # draw nothing; the text runs do not notice.
        with open(os.path.join(lib, MODULO), "wb") as f:
            f.write(b"no es un modulo\n")
        ruta = os.path.join(lib, MODULO)
        for args in ([CUADRADO, "--imagen", "x.png"], [CUADRADO, "--pasos", "."], [CUADRADO, "--hoja", "h.html"]):
            with self.subTest(args=args):
                r = ejecuta(programa, args + ["--fuente", FUENTE], self.trabajo)
                self.assertEqual(r.returncode, 12, r.stderr)
                errores = r.stderr.decode("utf-8")
                self.assertTrue(errores.startswith("recorta: no se puede cargar el módulo de dibujo %s: " % ruta),
                                errores)
                self.assertEqual(errores.count("\n"), 1, errores)
                self.assertEqual(os.listdir(self.trabajo), [])
        for args in ([CUADRADO], ["--resumen", CUADRADO], ["--json", CUADRADO]):
            with self.subTest(args=args):
                r = ejecuta(programa, args, self.trabajo)
                propio = ejecuta(RECORTA, args, self.trabajo)
                self.assertEqual((r.returncode, r.stdout, r.stderr), (0, propio.stdout, b""))


if __name__ == "__main__":
    unittest.main()
