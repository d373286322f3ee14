#!/bin/sh
# Fills a working directory for the window programs, which read their
# resource files by name from it: every file of DATOS is copied in afresh on
# each start; a sample of EJEMPLOS only when TRABAJO has nothing of that name
# (not even a link), so a sample the user edited there stays. README files
# and anything that is not a regular file are left out; TRABAJO is made if
# it is missing. scripts/arranca.sh runs it on the source tree's datos/ and
# ejemplos/; the installed volunt2 command on the installed copies.
#
# Usage: prepara_trabajo.sh DATOS EJEMPLOS TRABAJO
set -eu

if [ "$#" -ne 3 ]; then
   echo "uso: prepara_trabajo.sh DATOS EJEMPLOS TRABAJO" >&2
   exit 2
fi
datos=$1
ejemplos=$2
trabajo=$3

mkdir -p -- "$trabajo"
for f in "$datos"/*; do
   nombre=${f##*/}
   case "$nombre" in README*) continue ;; esac
   [ -f "$f" ] || continue
   cp -f -- "$f" "$trabajo/"
done
for f in "$ejemplos"/*; do
   nombre=${f##*/}
   case "$nombre" in README*) continue ;; esac
   [ -f "$f" ] || continue
   [ -e "$trabajo/$nombre" ] || [ -L "$trabajo/$nombre" ] || cp -- "$f" "$trabajo/"
done
