"""The README's start command, as a person runs it: scripts/arranca.sh builds
the program (here the build tree under test, already built) and starts it in
a working directory of its own, where the captures land; the source tree
stays clean; a sample the user edited there survives a new start; with
"explora cuadrado.txt" it starts the workbench on the square example instead.
The tests give the command a temporary working directory: the one the
command leaves for the user (build/trabajo, with the captures and files a
student saved there) is never touched, and the tests check that."""

import hashlib
import os
import shutil
import subprocess
import tempfile
import unittest

import arnes
from apoyo_explora import esperado, espera_como


def estado_git(raiz):
    r = subprocess.run(["git", "status", "--porcelain", "--untracked-files=all"], cwd=raiz,
                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return r.stdout if r.returncode == 0 else None


def huella(directorio):
    """Every entry under `directorio` with its kind, size, time and content
    digest; None when it does not exist."""
    if not os.path.lexists(directorio):
        return None
    vistas = {}
    for base, carpetas, ficheros in os.walk(directorio):
        for nombre in carpetas + ficheros:
            ruta = os.path.join(base, nombre)
            st = os.lstat(ruta)
            digesto = None
            if os.path.isfile(ruta) and not os.path.islink(ruta):
                with open(ruta, "rb") as f:
                    digesto = hashlib.sha256(f.read()).hexdigest()
            vistas[os.path.relpath(ruta, directorio)] = (st.st_mode, st.st_size, st.st_mtime_ns, digesto)
    return vistas


def arranca_con_la_orden(s, trabajo, *args):
    """scripts/arranca.sh ARGS, as the README gives it, on the build tree
    under test, with `trabajo` as its working directory and the session's X
    server; its output goes to arranca.log in the session's folder."""
    raiz, build = arnes.ruta_raiz(), arnes.ruta_build()
    entorno = dict(os.environ, DISPLAY=s.display, ALLEGRO=s._dir_config,
                   VOLUNT2_DIR_BUILD=os.path.abspath(build), VOLUNT2_DIR_TRABAJO=trabajo,
                   LANG="C.UTF-8")
    with open(os.path.join(s._base, "arranca.log"), "wb") as registro:
        s.proceso = subprocess.Popen(["sh", os.path.join(raiz, "scripts", "arranca.sh")] + list(args),
                                     cwd=raiz, env=entorno, stdin=subprocess.DEVNULL,
                                     stdout=registro, stderr=subprocess.STDOUT,
                                     start_new_session=True)
    s.dir_trabajo = trabajo


class OrdenDeArranque(unittest.TestCase):
    def setUp(self):
        self.raiz, self.build = arnes.ruta_raiz(), arnes.ruta_build()
        # The user's working directories: the start command's default one,
        # and the one inside the build tree under test.
        self.del_usuario = {os.path.join(self.raiz, "build", "trabajo"), os.path.join(self.build, "trabajo")}
        self.huellas = {d: huella(d) for d in self.del_usuario}
        self.antes = estado_git(self.raiz)

    def termina_con_la_tecla_de_emergencia(self, s):
        """Left Ctrl + left Shift + Esc: the program ends with status 0, and
        neither the source tree nor the user's working directories changed."""
        s.aparca_raton()
        s.pulsa_teclas("ctrl+shift+Escape")
        try:
            estado = s.proceso.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise AssertionError("plazo agotado esperando: que el programa termine")
        self.assertEqual(estado, 0)
        self.assertEqual(estado_git(self.raiz), self.antes, "la ejecución dejó cambios en el árbol de fuentes")
        for d in sorted(self.del_usuario):
            self.assertEqual(huella(d), self.huellas[d], "la prueba tocó %s" % d)

    def test_arranca_muestra_la_presentacion_y_captura_en_su_directorio(self):
        raiz, build = self.raiz, self.build
        s = arnes.Sesion(datos=False, ejemplos=False)
        self.addCleanup(s.cierra)
        trabajo = tempfile.mkdtemp(prefix="volunt2_trabajo_")
        self.addCleanup(shutil.rmtree, trabajo, True)

        # A sample the user edited in the working directory is kept; the
        # resources are put there afresh.
        editado = b"4\n0 0 10 0 0 10 0 0\n1 1 2 2\n"
        with open(os.path.join(trabajo, "cuadrado.txt"), "wb") as f:
            f.write(editado)
        with open(os.path.join(trabajo, "iconos.pcx"), "wb") as f:
            f.write(b"viejo")

        arranca_con_la_orden(s, trabajo)
        s.espera_presentacion(120)

        # The working directory holds the resource files and the samples.
        for nombre in ("MAC_OS.fnt", "iconos.pcx", "volunt2.pcx", "textura1.pcx", "cuadrado.txt"):
            self.assertTrue(os.path.isfile(os.path.join(trabajo, nombre)), nombre)
        with open(os.path.join(trabajo, "cuadrado.txt"), "rb") as f:
            self.assertEqual(f.read(), editado, "el arranque pisó un ejemplo editado por el usuario")
        for nombre in ("iconos.pcx", "triangulo.txt"):
            with open(os.path.join(raiz, "datos" if nombre.endswith(".pcx") else "ejemplos", nombre), "rb") as a, \
                 open(os.path.join(trabajo, nombre), "rb") as b:
                self.assertEqual(a.read(), b.read(), nombre)
        # recorta is built beside the program.
        self.assertTrue(os.access(os.path.join(build, "recorta"), os.X_OK))
        img = s.captura()
        self.assertEqual(img.nombre, "capt0000.pcx")
        splash = arnes.lee_pcx(os.path.join(raiz, "datos", "volunt2.pcx"))
        self.assertEqual(img.distintos(splash), 0)
        self.termina_con_la_tecla_de_emergencia(s)

    def test_arranca_explora_con_el_cuadrado(self):
        raiz = self.raiz
        s = arnes.Sesion(datos=False, ejemplos=False)
        self.addCleanup(s.cierra)
        # The session's own working directory, empty: the command fills it.
        trabajo = s.dir_trabajo
        self.assertEqual(os.listdir(trabajo), [])
        arranca_con_la_orden(s, trabajo, "explora", "cuadrado.txt")
        s.espera_ventana(120)
        s.espera_estable(30, "la primera pantalla de explora")

        # The resources and every sample are there, as the sources hold them.
        for carpeta in ("datos", "ejemplos"):
            for nombre in sorted(os.listdir(os.path.join(raiz, carpeta))):
                origen = os.path.join(raiz, carpeta, nombre)
                if nombre.startswith("README") or not os.path.isfile(origen):
                    continue
                with self.subTest(fichero=nombre), open(origen, "rb") as a:
                    copia = os.path.join(trabajo, nombre)
                    self.assertTrue(os.path.isfile(copia), nombre)
                    with open(copia, "rb") as b:
                        self.assertEqual(a.read(), b.read(), nombre)
        # explora is built beside the program, and it is what runs: the
        # square's case at step 0, as the drawing draws it, on the whole
        # screen: the largest mode within this X screen, 1280 x 1024.
        self.assertTrue(os.access(os.path.join(self.build, "explora"), os.X_OK))
        espera_como(self, s, esperado(s, "cuadrado.txt", 0, modo="1280x1024"),
                    "el cuadrado abierto por la orden de arranque", (0, 0, 1279, 1023), plazo=60)
        self.assertEqual(s.capturas()[:1], ["capt0000.pcx"])
        self.termina_con_la_tecla_de_emergencia(s)


if __name__ == "__main__":
    unittest.main()
