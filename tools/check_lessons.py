#!/usr/bin/env python3
"""Checks the lesson design and works out what every scene appearance plays.

The activities choose their content list by category and flow index and their holder by the
scene's repeat counter; their selection tables come from `talvo schema` (tools/talvo_schema.py),
so that a design mistake (a flow index that falls through to the wrong list, a second appearance
without a second holder) shows up before any record is written. Run on its own it checks
tools/lessons.json.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import talvo_schema  # noqa: E402

MC_SCENES = [
    "MCQuestionnaireThreeChoices", "MCQuestionnaireTwoChoices", "MCQuestionnaireFourChoices",
    "MCOneImageThreeChoices", "MCOneImageFourChoices", "MCOneImageThreeImageChoices",
    "MCOneImageTwoChoices", "MC1-Table-3-Choices", "MCQuestionnaireThreeImageChoices",
]
SPECIAL_INDEXES = {"science": {54, 63}, "english": {54, 64}, "math": {2, 23, 44}}
MAX_BUTTON_TEXT = 16


def norm(text):
    return text.lower().replace(" ", "")


def resolve_and_check(d):
    problems = []
    scene_manager = {m["scene"]: name for name, m in d["managers"].items()}
    voices, pictures, choices, holders = d["voices"], d["pictures"], d["choices"], d["holders"]
    used_holders = set()
    used_scenes = set()
    per_category = {}
    repeat_reaches_second = False
    raises = talvo_schema.end_raises()

    for flow in d["flows"]:
        cat, idx = flow["gameCategory"], flow["gameFlowIndex"]
        per_category.setdefault(cat, set()).add(idx)
        counters = {s: 0 for s in scene_manager}
        apps = []
        for pos, scene in enumerate(flow["nameOfScenesInFlow"]):
            manager = scene_manager.get(scene)
            if manager is None:
                if scene in d.get("familyScenes", []):
                    # Another family's generator checks its content; the position is kept so
                    # that appearances line up with the flow's scene list.
                    apps.append({"position": pos, "scene": scene, "family": True})
                else:
                    problems.append(f"{flow['id']}: scene {scene} has no manager in this design")
                continue
            used_scenes.add(scene)
            counter = counters[scene]
            lst, at, instr = talvo_schema.pick(manager, cat, idx, counter)
            app = {"position": pos, "scene": scene, "manager": manager, "repeatCounter": counter,
                   "contentList": lst, "holderIndex": at, "holder": None,
                   "instructionHandedOver": instr}
            if lst is None:
                problems.append(f"{flow['id']}[{pos}]: {manager} has no content for {cat}")
            elif at is None:  # the list holds the questions: all of them play
                app["holder"] = lst
            else:
                lists = d["contentLists"][manager]
                if lst not in lists:
                    problems.append(f"{flow['id']}[{pos}]: {manager}.{lst} is not authored")
                elif at >= len(lists[lst]):
                    problems.append(f"{flow['id']}[{pos}]: {manager}.{lst} has no holder {at}")
                else:
                    app["holder"] = lists[lst][at]
                    used_holders.add((manager, app["holder"]))
                    if at >= 1:
                        repeat_reaches_second = True
                    if instr and not holders[app["holder"]]["instruction"]:
                        problems.append(f"{flow['id']}[{pos}]: instruction handed over but "
                                        f"{app['holder']} has none")
            apps.append(app)
            # Leaving the scene: some scenes also move another scene on.
            if scene in raises:
                counters[raises[scene]] += 1
            counters[scene] += 1
        flow["appearances"] = apps

    for cat, need in SPECIAL_INDEXES.items():
        flows_here = [f for f in d["flows"] if f["gameCategory"] == cat]
        if len(flows_here) < 2:
            problems.append(f"category {cat} has fewer than two flows")
        missing = need - per_category.get(cat, set())
        if missing:
            problems.append(f"category {cat} does not reach flow indexes {sorted(missing)}")
    for s in MC_SCENES:
        if s not in used_scenes:
            problems.append(f"scene {s} is used by no flow")
    if not repeat_reaches_second:
        problems.append("no flow repeats a scene so that it plays a second holder")

    for manager, lists in d["contentLists"].items():
        for lst, hids in lists.items():
            for hid in hids:
                if hid not in holders:
                    problems.append(f"{manager}.{lst}: unknown holder {hid}")
                elif (manager, hid) not in used_holders:
                    problems.append(f"{manager}.{lst}: holder {hid} is reached by no flow")

    def need_voice(where, vid):
        if vid not in voices:
            problems.append(f"{where}: unknown voice {vid}")

    def need_picture(where, pid):
        if pid not in pictures:
            problems.append(f"{where}: unknown picture {pid}")

    for cid, c in choices.items():
        need_voice(cid, c["voice"])
        if c["picture"]:
            need_picture(cid, c["picture"])
        if len(c["item"]) > MAX_BUTTON_TEXT:
            problems.append(f"{cid}: button text too long for a big button")

    for hid, h in holders.items():
        manager = h["manager"]
        if h["instruction"]:
            need_voice(hid, h["instruction"])
        if "table" in h:
            t = h["table"]
            need_picture(hid, t["tableImage"])
            for r in t["tableRows"]:
                need_picture(hid, r["rowSprite"])
        for qq in h["questions"]:
            where = qq["id"]
            need_voice(where, qq["questionVO"])
            if manager.startswith("MC1Image") or manager in ("MCOneImageTwoChoicesGM",
                                                            "MC1Table3ChoicesGM"):
                if not qq["picture"]:
                    problems.append(f"{where}: a one-picture question needs its picture")
                else:
                    need_picture(where, qq["picture"])
            if manager == "MC1Image3ImageChoicesGM":
                for cid in qq["choices"]:
                    if not choices[cid]["picture"]:
                        problems.append(f"{where}: picture choice {cid} has no picture")
            passed = []
            for cid in qq["choices"]:
                item = choices[cid]["item"]
                if manager == "MCOneImageTwoChoicesGM":
                    item = talvo_schema.comparison_words().get(item, item)
                passed.append(norm(item))
            if passed.count(norm(qq["answer"])) != 1:
                problems.append(f"{where}: answer {qq['answer']!r} must match exactly one choice")
            if len(set(passed)) != len(passed):
                problems.append(f"{where}: two choices say the same")
        if manager == "MC1Table3ChoicesGM":
            check_table_answers(hid, h, choices, problems)

    for qq in d["math_13"]:
        need_voice(qq["id"], qq["questionVO"])
        names = []
        for pid in qq["choices"]:
            need_picture(qq["id"], pid)
            names.append(pictures.get(pid, {}).get("name"))
        if names.count(qq["answer"]) != 1:
            problems.append(f"{qq['id']}: answer must equal exactly one picture name")

    for pid, p in pictures.items():
        if "voice" in p:
            need_voice(pid, p["voice"])
    for pr in d["praise"]:
        need_voice(pr["id"], pr["congratulatoryVO"])
    if len(d["praise"]) < 4:
        problems.append("fewer than four praise lines")
    return problems


def check_table_answers(hid, h, choices, problems):
    """Counting answers must agree with the table itself."""
    rows = {r["rowName"].lower(): r["rowNumber"] for r in h["table"]["tableRows"]}
    for qq in h["questions"]:
        text = qq["question"].lower()
        if "most" in text:
            want = max(rows, key=rows.get)
        elif "fewest" in text:
            want = min(rows, key=rows.get)
        elif "more" in text:
            names = [n for n in rows if n.rstrip("s") in text or n in text]
            first, second = sorted(names, key=lambda n: text.index(n.rstrip("s")))
            want = str(rows[first] - rows[second])
        elif "in all" in text:
            want = str(sum(rows.values()))
        elif "together" in text:
            want = str(sum(v for n, v in rows.items() if n in text))
        else:
            want = str(sum(v for n, v in rows.items() if n in text))
        if norm(qq["answer"]) != norm(want):
            problems.append(f"{qq['id']}: table says {want}, answer is {qq['answer']}")


if __name__ == "__main__":
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__),
                                                              "lessons.json")
    with open(path) as f:
        design = json.load(f)
    declared = json.dumps([fl.get("appearances") for fl in design["flows"]], sort_keys=True)
    found = resolve_and_check(design)
    if json.dumps([fl["appearances"] for fl in design["flows"]], sort_keys=True) != declared:
        found.append("the appearances written in the file differ from what the rules give")
    for p in found:
        print("lessons:", p)
    print("ok" if not found else f"{len(found)} problem(s)")
    sys.exit(1 if found else 0)
