"""The README's start command, as a person runs it: scripts/arranca.sh builds
the program (here the build tree under test, already built) and starts it in
a working directory of its own, where the captures land; the source tree
stays clean."""

import os
import shutil
import subprocess
import unittest

import arnes


def estado_git(raiz):
    r = subprocess.run(["git", "status", "--porcelain", "--untracked-files=all"], cwd=raiz,
                       stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return r.stdout if r.returncode == 0 else None


class OrdenDeArranque(unittest.TestCase):
    def test_arranca_muestra_la_presentacion_y_captura_en_su_directorio(self):
        raiz, build = arnes.ruta_raiz(), arnes.ruta_build()
        relativo = os.path.relpath(build, raiz)
        if relativo.startswith(".."):
            self.skipTest("el árbol de compilación no está dentro del proyecto")
        s = arnes.Sesion(datos=False, ejemplos=False)
        self.addCleanup(s.cierra)
        trabajo = os.path.join(build, "trabajo")
        if os.path.isdir(trabajo):
            shutil.rmtree(trabajo)
        self.addCleanup(shutil.rmtree, trabajo, True)
        antes = estado_git(raiz)

        entorno = dict(os.environ, DISPLAY=s.display, ALLEGRO=s._dir_config,
                       VOLUNT2_DIR_BUILD=relativo, LANG="C.UTF-8")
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


if __name__ == "__main__":
    unittest.main()
