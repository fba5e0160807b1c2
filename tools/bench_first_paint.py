#!/usr/bin/python3
"""First paint, memory and idle cost of `talvo play` against a bare SDL window, glxgears and LOVE.

One private Xvfb (Mesa's software GL: a school PC without a GPU); the programs run one after
the other, interleaved round by round, and the medians are printed with ratios to the bare SDL
window (bench/bare_window: opens, fills itself once through the window surface, waits).
  window shown  the window's MapNotify, from the program's start
  first paint   the first X damage event on that window after which its picture is no longer
                one flat colour (a cleared background is not a paint)
  peak RSS      VmHWM when the program is stopped; steady RSS: VmRSS after it sat still
  idle CPU      user + system time over the still seconds, in % of one core (after the settle,
                so talvo's splash has handed over to the start screen and it is still)
  wakeups       context switches per second of all the program's threads over the still seconds
  click         talvo only: a click on the start screen's play button (a scene switch), from the
                click to the first change of the window's picture

Needs Xvfb, python3-xlib, mesa-utils (glxgears) and love (tools/install_packages.sh --bench). Not part
of the test run: the figures depend on the machine and its load.

usage: tools/bench_first_paint.py [--talvo BUILD/talvo] [--bare BUILD/bench/bare_sdl_window]
                                  [--rounds 5] [--settle 6] [--still 3]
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

import Xlib.error
from Xlib import X, display as xdisplay
from Xlib.ext import damage, xtest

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


def context_switches(pid):
    total = 0
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return 0
    for task in tasks:
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split(":")[1])
        except OSError:
            pass
    return total


def click_to_change(disp, window, x, y):
    """Clicks at window pixel (x, y) and returns the seconds until the window's picture changes."""
    root = disp.screen().root
    origin = root.translate_coords(window, 0, 0)
    while disp.pending_events():
        event = disp.next_event()
        if event.type == disp.extension_event.DamageNotify:
            disp.damage_subtract(event.damage, 0, 0)
    xtest.fake_input(disp, X.MotionNotify, x=origin.x + x, y=origin.y + y)
    disp.sync()
    time.sleep(0.05)
    while disp.pending_events():
        disp.next_event()
    clicked = time.monotonic()
    xtest.fake_input(disp, X.ButtonPress, 1)
    xtest.fake_input(disp, X.ButtonRelease, 1)
    disp.sync()
    deadline = clicked + 5
    while time.monotonic() < deadline:
        if not disp.pending_events():
            time.sleep(0.0005)
            continue
        event = disp.next_event()
        if event.type == disp.extension_event.DamageNotify and event.drawable.id == window.id:
            return time.monotonic() - clicked
    return float("nan")


def cpu_seconds(pid):
    # Children included: a launcher script's program counts too.
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return sum(int(fields[i]) for i in (11, 12)) / ticks


def flat(disp, window):
    try:
        geometry = window.get_geometry()
        w, h = geometry.width, geometry.height
        if w < 2 or h < 2:
            return True
        image = window.get_image(0, 0, w, h, X.ZPixmap, 0xFFFFFFFF)
    except Xlib.error.XError:
        return True  # gone, or not viewable yet
    data = image.data
    first = data[0:4]
    step = 4 * 97  # a sparse look is enough to tell a cleared window from a picture
    for i in range(0, len(data) - 4, step):
        if data[i:i + 3] != first[0:3]:
            return False
    return True


def measure(command, env, disp, settle, still, click=None):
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
    switches = context_switches(program.pid)
    time.sleep(still)
    idle = (cpu_seconds(program.pid) - before) / still * 100
    wakeups = (context_switches(program.pid) - switches) / still
    clicked = float("nan")
    if click and window is not None:
        clicked = click_to_change(disp, window, *click) * 1000
        time.sleep(1.5)  # the new scene arrives behind its cover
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
        "wakeups": wakeups,
        "click": clicked,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--talvo", default=os.path.join(ROOT, "build/release/talvo"))
    parser.add_argument("--bare", default=os.path.join(ROOT, "build/release/bench/bare_sdl_window"))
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
        # The start screen's play button in a 1280 x 720 window (the canvas is 1920 x 1080).
        play_button = (640, 360 + 250 * 720 // 1080)
        programs = [
            ("bare SDL window", [args.bare], None),
            ("talvo play", [args.talvo, "play"], play_button),
            ("talvo play --renderer gl", [args.talvo, "play", "--renderer", "gl"], play_button),
        ]
        if not os.path.exists(args.bare):
            sys.exit("no bare SDL window at %s: build the release preset first" % args.bare)
        if shutil.which("glxgears"):
            programs.append(("glxgears", ["glxgears"], None))
        if shutil.which("love"):
            programs.append(("LOVE hello world", ["love", scratch], None))
        disp = xdisplay.Display(name)
        if not disp.has_extension("DAMAGE"):
            sys.exit("the X server has no DAMAGE extension")
        disp.damage_query_version()
        results = {label: [] for label, _, _ in programs}
        for round_ in range(args.rounds):
            for label, command, click in programs:
                results[label].append(measure(command, env, disp, args.settle, args.still, click))
            print("round %d of %d done" % (round_ + 1, args.rounds), file=sys.stderr)

        def median(label, key):
            values = [r[key] for r in results[label] if r[key] == r[key]]
            return statistics.median(values) if values else float("nan")

        keys = ("shown", "paint", "peak", "steady", "idle", "wakeups", "click")
        floor = {key: median("bare SDL window", key) for key in keys}
        print("medians of %d interleaved rounds under Xvfb (Mesa software GL), %s" % (args.rounds, args.talvo))
        print("| program | window shown | first paint | peak RSS | steady RSS | idle CPU | wakeups | click "
              "| paint / bare | peak / bare |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        for label, _, _ in programs:
            m = {key: median(label, key) for key in keys}
            print("| %s | %.0f ms | %.0f ms | %.1f MiB | %.1f MiB | %.2f %% | %.0f /s | %s | %.2f | %.2f |" %
                  (label, m["shown"], m["paint"], m["peak"], m["steady"], m["idle"], m["wakeups"],
                   "%.0f ms" % m["click"] if m["click"] == m["click"] else "-", m["paint"] / floor["paint"],
                   m["peak"] / floor["peak"]))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
