"""Harness for the end-to-end tests: the real program in a real window under
Xvfb, driven with xdotool, its screen read back through its own capture
hotkey.

Typical use::

    import arnes

    class PruebaAlgo(unittest.TestCase):
        def setUp(self):
            self.s = arnes.Sesion()          # Xvfb + working dir with datos/*
            self.addCleanup(self.s.cierra)    # always kills program and Xvfb
        def test_algo(self):
            s = self.s
            s.arranca()                       # build/volunt2 in the working dir
            s.espera_presentacion()           # splash on screen
            img = s.captura()                 # Ctrl+Shift+T -> next captNNNN.pcx
            self.assertEqual(img.pixel(10, 10), arnes.indice_makecol(0, 0, 0))
            s.pulsa_raton(320, 240)           # press and release, button 1
            estado, salida = s.espera_fin()   # exit status, stdout (bytes)

Environment
  VOLUNT2_BUILD  build directory (default ROOT/build); the program is
                 BUILD/volunt2, helper programs BUILD/programas/NAME.
  VOLUNT2_RAIZ   source root (default: two levels above this file); the
                 working dir receives copies of ROOT/datos/* and
                 ROOT/ejemplos/* (if present).

Module functions
  ruta_build(), ruta_raiz()           the two directories above
  ruta_programa(nombre)               BUILD/volunt2 or BUILD/programas/NAME
  lee_pcx(ruta_o_bytes) -> Imagen     8-bit RLE PCX with its 256-colour palette
  lee_xwd(bytes) -> ImagenRGB         what `xwd -root -silent` writes
  lee_png(ruta) -> (ancho, alto, pixeles)   an 8-bit paletted PNG's indices
  filas_png(ancho, alto, crudo)       inflated PNG rows, their filters undone
  indice_makecol(r, g, b)             palette index makecol gives on the working
                                      3-3-2 palette (entry 0 black); asked from
                                      BUILD/programas/indice_makecol, cached
  paleta_332()                        that palette, as 256 (r, g, b) of 0..63
  espera(condicion, plazo, que, paso) polls condicion() until it is true (and
                                      returns its value) or raises
                                      AssertionError("... esperando: QUE")

Imagen (8-bit):   ancho, alto, pixeles (bytes, row by row), paleta (256 (r,g,b)
                  of 0..255 as stored in the file), pixel(x, y), rgb(x, y),
                  recorte(x1, y1, x2, y2) -> bytes, distintos(otra) -> count.
ImagenRGB (xwd):  ancho, alto, rgb(x, y) -> (r, g, b) 0..255, igual(otra)

Sesion(pantalla=True, datos=True, ejemplos=True)
  pantalla=False: no Xvfb and no DISPLAY for the program (fatal-path tests).
  datos=False: the working dir starts empty.
  Attributes: dir_trabajo, display (":N"), proceso (subprocess.Popen).
  arranca(programa="volunt2", args=(), entorno=None, terminal=False, envoltorio=())
      start in dir_trabajo; stdin from /dev/null, stdout and stderr to files; DISPLAY and ALLEGRO
      (the windowed driver) set, LC_ALL removed and LANG C.UTF-8 unless the
      caller's environment has a LANG; entorno={"NAME": value} adds to it, value None removes NAME.
      terminal=True: stderr is a pseudo-terminal instead (read with terminal()).
      envoltorio: a command line the program's path and arguments are appended to
      (it must end by exec'ing them, so that proceso is the program).
  terminal() -> bytes the program wrote to its terminal so far
  quita_fichero(nombre), pon_fichero(nombre, contenido=bytes)  in dir_trabajo
  vivo() -> bool
  espera_fin(plazo=10) -> (status, stdout bytes); status as the shell gives it
      (0..255, or -signal when killed by a signal)
  salida() -> stdout so far (bytes); errores() -> stderr so far
  espera_ventana(plazo) -> X window id of the program (waits for it)
  pantalla_x() -> ImagenRGB of the whole X screen (xwd)
  espera_pantalla(condicion, plazo, que) -> ImagenRGB for which
      condicion(img) is true
  espera_cambio(referencia, plazo, que, zona=None) -> ImagenRGB differing
      from referencia (within zona=(x1, y1, x2, y2) when given)
  espera_estable(plazo) -> ImagenRGB once two looks in a row agree
  espera_presentacion(plazo) -> waits until the 640x480 window shows
      something not black (the splash), then parks the pointer
  mueve_raton(x, y); baja_raton(boton), suelta_raton(boton)
  espera_raton(x, y)  waits until the program draws its own pointer at (x, y)
  despierta_raton(puntos)  jumps into the window until the program's pointer
      follows the X pointer (it starts in a relative mode after each mode set)
  pulsa_raton(x, y, boton=1, hasta=None, oculto=False, despues=None)  moves,
      waits for the program's pointer there, presses, holds until the
      program answers (hasta: None any change of the screen, a condition on
      the X screen, or PASADAS), lets go; see its docstring
  espera_pasadas()  the capture hotkey held until two new captures: proof
      that a whole pass of the program's loop ran after the input sent
      before; returns the second capture
  aparca_raton()  pointer outside the window (on the wide Xvfb screen), the
      keyboard focus given to the window
  pulsa_teclas("Return", hasta=None, al_soltar=False)  keydown, held until
      the program answers (by default the screen changes, the program ends,
      prints or writes a capture), keyup
  baja_teclas(combo), suelta_teclas(combo)
  suelta_teclas_ya(combo)  the release sent through XTest from the test's own
      process (no xdotool to start): it reaches the server within
      milliseconds of the call, also on a loaded machine
      right-hand modifiers (Shift_R, Control_R) are sent as their keycodes,
      since xdotool would press the left one with them
  codigo_tecla(keysym) -> X keycode in the server's keymap
  luces() -> the X server's keyboard light mask (bit 0 Caps Lock, bit 1 Num
      Lock, bit 2 Scroll Lock, as Xvfb numbers them)
  escribe(texto)  xdotool type (Unicode, e.g. "ñ", reaches the program as
      its code page 437 byte)
  captura(plazo=10) -> Imagen: holds Ctrl+Shift+T until the next
      captNNNN.pcx (a file not there before) is there, lets go at once, and
      waits for its size to stop changing; the name is in Imagen.nombre
  capturas() -> sorted names of the captNNNN.pcx in dir_trabajo
  cierra()  kills the program and Xvfb (by process id) and removes the dirs;
      safe to call twice
"""

import contextlib
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

TAM_PANTALLA_X = "1600x1200x24"
# The program's pointer, Allegro's own arrow, from its top-left corner, which
# is drawn one pixel up and left of the pointer's point: O outline, F fill.
FLECHA = ["OO", "OFO", "OFFO", "OFFFO", "OFFFFO", "OFFFFFO", "OFFFFFFO", "OFFFFFFFO", "OFFFFFFFFO",
          "OFFFFFOOO", "OFFOFFO", "OFO.OFFO", ".O..OFFO", ".....OFFO", ".....OFFO", "......OO"]
# What an input that the program shows nothing for waits for: two passes of
# its loop, proved by two captures (Sesion.espera_pasadas); a press, two
# more once let go.
PASADAS = "pasadas"
# What a press whose answer comes once the button is up waits for then.
CAMBIO = "cambio"
PUNTO_APARCADO = (1590, 1190)      # outside any mode up to 1280 x 1024
# Two points where moving the pointer changes nothing in the workbench's
# splash, resolution dialog and main window (its viewport).
PUNTOS_NEUTROS = [(60, 120), (90, 160)]


def ruta_raiz():
    return os.environ.get("VOLUNT2_RAIZ") or os.path.abspath(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def ruta_build():
    return os.environ.get("VOLUNT2_BUILD") or os.path.join(ruta_raiz(), "build")


def ruta_programa(nombre="volunt2"):
    if nombre == "volunt2":
        return os.path.join(ruta_build(), "volunt2")
    return os.path.join(ruta_build(), "programas", nombre)


def espera(condicion, plazo, que, paso=0.05):
    """Polls condicion() until it gives a true value, which is returned; raises
    AssertionError naming what was awaited when the deadline passes."""
    limite = time.monotonic() + plazo
    while True:
        valor = condicion()
        if valor:
            return valor
        if time.monotonic() > limite:
            raise AssertionError("plazo de %.1f s agotado esperando: %s" % (plazo, que))
        time.sleep(paso)


# ---------------------------------------------------------------------------
# Pictures

class Imagen:
    """An 8-bit picture with its palette (entries 0..255 per channel)."""

    def __init__(self, ancho, alto, pixeles, paleta, nombre=None):
        self.ancho, self.alto = ancho, alto
        self.pixeles = pixeles
        self.paleta = paleta
        self.nombre = nombre

    def pixel(self, x, y):
        return self.pixeles[y * self.ancho + x]

    def rgb(self, x, y):
        return self.paleta[self.pixel(x, y)]

    def recorte(self, x1, y1, x2, y2):
        """Pixels of the rectangle with corners (x1, y1), (x2, y2), both included."""
        return b"".join(self.pixeles[y * self.ancho + x1:y * self.ancho + x2 + 1]
                        for y in range(y1, y2 + 1))

    def distintos(self, otra):
        if (self.ancho, self.alto) != (otra.ancho, otra.alto):
            return -1
        return sum(1 for a, b in zip(self.pixeles, otra.pixeles) if a != b)


def filas_png(ancho, alto, crudo):
    """The palette indices of an 8-bit picture's inflated rows, each row's
    filter undone."""
    filas, anterior = [], bytearray(ancho)
    for y in range(alto):
        filtro = crudo[y * (ancho + 1)]
        fila = bytearray(crudo[y * (ancho + 1) + 1:(y + 1) * (ancho + 1)])
        for x in range(ancho):
            a = fila[x - 1] if x else 0
            b = anterior[x]
            c = anterior[x - 1] if x else 0
            if filtro == 1:
                fila[x] = (fila[x] + a) & 255
            elif filtro == 2:
                fila[x] = (fila[x] + b) & 255
            elif filtro == 3:
                fila[x] = (fila[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                fila[x] = (fila[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        filas.append(bytes(fila))
        anterior = fila
    return b"".join(filas)


def lee_png(ruta):
    """(width, height, pixels as palette indices) of an 8-bit paletted PNG."""
    with open(ruta, "rb") as f:
        datos = f.read()
    assert datos[:8] == b"\x89PNG\r\n\x1a\n", "no es un PNG"
    i, idat, cabecera = 8, b"", None
    while i < len(datos):
        largo, tipo = struct.unpack_from(">I4s", datos, i)
        cuerpo = datos[i + 8:i + 8 + largo]
        if tipo == b"IHDR":
            cabecera = struct.unpack(">IIBBBBB", cuerpo)
        elif tipo == b"IDAT":
            idat += cuerpo
        i += 12 + largo
    ancho, alto, bits, color = cabecera[:4]
    assert (bits, color) == (8, 3), "se esperaba un PNG de 8 bits con paleta: %r" % (cabecera,)
    return ancho, alto, filas_png(ancho, alto, zlib.decompress(idat))


def lee_pcx(origen):
    """Decodes an 8-bit, one-plane, RLE PCX file (path or bytes)."""
    if isinstance(origen, (bytes, bytearray)):
        datos = bytes(origen)
        nombre = None
    else:
        with open(origen, "rb") as f:
            datos = f.read()
        nombre = os.path.basename(origen)
    if len(datos) < 128 + 769 or datos[0] != 0x0A:
        raise ValueError("no es un fichero PCX: %r" % nombre)
    bits, = struct.unpack_from("<B", datos, 3)
    xmin, ymin, xmax, ymax = struct.unpack_from("<HHHH", datos, 4)
    planos, = struct.unpack_from("<B", datos, 65)
    bytes_linea, = struct.unpack_from("<H", datos, 66)
    if bits != 8 or planos != 1:
        raise ValueError("PCX de %d bits y %d planos; se esperaba 8 y 1" % (bits, planos))
    ancho, alto = xmax - xmin + 1, ymax - ymin + 1
    if datos[-769] != 0x0C:
        raise ValueError("PCX sin paleta de 256 colores al final")
    base = len(datos) - 768
    paleta = [tuple(datos[base + 3 * i:base + 3 * i + 3]) for i in range(256)]
    salida = bytearray()
    i, fin = 128, len(datos) - 769
    total = bytes_linea * alto
    while len(salida) < total and i < fin:
        b = datos[i]
        i += 1
        if b >= 0xC0:
            salida.extend(bytes([datos[i]]) * (b & 0x3F))
            i += 1
        else:
            salida.append(b)
    if len(salida) < total:
        raise ValueError("PCX truncado")
    filas = [bytes(salida[y * bytes_linea:y * bytes_linea + ancho]) for y in range(alto)]
    return Imagen(ancho, alto, b"".join(filas), paleta, nombre)


class ImagenRGB:
    """The X screen as xwd gives it."""

    def __init__(self, ancho, alto, datos, bpp, bpl, orden, mascaras):
        self.ancho, self.alto = ancho, alto
        self._datos, self._bpp, self._bpl = datos, bpp, bpl
        self._orden = orden
        self._mascaras = mascaras

    def rgb(self, x, y):
        n = self._bpp // 8
        p = y * self._bpl + x * n
        v = int.from_bytes(self._datos[p:p + n], "little" if self._orden == 0 else "big")
        resultado = []
        for m in self._mascaras:
            desplazamiento = (m & -m).bit_length() - 1
            maximo = m >> desplazamiento
            resultado.append(((v & m) >> desplazamiento) * 255 // maximo)
        return tuple(resultado)

    def zona(self, x1, y1, x2, y2):
        n = self._bpp // 8
        return b"".join(self._datos[y * self._bpl + x1 * n:y * self._bpl + (x2 + 1) * n]
                        for y in range(y1, y2 + 1))

    def igual(self, otra, zona=None):
        if zona is None:
            return self._datos == otra._datos
        return self.zona(*zona) == otra.zona(*zona)


def lee_xwd(datos):
    """Decodes a ZPixmap XWD dump (24/32 bits per pixel, TrueColor)."""
    cabecera = struct.unpack_from(">25I", datos, 0)
    tam_cabecera = cabecera[0]
    formato, ancho, alto = cabecera[2], cabecera[4], cabecera[5]
    orden = cabecera[7]
    bpp, bpl = cabecera[11], cabecera[12]
    mascaras = cabecera[14:17]
    n_colores = cabecera[19]
    if formato != 2 or bpp not in (24, 32):
        raise ValueError("XWD no admitido: formato %d, %d bits" % (formato, bpp))
    inicio = tam_cabecera + 12 * n_colores
    return ImagenRGB(ancho, alto, datos[inicio:inicio + bpl * alto], bpp, bpl, orden, mascaras)


# ---------------------------------------------------------------------------
# Colours

def paleta_332():
    """The working palette: 3-3-2 cube, entries 0 and 254 black (0..63)."""
    pal = []
    for i in range(256):
        pal.append((9 * ((i >> 5) & 7), 9 * ((i >> 2) & 7), 21 * (i & 3)))
    pal[0] = (0, 0, 0)
    pal[254] = (0, 0, 0)
    return pal


_cache_makecol = {}


def indice_makecol(r, g, b):
    """Index that makecol(r, g, b) gives with the working palette in force."""
    clave = (r, g, b)
    if clave not in _cache_makecol:
        programa = ruta_programa("indice_makecol")
        salida = subprocess.run([programa, str(r), str(g), str(b)], check=True,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                timeout=30).stdout
        _cache_makecol[clave] = int(salida.split()[0])
    return _cache_makecol[clave]


# ---------------------------------------------------------------------------
# A session: X server, working dir, program

_XLIB = []
# Tests that drive two sessions from two threads call Xlib from both; one
# at a time (concurrent calls were seen to corrupt the heap).
_CERROJO_XLIB = threading.Lock()


def _xlib():
    """libX11 for this process, with XInitThreads as its first call."""
    if not _XLIB:
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XInitThreads()
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetKeyboardControl.argtypes = [ctypes.c_void_p, ctypes.POINTER(EstadoTeclado)]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
        xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        _XLIB.extend([x11, xtst])
    return _XLIB[0]


class EstadoTeclado(ctypes.Structure):
    """Xlib's XKeyboardState."""
    _fields_ = [("key_click_percent", ctypes.c_int), ("bell_percent", ctypes.c_int),
                ("bell_pitch", ctypes.c_uint), ("bell_duration", ctypes.c_uint),
                ("led_mask", ctypes.c_ulong), ("global_auto_repeat", ctypes.c_int),
                ("auto_repeats", ctypes.c_char * 32)]


class Sesion:
    def __init__(self, pantalla=True, datos=True, ejemplos=True):
        self.proceso = None
        self.xvfb = None
        self.display = None
        self._base = tempfile.mkdtemp(prefix="volunt2_e2e_")
        self.dir_trabajo = os.path.join(self._base, "trabajo")
        self._dir_config = os.path.join(self._base, "config")
        os.makedirs(self.dir_trabajo)
        os.makedirs(self._dir_config)
        with open(os.path.join(self._dir_config, "allegro.cfg"), "w") as f:
            f.write("[graphics]\ngfx_card = XWIN\n")
        raiz = ruta_raiz()
        carpetas = (["datos"] if datos else []) + (["ejemplos"] if ejemplos else [])
        for carpeta in carpetas:
            origen = os.path.join(raiz, carpeta)
            if os.path.isdir(origen):
                for nombre in os.listdir(origen):
                    ruta = os.path.join(origen, nombre)
                    if os.path.isfile(ruta):
                        shutil.copy(ruta, self.dir_trabajo)
        self._salida = os.path.join(self._base, "stdout")
        self._errores = os.path.join(self._base, "stderr")
        self._ventana = None
        self._estado = None
        self._codigos = None
        self._x11 = None
        self._terminal_fd = None
        self._terminal = bytearray()
        try:
            if pantalla:
                self._arranca_xvfb()
        except BaseException:
            self.cierra()
            raise

    # -- X server ----------------------------------------------------------

    def _arranca_xvfb(self):
        lectura, escritura = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(escritura), "-screen", "0", TAM_PANTALLA_X,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(escritura,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True)
        finally:
            os.close(escritura)
        texto = b""
        limite = time.monotonic() + 20
        try:
            while not texto.endswith(b"\n"):
                quedan = limite - time.monotonic()
                if quedan <= 0 or self.xvfb.poll() is not None:
                    raise AssertionError("Xvfb no dio su número de display")
                listo, _, _ = select.select([lectura], [], [], quedan)
                if listo:
                    trozo = os.read(lectura, 64)
                    if not trozo:
                        raise AssertionError("Xvfb cerró -displayfd sin dar el display")
                    texto += trozo
        finally:
            os.close(lectura)
        self.display = ":" + texto.decode().strip()
        # Keys are held until the program answers, which may outlast the
        # server's autorepeat delay: no repeats on this server.
        with self._conexion_x() as (x11, conexion):
            x11.XAutoRepeatOff(conexion)
            x11.XSync(conexion, 0)

    def _entorno_x(self):
        entorno = dict(os.environ)
        entorno["DISPLAY"] = self.display
        return entorno

    def _x(self, *args, salida=False):
        """Runs an X client (xdotool, xwd) against this session's server."""
        r = subprocess.run(list(args), env=self._entorno_x(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        if r.returncode != 0:
            raise AssertionError("%s falló (%d): %s" % (" ".join(args), r.returncode,
                                                       r.stderr.decode(errors="replace")))
        return r.stdout if salida else None

    # -- program -----------------------------------------------------------

    def arranca(self, programa="volunt2", args=(), entorno=None, terminal=False, envoltorio=()):
        ruta = ruta_programa(programa)
        if not os.access(ruta, os.X_OK):
            raise AssertionError("no está el programa %s (¿compilado?)" % ruta)
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        if self.display:
            env["DISPLAY"] = self.display
        env["ALLEGRO"] = self._dir_config
        env.setdefault("LANG", "C.UTF-8")
        env.pop("LC_ALL", None)
        if entorno:
            for k, v in entorno.items():
                if v is None:
                    env.pop(k, None)
                else:
                    env[k] = v
        self._ventana = None
        self._estado = None
        self._cierra_terminal()
        self._terminal = bytearray()
        esclavo = None
        if terminal:
            self._terminal_fd, esclavo = os.openpty()
        try:
            with open(self._salida, "wb") as so, open(self._errores, "wb") as se:
                self.proceso = subprocess.Popen(list(envoltorio) + [ruta] + list(args),
                                                cwd=self.dir_trabajo, env=env,
                                                stdin=subprocess.DEVNULL, stdout=so,
                                                stderr=se if esclavo is None else esclavo,
                                                start_new_session=True)
        finally:
            if esclavo is not None:
                os.close(esclavo)
        return self.proceso

    def terminal(self):
        """Everything the program wrote to its terminal (arranca(terminal=True)) so far."""
        while self._terminal_fd is not None:
            listo, _, _ = select.select([self._terminal_fd], [], [], 0)
            if not listo:
                break
            try:
                trozo = os.read(self._terminal_fd, 4096)
            except OSError:      # EIO: no one has the terminal open any more
                trozo = b""
            if not trozo:
                self._cierra_terminal()
                break
            self._terminal.extend(trozo)
        return bytes(self._terminal)

    def _cierra_terminal(self):
        if self._terminal_fd is not None:
            os.close(self._terminal_fd)
            self._terminal_fd = None

    def vivo(self):
        return self.proceso is not None and self.proceso.poll() is None

    def salida(self):
        with open(self._salida, "rb") as f:
            return f.read()

    def _salida_si_hay(self):
        """stdout so far, or nothing for a program not started by arranca."""
        try:
            return self.salida()
        except FileNotFoundError:
            return b""

    def errores(self):
        with open(self._errores, "rb") as f:
            return f.read()

    def espera_fin(self, plazo=10):
        """(exit status, stdout) once the program has ended."""
        try:
            self.proceso.wait(timeout=plazo)
        except subprocess.TimeoutExpired:
            raise AssertionError("plazo de %.1f s agotado esperando: que el programa termine"
                                 % plazo)
        estado = self.proceso.returncode
        return estado, self.salida()

    def quita_fichero(self, nombre):
        os.remove(os.path.join(self.dir_trabajo, nombre))

    def pon_fichero(self, nombre, contenido):
        with open(os.path.join(self.dir_trabajo, nombre), "wb") as f:
            f.write(contenido)

    # -- window and screen ---------------------------------------------------

    def espera_ventana(self, plazo=15):
        if self._ventana:
            return self._ventana

        def busca():
            if not self.vivo():
                raise AssertionError("el programa terminó (estado %s) antes de abrir su ventana:\n%s"
                                     % (self.proceso.returncode, self.salida().decode(errors="replace")))
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                               env=self._entorno_x(), stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=30)
            ids = r.stdout.split()
            return ids[0].decode() if ids else None

        self._ventana = espera(busca, plazo, "la ventana del programa", 0.1)
        return self._ventana

    def pantalla_x(self):
        return lee_xwd(self._x("xwd", "-root", "-silent", salida=True))

    def espera_pantalla(self, condicion, plazo=15, que="un estado de la pantalla"):
        def mira():
            if self.proceso is not None and not self.vivo():
                raise AssertionError("el programa terminó (estado %s) esperando: %s"
                                     % (self.proceso.returncode, que))
            img = self.pantalla_x()
            return img if condicion(img) else None
        return espera(mira, plazo, que, 0.1)

    def espera_cambio(self, referencia, plazo=15, que="un cambio en la pantalla", zona=None):
        return self.espera_pantalla(lambda img: not img.igual(referencia, zona), plazo, que)

    def espera_estable(self, plazo=15, que="una pantalla quieta"):
        anterior = [self.pantalla_x()]

        def compara(img):
            igual = img.igual(anterior[0])
            anterior[0] = img
            return igual
        return self.espera_pantalla(compara, plazo, que)

    def espera_presentacion(self, plazo=20):
        """Waits for the 640x480 window to show something not black (the
        splash picture), then parks the pointer outside it."""
        self.espera_ventana(plazo)

        def hay_dibujo(img):
            for y in range(8, 480, 37):
                for x in range(8, 640, 41):
                    if img.rgb(x, y) != (0, 0, 0):
                        return True
            return False
        img = self.espera_pantalla(hay_dibujo, plazo, "la imagen de presentación en pantalla")
        self.despierta_raton()
        self.aparca_raton()
        return img

    # -- input ---------------------------------------------------------------

    def mueve_raton(self, x, y):
        self._x("xdotool", "mousemove", str(x), str(y))

    def baja_raton(self, boton=1):
        self._x("xdotool", "mousedown", str(boton))

    def suelta_raton(self, boton=1):
        self._x("xdotool", "mouseup", str(boton))

    def tam_ventana(self):
        """(width, height) of the program's window as X has it now (a mode
        switch makes a new window: it is looked up each time)."""
        ids = self._x("xdotool", "search", "--onlyvisible", "--name", ".", salida=True).split()
        if not ids:
            raise AssertionError("el programa no tiene ventana")
        geometria = self._x("xdotool", "getwindowgeometry", "--shell", ids[0].decode(),
                            salida=True).decode()
        campos = dict(l.split("=", 1) for l in geometria.split() if "=" in l)
        return int(campos["WIDTH"]), int(campos["HEIGHT"])

    def raton_dibujado_en(self, img, x, y, tam):
        """True when `img` shows the program's own pointer at (x, y): the
        arrow Allegro draws, its outline and its fill each of one colour and
        the two different, over the pixels of it inside the window."""
        ancho, alto = tam
        contorno, relleno = set(), set()
        for dy, fila in enumerate(FLECHA):
            for dx, c in enumerate(fila):
                px, py = x - 1 + dx, y - 1 + dy
                if c == "." or not (0 <= px < ancho and 0 <= py < alto):
                    continue
                (contorno if c == "O" else relleno).add(img.rgb(px, py))
        return len(contorno) == 1 and len(relleno) == 1 and contorno != relleno

    def espera_raton(self, x, y, plazo=15):
        """Waits until the program draws its pointer at (x, y): it has seen
        the pointer get there (Allegro follows the X pointer from its own
        motion events, later than xdotool returns). Returns that screen."""
        tam = self.tam_ventana()
        return self.espera_pantalla(lambda img: self.raton_dibujado_en(img, x, y, tam), plazo,
                                    "el puntero del programa en (%d, %d)" % (x, y))

    def espera_pasadas(self, plazo=15):
        """Holds the capture hotkey until two new captures are there, then
        lets it go, and returns the second once complete: it is made by a
        later pass of the program's loop than the first, and that pass began
        after everything sent before the keys (a press, a move) had reached
        the program. For input the program shows nothing for, and for a
        state that must last."""
        return self._capturas_con_teclas(2, plazo, "dos pasadas de su bucle")

    def espera_respuesta(self, antes, hasta, plazo, que):
        """Waits for the program to answer an input: `hasta` None, the
        screen differs from `antes` (or the program ended); PASADAS, two
        passes of its loop (espera_pasadas); otherwise a condition on the X
        screen."""
        if hasta is PASADAS:
            self.espera_pasadas(plazo)
        elif hasta is None:
            espera(lambda: not self.vivo() or self._otra_pantalla(antes), plazo, que)
        else:
            self.espera_pantalla(hasta, plazo, que)

    def _otra_pantalla(self, antes):
        """The X screen differs from `antes`; a window that went away while
        xwd read it (the program ending or changing its mode) counts."""
        try:
            return not self.pantalla_x().igual(antes)
        except AssertionError as e:
            if any(x in str(e) for x in ("BadDrawable", "BadWindow", "BadMatch", "BadColor")):
                return True
            raise

    def pulsa_raton(self, x, y, boton=1, hasta=None, plazo=15, que=None, oculto=False, despues=None):
        """Moves the pointer to (x, y) and, once the program draws its
        pointer there, presses `boton`, holds it until the program answers
        (espera_respuesta: by default any change of the screen) and lets it
        go. Returns the screen seen just before the press. `oculto`: the
        program keeps its pointer hidden until it has answered the press (a
        screen drawn with the pointer hidden); its pointer is awaited at
        (x, y) once the button is up instead, which shows that it was there
        for the press too (the X server sends the move before the press).
        A press held for PASADAS is followed by two more passes once let
        go, and so is any press with `despues` PASADAS (a press whose release
        shows nothing, followed by another); with `despues` CAMBIO the
        screen must then differ from before the press (an answer that comes
        on the press or once the button is up)."""
        self.mueve_raton(x, y)
        antes = self.pantalla_x() if oculto else self.espera_raton(x, y, plazo)
        self.baja_raton(boton)
        try:
            self.espera_respuesta(antes, hasta, plazo,
                                  que or "la respuesta a la pulsación del botón %d en (%d, %d)"
                                  % (boton, x, y))
        finally:
            self.suelta_raton(boton)
        if hasta is PASADAS or despues is PASADAS:
            # Nor does it show the button let go: two more passes, so that
            # it has seen it up before the next press (a press that comes
            # first would pass for the same one still held).
            self.espera_pasadas(plazo)
        if despues is CAMBIO:
            espera(lambda: not self.vivo() or self._otra_pantalla(antes), plazo,
                   que or "la respuesta al botón %d soltado en (%d, %d)" % (boton, x, y))
        if oculto:
            self.espera_raton(x, y, plazo)
        return antes

    def donde_esta_el_raton(self):
        salida = self._x("xdotool", "getmouselocation", salida=True).decode()
        campos = dict(c.split(":") for c in salida.split() if ":" in c)
        return int(campos["x"]), int(campos["y"])

    def despierta_raton(self, puntos=PUNTOS_NEUTROS, plazo=20):
        """Allegro starts with its pointer in a relative mode (setting the
        mode puts its cursor in the middle): it adds up the moves it sees,
        now and then takes the X pointer back to the window's middle, and a
        jump of the pointer into the window from outside leaves its cursor
        where it was. A while later it takes the X pointer to its own cursor
        and from then on follows it, jumps included. Jumps into the window
        at two `puntos` where the pointer changes nothing, from outside it,
        each answered either by the program drawing its pointer there or by
        the X pointer taken elsewhere, until three in a row are followed: the
        presses after it land where they are made."""
        tam = self.tam_ventana()
        seguidos, k = 0, 0
        limite = time.monotonic() + plazo
        while seguidos < 3:
            punto = puntos[k % 2]
            k += 1
            self._x("xdotool", "mousemove", "--sync", *map(str, PUNTO_APARCADO))
            self._x("xdotool", "mousemove", "--sync", str(punto[0]), str(punto[1]))

            def respuesta():
                if self.donde_esta_el_raton() != punto:
                    return "llevado"
                return "seguido" if self.raton_dibujado_en(self.pantalla_x(), *punto, tam) else None
            r = espera(respuesta, max(limite - time.monotonic(), 0),
                       "el puntero del programa siguiendo al de X", 0.02)
            seguidos = seguidos + 1 if r == "seguido" else 0

    def aparca_raton(self):
        self.mueve_raton(*PUNTO_APARCADO)
        try:
            self._x("xdotool", "windowfocus", "--sync", self.espera_ventana())
        except AssertionError as e:
            if not any(x in str(e) for x in ("BadWindow", "BadMatch")):
                raise
            # The window known went away (a mode switch makes a new one):
            # the focus goes to the one there now.
            self._ventana = None
            self._x("xdotool", "windowfocus", "--sync", self.espera_ventana())

    def _combo_x(self, combo):
        """xdotool presses the left modifier too when given the keysym of a
        right one (Shift_R, Control_R, ...): those go as their keycodes."""
        partes = []
        for nombre in combo.split("+"):
            if nombre.endswith("_R"):
                nombre = str(self.codigo_tecla(nombre))
            partes.append(nombre)
        return "+".join(partes)

    def codigo_tecla(self, keysym):
        """X keycode of a keysym in the server's keymap (xkbcomp)."""
        if self._codigos is None:
            mapa = self._x("xkbcomp", "-xkb", self.display, "-", salida=True).decode(errors="replace")
            numeros = dict(re.findall(r"<(\w+)>\s*=\s*(\d+);", mapa))
            self._codigos = {}
            for nombre, simbolos in re.findall(r"key\s+<(\w+)>\s*\{\s*\[\s*(\w+)", mapa):
                if nombre in numeros:
                    self._codigos.setdefault(simbolos, int(numeros[nombre]))
        if keysym not in self._codigos:
            raise AssertionError("la tecla %s no está en el mapa de teclado de X" % keysym)
        return self._codigos[keysym]

    def luces(self):
        """Keyboard lights of the X server (XGetKeyboardControl's led_mask)."""
        with self._conexion_x() as (x11, conexion):
            estado = EstadoTeclado()
            x11.XGetKeyboardControl(conexion, ctypes.byref(estado))
            return estado.led_mask

    def _biblioteca_x(self):
        if self._x11 is None:
            self._x11 = _xlib()
        return self._x11

    @contextlib.contextmanager
    def _conexion_x(self):
        """libX11 and a connection of this process to the session's server,
        held with Xlib's lock (one thread at a time) and closed after."""
        x11 = self._biblioteca_x()
        with _CERROJO_XLIB:
            conexion = x11.XOpenDisplay(self.display.encode())
            if not conexion:
                raise AssertionError("no se pudo abrir el display %s" % self.display)
            try:
                yield x11, conexion
            finally:
                x11.XCloseDisplay(conexion)

    def suelta_teclas_ya(self, combo):
        """Releases the keys of combo ("ctrl+shift+t": left modifiers) with
        XTestFakeKeyEvent on a connection of this process, waiting for the
        server to have done it."""
        nombres = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
        with self._conexion_x() as (x11, conexion):
            xtst = _XLIB[1]
            for tecla in combo.split("+"):
                codigo = x11.XKeysymToKeycode(conexion, x11.XStringToKeysym(nombres.get(tecla, tecla).encode()))
                if not codigo:
                    raise AssertionError("la tecla %s no está en el mapa de teclado de X" % tecla)
                xtst.XTestFakeKeyEvent(conexion, codigo, 0, 0)
            x11.XSync(conexion, 0)

    def baja_teclas(self, combo):
        self._x("xdotool", "keydown", self._combo_x(combo))

    def suelta_teclas(self, combo):
        self._x("xdotool", "keyup", self._combo_x(combo))

    def pulsa_teclas(self, combo, hasta=None, plazo=15, que=None, al_soltar=False):
        """Presses the keys of combo and holds them until the program
        answers, then lets them go: `hasta` None, the screen changes, the
        program ends, prints something or writes a new capture; otherwise a
        condition on the X screen, or PASADAS (espera_respuesta).
        `al_soltar`: a key the program reads from its key buffer and shows
        nothing for while held (or ever: a key it ignores) is let go at once
        and the answer awaited after; nothing is lost, the buffer keeps it."""
        antes = self.pantalla_x()
        capturas = set(self.capturas())
        salida = self._salida_si_hay()
        que = que or "la respuesta a %s" % combo
        self.baja_teclas(combo)
        if al_soltar:
            self.suelta_teclas(combo)
        try:
            if hasta is None:
                espera(lambda: (not self.vivo() or self._salida_si_hay() != salida or set(self.capturas()) - capturas
                                or self._otra_pantalla(antes)), plazo, que)
            else:
                self.espera_respuesta(antes, hasta, plazo, que)
        finally:
            if not al_soltar:
                self.suelta_teclas(combo)

    def escribe(self, texto):
        # "--": a text that starts with "-" is text, not an option.
        self._x("xdotool", "type", "--delay", "25", "--", texto)

    # -- captures --------------------------------------------------------------

    def capturas(self):
        return sorted(n for n in os.listdir(self.dir_trabajo)
                      if re.fullmatch(r"capt\d{4}\.pcx", n, re.IGNORECASE))

    def captura(self, plazo=10):
        """Screen through the program's own hotkey: the next new capture file."""
        return self._capturas_con_teclas(1, plazo, "una captura")

    def _capturas_con_teclas(self, n, plazo, que):
        """Holds the capture hotkey until n new capture files are there, lets
        it go at once (held on, the keys would make another capture once the
        last one's signal is over) and returns the n-th once complete."""
        antes = set(self.capturas())

        def hechas():
            if not self.vivo():
                raise AssertionError("el programa terminó esperando " + que)
            nuevas = sorted(set(self.capturas()) - antes)
            return nuevas[n - 1] if len(nuevas) >= n else None
        self.baja_teclas("ctrl+shift+t")
        try:
            nombre = espera(hechas, plazo, "%d captura(s) nueva(s) con las teclas de captura mantenidas" % n,
                            0.01)
        finally:
            self.suelta_teclas_ya("ctrl+shift+t")
        return self._captura_completa(nombre, plazo)

    def _captura_completa(self, nombre, plazo):
        """The capture file `nombre` once its size stops changing."""
        tam = []

        def lista():
            if not self.vivo():
                raise AssertionError("el programa terminó esperando una captura")
            t = os.path.getsize(os.path.join(self.dir_trabajo, nombre))
            quieto = tam and tam[-1] == t and t > 128 + 769
            tam.append(t)
            return quieto
        espera(lista, plazo, "el fichero de captura %s completo" % nombre, 0.1)
        return lee_pcx(os.path.join(self.dir_trabajo, nombre))

    # -- end -----------------------------------------------------------------

    def cierra(self):
        for nombre in ("proceso", "xvfb"):
            p = getattr(self, nombre)
            if p is not None and p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except (ProcessLookupError, PermissionError):
                    p.kill()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
        self._cierra_terminal()
        if self._base and os.path.isdir(self._base):
            shutil.rmtree(self._base, ignore_errors=True)
