"""The dynamic loader's own record of a run (LD_DEBUG=libs,files into files
of its own, LD_DEBUG_OUTPUT): which objects it mapped, and which of them are
Allegro's. Shared by recorta's loading test and the install test."""

import glob
import os
import re

# Allegro, its addon and the libraries that come with them (X11, sound,
# PNG, zlib): none is a text run's business.
DE_ALLEGRO = re.compile(r"^(liballeg|libloadpng|libpng|libz\.|libX|libxcb|libasound|libjack|libpulse)")
OBJETO = re.compile(r"(?:\bfile=(.+?) \[\d+\];  (?:needed by|dynamically loaded by|generating link map)"
                    r"|calling init: (.+?)$)", re.M)


def entorno_de_registro(registro):
    """The variables that make the loader write its record to registro.PID,
    after removing any left from an earlier run."""
    for viejo in glob.glob(registro + ".*"):
        os.remove(viejo)
    return {"LD_DEBUG": "libs,files", "LD_DEBUG_OUTPUT": registro}


def objetos_del_registro(registro):
    """Every object the record names (mapped, or its initialisers run), as it
    names them; the record's files are removed."""
    objetos = []
    for fichero in glob.glob(registro + ".*"):
        with open(fichero, encoding="utf-8", errors="replace") as f:
            objetos += [a or b for a, b in OBJETO.findall(f.read())]
        os.remove(fichero)
    return objetos


def de_allegro(objetos):
    return sorted({os.path.basename(o) for o in objetos if DE_ALLEGRO.match(os.path.basename(o))})
