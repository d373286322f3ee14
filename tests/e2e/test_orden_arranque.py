"""The README's start command, as a person runs it: scripts/arranca.sh builds
the program (here the build tree under test, already built) and starts it in
a working directory of its own, where the captures land; the source tree
stays clean; a sample the user edited there survives a new start. The test gives the command a temporary working directory: the
one the command leaves for the user (build/trabajo, with the captures and
files a student saved there) is never touched, and the test checks that."""

import hashlib
import os
import shutil
import subprocess
import tempfile
import unittest

import arnes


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


class OrdenDeArranque(unittest.TestCase):
    def test_arranca_muestra_la_presentacion_y_captura_en_su_directorio(self):
        raiz, build = arnes.ruta_raiz(), arnes.ruta_build()
        s = arnes.Sesion(datos=False, ejemplos=False)
        self.addCleanup(s.cierra)
        trabajo = tempfile.mkdtemp(prefix="volunt2_trabajo_")
        self.addCleanup(shutil.rmtree, trabajo, True)
        # The user's working directories: the start command's default one,
        # and the one inside the build tree under test.
        del_usuario = {os.path.join(raiz, "build", "trabajo"), os.path.join(build, "trabajo")}
        huellas = {d: huella(d) for d in del_usuario}
        antes = estado_git(raiz)

        # A sample the user edited in the working directory is kept; the
        # resources are put there afresh.
        editado = b"4\n0 0 10 0 0 10 0 0\n1 1 2 2\n"
        with open(os.path.join(trabajo, "cuadrado.txt"), "wb") as f:
            f.write(editado)
        with open(os.path.join(trabajo, "iconos.pcx"), "wb") as f:
            f.write(b"viejo")

        entorno = dict(os.environ, DISPLAY=s.display, ALLEGRO=s._dir_config,
                       VOLUNT2_DIR_BUILD=os.path.abspath(build), VOLUNT2_DIR_TRABAJO=trabajo,
                       LANG="C.UTF-8")
        with open(os.path.join(s._base, "arranca.log"), "wb") as registro:
            s.proceso = subprocess.Popen(["sh", os.path.join(raiz, "scripts", "arranca.sh")],
                                         cwd=raiz, env=entorno, stdin=subprocess.DEVNULL,
                                         stdout=registro, stderr=subprocess.STDOUT,
                                         start_new_session=True)
        s.dir_trabajo = trabajo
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

        s.aparca_raton()
        s.pulsa_teclas("ctrl+shift+Escape")
        try:
            estado = s.proceso.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise AssertionError("plazo agotado esperando: que el programa termine")
        self.assertEqual(estado, 0)
        self.assertEqual(estado_git(raiz), antes, "la ejecución dejó cambios en el árbol de fuentes")
        for d in sorted(del_usuario):
            self.assertEqual(huella(d), huellas[d], "la prueba tocó %s" % d)


if __name__ == "__main__":
    unittest.main()
