#!/usr/bin/env python3
"""What a family generator (tools/pack_<family>.py) writes into the pack, each kind in the
family's own folders, so that regenerating one family touches no other family's files:

  Records   its content records ({"type", "id", fields}), under records/
  Voices    its voice lines (espeak-ng + oggenc through make_sounds.py), in one folder
  Flows     its own flows: their records, the titles their topic cards speak, the cards
  draw      its pictures (ImageMagick through draw_pictures.py), in one folder
  write_scenes  its scenes and templates, with the scene names on pack.json's build list

Records, Voices and draw first drop the family's files in their folder that left the design
(drop_stale); the outputs are byte-reproducible like the rest of the pack.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_pictures  # noqa: E402
import make_sounds  # noqa: E402
from scene_scaffold import write_json  # noqa: E402


def drop_stale(folder, keep):
    """Removes the files below folder whose paths are not in keep."""
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if path not in keep:
                os.remove(path)


class Voices:
    """A family's voice lines: id -> text, each spoken into folder/<id>.ogg."""

    def __init__(self, owner, folder, lines=None):
        self.owner = owner      # the generator's name, for its error lines
        self.folder = folder    # inside the pack, ending in "/"
        self.lines = {}
        for vid, text in (lines or {}).items():
            self.say(vid, text)

    def say(self, vid, text):
        """The clip's path inside the pack; one id never speaks two texts."""
        if self.lines.get(vid, text) != text:
            sys.exit(f"{self.owner}: voice {vid} used for two texts")
        self.lines[vid] = text
        return self.path(vid)

    def path(self, vid):
        return self.folder + vid + ".ogg"

    def __len__(self):
        return len(self.lines)

    def speak(self, pack, keep=()):
        """Speaks every line; keep: more files of the folder (inside the pack) that stay."""
        lines = [(text, os.path.join(pack, self.path(vid))) for vid, text in sorted(self.lines.items())]
        drop_stale(os.path.join(pack, self.folder),
                   {ogg for _, ogg in lines} | {os.path.join(pack, k) for k in keep})
        make_sounds.speak_all(lines)
        return len(lines)


class Records:
    """A family's content records, in write order; folder: the records/ subfolder it owns."""

    def __init__(self, owner, folder, prefix=""):
        self.owner = owner
        self.folder = folder
        self.prefix = prefix    # put before every id given to add()
        self.items = []

    def add(self, rtype, rid, **fields):
        """Adds a record and gives its id, for other records to refer to."""
        rec = {"type": rtype, "id": self.prefix + rid}
        rec.update(fields)
        return self.put(rec)

    def put(self, rec):
        """Adds a whole record, its id as it stands (outside the family's prefix)."""
        self.items.append(rec)
        return rec["id"]

    def __len__(self):
        return len(self.items)

    def write(self, pack):
        ids = [r["id"] for r in self.items]
        if len(ids) != len(set(ids)):
            sys.exit(f"{self.owner}: two records share an id")
        root = os.path.join(pack, "records")
        paths = [os.path.join(root, r["id"] + ".json") for r in self.items]
        drop_stale(os.path.join(root, self.folder), set(paths))
        for path, r in zip(paths, self.items):
            write_json(path, r)


class Flows:
    """A family's own flows (dicts of id, title, gameCategory, gameFlowIndex and
    nameOfScenesInFlow): a ScriptableFlow record each at "flows/<id>", the title its topic card
    speaks (the family's voice line "t_<id>") and the cards of the topic screens.
    picture(flow): the card's picture path."""

    def __init__(self, flows, records, voices, picture):
        self.flows = flows
        self.voices = voices
        self.picture = picture
        for f in flows:
            records.put({"type": "ScriptableFlow", "id": "flows/" + f["id"], "title": f["title"],
                         "gameCategory": f["gameCategory"], "gameFlowIndex": f["gameFlowIndex"],
                         "nameOfScenesInFlow": f["nameOfScenesInFlow"]})
            voices.say("t_" + f["id"], f["title"])

    def topic_cards(self, category):
        """The topic screen cards of the flows in category (build_pack.py reads them)."""
        return [{"flow": "flows/" + f["id"], "title": f["title"], "picture": self.picture(f),
                 "voice": self.voices.path("t_" + f["id"])}
                for f in self.flows if f["gameCategory"] == category]


def draw(pack, folder, pictures):
    """pictures: path inside the pack -> (size, MVG) or (size, MVG, base); all below folder."""
    jobs = [(os.path.join(pack, path),) + tuple(spec) for path, spec in pictures.items()]
    drop_stale(os.path.join(pack, folder), {job[0] for job in jobs})
    draw_pictures.draw_all(jobs)
    return len(jobs)


def write_scenes(pack, scenes, templates=None):
    """Writes the templates (resource path -> function) and scenes, and puts the scenes' names
    on pack.json's build list where they are missing (build_pack.py writes the whole list)."""
    for path, make in (templates or {}).items():
        write_json(os.path.join(pack, "templates", path + ".json"), make())
    for s in scenes:
        write_json(os.path.join(pack, "scenes", s["scene"] + ".json"), s)
    path = os.path.join(pack, "pack.json")
    with open(path) as f:
        manifest = json.load(f)
    for s in scenes:
        if s["scene"] not in manifest["buildList"]:
            manifest["buildList"].append(s["scene"])
    write_json(path, manifest)
    return len(scenes)
