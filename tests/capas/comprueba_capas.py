#!/usr/bin/env python3
"""The include rules between the source folders, checked on every file:

- app/nucleo/ (the clipping core) includes only the standard library, its own
  headers and geometria/: no Allegro, no gui/, nothing else of app/;
- geometria/ includes only the standard library and itself;
- gui/ includes Allegro, the standard library and itself, never geometria/ or
  app/; gui/cp437 (compiled into the web page) not even Allegro;
- the shared modules build on the core and the toolkit only: app/trazado/
  (the canvas drawing of the three window programs) on them, app/mesa/ (the
  workbench explora and recorta share) on app/trazado/ too;
- the faces include the core, the toolkit, the shared modules and their own
  files, never another face: the window program (the files directly in
  app/), explora (app/explora/), recorta (app/cli/) and the web page
  (app/web/, which takes only the core and gui/cp437);
- recorta's text side (the files directly in app/cli/) reaches no Allegro
  header, neither directly nor through any header it includes, and nothing
  of its drawing module (app/cli/dibujo/, which may include Allegro and the
  shared modules); nor do the sources of the Allegro-free libraries it links
  (gui_comun and volunt2_mesa_comun, their lists read from gui/ and
  app/mesa/CMakeLists.txt), so that a text run never needs Allegro.

Usage: comprueba_capas.py ROOT. Prints every include that breaks a rule, with
its file and line, and exits 1 if there is any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

BASE = ('app/nucleo/', 'geometria/', 'gui/')
ALLEGRO = ('allegro', 'loadpng')


def de_la_ventana(cabecera):
    """A header of the window program: directly in app/."""
    return cabecera.startswith('app/') and cabecera.count('/') == 1


# folder -> (quoted includes allowed: prefixes, or a test of the name;
# system headers refused; 1 when only the folder's own files, not its
# subfolders, are checked)
REGLAS = {
    'app/nucleo': (('app/nucleo/', 'geometria/'), ALLEGRO, 0),
    'geometria': (('geometria/',), ALLEGRO, 0),
    'gui': (('gui/',), (), 0),
    'app/trazado': (('app/trazado/',) + BASE, (), 0),
    'app/mesa': (('app/mesa/', 'app/trazado/') + BASE, (), 0),
    'app': (lambda c: de_la_ventana(c) or c.startswith(('app/trazado/',) + BASE), (), 1),
    'app/explora': (('app/explora/', 'app/mesa/', 'app/trazado/') + BASE, (), 0),
    'app/cli': (lambda c: c.startswith(('app/cli/', 'app/mesa/') + BASE) and not c.startswith('app/cli/dibujo/'),
                ALLEGRO, 1),
    'app/cli/dibujo': (('app/cli/', 'app/mesa/', 'app/trazado/') + BASE, (), 0),
    'app/web': (('app/nucleo/', 'geometria/', 'gui/cp437.h'), ALLEGRO, 0),
}
# What each folder is, for the report.
NOMBRES = {
    'app/nucleo': 'el núcleo',
    'geometria': 'la geometría del curso',
    'gui': 'el juego de ventanas',
    'app/trazado': 'el dibujo del lienzo (compartido)',
    'app/mesa': 'la mesa de trabajo (compartida)',
    'app': 'cara: el programa de la ventana',
    'app/explora': 'cara: explora',
    'app/cli': 'cara: recorta',
    'app/cli/dibujo': 'cara: recorta, su módulo de dibujo',
    'app/web': 'cara: la página',
}
# recorta's text side with what it links, followed include by include.
TEXTO_DE_RECORTA = 'recorta sin Allegro'
NOMBRES[TEXTO_DE_RECORTA] = 'el lado de texto de recorta y lo que enlaza, sin llegar a Allegro'
# Single files with a rule of their own.
FICHEROS = {
    'gui/cp437.h': (('gui/cp437.h',), ALLEGRO),
    'gui/cp437.cpp': (('gui/cp437.h',), ALLEGRO),
}


def ficheros_de(raiz, carpeta, solo_propios):
    base = os.path.join(raiz, carpeta)
    for dirpath, dirnames, ficheros in os.walk(base):
        for nombre in sorted(ficheros):
            if nombre.endswith(('.h', '.cpp')):
                yield os.path.join(dirpath, nombre)
        if solo_propios:
            break


def permitido(permitidos, cabecera):
    return permitidos(cabecera) if callable(permitidos) else cabecera.startswith(permitidos)


def faltas_de(raiz, ruta, carpeta, permitidos, prohibidos):
    rel = os.path.relpath(ruta, raiz)
    encontradas = []
    with open(ruta, encoding='utf-8', errors='replace') as f:
        for linea, texto in enumerate(f, 1):
            m = INCLUDE.match(texto)
            if not m:
                continue
            tipo, cabecera = m.groups()
            if tipo == '"' and not permitido(permitidos, cabecera):
                encontradas.append(f'{rel}:{linea}: "{cabecera}" fuera de lo que {carpeta} puede incluir')
            if tipo == '<' and cabecera.split('/')[0].split('.')[0] in prohibidos:
                encontradas.append(f'{rel}:{linea}: <{cabecera}> en {carpeta}')
    return encontradas


def incluidos(raiz, rel):
    """The quoted includes of the tree's file `rel` that exist in the tree,
    and whether it includes an Allegro header itself."""
    propios, allegro = [], False
    ruta = os.path.join(raiz, rel)
    if not os.path.isfile(ruta):
        return propios, allegro
    with open(ruta, encoding='utf-8', errors='replace') as f:
        for texto in f:
            m = INCLUDE.match(texto)
            if not m:
                continue
            tipo, cabecera = m.groups()
            if tipo == '"' and os.path.isfile(os.path.join(raiz, cabecera)):
                propios.append(cabecera)
            if tipo == '<' and cabecera.split('/')[0].split('.')[0] in ALLEGRO:
                allegro = True
    return propios, allegro


def camino_a_allegro(raiz, rel):
    """The chain of includes from `rel` to a file that includes Allegro, or
    None when there is none."""
    vistos = {rel}
    pendientes = [[rel]]
    while pendientes:
        camino = pendientes.pop(0)
        propios, allegro = incluidos(raiz, camino[-1])
        if allegro:
            return camino
        for c in propios:
            if c not in vistos:
                vistos.add(c)
                pendientes.append(camino + [c])
    return None


def lista_de_cmake(raiz, carpeta, nombre):
    """The file names of `set(NOMBRE ...)` in carpeta/CMakeLists.txt."""
    with open(os.path.join(raiz, carpeta, 'CMakeLists.txt'), encoding='utf-8') as f:
        m = re.search(r'set\(%s\s+([^)]*)\)' % nombre, f.read())
    return [os.path.join(carpeta, n) for n in m.group(1).split()] if m else []


def lado_de_texto(raiz):
    """recorta's text side: its own files, and the sources of the
    Allegro-free libraries it links."""
    propios = [os.path.relpath(r, raiz) for r in ficheros_de(raiz, 'app/cli', 1)]
    return propios, lista_de_cmake(raiz, 'gui', 'GUI_COMUN') + lista_de_cmake(raiz, 'app/mesa', 'MESA_COMUN')


def faltas_del_texto(raiz):
    propios, comunes = lado_de_texto(raiz)
    encontradas = []
    if not propios or len(comunes) < 2:
        encontradas.append('no se encuentra el lado de texto de recorta (app/cli/, GUI_COMUN, MESA_COMUN)')
    for rel in propios + comunes:
        camino = camino_a_allegro(raiz, rel)
        if camino:
            encontradas.append(f'{rel}: llega a Allegro por {" -> ".join(camino)}')
    return encontradas, len(propios) + len(comunes)


def faltas(raiz):
    """Every include that breaks a rule, and for each rule's folder its
    files and faults: folder -> [files, faults]."""
    encontradas, cuentas = [], {}
    for carpeta, (permitidos, prohibidos, solo_propios) in REGLAS.items():
        cuenta = cuentas[carpeta] = [0, 0]
        for ruta in ficheros_de(raiz, carpeta, solo_propios):
            de_este = faltas_de(raiz, ruta, carpeta + '/', permitidos, prohibidos)
            if ruta.endswith(tuple(FICHEROS)):
                de_este += faltas_de(raiz, ruta, os.path.relpath(ruta, raiz), *FICHEROS[os.path.relpath(ruta, raiz)])
            cuenta[0] += 1
            cuenta[1] += len(de_este)
            encontradas += de_este
    del_texto, n = faltas_del_texto(raiz)
    cuentas[TEXTO_DE_RECORTA] = [n, len(del_texto)]
    return encontradas + del_texto, cuentas


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
    encontradas, cuentas = faltas(raiz)
    for f in encontradas:
        print(f)
    for carpeta, (ficheros, n) in cuentas.items():
        nombre = carpeta + '/' if carpeta in REGLAS else carpeta
        print(f'{nombre:20} {NOMBRES[carpeta]}: {ficheros} ficheros, {n} faltas')
    vistos = sum(c[0] for carpeta, c in cuentas.items() if carpeta in REGLAS)
    if vistos == 0:
        print('no se encontró ningún fichero que comprobar en', raiz)
        return 1
    print(f'{vistos} ficheros comprobados, {len(encontradas)} faltas')
    return 1 if encontradas else 0


if __name__ == '__main__':
    sys.exit(main())
