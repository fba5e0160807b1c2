#!/usr/bin/env python3
"""Turns tools/lessons.json into content records, one JSON file per record.

Record shape: {"type": TYPE, "id": ID, fields...}; references to other records are their ids,
pictures and clips are paths inside the pack. Record ids (and so file names under OUT_DIR):
  flows/<flow>                 ScriptableFlow
  images/<picture>             ScriptableImageAssets (every content picture)
  choices/<choice>             ScriptableMCChoice
  holders/<holder>             the holder record of one scene appearance
  questions/<holder>/q<n>      its questions
  tables/<holder>              ScriptableTable, rows at tables/<holder>/row<n> (TableRow)
  questions/math_13/<q>        ScriptableMCOneQuestionThreeImages of the picture-choice scene
  praise/<n>                   ScriptableCongratulations
build() also gives the scene fields build_pack.py puts on the scenes: for each activity manager,
the value of each content-list field (record ids in play order), plus the end panel's praise
list and the shared style values.

usage: emit_records.py [OUT_DIR]     (without OUT_DIR it only checks that the records can be made)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def vo(d, vid):
    return [d["voices"][vid]["file"]] if vid else []


def build(d):
    recs = []

    def add(rtype, rid, **fields):
        rec = {"type": rtype, "id": rid}
        rec.update(fields)
        recs.append(rec)
        return rid

    for f in d["flows"]:
        add("ScriptableFlow", "flows/" + f["id"], title=f["title"], gameCategory=f["gameCategory"],
            gameFlowIndex=f["gameFlowIndex"], nameOfScenesInFlow=f["nameOfScenesInFlow"])
    for pid, p in d["pictures"].items():
        # Comparison and number-pattern pictures have no spoken name; their id names them so the
        # questions showing them can refer to a record.
        add("ScriptableImageAssets", "images/" + pid, objectName=[p.get("name", pid)],
            imageAsset=p["file"], voiceOver=vo(d, p.get("voice")))
    for cid, c in d["choices"].items():
        add("ScriptableMCChoice", "choices/" + cid[2:],
            images=["images/" + c["picture"]] if c["picture"] else [], item=[c["item"]],
            voiceOver=vo(d, c["voice"]))

    for hid, h in d["holders"].items():
        qids = []
        for n, q in enumerate(h["questions"], 1):
            qid = f"questions/{hid}/q{n}"
            fields = {"question": q["question"], "answer": q["answer"],
                      "questionVO": vo(d, q["questionVO"]),
                      "scriptableMCChoice": ["choices/" + c[2:] for c in q["choices"]]}
            if q["type"].startswith("ScriptableMCQuestionnaire"):
                fields = {"instructions": q["instructions"], **fields}
            else:
                fields["objects"] = ["images/" + q["picture"]]
            qids.append(add(q["type"], qid, **fields))
        fields = {h["field"]: qids}
        if h["type"] == "ScriptableHolderOneTable3Choices":
            t = h["table"]
            rows = [add("TableRow", f"tables/{hid}/row{n}",
                        rowSprite=d["pictures"][r["rowSprite"]]["file"], rowName=r["rowName"],
                        rowNumber=r["rowNumber"]) for n, r in enumerate(t["tableRows"], 1)]
            tid = add("ScriptableTable", "tables/" + hid,
                      tableImage=d["pictures"][t["tableImage"]]["file"],
                      firstColumnName=t["firstColumnName"], secondColumnName=t["secondColumnName"],
                      legend=t["legend"], tableRows=rows)
            fields = {"table": tid, **fields}
        elif h["instruction"]:
            fields = {"instruction": d["voices"][h["instruction"]]["file"], **fields}
        add(h["type"], "holders/" + hid, **fields)

    math_13 = []
    for q in d["math_13"]:
        math_13.append(add(q["type"], "questions/math_13/" + q["id"], instructions=q["instructions"],
                           question=q["question"], answer=q["answer"],
                           questionVO=vo(d, q["questionVO"]),
                           choices=["images/" + p for p in q["choices"]]))
    praise = [add("ScriptableCongratulations", "praise/" + p["id"].split("_")[1],
                  congratulatoryText=p["congratulatoryText"],
                  congratulatoryVO=d["voices"][p["congratulatoryVO"]]["file"])
              for p in d["praise"]]

    fields = {}
    for manager, lists in d["contentLists"].items():
        if lists:
            fields[manager] = {lst: ["holders/" + h for h in hids] for lst, hids in lists.items()}
    fields["MCQ3ImageChoicesGM"] = {"math_13": math_13}
    fields["CongratulatoryManager"] = {"congratulationsSpeeches": praise,
                                       "starSFX": d["style"]["starSFX"]}
    fields["VisualCueManager"] = {"correctSprite": d["style"]["correctSprite"],
                                  "wrongSprite": d["style"]["wrongSprite"]}
    fields["MultipleChoiceButtonHandler"] = {
        "buttonSprites": d["style"]["buttonSprites"],
        "buttonTextColor": d["style"]["buttonTextColor"],
        "buttonSpritesOnPictureButtons": d["style"]["imageButtonSprites"]}
    fields["topicCards"] = {f["gameCategory"]: [] for f in d["flows"]}
    for f in d["flows"]:
        fields["topicCards"][f["gameCategory"]].append(
            {"flow": "flows/" + f["id"], "title": f["title"],
             "picture": f["cardFile"] if "cardFile" in f else d["pictures"][f["card"]]["file"]})
    return recs, fields


def main():
    with open(os.path.join(HERE, "lessons.json")) as f:
        d = json.load(f)
    recs, _ = build(d)
    ids = [r["id"] for r in recs]
    if len(ids) != len(set(ids)):
        sys.exit("emit_records: two records share an id")
    if len(sys.argv) > 1:
        root = sys.argv[1]
        for r in recs:
            path = os.path.join(root, r["id"] + ".json")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as out:
                json.dump(r, out, indent=1, ensure_ascii=False)
                out.write("\n")
        print(f"wrote {len(recs)} records under {root}")
    else:
        print(f"{len(recs)} records")


if __name__ == "__main__":
    main()
