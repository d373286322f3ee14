#!/bin/sh
# Builds the fuzz targets of tests/fuzz/ with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for a number
# of seconds; then prints, per target, the runs executed, the seconds taken
# and the findings (inputs that failed a check or a sanitizer).
#   scripts/fuzz.sh [-p] [-j N] [SECONDS] [TARGET...] [-- libFuzzer options]
# TARGET: cargador, comprobacion, web, enteros, practica (all when none is named).
# SECONDS: per target (default 60). -p runs the targets at the same time
# (one process each) instead of one after the other; -j N gives each target
# N worker processes (default 1). Every target compares with the exact rule
# of tests/fuzz/veredicto_exacto.h (the convexity test's and the clip's
# verdict, and the drawn pixels) and every clip with the oracle's
# recorta_segmento_exacto (tests/oraculo/referencia.h).
# A run goes on after a finding: each one is kept and counted.
# Seeds: tests/fuzz/corpus/texto (the text targets) and
# tests/fuzz/corpus/enteros, left untouched; the growing corpus, the log and
# the findings go to build-fuzz/TARGET/ under the project root.
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
TODOS="cargador comprobacion web enteros practica"
paralelo=0
trabajadores=1
segundos=60

while [ $# -gt 0 ]; do
   case "$1" in
      -p) paralelo=1; shift ;;
      -j) trabajadores=${2:?"-j necesita un número"}; shift 2 ;;
      -j*) trabajadores=${1#-j}; shift ;;
      --) shift; break ;;
      -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
      -*) echo "fuzz.sh: opción desconocida: $1" >&2; exit 2 ;;
      *) break ;;
   esac
done
case "${1:-}" in
   ''|*[!0-9]*) ;;
   *) segundos=$1; shift ;;
esac
objetivos=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
   case " $TODOS " in
      *" $1 "*) objetivos="$objetivos $1" ;;
      *) echo "fuzz.sh: objetivo desconocido: $1 (hay: $TODOS)" >&2; exit 2 ;;
   esac
   shift
done
[ "${1:-}" = "--" ] && shift
[ -n "$objetivos" ] || objetivos=$TODOS

command -v clang++ >/dev/null 2>&1 || { echo "fuzz.sh: hace falta clang++ (scripts/prepara.sh lo instala)" >&2; exit 1; }

dir="$raiz/build-fuzz"
mkdir -p "$dir"

# The target's sources beyond the core and the shared checks, and its seeds.
fuentes_de() {
   case "$1" in
      cargador) echo "$raiz/tests/fuzz/fuzz_cargador.cpp $raiz/app/cargador.cpp" ;;
      comprobacion) echo "$raiz/tests/fuzz/fuzz_comprobacion.cpp $raiz/app/cargador.cpp" ;;
      web) echo "$raiz/tests/fuzz/fuzz_web.cpp $raiz/app/web/nucleo_web.cpp $raiz/gui/cp437.cpp" ;;
      enteros) echo "$raiz/tests/fuzz/fuzz_enteros.cpp" ;;
      practica) echo "$raiz/tests/fuzz/fuzz_practica.cpp" ;;
   esac
}
# The longest input worth trying: a polygon file of 500 vertices fits in
# 64 KiB; the raw target reads 2 + 4 * 4 + 16 * 8 bytes at most; an answer
# is a short line.
largo_de() {
   case "$1" in
      enteros) echo 146 ;;
      practica) echo 256 ;;
      *) echo 65536 ;;
   esac
}
semillas_de() {
   case "$1" in
      enteros) echo "$raiz/tests/fuzz/corpus/enteros" ;;
      practica) echo "$raiz/tests/fuzz/corpus/practica" ;;
      *) echo "$raiz/tests/fuzz/corpus/texto" ;;
   esac
}

construye() {
   o=$1
   mkdir -p "$dir/$o/corpus" "$dir/$o/hallazgos"
   # shellcheck disable=SC2046
   clang++ -std=c++17 -g -O1 -ffp-contract=off \
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      -I"$raiz" -I"$raiz/tests/fuzz/sustituto" \
      "$raiz"/geometria/*.cpp "$raiz"/app/nucleo/*.cpp "$raiz/tests/fuzz/comun_fuzz.cpp" \
      "$raiz/tests/oraculo/referencia.cpp" $(fuentes_de "$o") \
      -lgmpxx -lgmp -o "$dir/$o/fuzz_$o"
}

# The targets write each input to a scratch file: keep it in memory when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
   TMPDIR=/dev/shm
   export TMPDIR
fi

# One target's run: fork mode with crashes ignored, so that a finding does
# not end it; its log is build-fuzz/TARGET/registro.txt.
ejecuta() {
   o=$1
   shift
   ls "$dir/$o/hallazgos" >"$dir/$o/hallazgos_antes.txt"
   inicio=$(date +%s)
   (cd "$dir/$o" && "./fuzz_$o" -fork="$trabajadores" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
      -max_total_time="$segundos" -max_len="$(largo_de "$o")" -timeout=10 \
      -artifact_prefix="$dir/$o/hallazgos/" "$@" "$dir/$o/corpus" "$(semillas_de "$o")" \
      >"$dir/$o/registro.txt" 2>&1) || true
   fin=$(date +%s)
   echo $((fin - inicio)) >"$dir/$o/segundos.txt"
}

# The runs executed: the last "#N:" line of the fork mode's log.
ejecuciones_de() {
   sed -n 's/^#\([0-9][0-9]*\):.*/\1/p' "$dir/$1/registro.txt" | tail -n 1
}

# The builds at the same time; any failure stops here.
pids=""
for o in $objetivos; do
   echo "fuzz.sh: compilando fuzz_$o" >&2
   construye "$o" &
   pids="$pids $!"
done
fallo_compilacion=0
for pid in $pids; do
   wait "$pid" || fallo_compilacion=1
done
[ "$fallo_compilacion" -eq 0 ] || { echo "fuzz.sh: falló la compilación" >&2; exit 1; }

if [ "$paralelo" -eq 1 ]; then
   for o in $objetivos; do
      echo "fuzz.sh: fuzz_$o durante $segundos s" >&2
      ejecuta "$o" "$@" &
   done
   wait
else
   for o in $objetivos; do
      echo "fuzz.sh: fuzz_$o durante $segundos s" >&2
      ejecuta "$o" "$@"
   done
fi

echo
printf '%-14s %12s %9s %10s\n' objetivo ejecuciones segundos hallazgos
total=0
for o in $objetivos; do
   nuevos=$(ls "$dir/$o/hallazgos" | grep -v -x -F -f "$dir/$o/hallazgos_antes.txt" | wc -l || true)
   [ -s "$dir/$o/hallazgos_antes.txt" ] || nuevos=$(ls "$dir/$o/hallazgos" | wc -l)
   total=$((total + nuevos))
   printf '%-14s %12s %9s %10s\n' "$o" "$(ejecuciones_de "$o")" "$(cat "$dir/$o/segundos.txt")" "$nuevos"
done
echo
if [ "$total" -gt 0 ]; then
   echo "fuzz.sh: $total hallazgos en build-fuzz/*/hallazgos/ (registro en build-fuzz/*/registro.txt)"
   exit 1
fi
echo "fuzz.sh: sin hallazgos"
