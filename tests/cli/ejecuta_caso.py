"""Runs one case of the command-line tool's golden table (casos.txt).

Each row: name | exit status | locale | arguments. The tool runs in a fresh
scratch folder that holds only the links ficheros/ and ejemplos/ to the
fixture and sample folders, with LC_ALL set to the row's locale. Its standard
output and standard error must equal esperado/NAME.out and esperado/NAME.err
byte for byte (a missing file stands for empty output), its status the row's.
The project's root folder reads @RAIZ@ in the outputs. Afterwards the folder must hold the picture named by --imagen when the run
succeeded, and nothing at all (no picture, no temporary) when it failed.

Usage: ejecuta_caso.py RECORTA SCRATCH NAME [--regenera]
       ejecuta_caso.py RECORTA SCRATCH --regenera-todos
       ejecuta_caso.py RECORTA SCRATCH --comprueba-tabla

--regenera rewrites the case's expected outputs from this run; --regenera-todos
does it for every row (each in SCRATCH/NAME) and names the rows whose status
is no longer the table's, which must then be mended by hand. Read the
difference (git diff tests/cli/esperado) before committing it.
--comprueba-tabla checks that every sample file of ejemplos/ has a row and
that every expected output belongs to a row.
"""
import difflib
import os
import shutil
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = os.path.dirname(os.path.dirname(AQUI))
ENLACES = {'ficheros': os.path.join(AQUI, 'ficheros'),
           'ejemplos': os.path.join(RAIZ, 'ejemplos')}


def lee_tabla():
    casos = {}
    with open(os.path.join(AQUI, 'casos.txt'), encoding='utf-8') as f:
        for linea in f:
            linea = linea.strip()
            if not linea or linea.startswith('#'):
                continue
            nombre, estado, locale, args = [c.strip() for c in linea.split('|')]
            casos[nombre] = (int(estado), locale, args.split())
    return casos


def esperado(nombre, ext):
    ruta = os.path.join(AQUI, 'esperado', nombre + ext)
    if not os.path.exists(ruta):
        return b''
    with open(ruta, 'rb') as f:
        return f.read()


def diferencia(que, esperado_b, obtenido_b):
    a = esperado_b.decode('latin-1').splitlines(keepends=True)
    b = obtenido_b.decode('latin-1').splitlines(keepends=True)
    return que + ' differs:\n' + ''.join(difflib.unified_diff(a, b, 'esperado', 'obtenido'))


def comprueba_tabla():
    casos = lee_tabla()
    usados = set()
    for _, _, args in casos.values():
        usados.update(args)
    fallos = []
    for n in sorted(os.listdir(ENLACES['ejemplos'])):
        if n.endswith('.txt') and 'ejemplos/' + n not in usados:
            fallos.append('ejemplos/%s has no row in casos.txt' % n)
    for n in sorted(os.listdir(os.path.join(AQUI, 'esperado'))):
        if os.path.splitext(n)[0] not in casos:
            fallos.append('esperado/%s belongs to no row' % n)
    for f in fallos:
        print(f)
    return 1 if fallos else 0


def regenera_todos(recorta, scratch):
    distintos = []
    for nombre, (estado, _, _) in lee_tabla().items():
        obtenido = ejecuta(recorta, os.path.join(scratch, nombre), nombre, True)
        if obtenido != estado:
            distintos.append('%s: status %d, the table says %d' % (nombre, obtenido, estado))
    for d in distintos:
        print(d)
    return 1 if distintos else 0


def main():
    recorta, scratch, nombre = sys.argv[1:4]
    recorta = os.path.abspath(recorta)
    if nombre == '--comprueba-tabla':
        return comprueba_tabla()
    if nombre == '--regenera-todos':
        return regenera_todos(recorta, scratch)
    return ejecuta(recorta, scratch, nombre, '--regenera' in sys.argv[4:])


def ejecuta(recorta, scratch, nombre, regenera):
    """Runs one case; with `regenera`, writes its outputs and returns its status."""
    estado, locale, args = lee_tabla()[nombre]

    if os.path.exists(scratch):
        shutil.rmtree(scratch)
    os.makedirs(scratch)
    for enlace, destino in ENLACES.items():
        os.symlink(destino, os.path.join(scratch, enlace))

    entorno = dict(os.environ)
    for v in ('LANG', 'LC_CTYPE', 'LC_MESSAGES'):
        entorno.pop(v, None)
    entorno['LC_ALL'] = locale
    r = subprocess.run([recorta] + args, cwd=scratch, env=entorno,
                       capture_output=True, timeout=120)
    # The default font's folder names the checkout.
    r.stdout = r.stdout.replace(RAIZ.encode(), b'@RAIZ@')
    r.stderr = r.stderr.replace(RAIZ.encode(), b'@RAIZ@')

    if regenera:
        for ext, datos in (('.out', r.stdout), ('.err', r.stderr)):
            ruta = os.path.join(AQUI, 'esperado', nombre + ext)
            if datos:
                with open(ruta, 'wb') as f:
                    f.write(datos)
            elif os.path.exists(ruta):
                os.remove(ruta)
        return r.returncode

    fallos = []
    if r.returncode != estado:
        fallos.append('status %d, expected %d' % (r.returncode, estado))
    if r.stdout != esperado(nombre, '.out'):
        fallos.append(diferencia('stdout', esperado(nombre, '.out'), r.stdout))
    if r.stderr != esperado(nombre, '.err'):
        fallos.append(diferencia('stderr', esperado(nombre, '.err'), r.stderr))

    quedan = sorted(set(os.listdir(scratch)) - set(ENLACES))
    imagen = None
    if '--imagen' in args[:-1]:
        imagen = args[args.index('--imagen') + 1]
    if estado == 0 and imagen is not None:
        if quedan != [imagen]:
            fallos.append('files left %r, expected only %r' % (quedan, imagen))
    elif quedan:
        fallos.append('files left after the run: %r' % quedan)

    for f in fallos:
        print(f)
    return 1 if fallos else 0


if __name__ == '__main__':
    sys.exit(main())
