#!/bin/sh
# The whole test run: build/ with everything (benchmarks included) and every
# test under CTest, then build-saneado/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and its unit tests. Exits non-zero if anything
# fails. Needs no display (the end-to-end tests start their own Xvfb) and no
# stdin.
set -u

raiz=$(cd "$(dirname "$0")/.." && pwd)
n=$(nproc)
fallos=0

sh "$raiz/scripts/prepara.sh" </dev/null || exit 1

if cmake -S "$raiz" -B "$raiz/build" -DVOLUNT2_BENCH=ON </dev/null &&
   cmake --build "$raiz/build" -j"$n" </dev/null; then
   (cd "$raiz/build" && ctest --output-on-failure -j"$n" </dev/null) || fallos=1
else
   echo "pruebas.sh: falló la compilación de build/" >&2
   fallos=1
fi

if cmake -S "$raiz" -B "$raiz/build-saneado" -DVOLUNT2_SANEADO=ON -DVOLUNT2_BENCH=OFF </dev/null &&
   cmake --build "$raiz/build-saneado" -j"$n" </dev/null; then
   (cd "$raiz/build-saneado" && ctest --output-on-failure -j"$n" -L unidad </dev/null) || fallos=1
else
   echo "pruebas.sh: falló la compilación de build-saneado/" >&2
   fallos=1
fi

if [ "$fallos" -ne 0 ]; then
   echo "pruebas.sh: HAY FALLOS" >&2
   exit 1
fi
echo "pruebas.sh: todo correcto"
