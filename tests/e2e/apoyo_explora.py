"""What the end-to-end tests of explora share: the session a test runs in
(PruebaExplora), starting the program, the screen the drawing draws for a
case (build/programas/explora_cuadro) and the wait until the window shows it,
the places of the buttons, the chooser's rows and the question's answers,
and the pointer and keyboard moves the tests make (a press that must change
the screen, a drag, a name typed into a field)."""

import os
import subprocess
import time
import unittest

import arnes

W, H = 1024, 768
DEBAJO_DEL_TITULO = (0, 28, W - 1, H - 1)
PANTALLA = (0, 0, W - 1, H - 1)
# The buttons: 8 px per letter plus 16, 6 px apart, from x = 8, in rows of
# 28 px as many as the width needs (two at 1024), the last one 36 px above
# the bottom.
BOTONES = ["Inicio", "Anterior", "Siguiente", "Final", "Deshacer", "Rehacer",
           "Zoom -", "Zoom +", "Abrir", "Guardar", "Imagen", "Salir", "Practicar",
           "Encuadrar", "Reproducir", "Todos los pasos"]


def sitios_botones(ancho=W, alto=H):
    """Each button's top-left corner and width, and the rows they take."""
    x, fila, sitios = 8, 0, []
    for b in BOTONES:
        a = 8 * len(b) + 16
        if x > 8 and x + a > ancho - 8:
            fila, x = fila + 1, 8
        sitios.append((x, fila, a))
        x += a + 6
    filas = fila + 1
    arriba = alto - 36 - 28 * (filas - 1)
    return [(x, arriba + 28 * f, a) for x, f, a in sitios], filas


# The viewport, at screen (8, 32), showing canvas (0, 0) at zoom 1; it ends
# 28 px above the first row of buttons.
VISOR = (8, 32, 668, sitios_botones()[0][0][1] - 28)

# "Sí" and "No" of GUI_pregunta(312, 344, 400, ...) with one line of text.
SI_DE_LA_PREGUNTA = (512 - 40, 344 + 28 + 54 - 20)
NO_DE_LA_PREGUNTA = (512 + 40, 344 + 28 + 54 - 20)
# The corner of that box, whose height follows its text.
ESQUINA_DE_LA_PREGUNTA = (312, 344)


class PruebaExplora(unittest.TestCase):
    """A test case with its own session (X server and working directory
    with the resources and the samples) in self.s, closed when it ends."""

    def setUp(self):
        self.s = arnes.Sesion()
        self.addCleanup(self.s.cierra)


def pantalla(cx, cy):
    """Screen pixel of a canvas pixel at zoom 1 from the canvas's corner."""
    return 8 + cx, 32 + cy


def centro_boton(nombre, ancho=W, alto=H):
    x, y, a = sitios_botones(ancho, alto)[0][BOTONES.index(nombre)]
    return x + a // 2, y + 11


# The chooser: its list's first row at (304, 272), 16 rows high; sorted names.
def centro_fila(k):
    return 400, 272 + 16 * k + 8


def arranca(s, *args, modo="1024x768"):
    """explora in `modo` (None: its own choice) with `args`."""
    s.arranca("../explora", args=(["--modo", modo] if modo else []) + list(args))
    s.espera_ventana()
    s.espera_estable(30, "la primera pantalla de explora")
    despierta_raton(s)
    s.aparca_raton()


# Two points of the bare window frame's grey, left of the chooser, where the
# pointer changes nothing but its own picture.
PUNTOS_NEUTROS = [(60, 120), (90, 160)]


def donde_esta_el_raton(s):
    return s.donde_esta_el_raton()


def despierta_raton(s, plazo=20):
    """See arnes.Sesion.despierta_raton: moves between two neutral points of
    explora's window frame."""
    s.despierta_raton(PUNTOS_NEUTROS, plazo)


def esperado(s, fichero, paso, caja=False, zoom=1, desp=(0, 0), error=None, pulsado=None, practica=None,
             modo=None, escala=1, encuadre=False, diapositiva=False, reproduciendo=False):
    """What the drawing draws for `fichero` (read in the working dir) at
    `paso`, with the view at `zoom` from canvas point `desp`; `caja` adds the
    box the program opens for that file, `error` a box of that text (code
    page 437 bytes); `pulsado` names the button drawn pressed; `practica`
    (a list, maybe empty) turns practice on and gives those answers at the
    step in turn; `modo` ("WxH") and `escala` the screen and its text scale;
    `encuadre` fits the view to the case; `diapositiva` gives the slide
    "Imagen" writes instead of the screen; `reproduciendo`, while
    "Reproducir" plays."""
    salida = os.path.join(s.dir_trabajo, "..", "esperado.pcx")
    args = [arnes.ruta_programa("explora_cuadro"), os.path.join(s.dir_trabajo, "MAC_OS.fnt"),
            fichero, str(paso), salida, "zoom=%s" % zoom, "desp=%d,%d" % desp] + (["caja"] if caja else [])
    if error is not None:
        args.append(b"error=" + error)
    if pulsado is not None:
        args.append("pulsado=%d" % BOTONES.index(pulsado))
    if practica is not None:
        args.append("practica=" + "|".join(practica))
    if modo:
        args.append("modo=" + modo)
    args += ["escala=%d" % escala] + (["encuadre"] if encuadre else []) + (["diapositiva"] if diapositiva else []) + \
        (["reproduciendo"] if reproduciendo else [])
    subprocess.run(args, cwd=s.dir_trabajo, check=True, stdin=subprocess.DEVNULL, timeout=60)
    return arnes.lee_pcx(salida)


def diferencias(a, b, zona):
    x1, y1, x2, y2 = zona
    return [(x, y) for y in range(y1, y2 + 1) for x in range(x1, x2 + 1)
            if a.pixel(x, y) != b.pixel(x, y)]


def espera_como(caso, s, objetivo, que, zona=DEBAJO_DEL_TITULO, plazo=30, aparca=True):
    """Captures until the screen shows `objetivo` within `zona` (or, given a
    list, any one of them: for a state too short-lived to catch one given
    frame of, such as each step of "Reproducir"); returns the capture; with
    `aparca` False the pointer stays where it is (a button held on it). Fails
    naming what it waited for and where the last capture differed from the
    (first) frame."""
    objetivos = objetivo if isinstance(objetivo, list) else [objetivo]
    x1, y1, x2, y2 = zona
    recortes = [o.recorte(x1, y1, x2, y2) for o in objetivos]
    ultima = []

    def la_muestra():
        if aparca:
            s.aparca_raton()
        ultima[:] = [s.captura()]
        return ultima[0].recorte(x1, y1, x2, y2) in recortes
    try:
        arnes.espera(la_muestra, plazo, que, paso=0.2)
    except AssertionError:
        d = diferencias(ultima[0], objetivos[0], zona)
        caso.fail("%s: %d píxeles distintos, los primeros %r" % (que, len(d), d[:8]))
    return ultima[0]


def pulsa_y_espera_cambio(s, x, y, que, boton=1):
    """A press that must change the screen, on the press or once let go
    (the chooser opens a row once the button is up): made once the program
    draws its pointer at (x, y), held for two passes of its loop, let go for
    two more (so that the next press is a fresh one), and the change
    awaited after."""
    s.pulsa_raton(x, y, boton, hasta=arnes.PASADAS, despues=arnes.CAMBIO, que=que)
    s.aparca_raton()


def borde_inferior(img, x, y):
    """Bottom row of a box whose top-left corner is (x, y) in `img`: where
    its left edge's outline ends."""
    gris51 = img.pixel(x, y)
    b = y
    while img.pixel(x, b + 1) == gris51:
        b += 1
    return b


def tecla(s, combo, **como):
    """A key with the pointer parked; `como` as for Sesion.pulsa_teclas."""
    s.aparca_raton()
    s.pulsa_teclas(combo, **como)


def arrastra(s, desde, hasta, pasos=12):
    """Left button down at `desde`, moved in steps to `hasta`, let go there.
    Each input waits for the program to show it: the press for the grabbed
    point's ring (or, on the background, "Moviendo la vista" beside the
    panel's zoom), each move for the screen to change."""
    s.mueve_raton(*desde)
    antes = s.espera_raton(*desde)
    s.baja_raton(1)
    s.espera_cambio(antes, 15, "la pulsación en %r vista" % (desde,))
    for i in range(1, pasos + 1):
        x = desde[0] + (hasta[0] - desde[0]) * i // pasos
        y = desde[1] + (hasta[1] - desde[1]) * i // pasos
        antes = s.pantalla_x()
        s.mueve_raton(x, y)
        s.espera_cambio(antes, 15, "el arrastre en (%d, %d)" % (x, y))
    s.suelta_raton(1)
    s.aparca_raton()


def escribe_y_acepta(s, texto):
    """Types into the open field and presses Enter, once the field shows it."""
    vacio = s.espera_estable()
    s.escribe(texto)
    s.espera_cambio(vacio, 15, "%r en el campo" % texto)
    s.espera_estable()
    s.pulsa_teclas("Return")


def responde(caso, s, si, que):
    """Answers the question box on the screen ("Sí" when `si`), found by its
    bottom edge (the box is as tall as its text), once the screen is still;
    returns the screen with the box, which the caller waits to see go."""
    img = s.espera_estable(15, que)
    x, y = ESQUINA_DE_LA_PREGUNTA
    # The box's left edge runs down from its corner in the outline's colour.
    b = y
    while img.rgb(x, b + 1) == img.rgb(x, y):
        b += 1
    caso.assertGreater(b, y + 54, "%s: no hay caja de pregunta" % que)
    s.pulsa_raton(512 - 40 if si else 512 + 40, b - 20)
    s.aparca_raton()
    return img


def responde_con_tecla(caso, s, tecla_x, que):
    """Answers the question box on the screen with a key (S, N or Escape),
    once the box is there and still; returns the screen with the box."""
    img = s.espera_estable(15, que)
    x, y = ESQUINA_DE_LA_PREGUNTA
    caso.assertEqual(img.rgb(x, y + 60), img.rgb(x, y), "%s: no hay caja de pregunta" % que)
    tecla(s, tecla_x)
    return img
