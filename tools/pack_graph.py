#!/usr/bin/env python3
"""The graph family's demo content: "TabularFormAndLineGraph", its tables, graphs and holder,
the voices of its questions, the flow that reaches it (math, flow index 54) and its templates.

A table is a short story to read: the learner picks each row's name from a dropdown, in the
story's order, and types how many. Then the table's graph, if it has one, is plotted: by
drawing a line from dot to dot (DrawGraph) or by sliding each dot up to its number
(SlidePoints). Outputs, inside the pack:
  records/graph/...                 tables, graphs and the holder
  records/flows/graph_*.json        the flow
  audio/graph/<voice>.ogg           every voice line (espeak-ng, as make_sounds.py speaks)
  images/graph/*.png                the graph's dots and the topic card picture
  scenes/TabularFormAndLineGraph.json, templates/Prefabs/Graph*.json (build_pack.py writes
                                    them too, with the topic cards and the build list)

usage: pack_graph.py [PACK_DIR]     (default content/demo)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import family_output as fo  # noqa: E402
import scene_scaffold as sc  # noqa: E402

SCENE = "TabularFormAndLineGraph"
IMAGES = "images/graph/"
DOT_BLUE = "#3D7BD9"
LINE = {"startColor": "#3D7BD9", "endColor": "#6A4BD8"}
GRID_INK = "#1F2A5A"
GRID_SOFT = "#9AA7C7"

# The grid on the 1920 x 1080 canvas, seen by a camera of half height 5.4 (100 canvas units to
# a world unit): origin at world (0.8, -3.9), 7.6 wide and 5.4 high, to the right of the table.
GRID_ORIGIN = (0.8, -3.9)
GRID_SIZE = (7.6, 5.4)

VOICES = fo.Voices("pack_graph", "audio/graph/")
RECORDS = fo.Records("pack_graph", "graph")
voice, record = VOICES.say, RECORDS.add


# ---- content -------------------------------------------------------------------------------------

def axis(kind, labels):
    if kind == "number":
        return {"type": "number", "labels": [{"dataString": "", "dataInterger": n} for n in labels]}
    return {"type": "letter", "labels": [{"dataString": s, "dataInterger": 0} for s in labels]}


def graph(gid, answer_type, names, values, top):
    """A graph of one point per row: row k at x = k + 1 (its name's grid line), y = its value."""
    return record("GraphScriptable", "graph/graphs/" + gid, voiceOverClip=None, answerType=answer_type,
                  coordinates=[[k + 1, v] for k, v in enumerate(values)],
                  xCoorData=axis("letter", names), yCoorData=axis("number", list(range(1, top + 1))))


def table(tid, direction, question, header, rows, graph_id=None):
    names = [n for n, _ in rows]
    values = [v for _, v in rows]
    return record("ScriptableTabsandGraphs", "graph/tables/" + tid, direction=direction, directionVO=[],
                  question=question, questionVO=[voice("q_" + tid, question)], labelHeader=[header[0]],
                  label=names, valueHeader=[header[1]], labelValue=values, graphScriptable=graph_id)


PETS = [("Cats", 3), ("Dogs", 5), ("Fish", 2)]
FRUIT = [("Apples", 4), ("Pears", 2), ("Plums", 5)]
WEATHER = [("Sunny", 4), ("Rainy", 2), ("Windy", 1)]

TABLES = [
    table("pets", "Pick each name in the story's order, then type how many.",
          "In our class, 3 children have a cat, 5 have a dog and 2 have a fish.", ("Pet", "How many"),
          PETS, graph("pets", "DrawGraph", [n for n, _ in PETS], [v for _, v in PETS], 6)),
    table("fruit", "Fill in the table, then slide each dot up to its number.",
          "In the basket there are 4 apples, 2 pears and 5 plums.", ("Fruit", "How many"),
          FRUIT, graph("fruit", "SlidePoints", [n for n, _ in FRUIT], [v for _, v in FRUIT], 6)),
    table("weather", "Pick each name in the story's order, then type how many.",
          "This week it was sunny on 4 days, rainy on 2 days and windy on 1 day.",
          ("Weather", "Days"), WEATHER),
]
HOLDER = record("ScriptableTabsHolder", "graph/holders/math_54_tables", tabsList=TABLES)

FLOWS = [
    {"id": "graph_tables_graphs", "title": "Tables and Graphs", "gameCategory": "math",
     "gameFlowIndex": 54, "nameOfScenesInFlow": [SCENE]},
]
# The topic card speaks its title when the focus or a resting finger comes to it.
topic_cards = fo.Flows(FLOWS, RECORDS, VOICES, lambda f: IMAGES + "card_graph.png").topic_cards


# ---- templates -----------------------------------------------------------------------------------

def point_template():
    """A coordinate handle: a hit area with a circular 2D area, and the visible dot whose look
    follows "isInteractable" (a ring says it can be moved) and "isComplete"."""
    return sc.node("GraphPoint", (0, 0), (96, 96), [
        sc.image(colour=[1, 1, 1, 0]),
        {"type": "CircleCollider2D", "radius": 18},
        {"type": "GraphCoordinatesUI", "anim": "Dot"},
        # By keyboard: Enter picks the handle up; a drawing handle is also a place to drop on.
        {"type": "Focusable", "role": "DragSource"}], tag="GraphPoint", children=[
        sc.node("Dot", (0, 0), (64, 64), [
            sc.image(IMAGES + "dot_ring.png", colour=DOT_BLUE, raycast=False),
            {"type": "Animator", "states": [
                {"parameter": "isInteractable", "value": True, "sprite": IMAGES + "dot_ring.png"},
                {"parameter": "isInteractable", "value": False, "sprite": IMAGES + "dot.png"},
                {"parameter": "isComplete", "value": True, "sprite": IMAGES + "dot.png"}]}]),
        sc.node("DropSpot", (0, 0), (40, 40), [{"type": "Focusable", "role": "DropTarget"}])])


def snap_point_template():
    # Invisible: the learner finds the place by reading the axis, not by seeing a target.
    return sc.node("GraphSnapPoint", (0, 0), (40, 40), [
        {"type": "BoxCollider2D", "isTrigger": True}, {"type": "GraphSnapPoint"}], tag="SnapGraph")


def label_template():
    return sc.node("GraphLabel", (0, 0), (160, 60), [sc.text("", 40, bold=True)])


def row_template():
    """One table row: the dropdown of names first, then the number field."""
    caption = sc.node("Caption", stretch=True, components=[sc.text("none", 44, align="MiddleLeft")])
    caption["rect"]["size"] = [-100, 0]
    caption["rect"]["position"] = [-20, 0]
    value_text = sc.node("Text", stretch=True, components=[sc.text("", 48, bold=True)])
    hint = sc.node("Hint", stretch=True, components=[sc.text("?", 48, colour=sc.HINT)])
    return sc.node("GraphInputWithDropdown", (0, 0), (860, 96), [
        sc.image(colour=[1, 1, 1, 0.9], raycast=False), {"type": "GraphInputHandler"}], children=[
        sc.node("LabelDropdown", (-130, 0), (480, 80), [
            sc.image(colour="#E8F1FF"),
            {"type": "Dropdown", "captionText": "Caption", "itemHeight": 80, "listHeight": 80,
             "targetGraphic": "."}], [caption, sc.node("Arrow", (200, 0), (48, 48), [
                 sc.image(IMAGES + "arrow_down.png", colour=GRID_INK, raycast=False, aspect=True)])]),
        sc.node("ValueInput", (300, 0), (220, 80), [
            sc.image(colour="#FFF3C4"),
            {"type": "InputField", "textComponent": "Text", "placeholder": "Hint",
             "contentType": "Digits", "characterLimit": 3, "targetGraphic": "."}],
            [value_text, hint]),
    ])


TEMPLATES = {
    "Prefabs/GraphPoint": point_template,
    "Prefabs/GraphSnapPoint": snap_point_template,
    "Prefabs/GraphLabel": label_template,
    "Prefabs/GraphInputWithDropdown": row_template,
}


# ---- the scene -----------------------------------------------------------------------------------

def line(width, colour, order=0, enabled=False, end=None):
    return {"type": "LineRenderer", "enabled": enabled, "positions": [], "startWidth": width,
            "endWidth": width, "startColor": colour, "endColor": end or colour, "sortingOrder": order}


def graph_nodes():
    """The grid and the answer line live in the world, between the background and the canvas."""
    w, h = GRID_SIZE
    return sc.node("Graph", GRID_ORIGIN, (0, 0), [
        line(0.09, LINE["startColor"], 2, end=LINE["endColor"]),
        {"type": "GraphManager", "graphDrawer": "Grid", "width": w, "height": h}], children=[
        sc.node("Grid", (0, 0), (0, 0), [
            line(0.05, GRID_INK, 1), {"type": "DrawGraph", "grphManager": "/Graph",
                                      "horizontalLines": "Horizontal", "verticalLines": "Vertical"}],
            [sc.node("Horizontal", (0, 0), (0, 0), [line(0.035, GRID_SOFT)]),
             sc.node("Vertical", (0, 0), (0, 0), [line(0.035, GRID_SOFT)])])])


def scene_doc():
    header = sc.node("TableHeader", (-470, 90), (860, 80), [sc.image(colour="#FFD23F", raycast=False)], [
        sc.label("NameHeader", "Name", (-130, 0), (480, 70), 44, bold=True),
        sc.label("ValueHeader", "How many", (300, 0), (220, 70), 44, bold=True)])
    rows = sc.node("Rows", (-470, -130), (860, 340), [sc.layout_group("Vertical", 14, "UpperCenter")])
    maker = sc.node("CoordinateUI", components=[
        {"type": "CoordinateUIManager", "textLabelOffset": [50, 42], "coorUIParent": "GraphHandles",
         "snapPointParent": "GraphSnapPoints", "textLabelParent": "GraphLabels"}])
    activity = sc.activity_manager("TabsAndGraphsGM", {
        "math_54": [HOLDER], "graphManager": "/Graph",
        "choicesHolder": "Rows", "direction": "Direction", "question": "Question",
        "questionManager": "ReplayButton", "startScoreNumberOfItems": 100, "deductionPerWrong": 10})
    # The welcome panel's play button also starts the game; the activity ends with the end
    # panel, so the Fin button is not shown.
    # The cross of a wrong label or number shows over the graph's place, clear of the table.
    frame = sc.activity_frame(fin=sc.Fin.HIDDEN, cue=(520, -100, 320),
                              on_play=[sc.call(sc.ACTIVITY, "StartTheGame", ctype="TabsAndGraphsGM")])
    doc = sc.scene(SCENE, [
        sc.label("Direction", "", (80, 322), (1500, 60), 40),
        # Two lines of question keep clear of the graph's plate below them.
        sc.label("Question", "", (80, 227), (1500, 124), 46, bold=True),
        sc.replay(),
        header, rows,
        sc.node("GraphLabels"), sc.node("GraphSnapPoints"), sc.node("GraphHandles"),
        maker, activity,
    ] + frame)
    # The background gets a canvas of its own behind the world, so the grid's lines (world
    # pictures, drawn between camera canvases and overlay ones) lie on it and under the widgets.
    game_canvas = doc["nodes"][1]
    background = game_canvas["children"].pop(0)
    doc["nodes"][1:1] = [
        # The reference width stays in view on a narrower window, as the canvas does.
        sc.main_camera(5.4, reference_aspect=1920 / 1080),
        sc.node("BackgroundCanvas", components=[
            sc.canvas_scaler(),
            {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Main Camera",
             "sortingOrder": -1}], children=[
            background,
            # A pale plate under the grid, so its lines read well over the hills.
            # From just above the grid's top (y 150) to under its axis labels.
            sc.node("GraphPlate", (470, -178), (980, 676), [sc.image(colour=[1, 1, 1, 0.75], raycast=False)])]),
        graph_nodes(),
    ]
    return doc


def scenes():
    return [scene_doc()]


# ---- pictures ------------------------------------------------------------------------------------

def pictures():
    """Picture path -> ((width, height), MVG)."""
    # The topic card: a small grid with a line through three dots.
    card = ("fill none stroke #9AA7C7 stroke-width 6 "
            "line 96,96 96,416 line 96,416 432,416 "
            "line 96,336 432,336 line 96,256 432,256 line 96,176 432,176 "
            "stroke #3D7BD9 stroke-width 16 stroke-linejoin round polyline 96,416 192,256 304,176 416,300 "
            "fill #2BB673 stroke white stroke-width 6 "
            "circle 192,256 192,226 circle 304,176 304,146 circle 416,300 416,270")
    return {
        # White shapes: the dot's image colour tints them (blue, then green once placed).
        IMAGES + "dot.png": ((128, 128), "fill white stroke #B0B0B0 stroke-width 8 circle 64,64 64,30"),
        IMAGES + "dot_ring.png": ((128, 128), "fill none stroke white stroke-width 10 circle 64,64 64,8 "
                                              "fill white stroke #B0B0B0 stroke-width 8 circle 64,64 64,30"),
        IMAGES + "arrow_down.png": ((96, 96), "fill white stroke none polygon 12,28 84,28 48,72"),
        IMAGES + "card_graph.png": ((512, 512), card),
    }


# ---- writing -------------------------------------------------------------------------------------

def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    RECORDS.write(pack)
    fo.write_scenes(pack, scenes(), TEMPLATES)
    drawn = fo.draw(pack, IMAGES, pictures())
    spoken = VOICES.speak(pack)
    print(f"pack_graph: {len(RECORDS)} records, {len(scenes())} scene, {drawn} pictures, "
          f"{spoken} voice lines")


if __name__ == "__main__":
    main()
