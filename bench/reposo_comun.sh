# The part both idle-cost scripts share, sourced by them: the paths of the
# tree and the build, the seconds to measure ($1, default 5), and the folder
# of the end-to-end harness to run from, with bench/reposo.py importable.
# Uses build/ (or VOLUNT2_BUILD) and the tree's data (or VOLUNT2_RAIZ).
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
export VOLUNT2_RAIZ="${VOLUNT2_RAIZ:-$raiz}"
export VOLUNT2_BUILD="${VOLUNT2_BUILD:-$raiz/build}"
export SEGUNDOS_MEDIDA="${1:-5}"
export PYTHONDONTWRITEBYTECODE=1
export PYTHONPATH="$raiz/bench${PYTHONPATH:+:$PYTHONPATH}"
cd "$raiz/tests/e2e"
