#!/bin/sh
# Builds the program into build/ and starts it in build/trabajo, a working
# directory holding copies of the resource files (and the sample polygon
# files): the screen captures land there, not among the sources.
# VOLUNT2_DIR_BUILD names another build tree and VOLUNT2_DIR_TRABAJO another
# working directory (default: trabajo inside the build tree); each relative
# to the project root, or absolute.
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
absoluta() {
   case "$1" in
      /*) printf '%s\n' "$1" ;;
      *) printf '%s\n' "$raiz/$1" ;;
   esac
}
build=$(absoluta "${VOLUNT2_DIR_BUILD:-build}")   # the same tree as scripts/pruebas.sh
trabajo=$(absoluta "${VOLUNT2_DIR_TRABAJO:-$build/trabajo}")
sh "$raiz/scripts/prepara.sh"
cmake -S "$raiz" -B "$build"
cmake --build "$build" -j"$(nproc)" --target volunt2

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
