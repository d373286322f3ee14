#!/bin/sh
# The whole test run: build/ with everything (benchmarks included) and every
# test under CTest, then build-saneado/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and its unit tests. Exits non-zero if anything
# fails. Needs no display (the end-to-end tests start their own Xvfb) and no
# stdin. VOLUNT2_DIR_BUILD and VOLUNT2_DIR_SANEADO name other trees.
set -u

raiz=$(cd "$(dirname "$0")/.." && pwd)
n=$(nproc)
fallos=0
build="$raiz/${VOLUNT2_DIR_BUILD:-build}"
saneado="$raiz/${VOLUNT2_DIR_SANEADO:-build-saneado}"

sh "$raiz/scripts/prepara.sh" </dev/null || exit 1

if cmake -S "$raiz" -B "$build" -DVOLUNT2_BENCH=ON </dev/null &&
   cmake --build "$build" -j"$n" </dev/null; then
   (cd "$build" && ctest --output-on-failure -j"$n" </dev/null) || fallos=1
   # CTest runs each unit test alone; here each unit-test program runs whole,
   # its tests in a random order, so that none leans on another. A failure
   # shows the seed: --gtest_random_seed=N replays that order.
   for t in "$build"/tests/test_*; do
      [ -f "$t" ] && [ -x "$t" ] || continue
      registro=$(mktemp) && "$t" --gtest_shuffle </dev/null >"$registro" 2>&1 ||
         { echo "pruebas.sh: $t falla en orden aleatorio:" >&2; grep -E "seed|FAILED" "$registro" >&2; fallos=1; }
      rm -f "$registro"
   done
else
   echo "pruebas.sh: falló la compilación de $build" >&2
   fallos=1
fi

if cmake -S "$raiz" -B "$saneado" -DVOLUNT2_SANEADO=ON -DVOLUNT2_BENCH=OFF </dev/null &&
   cmake --build "$saneado" -j"$n" </dev/null; then
   (cd "$saneado" && ctest --output-on-failure -j"$n" -L unidad </dev/null) || fallos=1
else
   echo "pruebas.sh: falló la compilación de $saneado" >&2
   fallos=1
fi

if [ "$fallos" -ne 0 ]; then
   echo "pruebas.sh: HAY FALLOS" >&2
   exit 1
fi
echo "pruebas.sh: todo correcto"
