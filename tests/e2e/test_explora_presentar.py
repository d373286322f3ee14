"""explora for a class: the screen mode (--modo, or the largest that fits
the X screen), "Encuadrar", the text scale (T), "Reproducir" as a button,
and "Todos los pasos": a slide a step written to a folder, each read back
and compared with what the drawing draws and with recorta --pasos for the
same case. Each screen is compared with what the drawing draws for the same
case, view, mode and scale."""

import os
import subprocess
import unittest

import arnes
from apoyo_explora import (DEBAJO_DEL_TITULO, PruebaExplora, arranca, centro_boton, escribe_y_acepta, esperado,
                           espera_como, pulsa_y_espera_cambio, responde, tecla)
from arnes import lee_png
from test_explora_errores import cierra_caja


def pantalla_de(modo):
    w, h = (int(v) for v in modo.split("x"))
    return (0, 0, w - 1, h - 1)


class ExploraPresentar(PruebaExplora):
    def test_modos_y_escala_del_texto(self):
        # The largest of the modes within the X screen (1600 x 1200 here):
        # 1280 x 1024; T doubles the panel and the labels, T again undoes it.
        s = self.s
        arranca(s, "cuadrado.txt", modo=None)
        zona = pantalla_de("1280x1024")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0, modo="1280x1024"), "cuadrado.txt a 1280 x 1024", zona)
        tecla(s, "t")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0, modo="1280x1024", escala=2), "el texto a 2x", zona)
        tecla(s, "Right")
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, modo="1280x1024", escala=2), "el paso 1 a 2x", zona)
        tecla(s, "t")
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, modo="1280x1024"), "el texto a 1x otra vez", zona)

    def test_el_dialogo_de_resolucion(self):
        # --modo elegir: the resolution dialog first (as volunt2 shows it);
        # its 800 x 600 row opens the case at 800 x 600.
        s = self.s
        arranca(s, "cuadrado.txt", "--modo", "elegir", modo=None)
        # Held until the row shows pressed; the mode changes once let go
        # (no parking: the window goes).
        s.pulsa_raton(320, 177 + 25 * 3 + 10, que="la fila de 800 x 600 pulsada")
        s._ventana = None   # the mode switch makes a new window
        s.espera_ventana(30)
        espera_como(self, s, esperado(s, "cuadrado.txt", 0, modo="800x600"), "cuadrado.txt a 800 x 600",
                    pantalla_de("800x600"))

    def test_un_modo_pequeno(self):
        # 800 x 600: the buttons in two rows; "Encuadrar" is in the second.
        s = self.s
        arranca(s, "triangulo.txt", modo="800x600")
        zona = pantalla_de("800x600")
        espera_como(self, s, esperado(s, "triangulo.txt", 0, modo="800x600"), "triangulo.txt a 800 x 600", zona)
        s.pulsa_raton(*centro_boton("Encuadrar", 800, 600))
        encuadrado = esperado(s, "triangulo.txt", 0, modo="800x600", encuadre=True)
        espera_como(self, s, encuadrado, "encuadrado", zona)
        # The triangle and its segment (401 x 251 canvas pixels) are wider
        # than the 437-pixel viewport less its margins at 1x: whole at 1/2x,
        # held to the canvas's corner.
        self.assertEqual(encuadrado.recorte(*zona),
                         esperado(s, "triangulo.txt", 0, modo="800x600", zoom="1/2", desp=(0, 0)).recorte(*zona))
        # At 800 wide there is no room for the text at 2x: a box says so.
        antes = s.pantalla_x()
        tecla(s, "t")
        s.espera_cambio(antes, 15, "la caja del texto a 2x")

    def test_encuadrar_reproducir_y_todos_los_pasos(self):
        s = self.s
        arranca(s, "cuadrado.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el cuadrado abierto")
        s.pulsa_raton(*centro_boton("Encuadrar"))
        espera_como(self, s, esperado(s, "cuadrado.txt", 0, encuadre=True), "el cuadrado encuadrado")
        # "Reproducir": the button stays down while the steps go on their
        # own, and comes up at the verdict.
        s.pulsa_raton(*centro_boton("Reproducir"))
        jugando = [esperado(s, "cuadrado.txt", k, encuadre=True, reproduciendo=True) for k in range(1, 5)]
        espera_como(self, s, jugando, "un paso entre el 1 y el 4, reproduciendo")
        espera_como(self, s, esperado(s, "cuadrado.txt", "final", encuadre=True), "el veredicto", plazo=40)

        # "Todos los pasos" into a new folder: a slide a step, as "Imagen"
        # writes them, and the box that says how many.
        pulsa_y_espera_cambio(s, *centro_boton("Todos los pasos"), que="el diálogo \"Todos los pasos\"")
        escribe_y_acepta(s, "diapos")
        carpeta = os.path.join(s.dir_trabajo, "diapos")
        nombres = ["paso_%02d.png" % k for k in range(6)]
        arnes.espera(lambda: all(os.path.exists(os.path.join(carpeta, n)) for n in nombres + ["pasos_animados.png"]),
                     30, "las seis imágenes de los pasos y la animada")
        # The box that says so over the verdict, closed with "Vale".
        final = esperado(s, "cuadrado.txt", "final", encuadre=True)
        caja = []
        arnes.espera(lambda: caja.append(s.captura()) or
                     caja[-1].recorte(*DEBAJO_DEL_TITULO) != final.recorte(*DEBAJO_DEL_TITULO), 15,
                     "la caja de \"Todos los pasos\"")
        cierra_caja(self, s, caja[-1])
        espera_como(self, s, final, "la caja cerrada")
        # Into the same folder again: one question for all the pictures
        # there; "No" leaves every one as it was.
        fechas = {n: os.stat(os.path.join(carpeta, n)).st_mtime_ns for n in os.listdir(carpeta)}
        pulsa_y_espera_cambio(s, *centro_boton("Todos los pasos"), que="el diálogo otra vez")
        antes = s.espera_estable()
        escribe_y_acepta(s, "diapos")
        s.espera_cambio(antes, 15, "la pregunta de reemplazar las imágenes")
        responde(self, s, False, "la pregunta de reemplazar las imágenes")
        espera_como(self, s, final, "la pregunta contestada")
        self.assertEqual({n: os.stat(os.path.join(carpeta, n)).st_mtime_ns for n in os.listdir(carpeta)}, fechas)
        # recorta draws the same slides without a display.
        otra = os.path.join(s.dir_trabajo, "..", "recorta_pasos")
        os.mkdir(otra)
        r = subprocess.run([os.path.join(arnes.ruta_build(), "recorta"), "--pasos", otra,
                            os.path.join(s.dir_trabajo, "cuadrado.txt")], stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, timeout=60)
        self.assertEqual(r.returncode, 0)
        for k, n in enumerate(nombres):
            ancho, alto, pixeles = lee_png(os.path.join(carpeta, n))
            diapositiva = esperado(s, "cuadrado.txt", k, encuadre=True, diapositiva=True)
            self.assertEqual((ancho, alto), (diapositiva.ancho, diapositiva.alto), n)
            self.assertEqual(pixeles, diapositiva.pixeles, n)
            self.assertEqual(lee_png(os.path.join(otra, n)), (ancho, alto, pixeles), n)
        # The animation of them all, the same bytes recorta writes.
        with open(os.path.join(carpeta, "pasos_animados.png"), "rb") as a, \
                open(os.path.join(otra, "pasos_animados.png"), "rb") as b:
            self.assertEqual(a.read(), b.read())
        self.assertEqual(sorted(os.listdir(carpeta)), nombres + ["pasos_animados.png"])
        self.assertEqual([n for n in os.listdir(carpeta) if n.startswith(".")], [])


if __name__ == "__main__":
    unittest.main()
