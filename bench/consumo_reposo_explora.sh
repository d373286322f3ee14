#!/bin/sh
# Idle cost of explora waiting in its view (cuadrado.txt open, nothing
# pressed), side by side with volunt2 waiting on its splash picture and a
# bare Allegro window that only sleeps, all three in windows of one Xvfb
# server: utime + stime from /proc/PID/stat over a few seconds. The aim:
# explora's ratio to the bare window no higher than volunt2's (at most 1.5).
#   bench/consumo_reposo_explora.sh [SECONDS]     (default 5)
# Uses build/ (or VOLUNT2_BUILD) and datos/, ejemplos/ (or VOLUNT2_RAIZ).
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
export VOLUNT2_RAIZ="${VOLUNT2_RAIZ:-$raiz}"
export VOLUNT2_BUILD="${VOLUNT2_BUILD:-$raiz/build}"
export SEGUNDOS_MEDIDA="${1:-5}"
export PYTHONDONTWRITEBYTECODE=1
cd "$raiz/tests/e2e"
exec python3 - <<'FIN'
import os, subprocess, time
import arnes

segundos = float(os.environ["SEGUNDOS_MEDIDA"])
tic = os.sysconf("SC_CLK_TCK")

def cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        campos = f.read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / tic   # utime + stime

s = arnes.Sesion()
otros = []
try:
    s.arranca("../explora", args=["cuadrado.txt"])
    s.espera_ventana()
    s.espera_estable(30, "la vista de explora")
    s.aparca_raton()

    entorno = dict(os.environ, DISPLAY=s.display, ALLEGRO=s._dir_config)
    for programa in (arnes.ruta_programa("ventana_dormida"), arnes.ruta_programa("volunt2")):
        otros.append(subprocess.Popen([programa], env=entorno, cwd=s.dir_trabajo,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL))
    time.sleep(2.0)   # let all settle: the windows up, the splash drawn
    if any(p.poll() is not None for p in otros) or not s.vivo():
        raise SystemExit("un programa terminó antes de medir")
    pids = [s.proceso.pid] + [p.pid for p in otros]
    antes, t0 = [cpu(p) for p in pids], time.monotonic()
    time.sleep(segundos)
    despues, t1 = [cpu(p) for p in pids], time.monotonic()
    pe, pd, pv = (100 * (b - a) / (t1 - t0) for a, b in zip(antes, despues))
    print("explora en su vista:        %.2f %% de un núcleo" % pe)
    print("volunt2 en la presentación: %.2f %% de un núcleo" % pv)
    print("ventana dormida:            %.2f %% de un núcleo" % pd)
    if pd > 0:
        print("cociente explora:  %.2f (objetivo <= 1.5)" % (pe / pd))
        print("cociente volunt2:  %.2f" % (pv / pd))
finally:
    for p in otros:
        p.kill()
        p.wait()
    s.cierra()
FIN
