#!/usr/bin/python3
"""How start-up, memory and `talvo check` grow when the demo pack is ten times larger.

Makes a pack of N copies of the demo pack's content in a temporary folder (never in the tree):
every record, and every picture and sound a record names, is copied under a new name
(records/cK/..., images/cK/..., audio/cK/...) with its references to records and files turned
to the copy's; each topic screen is copied ("MathSelectionScreen 2" ...) with cards for the copied
topics, and a "more topics" card leads from each topic screen to the next one, so every copy is
reachable from the menus. The activity scenes keep their names (the game tells them apart by
name): each content list in them holds its holders and then the copies' holders.

Then, for 1x and Nx, interleaved round by round (medians):
  headless   `talvo play --frames 1` with SDL's offscreen driver: wall time to the end of its
             first frame, and peak RSS
  window     under a private Xvfb, the first paint by X damage events (tools/bench_first_paint.py),
             window shown, peak and steady RSS
  check      wall time of `talvo check`
and prints the growth of Nx over 1x.

Needs what tools/bench_first_paint.py needs for the window figures (--no-window skips them). Not
part of the test run: the figures depend on the machine and its load.

usage: tools/bench_pack_growth.py [--talvo BUILD/talvo] [--copies 10] [--rounds 5] [--keep DIR]
       tools/bench_pack_growth.py --make-only DIR [--copies 10]
"""

import argparse
import copy
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEMO = os.path.join(ROOT, "content", "demo")
TOPIC_SCREENS = {"math": "MathSelectionScreen", "science": "ScienceSelectionScreen",
                 "english": "EnglishSelectionScreen"}


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        os.remove(path)  # a link into the demo pack: never write through it
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, ensure_ascii=False)
        f.write("\n")


def link_or_copy(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    try:
        os.link(src, dst)
    except OSError:
        shutil.copyfile(src, dst)


def asset_copy_path(path, tag):
    top, _, rest = path.partition("/")
    return "%s/%s/%s" % (top, tag, rest)


def rewrite(value, ids, assets, tag, used):
    """The value with record ids and asset paths turned to copy `tag`'s."""
    if isinstance(value, str):
        if value in ids:
            return tag + "/" + value
        if value in assets:
            used.add(value)
            return asset_copy_path(value, tag)
        return value
    if isinstance(value, list):
        return [rewrite(v, ids, assets, tag, used) for v in value]
    if isinstance(value, dict):
        return {k: rewrite(v, ids, assets, tag, used) for k, v in value.items()}
    return value


def extend_lists(value, ids, tags):
    """Each list of record ids in a scene, followed by the same list in every copy."""
    if isinstance(value, list):
        if value and all(isinstance(v, str) and v in ids for v in value):
            return value + [t + "/" + v for t in tags for v in value]
        return [extend_lists(v, ids, tags) for v in value]
    if isinstance(value, dict):
        return {k: extend_lists(v, ids, tags) for k, v in value.items()}
    return value


def find_cards(scene):
    for top in scene["nodes"]:
        for child in top.get("children", []):
            if child.get("name", "").startswith("TopicCard"):
                yield child


def card_flow(card):
    for comp in card.get("components", []):
        for call in comp.get("onClick", []):
            if call.get("method") == "SetScriptableFlow":
                return call
    return None


def retitle(card, suffix):
    for child in card.get("children", []):
        for comp in child.get("components", []):
            if comp.get("type") == "Text":
                comp["text"] = comp["text"] + suffix


MORE_VOICE = "audio/vo/more_topics.ogg"


def more_card(scene, target_flow):
    """A card like the last topic card, in the navigation bar's free middle, to the next screen."""
    cards = list(find_cards(scene))
    card = copy.deepcopy(cards[-1])
    card["name"] = "MoreTopics"
    card["rect"] = {"position": [0, 450], "size": [380, 120]}
    card_flow(card)["arg"] = {"record": target_flow}
    card["components"] = [c for c in card["components"] if c.get("type") != "SpeakOnFocus"]
    card["components"].append({"type": "SpeakOnFocus", "clip": MORE_VOICE})
    card["children"] = [c for c in card["children"] if c.get("name") == "Title"]
    title = card["children"][0]
    title["rect"] = {"position": [0, 0], "size": [340, 100]}
    for comp in title["components"]:
        if comp.get("type") == "Text":
            comp["text"] = "More topics"
    for node in scene["nodes"]:
        if any(c is cards[-1] for c in node.get("children", [])):
            node["children"].append(card)


def make_pack(dst, copies):
    """Writes the pack of `copies` copies of the demo content to `dst`; returns its file count."""
    if os.path.exists(dst):
        shutil.rmtree(dst)
    shutil.copytree(DEMO, dst, copy_function=link_or_copy)
    records = {}
    for base, _, files in os.walk(os.path.join(DEMO, "records")):
        for name in files:
            if name.endswith(".json"):
                path = os.path.join(base, name)
                records[os.path.relpath(path, os.path.join(DEMO, "records"))] = read_json(path)
    ids = {r["id"] for r in records.values()}
    assets = set()
    for folder in ("images", "audio"):
        for base, _, files in os.walk(os.path.join(DEMO, folder)):
            for name in files:
                assets.add(os.path.relpath(os.path.join(base, name), DEMO))
    tags = ["c%d" % k for k in range(2, copies + 1)]
    flows = [r for r in records.values() if r["type"] == "ScriptableFlow"]

    for k, tag in enumerate(tags, 2):
        used = set()
        for rel, record in records.items():
            out = rewrite(record, ids, assets, tag, used)
            out["id"] = tag + "/" + record["id"]
            if out["type"] == "ScriptableFlow":
                out["title"] = "%s %d" % (record["title"], k)
            write_json(os.path.join(dst, "records", tag, rel), out)
        for path in used:
            link_or_copy(os.path.join(DEMO, path), os.path.join(dst, asset_copy_path(path, tag)))

    # The activity scenes' content lists reach the copies' holders too.
    topic_names = set(TOPIC_SCREENS.values())
    scene_dir = os.path.join(dst, "scenes")
    for name in os.listdir(scene_dir):
        path = os.path.join(scene_dir, name)
        scene = read_json(path)
        if scene["scene"] in topic_names:
            continue
        write_json(path, extend_lists(scene, ids, tags))

    # Topic screens: one per copy, each with a card to the next (the last leads back to the first).
    sys.path.insert(0, HERE)
    import make_sounds
    make_sounds.speak_all([("More topics", os.path.join(dst, MORE_VOICE))])
    pack = read_json(os.path.join(dst, "pack.json"))
    for category, screen in TOPIC_SCREENS.items():
        original = read_json(os.path.join(scene_dir, screen + ".json"))
        names = [screen] + ["%s %d" % (screen, k) for k in range(2, copies + 1)]
        gameFlowIndex = next((f["gameFlowIndex"] for f in flows if f["gameCategory"] == category), 1)
        for k, name in enumerate(names, 1):
            tag = "" if k == 1 else "c%d/" % k
            scene = copy.deepcopy(original)
            scene["scene"] = name
            if k > 1:
                for card in find_cards(scene):
                    call = card_flow(card)
                    call["arg"] = {"record": tag + call["arg"]["record"]}
                    retitle(card, " %d" % k)
            more = "flows/more_%s_%d" % (category, k)
            write_json(os.path.join(dst, "records", more + ".json"),
                       {"type": "ScriptableFlow", "id": more, "title": "More topics",
                        "gameCategory": category, "gameFlowIndex": gameFlowIndex,
                        "nameOfScenesInFlow": [names[k % len(names)]]})
            more_card(scene, more)
            write_json(os.path.join(scene_dir, name + ".json"), scene)
            if name not in pack["buildList"]:
                pack["buildList"].append(name)
    write_json(os.path.join(dst, "pack.json"), pack)
    return sum(len(files) for _, _, files in os.walk(dst))


def headless_start(talvo, pack):
    """Wall seconds of `talvo play --frames 1` and its peak RSS in MiB (from its own rusage)."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    env.pop("DISPLAY", None)
    started = time.monotonic()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execve(talvo, [talvo, "play", pack, "--frames", "1"], env)
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("talvo play failed on %s" % pack)
    return wall * 1000, usage.ru_maxrss / 1024.0


def check_time(talvo, pack):
    started = time.monotonic()
    result = subprocess.run([talvo, "check", pack], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = (time.monotonic() - started) * 1000
    if result.returncode != 0:
        sys.exit("talvo check found errors in %s:\n%s" % (pack, result.stdout[-2000:]))
    return wall


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--talvo", default=os.path.join(ROOT, "build/release/talvo"))
    parser.add_argument("--copies", type=int, default=10)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after first paint before steady RSS")
    parser.add_argument("--no-window", action="store_true", help="headless and check figures only")
    parser.add_argument("--keep", help="write the large pack here and keep it")
    parser.add_argument("--make-only", metavar="DIR", help="only write the large pack to DIR")
    args = parser.parse_args()
    if args.make_only:
        count = make_pack(args.make_only, args.copies)
        print("%s: %d files, %d copies of the demo pack's content" % (args.make_only, count, args.copies))
        return
    if not os.path.exists(args.talvo):
        args.talvo = os.path.join(ROOT, "build/debug/talvo")

    scratch = tempfile.mkdtemp(prefix="talvo_growth_")
    big = args.keep or os.path.join(scratch, "pack")
    try:
        count = make_pack(big, args.copies)
        packs = [("1x", DEMO), ("%dx" % args.copies, big)]
        print("%s: %d files" % (big, count), file=sys.stderr)
        window = None
        if not args.no_window:
            sys.path.insert(0, HERE)
            import bench_first_paint as window
            from Xlib import display as xdisplay
            server, name = window.start_xvfb()
            disp = xdisplay.Display(name)
            disp.damage_query_version()
            env = dict(os.environ, DISPLAY=name, SDL_AUDIODRIVER="dummy")
        results = {label: {} for label, _ in packs}
        try:
            for round_ in range(args.rounds):
                for label, pack in packs:
                    r = results[label]
                    ms, peak = headless_start(args.talvo, pack)
                    r.setdefault("headless", []).append(ms)
                    r.setdefault("headless peak", []).append(peak)
                    r.setdefault("check", []).append(check_time(args.talvo, pack))
                    if window:
                        m = window.measure([args.talvo, "play", pack], env, disp, args.settle, 0.2)
                        for key, value in (("shown", m["shown"]), ("paint", m["paint"]), ("peak", m["peak"]),
                                           ("steady", m["steady"])):
                            r.setdefault(key, []).append(value)
                print("round %d of %d done" % (round_ + 1, args.rounds), file=sys.stderr)
        finally:
            if window:
                server.terminate()
                server.wait()

        def median(label, key):
            values = [v for v in results[label][key] if v == v]
            return statistics.median(values) if values else float("nan")

        rows = [("headless start to first frame", "headless", "ms"), ("headless peak RSS", "headless peak", "MiB"),
                ("talvo check", "check", "ms")]
        if window:
            rows += [("window shown (Xvfb)", "shown", "ms"), ("first paint (Xvfb)", "paint", "ms"),
                     ("peak RSS (Xvfb)", "peak", "MiB"), ("steady RSS (Xvfb)", "steady", "MiB")]
        small, large = packs[0][0], packs[1][0]
        print("medians of %d interleaved rounds, %s" % (args.rounds, args.talvo))
        print("| figure | %s | %s | growth |" % (small, large))
        print("|---|---|---|---|")
        for title, key, unit in rows:
            a, b = median(small, key), median(large, key)
            print("| %s | %.1f %s | %.1f %s | %+.0f %% |" % (title, a, unit, b, unit, (b / a - 1) * 100))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
