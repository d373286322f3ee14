#!/usr/bin/python3
"""Speed of the web page (build/web/) in Debian's headless Chromium.

- Sizes: the page (one file) and the WebAssembly inside it (base64).
- Load: from the start of the navigation to the page drawn and usable (the
  first case loaded, clipped and drawn), over several loads from disk, side
  by side with a minimal page loaded the same way (one canvas of the page's
  canvas size, drawn on load): both medians and their ratio.
- Drags on the 499-edge polygon (ejemplos/circulo.txt, 500 entries) in a
  view of 1280 x 1024 canvas pixels at 1x, of P1 across the polygon and of a
  vertex among the nearby places that keep it convex: each move hands the
  case to the core, which runs the convexity test and the clip with its
  per-edge record, the panel is written and the view drawn again; the time
  of that work per move, and of its parts. Then the same moves paced by
  requestAnimationFrame, as a drag runs, with the frames that took longer
  than one 60 Hz frame counted.

Usage: /usr/bin/python3 bench/bench_web.py [BUILD]   (default build/)
Prints figures; asserts nothing.
"""
import base64
import os
import re
import shutil
import statistics
import sys
import tempfile

sys.dont_write_bytecode = True
RAIZ = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
sys.path.insert(0, os.path.join(RAIZ, 'tests', 'web'))
os.environ.setdefault('VOLUNT2_BUILD', sys.argv[1] if len(sys.argv) > 1 else os.path.join(RAIZ, 'build'))
os.environ.setdefault('VOLUNT2_RAIZ', RAIZ)

from navegador import PAGINA, abre_navegador, abre_pagina, espera  # noqa: E402

CARGAS = 20
MOVIMIENTOS = 300
FOTOGRAMA_MS = 1000 / 60

# Moves vertex 100 of the loaded polygon back and forth, `n` times; each
# time: the core (test, clip, record), then the drawing. Times in ms.
GUION_ARRASTRE = '''
const n = arguments[0], cual = arguments[1], v = window.volunt2, e = v.estado();
const [x, y] = cual === 'P1' ? e.p1 : e.lista[cual];
// P1 sweeps across the polygon; the vertex goes round the offsets of up to
// 3 pixels that keep the polygon convex (most others make it concave).
const sitios = [];
if (cual === 'P1') {
   for (let d = -20; d < 20; d++) sitios.push([x + 10 * d, y + 5 * d]);
} else {
   for (let dx = -3; dx <= 3; dx++)
      for (let dy = -3; dy <= 3; dy++) {
         v.arrastra(cual, x + dx, y + dy);
         if (v.estado().convexo) sitios.push([x + dx, y + dy]);
      }
}
const nucleo = [], total = [], partes = {mundo: [], subida: [], anotaciones: []};
let convexos = 0;
for (let i = 0; i < n; i++) {
   const [sx, sy] = sitios[i % sitios.length];
   const t0 = performance.now();
   v.arrastra(cual, sx, sy);
   const t1 = performance.now();
   v.dibujaYa();
   const t2 = performance.now();
   nucleo.push(t1 - t0);
   total.push(t2 - t0);
   const u = v.ultimoDibujo();
   for (const k in partes) partes[k].push(u[k]);
   convexos += v.estado().convexo;
}
return [nucleo, total, partes, convexos, sitios];
'''

# The same moves, one per animation frame, as a pointer drag asks for them.
GUION_FOTOGRAMAS = '''
const n = arguments[0], cual = arguments[1], sitios = arguments[2], hecho = arguments[arguments.length - 1];
const v = window.volunt2;
const trabajo = [], intervalos = [];
let i = 0, previo = null;
function fotograma(ahora) {
   if (previo !== null) intervalos.push(ahora - previo);
   previo = ahora;
   const t0 = performance.now();
   const [sx, sy] = sitios[i % sitios.length];
   v.arrastra(cual, sx, sy);
   v.dibujaYa();
   trabajo.push(performance.now() - t0);
   if (++i < n) requestAnimationFrame(fotograma); else hecho([trabajo, intervalos]);
}
requestAnimationFrame(fotograma);
'''


# The reference: a page whose only script draws a 2-D canvas of W x H on
# load, then takes the page's mark at once, as the page does after its
# first drawing.
PAGINA_MINIMA = '''<!doctype html>
<html lang="es">
<head><meta charset="utf-8"><title>Lienzo</title></head>
<body>
<canvas id="lienzo" width="{ancho}" height="{alto}"></canvas>
<script>
window.addEventListener('load', () => {{
   const g = document.getElementById('lienzo').getContext('2d');
   g.fillStyle = '#fff';
   g.fillRect(0, 0, {ancho}, {alto});
   g.strokeStyle = '#000';
   g.strokeRect(100, 100, 200, 200);
   g.beginPath();
   g.moveTo(50, 200);
   g.lineTo(400, 250);
   g.stroke();
   performance.mark('volunt2-usable');
   window.listo = true;
}});
</script>
</body>
</html>
'''

MARCAS = '''
const m = {};
for (const e of performance.getEntriesByType('mark')) m[e.name] = e.startTime;
return m;'''


def resumen(ms):
    ms = sorted(ms)
    return (f'mediana {statistics.median(ms):.2f} ms, p95 {ms[int(0.95 * (len(ms) - 1))]:.2f} ms, '
            f'máx {ms[-1]:.2f} ms')


def tamanos():
    with open(PAGINA, encoding='utf-8') as f:
        html = f.read()
    m = re.search(r'data:application/octet-stream;base64,([A-Za-z0-9+/=]+)', html)
    wasm = len(base64.b64decode(m.group(1))) if m else 0
    print(f'Tamaño: la página (build/web/index.html, con el estilo, los guiones y el módulo dentro) '
          f'{os.path.getsize(PAGINA) / 1024:.1f} kB; el WebAssembly dentro: {wasm / 1024:.1f} kB, '
          f'{len(m.group(1)) / 1024 if m else 0:.1f} kB en base64')


def carga():
    d = abre_navegador(1280, 1024)
    carpeta = tempfile.mkdtemp(prefix='volunt2-minima-')
    try:
        # One load of each first, left out: the page's gives the canvas's
        # size for the minimal page.
        abre_pagina(d)
        ancho, alto = d.execute_script('const c = document.getElementById("lienzo"); return [c.width, c.height];')
        minima = os.path.join(carpeta, 'index.html')
        with open(minima, 'w', encoding='utf-8') as f:
            f.write(PAGINA_MINIMA.format(ancho=ancho, alto=alto))

        def abre_minima():
            d.get('file://' + minima)
            espera(d, lambda: d.execute_script('return window.listo === true'), 'la página mínima no terminó de cargar')

        abre_minima()
        marcas, referencia = {}, []
        # One load of each in turn, so that both see the same machine.
        for _ in range(CARGAS):
            abre_minima()
            referencia.append(d.execute_script(MARCAS)['volunt2-usable'])
            abre_pagina(d)
            for k, v in d.execute_script(MARCAS).items():
                marcas.setdefault(k, []).append(v)
        print(f'Carga desde file:// ({CARGAS} cargas de cada página, alternas), ms desde el comienzo de la navegación:')
        for k, que in (('volunt2-guion', 'HTML, estilo y nucleo.js leídos; empieza el guion'),
                       ('volunt2-nucleo', 'módulo WebAssembly listo'),
                       ('volunt2-rejilla', 'núcleo enlazado: paleta, fuente y sitio de la rejilla (que se dibuja donde la mira una vista)'),
                       ('volunt2-usable', 'primer caso cargado, recortado y dibujado: usable')):
            if k in marcas:
                print(f'  {que}: {resumen(marcas[k])}')
        print(f'  página mínima (un lienzo de {ancho} x {alto} dibujado al cargar): {resumen(referencia)}')
        usable, minimo = statistics.median(marcas['volunt2-usable']), statistics.median(referencia)
        print(f'  usable / página mínima (medianas): {usable:.2f} / {minimo:.2f} ms = {usable / minimo:.2f}')
    finally:
        d.quit()
        shutil.rmtree(carpeta, True)


def arrastre():
    d = abre_navegador(1720, 1200)
    try:
        abre_pagina(d)
        d.execute_script('''
            // The frame's border is one pixel each side: the canvas gets 1280 x 1024.
            const c = document.getElementById('marco');
            c.style.flex = 'none';
            c.style.width = '1282px';
            c.style.height = '1026px';
            window.volunt2.cargaEjemplo('circulo.txt');
            window.volunt2.fijaVista(1, 300, 400);''')
        tam = d.execute_script('const c = document.getElementById("lienzo"); return [c.width, c.height];')
        aristas = len(d.execute_script('return window.volunt2.estado().aristas'))
        d.set_script_timeout(120)
        for cual, que in (('P1', 'P1 (el recorte entero en cada movimiento)'),
                          (100, 'el vértice 100 (convexidad y recorte en cada movimiento)')):
            # The view centred on the point dragged.
            d.execute_script('''
                const v = window.volunt2;
                v.cargaEjemplo('circulo.txt');
                const e = v.estado(), p = arguments[0] === 'P1' ? e.p1 : e.lista[arguments[0]];
                v.fijaVista(1, Math.max(0, p[0] - 640), Math.max(0, p[1] - 512));''', cual)
            nucleo, total, partes, convexos, sitios = d.execute_script(GUION_ARRASTRE, MOVIMIENTOS, cual)
            print(f'Arrastre de {que}: {aristas} aristas, vista de {tam[0]} x {tam[1]} a 1x, '
                  f'{MOVIMIENTOS} movimientos entre {len(sitios)} sitios, {convexos} de ellos convexos:')
            print(f'  núcleo y panel (convexidad, recorte, registro, texto del panel): {resumen(nucleo)}')
            print(f'  dibujo del lienzo: {resumen(partes["mundo"])}; a la pantalla: {resumen(partes["subida"])}; '
                  f'anotaciones: {resumen(partes["anotaciones"])}')
            print(f'  todo: {resumen(total)}')
            trabajo, intervalos = d.execute_async_script(GUION_FOTOGRAMAS, MOVIMIENTOS, cual, sitios)
            largos = sum(1 for t in trabajo if t > FOTOGRAMA_MS)
            print(f'  a un movimiento por fotograma: trabajo {resumen(trabajo)}; {largos} de {len(trabajo)} '
                  f'pasan de {FOTOGRAMA_MS:.1f} ms; intervalo entre fotogramas {resumen(intervalos)}')
    finally:
        d.quit()


if __name__ == '__main__':
    tamanos()
    carga()
    arrastre()
