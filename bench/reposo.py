"""The measure both idle-cost scripts share: the processor time (utime +
stime from /proc/PID/stat) that each of some running programs takes over a
few seconds, as a percentage of one core."""
import os
import time

SEGUNDOS = float(os.environ.get("SEGUNDOS_MEDIDA", "5"))
_TIC = os.sysconf("SC_CLK_TCK")


def cpu(pid):
    """Seconds of processor time the process has taken so far."""
    with open("/proc/%d/stat" % pid) as f:
        campos = f.read().rsplit(")", 1)[1].split()
    return (int(campos[11]) + int(campos[12])) / _TIC   # utime + stime


def porcentajes(pids, segundos=SEGUNDOS):
    """Percent of one core each of `pids` took over `segundos` seconds."""
    antes, t0 = [cpu(p) for p in pids], time.monotonic()
    time.sleep(segundos)
    despues, t1 = [cpu(p) for p in pids], time.monotonic()
    return [100 * (b - a) / (t1 - t0) for a, b in zip(antes, despues)]
