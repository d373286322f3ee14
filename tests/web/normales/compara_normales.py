"""The browser's maths library against the desktop's, where the core uses it:
runs compara_normales natively and its emscripten build under Node, and
requires the frame angles and inward normals the core stores (floats) to be
the same bits for every direction. Prints how many of the library's double
results (atan2, cos, sin) differ in the last bits before the core rounds them.

Usage: compara_normales.py NATIVE JS [R]
"""
import subprocess
import sys


def main():
    nativo, modulo = sys.argv[1], sys.argv[2]
    radio = sys.argv[3] if len(sys.argv) > 3 else '300'
    a = subprocess.run([nativo, radio], capture_output=True, text=True, check=True).stdout.splitlines()
    b = subprocess.run(['node', modulo, radio], capture_output=True, text=True, check=True).stdout.splitlines()
    lado = 2 * int(radio) + 1
    if len(a) != 2 * (lado * lado - 1) or len(a) != len(b):
        print(f'líneas: {len(a)} nativas, {len(b)} de emscripten; hacían falta {2 * (lado * lado - 1)}')
        return 1
    floats = 0
    dobles = [0, 0, 0]
    ejemplos = []
    for x, y in zip(a, b):
        cx, cy = x.split(), y.split()
        if cx[:6] != cy[:6]:
            floats += 1
            if len(ejemplos) < 10:
                ejemplos.append(f'  nativo {x}\n  web    {y}')
        for k in range(3):
            dobles[k] += cx[6 + k] != cy[6 + k]
    print(f'{len(a)} direcciones y lados, |dx|, |dy| <= {radio}')
    print(f'dobles distintos de la biblioteca: atan2 {dobles[0]}, cos {dobles[1]}, sin {dobles[2]}')
    print(f'ángulo o normal (los floats del núcleo) distintos: {floats}')
    for e in ejemplos:
        print(e)
    return 1 if floats else 0


if __name__ == '__main__':
    sys.exit(main())
