"""The lesson's golden table (lecciones.txt beside this file), read for the
tests that check a face against it: recorta --json, the page's panel and the
workbench's panel."""
import os

AQUI = os.path.dirname(os.path.abspath(__file__))


def casos():
    """The table's cases: dicts with nombre, vertices [(x, y)], P0, P1,
    pasos [(decision, t, tE, tL)], veredicto, PE and PL ((x, y) or None)."""
    lista = []
    with open(os.path.join(AQUI, 'lecciones.txt'), encoding='utf-8') as f:
        for fila in f:
            if not fila.strip() or fila.startswith('#'):
                continue
            c = [campo.strip() for campo in fila.split('|')]
            if len(c) != 7:
                raise ValueError('fila mal formada: ' + fila)
            v = [int(x) for x in c[1].split()]
            s = [int(x) for x in c[2].split()]
            pasos = [tuple(p.split(':')) for p in c[3].split()]
            punto = lambda t: None if t == '-' else tuple(int(x) for x in t.split())
            lista.append({'nombre': c[0], 'vertices': list(zip(v[0::2], v[1::2])), 'P0': (s[0], s[1]),
                          'P1': (s[2], s[3]), 'pasos': pasos, 'veredicto': c[4], 'PE': punto(c[5]),
                          'PL': punto(c[6])})
    return lista


def texto_fichero(caso):
    """The case as a polygon file."""
    lineas = [str(len(caso['vertices']))] + ['%d %d' % v for v in caso['vertices']]
    lineas += ['%d %d' % caso['P0'], '%d %d' % caso['P1']]
    return '\n'.join(lineas) + '\n'
