"""A sentinel in the user's working directory (ROOT/build/trabajo, where the
start command runs the program and the captures land) for the length of a
test run: CTest runs `pon` before the tests that start programs and
`comprueba` after them. `comprueba` fails when the sentinel is gone or
changed, then removes it (and the folders `pon` made, if they are empty
again), so that the run leaves the directory as it found it.

Usage: centinela_trabajo.py pon|comprueba ROOT RECORD
RECORD is a file of the build tree where `pon` notes what it did."""

import json
import os
import sys


def pon(raiz, registro):
    trabajo = os.path.join(raiz, "build", "trabajo")
    # The folders made here, deepest first, to be removed again.
    creados = [d for d in (trabajo, os.path.dirname(trabajo)) if not os.path.isdir(d)]
    os.makedirs(trabajo, exist_ok=True)
    ruta = os.path.join(trabajo, ".centinela-pruebas-%d" % os.getpid())
    contenido = os.urandom(32).hex()
    with open(ruta, "w") as f:
        f.write(contenido)
    st = os.stat(ruta)
    with open(registro, "w") as f:
        json.dump({"ruta": ruta, "contenido": contenido, "mtime": st.st_mtime_ns,
                   "trabajo": trabajo, "creados": creados}, f)
    return 0


def comprueba(registro):
    with open(registro) as f:
        r = json.load(f)
    os.remove(registro)
    fallo = None
    try:
        with open(r["ruta"]) as f:
            if f.read() != r["contenido"]:
                fallo = "el centinela de %s cambió" % r["trabajo"]
        if fallo is None and os.stat(r["ruta"]).st_mtime_ns != r["mtime"]:
            fallo = "el centinela de %s se reescribió" % r["trabajo"]
    except FileNotFoundError:
        fallo = "el centinela de %s desapareció: una prueba tocó el directorio" % r["trabajo"]
    if os.path.exists(r["ruta"]):
        os.remove(r["ruta"])
    for d in r["creados"]:
        try:
            os.rmdir(d)
        except OSError:
            break
    if fallo:
        print(fallo)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "pon":
        sys.exit(pon(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 4 and sys.argv[1] == "comprueba":
        sys.exit(comprueba(sys.argv[3]))
    print(__doc__)
    sys.exit(2)
