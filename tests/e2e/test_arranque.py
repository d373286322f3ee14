"""Start-up, splash, hotkeys and the fatal start-up paths of the real program."""

import os
import subprocess
import tempfile
import time
import unittest

import arnes


def despide_presentacion(s, boton=1):
    """Presses a button on the splash and returns the X screen once it shows
    the next stage of the start-up (today the resolution dialog): the only
    place that knows what follows the splash."""
    s.mueve_raton(320, 240)
    antes = s.espera_estable(que="el puntero sobre la presentación")
    s.pulsa_raton(320, 240, boton)
    despues = s.espera_cambio(antes, 10, "lo que sigue a la presentación", zona=(0, 0, 639, 479))
    if not s.vivo():
        raise AssertionError("el programa terminó al despedir la presentación")
    return despues


def sale_con_emergencia(caso, s):
    """Left Ctrl + left Shift + Esc: the program ends at once with status 0."""
    s.aparca_raton()
    s.pulsa_teclas("ctrl+shift+Escape")
    estado, salida = s.espera_fin(3)
    caso.assertEqual(estado, 0)
    return salida


def prueba_viva(caso, s):
    """A capture proves the program still polls; returns it."""
    img = s.captura()
    caso.assertTrue(s.vivo())
    return img


class Presentacion(unittest.TestCase):
    def setUp(self):
        self.s = arnes.Sesion()
        self.addCleanup(self.s.cierra)

    def test_la_presentacion_se_ve_y_un_clic_la_despide(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        img = s.captura()
        self.assertEqual(img.nombre, "capt0000.pcx")
        referencia = arnes.lee_pcx(os.path.join(s.dir_trabajo, "volunt2.pcx"))
        self.assertEqual((img.ancho, img.alto), (640, 480))
        self.assertEqual(img.distintos(referencia), 0)
        # The splash's own palette is in force (6-bit, as the capture stores it).
        for i in range(256):
            self.assertEqual([c >> 2 for c in img.paleta[i]],
                             [c >> 2 for c in referencia.paleta[i]], "entrada %d" % i)
        despide_presentacion(s)
        s.aparca_raton()
        self.assertNotEqual(s.captura().distintos(referencia), 0)
        self.assertEqual(sale_con_emergencia(self, s), b"")

    def test_el_boton_central_no_la_despide_y_el_derecho_si(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        referencia = arnes.lee_pcx(os.path.join(s.dir_trabajo, "volunt2.pcx"))
        s.pulsa_raton(320, 240, boton=2, hasta=arnes.PASADAS)
        s.aparca_raton()
        self.assertEqual(prueba_viva(self, s).distintos(referencia), 0)
        despide_presentacion(s, boton=3)
        sale_con_emergencia(self, s)

    def test_numeracion_de_capturas(self):
        s = self.s
        s.pon_fichero("capt0000.pcx", b"ocupado")
        s.pon_fichero("capt0001.pcx", b"ocupado")
        s.arranca()
        s.espera_presentacion()
        self.assertEqual(s.captura().nombre, "capt0002.pcx")
        self.assertEqual(s.captura().nombre, "capt0003.pcx")
        # A name freed after later ones were written is not used again.
        s.quita_fichero("capt0002.pcx")
        self.assertEqual(s.captura().nombre, "capt0004.pcx")
        self.assertEqual(s.capturas(), ["capt0000.pcx", "capt0001.pcx", "capt0003.pcx",
                                        "capt0004.pcx"])
        # Each capture is written under a temporary name and renamed: none is left.
        self.assertEqual([f for f in os.listdir(s.dir_trabajo) if f.startswith(".capt")], [])
        # With the permissions any new file gets.
        umask = os.umask(0)
        os.umask(umask)
        self.assertEqual(os.stat(os.path.join(s.dir_trabajo, "capt0004.pcx")).st_mode & 0o777,
                         0o666 & ~umask)

    def test_teclas_mantenidas_capturan_una_tras_otra(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        s.baja_teclas("ctrl+shift+t")
        try:
            arnes.espera(lambda: len(s.capturas()) >= 3, 15, "tres capturas con las teclas mantenidas")
        finally:
            s.suelta_teclas("ctrl+shift+t")
        self.assertEqual(s.capturas()[:3], ["capt0000.pcx", "capt0001.pcx", "capt0002.pcx"])
        self.assertTrue(s.vivo())
        sale_con_emergencia(self, s)

    def test_la_luz_de_bloq_despl_senala_la_captura(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        self.assertEqual(s.luces() & 4, 0)
        s.baja_teclas("ctrl+shift+t")
        try:
            arnes.espera(lambda: s.luces() & 4, 10, "la luz de Bloq Despl encendida", 0.01)
        finally:
            s.suelta_teclas("ctrl+shift+t")
        arnes.espera(lambda: s.capturas() and s.luces() == 0, 10,
                     "la captura hecha y las luces como estaban", 0.05)

    def test_salida_de_emergencia_durante_la_senal_de_captura(self):
        # Esc while the capture's signal runs (the light is on): the program
        # ends with status 0, the light is given back, and no capture file is
        # left half-written (a capture, if one was saved, reads whole).
        s = self.s
        s.arranca()
        s.espera_presentacion()
        s.aparca_raton()
        s.baja_teclas("ctrl+shift+t")
        try:
            arnes.espera(lambda: s.luces() & 4, 10, "la luz de Bloq Despl encendida", 0.01)
            s.suelta_teclas("t")
            s.baja_teclas("Escape")
            estado, _ = s.espera_fin(10)
        finally:
            s.suelta_teclas("ctrl+shift+t+Escape")
        self.assertEqual(estado, 0)
        self.assertEqual(s.luces(), 0)
        self.assertEqual([f for f in os.listdir(s.dir_trabajo) if f.startswith(".capt")], [])
        for nombre in s.capturas():
            img = arnes.lee_pcx(os.path.join(s.dir_trabajo, nombre))
            self.assertEqual((img.ancho, img.alto), (640, 480), nombre)

    def test_salida_de_emergencia(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        self.assertEqual(sale_con_emergencia(self, s), b"")
        self.assertEqual(s.capturas(), [])

    def test_ctrl_o_shift_derechos_no_cuentan(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        for combo in ("ctrl+Shift_R+Escape", "Control_R+shift+Escape", "Control_R+Shift_R+t"):
            with self.subTest(combo=combo):
                # The program shows nothing for these and must write nothing:
                # no answer to wait for, so the keys are held for a few of its
                # 16 ms key ticks.
                s.baja_teclas(combo)
                time.sleep(0.1)
                s.suelta_teclas(combo)
                self.assertEqual(s.capturas(), [])
                self.assertTrue(s.vivo())
        # Still polling: a capture after them is the first one.
        self.assertEqual(prueba_viva(self, s).nombre, "capt0000.pcx")

    def test_t_y_escape_a_la_vez_capturan_sin_salir(self):
        s = self.s
        s.arranca()
        s.espera_presentacion()
        s.pulsa_teclas("ctrl+shift+t+Escape")
        arnes.espera(lambda: s.capturas() == ["capt0000.pcx"], 10, "la captura de T+Esc")
        self.assertTrue(s.vivo())
        self.assertEqual(prueba_viva(self, s).nombre, "capt0001.pcx")
        sale_con_emergencia(self, s)


class SalidaConProgramaOcupado(unittest.TestCase):
    def setUp(self):
        self.s = arnes.Sesion(datos=False)
        self.addCleanup(self.s.cierra)

    def test_la_salida_de_emergencia_no_espera_al_programa(self):
        s = self.s
        s.arranca("bucle_ocupado")
        arnes.espera(lambda: s.salida() == b"ocupado\n", 15, "que el programa se ponga a calcular")
        s.espera_ventana()
        s.aparca_raton()
        sale_con_emergencia(self, s)


class LecturaDeTeclas(unittest.TestCase):
    def setUp(self):
        self.s = arnes.Sesion(datos=False)
        self.addCleanup(self.s.cierra)

    def test_codigos_de_las_teclas(self):
        s = self.s
        s.arranca("eco_teclas")
        arnes.espera(lambda: s.salida() == b"listo\n", 15, "la ventana de eco_teclas")
        s.aparca_raton()
        # key, code GUI_lee_tecla gives for it
        casos = [("a", 97), ("Return", 13), ("BackSpace", 8), ("Escape", 27), ("Left", 0),
                 ("F1", 0), ("shift+a", 65), ("q", 113)]
        for i, (tecla, _) in enumerate(casos):
            s.pulsa_teclas(tecla)
            if tecla != "q":
                arnes.espera(lambda: len(s.salida().split()) == i + 2, 10, "el código de %s" % tecla)
        estado, salida = s.espera_fin(10)
        self.assertEqual(estado, 0)
        self.assertEqual([int(x) for x in salida.split()[1:]], [c for _, c in casos])


# A library put in front of Allegro that makes one of its calls fail.
FALLOS = {
    "sin_raton": "int install_mouse(void) { return -1; }",
    # No memory for the arrow icons: 16 x 16 bitmaps fail once the icon
    # picture is loaded (the library makes its own 16 x 16 pointer earlier).
    "sin_memoria": r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>
static int iconos_leidos = 0;
void *load_pcx(const char *nombre, void *paleta) {
   void *(*real)(const char *, void *) = (void *(*)(const char *, void *))dlsym(RTLD_NEXT, "load_pcx");
   void *b = real(nombre, paleta);
   if (strcmp(nombre, "iconos.pcx") == 0) iconos_leidos = 1;
   return b;
}
void *create_bitmap(int w, int h) {
   void *(*real)(int, int) = (void *(*)(int, int))dlsym(RTLD_NEXT, "create_bitmap");
   if (iconos_leidos && w == 16 && h == 16) return 0;
   return real(w, h);
}""",
    "sin_modo": "struct GFX_DRIVER; int set_gfx_mode(int c, int w, int h, int vw, int vh)"
                " { (void)c; (void)w; (void)h; (void)vw; (void)vh; return -1; }",
}


def biblioteca_de_fallo(directorio, nombre):
    fuente = os.path.join(directorio, nombre + ".c")
    with open(fuente, "w") as f:
        f.write(FALLOS[nombre] + "\n")
    salida = os.path.join(directorio, nombre + ".so")
    subprocess.run(["g++", "-x", "c", "-shared", "-fPIC", "-o", salida, fuente, "-ldl"], check=True,
                   stdin=subprocess.DEVNULL, timeout=60)
    return salida


ERROR = "\nOcurrió un error: %s\n\n"


def cabecera_pcx(ancho, alto):
    """A 128-byte 8-bit PCX header claiming ancho x alto, and nothing after it."""
    import struct
    cabecera = struct.pack("<BBBBHHHHHH", 0x0A, 5, 1, 8, 0, 0, ancho - 1, alto - 1, 72, 72)
    cabecera += bytes(48) + bytes([0, 1]) + struct.pack("<HH", ancho & 0xFFFF, 1)
    return cabecera + bytes(128 - len(cabecera))


# name, files to remove, files to write (bytes, or CARPETA / TUBERIA for a
# folder or a pipe with no writer), environment, expected status, expected stdout
CARPETA, TUBERIA = "carpeta", "tuberia"
CASOS_FATALES = [
    ("sin fuente", ["MAC_OS.fnt"], {}, {}, 127,
     ERROR % "Error cargando archivo de fuente MAC_OS.fnt"),
    # A folder used to load as a font of 0xFF glyphs, a pipe to stop the start-up.
    ("fuente carpeta", ["MAC_OS.fnt"], {"MAC_OS.fnt": CARPETA}, {}, 127,
     ERROR % "Error cargando archivo de fuente MAC_OS.fnt"),
    ("fuente tuberia", ["MAC_OS.fnt"], {"MAC_OS.fnt": TUBERIA}, {}, 127,
     ERROR % "Error cargando archivo de fuente MAC_OS.fnt"),
    ("sin iconos", ["iconos.pcx"], {}, {}, 127,
     ERROR % 'No se puede leer la imagen "iconos.pcx".'),
    ("iconos ilegibles", [], {"iconos.pcx": b"esto no es un PCX"}, {}, 127,
     ERROR % 'No se puede leer la imagen "iconos.pcx".'),
    ("iconos tuberia", ["iconos.pcx"], {"iconos.pcx": TUBERIA}, {}, 127,
     ERROR % 'No se puede leer la imagen "iconos.pcx".'),
    # The header is believed by the library, which would make a 4 GB bitmap.
    ("iconos enormes", [], {"iconos.pcx": cabecera_pcx(65535, 65535)}, {}, 127,
     ERROR % 'La imagen "iconos.pcx" mide 65535x65535; ha de medir a lo sumo 4096x4096.'),
    ("sin presentacion", ["volunt2.pcx"], {}, {}, 127,
     ERROR % 'No se puede leer la imagen "volunt2.pcx".'),
    ("presentacion carpeta", ["volunt2.pcx"], {"volunt2.pcx": CARPETA}, {}, 127,
     ERROR % 'No se puede leer la imagen "volunt2.pcx".'),
    ("presentacion tuberia", ["volunt2.pcx"], {"volunt2.pcx": TUBERIA}, {}, 127,
     ERROR % 'No se puede leer la imagen "volunt2.pcx".'),
]


class ArranquesFallidos(unittest.TestCase):
    def test_ficheros_que_faltan(self):
        for nombre, quitar, poner, entorno, estado, texto in CASOS_FATALES:
            with self.subTest(caso=nombre):
                s = arnes.Sesion()
                try:
                    for f in quitar:
                        s.quita_fichero(f)
                    for f, contenido in poner.items():
                        ruta = os.path.join(s.dir_trabajo, f)
                        if contenido == CARPETA:
                            os.mkdir(ruta)
                        elif contenido == TUBERIA:
                            os.mkfifo(ruta)
                        else:
                            s.pon_fichero(f, contenido)
                    s.arranca(entorno=entorno)
                    obtenido, salida = s.espera_fin(15)
                    self.assertEqual(salida.decode("utf-8"), texto)
                    self.assertEqual(obtenido, estado)
                finally:
                    s.cierra()

    def test_sin_lector_de_la_salida(self):
        # volunt2 | true: the reader of standard output has gone when the
        # start-up's last message is written; the status is still the one of
        # that path, not a death by SIGPIPE (subprocess gives the program
        # SIGPIPE's default), on both paths that print and end before the
        # window: the toolkit's fatal error and the missing first mode.
        # name, X server, library put in front of Allegro, expected status
        casos = [("sin pantalla", False, None, 127), ("sin modo 640x480", True, "sin_modo", 255)]
        for nombre, pantalla, fallo, estado in casos:
            with self.subTest(caso=nombre), tempfile.TemporaryDirectory() as d:
                s = arnes.Sesion(pantalla=pantalla)
                try:
                    entorno = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                    if pantalla:
                        entorno.update(DISPLAY=s.display, ALLEGRO=s._dir_config)
                    if fallo:
                        entorno["LD_PRELOAD"] = biblioteca_de_fallo(d, fallo)
                    lectura, escritura = os.pipe()
                    os.close(lectura)
                    try:
                        s.proceso = subprocess.Popen([arnes.ruta_programa()], cwd=s.dir_trabajo,
                                                     env=entorno, stdin=subprocess.DEVNULL,
                                                     stdout=escritura, stderr=subprocess.DEVNULL,
                                                     start_new_session=True)
                    finally:
                        os.close(escritura)
                    self.assertEqual(s.proceso.wait(15), estado)
                finally:
                    s.cierra()

    def test_iconos_demasiado_pequenos(self):
        s = arnes.Sesion()
        self.addCleanup(s.cierra)
        # A 32 x 16 picture cut from the real one.
        original = arnes.lee_pcx(os.path.join(s.dir_trabajo, "iconos.pcx"))
        s.pon_fichero("iconos.pcx", pcx_8_bits(32, 16, original.recorte(0, 0, 31, 15)))
        s.arranca()
        estado, salida = s.espera_fin(15)
        self.assertEqual(salida.decode("utf-8"),
                         ERROR % 'La imagen "iconos.pcx" mide 32x16; ha de medir al menos 64x16.')
        self.assertEqual(estado, 127)

    def test_sin_pantalla_grafica(self):
        for lang, texto in (("C.UTF-8", "gráfica".encode("utf-8")),
                            ("C", "gráfica".encode("cp437"))):
            with self.subTest(lang=lang):
                s = arnes.Sesion(pantalla=False)
                try:
                    s.arranca(entorno={"LANG": lang, "LC_ALL": None, "LC_CTYPE": None})
                    estado, salida = s.espera_fin(15)
                    self.assertEqual(estado, 127)
                    self.assertTrue(salida.startswith("\nOcurrió un error: No hay ninguna pantalla "
                                                      .encode("utf-8" if lang != "C" else "cp437")),
                                    salida)
                    self.assertIn(texto, salida)
                    self.assertIn(b"DISPLAY", salida)
                    self.assertTrue(salida.endswith(b"\n\n"))
                finally:
                    s.cierra()

    def test_sin_raton(self):
        s = arnes.Sesion()
        self.addCleanup(s.cierra)
        with tempfile.TemporaryDirectory() as d:
            s.arranca(entorno={"LD_PRELOAD": biblioteca_de_fallo(d, "sin_raton")})
            estado, salida = s.espera_fin(15)
        self.assertEqual(salida.decode("utf-8"),
                         "Necesito un driver de ratón de MS-DOS instalado.\n"
                         "Probablemente tengas alguno en el disco duro o en algún diskette de drivers,\n"
                         "busca un archivo llamado MOUSE.COM o algo parecido y ejecútalo antes.\n"
                         + ERROR % "No hay ratón instalado")
        self.assertEqual(estado, 127)

    def test_sin_memoria_para_los_iconos(self):
        s = arnes.Sesion()
        self.addCleanup(s.cierra)
        with tempfile.TemporaryDirectory() as d:
            s.arranca(entorno={"LD_PRELOAD": biblioteca_de_fallo(d, "sin_memoria")})
            estado, salida = s.espera_fin(15)
        self.assertEqual(salida.decode("utf-8"), ERROR % "No hay memoria para los iconos (16x16).")
        self.assertEqual(estado, 127)

    def test_sin_modo_640x480(self):
        s = arnes.Sesion()
        self.addCleanup(s.cierra)
        with tempfile.TemporaryDirectory() as d:
            s.arranca(entorno={"LD_PRELOAD": biblioteca_de_fallo(d, "sin_modo")})
            estado, salida = s.espera_fin(15)
        self.assertEqual(salida, b"Necesito al menos SVGA VESA 640x480x256 para funcionar.\n")
        self.assertEqual(estado, 255)


class PreparaConSudo(unittest.TestCase):
    """scripts/prepara.sh as a user who is not root, with stand-ins for id,
    dpkg-query, apt-cache, apt-get and sudo on PATH: sudo records how it was
    called and runs nothing."""

    RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

    def corre(self, en_terminal):
        import pty
        import shutil
        d = tempfile.mkdtemp(prefix="prepara_")
        self.addCleanup(shutil.rmtree, d, True)
        registro = os.path.join(d, "sudo.txt")
        falsos = {
            "id": 'echo 1000',
            "dpkg-query": 'exit 1',                       # nothing is installed
            "apt-cache": 'exit 0',
            "apt-get": 'exit 0',
            "sudo": 'echo "$*" >> "%s"; [ "$1" = -n ] && shift; [ "$1" = -v ] && exit 0; exit 0' % registro,
        }
        for nombre, cuerpo in falsos.items():
            ruta = os.path.join(d, nombre)
            with open(ruta, "w") as f:
                f.write("#!/bin/sh\n" + cuerpo + "\n")
            os.chmod(ruta, 0o755)
        entorno = dict(os.environ, PATH=d + ":/usr/bin:/bin")
        orden = ["sh", os.path.join(self.RAIZ, "scripts", "prepara.sh")]
        if en_terminal:
            maestro, esclavo = pty.openpty()
            try:
                p = subprocess.Popen(orden, stdin=esclavo, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, env=entorno)
                os.close(esclavo)
                estado = p.wait(60)
            finally:
                os.close(maestro)
        else:
            estado = subprocess.run(orden, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL, env=entorno, timeout=60).returncode
        self.assertEqual(estado, 0)
        with open(registro) as f:
            return [linea.split() for linea in f.read().splitlines()]

    def test_en_una_terminal_sudo_puede_pedir_la_clave(self):
        llamadas = self.corre(True)
        self.assertEqual(llamadas[0], ["-v"])
        self.assertTrue(all("-n" not in l for l in llamadas), llamadas)
        self.assertTrue(any("install" in l for l in llamadas), llamadas)

    def test_sin_terminal_sudo_nunca_pregunta(self):
        llamadas = self.corre(False)
        self.assertTrue(llamadas, "sudo no se llamó")
        self.assertTrue(all(l[0] == "-n" for l in llamadas), llamadas)
        self.assertTrue(any("install" in l for l in llamadas), llamadas)


def pcx_8_bits(ancho, alto, pixeles):
    """An uncompressed-looking (every byte RLE-escaped) 8-bit PCX with a grey palette."""
    import struct
    cabecera = struct.pack("<BBBBHHHHHH", 0x0A, 5, 1, 8, 0, 0, ancho - 1, alto - 1, 72, 72)
    cabecera += bytes(48) + bytes([0, 1]) + struct.pack("<HH", ancho + (ancho & 1), 1)
    cabecera += bytes(128 - len(cabecera))
    cuerpo = bytearray()
    for y in range(alto):
        fila = pixeles[y * ancho:(y + 1) * ancho] + (b"\0" if ancho & 1 else b"")
        for b in fila:
            cuerpo += bytes([0xC1, b])
    paleta = bytes([0x0C]) + b"".join(bytes([i, i, i]) for i in range(256))
    return cabecera + bytes(cuerpo) + paleta


if __name__ == "__main__":
    unittest.main()
