#!/bin/sh
# Idle cost of explora waiting in its view (cuadrado.txt open, nothing
# pressed), side by side with volunt2 waiting on its splash picture and a
# bare Allegro window that only sleeps, all three in windows of one Xvfb
# server: utime + stime from /proc/PID/stat over a few seconds. The aim:
# explora's ratio to the bare window no higher than volunt2's (at most 1.5).
#   bench/consumo_reposo_explora.sh [SECONDS]     (default 5)
# Uses build/ (or VOLUNT2_BUILD) and datos/, ejemplos/ (or VOLUNT2_RAIZ); the
# setting up and the measure are bench/reposo_comun.sh's and bench/reposo.py's.
. "$(dirname "$0")/reposo_comun.sh"
exec python3 - <<'FIN'
import os, subprocess, time
import arnes
import reposo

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
    pe, pd, pv = reposo.porcentajes([s.proceso.pid] + [p.pid for p in otros])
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
