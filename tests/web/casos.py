"""Cases for comparing the page with recorta: the sample files, the CGAL
oracle's seeded cases (written out by the oracle itself), and recorta's
--json record, read into the numbers the page shows or whole (the lesson).
"""
import base64
import json
import os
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


DECISIONES = {'entra': 'entra', 'sale': 'sale', 'paralela_dentro': 'paralelo y dentro',
              'paralela_fuera': 'paralelo y fuera'}


def informe(carpeta, nombre):
    """recorta's numbers for the file `nombre` in `carpeta`, read from its
    --json record: a dict with 'estado' and either 'error' (its diagnostic
    without the tool's lead) or the verdict, tE, tL, PE, PL and every
    examined edge's N, M, D.N, (P0-M).N and t, each float as the text recorta
    writes (the page writes them with the same rule)."""
    estado, salida, errores = ejecuta_recorta('--json', nombre, cwd=carpeta)
    r = {'estado': estado}
    if estado != 0:
        r['error'] = errores.strip().splitlines()[-1].removeprefix('recorta: ')
        return r
    # Numbers kept as the texts written, not turned into Python floats.
    d = json.loads(salida, parse_float=str, parse_int=str)
    aristas = []
    for p in d['pasos']:
        if p['tipo'] != 'arista':
            continue
        if p['decision'] == 'no_examinada':
            aristas.append(None)
            continue
        f = p['flotantes']
        a = {'N': f['N'], 'M': f['M'], 'den': f['den'], 'num': f['num'], 't': f['t'],
             'decision': DECISIONES[p['decision']]}
        a['valor'] = f['tE'] if p['decision'] == 'entra' else f['tL'] if p['decision'] == 'sale' else None
        aristas.append(a)
    r['aristas'] = aristas
    v = d['veredicto']
    r['tE'], r['tL'] = v['tE_flotante'], v['tL_flotante']
    r['PE'], r['PL'] = v['PE']['flotante'], v['PL']['flotante']
    r['dentro'] = 1 if v['dentro'] else 0
    return r


def leccion(carpeta, nombre):
    """recorta --json's record of the file `nombre` in `carpeta`, as parsed
    JSON: the lesson's steps, each with its lines, its decision line and its
    pseudocode line."""
    estado, salida, errores = ejecuta_recorta('--json', nombre, cwd=carpeta)
    if estado not in (0, 9):   # 9: a polygon the convexity test refuses
        raise AssertionError(f'recorta --json {nombre}: estado {estado}: {errores}')
    return json.loads(salida)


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
