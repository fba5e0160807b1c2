#!/usr/bin/env python3
"""What the game's C++ types say, read from `talvo schema` (the one source of that knowledge).

The pack tools ask this module instead of restating C++ tables: which content list and holder a
manager plays for a category, flow index and repeat counter (its selection table), which scene's
end also moves another scene on, and what record types a manager's lists hold.

The talvo program is found through $TALVO, else build/debug/talvo or build/release/talvo.
"""
import functools
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def program():
    candidates = [os.environ.get("TALVO", "")] + [
        os.path.join(ROOT, "build", b, "talvo") for b in ("debug", "release")]
    for path in candidates:
        if path and os.access(path, os.X_OK):
            return path
    sys.exit("talvo_schema: no talvo program (build it, or set TALVO=/path/to/talvo)")


@functools.lru_cache(maxsize=None)
def schema():
    out = subprocess.run([program(), "schema"], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def selection(manager):
    """The manager's selection rows, in table order."""
    return schema()["components"][manager]["tables"].get("selection", [])


def pick(manager, category, flow_index, counter):
    """(content list, holder position or None for the whole list, instruction handed over) for
    one appearance (position 0 for a field that holds one holder); (None, None, False) when the manager has no content for the category. The
    rule is the game's: the category's row for the flow index, else its row for any index."""
    rows = [r for r in selection(manager) if r["category"] == category]
    row = next((r for r in rows if r["flowIndex"] == str(flow_index)), None)
    row = row or next((r for r in rows if r["flowIndex"] == "any"), None)
    if row is None:
        return (None, None, False)
    at = {"repeatCounter": counter, "first": 0, "wholeList": None, "single": 0}[row["holderAt"]]
    return (row["list"], at, row["instruction"] == "handOver")


def activity_scenes():
    """The flow controller's own activity scene names, in its order."""
    return [row["scene"] for row in schema()["components"]["GameManager"]["tables"]["activityScenes"]]


def end_raises():
    """Scene -> the other scene whose repeat counter also rises when it is left."""
    out = {}
    for component in schema()["components"].values():
        for row in component["tables"].get("endRaises", []):
            out[row["scene"]] = row["raises"]
    return out


def comparison_words():
    """What the comparison buttons answer for the symbols they show ("<" -> "lessThan")."""
    return schema()["comparisonWords"]


def field(type_name, name, kind="components"):
    for f in schema()[kind][type_name]["fields"]:
        if f["name"] == name:
            return f
    return None


def lists_of(manager):
    """manager -> (holder type or None when its lists hold the questions, holder field, question
    type), from the record types its content lists hold."""
    rows = selection(manager)
    lst = field(manager, rows[0]["list"])
    element = lst["element"]["type"]
    if rows[0]["holderAt"] == "wholeList":
        return (None, None, element)
    for f in schema()["records"][element]["fields"]:
        if f["kind"] == "list" and f["element"]["kind"] == "record":
            return (element, f["name"], f["element"]["type"])
    return (element, None, None)
