#!/bin/sh
# Builds the program into build/ and starts it in build/trabajo, a working
# directory holding copies of the resource files (and the sample polygon
# files): the screen captures land there, not among the sources.
# VOLUNT2_DIR_BUILD names another build tree, relative to the project root.
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
build="$raiz/${VOLUNT2_DIR_BUILD:-build}"   # the same tree as scripts/pruebas.sh
sh "$raiz/scripts/prepara.sh"
cmake -S "$raiz" -B "$build"
cmake --build "$build" -j"$(nproc)" --target volunt2

trabajo="$build/trabajo"
mkdir -p "$trabajo"
for carpeta in datos ejemplos; do
   if [ -d "$raiz/$carpeta" ]; then
      for f in "$raiz/$carpeta"/*; do
         case "$(basename "$f")" in README*) continue ;; esac
         [ -f "$f" ] && cp -f "$f" "$trabajo/"
      done
   fi
done
cd "$trabajo"
exec "$build/volunt2"
