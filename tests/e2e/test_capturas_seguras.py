"""Captures of the real program never destroy or lose a file: beside a
capt0000.pcx that the program's user cannot read (another owner, mode 000)
or a pipe of that name, the capture goes to capt0001.pcx and the entry stays
as it was; two programs capturing at once in one folder keep every capture."""

import os
import stat
import subprocess
import threading
import unittest

import arnes

PLAZO = 30                             # deadline of every wait, in seconds (a bound, not a delay)
COMO_NADIE = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


def arranca_como_nadie(s):
    """Starts volunt2 in s.dir_trabajo as the unprivileged user nobody (the
    harness's own environment), with the folders open to that user."""
    for carpeta in (s._base, s._dir_config):
        os.chmod(carpeta, 0o755)
    os.chmod(s.dir_trabajo, 0o777)
    env = dict(os.environ)
    env["DISPLAY"] = s.display
    env["ALLEGRO"] = s._dir_config
    env.setdefault("LANG", "C.UTF-8")
    env.pop("LC_ALL", None)
    with open(s._salida, "wb") as so, open(s._errores, "wb") as se:
        s.proceso = subprocess.Popen(COMO_NADIE + [arnes.ruta_programa()], cwd=s.dir_trabajo,
                                     env=env, stdin=subprocess.DEVNULL, stdout=so, stderr=se,
                                     start_new_session=True)


def captura_senalada(s):
    """The capture keys held until this program's own signal (the Scroll
    Lock light on its X server) says its capture is written: the files of
    both programs share a folder and cannot tell whose is whose."""
    arnes.espera(lambda: not s.luces() & 4, 30, "la señal de la captura anterior acabada", 0.01)
    s.baja_teclas("ctrl+shift+t")
    try:
        arnes.espera(lambda: s.luces() & 4, 30, "la luz de la captura de %s" % s.display, 0.01)
    finally:
        s.suelta_teclas_ya("ctrl+shift+t")


class PruebaCapturasSeguras(unittest.TestCase):
    def sesion(self):
        s = arnes.Sesion()
        self.addCleanup(s.cierra)
        return s

    def test_junto_a_lo_que_no_se_puede_leer(self):
        raiz = os.geteuid() == 0
        if raiz and subprocess.run(COMO_NADIE + ["test", "-x", arnes.ruta_programa()]).returncode != 0:
            self.skipTest("el usuario nobody no llega al programa %s (una carpeta cerrada en la ruta)"
                          % arnes.ruta_programa())
        casos = [("un fichero de modo 000 de otro dueño", "fichero"),
                 ("una tubería con nombre", "tuberia")]
        for que, clase in casos:
            with self.subTest(que):
                s = self.sesion()
                ruta = os.path.join(s.dir_trabajo, "capt0000.pcx")
                if clase == "fichero":
                    with open(ruta, "wb") as f:
                        f.write(b"lo que el usuario guarda")
                    os.chmod(ruta, 0)
                else:
                    os.mkfifo(ruta)
                antes = os.lstat(ruta)
                # Root reads any file: the program runs as nobody, who does
                # not own the entry and cannot read it.
                if raiz:
                    arranca_como_nadie(s)
                else:
                    s.arranca()
                s.espera_presentacion(PLAZO)
                img = s.captura(PLAZO)
                self.assertEqual(img.nombre, "capt0001.pcx")
                self.assertEqual((img.ancho, img.alto), (640, 480))
                despues = os.lstat(ruta)
                self.assertEqual((despues.st_ino, despues.st_mode, despues.st_size, despues.st_mtime),
                                 (antes.st_ino, antes.st_mode, antes.st_size, antes.st_mtime))
                if clase == "fichero":
                    os.chmod(ruta, stat.S_IRUSR)
                    with open(ruta, "rb") as f:
                        self.assertEqual(f.read(), b"lo que el usuario guarda")
                ocultos = [n for n in os.listdir(s.dir_trabajo) if n.startswith(".")]
                self.assertEqual(ocultos, [])
                s.cierra()

    def test_dos_programas_a_la_vez(self):
        # Two windows, each on an X server of its own, working in one folder;
        # the hotkey pressed on both at the same moment, ten times.
        a = self.sesion()
        b = self.sesion()
        b.dir_trabajo = a.dir_trabajo
        for s in (a, b):
            s.arranca()
        for s in (a, b):
            s.espera_presentacion(PLAZO)
        # Each press makes one capture in each program (a press held long on
        # a loaded machine may make two): every round must add at least two
        # files; a capture lost to the other program adds only one.
        rondas = 10
        for ronda in range(rondas):
            antes = len(a.capturas())
            hilos = [threading.Thread(target=captura_senalada, args=(s,)) for s in (a, b)]
            for h in hilos:
                h.start()
            for h in hilos:
                h.join()

            def hechas():
                for s in (a, b):
                    if not s.vivo():
                        raise AssertionError("un programa terminó esperando sus capturas")
                n = len(a.capturas())
                return n if n >= antes + 2 else None
            arnes.espera(hechas, PLAZO, "%d capturas en la carpeta tras la ronda %d" % (antes + 2, ronda + 1), 0.1)
        nombres = a.capturas()
        self.assertGreaterEqual(len(nombres), 2 * rondas, nombres)
        for n in nombres:
            img = arnes.lee_pcx(os.path.join(a.dir_trabajo, n))
            self.assertEqual((img.ancho, img.alto), (640, 480), n)
        self.assertEqual([n for n in os.listdir(a.dir_trabajo) if n.startswith(".")], [])


if __name__ == "__main__":
    unittest.main()
