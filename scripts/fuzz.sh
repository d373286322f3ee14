#!/bin/sh
# Builds the polygon-file fuzz target with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for a number of seconds.
#   scripts/fuzz.sh [SECONDS] [more libFuzzer options]
# Seeds: tests/fuzz/corpus (left untouched); the growing corpus, the log and
# any crash files go to build-fuzz/ under the project root.
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
segundos=${1:-60}
[ $# -gt 0 ] && shift
dir="$raiz/build-fuzz"
mkdir -p "$dir/corpus" "$dir/hallazgos"

clang++ -std=c++17 -g -O1 -ffp-contract=off \
   -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
   -I"$raiz" "$raiz"/geometria/*.cpp "$raiz"/app/nucleo/*.cpp \
   "$raiz/tests/fuzz/objetivo_fuzz.cpp" \
   -o "$dir/objetivo_fuzz"

# The target writes each input to a scratch file: keep it in memory when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
   TMPDIR=/dev/shm
   export TMPDIR
fi

cd "$dir"
./objetivo_fuzz -max_total_time="$segundos" -max_len=65536 -print_final_stats=1 \
   -artifact_prefix="$dir/hallazgos/" "$@" "$dir/corpus" "$raiz/tests/fuzz/corpus"
