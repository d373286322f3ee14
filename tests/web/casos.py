"""Cases for comparing the page with recorta: the sample files, the CGAL
oracle's seeded cases (written out by the oracle itself), and recorta's
report parsed into the numbers the page shows.
"""
import base64
import os
import re
import subprocess

from navegador import BUILD, EJEMPLOS, ejecuta_recorta

ORACULO = os.path.abspath(os.path.join(BUILD, 'tests', 'oraculo', 'test_oraculo'))
SEMILLA_BASE = 20261222   # the oracle's first clipping seed
CASOS_ORACULO = 300


def ficheros(carpeta):
    """(name, bytes) of every regular .txt file in the folder (a page is
    given bytes: a file that cannot be read never reaches it)."""
    lista = []
    for n in sorted(os.listdir(carpeta)):
        ruta = os.path.join(carpeta, n)
        if n.endswith('.txt') and os.path.isfile(ruta):
            with open(ruta, 'rb') as f:
                lista.append((n, f.read()))
    return lista


def ejemplos():
    return ficheros(EJEMPLOS)


def casos_oraculo(carpeta, cuantos=CASOS_ORACULO):
    """(name, text) of the oracle's clipping cases for its first seeds, as the
    oracle writes a replayed seed (VOLUNT2_SEMILLA, VOLUNT2_FICHERO)."""
    casos = []
    for semilla in range(SEMILLA_BASE, SEMILLA_BASE + cuantos):
        ruta = os.path.join(carpeta, f'semilla_{semilla}.txt')
        entorno = dict(os.environ, VOLUNT2_SEMILLA=str(semilla), VOLUNT2_FICHERO=ruta)
        subprocess.run([ORACULO, '--gtest_filter=OraculoCGAL.RecortaSegmento'], env=entorno,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=False)
        with open(ruta, 'rb') as f:
            casos.append((os.path.basename(ruta), f.read()))
    return casos


PAR = r'\(([^,()]+), ([^,()]+)\)'


def informe(carpeta, nombre):
    """recorta's numbers for the file `nombre` in `carpeta`: a dict with
    'estado' and either 'error' (its diagnostic without the tool's lead) or
    the verdict, tE, tL, PE, PL and every examined edge's N, M, D.N, (P0-M).N
    and t, as the texts recorta prints."""
    estado, salida, errores = ejecuta_recorta(nombre, cwd=carpeta)
    r = {'estado': estado}
    if estado != 0:
        r['error'] = errores.strip().splitlines()[-1].removeprefix('recorta: ')
        return r
    aristas = []
    for bloque in re.split(r'\n  Arista \d+: ', salida)[1:]:
        a = {}
        if 'no se examina' in bloque.split('\n')[1]:
            aristas.append(None)
            continue
        a['N'] = list(re.search(r'normal interior N = ' + PAR, bloque).groups())
        a['M'] = list(re.search(r'punto medio M = ' + PAR, bloque).groups())
        m = re.search(r'D·N = (\S+), \(P0 - M\)·N = (\S+)\n', bloque)
        a['den'], a['num'] = m.group(1), m.group(2)
        t = re.search(r't = -\(P0 - M\)·N / D·N = (\S+);', bloque)
        a['t'] = t.group(1) if t else None
        # What the edge decided, and the new tE or tL it gave.
        m = re.search(r'(entra): tE = máx\(t, tE\) = (\S+)|(sale): tL = mín\(t, tL\) = (\S+)', bloque)
        if m:
            a['decision'], a['valor'] = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
        else:
            a['decision'] = 'paralelo y fuera' if 'del lado de fuera' in bloque else 'paralelo y dentro'
            a['valor'] = None
        aristas.append(a)
    r['aristas'] = aristas
    m = re.search(r'\ntE = (\S+), tL = (\S+)\n', salida)
    r['tE'], r['tL'] = m.group(1), m.group(2)
    r['PE'] = list(re.search(r'\nPE = P0 \+ tE·D = ' + PAR, salida).groups())
    r['PL'] = list(re.search(r'\nPL = P0 \+ tL·D = ' + PAR, salida).groups())
    veredicto = re.search(r'\nVeredicto: (.*)', salida).group(1)
    r['dentro'] = 1 if ('una parte del segmento' in veredicto or 'todo el segmento' in veredicto) else 0
    return r


# Runs in the page: loads every case through the page's file path (the bytes
# into the in-memory file system, then the core's loader), and returns what
# the page shows for it, or the text of its error box.
GUION_LOTE = '''
const casos = arguments[0], salida = [];
for (const [nombre, base64] of casos) {
   const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
   const ok = window.volunt2.cargaBytes(nombre, bytes);
   const caja = document.getElementById('error');
   const error = caja.hidden ? null : document.getElementById('error-texto').textContent;
   document.getElementById('error-vale').click();
   salida.push({ok: ok, error: error, estado: ok ? window.volunt2.estado() : null});
}
return salida;
'''


def en_pagina(d, casos):
    """What the page shows for each (name, bytes) loaded."""
    return d.execute_script(GUION_LOTE, [[n, base64.b64encode(b).decode('ascii')] for n, b in casos])
