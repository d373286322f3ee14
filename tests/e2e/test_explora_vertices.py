"""explora's vertex edits in a real window, and the ways out: "Nuevo" in
the chooser, a vertex added on an edge and taken away again with the right
button, a vertex dragged until the outline is concave (shown with the vertex
at fault, not refused) and back, and "Salir" with unsaved changes, which
asks first. Each screen is compared with what the drawing draws for the same
case."""

import unittest

import arnes
from modelo_caja import caja_sobre
from apoyo_explora import (PANTALLA, PruebaExplora, arranca, arrastra, borde_inferior, centro_boton, esperado,
                           espera_como, pantalla, pulsa_y_espera_cambio, tecla)

CON_VERTICE = b"6\n100 100\n300 100\n301 150\n300 300\n100 300\n100 100\n50 200\n400 250\n"
CONCAVO = b"5\n100 100\n200 250\n300 300\n100 300\n100 100\n50 200\n400 250\n"


class ExploraVertices(PruebaExplora):
    def test_vertices_y_salir_con_cambios(self):
        s = self.s
        s.pon_fichero("con_vertice.txt", CON_VERTICE)
        s.pon_fichero("hundido.txt", CONCAVO)
        arranca(s)
        # "Nuevo" of the chooser: the empty canvas, waiting for vertices.
        pulsa_y_espera_cambio(s, 343, 531, que="\"Nuevo\" en el selector")
        espera_como(self, s, esperado(s, "nuevo", 0), "el lienzo vacío", PANTALLA)
        pulsa_y_espera_cambio(s, *centro_boton("Abrir"), que="el selector otra vez")
        # Nothing placed yet, so no question: the chooser itself.
        s.espera_estable()
        s.escribe("cuadrado.txt")
        s.espera_estable()
        s.pulsa_teclas("Return")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "el cuadrado", PANTALLA)

        # The right button on the right side, off its middle: a vertex there.
        s.pulsa_raton(*pantalla(301, 150), boton=3)
        espera_como(self, s, esperado(s, "con_vertice.txt", 0), "un vértice nuevo en la arista 1")
        tecla(s, "End")
        espera_como(self, s, esperado(s, "con_vertice.txt", "final"), "el veredicto con el vértice nuevo")
        # On that vertex: taken away.
        s.pulsa_raton(*pantalla(301, 150), boton=3)
        espera_como(self, s, esperado(s, "cuadrado.txt", "final"), "el vértice quitado")

        # v1 dragged into the square: concave, shown with v2 (where the turn
        # changes sign) marked.
        tecla(s, "Home")
        arrastra(s, pantalla(300, 100), pantalla(200, 250))
        espera_como(self, s, esperado(s, "hundido.txt", 0), "el contorno cóncavo, con su vértice marcado")
        tecla(s, "ctrl+z")
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "deshecho: convexo otra vez")

        # Changed since it was opened: "Salir" asks; "No" stays.
        pulsa_y_espera_cambio(s, *centro_boton("Salir"), que="la pregunta de \"Salir\"")
        s.espera_estable()
        # "Sí" and "No" of GUI_pregunta(312, 344, 400, ...), 20 rows above its bottom.
        b = borde_inferior(s.captura(), 312, 344)
        self.assertGreater(b, 344 + 54)
        # Below the title: the question as the toolkit draws it over the case,
        # "Salir" pressed.
        debajo = esperado(s, "cuadrado.txt", 0, pulsado="Salir")
        pregunta, borde = caja_sobre(debajo, "pregunta", 312, 344, 400, b"Salir",
                                     b"Hay cambios sin guardar. \xa8Seguir sin guardarlos?")
        self.assertEqual(borde[3], b)
        espera_como(self, s, pregunta, "la pregunta de \"Salir\" que dibuja el GUI")
        s.pulsa_raton(512 + 40, b - 20)
        s.aparca_raton()
        espera_como(self, s, esperado(s, "cuadrado.txt", 0), "la pregunta cerrada con \"No\"")
        self.assertTrue(s.vivo())
        pulsa_y_espera_cambio(s, *centro_boton("Salir"), que="la pregunta de \"Salir\" otra vez")
        s.espera_estable()
        s.pulsa_raton(512 - 40, b - 20)
        estado, _ = s.espera_fin(15)
        self.assertEqual(estado, 0)


if __name__ == "__main__":
    unittest.main()
