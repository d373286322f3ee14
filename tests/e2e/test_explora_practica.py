"""Practice in explora's real window, by keyboard as a student would: the
"Practicar" button turns it on; each step asks before it shows; keys 1 to 4
answer a choice (a wrong one told in red with the lesson's reason), Intro
opens the box of a typed answer, H gives the hint and V shows the step; the
score counts the first-try answers. Each screen is compared pixel for pixel
with the drawing of the same answers (build/programas/explora_cuadro)."""

import json
import os
import subprocess
import unittest

import arnes

from apoyo_explora import (PANTALLA, PruebaExplora, arranca, centro_boton, escribe_y_acepta, esperado,
                           espera_como, pulsa_y_espera_cambio, tecla)

# The chooser's "Ejercicio" button: from x = 395 to 490 (after "Nuevo"), on the buttons' row.
EJERCICIO_DEL_SELECTOR = (442, 531)
VEREDICTO_UN_PUNTO = "un_punto"   # recorta --json's word for a single point of contact
CUADRADO = b"5\n100 100\n300 100\n300 300\n100 300\n100 100\n50 200\n400 250\n"


class PracticaEnExplora(PruebaExplora):
    def test_una_arista_y_el_veredicto(self):
        s = self.s
        s.pon_fichero("cuadrado.txt", CUADRADO)
        arranca(s, "cuadrado.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el paso 0")
        pulsa_y_espera_cambio(s, *centro_boton("Practicar"), que="\"Practicar\"")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0, practica=[]), "la práctica, en el paso 0")
        tecla(s, "Right")
        respuestas = []
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, practica=respuestas), "la pregunta de la arista 0")
        # A wrong choice, then the right one.
        for t, r in (("2", "sale"), ("1", "entra")):
            tecla(s, t)
            respuestas.append(r)
            espera_como(self, s, esperado(s, "cuadrado.txt", 1, practica=respuestas), "la respuesta " + r)
        # t typed in the box.
        tecla(s, "Return")
        escribe_y_acepta(s, "-4/2")
        respuestas.append("-4/2")
        espera_como(self, s, esperado(s, "cuadrado.txt", 1, practica=respuestas), "t0 = -4/2")
        # The hint of the new tE, then the step shown.
        for t, r in (("h", "pista"), ("v", "ver")):
            tecla(s, t)
            respuestas.append(r)
            espera_como(self, s, esperado(s, "cuadrado.txt", 1, practica=respuestas), "la tecla " + t)
        # The verdict: what is inside, then PE typed.
        # The verdict, the practice so far kept: what is inside, then PE typed.
        antes = ["@1"] + respuestas + ["@final"]
        tecla(s, "End")
        espera_como(self, s, esperado(s, "cuadrado.txt", "final", practica=antes), "la pregunta del veredicto")
        tecla(s, "1")
        espera_como(self, s, esperado(s, "cuadrado.txt", "final", practica=antes + ["parte"]), "una parte dentro")
        tecla(s, "Return")
        escribe_y_acepta(s, "100, 207")
        espera_como(self, s, esperado(s, "cuadrado.txt", "final", practica=antes + ["parte", "100, 207"]), "PE")

    def test_un_ejercicio_por_su_codigo(self):
        # Typed in the chooser, a code opens its exercise (no file has that
        # name): the case the generator gives, the code in the title.
        s = self.s
        arranca(s)
        escribe_y_acepta(s, "por_vertice-7")
        espera_como(self, s, esperado(s, "por_vertice-7", 0), "el ejercicio por_vertice-7", PANTALLA)

    def test_ejercicio_nuevo_del_selector(self):
        # "Ejercicio" in the chooser, the family typed: a new exercise of that
        # family opens; saved, it reads back as a case of the family (it
        # touches the polygon at one vertex only, by recorta's lesson).
        s = self.s
        arranca(s)
        pulsa_y_espera_cambio(s, *EJERCICIO_DEL_SELECTOR, que="\"Ejercicio\" en el selector")
        escribe_y_acepta(s, "toca_vertice")
        s.espera_estable(15, "el ejercicio abierto")
        pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\"")
        escribe_y_acepta(s, "ejercicio.txt")
        ruta = os.path.join(s.dir_trabajo, "ejercicio.txt")
        arnes.espera(lambda: os.path.exists(ruta), 15, "ejercicio.txt escrito")
        r = subprocess.run([os.path.join(arnes.ruta_build(), "recorta"), "--json", ruta], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, timeout=60)
        leccion = json.loads(r.stdout)
        self.assertEqual(leccion["veredicto"]["veredicto"], VEREDICTO_UN_PUNTO, leccion["veredicto"])

    def test_reproducir_hasta_el_veredicto(self):
        # R plays the steps on their own, one beat after the other, up to
        # the verdict, where it stops.
        s = self.s
        s.pon_fichero("cuadrado.txt", CUADRADO)
        arranca(s, "cuadrado.txt")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el paso 0")
        tecla(s, "r")
        espera_como(self, s, [esperado(s, "cuadrado.txt", k, reproduciendo=True) for k in range(1, 5)],
                      "un paso entre el 1 y el 4, reproduciendo")
        espera_como(self, s, esperado(s, "cuadrado.txt", "final"), "el veredicto, reproducido", plazo=40)

    def test_cancelar_un_nombre(self):
        # The "Guardar" box left with "Cancelar", then with Esc: the frame as
        # it was, nothing written over the file.
        s = self.s
        s.pon_fichero("cuadrado.txt", CUADRADO)
        ruta = os.path.join(s.dir_trabajo, "cuadrado.txt")
        antes = os.stat(ruta).st_mtime_ns
        arranca(s, "cuadrado.txt")
        cuadro = esperado(s, "cuadrado.txt", 0)
        espera_como(self, s, cuadro, "el cuadrado")
        # The box: 400 wide at (312, 354); its buttons 25 pixels above its
        # bottom edge, "Cancelar" ending 12 pixels in from its right.
        pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\"")
        img = s.espera_estable(15, "el diálogo quieto")
        abajo = 354
        while img.rgb(312, abajo + 1) == img.rgb(312, 354):   # down its left edge
            abajo += 1
        self.assertGreater(abajo, 354 + 84, "no hay caja de nombre")
        pulsa_y_espera_cambio(s, 312 + 400 - 12 - 44, abajo - 25, que="\"Cancelar\"")
        espera_como(self, s, cuadro, "el cuadrado tras \"Cancelar\"")
        pulsa_y_espera_cambio(s, *centro_boton("Guardar"), que="el diálogo \"Guardar\" otra vez")
        s.espera_estable(15, "el diálogo quieto")
        tecla(s, "Escape")
        espera_como(self, s, cuadro, "el cuadrado tras Esc")
        self.assertEqual(os.stat(ruta).st_mtime_ns, antes)


if __name__ == "__main__":
    unittest.main()
