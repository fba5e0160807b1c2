#!/usr/bin/env python3
"""Demo content of the hands-on activities: slicing fractions, friction and the experience journal.

Draws their pictures (images/hands_on/), speaks their voice lines (audio/hands_on/), makes the
swipe sound and writes their three scenes, adding the scene names to pack.json's build list.
The outputs are byte-reproducible like the rest of the pack. Their flows and topic cards are in
tools/lesson_design.py with the others.

usage: pack_hands_on.py [PACK_DIR]     (default content/demo)
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_pictures as dp  # noqa: E402  (drawing primitives)
import family_output as fo  # noqa: E402
import make_sounds as ms  # noqa: E402  (tones)
import scene_scaffold as sc  # noqa: E402

IMG = "images/hands_on/"
VO = "audio/hands_on/"

# ---- voice lines ---------------------------------------------------------------------------

VOICES = fo.Voices("pack_hands_on", VO, {
    "slicing_intro": "Tap the shape to take away one part. "
                     "When it is all gone, tap it again to get a new shape.",
    "friction_intro": "Swipe the box to push it across the ground.",
    "friction_hint": "The rough ground rubs on the box and slows it down. That rub is called friction.",
    "journal_intro": "Tick four things you have done. Tap the pencil to write about one.",
})

# The experiences of the journal: id, name shown and spoken, picture painter.
EXPERIENCES = [
    ("beach", "A trip to the beach"),
    ("birthday", "My birthday party"),
    ("bike", "Learning to ride a bike"),
    ("school", "My first day at school"),
    ("grandparents", "Visiting my grandparents"),
    ("tree", "Planting a tree"),
]
for eid, name in EXPERIENCES:
    VOICES.say("exp_" + eid, name)
vo = VOICES.path


# ---- pictures ------------------------------------------------------------------------------

INK = dp.INK
WHITE = dp.WHITE
PALE = "#FFFDF5"
ROUND = dp.ROUND


def dashed(x0, y0, x1, y1, colour=INK, sw=8):
    return (f"push graphic-context stroke-dasharray 22 16 fill none stroke '{colour}' "
            f"stroke-width {sw} line {x0},{y0} {x1},{y1}\npop graphic-context\n")


# Slicing shapes. The background picture is the outline with its parts marked; the foreground
# is the coloured whole with the same lines, cut away by the fill. Each picture's parts follow
# the fill the activity picks by the background's name:
#  - rectangle: a vertical fill from the bottom, so four bands one above the other;
#  - triangle: a half turn around the middle of the top edge, so a triangle hanging from the top
#    edge, its quarters made by lines from that point to the tip and to the sides' middles (it
#    starts with three of its four quarters coloured);
#  - circle (any other name): a full turn from the top, so quarters between two diameters.
SHAPE = 600


def rectangle_shape(fill):
    # The bands meet where the fill cuts: at each quarter of the picture's height.
    x0, x1, y0, y1 = 110, 490, 6, SHAPE - 6
    m = ROUND + dp.rect(x0, y0, x1, y1, fill, sw=12)
    for k in (1, 2, 3):
        y = SHAPE * k / 4
        m += dashed(x0, y, x1, y) if fill == PALE else dp.line(x0, y, x1, y, INK, 8)
    return m


def triangle_shape(fill):
    # Hangs from the top edge's middle, the point the fill turns around; its tip half way down.
    left, right, tip = (8, 6), (SHAPE - 8, 6), (SHAPE / 2, SHAPE / 2)
    m = ROUND + dp.poly([left, right, tip], fill, sw=12)
    top = (SHAPE / 2, 6)
    ends = [tip, ((left[0] + tip[0]) / 2, (left[1] + tip[1]) / 2),
            ((right[0] + tip[0]) / 2, (right[1] + tip[1]) / 2)]
    for x, y in ends:
        m += dashed(top[0], top[1], x, y) if fill == PALE else dp.line(top[0], top[1], x, y, INK, 8)
    return m


def circle_shape(fill):
    c, r = 300, 280
    m = ROUND + dp.circle(c, c, r, fill, sw=12)
    for x0, y0, x1, y1 in ((c, c - r, c, c + r), (c - r, c, c + r, c)):
        m += dashed(x0, y0, x1, y1) if fill == PALE else dp.line(x0, y0, x1, y1, INK, 8)
    return m


SHAPES = {
    "rectangle-divider_obj": (rectangle_shape, "#9B6BD6"),
    "triangle-divider_obj": (triangle_shape, "#3DBB5C"),
    "circle-divider_obj": (circle_shape, "#FF8C42"),
}


def crate():
    m = ROUND + dp.rect(16, 16, 284, 284, "#D99A5B", sw=12, r=14)
    m += dp.rect(44, 44, 256, 256, "#E8B378", stroke="#A8672E", sw=8)
    m += dp.line(52, 52, 248, 248, "#A8672E", 16) + dp.line(52, 248, 248, 52, "#A8672E", 16)
    return m


def ground():
    m = ROUND + dp.rect(6, 6, 1494, 84, "#C9A27A", sw=8, r=20)
    for k in range(0, 1500, 60):
        m += dp.poly([(k + 8, 22), (k + 30, 8), (k + 52, 22)], "#A98560", stroke="#8A6A48", sw=4)
    for k in range(30, 1500, 90):
        m += dp.circle(k, 56, 6, "#8A6A48", stroke="none", sw=0)
    return m


def scuff(to_left):
    # Dust puffs and rub lines behind a box that slid; the lines trail away from where it went.
    m = ROUND
    for dx, dy, r in ((60, 60, 26), (95, 44, 20), (120, 66, 16)):
        x = 200 - dx if to_left else dx
        m += dp.circle(x, dy, r, "#F3E6C8", stroke="#C9B48E", sw=4)
    for k, y in enumerate((22, 46, 70)):
        x0, x1 = (40, 170) if not to_left else (30, 160)
        m += dp.line(x0 + 10 * k, y, x1 - 10 * k, y, "#8A6A48", 6)
    return m


def push_arrow(to_left):
    pts = [(20, 110), (230, 110), (230, 40), (380, 150), (230, 260), (230, 190), (20, 190)]
    if to_left:
        pts = [(400 - x, y) for x, y in pts]
    return ROUND + dp.poly(pts, "#FFD23F", stroke="#F29E38", sw=14)


def push_button(to_left):
    m = ROUND + dp.icon_plate(128, 126, 118, "#FF8C42", 6, 6)
    # A bold arrow pushing a little crate.
    box = [(158, 90), (226, 158)]
    pts = [(26, 106), (96, 106), (96, 70), (150, 124), (96, 178), (96, 142), (26, 142)]
    if to_left:
        box = [(256 - box[1][0], box[0][1]), (256 - box[0][0], box[1][1])]
        pts = [(256 - x, y) for x, y in pts]
    m += dp.rect(box[0][0], box[0][1], box[1][0], box[1][1], "#E8B378", stroke=WHITE, sw=6, r=8)
    return m + dp.poly(pts, WHITE, stroke=WHITE, sw=8)


def check_box():
    return ROUND + dp.rect(10, 10, 150, 150, WHITE, stroke="#3D7BD9", sw=10, r=24)


def check_tick():
    return ROUND + "fill none " + dp.stroke_path("M 34,82 L 68,116 L 128,40", "#3DBB5C", 22,
                                                 outline=WHITE)


def experience_picture(eid):
    m = ROUND
    if eid == "beach":
        m += dp.circle(190, 70, 36, "#FFD23F", stroke="#F29E38", sw=6)
        m += dp.rect(10, 130, 246, 246, "#F7E1A8", stroke="none", sw=0, r=20)
        m += dp.path("M 10,150 Q 70,120 128,150 T 246,150 L 246,190 L 10,190 Z", "#4DA3FF", sw=6)
        m += dp.poly([(60, 210), (100, 120), (140, 210)], "#FF8C42", sw=6)
    elif eid == "birthday":
        m += dp.rect(48, 120, 208, 220, "#F48FB1", sw=8, r=16)
        m += dp.rect(48, 120, 208, 150, "#FFFFFF", sw=6, r=12)
        m += dp.rect(120, 62, 136, 120, "#4DA3FF", sw=4)
        m += dp.ellipse(128, 48, 12, 18, "#FFD23F", stroke="#F29E38", sw=4)
    elif eid == "bike":
        m += dp.circle(68, 170, 48, "none", sw=10) + dp.circle(188, 170, 48, "none", sw=10)
        m += ("fill none " + dp.stroke_path("M 68,170 L 110,100 L 170,100 L 188,170 M 110,100 "
                                            "L 128,170 L 170,100 M 100,80 L 124,80", "#E57373", 12))
    elif eid == "school":
        m += dp.poly([(128, 30), (226, 100), (30, 100)], "#E57373", sw=8)
        m += dp.rect(46, 100, 210, 226, "#FFE6A7", sw=8)
        m += dp.rect(108, 160, 148, 226, "#A8672E", sw=6)
        m += dp.rect(62, 120, 94, 150, "#CDEBFF", sw=5) + dp.rect(162, 120, 194, 150, "#CDEBFF", sw=5)
    elif eid == "grandparents":
        m += dp.poly([(128, 36), (220, 110), (36, 110)], "#9B6BD6", sw=8)
        m += dp.rect(52, 110, 204, 226, "#FFF3DC", sw=8)
        m += dp.path("M 128,200 C 70,160 90,120 128,146 C 166,120 186,160 128,200 Z", "#F06292", sw=6)
    elif eid == "tree":
        m += dp.rect(112, 140, 144, 230, "#A8672E", sw=6)
        m += dp.circle(128, 100, 70, "#6BCB77", sw=8)
        m += dp.rect(40, 222, 216, 240, "#8A6A48", stroke="none", sw=0, r=8)
    return m


def pictures():
    out = {}
    for name, (shape, colour) in SHAPES.items():
        out[IMG + name + ".png"] = ((SHAPE, SHAPE), shape(PALE))
        out[IMG + name.replace("-divider_obj", "_fill") + ".png"] = ((SHAPE, SHAPE), shape(colour))
    out[IMG + "crate.png"] = ((300, 300), crate())
    out[IMG + "ground.png"] = ((1500, 90), ground())
    out[IMG + "scuff_left.png"] = ((200, 90), scuff(to_left=True))
    out[IMG + "scuff_right.png"] = ((200, 90), scuff(to_left=False))
    out[IMG + "arrow_left.png"] = ((400, 300), push_arrow(to_left=True))
    out[IMG + "arrow_right.png"] = ((400, 300), push_arrow(to_left=False))
    out[IMG + "push_left.png"] = ((256, 256), push_button(to_left=True))
    out[IMG + "push_right.png"] = ((256, 256), push_button(to_left=False))
    out[IMG + "check_box.png"] = ((160, 160), check_box())
    out[IMG + "check_tick.png"] = ((160, 160), check_tick())
    out[IMG + "pencil.png"] = ((160, 160), dp.paint_pencil())
    out[IMG + "field.png"] = ((1100, 300), dp.paint_field(1100, 300))
    for eid, _ in EXPERIENCES:
        out[IMG + "exp_" + eid + ".png"] = ((256, 256), experience_picture(eid))
    return out


# ---- sounds --------------------------------------------------------------------------------

def sounds(pack):
    spoken = VOICES.speak(pack, keep=[VO + "swipe.ogg"])
    with tempfile.TemporaryDirectory() as tmp:
        # The swipe: a soft falling slide, the box rubbing to a stop.
        a = ms.tone(tmp, "slide", 0.45, "520-160", 0.35, wave="triangle", fade=(0.02, 0.3))
        ms.encode(a, os.path.join(pack, VO + "swipe.ogg"), "2")
    return spoken


# ---- scenes --------------------------------------------------------------------------------

node, image, label, call, text = sc.node, sc.image, sc.label, sc.call, sc.text
CLICK = sc.CLICK
TITLE_Y = 330


def slicing_scene():
    shapes = list(SHAPES)
    shape_rect = (0, -100)
    bg = node("ShapeBack", shape_rect, (SHAPE, SHAPE),
              [image(IMG + shapes[0] + ".png", raycast=False)])
    fg = node("ShapeFront", shape_rect, (SHAPE, SHAPE), [
        # Origin 2 serves every shape: the bottom for the bands (0 and 2 are the same edge of a
        # linear fill) and the top for the circle's turn; the triangle sets its own.
        dict(image(IMG + shapes[0].replace("-divider_obj", "_fill") + ".png", raycast=False),
             type="Filled", fillMethod="Radial360", fillOrigin=2, fillClockwise=True)])
    # The button is a clear layer over the shape, so that the shape keeps its colour while a
    # cut runs and the button is not interactable.
    # A tap while a cut runs shows a small wait ring on the shape instead of nothing.
    tap = node("ShapeButton", shape_rect, (SHAPE, SHAPE), [
        image(colour=[1, 1, 1, 0.01]),
        {"type": "Button", "targetGraphic": ".",
         "onClick": [call(sc.ACTIVITY, "HandleFillAmount", ctype="SlicingFractionsGM")]},
        CLICK, {"type": "BusySign", "ring": "BusyRing"}],
        [node("BusyRing", (0, 0), (160, 160),
              [dict(image(sc.UI + "hold_ring.png", raycast=False), type="Filled", fillMethod="Radial360",
                    fillOrigin=2, fillClockwise=True)], active=False)])
    return sc.scene("SlicingFractions", [
        label("Title", "Tap the shape to take away one part!", (60, TITLE_Y), (1500, 110), 60,
              bold=True),
        sc.replay(clip=vo("slicing_intro")),
        bg, fg, tap,
        label("Hint", "Each tap takes away one quarter.", (-560, -150), (560, 260), 52),
        sc.activity_manager("SlicingFractionsGM", {
            "objectsBackG": [IMG + s + ".png" for s in shapes],
            "objectsForeG": [IMG + s.replace("-divider_obj", "_fill") + ".png" for s in shapes],
            "bgImage": "ShapeBack", "fgImage": "ShapeFront", "fgButton": "ShapeButton",
            "objectsOrder": [0, 1, 2], "fractionAmount": 0.25, "speed": 7,
            # A lesson's shapes write their own hint (thirds, halves ...) over the quarter one.
            "hintText": "Hint"}),
    ] + sc.activity_frame(intro=vo("slicing_intro")), plain_background=True)


def friction_scene():
    gm = sc.ACTIVITY
    box_y, strip_y = -70, -265
    strip = node("Ground", (130, strip_y), (1500, 90), [image(IMG + "ground.png", raycast=False)],
                 [node("MarkRight", (130, 70), (200, 90),
                       [image(IMG + "scuff_right.png", raycast=False)], active=False),
                  node("MarkLeft", (-130, 70), (200, 90),
                       [image(IMG + "scuff_left.png", raycast=False)])])
    box = node("Box", (-215, box_y), (300, 300), [
        image(IMG + "crate.png"),
        {"type": "FrictionBox", "frictionGM": gm, "minDistance": 0.1},
        # The keyboard's way to the box: focused, the arrows push it.
        {"type": "Focusable", "role": "Press"}])
    push = []
    for key, icon, x, method in (("PushLeft", "push_left", -800, "FrictionMoveLeft"),
                                 ("PushRight", "push_right", 800, "FrictionMoveRight")):
        push.append(node(key, (x, box_y), (170, 170), [
            image(IMG + icon + ".png", aspect=True),
            {"type": "Button", "targetGraphic": ".", "onClick": [call(gm, method, ctype="FrictionGM")]},
            CLICK]))
    return sc.scene("Friction", [
        label("Title", "Swipe the box to push it!", (60, TITLE_Y), (1500, 110), 60, bold=True),
        sc.replay(clip=vo("friction_hint")),
        node("ArrowRight", (0, 160), (300, 225), [image(IMG + "arrow_right.png", raycast=False)],
             active=False),
        node("ArrowLeft", (0, 160), (300, 225), [image(IMG + "arrow_left.png", raycast=False)]),
        strip, box] + push + [
        label("Hint", "Rough ground rubs on the box. That rub is friction.", (-60, -450),
              (1400, 90), 48),
        sc.activity_manager("FrictionGM", {"mainBoxRect": "Box", "arrowRight": "ArrowRight",
                                           "arrowLeft": "ArrowLeft", "frictionRect": "Ground"},
                            before=[{"type": "AudioSource", "clip": VO + "swipe.ogg", "volume": 0.8,
                                     "loop": False, "playOnAwake": False}]),
    ] + sc.activity_frame(intro=vo("friction_intro"), question=vo("friction_hint")))


def journal_panel(k, eid, name):
    # Below the screen's title, which stays readable while the child writes.
    return node("Panel%d" % k, (0, -110), (1300, 700), [image(sc.UI + "panel.png")], [
        # Child 0 carries the input field, child 1 the save button: the handler finds them so.
        node("Input", (0, -30), (1100, 300), [
            image(IMG + "field.png"),
            {"type": "InputField", "textComponent": "Text", "placeholder": "Placeholder",
             "characterLimit": 120}],
            [node("Text", (0, 0), (1020, 260), [text("", 52, align="UpperLeft")]),
             node("Placeholder", (0, 0), (1020, 260),
                  [text("Tap here and write what happened.", 52, colour=sc.HINT,
                        align="UpperLeft")])]),
        sc.text_button("Save", "Save", (0, -270), (420, 150), sprite=sc.BUTTON_SPRITES[0]),
        node("Picture", (-480, 220), (180, 180),
             [image(IMG + "exp_" + eid + ".png", raycast=False, aspect=True)]),
        label("Heading", name, (110, 220), (900, 130), 64, bold=True, align="MiddleLeft"),
    ], active=False)


def journal_scene():
    gm = sc.ACTIVITY
    rows, panels = [], []
    for k, (eid, name) in enumerate(EXPERIENCES):
        col, row = k // 3, k % 3
        x, y = (-470 if col == 0 else 470), 80 - row * 175
        key = "Row%d" % (k + 1)
        panel = "Journal/Panel%d/" % (k + 1)
        # What a lesson's experience rewrites: the row's box, name and picture, its panel's.
        row_view = {"type": "ExperienceRow", "box": "Box", "nameLabel": "Name", "picture": "Picture",
                    "heading": panel + "Heading", "panelPicture": panel + "Picture",
                    "prompt": panel + "Input/Placeholder"}
        rows.append(node(key, (x, y), (900, 160), [row_view], children=[
            node("Box", (-370, 0), (140, 140), [
                image(IMG + "check_box.png"),
                {"type": "Toggle", "targetGraphic": ".", "graphic": "Tick", "onValueChanged": [
                    call(gm, "CheckThisBox", name, ctype="ExperienceGM"),
                    sc.speak_direction(vo("exp_" + eid))]},
                CLICK],
                [node("Tick", (0, 0), (140, 140), [image(IMG + "check_tick.png", raycast=False)])]),
            node("Picture", (-220, 0), (140, 140),
                 [image(IMG + "exp_" + eid + ".png", raycast=False, aspect=True)]),
            # Clear of the pencil: a long name shrinks before it reaches it.
            label("Name", name, (80, 0), (440, 150), 44, bold=True, align="MiddleLeft"),
            node("Write", (380, 0), (140, 140), [
                image(IMG + "pencil.png", aspect=True),
                {"type": "Button", "targetGraphic": ".",
                 "onClick": [call(".", "PanelShow", ctype="ExperiencePanelHandler")]},
                CLICK, {"type": "ExperiencePanelHandler"}]),
        ]))
        panels.append(journal_panel(k + 1, eid, name))
    journal = node("Journal", stretch=True, active=False, children=[
        sc.dim_layer()] + panels)
    finish = sc.text_button(
        "FinishButton", "I'm done!", (0, -430), (520, 150), [sc.next_flow()],
        sprite=sc.BUTTON_SPRITES[0], active=False)
    # The finish button is the way on here; Fin stays as authored: hidden.
    frame = sc.activity_frame(intro=vo("journal_intro"), fin=sc.Fin.HIDDEN)
    return sc.scene("MyUnforgettableExperience", [
        label("Title", "Tick four things you have done!", (60, TITLE_Y), (1500, 110), 60, bold=True),
        sc.replay(clip=vo("journal_intro")),
    ] + rows + [
        finish,
        sc.activity_manager("ExperienceGM", {
            "experienceContainer": "Journal",
            "experiencePanelHandlers": ["Row%d/Write" % (k + 1) for k in range(len(EXPERIENCES))],
            "expPanels": ["Journal/Panel%d" % (k + 1) for k in range(len(EXPERIENCES))],
            "experienceBox": [], "finishButton": "FinishButton",
            "experienceRows": ["Row%d" % (k + 1) for k in range(len(EXPERIENCES))]}),
        journal,
    ] + frame)


def scenes():
    """The family's scenes, for tools/build_pack.py."""
    return [slicing_scene(), friction_scene(), journal_scene()]


def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    drawn = fo.draw(pack, IMG, pictures())
    spoken = sounds(pack)
    written = fo.write_scenes(pack, scenes())
    print(f"hands-on: {drawn} pictures, {spoken} voice lines, {written} scenes")


if __name__ == "__main__":
    main()
