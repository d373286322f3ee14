#!/bin/sh
# Builds the programs into build/ (volunt2, recorta and explora) and starts
# volunt2, or with "explora [ARGUMENTS]" the step-by-step workbench, in
# build/trabajo, a working directory holding copies of the
# resource files and of the sample polygon files: the screen captures land
# there, not among the sources. The resources are copied afresh on every
# start; a sample is copied only when the working directory has no file of
# that name, so a sample the user edited there is kept.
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
cmake --build "$build" -j"$(nproc)" --target volunt2 recorta explora

# The same copying as the installed volunt2 command's (scripts/prepara_trabajo.sh).
sh "$raiz/scripts/prepara_trabajo.sh" "$raiz/datos" "$raiz/ejemplos" "$trabajo"
cd "$trabajo"
if [ "${1:-}" = explora ]; then
   shift
   exec "$build/explora" "$@"
fi
exec "$build/volunt2"
