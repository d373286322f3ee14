"""explora's view below 1x in a real window at 640 x 480, whose viewport
(277 x 329 pixels) is smaller than many cases: "Encuadrar" fits a case of
801 x 901 canvas pixels at 1/4x, whole, each vertex on the screen pixel
whose block of 4 x 4 canvas pixels holds it; a vertex dragged there moves
4 canvas pixels a screen pixel; "Zoom +" then goes to 1/2x and the wheel
back to 1/4x about the pointer. Each screen is compared with what the
drawing draws for the same case and view."""

import unittest

from apoyo_explora import PruebaExplora, arranca, arrastra, centro_boton, esperado, espera_como

MODO = "640x480"
ZONA = (0, 0, 639, 479)
# The viewport at 640 x 480, both corners included (disposicion_de).
VISOR = (8, 32, 284, 360)
ANCHO, ALTO = VISOR[2] - VISOR[0] + 1, VISOR[3] - VISOR[1] + 1

VERTICES = [(300, 100), (1100, 400), (900, 1000), (400, 900)]
P0, P1 = (350, 300), (950, 800)


def texto_caso(vertices, p0, p1):
    puntos = vertices + [vertices[0], p0, p1]
    return ("%d\n" % (len(vertices) + 1) + "".join("%d %d\n" % p for p in puntos)).encode()


def encuadre(puntos):
    """The fit the page and explora make (encuadre_de with the scales 8x ..
    1/4x, a margin of 24 pixels), the offsets then held to the canvas: zoom,
    reduccion, desp_x, desp_y."""
    xs, ys = [p[0] for p in puntos], [p[1] for p in puntos]
    x1, x2, y1, y2 = min(xs), max(xs), min(ys), max(ys)
    for z, r in ((8, 1), (4, 1), (2, 1), (1, 1), (1, 2), (1, 4)):
        if (x2 - x1 + 1) * z <= (ANCHO - 48) * r and (y2 - y1 + 1) * z <= (ALTO - 48) * r:
            break
    dx = (x1 + x2 + 1) // 2 - ANCHO * r // (2 * z)
    dy = (y1 + y2 + 1) // 2 - ALTO * r // (2 * z)
    dx = max(0, min(dx, 2048 - ANCHO * r // z))
    dy = max(0, min(dy, 2048 - ALTO * r // z))
    return z, r, dx, dy


def en_pantalla(p, r, desp):
    """The screen pixel whose r x r block holds canvas pixel p."""
    return VISOR[0] + (p[0] - desp[0]) // r, VISOR[1] + (p[1] - desp[1]) // r


class ExploraReducida(PruebaExplora):

    def verde(self, img, x, y):
        r, g, b = img.rgb(x, y)
        return g > 200 and r < 60 and b < 150

    def test_encuadrar_y_arrastrar_a_un_cuarto(self):
        s = self.s
        s.pon_fichero("grande.txt", texto_caso(VERTICES, P0, P1))
        arranca(s, "grande.txt", modo=MODO)
        espera_como(self, s, esperado(s, "grande.txt", 0, modo=MODO), "grande.txt a 640 x 480", ZONA)

        # At 1x from the corner, vertex 2 (900, 1000) lies beyond the viewport.
        self.assertGreater(VISOR[0] + 900, VISOR[2])
        z, r, dx, dy = encuadre(VERTICES + [P0, P1])
        self.assertEqual((z, r), (1, 4))
        s.pulsa_raton(*centro_boton("Encuadrar", 640, 480))
        img = espera_como(self, s, esperado(s, "grande.txt", 0, modo=MODO, zoom="1/4", desp=(dx, dy)),
                          "encuadrado a 1/4x", ZONA)
        # The same screen as the drawing's own "Encuadrar".
        self.assertEqual(img.recorte(*ZONA), esperado(s, "grande.txt", 0, modo=MODO, encuadre=True).recorte(*ZONA))
        # The whole case in the viewport: each vertex's block in the
        # outline's green, P0 and P1 inside too.
        for p in VERTICES + [P0, P1]:
            x, y = en_pantalla(p, r, (dx, dy))
            self.assertTrue(VISOR[0] <= x <= VISOR[2] and VISOR[1] <= y <= VISOR[3], (p, x, y))
        for p in VERTICES:
            x, y = en_pantalla(p, r, (dx, dy))
            self.assertTrue(self.verde(img, x, y), "el vértice %r no está en (%d, %d): %r" % (p, x, y, img.rgb(x, y)))

        # Vertex 1 (1100, 400) dragged 5 screen pixels left and 3 down: to
        # the canvas pixel under the pointer, the corner of its block, 20
        # and 12 canvas pixels on from the corner of the block it was in.
        desde = en_pantalla(VERTICES[1], r, (dx, dy))
        hasta = (desde[0] - 5, desde[1] + 3)
        arrastra(s, desde, hasta, pasos=4)
        movido = (dx + (hasta[0] - VISOR[0]) * r, dy + (hasta[1] - VISOR[1]) * r)
        self.assertEqual(movido, (1100 - (1100 - dx) % r - 20, 400 - (400 - dy) % r + 12))
        movidos = [VERTICES[0], movido] + VERTICES[2:]
        s.pon_fichero("movido.txt", texto_caso(movidos, P0, P1))
        espera_como(self, s, esperado(s, "movido.txt", 0, modo=MODO, zoom="1/4", desp=(dx, dy)),
                    "el vértice v1 arrastrado a %r" % (movido,), VISOR)

        # "Zoom +": 1/2x about the case's middle (in view), the canvas pixel
        # under it kept. The wheel down over the viewport's corner: 1/4x
        # about it, held to the canvas.
        s.pulsa_raton(*centro_boton("Zoom +", 640, 480))
        xs, ys = [p[0] for p in movidos + [P0, P1]], [p[1] for p in movidos + [P0, P1]]
        medio = ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
        sx, sy = en_pantalla(medio, r, (dx, dy))
        bajo = (dx + (sx - VISOR[0]) * r, dy + (sy - VISOR[1]) * r)
        desp2 = (bajo[0] - (sx - VISOR[0]) * 2, bajo[1] - (sy - VISOR[1]) * 2)
        espera_como(self, s, esperado(s, "movido.txt", 0, modo=MODO, zoom="1/2", desp=desp2), "1/2x", VISOR)
        s.mueve_raton(VISOR[0] + 10, VISOR[1] + 20)
        s.pulsa_raton(VISOR[0] + 10, VISOR[1] + 20, 5)
        s.aparca_raton()
        desp3 = (max(0, desp2[0] + 10 * 2 - 10 * 4), max(0, desp2[1] + 20 * 2 - 20 * 4))
        espera_como(self, s, esperado(s, "movido.txt", 0, modo=MODO, zoom="1/4", desp=desp3),
                    "la rueda a 1/4x", VISOR)


if __name__ == "__main__":
    unittest.main()
