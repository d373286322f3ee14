#!/bin/sh
# Idle cost of the program waiting on its splash picture, next to a bare
# Allegro window that only sleeps, both in windows of one Xvfb server:
# utime + stime from /proc/PID/stat over a few seconds. Also prints the time
# from start to the splash being on screen. The aim: the program at most 1.5
# times the bare window.
#   bench/consumo_reposo.sh [SECONDS]     (default 5)
# Uses build/ (or VOLUNT2_BUILD) and datos/ (or VOLUNT2_RAIZ/datos).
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
dormida = None
try:
    inicio = time.monotonic()
    s.arranca()
    s.espera_presentacion()
    t_presentacion = time.monotonic() - inicio

    entorno = dict(os.environ, DISPLAY=s.display, ALLEGRO=s._dir_config)
    dormida = subprocess.Popen([arnes.ruta_programa("ventana_dormida")], env=entorno,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(1.0)   # let both settle: the window is up, the splash drawn
    if dormida.poll() is not None or not s.vivo():
        raise SystemExit("un programa terminó antes de medir")
    a0, b0, t0 = cpu(s.proceso.pid), cpu(dormida.pid), time.monotonic()
    time.sleep(segundos)
    a1, b1, t1 = cpu(s.proceso.pid), cpu(dormida.pid), time.monotonic()
    pa = 100 * (a1 - a0) / (t1 - t0)
    pb = 100 * (b1 - b0) / (t1 - t0)
    print("arranque hasta la presentación en pantalla: %.2f s" % t_presentacion)
    print("volunt2 en la presentación: %.2f %% de un núcleo" % pa)
    print("ventana dormida:            %.2f %% de un núcleo" % pb)
    if pb > 0:
        print("cociente: %.2f (objetivo <= 1.5)" % (pa / pb))
finally:
    if dormida is not None:
        dormida.kill()
        dormida.wait()
    s.cierra()
FIN
