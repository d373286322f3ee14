#!/usr/bin/env python3
"""The include rules between the source folders, checked on every file:

- app/nucleo/ (the clipping core) includes only the standard library, its own
  headers and geometria/: no Allegro, no gui/, nothing else of app/;
- geometria/ includes only the standard library and itself;
- gui/ includes Allegro, the standard library and itself, never geometria/ or
  app/.

Usage: comprueba_capas.py ROOT. Prints every include that breaks a rule, with
its file and line, and exits 1 if there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# folder -> (prefixes of quoted includes allowed, system headers refused)
REGLAS = {
    'app/nucleo': (('app/nucleo/', 'geometria/'), ('allegro', 'loadpng')),
    'geometria': (('geometria/',), ('allegro', 'loadpng')),
    'gui': (('gui/',), ()),
}


def faltas(raiz):
    encontradas = []
    for carpeta, (permitidos, prohibidos) in REGLAS.items():
        base = os.path.join(raiz, carpeta)
        for dirpath, _, ficheros in os.walk(base):
            for nombre in sorted(ficheros):
                if not nombre.endswith(('.h', '.cpp')):
                    continue
                ruta = os.path.join(dirpath, nombre)
                rel = os.path.relpath(ruta, raiz)
                with open(ruta, encoding='utf-8', errors='replace') as f:
                    for linea, texto in enumerate(f, 1):
                        m = INCLUDE.match(texto)
                        if not m:
                            continue
                        tipo, cabecera = m.groups()
                        if tipo == '"' and not cabecera.startswith(permitidos):
                            encontradas.append(f'{rel}:{linea}: "{cabecera}" fuera de {carpeta}/')
                        if tipo == '<' and cabecera.split('/')[0].split('.')[0] in prohibidos:
                            encontradas.append(f'{rel}:{linea}: <{cabecera}> en {carpeta}/')
    return encontradas


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    encontradas = faltas(raiz)
    for f in encontradas:
        print(f)
    vistos = sum(len(fs) for carpeta in REGLAS for _, _, fs in os.walk(os.path.join(raiz, carpeta)))
    if vistos == 0:
        print('no se encontró ningún fichero que comprobar en', raiz)
        return 1
    print(f'{vistos} ficheros comprobados, {len(encontradas)} faltas')
    return 1 if encontradas else 0


if __name__ == '__main__':
    sys.exit(main())
