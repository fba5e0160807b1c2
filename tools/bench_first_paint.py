#!/usr/bin/python3
"""First paint, memory and idle CPU of `talvo play` against glxgears and a LOVE hello world.

One private Xvfb (Mesa's software GL: a school PC without a GPU); the programs run one after
the other, interleaved round by round, and the medians are printed with ratios to glxgears.
  window shown  the window's MapNotify, from the program's start
  first paint   the first X damage event on that window after which its picture is no longer
                one flat colour (a cleared background is not a paint)
  peak RSS      VmHWM when the program is stopped; steady RSS: VmRSS after it sat still
  idle CPU      user + system time over the still seconds, in % of one core (after the settle,
                so talvo's splash has handed over to the start screen and it is still)

Needs Xvfb, python3-xlib, mesa-utils (glxgears) and love (tools/install_packages.sh --bench). Not part
of the test run: the figures depend on the machine and its load.

usage: tools/bench_first_paint.py [--talvo BUILD/talvo] [--rounds 5] [--settle 6] [--still 3]
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

LOVE_MAIN = """function love.draw()
    love.graphics.print("Hello World", 400, 300)
end
"""


def start_xvfb():
    for number in range(170, 260):
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            time.sleep(0.05)
        server.kill()
    sys.exit("no Xvfb display could be started")


def proc_status(pid):
    values = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0]) / 1024.0
    except OSError:
        pass
    return values


def cpu_seconds(pid):
    # Children included: a launcher script's program counts too.
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return sum(int(fields[i]) for i in (11, 12)) / ticks


def flat(disp, window):
    geometry = window.get_geometry()
    w, h = geometry.width, geometry.height
    if w < 2 or h < 2:
        return True
    image = window.get_image(0, 0, w, h, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    first = data[0:4]
    step = 4 * 97  # a sparse look is enough to tell a cleared window from a picture
    for i in range(0, len(data) - 4, step):
        if data[i:i + 3] != first[0:3]:
            return False
    return True


def measure(command, env, disp, settle, still):
    root = disp.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    disp.sync()
    while disp.pending_events():
        disp.next_event()
    started = time.monotonic()
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = painted = None
    window = None
    deadline = started + 30
    while painted is None and time.monotonic() < deadline and program.poll() is None:
        if not disp.pending_events():
            time.sleep(0.0005)
            continue
        event = disp.next_event()
        if event.type == X.MapNotify and window is None and event.window.id != root.id:
            window = event.window
            shown = time.monotonic() - started
            window.damage_create(damage.DamageReportNonEmpty)
            disp.sync()
            if not flat(disp, window):
                painted = time.monotonic() - started
        elif window is not None and event.type == disp.extension_event.DamageNotify:
            if event.drawable.id == window.id:
                # Take what is there, then look again: a first damage may be the bare background.
                disp.damage_subtract(event.damage, 0, 0)
                if not flat(disp, window):
                    painted = time.monotonic() - started
    time.sleep(settle)
    before = cpu_seconds(program.pid)
    time.sleep(still)
    idle = (cpu_seconds(program.pid) - before) / still * 100
    status = proc_status(program.pid)
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(timeout=5)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
    return {
        "shown": shown * 1000 if shown is not None else float("nan"),
        "paint": painted * 1000 if painted is not None else float("nan"),
        "peak": status.get("VmHWM", float("nan")),
        "steady": status.get("VmRSS", float("nan")),
        "idle": idle,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--talvo", default=os.path.join(ROOT, "build/release/talvo"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--still", type=float, default=3.0, help="seconds of idle CPU measured")
    parser.add_argument("--settle", type=float, default=6.0,
                        help="seconds after first paint before that (talvo's splash hands over at about 4 s)")
    args = parser.parse_args()
    if not os.path.exists(args.talvo):
        args.talvo = os.path.join(ROOT, "build/debug/talvo")

    server, name = start_xvfb()
    scratch = tempfile.mkdtemp(prefix="talvo_bench_")
    try:
        with open(os.path.join(scratch, "main.lua"), "w") as f:
            f.write(LOVE_MAIN)
        env = dict(os.environ, DISPLAY=name, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_RENDER_DRIVER", None)
        programs = [
            ("talvo play", [args.talvo, "play"]),
            ("talvo play --renderer gl", [args.talvo, "play", "--renderer", "gl"]),
            ("glxgears", ["glxgears"]),
        ]
        if shutil.which("love"):
            programs.append(("LOVE hello world", ["love", scratch]))
        else:
            print("love is not installed: compared with glxgears only")
        disp = xdisplay.Display(name)
        if not disp.has_extension("DAMAGE"):
            sys.exit("the X server has no DAMAGE extension")
        disp.damage_query_version()
        results = {label: [] for label, _ in programs}
        for round_ in range(args.rounds):
            for label, command in programs:
                results[label].append(measure(command, env, disp, args.settle, args.still))
            print("round %d of %d done" % (round_ + 1, args.rounds), file=sys.stderr)

        def median(label, key):
            values = [r[key] for r in results[label] if r[key] == r[key]]
            return statistics.median(values) if values else float("nan")

        floor = {key: median("glxgears", key) for key in ("shown", "paint", "peak", "steady", "idle")}
        print("medians of %d interleaved rounds under Xvfb (Mesa software GL), %s" % (args.rounds, args.talvo))
        print("| program | window shown | first paint | peak RSS | steady RSS | idle CPU | paint / glxgears "
              "| peak / glxgears |")
        print("|---|---|---|---|---|---|---|---|")
        for label, _ in programs:
            m = {key: median(label, key) for key in floor}
            print("| %s | %.0f ms | %.0f ms | %.1f MiB | %.1f MiB | %.1f %% | %.2f | %.2f |" %
                  (label, m["shown"], m["paint"], m["peak"], m["steady"], m["idle"], m["paint"] / floor["paint"],
                   m["peak"] / floor["peak"]))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
