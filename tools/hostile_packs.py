#!/usr/bin/env python3
"""Writes every kind of hostile pack and runs `talvo check` (or the command the kind names) on each.

Each run must end with exit 0 or 1 and a message, in under 5 s and 300 MB. As root the runs are
made as the user nobody, so folders without permissions mean what they mean for a learner; the
program is copied into the work folder first, so nobody reaches it wherever the build is (a clone
in a folder only its owner may enter, as `mktemp -d` makes).

    tools/hostile_packs.py build/debug/talvo [WORK_FOLDER]

Prints one line per kind (exit, seconds, peak MB, the first problem) and exits 1 if any failed.
"""

import json
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VOICE = os.path.join(ROOT, "tests/platform/audio/data/the_cat")
LIMIT_SECONDS = 5
LIMIT_MB = 300

GOOD_SCENE = {"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}],
                         "children": [{"name": "Label", "components": [{"type": "Text", "text": "hi"}]}]}]}
GOOD_FLOW = {"type": "ScriptableFlow", "id": "flow", "gameCategory": "math", "gameFlowIndex": 1,
             "nameOfScenesInFlow": ["S"]}


def png(width, height):
    """A real 1 x 1 PNG whose header claims width x height (the decoder checks no CRC first)."""
    raw = b"\x00\xff\x00\x00\xff"
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)
    body = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    return body[:16] + struct.pack(">II", width, height) + body[24:]


class Pack:
    def __init__(self, root):
        self.root = root

    def path(self, rel):
        return os.path.join(self.root, rel)

    def write(self, rel, data):
        full = self.path(rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        if os.path.lexists(full):
            if os.path.isdir(full) and not os.path.islink(full):
                shutil.rmtree(full)
            else:
                os.remove(full)
        mode = "wb" if isinstance(data, bytes) else "w"
        with open(full, mode) as out:
            out.write(data if isinstance(data, (bytes, str)) else json.dumps(data))

    def good(self):
        self.write("pack.json", {"name": "hostile", "version": "1", "buildList": ["S"], "firstScene": "S"})
        self.write("scenes/S.json", GOOD_SCENE)
        self.write("records/flow.json", GOOD_FLOW)

    def replace(self, rel, make):
        full = self.path(rel)
        if os.path.lexists(full):
            os.remove(full)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        make(full)

    def record(self, data):
        self.write("records/hostile.json", data)

    def scene(self, data):
        self.write("scenes/S.json", data)


def deep(depth):
    return "[" * depth + "]" * depth


def nested_nodes(depth):
    # Written as text: Python's own JSON writer recurses too deep for this.
    return '{"nodes": [' + '{"name": "n", "children": [' * depth + '{"name": "leaf"}' + "]}" * depth + "]}"


def template_chain(pack, count):
    """`count` templates, each instancing the next, and a scene using the first."""
    for i in range(count):
        node = {"name": "T%d" % i}
        if i + 1 < count:
            node["children"] = [{"template": "c/t%d" % (i + 1)}]
        pack.write("templates/c/t%d.json" % i, node)
    pack.scene({"nodes": [{"template": "c/t0"}]})


def items(count):
    return "[" + ",".join(["0"] * count) + "]"


def keys(count):
    return "{" + ",".join('"k%d":0' % i for i in range(count)) + "}"


def few_descriptors():
    """As `ulimit -n 6`."""
    resource.setrlimit(resource.RLIMIT_NOFILE, (6, 6))


def new_record(talvo, folder):
    return [talvo, "new", "TalvoData/Game Flow", "linked/made", "--pack", folder]


def kinds(outside):
    """(name, function(pack)) for every kind; each starts from a good pack unless it says otherwise."""
    voice_ogg = open(VOICE + ".ogg", "rb").read()
    voice_wav = open(VOICE + ".wav", "rb").read()
    secret = os.path.join(outside, "secret.json")
    table = lambda extra: dict({"type": "TableRow", "id": "row"}, **extra)
    cheer = lambda extra: dict({"type": "ScriptableCongratulations", "id": "cheer"}, **extra)
    return [
        ("empty folder", lambda p: [os.remove(p.path(f)) for f in ("pack.json", "scenes/S.json", "records/flow.json")]),
        ("no pack.json", lambda p: os.remove(p.path("pack.json"))),
        ("empty pack.json", lambda p: p.write("pack.json", "")),
        ("pack.json no JSON", lambda p: p.write("pack.json", "name = hostile")),
        ("pack.json an array", lambda p: p.write("pack.json", "[]")),
        ("pack.json a folder", lambda p: p.replace("pack.json", os.mkdir)),
        ("pack.json a FIFO", lambda p: p.replace("pack.json", os.mkfifo)),
        ("pack.json a link out", lambda p: p.replace("pack.json", lambda f: os.symlink(secret, f))),
        ("pack.json a link loop", lambda p: p.replace("pack.json", lambda f: os.symlink(f, f))),
        ("pack.json a dangling link", lambda p: p.replace("pack.json", lambda f: os.symlink("/nonexistent/x", f))),
        ("unterminated 5 MB string", lambda p: p.write("pack.json", '{"name": "' + "a" * 5000000)),
        ("nesting 100000 deep", lambda p: p.write("pack.json", deep(100000))),
        ("number 1e400", lambda p: p.write("pack.json", '{"name": 1e400}')),
        ("duplicate keys", lambda p: p.write("pack.json", '{"name": "a", "name": "b", "buildList": ["S"], "firstScene": "S"}')),
        ("bytes that are no UTF-8", lambda p: p.write("pack.json", b'{"name": "\xff\xfe"}')),
        ("a NUL byte", lambda p: p.write("pack.json", b'{"name": "a\x00b"}')),
        ("pack folder unreadable", lambda p: os.chmod(p.root, 0)),
        ("records folder unreadable", lambda p: os.chmod(p.path("records"), 0)),
        ("templates folder unreadable", lambda p: (p.write("templates/t/a.json", {"name": "T"}),
                                                   p.scene({"nodes": [{"template": "t/a"}]}),
                                                   os.chmod(p.path("templates/t"), 0))),
        ("a record unreadable", lambda p: os.chmod(p.path("records/flow.json"), 0)),
        ("records a file", lambda p: (shutil.rmtree(p.path("records")), p.write("records", "x"))),
        ("a record a link out", lambda p: p.replace("records/secret.json", lambda f: os.symlink(secret, f))),
        ("records folder a link out", lambda p: (shutil.rmtree(p.path("records")), os.symlink(outside, p.path("records")))),
        ("a scene a link out", lambda p: p.replace("scenes/T.json", lambda f: os.symlink(secret, f))),
        ("a template a link out", lambda p: p.replace("templates/t.json", lambda f: os.symlink(secret, f))),
        ("a record a FIFO", lambda p: p.replace("records/pipe.json", os.mkfifo)),
        ("a record a folder", lambda p: os.makedirs(p.path("records/folder.json"))),
        ("a folder link loop", lambda p: os.symlink(p.path("records"), p.path("records/loop"))),
        ("a 1 GB sparse record", lambda p: open(p.path("records/big.json"), "wb").truncate(1 << 30)),
        ("unknown record type", lambda p: p.record({"type": "Nothing", "id": "x"})),
        ("record without id", lambda p: p.record({"type": "ScriptableFlow"})),
        ("duplicate ids", lambda p: p.record(dict(GOOD_FLOW))),
        ("an int of 1e308", lambda p: p.record(dict(GOOD_FLOW, id="x", gameFlowIndex=1e308))),
        ("an int of 2^32", lambda p: p.record(dict(GOOD_FLOW, id="x", gameFlowIndex=4294967296))),
        ("an 8 MB text", lambda p: p.record(dict(GOOD_FLOW, id="x", gameCategory="a" * 8000000))),
        ("an unknown field", lambda p: p.record(table({"rowSprite": None, "nothing": "x"}))),
        ("a font size of 1e30", lambda p: p.scene({"nodes": [{"name": "A", "components": [{"type": "Text", "text": "x", "fontSize": 1e30}]}]})),
        ("a rect of 1e308", lambda p: p.scene({"nodes": [{"name": "A", "rect": {"size": [1e308, 1e308]}}]})),
        ("an 8 MB label", lambda p: p.scene({"nodes": [{"name": "A", "components": [{"type": "Text", "text": "word " * 1600000}]}]})),
        ("nodes 10000 deep", lambda p: p.scene(nested_nodes(10000))),
        ("100000 nodes", lambda p: p.scene({"nodes": [{"name": "n%d" % i} for i in range(100000)]})),
        ("a template that holds itself", lambda p: (p.write("templates/loop.json", {"name": "L", "children": [{"template": "loop"}]}),
                                                    p.scene({"nodes": [{"template": "loop"}]}))),
        ("an unknown component", lambda p: p.scene({"nodes": [{"name": "A", "components": [{"type": "Nothing"}]}]})),
        ("a binding to no method", lambda p: p.scene({"nodes": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "/A", "component": "Button", "method": "Explode"}]}]}]})),
        ("a picture claiming 16000 x 16000", lambda p: (p.write("images/huge.png", png(16000, 16000)), p.record(table({"rowSprite": "images/huge.png"})))),
        ("a truncated PNG", lambda p: (p.write("images/cut.png", png(1, 1)[:40]), p.record(table({"rowSprite": "images/cut.png"})))),
        ("a truncated OGG", lambda p: (p.write("audio/cut.ogg", voice_ogg[: len(voice_ogg) * 2 // 3]), p.record(cheer({"congratulatoryVO": "audio/cut.ogg"})))),
        ("a truncated WAV", lambda p: (p.write("audio/cut.wav", voice_wav[: len(voice_wav) // 2]), p.record(cheer({"congratulatoryVO": "audio/cut.wav"})))),
        ("a text file as a picture", lambda p: (p.write("images/text.png", "hello"), p.record(table({"rowSprite": "images/text.png"})))),
        ("a picture path with ..", lambda p: p.record(table({"rowSprite": "../../etc/passwd"}))),
        ("an absolute sound path", lambda p: p.record(cheer({"congratulatoryVO": "/etc/passwd"}))),
        ("a picture a link out", lambda p: (p.replace("images/link.png", lambda f: os.symlink(secret, f)), p.record(table({"rowSprite": "images/link.png"})))),
        ("an empty sound", lambda p: (p.write("audio/empty.ogg", b""), p.record(cheer({"congratulatoryVO": "audio/empty.ogg"})))),
        ("picture borders past every size", lambda p: (p.write("images/b.png", open(os.path.join(ROOT, "content/demo/images/ui/cover.png"), "rb").read()), p.write("pack.json", '{"name": "h", "buildList": ["S"], "firstScene": "S", "sprites": {"images/b.png": {"border": [-9223372036854775808, 1e300, 18446744073709551615, 2147483648]}}}'))),
        ("templates a file", lambda p: (p.write("templates", "x"), p.scene({"nodes": [{"template": "t"}]}))),
        ("templates unreadable as a whole", lambda p: (p.write("templates/t.json", {"name": "T"}),
                                                       p.scene({"nodes": [{"template": "t"}]}),
                                                       os.chmod(p.path("templates"), 0))),
        ("scenes unreadable as a whole", lambda p: os.chmod(p.path("scenes"), 0)),
        ("6 file descriptors", lambda p: (p.write("templates/t.json", {"name": "T"}),
                                          p.scene({"nodes": [{"template": "t"}]})), {"prepare": few_descriptors}),
        ("a template chain 2000 deep", lambda p: template_chain(p, 2000)),
        ("a template chain 20000 deep", lambda p: template_chain(p, 20000)),
        ("templates doubling 30 times", lambda p: ([p.write("templates/d%d.json" % i, {"name": "D", "children": [{"template": "d%d" % (i + 1)}] * 2}) for i in range(30)],
                                                    p.write("templates/d30.json", {"name": "D"}),
                                                    p.scene({"nodes": [{"template": "d0"}]}))),
        ("a 5 M item array", lambda p: p.write("records/big.json", items(5000000))),
        ("a 1 M item array", lambda p: p.write("records/big.json", items(1000000))),
        ("1 M keys", lambda p: p.write("records/big.json", keys(1000000))),
        ("300 k keys", lambda p: p.write("records/big.json", keys(300000))),
        ("12 scenes of 90 k values", lambda p: [p.write("scenes/r%02d.json" % i, '{"nodes": [], "x": [' + ",".join([items(9999)] * 9) + "]}") for i in range(12)]),
        ("1000 templates of 5000 nodes", lambda p: (p.write("templates/big.json", {"name": "B", "children": [{"name": "n"}] * 4998}),
                                                    [p.write("templates/u%d.json" % i, {"name": "U", "children": [{"template": "big"}]}) for i in range(1000)])),
        ("a node name with a line break", lambda p: p.scene({"nodes": [{"name": "Start\nButton"}]})),
        ("talvo new through a linked folder", lambda p: os.symlink(outside, p.path("records/linked")),
         {"command": new_record, "spared": os.path.join(outside, "made.json")}),
        ("picture settings for a link out", lambda p: (p.replace("images/link.png", lambda f: os.symlink(secret, f)), p.write("pack.json", {"name": "h", "buildList": ["S"], "firstScene": "S", "sprites": {"images/link.png": {"border": [1, 1, 1, 1]}, "../x.png": {"border": [1, 1, 1, 1]}}}))),
    ]


def as_nobody():
    if os.geteuid() == 0:
        os.setgid(65534)
        os.setuid(65534)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="talvo_hostile_")
    os.makedirs(work, exist_ok=True)
    os.chmod(work, 0o755)
    # The build may sit where nobody can enter; the copy sits beside the packs nobody reads.
    talvo = os.path.join(work, "talvo")
    shutil.copy(os.path.abspath(sys.argv[1]), talvo)
    os.chmod(talvo, 0o755)
    probe = subprocess.run([talvo, "--help"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           preexec_fn=as_nobody)
    if probe.returncode != 0:
        print("the user nobody cannot run %s: give a work folder nobody may enter" % talvo)
        return 2
    outside = os.path.join(work, "outside")
    os.makedirs(outside, exist_ok=True)
    with open(os.path.join(outside, "secret.json"), "w") as f:
        json.dump(dict(GOOD_FLOW, id="secret"), f)
    failures = 0
    all_kinds = kinds(outside)
    for number, (name, spoil, *extra) in enumerate(all_kinds, 1):
        options = extra[0] if extra else {}
        folder = os.path.join(work, "pack%02d" % number)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        pack = Pack(folder)
        pack.good()
        spoil(pack)
        for dirpath, dirnames, filenames in os.walk(folder):
            for d in dirnames:
                full = os.path.join(dirpath, d)
                if not os.path.islink(full) and os.stat(full).st_mode & 0o777:
                    os.chmod(full, 0o755)
        command = options.get("command", lambda talvo, folder: [talvo, "check", folder])(talvo, folder)
        code, seconds, peak, out = measure(command, options.get("prepare"))
        lines = [l for l in out.splitlines() if l.strip()]
        first = next((l for l in lines if ": error: " in l or ": warning: " in l), lines[-1] if lines else "")
        ok = code in (0, 1) and seconds < LIMIT_SECONDS and peak < LIMIT_MB and bool(lines)
        if "spared" in options and os.path.lexists(options["spared"]):
            ok = False
            first = "wrote " + options["spared"]
        failures += not ok
        print("%s %2d %-34s exit %s %5.2f s %4d MB  %s" % ("ok  " if ok else "FAIL", number, name, code, seconds,
                                                          peak, first[:150]))
        restore(folder)
    print("%d kinds, %d failed" % (len(all_kinds), failures))
    if len(sys.argv) <= 2:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


def measure(command, prepare=None):
    """Exit code, seconds, peak resident MB and output of one run of talvo."""
    fd, report = tempfile.mkstemp(prefix="talvo_hostile_time_")
    os.close(fd)
    os.chmod(report, 0o666)
    start = time.monotonic()
    def start_child():
        as_nobody()
        if prepare:
            prepare()

    proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report] + command,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, preexec_fn=start_child)
    try:
        out, _ = proc.communicate(timeout=LIMIT_SECONDS * 4)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, _ = proc.communicate()
    seconds = time.monotonic() - start
    with open(report) as f:
        numbers = [l for l in f.read().split() if l.isdigit()]
    os.remove(report)
    peak = int(numbers[-1]) // 1024 if numbers else 0
    return proc.returncode, seconds, peak, out.decode("utf-8", "replace")


def restore(folder):
    """Gives back the permissions a kind took away, so the folder can be removed."""
    os.chmod(folder, 0o755)
    for dirpath, dirnames, filenames in os.walk(folder):
        for name in dirnames + filenames:
            full = os.path.join(dirpath, name)
            if not os.path.islink(full):
                os.chmod(full, 0o755)


if __name__ == "__main__":
    sys.exit(main())
