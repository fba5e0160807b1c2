#!/usr/bin/env python3
"""The demo pack's stories, step-by-step sequences and flash cards, with their scenes.

One module for the presentation family: its lesson content (below), its pictures (painted with
draw_pictures.py's primitives), its voices (make_sounds.py's espeak-ng + oggenc, byte-
reproducible), its content records and its five scenes ("Story", "StoryImageFocus", "StepByStep",
"StepByStepImageFocus", "FlashingCards", written with build_pack.py's scene helpers). Everything
it writes lives in its own folders of the pack, so regenerating touches no other family's files:

  images/presentation/<picture>.png     pictures (800 x 600 scenes, 512 x 512 cards, UI art)
  audio/presentation/<voice>.ogg        voice lines
  records/presentation/**.json          records (ids "presentation/...")
  scenes/<scene>.json                   the five scenes, added to pack.json's build list

usage: pack_presentation.py [PACK_DIR] [--no-media]   (default content/demo; --no-media skips
pictures and voices, for a quick rewrite of records and scenes)
The flows that reach these scenes are in lesson_design.py with the other topics.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw_pictures as dp  # noqa: E402  (painters)
import family_output as fo  # noqa: E402
import scene_scaffold as sc  # noqa: E402

IMAGES = "images/presentation/"
SCENE_SIZE = (800, 600)
CARD_SIZE = (512, 512)

pictures = {}   # id -> {"file", "size", "mvg", "base", "describe"}
VOICES = fo.Voices("pack_presentation", "audio/presentation/")
RECORDS = fo.Records("pack_presentation", "presentation/", prefix="presentation/")
voice, record = VOICES.say, RECORDS.add


# ---- painters (512-unit box, like draw_pictures.py) -----------------------------------------

SOIL, STEM, LEAF = "#8B5A2B", "#3F9E4D", "#6BCB77"


def seed_stage(stage):
    """A seed in the ground growing: 0 seed, 1 roots, 2 sprout, 3 flower."""
    m = dp.ROUND
    m += dp.rect(20, 330, 492, 500, SOIL, r=30)
    m += dp.ellipse(256, 392, 34, 22, "#D9A066", angle=-15)
    if stage >= 1:
        for d in ("M 246,410 Q 230,450 210,480", "M 262,410 Q 280,455 300,482",
                  "M 256,412 L 256,470"):
            m += dp.stroke_path(d, "#F3E0C0", 9)
    if stage >= 2:
        top = 210 if stage == 2 else 150
        m += dp.stroke_path(f"M 256,372 L 256,{top}", STEM, 16, outline=dp.INK)
        m += dp.ellipse(210, top + 60, 48, 22, LEAF, angle=-30)
        m += dp.ellipse(302, top + 60, 48, 22, LEAF, angle=30)
    if stage >= 3:
        for k in range(6):
            a = math.radians(k * 60)
            m += dp.circle(256 + 52 * math.cos(a), 110 + 52 * math.sin(a), 36, "#FF8FAB")
        m += dp.circle(256, 110, 34, "#FFD23F")
    return m


def frog_stage(stage):
    """From egg to frog: 0 eggs, 1 tadpole, 2 tadpole with legs, 3 frog."""
    m = dp.ROUND
    m += dp.ellipse(256, 420, 236, 70, "#9BD4F5", stroke="#5FA8D3", sw=8)
    if stage == 0:
        for k, (x, y) in enumerate([(190, 250), (250, 230), (310, 250), (220, 300), (280, 300),
                                    (340, 300), (160, 300), (250, 350), (310, 350), (190, 350)]):
            m += dp.circle(x, y, 34, "#E8F6FF", stroke="#7FB3D5", sw=6)
            m += dp.circle(x, y, 10, dp.INK, stroke="none", sw=0)
    elif stage in (1, 2):
        m += dp.path("M 300,260 C 380,220 450,250 470,200 C 460,290 380,300 300,290 Z", "#5E7D4F")
        m += dp.ellipse(240, 275, 85, 62, "#5E7D4F")
        m += dp.circle(205, 255, 12, "#FFFFFF", sw=4) + dp.circle(208, 257, 5, dp.INK, sw=0)
        if stage == 2:
            m += dp.stroke_path("M 270,325 Q 285,370 260,390", "#5E7D4F", 16, outline=dp.INK)
            m += dp.stroke_path("M 215,330 Q 205,372 180,386", "#5E7D4F", 16, outline=dp.INK)
    else:
        m += dp.place(dp.paint_animal("frog", bubbles=False), 76, 40, 0.7)
    return m


def snowman_stage(stage):
    """Building a snowman: 0 one ball, 1 two balls, 2 a head with a face, 3 hat, nose and scarf."""
    m = dp.ROUND
    m += dp.ellipse(256, 470, 240, 40, "#F4FAFF", stroke="#C9DDEE", sw=6)
    m += dp.circle(256, 385, 100, "#FFFFFF", stroke="#9DB7D0")
    if stage >= 1:
        m += dp.circle(256, 230, 74, "#FFFFFF", stroke="#9DB7D0")
    if stage >= 2:
        m += dp.circle(256, 112, 56, "#FFFFFF", stroke="#9DB7D0")
        m += dp.circle(236, 100, 8, dp.INK, sw=0) + dp.circle(276, 100, 8, dp.INK, sw=0)
        for x in (232, 256, 280):
            m += dp.circle(x, 142 if x == 256 else 134, 5, dp.INK, sw=0)
        for y in (205, 240, 275):
            m += dp.circle(256, y, 9, dp.INK, sw=0)
    if stage >= 3:
        m += dp.poly([(256, 112), (318, 124), (256, 126)], "#FF8C42", sw=5)
        m += dp.rect(206, 40, 306, 66, "#3B3B58", stroke="#3B3B58", sw=4)
        m += dp.rect(224, -10, 288, 48, "#3B3B58", stroke="#3B3B58", sw=4)
        m += dp.rect(196, 160, 316, 186, "#E63946", r=10, sw=6)
        m += dp.rect(290, 170, 318, 250, "#E63946", r=8, sw=6)
    return m


def cat_drawing_stage(stage):
    """Drawing a cat: 0 a circle, 1 ears, 2 eyes and nose, 3 whiskers and a smile."""
    pen = "#3D7BD9"
    m = dp.ROUND
    m += dp.rect(30, 30, 482, 482, "#FFFFFF", stroke="#E2E8F4", sw=6, r=24)
    m += f"fill none stroke '{pen}' stroke-width 14 circle 256,286 256,136\n"
    if stage >= 1:
        m += f"fill none stroke '{pen}' stroke-width 14 polyline 150,190 140,80 230,142\n"
        m += f"fill none stroke '{pen}' stroke-width 14 polyline 362,190 372,80 282,142\n"
    if stage >= 2:
        m += dp.ellipse(205, 260, 16, 24, pen, stroke=pen, sw=2)
        m += dp.ellipse(307, 260, 16, 24, pen, stroke=pen, sw=2)
        m += dp.poly([(238, 310), (274, 310), (256, 330)], "#FF7FA0", stroke=pen, sw=6)
    if stage >= 3:
        for y0, y1 in ((320, 300), (336, 340), (352, 380)):
            m += dp.line(200, y0, 90, y1, pen, 8) + dp.line(312, y0, 422, y1, pen, 8)
        m += f"fill none stroke '{pen}' stroke-width 10 path 'M 226,352 Q 256,380 286,352'\n"
    return m


def fruit_salad_stage(stage):
    """Making a fruit salad: 0 wash, 1 peel, 2 cut, 3 mix in a bowl."""
    m = dp.ROUND
    if stage == 0:
        m += dp.place(dp.paint_fruit("apple"), 86, 96, 0.66)
        for x, y in ((120, 110), (400, 150), (380, 330), (110, 360), (250, 60)):
            m += dp.path(f"M {x},{y - 26} Q {x + 18},{y} {x},{y + 14} Q {x - 18},{y} {x},{y - 26} Z",
                         "#8FD3FF", stroke="#3D7BD9", sw=5)
    elif stage == 1:
        m += dp.place(dp.paint_fruit("banana"), 66, 76, 0.74)
        m += dp.path("M 150,150 C 110,210 100,260 120,300 L 150,240 Z", "#FFE066", sw=7)
    elif stage == 2:
        m += dp.rect(40, 330, 472, 420, "#E9C46A", r=20)
        m += dp.path("M 110,320 A 80,80 0 0,1 230,250 L 230,320 Z", "#F25C54")
        m += dp.path("M 282,320 L 282,250 A 80,80 0 0,1 402,320 Z", "#F25C54")
        m += dp.rect(218, 255, 232, 320, "#FFF3D6", stroke="none", sw=0)
        m += dp.rect(282, 255, 296, 320, "#FFF3D6", stroke="none", sw=0)
    else:
        m += dp.place(dp.paint_fruit("orange"), 200, 70, 0.4)
        m += dp.place(dp.paint_fruit("apple"), 110, 100, 0.4)
        m += dp.place(dp.paint_fruit("banana"), 270, 120, 0.4)
        m += dp.path("M 50,250 L 462,250 C 452,420 360,470 256,470 C 152,470 60,420 50,250 Z",
                     "#A0C4FF")
    return m


def letter_and(letter, art):
    """A big letter beside the thing it starts."""
    return (dp.rect(20, 140, 220, 372, "#FFF3B0", stroke="#F2B705", sw=10, r=30) +
            dp.text(120, 256, letter, 200) + dp.place(art, 232, 126, 0.52))


def scene_picture(pid, mvg, describe, scale=1.05):
    """An 800 x 600 story or step picture: the painting on a soft sky over a meadow."""
    w, h = SCENE_SIZE
    ground = dp.ellipse(w / 2, h + 140, w * 0.8, 230, "#CFEFC9", stroke="none", sw=0)
    x = (w - 512 * scale) / 2
    y = (h - 512 * scale) / 2
    pictures[pid] = {"file": IMAGES + pid + ".png", "size": [w, h], "describe": describe,
                     "base": "gradient:#DDF1FF-#FFF8E6", "mvg": ground + dp.place(mvg, x, y, scale)}
    return pictures[pid]["file"]


def card_picture(pid, mvg, describe):
    pictures[pid] = {"file": IMAGES + pid + ".png", "size": list(CARD_SIZE), "describe": describe,
                     "base": "xc:none", "mvg": mvg}
    return pictures[pid]["file"]


def ui_picture(pid, size, mvg, describe):
    pictures[pid] = {"file": IMAGES + pid + ".png", "size": list(size), "describe": describe,
                     "base": "xc:none", "mvg": mvg}
    return pictures[pid]["file"]


DOT_CURRENT = ui_picture("dot_current", (96, 96), dp.circle(48, 48, 38, "#3D7BD9", stroke="#FFFFFF",
                                                                sw=8), "progress dot: this step")
DOT_OTHER = ui_picture("dot_other", (96, 96), dp.circle(48, 48, 30, "#D6E2F5", stroke="#FFFFFF", sw=8),
                       "progress dot: another step")
# The Fin button of these scenes is a done tick, so it is not taken for the step arrows.
ICON_FIN = ui_picture("icon_fin", (256, 256), dp.ROUND + dp.icon_plate(128, 126, 118, "#3DBB5C", 6, 6) +
                      "fill none " + dp.stroke_path("M 70,130 L 112,172 L 188,88", "#FFFFFF", 26),
                      "done: a white tick on a round green plate (the Fin button)")


# ---- content ---------------------------------------------------------------------------------

def image_asset(rid, name, picture_file, spoken=None):
    """A ScriptableImageAssets record: the caption or card name, its picture and its voice."""
    return record("ScriptableImageAssets", "assets/" + rid, objectName=[name], imageAsset=picture_file,
                  voiceOver=[voice("n_" + rid, spoken or name)])


def story(rid, title, lines, picture_file):
    """A story record; the body's line breaks are written as the escape pair backslash-n."""
    body = "\\n".join(lines)
    spoken = title + ". " + " ".join(lines)
    return record("ScriptableStoryItem", "stories/" + rid,
                  scriptableImageAssets=[record("ScriptableImageAssets", "stories/" + rid + "_picture",
                                                objectName=[title], imageAsset=picture_file,
                                                voiceOver=[])] if picture_file else [],
                  title=title, text=body, voiceOver=[voice("s_" + rid, spoken)])


def steps(rid, entries):
    """A step-by-step record: (caption, picture) in order."""
    assets = [image_asset(f"{rid}_{n}", caption, pic) for n, (caption, pic) in enumerate(entries, 1)]
    return record("ScriptableStepByStepItems", "steps/" + rid, scriptableImageAssets=assets)


def cards(rid, topic, question, entries):
    assets = [image_asset(f"card_{name.lower()}", name, pic) for name, pic in entries]
    return record("ScriptableFlashingCardsItems", "cards/" + rid, topic=topic, question=question,
                  questionVO=[voice("q_" + rid, question)], scriptableImageAssets=assets)


def animal(kind, describe):
    return scene_picture("animal_" + kind, dp.paint_animal(kind, bubbles=False), describe)


def card_animal(kind):
    return card_picture("card_" + kind, dp.paint_animal(kind, bubbles=False), "a " + kind)


# Stories.
STORY_CAT = story("sam_the_cat", "Sam the Cat", [
    "Sam is a little orange cat.", "Sam likes to play with a red ball.",
    "When the sun goes down, Sam curls up and naps."],
    animal("cat", "an orange cat sitting on the grass"))
STORY_APPLE = story("big_red_apple", "The Big Red Apple", [
    "Ana finds a big red apple.", "It is round and shiny.", "She shares it with her friend Ben."],
    scene_picture("apple", dp.paint_fruit("apple"), "a shiny red apple on the grass"))
STORY_SNOWMAN = story("tom_snowman", "Tom Builds a Snowman", [
    "First, Tom rolls a big snowball.", "Next, he puts a small one on top.",
    "Last, he adds a hat and a carrot nose."],
    scene_picture("snowman", snowman_stage(3), "a finished snowman with a hat, a carrot nose and a scarf"))
STORY_SEED = story("little_seed", "The Little Seed", [
    "A little seed sleeps in the ground.", "The rain gives it water and the sun keeps it warm.",
    "Soon it grows into a pink flower."],
    scene_picture("flower", seed_stage(3), "a pink flower growing out of the brown soil"))
STORY_FROG = story("fred_the_frog", "Fred the Frog", [
    "Fred lives in a pond.", "He can jump high and swim fast.", "Ribbit! Fred says hello to you."],
    scene_picture("frog", frog_stage(3), "a green frog sitting by a blue pond"))
STORY_DUCKS = story("five_ducks", "Five Little Ducks", [
    "Five little ducks go for a swim.", "One, two, three, four, five.",
    "Count the ducks with me!"],
    scene_picture("ducks", dp.items_in_box("duck", 5, 8, 8, 496, 496), "five yellow ducks in two rows"))
STORY_SHAPES = story("shape_walk", "A Walk with Shapes", [
    "Mia looks for shapes on her walk.", "The sun is a circle. A window is a square.",
    "A roof is a triangle!"],
    scene_picture("shapes", dp.place(dp.paint_shape("circle"), 0, 0, 0.5) +
                  dp.place(dp.paint_shape("square"), 256, 0, 0.5) +
                  dp.place(dp.paint_shape("triangle"), 128, 256, 0.5), "a circle, a square and a triangle"))

# Step-by-step sequences.
SEQ_LETTERS = steps("abc", [
    ("A is for apple", scene_picture("letter_a", letter_and("A", dp.paint_fruit("apple")), "A and an apple")),
    ("B is for bird", scene_picture("letter_b", letter_and("B", dp.paint_animal("bird", bubbles=False)),
                                    "B and a bird")),
    ("C is for cat", scene_picture("letter_c", letter_and("C", dp.paint_animal("cat", bubbles=False)), "C and a cat")),
    ("D is for dog", scene_picture("letter_d", letter_and("D", dp.paint_animal("dog", bubbles=False)), "D and a dog")),
])
SEQ_SALAD = steps("fruit_salad", [
    ("First, wash the fruit.", scene_picture("salad_1", fruit_salad_stage(0), "an apple with water drops")),
    ("Next, peel the banana.", scene_picture("salad_2", fruit_salad_stage(1), "a banana being peeled")),
    ("Then, cut the apple.", scene_picture("salad_3", fruit_salad_stage(2), "an apple cut in two halves")),
    ("Last, mix it in a bowl.", scene_picture("salad_4", fruit_salad_stage(3), "fruit in a blue bowl")),
])
SEQ_SNOWMAN = steps("snowman", [
    ("Roll a big snowball.", scene_picture("snowman_1", snowman_stage(0), "one big snowball")),
    ("Put a smaller ball on top.", scene_picture("snowman_2", snowman_stage(1), "two snowballs")),
    ("Add a head and a face.", scene_picture("snowman_3", snowman_stage(2), "a snowman with a face")),
    ("Give him a hat and a scarf.", scene_picture("snowman_4", snowman_stage(3), "a finished snowman")),
])
SEQ_DRAW_CAT = steps("draw_cat", [
    ("Draw a big circle.", scene_picture("draw_cat_1", cat_drawing_stage(0), "a blue circle on paper")),
    ("Add two pointy ears.", scene_picture("draw_cat_2", cat_drawing_stage(1), "a circle with two ears")),
    ("Draw the eyes and a nose.", scene_picture("draw_cat_3", cat_drawing_stage(2), "a cat face")),
    ("Add whiskers and a smile.", scene_picture("draw_cat_4", cat_drawing_stage(3), "a smiling cat face")),
])
SEQ_SEED = steps("seed_grows", [
    ("A seed is in the soil.", scene_picture("seed_1", seed_stage(0), "a seed in brown soil")),
    ("Roots grow down.", scene_picture("seed_2", seed_stage(1), "a seed with little roots")),
    ("A green shoot grows up.", scene_picture("seed_3", seed_stage(2), "a small green shoot with two leaves")),
    ("A flower opens.", scene_picture("seed_4", seed_stage(3), "a pink flower")),
])
SEQ_FROG = steps("frog_life", [
    ("A frog starts as an egg.", scene_picture("frog_1", frog_stage(0), "frog eggs in the water")),
    ("The egg becomes a tadpole.", scene_picture("frog_2", frog_stage(1), "a tadpole with a tail")),
    ("The tadpole grows legs.", scene_picture("frog_3", frog_stage(2), "a tadpole with two legs")),
    ("Now it is a frog!", scene_picture("frog_4", frog_stage(3), "a grown-up frog")),
])


def count_picture(thing, n):
    return scene_picture(f"count_{thing}_{n}", dp.items_in_box(thing, n, 8, 8, 496, 496),
                         f"{n} {thing}s")


NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five"]
SEQ_COUNT = steps("count_to_five", [
    (f"{n} {'apple' if n == 1 else 'apples'}", count_picture("apple", n)) for n in range(1, 6)])
SEQ_SHAPES = steps("shapes", [
    (name.capitalize(), scene_picture("shape_" + name, dp.paint_shape(name), "a " + name, scale=0.95))
    for name in ("circle", "square", "triangle", "rectangle")])

# Flash cards (science only).
CARDS_FARM = cards("farm_animals", "Farm animals", "Tap each card to hear the animal's name.",
                   [(k.capitalize(), card_animal(k)) for k in ("cow", "pig", "sheep", "duck")])
CARDS_PETS = cards("pets", "Pets at home", "Tap each card to hear the pet's name.",
                   [(k.capitalize(), card_animal(k)) for k in ("cat", "dog", "fish", "bird")])

# What each scene's manager holds. Rows of the content-list tables that no demo flow reaches
# still hold content, so a new flow of any index finds something to play.
STORY_LISTS = {
    "Story": {"eng_2": [STORY_CAT], "eng_43": [STORY_SNOWMAN], "eng_44": [STORY_CAT],
              "eng_54": [STORY_APPLE], "eng_64": [STORY_CAT], "sci_6": [STORY_SEED],
              "math_24": [STORY_DUCKS], "math_54": [STORY_SHAPES]},
    "StoryImageFocus": {"eng_2": [STORY_APPLE], "eng_43": [STORY_SNOWMAN], "eng_44": [STORY_APPLE],
                        "eng_54": [STORY_CAT], "eng_64": [STORY_APPLE], "sci_6": [STORY_FROG],
                        "math_24": [STORY_SHAPES], "math_54": [STORY_DUCKS]},
}
STEP_FIELDS = {
    "StepByStep": {
        "stepByStepItemsScience_3": SEQ_SEED, "stepByStepItemsScience_5": SEQ_SEED,
        "stepByStepItemsScience_6": SEQ_SEED, "stepByStepItemsScience_63": SEQ_FROG,
        "stepByStepItemsEng_1": SEQ_LETTERS, "stepByStepItemsEng_44": SEQ_LETTERS,
        "stepByStepItemsMath_13": SEQ_SHAPES, "stepByStepItemsMath_14": SEQ_COUNT,
        "stepByStepItemsMath_23": SEQ_COUNT, "stepByStepItemsMath_44": SEQ_SHAPES,
        "stepByStepItemsEng_43": [SEQ_SALAD, SEQ_SNOWMAN],
        "stepByStepItemsMath_24": [SEQ_COUNT, SEQ_SHAPES],
        "stepByStepItemsMath_54": [SEQ_SHAPES, SEQ_COUNT]},
    "StepByStepImageFocus": {
        "stepByStepItemsScience_3": SEQ_FROG, "stepByStepItemsScience_5": SEQ_FROG,
        "stepByStepItemsScience_6": SEQ_FROG, "stepByStepItemsScience_63": SEQ_SEED,
        "stepByStepItemsEng_1": SEQ_DRAW_CAT, "stepByStepItemsEng_44": SEQ_DRAW_CAT,
        "stepByStepItemsMath_13": SEQ_COUNT, "stepByStepItemsMath_14": SEQ_SHAPES,
        "stepByStepItemsMath_23": SEQ_SHAPES, "stepByStepItemsMath_44": SEQ_COUNT,
        "stepByStepItemsEng_43": [SEQ_DRAW_CAT, SEQ_SALAD],
        "stepByStepItemsMath_24": [SEQ_SHAPES, SEQ_COUNT],
        "stepByStepItemsMath_54": [SEQ_COUNT, SEQ_SHAPES]},
}
CARD_LIST = [CARDS_FARM, CARDS_PETS]


# ---- scenes ----------------------------------------------------------------------------------

def story_scene(name, lists, focus):
    if focus:
        # The picture leads; the title sits above it and the text in a band below, clear of
        # the read button (top left) and the Fin button (bottom right).
        widgets = [
            sc.label("StoryTimeTitle", "Story time", (-560, 310), (500, 70), 44, colour="#3D7BD9",
                     bold=True),
            sc.label("Title", "", (80, 305), (1100, 90), 64, bold=True),
            sc.picture_plate("PictureFrame", (0, -45), (800, 570)),
            sc.label("Content", "", (0, -430), (1300, 170), 40),
            sc.icon_button("ReadButton", "icon_voice", (-720, 180), 150,
                           [sc.call(sc.ACTIVITY, "StartGameMode", ctype="StoryGM")]),
        ]
    else:
        widgets = [
            sc.label("StoryTimeTitle", "Story time", (-430, 300), (760, 80), 52, colour="#3D7BD9",
                     bold=True),
            sc.picture_plate("PictureFrame", (-430, -70), (780, 600)),
            sc.label("Title", "", (470, 240), (860, 120), 72, bold=True),
            sc.label("Content", "", (470, -110), (860, 520), 52, align="MiddleLeft"),
            sc.icon_button("ReadButton", "icon_voice", (470, -430), 150,
                           [sc.call(sc.ACTIVITY, "StartGameMode", ctype="StoryGM")]),
        ]
    fields = dict(lists)
    fields.update({"storyImage": "PictureFrame/Picture", "storyTitle": "Title",
                   "storyContent": "Content", "storyTimeTitle": "StoryTimeTitle"})
    return sc.scene(name, widgets + [sc.activity_manager("StoryGM", fields)] + sc.activity_frame(fin_icon=ICON_FIN))


def step_scene(name, fields, focus):
    dot = sc.node("Dot", (0, 0), (56, 56), [sc.image(DOT_OTHER, raycast=False, aspect=True)])
    if focus:
        picture, caption, arrows_y, dots_y = ((0, -35), (1060, 620)), (0, -400), -35, 320
        arrow_x = 800
    else:
        picture, caption, arrows_y, dots_y = ((0, 20), (840, 580)), (0, -330), 20, -430
        arrow_x = 650
    widgets = [
        sc.picture_plate("PictureFrame", *picture),
        sc.label("Caption", "", caption, (1400, 110), 64, bold=True),
        sc.icon_button("BackArrow", "icon_back", (-arrow_x, arrows_y), 200,
                       [sc.call(sc.ACTIVITY, "PrevStep", ctype="StepByStepManager")]),
        sc.icon_button("ForwardArrow", "icon_next", (arrow_x, arrows_y), 200,
                       [sc.call(sc.ACTIVITY, "NextStep", ctype="StepByStepManager")]),
        sc.node("ProgressDots", (0, dots_y), (900, 70), [sc.layout_group("Horizontal", 24, "MiddleCenter")]),
        sc.node("Prototypes", active=False, children=[dot]),
    ]
    values = {k: (v if isinstance(v, str) else list(v)) for k, v in fields.items()}
    values.update({"progressDotsParent": "ProgressDots", "progressDots": "Prototypes/Dot",
                   "progressSprites": [DOT_CURRENT, DOT_OTHER], "assetImage": "PictureFrame/Picture",
                   "assetText": "Caption"})
    return sc.scene(name, widgets + [sc.activity_manager("StepByStepManager", values)]
                    + sc.activity_frame(fin_icon=ICON_FIN))


def flash_card(name, x):
    return sc.node(name, (x, -170), (420, 500), [
        sc.image(sc.UI + "plate_normal.png"), {"type": "Button", "targetGraphic": "."}, sc.CLICK,
        {"type": "FlashCardsButtonHandler"}],
        [sc.node("Picture", (0, 50), (320, 320), [sc.image(raycast=False, aspect=True)]),
         sc.label("Name", "", (0, -165), (400, 90), 60, bold=True)])


def cards_scene():
    xs = (-690, -230, 230, 690)
    board = [flash_card(f"Card{i}", x) for i, x in enumerate(xs, 1)]
    return sc.scene("FlashingCards", [
        sc.label("Topic", "", (60, 320), (1400, 100), 72, bold=True),
        sc.label("Question", "", (60, 215), (1500, 90), 52),
        sc.replay(),
        sc.node("Cards", children=board),
        sc.activity_manager("FlashingCardsGM", {
            "flashCardsButtonHandlers": ["Cards/" + c["name"] for c in board],
            "scriptableFlashingCardsItems": CARD_LIST, "topicText": "Topic", "questionText": "Question",
            "questionManager": "ReplayButton"}),
    ] + sc.activity_frame())


def scenes():
    return [story_scene("Story", STORY_LISTS["Story"], focus=False),
            story_scene("StoryImageFocus", STORY_LISTS["StoryImageFocus"], focus=True),
            step_scene("StepByStep", STEP_FIELDS["StepByStep"], focus=False),
            step_scene("StepByStepImageFocus", STEP_FIELDS["StepByStepImageFocus"], focus=True),
            cards_scene()]


# ---- writing ---------------------------------------------------------------------------------

def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    pack = args[0] if args else os.path.join(HERE, "..", "content", "demo")
    RECORDS.write(pack)
    if "--no-media" not in sys.argv:
        fo.draw(pack, IMAGES, {p["file"]: (p["size"], p["mvg"], p["base"]) for p in pictures.values()})
        VOICES.speak(pack)
    written = fo.write_scenes(pack, scenes())
    print(f"presentation: {len(RECORDS)} records, {len(pictures)} pictures, {len(VOICES)} voices, "
          f"{written} scenes")


if __name__ == "__main__":
    main()
