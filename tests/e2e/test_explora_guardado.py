"""explora's "Guardar" in a real window writes back what the user did not
change: a file opened and saved at once (Enter: the opened name, "Sí") keeps
the notes after its segment byte for byte, a coordinate above 2^24 exactly,
and its permissions; a file with another name (hard link) is replaced under
this name only; a read-only one is asked about twice; one changed by someone
else since it was opened is asked about, and "No" leaves it. Names typed
with ñ in the chooser, in "Guardar" and in "Imagen" are the file system's
UTF-8 names, as in the window program's "Cargar", and the chooser lists a
UTF-8 name with the font's ñ, as it lists a name in code page 437 bytes."""

import os
import stat
import subprocess
import unittest

import arnes
from apoyo_explora import (PruebaExplora, arranca, centro_boton, escribe_y_acepta, esperado, espera_como,
                           pulsa_y_espera_cambio, responde, responde_con_tecla, tecla)

# The square, P1 far to the right (2^24 + 1: a float would round it), and a
# student's notes after the segment.
CON_NOTAS = (b"5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n16777217 250\n"
             b"% notas: el segmento sale por la derecha\n\n  y llega muy lejos\n")


def inodo(ruta):
    return os.stat(ruta).st_ino


def pide_guardar_abierto(caso, s, vez):
    """ "Guardar", Enter with no name (the opened file), and the question."""
    pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\" %s" % vez)
    antes = s.espera_estable()
    tecla(s, "Return")
    s.espera_cambio(antes, 15, "la pregunta de reemplazar %s" % vez)


class ExploraGuardado(PruebaExplora):
    def test_guardar_sin_cambios_deja_el_fichero_como_estaba(self):
        s = self.s
        ruta = os.path.join(s.dir_trabajo, "notas.txt")
        s.pon_fichero("notas.txt", CON_NOTAS)
        os.chmod(ruta, 0o600)
        otro = os.path.join(s.dir_trabajo, "otro_nombre.txt")
        os.link(ruta, otro)
        arranca(s, "notas.txt")

        # Other names: one question, "Sí"; this name gets the file anew.
        viejo = inodo(ruta)
        pide_guardar_abierto(self, s, "con otro nombre")
        con_pregunta = responde(self, s, True, "la pregunta de reemplazar un fichero con otro nombre")
        s.espera_cambio(con_pregunta, 15, "la pregunta cerrada")
        arnes.espera(lambda: inodo(ruta) != viejo, 15, "notas.txt reemplazado")
        with open(ruta, "rb") as f:
            self.assertEqual(f.read(), CON_NOTAS)
        self.assertEqual(stat.S_IMODE(os.stat(ruta).st_mode), 0o600)
        # The other name is the old file, its content the old one.
        self.assertEqual(inodo(otro), viejo)
        self.assertEqual(os.stat(otro).st_nlink, 1)
        self.assertEqual([n for n in os.listdir(s.dir_trabajo) if n.startswith(".explora-")], [])

        # Read-only: asked twice; "No" the second time leaves it.
        os.chmod(ruta, 0o444)
        viejo = inodo(ruta)
        pide_guardar_abierto(self, s, "de sólo lectura")
        primera = responde(self, s, True, "la primera pregunta de un fichero de sólo lectura")
        s.espera_cambio(primera, 15, "la segunda pregunta")
        segunda = responde_con_tecla(self, s, "n", "la segunda pregunta de un fichero de sólo lectura")
        s.espera_cambio(segunda, 15, "la segunda pregunta cerrada")
        s.espera_estable()
        self.assertEqual(inodo(ruta), viejo)
        # "Sí" both times: replaced, still read-only.
        pide_guardar_abierto(self, s, "de sólo lectura, otra vez")
        primera = responde_con_tecla(self, s, "s", "la primera pregunta, otra vez")
        s.espera_cambio(primera, 15, "la segunda pregunta, otra vez")
        responde(self, s, True, "la segunda pregunta, otra vez")
        arnes.espera(lambda: inodo(ruta) != viejo, 15, "notas.txt de sólo lectura reemplazado")
        with open(ruta, "rb") as f:
            self.assertEqual(f.read(), CON_NOTAS)
        self.assertEqual(stat.S_IMODE(os.stat(ruta).st_mode), 0o444)
        os.chmod(ruta, 0o644)

        # Changed by someone else since it was saved: asked; "No" keeps theirs.
        ajeno = b"4\n0 0\n9 0\n0 9\n0 0\n1 1\n2 2\n% de otra ventana\n"
        with open(ruta, "wb") as f:
            f.write(ajeno)
        pide_guardar_abierto(self, s, "tras un cambio ajeno")
        pregunta = responde_con_tecla(self, s, "Escape", "la pregunta de un fichero cambiado")
        s.espera_cambio(pregunta, 15, "la pregunta cerrada")
        s.espera_estable()
        with open(ruta, "rb") as f:
            self.assertEqual(f.read(), ajeno)

    def test_nombres_con_enie(self):
        s = self.s
        raiz = arnes.ruta_raiz()
        with open(os.path.join(raiz, "ejemplos", "cuadrado.txt"), "rb") as f:
            cuadrado = f.read()
        s.pon_fichero("año.txt", cuadrado)
        # A Spanish layout, so that ñ has a key of its own.
        subprocess.run(["setxkbmap", "es"], env=dict(os.environ, DISPLAY=s.display), check=True, timeout=30)
        arranca(s)
        # The chooser: the UTF-8 name typed as the field holds it.
        escribe_y_acepta(s, "año.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "año.txt abierto")

        pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\"")
        escribe_y_acepta(s, "niño.txt")
        ruta = os.path.join(s.dir_trabajo, "niño.txt")
        arnes.espera(lambda: os.path.exists(ruta), 15, "niño.txt escrito en UTF-8")
        with open(ruta, "rb") as f:
            self.assertEqual(f.read(), cuadrado)
        self.assertFalse(os.path.exists(os.path.join(s.dir_trabajo.encode(), b"ni\xa4o.txt")))

        pulsa_y_espera_cambio(s, *centro_boton("Imagen"), que="el diálogo \"Imagen\"")
        escribe_y_acepta(s, "vista año")
        png = os.path.join(s.dir_trabajo, "vista año.png")
        arnes.espera(lambda: os.path.exists(png), 15, "vista año.png escrito en UTF-8")
        self.assertEqual(sorted(n for n in os.listdir(s.dir_trabajo) if n.endswith(".png")), ["vista año.png"])

    def test_la_lista_muestra_la_enie(self):
        # The same chooser, once with the UTF-8 name and once with the name
        # in code page 437 bytes (shown as it is): the rows must be the same
        # pixels, and the row must have been drawn at all.
        def lista(s, nombre):
            with open(os.path.join(s.dir_trabajo.encode(), nombre), "wb") as f:
                f.write(b"3\n0 0\n1 0\n0 0\n0 0\n1 1\n")
            arranca(s)
            return s.espera_estable(15, "el selector con %r" % nombre)

        otra = arnes.Sesion()
        self.addCleanup(otra.cierra)
        utf8 = lista(self.s, "año.txt".encode("utf-8"))
        cp437 = lista(otra, b"a\xa4o.txt")
        # The list: 12 rows of 16 pixels from (304, 272), 416 wide.
        zona = (304, 272, 304 + 415, 272 + 12 * 16 - 1)
        self.assertTrue(utf8.igual(cp437, zona), "la lista no muestra la ñ del nombre UTF-8")
        # Its row (the names sorted by their bytes) shows letters.
        nombres = sorted(n for n in os.listdir(self.s.dir_trabajo.encode()) if n.endswith(b".txt"))
        k = nombres.index("año.txt".encode("utf-8"))
        self.assertLess(k, 12)
        fila = [utf8.rgb(x, y) for y in range(272 + 16 * k, 272 + 16 * k + 16) for x in range(306, 380)]
        self.assertGreater(len(set(fila)), 1, "la fila de año.txt está vacía")


if __name__ == "__main__":
    unittest.main()
