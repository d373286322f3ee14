"""The capture hotkey's signal tells what became of the capture, in volunt2
and in explora. A capture that was saved lights Scroll Lock and rings one
bell on the program's terminal only once its file is there, whole, under its
name; one that could not be saved (a full disk, a working folder that is
gone) rings two bells, never lights Scroll Lock and leaves no file, not even
a hidden temporary. The full disk is a tmpfs over the working folder,
mounted for the program alone in a mount namespace of its own and filled to
its last block.

The light is the X server's keyboard light as Allegro asked for it; the
bells are the BEL bytes the program writes to the pseudo-terminal given to
it as stderr. What the program's working folder holds is read through
/proc/PID/cwd, which also reaches into its private mount."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import arnes

PLAZO = 30                 # deadline of every wait, in seconds (a bound, not a delay)
BLOQ_DESPL = 4             # Scroll Lock in the X server's light mask

# Mounts a tmpfs over the working folder (its files copied in again first),
# fills it and starts the program there: arguments folder, spare folder for
# the copy, then the program and its arguments.
MONTA_LLENO = r'''
set -e
dir="$1"; copia="$2"; shift 2
cp -a "$dir/." "$copia"
mount -t tmpfs -o size=4m tmpfs "$dir"
cp -a "$copia/." "$dir"
dd if=/dev/zero of="$dir/relleno" bs=4096 2>/dev/null || true
cd "$dir"
exec "$@"
'''
EN_ESPACIO_PROPIO = ["unshare", "--mount", "--propagation", "private"]


def motivo_sin_montaje():
    """Why a tmpfs cannot be mounted in a mount namespace of its own here,
    or None when it can."""
    prueba = tempfile.mkdtemp(prefix="volunt2_montaje_")
    try:
        r = subprocess.run(EN_ESPACIO_PROPIO + ["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", prueba],
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           timeout=30)
    except (OSError, subprocess.TimeoutExpired) as e:
        return "no se puede ejecutar unshare: %s" % e
    finally:
        shutil.rmtree(prueba, ignore_errors=True)
    if r.returncode != 0:
        return "no se puede montar un tmpfs en un espacio de montaje propio (hace falta root): %s" % \
            r.stdout.decode(errors="replace").strip()
    return None


# The two programs: name for arnes.arranca, arguments, the wait until the
# first screen is up and the window has the keyboard, and the screen's size.
def espera_volunt2(s):
    s.espera_presentacion(PLAZO)


def espera_explora(s):
    s.espera_ventana(PLAZO)
    s.espera_estable(PLAZO, "la primera pantalla de explora")
    s.aparca_raton()


PROGRAMAS = [("volunt2", "volunt2", (), espera_volunt2, (640, 480)),
             ("explora", "../explora", ("--modo", "1024x768", "nuevo"), espera_explora, (1024, 768))]


def carpeta_del_programa(s):
    return "/proc/%d/cwd" % s.proceso.pid


def capturas_en(carpeta):
    """Names of the captNNNN.pcx in carpeta (a listing only: it is taken
    while the signal runs, and the keys wait for it to be released)."""
    return sorted(n for n in os.listdir(carpeta) if re.fullmatch(r"capt\d{4}\.pcx", n))


def captura_y_sigue_la_senal(s, carpeta, campanadas):
    """Holds Ctrl+Shift+T until the capture's signal starts (a bell or the
    Scroll Lock light), and follows the signal until `campanadas` new bells
    have rung on the program's terminal and Scroll Lock is off. Returns what
    was seen: the captures in the program's folder when Scroll Lock was
    first seen on (None if never) and at each new bell."""
    visto = {"al_encender": None, "a_cada_campanada": []}
    previas = s.terminal().count(b"\a")
    estado = {"luz": 0, "sonadas": 0}

    def mira():
        if not s.vivo():
            raise AssertionError("el programa terminó durante la captura")
        estado["luz"] = s.luces() & BLOQ_DESPL
        if estado["luz"] and visto["al_encender"] is None:
            visto["al_encender"] = capturas_en(carpeta)
        total = s.terminal().count(b"\a")
        while previas + len(visto["a_cada_campanada"]) < total:
            visto["a_cada_campanada"].append(capturas_en(carpeta))
        estado["sonadas"] = total - previas

    def empezada():
        mira()
        return estado["luz"] or estado["sonadas"] > 0

    def acabada():
        mira()
        return not estado["luz"] and estado["sonadas"] >= campanadas

    # Released at once through XTest: a release left for long after the
    # signal's start would make a second capture (held keys capture on).
    s.baja_teclas("ctrl+shift+t")
    try:
        arnes.espera(empezada, PLAZO, "el comienzo de la señal de la captura", 0.005)
    finally:
        s.suelta_teclas_ya("ctrl+shift+t")
    arnes.espera(acabada, PLAZO, "%d campanadas en la terminal y la luz de Bloq Despl apagada"
                 % campanadas, 0.005)
    return visto


class SenalDeLaCaptura(unittest.TestCase):
    def sesion(self):
        s = arnes.Sesion()
        self.addCleanup(s.cierra)
        return s

    def comprueba_guardada(self, visto, carpeta, nombre):
        """The signal of a saved capture, every part of it after `nombre` was
        there under its name; returns the size of the picture it holds."""
        self.assertIsNotNone(visto["al_encender"], "la luz de Bloq Despl no se encendió")
        self.assertIn(nombre, visto["al_encender"], "la luz se encendió antes de estar la captura")
        self.assertEqual(len(visto["a_cada_campanada"]), 1, "campanadas de una captura guardada")
        self.assertIn(nombre, visto["a_cada_campanada"][0], "la campanada sonó antes de estar la captura")
        self.assertEqual(capturas_en(carpeta), [nombre])
        img = arnes.lee_pcx(os.path.join(carpeta, nombre))
        return img.ancho, img.alto

    def comprueba_fallida(self, visto, carpeta):
        """The signal of a failed capture, and nothing left in the folder."""
        self.assertIsNone(visto["al_encender"], "la luz de Bloq Despl se encendió sin captura")
        self.assertEqual(len(visto["a_cada_campanada"]), 2, "campanadas de una captura fallida")
        quedan = [n for n in os.listdir(carpeta) if n.startswith(".") or re.match(r"capt", n)]
        self.assertEqual(quedan, [])

    def test_una_captura_guardada_se_senala_despues_de_estar(self):
        for que, programa, args, espera_inicio, tam in PROGRAMAS:
            with self.subTest(que):
                s = self.sesion()
                s.arranca(programa, args, terminal=True)
                espera_inicio(s)
                visto = captura_y_sigue_la_senal(s, s.dir_trabajo, 1)
                self.assertEqual(self.comprueba_guardada(visto, s.dir_trabajo, "capt0000.pcx"), tam)
                self.assertEqual(s.terminal().count(b"\a"), 1)
                self.assertTrue(s.vivo())
                s.cierra()

    def test_sin_carpeta_de_trabajo_la_senal_es_la_del_fallo(self):
        # The working folder removed under the running program: no name can
        # be created in it.
        for que, programa, args, espera_inicio, tam in PROGRAMAS:
            with self.subTest(que):
                s = self.sesion()
                s.arranca(programa, args, terminal=True)
                espera_inicio(s)
                shutil.rmtree(s.dir_trabajo)
                carpeta = carpeta_del_programa(s)
                visto = captura_y_sigue_la_senal(s, carpeta, 2)
                self.comprueba_fallida(visto, carpeta)
                self.assertEqual(s.terminal().count(b"\a"), 2)
                self.assertTrue(s.vivo())
                s.cierra()

    def test_disco_lleno(self):
        motivo = motivo_sin_montaje()
        if motivo:
            self.skipTest(motivo)
        for que, programa, args, espera_inicio, tam in PROGRAMAS:
            with self.subTest(que):
                s = self.sesion()
                copia = tempfile.mkdtemp(prefix="copia_", dir=os.path.dirname(s.dir_trabajo))
                s.arranca(programa, args, terminal=True,
                          envoltorio=EN_ESPACIO_PROPIO + ["sh", "-c", MONTA_LLENO, "sh", s.dir_trabajo, copia])
                espera_inicio(s)
                carpeta = carpeta_del_programa(s)
                self.assertIn("relleno", os.listdir(carpeta), "el programa no está en el disco lleno")
                self.assertEqual(os.statvfs(carpeta).f_bavail, 0, "queda sitio en el disco lleno")
                visto = captura_y_sigue_la_senal(s, carpeta, 2)
                self.comprueba_fallida(visto, carpeta)
                self.assertEqual(s.terminal().count(b"\a"), 2)
                self.assertTrue(s.vivo())
                # Nothing of it reached the folder under the mount either.
                self.assertEqual(s.capturas(), [])
                s.cierra()


if __name__ == "__main__":
    unittest.main()
