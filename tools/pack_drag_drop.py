#!/usr/bin/env python3
"""Demo content of the drag-and-drop activities: basket sorting of pictures and of words,
sequencing events, and the two moon scenes.

Draws their pictures (images/drag_drop/), speaks their voice lines (audio/drag_drop/), writes
their content records (records/drag_drop/), their scenes and the template
"Prefabs/MoonPhaseChoice", and adds the scene names to pack.json's build list. The basket of
pictures reuses the animal and fruit picture records of the lesson design. Outputs are
byte-reproducible like the rest of the pack. Their flows and topic cards are in
tools/lesson_design.py with the others.

usage: pack_drag_drop.py [PACK_DIR]     (default content/demo)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_pictures as dp  # noqa: E402  (drawing primitives)
import family_output as fo  # noqa: E402
import scene_scaffold as sc  # noqa: E402

IMG = "images/drag_drop/"
REC = "drag_drop/"

VOICES = fo.Voices("pack_drag_drop", "audio/drag_drop/")
RECORDS = fo.Records("pack_drag_drop", REC, prefix=REC)
say, record, vo = VOICES.say, RECORDS.add, VOICES.path


def slug(text):
    return "".join(c if c.isalnum() else "_" for c in text.lower()).strip("_")


# ---- content -------------------------------------------------------------------------------

# Baskets of pictures ("DragToTheBasket", science, any flow index: sci_6 by repeat counter). The
# pictures are the lesson design's picture records. With three answers the end panel comes
# after the second thing in the basket, one before the last.
BASKETS = [
    ("animals", "Animals", "Drag the animals into the basket.",
     ["cat", "apple", "duck", "banana", "fish", "orange"], ["Cat", "Duck", "Fish"]),
    ("fruit", "Fruit", "Drag the fruit into the basket.",
     ["dog", "apple", "cow", "banana", "pig", "orange"], ["Apple", "Banana", "Orange"]),
]

# Word sets ("DragTheWordsToBasket", english): eng_2 for flow index 2 and any other, and eng_2v2
# for flow index 64: holders of sets played one after another in one visit.
WORD_SETS = {
    "animal_words": ("Animal words", "Drag the animal words into the basket.",
                     ["Cat", "Cup", "Dog", "Hat", "Pig", "Cow"], ["Cat", "Dog", "Pig", "Cow"]),
    "colours": ("Colours", "Drag the colours into the basket.",
                ["Red", "Run", "Blue", "Cup", "Green", "Sit"], ["Red", "Blue", "Green"]),
    "numbers": ("Numbers", "Drag the numbers into the basket.",
                ["One", "Sun", "Two", "Hat", "Three", "Big"], ["One", "Two", "Three"]),
    "actions": ("Action words", "Drag the words you can do into the basket.",
                ["Run", "Cat", "Jump", "Red", "Swim", "Box"], ["Run", "Jump", "Swim"]),
    "fruit_words": ("Fruit words", "Drag the fruit words into the basket.",
                    ["Apple", "Shoe", "Pear", "Bed", "Plum", "Car"], ["Apple", "Pear", "Plum"]),
    "body_words": ("Body words", "Drag the parts of your body into the basket.",
                   ["Hand", "Cake", "Foot", "Tree", "Nose", "Ball"], ["Hand", "Foot", "Nose"]),
}
ENG_2 = ["animal_words"]
ENG_2V2 = [["colours", "numbers", "actions"], ["fruit_words", "body_words"]]

# Sequences ("SequencingEvents": by repeat counter whatever the category and flow index).
SEQUENCES = [
    ("plant", "How does a plant grow? Put the steps in order.",
     ["Plant the seed", "Water the seed", "A shoot comes up", "The plant flowers"]),
    ("morning", "What happens first? Put the morning in order.",
     ["Wake up", "Get dressed", "Eat breakfast", "Walk to school"]),
]
ROW_POOL = 5

MOON = [
    ("new", "New moon", "The moon is dark. We cannot see it in the sky."),
    ("waxing_crescent", "Waxing crescent", "A thin slice of light grows on the right."),
    ("first_quarter", "First quarter", "The right half of the moon is bright."),
    ("waxing_gibbous", "Waxing gibbous", "Most of the moon is bright, and it keeps growing."),
    ("full", "Full moon", "The whole moon is bright and round."),
    ("waning_gibbous", "Waning gibbous", "The light starts to shrink from the right."),
    ("last_quarter", "Last quarter", "The left half of the moon is bright."),
    ("waning_crescent", "Waning crescent", "Only a thin slice of light is left on the left."),
]

INSTRUCTIONS = {
    "basket_intro": "Drag the things that belong into the basket.",
    "words_intro": "Listen, then drag the words that belong into the basket.",
    "sequence_intro": "Drag each step onto its row, from first to last.",
    "moon_phases_intro": "Tap each moon to hear its name. Tap all eight.",
    "moon_patterns_intro": "Drag each moon to its place in the cycle.",
}


def build_records():
    for bid, topic, question, pics, answers in BASKETS:
        record("ScriptableDragToTheBasketChoices", "basket_" + bid, topic=topic, question=question,
               questionClip=say("q_basket_" + bid, question),
               scriptableImageAssets=["images/" + p for p in pics], answers=answers)
    words = {}
    for sid, (topic, question, choice_words, answers) in WORD_SETS.items():
        for w in choice_words:
            if w not in words:
                words[w] = record("ScriptableWordAssets", "words/" + slug(w), objectName=[w],
                                  voiceOver=[say("w_" + slug(w), w)])
        record("ScriptableDragTheWordsToBasketChoices", "word_set_" + sid, topic=topic,
               question=question, questionClip=[say("q_words_" + sid, question)],
               choices=[words[w] for w in choice_words], answers=answers)
    for n, sets in enumerate(ENG_2V2, 1):
        record("ScriptableDragTheWordsToBasketChoicesHolder", "word_holder_%d" % n,
               dragTheWordsHolder=[REC + "word_set_" + s for s in sets])
    for sid, instructions, steps in SEQUENCES:
        record("ScriptableSequencingEvents", "sequence_" + sid, instructions=instructions,
               organizedSteps=steps, choicesToOrganize=list(steps))
    phases, infos = [], []
    for k, (mid, name, about) in enumerate(MOON):
        phases.append(record("ScriptableImageAssets", "moon/phase_" + mid, objectName=[name],
                             imageAsset=IMG + "moon_" + mid + ".png",
                             voiceOver=[say("moon_" + mid, name)]))
        # The scene asks the child to learn each moon's name: the panel shows it first.
        about_id = record("ScriptableImageAssets", "moon/about_" + mid, objectName=[name + "\n" + about],
                          voiceOver=[say("moon_about_" + mid, about)])
        infos.append(record("MoonInfoScriptable", "moon/info_" + mid, moonPhase=phases[-1],
                            moonDescription=about_id))
    record("ScriptableMoonPhases", "moon/phases", topic="Phases of the moon",
           question="Tap each moon to learn its name.",
           questionVO=[say("moon_question", "Tap each moon to learn its name.")],
           PhasesOfTheMoon=phases, PhasesOfTheMoonInfo=infos)
    for vid, text in INSTRUCTIONS.items():
        say(vid, text)


build_records()


# ---- pictures ------------------------------------------------------------------------------

ROUND = dp.ROUND
DARK, LIT = "#39406B", "#F8E9A6"


def moon(k, size=256):
    c, r = size / 2, size / 2 - 14
    m = ROUND + dp.circle(c, c, r, DARK, stroke="#262B4A", sw=8)
    if k == 0:
        return m + dp.circle(c, c, r * 0.82, "none", stroke="#4B5387", sw=6)
    if k == 4:
        return m + dp.circle(c, c, r, LIT, stroke="#D9C46A", sw=8)
    right = k < 4  # waxing: lit from the right
    sweep = 1 if right else 0
    half = f"M {c},{c - r} A {r},{r} 0 0,{sweep} {c},{c + r} Z"
    m += dp.path(half, LIT, stroke="none", sw=0)
    # The terminator: a dark ellipse thins the lit half to a crescent, a lit one fills it out.
    width = r * abs(math.cos(math.pi * k / 4))
    if k in (1, 7):
        m += dp.ellipse(c, c, width, r, DARK, stroke="none", sw=0)
    elif k in (3, 5):
        m += dp.ellipse(c, c, width, r, LIT, stroke="none", sw=0)
    return m + dp.circle(c, c, r, "none", stroke="#262B4A", sw=8)


def moon_slot(size=256):
    c, r = size / 2, size / 2 - 14
    return (ROUND + dp.circle(c, c, r, "#FFFDF5", stroke="#9AA3C7", sw=6) +
            f"push graphic-context stroke-dasharray 18 14 fill none stroke '#3D7BD9' stroke-width 8 "
            f"circle {c},{c} {c + r - 10},{c}\npop graphic-context\n")


def basket(w=520, h=420):
    m = ROUND
    # The handle, then the woven body with its rim.
    m += dp.stroke_path(f"M 110,{h * 0.45} C 110,10 {w - 110},10 {w - 110},{h * 0.45}", "#B0793F", 26,
                        outline=dp.INK)
    body = [(40, h * 0.42), (w - 40, h * 0.42), (w - 90, h - 16), (90, h - 16)]
    m += dp.poly(body, "#D9A45B", sw=10)
    for k in range(1, 5):
        y = h * 0.42 + (h * 0.58 - 16) * k / 5
        inset = 40 + 50 * k / 5
        m += dp.line(inset + 6, y, w - inset - 6, y, "#A8672E", 8)
    for k in range(1, 8):
        x0 = 40 + (w - 80) * k / 8
        x1 = 90 + (w - 180) * k / 8
        m += dp.line(x0, h * 0.42 + 6, x1, h - 22, "#A8672E", 6)
    m += dp.rect(24, h * 0.36, w - 24, h * 0.46, "#C98B45", sw=10, r=18)
    return m


def row_slot(w=800, h=120):
    return (ROUND + dp.rect(6, 6, w - 6, h - 6, "#FFFDF5", stroke="#9AA3C7", sw=4, r=28) +
            f"push graphic-context stroke-dasharray 22 16 fill none stroke '#3D7BD9' stroke-width 6 "
            f"roundrectangle 18,18 {w - 18},{h - 18} 22,22\npop graphic-context\n")


def number_badge(n, size=100):
    c = size / 2
    return (ROUND + dp.circle(c, c, c - 6, "#FFD23F", stroke="#F29E38", sw=6) +
            dp.text(c, c, str(n), 56, fill=dp.TEXT))


def description_plate(w=820, h=220):
    return ROUND + dp.rect(6, 6, w - 6, h - 6, "#FFFDF5", stroke="#3D7BD9", sw=8, r=36)


def pictures():
    out = {}
    for k, (mid, _, _) in enumerate(MOON):
        out[IMG + "moon_" + mid + ".png"] = ((256, 256), moon(k))
    out[IMG + "moon_slot.png"] = ((256, 256), moon_slot())
    out[IMG + "basket.png"] = ((520, 420), basket())
    out[IMG + "row_slot.png"] = ((800, 120), row_slot())
    out[IMG + "description.png"] = ((820, 220), description_plate())
    for n in range(1, ROW_POOL + 1):
        out[IMG + "number_%d.png" % n] = ((100, 100), number_badge(n))
    return out


# ---- scenes --------------------------------------------------------------------------------

node, image, label, call, text = sc.node, sc.image, sc.label, sc.call, sc.text
CLICK = sc.CLICK
GM = sc.ACTIVITY
# By keyboard or switch a draggable is picked with Enter and put down on a place with Enter.
SOURCE = {"type": "Focusable", "role": "DragSource"}
TARGET = {"type": "Focusable", "role": "DropTarget"}


def titles():
    return [label("Topic", "", (80, 320), (1400, 100), 64, bold=True),
            label("Instructions", "", (80, 225), (1400, 90), 48)]


# The cross of a wrong drop shows over the basket: "not in here", clear of the things.
BASKET_CUE = (560, -100, 300)


def basket_node():
    return node("Basket", (560, -140), (520, 420),
                [image(IMG + "basket.png", aspect=True), {"type": "BoxCollider2D"}, TARGET],
                [label("Label", "Basket", (0, -250), (400, 70), 44, bold=True)])


def picture_basket_scene():
    things = []
    for i in range(6):
        x, y = -720 + 280 * (i % 3), 20 - 300 * (i // 3)
        things.append(node("Thing%d" % (i + 1), (x, y), (240, 240),
                           [image(aspect=True), {"type": "DraggableObjects"}, {"type": "ObjManager"}, SOURCE]))
    return sc.scene("DragToTheBasket", titles() + [
        sc.replay(),
        basket_node(),
        node("Things", children=things),
        sc.activity_manager("DragToTheBasketGM", {
            "sci_6": [REC + "basket_" + b[0] for b in BASKETS],
            "draggableObjects": ["Things/" + t["name"] for t in things],
            "instructions": "Instructions", "topic": "Topic", "questionManager": "ReplayButton"}),
    ] + sc.activity_frame(cue=BASKET_CUE, intro=vo("basket_intro")))


# The word grid: three columns of tiles; it is authored switched off with each word in its
# cell, and the activity switches it on for a moment when a new set comes.
WORD_CELL, WORD_SPACING, WORD_COLUMNS = (300, 150), (40, 50), 3


def word_cell(i):
    cols = WORD_COLUMNS
    w = cols * WORD_CELL[0] + (cols - 1) * WORD_SPACING[0]
    h = 2 * WORD_CELL[1] + WORD_SPACING[1]
    col, row = i % cols, i // cols
    return (-w / 2 + WORD_CELL[0] / 2 + col * (WORD_CELL[0] + WORD_SPACING[0]),
            h / 2 - WORD_CELL[1] / 2 - row * (WORD_CELL[1] + WORD_SPACING[1])), (w, h)


def word_basket_scene():
    words = []
    for i in range(6):
        pos, _ = word_cell(i)
        words.append(node("Word%d" % (i + 1), pos, WORD_CELL, [
            image(sc.BUTTON_SPRITES[1]), {"type": "DraggableObjects"}, {"type": "ObjManager"}, SOURCE],
            [node("Label", stretch=True, components=[text("", 60, bold=True)])]))
    _, grid_size = word_cell(0)
    grid = node("Words", (-380, -120), grid_size, [
        {"type": "GridLayoutGroup", "enabled": False, "cellSize": list(WORD_CELL),
         "spacing": list(WORD_SPACING), "constraint": "FixedColumnCount",
         "constraintCount": WORD_COLUMNS, "childAlignment": "UpperLeft"}], words)
    return sc.scene("DragTheWordsToBasket", titles() + [
        sc.replay(),
        basket_node(),
        grid,
        sc.activity_manager("DragWordsToBasketGM", {
            "eng_2v2": [REC + "word_holder_%d" % (n + 1) for n in range(len(ENG_2V2))],
            "eng_2": [REC + "word_set_" + s for s in ENG_2],
            "draggableObjects": ["Words/" + w["name"] for w in words],
            "instructions": "Instructions", "topic": "Topic", "questionManager": "ReplayButton"}),
    ] + sc.activity_frame(cue=BASKET_CUE, intro=vo("words_intro")))


CHOICE_SIZE = (440, 120)
ROW_X, ROW_SIZE, ROW_YS = 400, (800, 120), [200, 56, -88, -232, -376]


def sequencing_scene():
    vertical = {"spacing": 24, "childAlignment": "UpperCenter", "childControlWidth": False,
                "childControlHeight": False, "childForceExpandWidth": False,
                "childForceExpandHeight": False}
    choices = [node("Choice%d" % (i + 1), (0, 0), CHOICE_SIZE, [
        image(sc.BUTTON_SPRITES[1]), {"type": "BoxCollider2D"}, {"type": "DraggingHandler"}, SOURCE],
        [node("Label", stretch=True, components=[text("", 44, bold=True)])], active=False)
        for i in range(ROW_POOL)]
    rows = [node("Row%d" % (i + 1), (ROW_X, y), ROW_SIZE, [
        image(IMG + "row_slot.png"), {"type": "BoxCollider2D"}, {"type": "DraggingPair"}, TARGET],
        [node("Number", (-325, 0), (90, 90), [image(IMG + "number_%d.png" % (i + 1), raycast=False)])],
        active=False) for i, y in enumerate(ROW_YS)]
    return sc.scene("SequencingEvents", [
        label("Instruction", "", (80, 320), (1400, 110), 52, bold=True),
        sc.replay(clip=vo("sequence_intro")),
        node("Rows", children=rows),
        # A wrong drop sends the choice to this tray, where its layout gives it a place after
        # the "try again" sign; the tray shows while it holds a choice.
        node("Returned", (0, -462), (1840, 140), [
            image(sc.UI + "plate_wrong.png", raycast=False),
            dict(vertical, type="HorizontalLayoutGroup", spacing=20, childAlignment="MiddleCenter")],
            [node("TryAgain", (0, 0), (330, 110), children=[
                node("Icon", (-120, 0), (90, 90), [image(sc.UI + "icon_replay.png", raycast=False, aspect=True)]),
                label("Label", "Try again", (45, 0), (230, 100), 44, bold=True)])],
            active=False),
        node("Choices", (-520, -20), (480, 560), [dict(vertical, type="VerticalLayoutGroup")], choices),
        sc.activity_manager("SequencEventsGM", {
            "choicesHolder": "Choices", "rowParent": "Returned",
            "scriptableSequencings": [REC + "sequence_" + s[0] for s in SEQUENCES],
            "draggingPairs": ["Rows/" + r["name"] for r in rows],
            "draggingHandlers": ["Choices/" + c["name"] for c in choices],
            "instructionUI": "Instruction"}),
    ] + sc.activity_frame(cue=(-140, -20, 240), intro=vo("sequence_intro")))


MOON_XS = [-770 + 220 * k for k in range(8)]
# A tapped moon stays 1.3 times its size: the row leaves room for that between neighbours.
PHASE_SIZE = 170
PHASE_XS = [-805 + 230 * k for k in range(8)]


def moon_phases_scene():
    phases = [node("Phase%d" % (k + 1), (PHASE_XS[k], 60), (PHASE_SIZE, PHASE_SIZE), [
        image(IMG + "moon_" + MOON[k][0] + ".png", aspect=True),
        {"type": "Button", "targetGraphic": ".",
         "onClick": [call(GM, "MoonPhaseClick", k + 1, ctype="MoonPhasesGM")]}, CLICK])
        for k in range(8)]
    panels = [node(side + "Panel", (x, -230), (820, 220), [image(IMG + "description.png", raycast=False)],
                   # The phase's name and a line about it: shrinks to fit its panel.
                   [node("Description", (0, 0), (760, 190),
                         [dict(text("", 48, bold=True), bestFit=True, minFontSize=32)])], active=False)
              for side, x in (("Right", 470), ("Left", -470))]
    nxt = sc.icon_button("NextButton", "icon_next", (820, -440), 180, [sc.next_flow()])
    nxt["active"] = False
    return sc.scene("Moon Phases", [
        label("Topic", "", (80, 320), (1400, 100), 64, bold=True),
        label("Question", "", (80, 225), (1400, 90), 48),
        sc.replay(clip=vo("moon_phases_intro")),
        node("Phases", children=phases),
    ] + panels + [
        nxt,
        sc.activity_manager("MoonPhasesGM", {
            "moonPhases": ["Phases/" + p["name"] for p in phases],
            "scriptableMoonPhase": REC + "moon/phases", "topicText": "Topic", "questionText": "Question",
            "descriptionRight": "RightPanel/Description", "descriptionLeft": "LeftPanel/Description",
            "nextButton": "NextButton"}),
    ] + sc.activity_frame(intro=vo("moon_phases_intro"), fin=sc.Fin.HIDDEN))


def moon_patterns_scene():
    places = [node("Place%d" % (k + 1), (MOON_XS[k], 80), (190, 190),
                   [image(IMG + "moon_slot.png", aspect=True), {"type": "BoxCollider2D"}, TARGET])
              for k in range(8)]
    arrows = [label("Arrow%d" % (k + 1), ">", ((MOON_XS[k] + MOON_XS[k + 1]) / 2, 80), (40, 80), 56,
                    bold=True) for k in range(7)]
    return sc.scene("PatternsOfTheMoon", [
        label("Title", "Put each moon in its place in the cycle!", (80, 320), (1400, 110), 60, bold=True),
        sc.replay(clip=vo("moon_patterns_intro")),
        node("Arrows", children=arrows),
        node("Places", children=places),
        node("Placed"),
        node("Tray", (0, -300), (1500, 220), [
            image(colour=[1, 1, 1, 0.5], raycast=False),
            {"type": "GridLayoutGroup", "cellSize": [170, 170], "spacing": [30, 0],
             "childAlignment": "MiddleCenter"}]),
        sc.activity_manager("MoonPatternsGM", {
            "moonPhases": REC + "moon/phases", "moonChoicesParent": "Tray",
            "moonChoicesLayout": "Tray", "moonEndLocation": "Placed",
            "moonLocations": ["Places/" + p["name"] for p in places]}),
    ] + sc.activity_frame(intro=vo("moon_patterns_intro")), plain_background=True)


def moon_phase_choice_template():
    return node("MoonPhaseChoice", (0, 0), (170, 170),
                [image(aspect=True), {"type": "MoonPhaseHandler"}, SOURCE])


TEMPLATES = {"Prefabs/MoonPhaseChoice": moon_phase_choice_template}


def scenes():
    """The family's scenes, for tools/build_pack.py."""
    return [picture_basket_scene(), word_basket_scene(), sequencing_scene(), moon_phases_scene(),
            moon_patterns_scene()]


# ---- writing -------------------------------------------------------------------------------

def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    drawn = fo.draw(pack, IMG, pictures())
    spoken = VOICES.speak(pack)
    RECORDS.write(pack)
    written = fo.write_scenes(pack, scenes(), TEMPLATES)
    print(f"drag-drop: {drawn} pictures, {spoken} voice lines, {len(RECORDS)} records, "
          f"{written} scenes")


if __name__ == "__main__":
    main()
