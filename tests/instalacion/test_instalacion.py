"""The installed tree: this build installed with `cmake --install` into a
scratch prefix (its name with a blank and a quote, which every installed
path must survive), then the installed programs run from a scratch folder
that is neither the build nor the source tree:

- the layout: the three commands in bin/, the window program and the
  copying script in libexec/volunt2/, the data files, the samples and (when
  the page is built) the web page under share/volunt2/, each file as in the
  source tree or the build;
- recorta on an installed sample reports as the build's recorta does, and
  draws with the installed font (the same picture as the build's with the
  source tree's font; without the installed font it names where it looked);
  its text runs load no Allegro library and no drawing module, its picture
  runs (--imagen, --pasos) the installed module in lib/volunt2 and Allegro
  with it; a moved installed tree uses its own module (one there that is no
  module is an error that names it);
- explora --help;
- the volunt2 launcher without a display: it makes the user's working
  directory, fills it with the data files and the samples, and starts the
  program there, which stops for want of a display; a second start keeps a
  sample the user changed and brings a data file back as installed.

Every run has a deadline; nothing waits a fixed time.

Usage: python3 -m unittest test_instalacion, with CMAKE, VOLUNT2_BUILD,
VOLUNT2_RAIZ and the install folders VOLUNT2_INSTALA_* in the environment
(CTest sets them)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "cli"))
import cargas  # noqa: E402

CMAKE = os.environ.get("CMAKE", "cmake")
BUILD = os.environ.get("VOLUNT2_BUILD", "")
RAIZ = os.environ.get("VOLUNT2_RAIZ", "")
BIN = os.environ.get("VOLUNT2_INSTALA_BIN", "")
PROGRAMA = os.environ.get("VOLUNT2_INSTALA_PROGRAMA", "")
DATOS = os.environ.get("VOLUNT2_INSTALA_DATOS", "")
EJEMPLOS = os.environ.get("VOLUNT2_INSTALA_EJEMPLOS", "")
WEB = os.environ.get("VOLUNT2_INSTALA_WEB", "")
MODULOS = os.environ.get("VOLUNT2_INSTALA_MODULOS", "")
MODULO = "recorta_dibujo.so"
CON_PAGINA = os.environ.get("VOLUNT2_PAGINA", "") not in ("", "OFF", "0")

# The window program's words when there is no display (gui/runtime.cpp), in
# UTF-8 as its console writes them under a UTF-8 locale.
SIN_PANTALLA = "No hay ninguna pantalla gráfica (X) disponible"
# The page is one file: its style sheet, its scripts and the module inside.
PAGINA = ("index.html",)


def lee(ruta):
    with open(ruta, "rb") as f:
        return f.read()


def ficheros_de(carpeta):
    """The files a folder of the source tree gives the installation: every
    regular file but the README files."""
    return sorted(n for n in os.listdir(carpeta)
                  if not n.startswith("README") and os.path.isfile(os.path.join(carpeta, n)))


def entorno(**cambios):
    """The environment without a display, in a UTF-8 locale, with `cambios`
    (a value None takes the variable out)."""
    e = dict(os.environ, LC_ALL="C.UTF-8")
    e.pop("DISPLAY", None)
    e.pop("XDG_DATA_HOME", None)
    for k, v in cambios.items():
        if v is None:
            e.pop(k, None)
        else:
            e[k] = v
    return e


def ejecuta(args, cwd, env=None, plazo=120):
    return subprocess.run(args, cwd=cwd, env=env or entorno(), stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=plazo)


def cargados(args, cwd, registro):
    """The run and the objects the dynamic loader mapped for it, as its
    record (cargas.py) names them."""
    r = ejecuta(args, cwd, env=entorno(**cargas.entorno_de_registro(registro)))
    return r, cargas.objetos_del_registro(registro)


class Instalacion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for nombre, valor in (("VOLUNT2_BUILD", BUILD), ("VOLUNT2_RAIZ", RAIZ), ("VOLUNT2_INSTALA_BIN", BIN),
                              ("VOLUNT2_INSTALA_PROGRAMA", PROGRAMA), ("VOLUNT2_INSTALA_DATOS", DATOS),
                              ("VOLUNT2_INSTALA_EJEMPLOS", EJEMPLOS), ("VOLUNT2_INSTALA_WEB", WEB),
                              ("VOLUNT2_INSTALA_MODULOS", MODULOS)):
            if not valor:
                raise AssertionError("falta %s en el entorno" % nombre)
        cls.raiz_temporal = tempfile.mkdtemp(prefix="volunt2_instalacion_")
        cls.prefijo = os.path.join(cls.raiz_temporal, "pre fijo 'de' prueba")
        r = subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefijo], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
        if r.returncode != 0:
            shutil.rmtree(cls.raiz_temporal, True)
            raise AssertionError("cmake --install falla (%d):\n%s" % (r.returncode, r.stdout.decode("utf-8", "replace")))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.raiz_temporal, True)

    def setUp(self):
        # A folder of its own for each test, outside the build and the sources.
        self.aqui = tempfile.mkdtemp(prefix="fuera_", dir=self.raiz_temporal)
        for arbol in (BUILD, RAIZ):
            self.assertFalse(os.path.realpath(self.aqui).startswith(os.path.realpath(arbol) + os.sep))

    def instalado(self, *partes):
        return os.path.join(self.prefijo, *partes)

    def test_lo_instalado_y_donde(self):
        for orden in ("volunt2", "explora", "recorta"):
            ruta = self.instalado(BIN, orden)
            self.assertTrue(os.path.isfile(ruta) and os.access(ruta, os.X_OK), ruta)
        self.assertEqual(lee(self.instalado(BIN, "volunt2"))[:10], b"#!/bin/sh\n")
        for nombre in ("explora", "recorta"):
            self.assertEqual(lee(self.instalado(BIN, nombre))[:4], b"\x7fELF")
        programa = self.instalado(PROGRAMA, "volunt2")
        self.assertTrue(os.access(programa, os.X_OK), programa)
        self.assertEqual(lee(programa)[:4], b"\x7fELF")
        modulo = self.instalado(MODULOS, MODULO)
        self.assertTrue(os.path.isfile(modulo), modulo)
        self.assertEqual(lee(modulo)[:4], b"\x7fELF")
        self.assertEqual(os.listdir(self.instalado(MODULOS)), [MODULO])
        self.assertEqual(lee(self.instalado(PROGRAMA, "prepara_trabajo.sh")),
                         lee(os.path.join(RAIZ, "scripts", "prepara_trabajo.sh")))
        for carpeta, origen in ((DATOS, "datos"), (EJEMPLOS, "ejemplos")):
            fuente = os.path.join(RAIZ, origen)
            nombres = ficheros_de(fuente)
            self.assertIn("MAC_OS.fnt" if origen == "datos" else "cuadrado.txt", nombres)
            self.assertEqual(sorted(os.listdir(self.instalado(carpeta))), nombres)
            for n in nombres:
                self.assertEqual(lee(self.instalado(carpeta, n)), lee(os.path.join(fuente, n)), n)
        if CON_PAGINA:
            self.assertEqual(sorted(os.listdir(self.instalado(WEB))), sorted(PAGINA))
            for n in PAGINA:
                self.assertEqual(lee(self.instalado(WEB, n)), lee(os.path.join(BUILD, "web", n)), n)
            # It asks for no file of its own beside it.
            pagina = lee(self.instalado(WEB, "index.html"))
            self.assertNotIn(b"<script src=", pagina)
            self.assertNotIn(b'rel="stylesheet"', pagina)
            self.assertIn(b"//# sourceURL=volunt2.js", pagina)
        else:
            self.assertFalse(os.path.exists(self.instalado(WEB)))

    def test_recorta_instalado(self):
        recorta = self.instalado(BIN, "recorta")
        muestra = self.instalado(EJEMPLOS, "cuadrado.txt")
        r = ejecuta([recorta, muestra], self.aqui)
        propio = ejecuta([os.path.join(BUILD, "recorta"), muestra], self.aqui)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(propio.returncode, 0)
        self.assertIn(b"tE", r.stdout)
        self.assertEqual(r.stdout, propio.stdout)

        # The picture needs the font: found in the installed data folder.
        r = ejecuta([recorta, muestra, "--imagen", "x.png"], self.aqui)
        self.assertEqual((r.returncode, r.stderr), (0, b""), r.stdout)
        self.assertEqual(os.listdir(self.aqui), ["x.png"])
        propio = ejecuta([os.path.join(BUILD, "recorta"), muestra, "--imagen", "y.png",
                          "--fuente", os.path.join(RAIZ, "datos", "MAC_OS.fnt")], self.aqui)
        self.assertEqual(propio.returncode, 0, propio.stderr)
        self.assertEqual(lee(os.path.join(self.aqui, "x.png"))[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(lee(os.path.join(self.aqui, "x.png")), lee(os.path.join(self.aqui, "y.png")))

    def test_recorta_instalado_carga_lo_justo(self):
        recorta = self.instalado(BIN, "recorta")
        muestra = self.instalado(EJEMPLOS, "cuadrado.txt")
        otra = self.instalado(EJEMPLOS, "triangulo.txt")
        trabajo = os.path.join(self.aqui, "trabajo")
        os.mkdir(trabajo)
        registro = os.path.join(self.aqui, "ld")
        for args in ([muestra], ["--resumen", muestra, otra], ["--csv", "-", muestra, otra], ["--json", muestra],
                     ["--ejercicio", "cruza-3"], ["--help"]):
            with self.subTest(args=args):
                r, objetos = cargados([recorta] + args, trabajo, registro)
                propio = ejecuta([os.path.join(BUILD, "recorta")] + args, trabajo)
                self.assertEqual((r.returncode, r.stderr, r.stdout), (0, b"", propio.stdout))
                self.assertTrue(any(os.path.basename(o).startswith("libc.so") for o in objetos), objetos)
                self.assertEqual(cargas.de_allegro(objetos), [])
                self.assertEqual([o for o in objetos if MODULO in o], [])
        # The pictures: the installed module, and Allegro with it.
        os.mkdir(os.path.join(trabajo, "pasos"))
        for args, hecho in (([muestra, "--imagen", "x.png"], "x.png"), ([muestra, "--pasos", "pasos"], "pasos/paso_00.png")):
            with self.subTest(args=args):
                r, objetos = cargados([recorta] + args, trabajo, registro)
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                self.assertTrue(os.path.isfile(os.path.join(trabajo, hecho)))
                self.assertEqual(sorted({os.path.realpath(o) for o in objetos if os.path.basename(o) == MODULO}),
                                 [os.path.realpath(self.instalado(MODULOS, MODULO))])
                self.assertIn("liballeg.so.4.4", cargas.de_allegro(objetos))
        propio = ejecuta([os.path.join(BUILD, "recorta"), muestra, "--pasos", trabajo, "--fuente",
                          os.path.join(RAIZ, "datos", "MAC_OS.fnt")], self.aqui)
        self.assertEqual(propio.returncode, 0, propio.stderr)
        hechos = sorted(os.listdir(os.path.join(trabajo, "pasos")))
        self.assertIn("pasos_animados.png", hechos)
        for n in hechos:
            self.assertEqual(lee(os.path.join(trabajo, "pasos", n)), lee(os.path.join(trabajo, n)), n)

    def test_recorta_movido_usa_su_modulo(self):
        # The installed tree moved whole: its recorta takes the module of
        # its own lib/volunt2; one there that is no module is named in the
        # error, and nothing is drawn, while the text runs do not notice.
        prefijo = os.path.join(self.aqui, "movido")
        shutil.copytree(self.prefijo, prefijo, symlinks=True)
        trabajo = os.path.join(self.aqui, "trabajo")
        os.mkdir(trabajo)
        recorta = os.path.join(prefijo, BIN, "recorta")
        muestra = os.path.join(prefijo, EJEMPLOS, "cuadrado.txt")
        r, objetos = cargados([recorta, muestra, "--imagen", "x.png"], trabajo, os.path.join(self.aqui, "ld"))
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(sorted({o for o in objetos if os.path.basename(o) == MODULO}),
                         [os.path.join(prefijo, MODULOS, MODULO)])
        os.remove(os.path.join(trabajo, "x.png"))
        with open(os.path.join(prefijo, MODULOS, MODULO), "wb") as f:
            f.write(b"no es un modulo\n")
        r = ejecuta([recorta, muestra, "--imagen", "x.png"], trabajo)
        errores = r.stderr.decode("utf-8")
        self.assertEqual(r.returncode, 12, errores)
        self.assertTrue(errores.startswith("recorta: no se puede cargar el módulo de dibujo %s: "
                                           % os.path.join(prefijo, MODULOS, MODULO)), errores)
        self.assertEqual(os.listdir(trabajo), [])
        r = ejecuta([recorta, muestra], trabajo)
        self.assertEqual((r.returncode, r.stderr), (0, b""))
        self.assertEqual(r.stdout, ejecuta([os.path.join(BUILD, "recorta"), muestra], trabajo).stdout)

    def test_recorta_sin_la_fuente_instalada(self):
        # A prefix of its own, so the others keep their font: this one's
        # font taken away, the message names the installed data folder.
        prefijo = os.path.join(self.aqui, "otro prefijo")
        shutil.copytree(self.prefijo, prefijo, symlinks=True)
        os.remove(os.path.join(prefijo, DATOS, "MAC_OS.fnt"))
        trabajo = os.path.join(self.aqui, "trabajo")
        os.mkdir(trabajo)
        recorta = os.path.join(prefijo, BIN, "recorta")
        r = ejecuta([recorta, os.path.join(prefijo, EJEMPLOS, "cuadrado.txt"), "--imagen", "x.png"], trabajo)
        self.assertEqual((r.returncode, r.stderr.decode("utf-8")),
                         (10, "recorta: no se encuentra la fuente MAC_OS.fnt: se ha buscado en el directorio de"
                              " trabajo (MAC_OS.fnt), junto al programa (%s/MAC_OS.fnt) y en la carpeta de datos"
                              " instalada (%s/MAC_OS.fnt)\n"
                              % (os.path.join(prefijo, BIN), os.path.join(prefijo, DATOS))))
        self.assertEqual(os.listdir(trabajo), [])

    def test_explora_ayuda(self):
        r = ejecuta([self.instalado(BIN, "explora"), "--help"], self.aqui)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(r.stdout.startswith(b"Uso: explora"), r.stdout[:200])

    def arranca(self, env):
        r = ejecuta([self.instalado(BIN, "volunt2")], self.aqui, env=env, plazo=60)
        # The program itself ran: it says why it cannot open its window and
        # ends as the toolkit ends on an error.
        self.assertEqual(r.returncode, 127, (r.stdout, r.stderr))
        self.assertIn(SIN_PANTALLA, r.stdout.decode("utf-8", "replace"))
        return r

    def comprueba_trabajo(self, trabajo, cambiado=None):
        """`trabajo` holds every data file as installed and every sample,
        as installed except the one named `cambiado`."""
        datos = ficheros_de(os.path.join(RAIZ, "datos"))
        ejemplos = ficheros_de(os.path.join(RAIZ, "ejemplos"))
        self.assertEqual(sorted(os.listdir(trabajo)), sorted(datos + ejemplos))
        for n in datos:
            self.assertEqual(lee(os.path.join(trabajo, n)), lee(self.instalado(DATOS, n)), n)
        for n in ejemplos:
            if n != cambiado:
                self.assertEqual(lee(os.path.join(trabajo, n)), lee(self.instalado(EJEMPLOS, n)), n)

    def test_volunt2_prepara_su_directorio(self):
        casa = os.path.join(self.aqui, "casa de 'prueba'")
        os.mkdir(casa)
        trabajo = os.path.join(casa, ".local", "share", "volunt2", "trabajo")
        self.arranca(entorno(HOME=casa))
        self.comprueba_trabajo(trabajo)
        self.assertEqual(os.listdir(self.aqui), ["casa de 'prueba'"])

        # The user's changes: an edited sample stays, a removed one comes
        # back, an edited data file is brought back as installed.
        editado = os.path.join(trabajo, "cuadrado.txt")
        with open(editado, "w") as f:
            f.write("4 0 0 10 0 10 10 0 10 -5 5 15 5\n")
        os.remove(os.path.join(trabajo, "triangulo.txt"))
        with open(os.path.join(trabajo, "iconos.pcx"), "wb") as f:
            f.write(b"estropeado")
        # A relative XDG_DATA_HOME is no place: the home's folder is used.
        self.arranca(entorno(HOME=casa, XDG_DATA_HOME="relativa"))
        self.comprueba_trabajo(trabajo, cambiado="cuadrado.txt")
        self.assertEqual(lee(editado), b"4 0 0 10 0 10 10 0 10 -5 5 15 5\n")
        self.assertFalse(os.path.exists(os.path.join(self.aqui, "relativa")))

    def test_volunt2_con_xdg_data_home(self):
        xdg = os.path.join(self.aqui, "datos del usuario")
        self.arranca(entorno(HOME=os.path.join(self.aqui, "no se usa"), XDG_DATA_HOME=xdg))
        self.comprueba_trabajo(os.path.join(xdg, "volunt2", "trabajo"))
        self.assertEqual(sorted(os.listdir(self.aqui)), ["datos del usuario"])

    def test_volunt2_sin_casa(self):
        # Nowhere to put the working directory: said so, the program not started.
        r = ejecuta([self.instalado(BIN, "volunt2")], self.aqui, env=entorno(HOME=None), plazo=60)
        self.assertEqual(r.returncode, 1)
        self.assertNotIn(SIN_PANTALLA, r.stdout.decode("utf-8", "replace"))
        self.assertIn("HOME", r.stderr.decode("utf-8"))
        self.assertEqual(os.listdir(self.aqui), [])


if __name__ == "__main__":
    unittest.main()
