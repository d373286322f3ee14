#!/bin/sh
# Installs, with apt-get, whatever the build, the tests and the benchmarks
# need and is not installed yet, as root or through sudo. At a terminal sudo
# may ask for the password; without one (tests, CI) it never asks and fails
# instead of waiting.
set -eu

PAQUETES="cmake g++ pkg-config make python3 liballegro4-dev libloadpng4-dev
libgtest-dev googletest libbenchmark-dev xvfb xdotool x11-apps x11-xkb-utils
console-data libcgal-dev libgmp-dev clang libgeos-dev emscripten node-acorn chromium
chromium-driver python3-selenium python3-pil zlib1g-dev"

instalado() {
   dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

faltan=""
for p in $PAQUETES; do
   instalado "$p" || faltan="$faltan $p"
done
[ -z "$faltan" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
   como_root=""
elif command -v sudo >/dev/null 2>&1; then
   if [ -t 0 ]; then
      # Asked once here; the apt-get runs below reuse the credentials.
      sudo -v || exit 1
      como_root="sudo"
   else
      como_root="sudo -n"
   fi
else
   echo "prepara.sh: faltan paquetes ($faltan) y no hay sudo para instalarlos" >&2
   exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# A package that apt does not know yet needs fresh package lists first.
for p in $faltan; do
   if ! apt-cache show "$p" >/dev/null 2>&1; then
      $como_root apt-get update -q </dev/null
      break
   fi
done
echo "prepara.sh: instalando$faltan"
# shellcheck disable=SC2086
$como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $faltan </dev/null
