"""Names typed in "Cargar" in the real window at 640 x 480: a UTF-8 name
with ñ loads and draws (the field holds code page 437 bytes, the file system
UTF-8), a name that exists only in code page 437 bytes is still found as
typed, and a pipe or a folder typed as the file is unreadable: nothing
happens, at once, and the window goes on answering."""

import os
import subprocess
import unittest

from test_banco import Banco


class NombresTecleados(unittest.TestCase):
    def test_nombres_con_enie_tuberias_y_carpetas(self):
        # The file names' character set comes from the locale: UTF-8.
        b = Banco(self, entorno={"LANG": "C.UTF-8", "LC_ALL": None, "LC_CTYPE": None})
        s = b.s
        raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        with open(os.path.join(raiz, "ejemplos", "cuadrado.txt"), "rb") as f:
            cuadrado = f.read()
        with open(os.path.join(raiz, "ejemplos", "fuera.txt"), "rb") as f:
            fuera = f.read()
        s.pon_fichero("año.txt", cuadrado)
        # Only in code page 437 bytes: "niño" with ñ as 0xA4.
        with open(os.path.join(s.dir_trabajo.encode(), b"ni\xa4o.txt"), "wb") as f:
            f.write(fuera)
        os.mkfifo(os.path.join(s.dir_trabajo, "tubo"))
        os.mkdir(os.path.join(s.dir_trabajo, "carpeta"))
        # A Spanish layout, so that ñ has a key of its own.
        subprocess.run(["setxkbmap", "es"], env=dict(os.environ, DISPLAY=s.display),
                       check=True, timeout=30)
        b.elige((640, 480))
        amarillo, magenta, azul, blanco = b.colores("amarillo", "magenta", "azul", "blanco")
        L = b.en_lienzo

        img = b.ejecuta("año.txt")
        self.assertEqual(L(img, 50, 200), magenta)
        self.assertEqual(L(img, 200, 221), amarillo)
        self.assertEqual(L(img, 400, 250), magenta)

        # A pipe with no writer, then a folder: nothing drawn, no box, and
        # "Ejecutar" raised again (the run is over, not waiting).
        for nombre in ("tubo", "carpeta"):
            with self.subTest(nombre=nombre):
                despues = b.ejecuta(nombre)
                self.assertEqual(despues.distintos(img), 0)
                self.assertEqual(despues.pixel(8, b.H - 32), blanco)
                self.assertTrue(s.vivo())

        # The window still answers: the next run loads and draws.
        img = b.ejecuta("niño.txt")
        for p in ((0, 150), (75, 75), (150, 0)):
            self.assertEqual(L(img, *p), azul, p)
        self.assertEqual(b.cuenta_en_visor(img, amarillo), 0)


if __name__ == "__main__":
    unittest.main()
