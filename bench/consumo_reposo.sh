#!/bin/sh
# Idle cost of the program waiting on its splash picture, next to a bare
# Allegro window that only sleeps, both in windows of one Xvfb server:
# utime + stime from /proc/PID/stat over a few seconds. Also prints the time
# from start to the splash being on screen. The aim: the program at most 1.5
# times the bare window.
#   bench/consumo_reposo.sh [SECONDS]     (default 5)
# Uses build/ (or VOLUNT2_BUILD) and datos/ (or VOLUNT2_RAIZ/datos); the
# setting up and the measure are bench/reposo_comun.sh's and bench/reposo.py's.
. "$(dirname "$0")/reposo_comun.sh"
exec python3 - <<'FIN'
import os, subprocess, time
import arnes
import reposo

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
    pa, pb = reposo.porcentajes([s.proceso.pid, dormida.pid])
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
