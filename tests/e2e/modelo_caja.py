"""The picture of a message or question box before any press, of a bare
window or of a pressed button, drawn over a capture by tests/programas/dibuja_caja (the toolkit's own box drawing, on a
memory bitmap with the capture's palette): an end-to-end test compares it
with what the real window shows."""

import os
import subprocess
import tempfile

import arnes


def caja_sobre(img, tipo, x, y, ancho, titulo, texto):
    """`img` (an arnes.Imagen) with the box of `tipo` ("mensaje" or
    "pregunta") at (x, y), `ancho` wide, drawn on it; `titulo` and `texto`
    are code page 437 bytes. For tipo "ventana", `ancho` is "WxH", the sizes
    GUI_ventana takes; for "hundido" (a pressed button from (x, y) to
    (x + W, y + H), `titulo` its label) it is "WxH" too. Neither draws
    `texto`. Returns the new picture and the box's frame
    edges (X, Y, R, B)."""
    with tempfile.TemporaryDirectory() as d:
        entrada, salida = os.path.join(d, "entrada"), os.path.join(d, "salida")
        with open(entrada, "wb") as f:
            f.write(b"%d %d\n" % (img.ancho, img.alto))
            f.write(bytes(c for rgb in img.paleta for c in rgb))
            f.write(img.pixeles)
        fuente = os.path.join(arnes.ruta_raiz(), "datos", "MAC_OS.fnt")
        r = subprocess.run([arnes.ruta_programa("dibuja_caja"), fuente, tipo, str(x), str(y), str(ancho),
                            titulo.hex(), texto.hex(), entrada, salida],
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, timeout=60, check=True)
        with open(salida, "rb") as f:
            datos = f.read()
    cabecera = b"%d %d\n" % (img.ancho, img.alto)
    if not datos.startswith(cabecera) or len(datos) != len(cabecera) + 768 + img.ancho * img.alto:
        raise ValueError("dibuja_caja devolvió una imagen de otro tamaño")
    pixeles = datos[len(cabecera) + 768:]
    borde = tuple(int(v) for v in r.stdout.split())
    return arnes.Imagen(img.ancho, img.alto, pixeles, img.paleta), borde
