#!/usr/bin/env python3
"""The matching family's demo content: "MatchingWordsToImage", "MatchingWordsToWords" and
"MatchingImageToImage", their sets and holders, the voices that speak each match, the flows
that reach every row of the three managers' content lists, and the three scenes.

The pictures are the lesson design's (images/pictures, drawn by draw_pictures.py); this
module adds picture records with voice lines of its own, so a match says what it teaches
("A fish lives in water."). Outputs, inside the pack:
  records/matching/...            sets, holders, pairs and picture records
  records/flows/matching_*.json   the five flows
  audio/matching/<voice>.ogg      every voice line (espeak-ng, as make_sounds.py speaks)
  scenes/Matching*.json           the three scenes (build_pack.py writes them too, with the
                                  topic cards and the build list)

usage: pack_matching.py [PACK_DIR]     (default content/demo)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import family_output as fo  # noqa: E402
import scene_scaffold as sc  # noqa: E402

PICTURES = "images/pictures/"
KNOB = sc.UI + "slider_handle.png"
LINE_COLOURS = {"startColor": "#3D7BD9", "endColor": "#6A4BD8"}

VOICES = fo.Voices("pack_matching", "audio/matching/")
RECORDS = fo.Records("pack_matching", "matching")
voice, record = VOICES.say, RECORDS.add


def picture(pid, picture_id, name, spoken):
    """A picture record of the lesson design's picture, with this family's own voice line."""
    return record("ScriptableImageAssets", "matching/images/" + pid, objectName=[name],
                  imageAsset=PICTURES + picture_id + ".png", voiceOver=[voice("m_" + pid, spoken)])


# ---- picture-to-word sets (MatchingWordsToImageManager) ---------------------------------------

def words_set(sid, topic, question, pairs):
    """pairs: (picture id, word, spoken line)."""
    left = [picture(f"{sid}_{pic}", pic, word, spoken) for pic, word, spoken in pairs]
    return record("ScriptableMatchingImageToWords", "matching/sets/" + sid, topic=topic,
                  question=question, questionVO=[voice("q_" + sid, question)], leftColumn=left,
                  rightColumn=[word for _, word, _ in pairs], AnswersVO=[])


def words_holder(hid, sets):
    return record("MatchingImageToWordsHolder", "matching/holders/" + hid,
                  matchingImageToWordsHolder=sets)


HOMES = words_set("homes", "Animal homes", "Draw a line from each animal to its home.", [
    ("fish", "Water", "A fish lives in water."), ("bird", "Nest", "A bird lives in a nest."),
    ("dog", "Kennel", "A dog sleeps in a kennel."), ("cow", "Farm", "A cow lives on a farm.")])
COATS = words_set("coats", "Animal coats", "What covers each animal? Draw the lines.", [
    ("sheep", "Wool", "A sheep has wool."), ("bird", "Feathers", "A bird has feathers."),
    ("fish", "Scales", "A fish has scales."), ("cat", "Fur", "A cat has fur.")])
FOOD = words_set("food", "What animals eat", "What does each animal eat? Draw the lines.", [
    ("cow", "Grass", "A cow eats grass."), ("bird", "Seeds", "A bird eats seeds."),
    ("frog", "Flies", "A frog eats flies."), ("dog", "Bones", "A dog chews bones.")])
MOVES = words_set("moves", "How animals move", "How does each animal move? Draw the lines.", [
    ("fish", "Swim", "A fish can swim."), ("bird", "Fly", "A bird can fly."),
    ("frog", "Hop", "A frog can hop."), ("dog", "Run", "A dog can run.")])
SOUNDS = words_set("sounds", "Animal sounds", "What does each animal say? Draw the lines.", [
    ("cow", "Moo", "A cow says moo."), ("duck", "Quack", "A duck says quack."),
    ("sheep", "Baa", "A sheep says baa."), ("pig", "Oink", "A pig says oink.")])
ANIMAL_NAMES = words_set("animal_names", "Animal names", "Draw a line from each animal to its name.", [
    ("cat", "Cat", "Cat."), ("dog", "Dog", "Dog."), ("cow", "Cow", "Cow."), ("pig", "Pig", "Pig.")])
FRUIT_SHAPE_NAMES = words_set("fruit_names", "Fruit and shapes",
                              "Draw a line from each picture to its name.", [
    ("apple", "Apple", "Apple."), ("banana", "Banana", "Banana."), ("orange", "Orange", "Orange."),
    ("shape_circle", "Circle", "Circle.")])
COLOURS = words_set("colours", "Colours", "What colour is each one? Draw the lines.", [
    ("apple", "Red", "The apple is red."), ("banana", "Yellow", "The banana is yellow."),
    ("frog", "Green", "The frog is green."), ("bird", "Blue", "The bird is blue.")])

WORDS_TO_IMAGE = {
    "science_3": [HOMES, COATS],
    "eng_1": [COLOURS],
    "eng_1v2": [words_holder("names", [ANIMAL_NAMES, FRUIT_SHAPE_NAMES])],
    "science_5v2": [words_holder("animals_do", [FOOD, MOVES, SOUNDS])],
}


# ---- word-to-word sets (MatchWordToWordGM) ------------------------------------------------------

def word_pairs(sid, topic, question, pairs):
    """pairs: (left word, right word, spoken line)."""
    ids = [record("ScriptableMatchingWordsToWordsPair", f"matching/pairs/{sid}/{left.lower()}",
                  wordLeftColumn=[left], wordRightColumn=[right],
                  voiceOver=[voice(f"m_{sid}_{left.lower()}", spoken)])
           for left, right, spoken in pairs]
    return record("ScriptableMatchingWordsToWordsPairHolder", "matching/sets/" + sid, topic=topic,
                  question=question, questionVO=[voice("q_" + sid, question)],
                  scriptableMatchingWordsToWordsPairs=ids)


OPPOSITES = word_pairs("opposites", "Opposites", "Draw a line from each word to its opposite.", [
    ("big", "small", "Big and small."), ("hot", "cold", "Hot and cold."),
    ("up", "down", "Up and down."), ("day", "night", "Day and night.")])
RHYMES = word_pairs("rhymes", "Rhyming words", "Draw a line between the words that rhyme.", [
    ("cat", "hat", "Cat, hat."), ("sun", "run", "Sun, run."), ("bee", "tree", "Bee, tree."),
    ("frog", "log", "Frog, log.")])

WORDS_TO_WORDS = {"eng_1": [OPPOSITES], "eng_2": [RHYMES]}


# ---- picture-to-picture sets (ImageToImageGM) ---------------------------------------------------

def pictures_set(sid, instructions, pairs):
    """pairs: (left picture, spoken line, right picture); the right picture's name is the key."""
    left = [picture(f"{sid}_{a}", a, a, spoken) for a, spoken, _ in pairs]
    right = ["images/" + b for _, _, b in pairs]  # the lesson design's records: name and picture
    return record("ScriptableMatchingImageToImage", "matching/sets/" + sid,
                  instructions=instructions, questionVO=[voice("q_" + sid, instructions)],
                  leftColumn=left, rightColumn=right, AnswersVO=[])


def pictures_holder(hid, sets):
    return record("MatchingImageToImageHolder", "matching/holders/" + hid,
                  matchingImageToImageHolder=sets)


NUMBER_TO_GROUP = "Match each number to its group."
GROUP_TO_NUMBER = "Count each group. Match it to its number."
IMAGE_TO_IMAGE = {"math_2": [
    pictures_holder("numbers_groups", [
        pictures_set("numbers_groups_1", NUMBER_TO_GROUP, [
            ("num_2", "Two ducks.", "count_duck_2"), ("num_3", "Three fish.", "count_fish_3"),
            ("num_4", "Four stars.", "count_star_4")]),
        pictures_set("numbers_groups_2", NUMBER_TO_GROUP, [
            ("num_5", "Five frogs.", "count_frog_5"), ("num_1", "One star.", "count_star_1"),
            ("num_6", "Six stars.", "count_star_6")]),
    ]),
    pictures_holder("groups_numbers", [
        pictures_set("groups_numbers_1", GROUP_TO_NUMBER, [
            ("count_apple_3", "Three apples.", "num_3"), ("count_duck_1", "One duck.", "num_1"),
            ("count_fish_5", "Five fish.", "num_5")]),
        pictures_set("groups_numbers_2", GROUP_TO_NUMBER, [
            ("count_bird_2", "Two birds.", "num_2"), ("count_pig_7", "Seven pigs.", "num_7"),
            ("count_sheep_8", "Eight sheep.", "num_8")]),
    ]),
]}


# ---- flows: every row of the three tables, and second visits ------------------------------------
# MatchingWordsToImage: science 54 -> science_5v2, science other -> science_3, english 1 ->
# eng_1v2, english other -> eng_1. MatchingWordsToWords: english 2 -> eng_2, else eng_1.
# MatchingImageToImage: math any -> math_2.

FLOWS = [
    {"id": "matching_homes_coats", "title": "Animal Homes and Coats", "gameCategory": "science",
     "gameFlowIndex": 3, "card": "frog",
     "nameOfScenesInFlow": ["MatchingWordsToImage", "MatchingWordsToImage"]},
    {"id": "matching_animals_do", "title": "What Animals Do", "gameCategory": "science",
     "gameFlowIndex": 54, "card": "duck", "nameOfScenesInFlow": ["MatchingWordsToImage"]},
    {"id": "matching_words_pictures", "title": "Words and Pictures", "gameCategory": "english",
     "gameFlowIndex": 1, "card": "orange",
     "nameOfScenesInFlow": ["MatchingWordsToImage", "MatchingWordsToWords"]},
    {"id": "matching_colours_rhymes", "title": "Colours and Rhymes", "gameCategory": "english",
     "gameFlowIndex": 2, "card": "duck",
     "nameOfScenesInFlow": ["MatchingWordsToWords", "MatchingWordsToImage"]},
    {"id": "matching_numbers_groups", "title": "Numbers and Groups", "gameCategory": "math",
     "gameFlowIndex": 2, "card": "count_frog_5",
     "nameOfScenesInFlow": ["MatchingImageToImage", "MatchingImageToImage"]},
]
# Each topic card speaks its title when the focus or a resting finger comes to it.
topic_cards = fo.Flows(FLOWS, RECORDS, VOICES, lambda f: PICTURES + f["card"] + ".png").topic_cards


# ---- scenes -------------------------------------------------------------------------------------
# Items face each other across the middle. A left item's connector (child 1) is centred on the
# item's right edge and reaches past it, so the line starts at the edge and a press anywhere on
# the card takes it; a right item's end sits on its left edge, its hit area shifted over the card.

def knob():
    return sc.node("Knob", (0, 0), (56, 56), [sc.image(KNOB, raycast=False, aspect=True)])


def connector(width, height):
    return sc.node("Connector", (width / 2, 0), (width * 2, height), [
        sc.image(colour=[1, 1, 1, 0]),
        {"type": "LineRenderer", "enabled": False, "positions": [[0, 0, 0], [0, 0, 0]],
         "startWidth": 0.2, "endWidth": 0.2, "useWorldSpace": True},
        # A tap once the set is done (lines hidden, the next set not yet there) shows the wait ring.
        {"type": "LineHandler", "color": LINE_COLOURS}, sc.busy_sign(110)], [knob()])


def line_end(width, height):
    return sc.node("End", (-width / 2, 0), (width, height), [
        {"type": "BoxCollider2D", "offset": [width / 2, 0]}, {"type": "LineHandlerEnd"}], [knob()])


def picture_widget(size):
    return sc.node("Picture", (0, 0), (size - 30, size - 30), [sc.image(raycast=False, aspect=True)])


def word_widget(width, height, font):
    return sc.node("Label", (0, 0), (width - 40, height - 20), [sc.text("", font, bold=True)])


# By keyboard or switch a left item is picked up (a press on its connector) and dropped on a
# right item, whose plate takes the focus.
def left_item(n, x, y, size, shown):
    w, h = size
    plate = sc.UI + ("plate_normal.png" if shown == "picture" else "button_normal.png")
    first = picture_widget(h) if shown == "picture" else word_widget(w, h, 56)
    return sc.node("Left%d" % n, (x, y), size, [sc.image(plate, raycast=False),
                                                {"type": "Focusable", "role": "DragSource"}],
                   [first, connector(w, h)])


def right_item(n, x, y, size, shown):
    w, h = size
    if shown == "picture":
        children = [picture_widget(h), line_end(w, h)]
        plate = sc.UI + "plate_normal.png"
    else:
        children = [line_end(w, h), word_widget(w, h, 56)]
        plate = sc.UI + "button_normal.png"
    return sc.node("Right%d" % n, (x, y), size, [sc.image(plate),
                                                 {"type": "Focusable", "role": "DropTarget"}], children)


def matching_scene(name, gm_type, rows, left, right, lists, with_topic=True):
    """rows: the items' y positions; left/right: (x, (w, h), "picture" | "word")."""
    lx, lsize, lshown = left
    rx, rsize, rshown = right
    lefts = [left_item(n, lx, y, lsize, lshown) for n, y in enumerate(rows, 1)]
    rights = [right_item(n, rx, y, rsize, rshown) for n, y in enumerate(rows, 1)]
    fields = {"leftOptions": ["Left/" + i["name"] for i in lefts],
              "rightOptions": ["Right/" + i["name"] for i in rights],
              "question": "Question", "questionManager": "ReplayButton"}
    if with_topic:
        fields["topic"] = "Topic"
    fields.update(lists)
    widgets = []
    if with_topic:
        widgets.append(sc.label("Topic", "", (100, 225), (1400, 60), 40))
    widgets += [
        sc.label("Question", "", (100, 295), (1400, 90), 52, bold=True),
        sc.replay(),
        # The right column comes first, so a line being drawn passes over its cards.
        sc.node("Right", children=rights),
        sc.node("Left", children=lefts),
        sc.activity_manager(gm_type, fields),
    ]
    s = sc.scene(name, widgets + sc.activity_frame())
    # Lines are drawn in world space: the canvas fills the main camera's view.
    s["nodes"].insert(0, sc.main_camera(5))
    for n in s["nodes"]:
        if n["name"] == "GameCanvas":
            for c in n["components"]:
                if c["type"] == "Canvas":
                    c.update({"renderMode": "ScreenSpaceCamera", "worldCamera": "/Main Camera"})
    return s


def scenes():
    rows4 = [100, -70, -240, -410]
    return [
        matching_scene("MatchingWordsToImage", "MatchingWordsToImageManager", rows4,
                       (-420, (220, 150), "picture"), (420, (440, 150), "word"), WORDS_TO_IMAGE),
        matching_scene("MatchingWordsToWords", "MatchWordToWordGM", rows4,
                       (-480, (400, 150), "word"), (480, (400, 150), "word"), WORDS_TO_WORDS),
        matching_scene("MatchingImageToImage", "ImageToImageGM", [80, -160, -400],
                       (-420, (220, 220), "picture"), (420, (220, 220), "picture"), IMAGE_TO_IMAGE,
                       with_topic=False),
    ]


# ---- writing ------------------------------------------------------------------------------------

def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    RECORDS.write(pack)
    fo.write_scenes(pack, scenes())
    spoken = VOICES.speak(pack)
    print(f"pack_matching: {len(RECORDS)} records, {len(scenes())} scenes, {spoken} voice lines")


if __name__ == "__main__":
    main()
