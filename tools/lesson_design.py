#!/usr/bin/env python3
"""The demo pack's lesson design, written out as tools/lessons.json.

Edit the content here, then run `python3 tools/lesson_design.py` (generate_assets.sh does it
first). The JSON is what pack authors and the asset generator read; check_lessons.py proves
that every flow reaches the holders it claims through the activities' content-list rules.
"""
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import talvo_schema  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Pictures: id -> how to draw it. "draw" picks a painter in draw_pictures.py; "name" and "voice"
# make it a ScriptableImageAssets record (objectName[0], voiceOver[0]).

pictures = {}
voices = {}


def slug(text):
    s = text.lower().replace("<", "lt").replace(">", "gt")
    s = re.sub(r"[^a-z0-9]+", "_", s).strip("_")
    return s


def voice(vid, text):
    if vid in voices and voices[vid]["text"] != text:
        sys.exit(f"voice id {vid} used for two texts: {voices[vid]['text']!r} / {text!r}")
    voices[vid] = {"text": text, "file": f"audio/vo/{vid}.ogg"}
    return vid


def picture(pid, draw, describe, name=None, spoken=None, size=(512, 512), **params):
    entry = {
        "file": f"images/pictures/{pid}.png",
        "size": list(size),
        "draw": draw,
        "describe": describe,
    }
    entry.update(params)
    if name is not None:
        entry["name"] = name
        entry["voice"] = voice("n_" + pid, spoken or name)
    pictures[pid] = entry
    return pid


NUMBER_WORDS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                "ten", "eleven", "twelve"]

ANIMALS = {
    "cat": "an orange cat with pointy ears, whiskers and a curly tail",
    "dog": "a brown dog with floppy ears and a black nose",
    "cow": "a white cow face with black patches, a pink muzzle and small horns",
    "duck": "a yellow duck seen from the side with an orange beak",
    "fish": "an orange fish with a tail fin, seen from the side",
    "bird": "a round blue bird with a yellow beak and a wing",
    "pig": "a pink pig face with a round snout and two nostrils",
    "frog": "a green frog face with big round eyes on top and a wide smile",
    "sheep": "a fluffy white sheep made of round curls with a dark face",
}
FRUIT = {
    "apple": "a shiny red apple with a brown stem and a green leaf",
    "banana": "a curved yellow banana with a brown tip",
    "orange": "a round orange fruit with a small green leaf",
}
SHAPES = {
    "circle": "a red circle",
    "square": "a blue square",
    "triangle": "a green triangle standing on its base",
    "rectangle": "a purple rectangle lying on its long side",
}
PLURAL = {"fish": "fish", "sheep": "sheep"}


def plural(thing, n):
    if n == 1:
        return thing
    return PLURAL.get(thing, thing + "s")


for a, d in ANIMALS.items():
    picture(a, "animal", d, name=a.capitalize(), kind=a)
for f, d in FRUIT.items():
    picture(f, "fruit", d, name=f.capitalize(), kind=f)
for s, d in SHAPES.items():
    picture("shape_" + s, "shape", d + ", big and centred", name=s.capitalize(), kind=s)
for n in range(0, 11):
    picture(f"num_{n}", "number_tile", f"a rounded tile with the numeral {n} in large bold digits",
            name=str(n), spoken=NUMBER_WORDS[n], number=n)


def count_pic(thing, n):
    pid = f"count_{thing}_{n}"
    if pid not in pictures:
        picture(pid, "count", f"{n} {plural(thing, n)} in tidy rows, all the same size",
                name=f"{n} {plural(thing, n)}", spoken=f"{NUMBER_WORDS[n]} {plural(thing, n)}",
                thing=thing, count=n)
    return pid


def compare_groups_pic(thing, a, b):
    pid = f"cmp_{thing}_{a}_{b}"
    picture(pid, "compare_groups",
            f"left: {a} {plural(thing, a)} over the numeral {a}; right: {b} {plural(thing, b)} "
            f"over the numeral {b}; an empty yellow box between them", size=(768, 512),
            thing=thing, left=a, right=b)
    return pid


def compare_numbers_pic(a, b):
    pid = f"cmp_num_{a}_{b}"
    picture(pid, "compare_numbers", f"the numerals {a} and {b} with an empty yellow box between",
            size=(768, 512), left=a, right=b)
    return pid


def sequence_pic(seq):
    pid = "seq_" + "_".join(str(x) for x in seq)
    picture(pid, "sequence", "four tiles in a row: " + ", ".join(str(x) for x in seq) +
            " and a yellow tile with a question mark", numbers=seq)
    return pid


# ---------------------------------------------------------------------------------------------
# Choices (ScriptableMCChoice): id -> item[0], voiceOver[0], images[0].

choices = {}


def choice(text, spoken=None, pic=None, cid=None):
    cid = cid or "c_" + slug(text)
    vid = voice("w_" + cid[2:], spoken or text)
    entry = {"item": text, "voice": vid, "picture": pic}
    if cid in choices and choices[cid] != entry:
        sys.exit(f"choice {cid} defined twice differently")
    choices[cid] = entry
    return cid


LT = choice("<", spoken="less than", cid="c_lt")
GT = choice(">", spoken="greater than", cid="c_gt")
YES = choice("Yes")
NO = choice("No")


def letter(ch):
    return choice(ch, spoken=ch, cid="c_letter_" + ch.lower())


# ---------------------------------------------------------------------------------------------
# Holders. Each manager's record types and holder fields are fixed by the activity.

# Which scene each manager plays and how many answer buttons its scene has; the record types its
# lists hold come from the game itself (talvo schema).
SCENES = {
    "QuestionnaireThreeChoicesGM": ("MCQuestionnaireThreeChoices", 3),
    "QuestionnaireTwoChoicesGM": ("MCQuestionnaireTwoChoices", 2),
    "QuestionnaireFourChoicesGM": ("MCQuestionnaireFourChoices", 4),
    "MC1Image3ChoicesGM": ("MCOneImageThreeChoices", 3),
    "MC1Image4ChoicesGM": ("MCOneImageFourChoices", 4),
    "MC1Image3ImageChoicesGM": ("MCOneImageThreeImageChoices", 3),
    "MCOneImageTwoChoicesGM": ("MCOneImageTwoChoices", 2),
    "MC1Table3ChoicesGM": ("MC1-Table-3-Choices", 3),
    "MCQ3ImageChoicesGM": ("MCQuestionnaireThreeImageChoices", 3),
}


def manager_entry(manager):
    scene, buttons = SCENES[manager]
    holder_type, holder_field, question_type = talvo_schema.lists_of(manager)
    return {"scene": scene, "buttons": buttons, "holderType": holder_type, "holderField": holder_field,
            "questionType": question_type}


MANAGERS = {m: manager_entry(m) for m in SCENES}

holders = {}
content_lists = {m: {} for m in MANAGERS}


def q(question, answer, opts, spoken=None, instructions="", pic=None):
    """One question; opts are choice ids, or plain texts turned into word choices."""
    # Word buttons read best with a capital letter; matching ignores case anyway.
    plain = [o for o in opts if o not in choices]
    if answer in plain:
        answer = answer[0].upper() + answer[1:]
    ids = [o if o in choices else choice(o[0].upper() + o[1:]) for o in opts]
    return {"instructions": instructions, "question": question, "answer": answer,
            "spokenQuestion": spoken or question, "picture": pic, "choices": ids}


def holder(hid, manager, title, questions, instruction=None, table=None):
    m = MANAGERS[manager]
    out = {"manager": manager, "type": m["holderType"], "field": m["holderField"],
           "topic": title, "instruction": None, "instructionText": None, "questions": []}
    if instruction:
        out["instructionText"] = instruction
        out["instruction"] = voice("i_" + hid, instruction)
    if table:
        out["table"] = table
    for n, qq in enumerate(questions, 1):
        rec = {"type": m["questionType"], "id": f"{hid}_q{n}"}
        rec.update({k: v for k, v in qq.items() if k != "spokenQuestion"})
        rec["questionVO"] = voice(f"q_{hid}_{n}", qq["spokenQuestion"])
        if len(rec["choices"]) != m["buttons"]:
            sys.exit(f"{rec['id']}: {len(rec['choices'])} choices for {m['buttons']} buttons")
        out["questions"].append(rec)
    holders[hid] = out
    return hid


def content_list(manager, name, hids):
    content_lists[manager][name] = hids


# ---- science --------------------------------------------------------------------------------

content_list("QuestionnaireThreeChoicesGM", "science_3", [holder(
    "sci3_plants_animals", "QuestionnaireThreeChoicesGM", "Plants and animals", [
        q("Which part of a plant grows under the ground?", "Roots", ["Roots", "Leaves", "Flowers"],
          instructions="Listen, then tap the right answer."),
        q("Where does a baby chick come from?", "An egg", ["An egg", "A seed", "A leaf"],
          instructions="Listen, then tap the right answer."),
        q("Which animal has feathers?", "Bird", ["Bird", "Cat", "Fish"],
          instructions="Listen, then tap the right answer."),
        q("What colour are most leaves?", "Green", ["Green", "Blue", "Purple"],
          instructions="Listen, then tap the right answer."),
    ])])
content_list("QuestionnaireTwoChoicesGM", "science_3", [holder(
    "sci3_yes_no", "QuestionnaireTwoChoicesGM", "Yes or no", [
        q("Do plants need sunlight to grow?", "Yes", [YES, NO], instructions="Tap yes or no."),
        q("Does a seed grow into a plant?", "Yes", [YES, NO], instructions="Tap yes or no."),
        q("Is a rock a living thing?", "No", [YES, NO], instructions="Tap yes or no."),
        q("Can a fish live out of water?", "No", [YES, NO], instructions="Tap yes or no."),
    ])])

content_list("QuestionnaireThreeChoicesGM", "science_5", [
    holder("sci54_living", "QuestionnaireThreeChoicesGM", "Living or not living", [
        q("Which one is a living thing?", "Cat", ["Cat", "Rock", "Spoon"],
          instructions="Living things grow, eat and breathe."),
        q("Which one is a living thing?", "Tree", ["Tree", "Chair", "Ball"],
          instructions="Living things grow, eat and breathe."),
        q("Which one is not a living thing?", "Car", ["Car", "Dog", "Flower"],
          instructions="Living things grow, eat and breathe."),
        q("Which one is not a living thing?", "Shoe", ["Shoe", "Bird", "Fish"],
          instructions="Living things grow, eat and breathe."),
    ]),
    holder("sci54_needs", "QuestionnaireThreeChoicesGM", "What living things need", [
        q("What does a plant need to grow?", "Water", ["Water", "Toys", "Shoes"],
          instructions="Living things need food, water and air."),
        q("Which one will grow bigger?", "Puppy", ["Puppy", "Teddy bear", "Pencil"],
          instructions="Living things need food, water and air."),
        q("Which one needs food to live?", "Rabbit", ["Rabbit", "Robot", "Kite"],
          instructions="Living things need food, water and air."),
        q("What do we breathe to stay alive?", "Air", ["Air", "Milk", "Sand"],
          instructions="Living things need food, water and air."),
    ]),
])

content_list("QuestionnaireThreeChoicesGM", "science_63", [holder(
    "sci63_homes", "QuestionnaireThreeChoicesGM", "Animal homes", [
        q("Where does a fish live?", "In water", ["In water", "In a nest", "In a hive"],
          instructions="Every animal has a home."),
        q("Where does a bird lay its eggs?", "In a nest", ["In a nest", "In a pond", "In a hive"],
          instructions="Every animal has a home."),
        q("Where do bees live?", "In a hive", ["In a hive", "In a pond", "In a nest"],
          instructions="Every animal has a home."),
        q("Where does a rabbit live?", "In a burrow", ["In a burrow", "In a nest", "In a pond"],
          instructions="Every animal has a home."),
    ])])
content_list("QuestionnaireTwoChoicesGM", "science_63", [
    holder("sci63_can_it", "QuestionnaireTwoChoicesGM", "What can animals do", [
        q("Can a bird fly?", "Yes", [YES, NO], instructions="Tap yes or no."),
        q("Can a cow fly?", "No", [YES, NO], instructions="Tap yes or no."),
        q("Does a frog start life as a tadpole?", "Yes", [YES, NO], instructions="Tap yes or no."),
        q("Does a fish have legs?", "No", [YES, NO], instructions="Tap yes or no."),
    ]),
    holder("sci63_coats", "QuestionnaireTwoChoicesGM", "Animal coats", [
        q("Which animal has wool?", "Sheep", ["Sheep", "Fish"],
          instructions="Tap the animal."),
        q("Which animal has a hard shell?", "Turtle", ["Turtle", "Dog"],
          instructions="Tap the animal."),
        q("Which animal has feathers?", "Duck", ["Duck", "Cow"],
          instructions="Tap the animal."),
        q("Which animal has scales?", "Fish", ["Fish", "Cat"],
          instructions="Tap the animal."),
    ]),
])

# ---- english --------------------------------------------------------------------------------

content_list("QuestionnaireFourChoicesGM", "english_54", [holder(
    "eng54_opposites_four", "QuestionnaireFourChoicesGM", "Opposites", [
        q("What is the opposite of big?", "small", ["small", "happy", "red", "wet"],
          instructions="Find the opposite."),
        q("What is the opposite of hot?", "cold", ["cold", "green", "tall", "happy"],
          instructions="Find the opposite."),
        q("What is the opposite of up?", "down", ["down", "big", "fast", "red"],
          instructions="Find the opposite."),
        q("What is the opposite of happy?", "sad", ["sad", "tall", "hot", "blue"],
          instructions="Find the opposite."),
    ], instruction="An opposite means something very different. Big and small are opposites. "
                   "Tap the opposite word.")])
content_list("QuestionnaireThreeChoicesGM", "english_54", [holder(
    "eng54_opposites_three", "QuestionnaireThreeChoicesGM", "More opposites", [
        q("What is the opposite of day?", "night", ["night", "tree", "cake"],
          instructions="Find the opposite."),
        q("What is the opposite of open?", "closed", ["closed", "door", "blue"],
          instructions="Find the opposite."),
        q("What is the opposite of fast?", "slow", ["slow", "car", "green"],
          instructions="Find the opposite."),
        q("What is the opposite of wet?", "dry", ["dry", "rain", "green"],
          instructions="Find the opposite."),
    ], instruction="Listen to the word. Then tap its opposite.")])
content_list("QuestionnaireTwoChoicesGM", "english_54", [holder(
    "eng54_opposites_two", "QuestionnaireTwoChoicesGM", "Opposite pairs", [
        q("What is the opposite of full?", "empty", ["empty", "happy"],
          instructions="Find the opposite."),
        q("What is the opposite of loud?", "quiet", ["quiet", "tall"],
          instructions="Find the opposite."),
        q("What is the opposite of in?", "out", ["out", "red"],
          instructions="Find the opposite."),
        q("What is the opposite of hard?", "soft", ["soft", "blue"],
          instructions="Find the opposite."),
    ], instruction="Two words. One is the opposite. Tap it.")])

content_list("QuestionnaireThreeChoicesGM", "english_64", [
    holder("eng64_first_letters", "QuestionnaireThreeChoicesGM", "First letters", [
        q("Which word starts with the letter B?", "Ball", ["Ball", "Cat", "Sun"],
          spoken="Which word starts with the letter, B?", instructions="Listen for the first sound."),
        q("Which word starts with the letter S?", "Sun", ["Sun", "Dog", "Hat"],
          spoken="Which word starts with the letter, S?", instructions="Listen for the first sound."),
        q("Which word starts with the letter M?", "Moon", ["Moon", "Pig", "Fox"],
          spoken="Which word starts with the letter, M?", instructions="Listen for the first sound."),
        q("Which word starts with the letter T?", "Tree", ["Tree", "Egg", "Cup"],
          spoken="Which word starts with the letter, T?", instructions="Listen for the first sound."),
    ], instruction="Every word begins with a sound. Listen for the first sound, then tap the word."),
    holder("eng64_rhymes", "QuestionnaireThreeChoicesGM", "Rhyming words", [
        q("Which word rhymes with cat?", "hat", ["hat", "dog", "cup"],
          instructions="Rhyming words sound the same at the end."),
        q("Which word rhymes with sun?", "run", ["run", "sea", "bed"],
          instructions="Rhyming words sound the same at the end."),
        q("Which word rhymes with bee?", "tree", ["tree", "ball", "fish"],
          instructions="Rhyming words sound the same at the end."),
        q("Which word rhymes with frog?", "log", ["log", "cake", "pen"],
          instructions="Rhyming words sound the same at the end."),
    ], instruction="Rhyming words sound the same at the end, like cat and hat."),
])

content_list("QuestionnaireThreeChoicesGM", "english_44", [holder(
    "eng44_animal_sounds", "QuestionnaireThreeChoicesGM", "Animal sounds", [
        q("Which animal says moo?", "Cow", ["Cow", "Duck", "Cat"], instructions="Listen, then tap."),
        q("Which animal says quack?", "Duck", ["Duck", "Dog", "Pig"], instructions="Listen, then tap."),
        q("Which animal says woof?", "Dog", ["Dog", "Sheep", "Bird"], instructions="Listen, then tap."),
        q("Which animal says baa?", "Sheep", ["Sheep", "Cow", "Frog"], instructions="Listen, then tap."),
        q("Which animal says oink?", "Pig", ["Pig", "Cat", "Duck"], instructions="Listen, then tap."),
    ])])

content_list("MC1Image3ChoicesGM", "eng_1", [
    holder("eng1_animal_names", "MC1Image3ChoicesGM", "Animal names", [
        q("What animal is this?", "Cat", ["Cat", "Dog", "Cow"], pic="cat"),
        q("What animal is this?", "Duck", ["Duck", "Frog", "Pig"], pic="duck"),
        q("What animal is this?", "Fish", ["Fish", "Bird", "Sheep"], pic="fish"),
        q("What animal is this?", "Frog", ["Frog", "Cat", "Duck"], pic="frog"),
        q("What animal is this?", "Cow", ["Cow", "Pig", "Dog"], pic="cow"),
    ]),
    holder("eng1_first_letter", "MC1Image3ChoicesGM", "First letter of a name", [
        q("This is a dog. Which letter does dog start with?", "D",
          [letter("D"), letter("B"), letter("P")], pic="dog"),
        q("This is an apple. Which letter does apple start with?", "A",
          [letter("A"), letter("E"), letter("O")], pic="apple"),
        q("This is a fish. Which letter does fish start with?", "F",
          [letter("F"), letter("S"), letter("T")], pic="fish"),
        q("This is a pig. Which letter does pig start with?", "P",
          [letter("P"), letter("B"), letter("K")], pic="pig"),
        q("This is a banana. Which letter does banana start with?", "B",
          [letter("B"), letter("D"), letter("N")], pic="banana"),
    ]),
])

# ---- math -----------------------------------------------------------------------------------


def compare_q(a, b, pic):
    ans = "lessThan" if a < b else "greaterThan"
    return q(f"Is {a} less than or greater than {b}?", ans, [LT, GT],
             spoken=f"Is {a} less than, or greater than {b}?", pic=pic)


def num_choices(*ns):
    return [choice(str(n), spoken=NUMBER_WORDS[n] if n <= 12 else str(n)) for n in ns]


content_list("MCOneImageTwoChoicesGM", "math_2", [
    holder("m2_compare_groups", "MCOneImageTwoChoicesGM", "Compare groups", [
        compare_q(3, 5, compare_groups_pic("apple", 3, 5)),
        compare_q(6, 2, compare_groups_pic("star", 6, 2)),
        compare_q(4, 7, compare_groups_pic("duck", 4, 7)),
        compare_q(8, 5, compare_groups_pic("apple", 8, 5)),
    ]),
    holder("m2_compare_numbers", "MCOneImageTwoChoicesGM", "Compare numbers", [
        compare_q(9, 10, compare_numbers_pic(9, 10)),
        compare_q(7, 1, compare_numbers_pic(7, 1)),
        compare_q(2, 8, compare_numbers_pic(2, 8)),
        compare_q(10, 6, compare_numbers_pic(10, 6)),
    ]),
])
content_list("MCOneImageTwoChoicesGM", "math_44", [holder(
    "m44_compare_big", "MCOneImageTwoChoicesGM", "Compare bigger numbers", [
        compare_q(12, 21, compare_numbers_pic(12, 21)),
        compare_q(45, 40, compare_numbers_pic(45, 40)),
        compare_q(30, 13, compare_numbers_pic(30, 13)),
        compare_q(67, 76, compare_numbers_pic(67, 76)),
    ], instruction="Look at the two numbers. Tap less than if the first number is smaller. "
                   "Tap greater than if the first number is bigger.")])


def show_n(thing, n, wrong):
    opts = sorted({n, *wrong})
    pics = {m: count_pic(thing, m) for m in opts}
    ids = [choice(f"{m} {plural(thing, m)}", spoken=f"{NUMBER_WORDS[m]} {plural(thing, m)}",
                  pic=pics[m]) for m in opts]
    return q(f"Which picture shows {n} {plural(thing, n)}?", f"{n} {plural(thing, n)}", ids,
             pic=f"num_{n}")


content_list("MC1Image3ImageChoicesGM", "math_2", [holder(
    "m2_show_number", "MC1Image3ImageChoicesGM", "Match the number", [
        show_n("apple", 3, [2, 5]),
        show_n("star", 4, [1, 6]),
        show_n("fish", 5, [3, 4]),
        show_n("duck", 2, [1, 3]),
    ])])


def how_many(thing, n, opts):
    return q(f"How many {plural(thing, 2)} can you count?", str(n), num_choices(*opts),
             pic=count_pic(thing, n))


content_list("MC1Image3ChoicesGM", "math_2", [
    holder("m23_count_1", "MC1Image3ChoicesGM", "Count the animals", [
        how_many("duck", 4, [3, 4, 5]),
        how_many("cat", 3, [2, 3, 4]),
        how_many("fish", 6, [5, 6, 7]),
        how_many("bird", 2, [1, 2, 3]),
    ]),
    holder("m23_count_2", "MC1Image3ChoicesGM", "Count some more", [
        how_many("frog", 5, [4, 5, 6]),
        how_many("pig", 7, [6, 7, 8]),
        how_many("sheep", 8, [7, 8, 9]),
        how_many("apple", 10, [8, 10, 12]),
    ]),
])


def next_q(seq, ans, opts):
    return q("What number comes next?", str(ans), num_choices(*opts),
             spoken="What number comes next? " + ", ".join(str(x) for x in seq) + ", and then?",
             pic=sequence_pic(seq))


content_list("MC1Image3ChoicesGM", "math_44", [holder(
    "m44_next_number", "MC1Image3ChoicesGM", "Number patterns", [
        next_q([2, 4, 6], 8, [7, 8, 10]),
        next_q([10, 20, 30], 40, [31, 40, 50]),
        next_q([5, 10, 15], 20, [16, 20, 25]),
        next_q([1, 3, 5], 7, [6, 7, 9]),
    ])])

SHAPE_CHOICES = [choice(s.capitalize()) for s in ["circle", "square", "triangle", "rectangle"]]
content_list("MC1Image4ChoicesGM", "math_44", [holder(
    "m44_shapes", "MC1Image4ChoicesGM", "Shapes", [
        q("What shape is this?", "Circle", SHAPE_CHOICES, pic="shape_circle"),
        q("What shape is this?", "Triangle", SHAPE_CHOICES, pic="shape_triangle"),
        q("What shape is this?", "Rectangle", SHAPE_CHOICES, pic="shape_rectangle"),
        q("How many sides does a square have?", "4", num_choices(3, 4, 5, 6), pic="shape_square"),
    ], instruction="Look at the shape in the picture. Then tap the right answer.")])

# Pictograph tables: each row repeats its picture rowNumber times; the legend says one picture
# stands for one thing.
content_list("MC1Table3ChoicesGM", "math_24", [
    holder("m24_fruit_table", "MC1Table3ChoicesGM", "Fruit we picked", [
        q("How many apples are there?", "4", num_choices(3, 4, 5), pic="apple"),
        q("Which fruit has the most?", "Oranges", ["Apples", "Bananas", "Oranges"], pic="apple"),
        q("Which fruit has the fewest?", "Bananas", ["Apples", "Bananas", "Oranges"], pic="apple"),
        q("How many apples and bananas are there together?", "6", num_choices(5, 6, 7),
          pic="apple"),
    ], table={"tableImage": "apple", "firstColumnName": "Fruit", "secondColumnName": "How many",
              "legend": "1 fruit", "tableRows": [
                  {"rowSprite": "apple", "rowName": "Apples", "rowNumber": 4},
                  {"rowSprite": "banana", "rowName": "Bananas", "rowNumber": 2},
                  {"rowSprite": "orange", "rowName": "Oranges", "rowNumber": 5}]}),
    holder("m24_pet_table", "MC1Table3ChoicesGM", "Pets in our class", [
        q("How many dogs are there?", "5", num_choices(4, 5, 6), pic="dog"),
        q("Which pet has the fewest?", "Fish", ["Cats", "Dogs", "Fish"], pic="dog"),
        q("How many more dogs than cats are there?", "2", num_choices(1, 2, 3), pic="dog"),
        q("How many pets are there in all?", "9", num_choices(8, 9, 10), pic="dog"),
    ], table={"tableImage": "cat", "firstColumnName": "Pet", "secondColumnName": "How many",
              "legend": "1 pet", "tableRows": [
                  {"rowSprite": "cat", "rowName": "Cats", "rowNumber": 3},
                  {"rowSprite": "dog", "rowName": "Dogs", "rowNumber": 5},
                  {"rowSprite": "fish", "rowName": "Fish", "rowNumber": 1}]}),
])

# The picture-choice activity plays one flat list; its choices are picture records, matched by
# exact name, so each answer is spelled exactly like a picture's name.
math_13 = []


def pic_q(qid, question, answer_pic, others, spoken=None):
    global math_13
    opts = [answer_pic] + others
    rec = {"type": "ScriptableMCOneQuestionThreeImages", "id": qid, "instructions": "",
           "question": question, "answer": pictures[answer_pic]["name"],
           "questionVO": voice("q_" + qid, spoken or question), "choices": opts}
    math_13.append(rec)


pic_q("m13_q1", "Tap the circle.", "shape_circle", ["shape_square", "shape_triangle"])
pic_q("m13_q2", "Tap the number 7.", "num_7", ["num_1", "num_4"], spoken="Tap the number seven.")
pic_q("m13_q3", "Tap the biggest number.", "num_9", ["num_6", "num_3"])
pic_q("m13_q4", "Tap the picture with the most apples.", count_pic("apple", 5),
      [count_pic("apple", 2), count_pic("apple", 3)])
pic_q("m13_q5", "Tap the triangle.", "shape_triangle", ["shape_rectangle", "shape_circle"])

# ---------------------------------------------------------------------------------------------
# Flows. The content each appearance plays is worked out by check_lessons.py from the
# activities' rules and written next to the scene, so the pack author need not redo it.

flows = [
    {"id": "math_count_compare", "title": "Count and Compare", "gameCategory": "math",
     "gameFlowIndex": 2, "card": "count_apple_3",
     "nameOfScenesInFlow": ["MCOneImageTwoChoices", "MCOneImageThreeImageChoices",
                            "MCQuestionnaireThreeImageChoices", "MCOneImageTwoChoices"]},
    {"id": "math_counting_animals", "title": "Counting Animals", "gameCategory": "math",
     "gameFlowIndex": 23, "card": "count_duck_4",
     "nameOfScenesInFlow": ["MCOneImageThreeChoices", "MC1-Table-3-Choices",
                            "MCOneImageThreeChoices", "MC1-Table-3-Choices"]},
    {"id": "math_shapes_patterns", "title": "Shapes and Number Patterns", "gameCategory": "math",
     "gameFlowIndex": 44, "card": "shape_triangle",
     "nameOfScenesInFlow": ["MCOneImageFourChoices", "MCOneImageTwoChoices",
                            "MCOneImageThreeChoices"]},
    {"id": "science_plants_animals", "title": "Plants and Animals", "gameCategory": "science",
     "gameFlowIndex": 3, "card": "bird",
     "nameOfScenesInFlow": ["MCQuestionnaireThreeChoices", "MCQuestionnaireTwoChoices"]},
    {"id": "science_living_things", "title": "Living and Non-living Things",
     "gameCategory": "science", "gameFlowIndex": 54, "card": "cat",
     "nameOfScenesInFlow": ["MCQuestionnaireThreeChoices", "MCQuestionnaireThreeChoices"]},
    {"id": "science_animal_homes", "title": "Animals and Their Homes", "gameCategory": "science",
     "gameFlowIndex": 63, "card": "fish",
     "nameOfScenesInFlow": ["MCQuestionnaireThreeChoices", "MCQuestionnaireTwoChoices",
                            "MCQuestionnaireTwoChoices"]},
    {"id": "english_animal_names", "title": "Animal Names and Sounds", "gameCategory": "english",
     "gameFlowIndex": 44, "card": "cow",
     "nameOfScenesInFlow": ["MCOneImageThreeChoices", "MCQuestionnaireThreeChoices",
                            "MCOneImageThreeChoices"]},
    {"id": "english_opposites", "title": "Opposites", "gameCategory": "english",
     "gameFlowIndex": 54, "card": "sheep",
     "nameOfScenesInFlow": ["MCQuestionnaireFourChoices", "MCQuestionnaireThreeChoices",
                            "MCQuestionnaireTwoChoices"]},
    {"id": "english_letters_rhymes", "title": "Letters and Rhymes", "gameCategory": "english",
     "gameFlowIndex": 64, "card": "dog",
     "nameOfScenesInFlow": ["MCQuestionnaireThreeChoices", "MCQuestionnaireThreeChoices"]},
]
# Slicing fractions, friction and the experience journal (their scenes, pictures and voices are
# in pack_hands_on.py; a card may show one of its pictures by path).
flows += [
    {"id": "math_parts_of_a_whole", "title": "Parts of a Whole", "gameCategory": "math",
     "gameFlowIndex": 7, "cardFile": "images/hands_on/circle_fill.png",
     "nameOfScenesInFlow": ["SlicingFractions"]},
    {"id": "science_push_and_slide", "title": "Push and Slide", "gameCategory": "science",
     "gameFlowIndex": 8, "cardFile": "images/hands_on/crate.png",
     "nameOfScenesInFlow": ["Friction"]},
    {"id": "english_my_journal", "title": "My Journal", "gameCategory": "english",
     "gameFlowIndex": 9, "cardFile": "images/hands_on/exp_beach.png",
     "nameOfScenesInFlow": ["MyUnforgettableExperience"]},
]
# Scenes whose content another family's generator writes and checks (tools/pack_<family>.py).
family_scenes = ["SlicingFractions", "Friction", "MyUnforgettableExperience"]
# Stories, step-by-step sequences and flash cards (their content is in pack_presentation.py).
# "How Plants Grow" mixes them with questions: its headers read the title, Activity 1, the
# title, Activity 2, since stories and sequences take no activity number.
flows += [
    {"id": "english_story_time", "title": "Story Time", "gameCategory": "english",
     "gameFlowIndex": 2, "card": "cat",
     "nameOfScenesInFlow": ["Story", "StoryImageFocus", "StepByStep"]},
    {"id": "english_follow_steps", "title": "Follow the Steps", "gameCategory": "english",
     "gameFlowIndex": 43, "card": "banana",
     "nameOfScenesInFlow": ["StepByStep", "StepByStepImageFocus", "StepByStep", "Story"]},
    {"id": "science_growing_plants", "title": "How Plants Grow", "gameCategory": "science",
     "gameFlowIndex": 6, "card": "apple",
     "nameOfScenesInFlow": ["Story", "MCQuestionnaireThreeChoices", "StepByStep",
                            "MCQuestionnaireTwoChoices"]},
    {"id": "science_animal_cards", "title": "Animal Cards", "gameCategory": "science",
     "gameFlowIndex": 7, "card": "pig",
     "nameOfScenesInFlow": ["FlashingCards", "StepByStepImageFocus", "FlashingCards",
                            "StoryImageFocus"]},
    {"id": "math_counting_stories", "title": "Counting Stories", "gameCategory": "math",
     "gameFlowIndex": 24, "card": "duck",
     "nameOfScenesInFlow": ["Story", "StepByStep", "MC1-Table-3-Choices", "StepByStep",
                            "StoryImageFocus"]},
]
# Scenes whose content another family's generator writes and checks (tools/pack_<family>.py).
family_scenes += ["Story", "StoryImageFocus", "StepByStep", "StepByStepImageFocus", "FlashingCards"]
# The family emergency plan (its scene, pictures and voices are in pack_emergency_plan.py; the
# plan picks no content, so its flow index is only the flow's own).
flows += [
    {"id": "science_family_plan", "title": "My Family Emergency Plan", "gameCategory": "science",
     "gameFlowIndex": 81, "cardFile": "images/emergency_plan/family.png",
     "nameOfScenesInFlow": ["EmergencyPlan"]},
]
family_scenes += ["EmergencyPlan"]
# Basket sorting, sequencing and the moon (their scenes, records, pictures and voices are in
# pack_drag_drop.py). The word baskets play a holder of sets at flow index 64, one set at any
# other index; the picture basket and the sequences take their content by repeat counter.
flows += [
    {"id": "science_sort_and_order", "title": "Sort and Order", "gameCategory": "science",
     "gameFlowIndex": 6, "cardFile": "images/drag_drop/basket.png",
     "nameOfScenesInFlow": ["DragToTheBasket", "SequencingEvents", "DragToTheBasket",
                            "SequencingEvents"]},
    {"id": "science_the_moon", "title": "The Moon", "gameCategory": "science",
     "gameFlowIndex": 12, "cardFile": "images/drag_drop/moon_waxing_gibbous.png",
     "nameOfScenesInFlow": ["Moon Phases", "PatternsOfTheMoon"]},
    {"id": "english_word_baskets", "title": "Word Baskets", "gameCategory": "english",
     "gameFlowIndex": 64, "cardFile": "images/pictures/apple.png",
     "nameOfScenesInFlow": ["DragTheWordsToBasket", "DragTheWordsToBasket"]},
    {"id": "english_animal_words", "title": "Animal Words", "gameCategory": "english",
     "gameFlowIndex": 2, "cardFile": "images/pictures/pig.png",
     "nameOfScenesInFlow": ["DragTheWordsToBasket"]},
]
family_scenes += ["DragToTheBasket", "DragTheWordsToBasket", "SequencingEvents", "Moon Phases",
                  "PatternsOfTheMoon"]
for f in flows:
    voice("t_" + f["id"], f["title"])

praise = []
for n, text in enumerate(["Great job!", "Well done!", "You did it!", "Super star!",
                          "Wonderful work!", "Hooray, you finished!"], 1):
    praise.append({"id": f"praise_{n}", "congratulatoryText": text,
                   "congratulatoryVO": voice(f"p_{n}", text)})

# Spoken helpers for the welcome panel's direction buttons and the start screen.
extra_voice = {
    "d_press_play": "Press the green play button to start.",
    "d_choose_category": "Choose math, science or english.",
    "d_choose_topic": "Choose a topic.",
    "d_finished": "finished",
    "cat_math": "Math", "cat_science": "Science", "cat_english": "English",
}
for k, v in extra_voice.items():
    voice(k, v)

# ---------------------------------------------------------------------------------------------
# UI pictures and sounds.

ui = {}


def ui_pic(uid, draw, describe, size, folder="ui", **params):
    e = {"file": f"images/{folder}/{uid}.png", "size": list(size), "draw": draw,
         "describe": describe}
    e.update(params)
    ui[uid] = e


for icon, d in [
    ("home", "a white house on a round blue plate"),
    ("next", "a white arrow pointing right on a round green plate"),
    ("play", "a white play triangle on a round green plate"),
    ("replay", "a white speaker with a round arrow on a round orange plate: hear the question again"),
    ("voice", "a white speaker with sound waves on a round purple plate"),
    ("voice_off", "a white speaker with a cross on a round grey plate"),
    ("music_on", "a white music note on a round pink plate"),
    ("music_off", "a white music note crossed out on a round grey plate"),
    ("settings", "a white gear on a round teal plate"),
    ("quit", "a white power sign on a round red plate"),
    ("close", "a white cross on a round red plate"),
    ("back", "a white arrow pointing left on a round blue plate"),
]:
    ui_pic("icon_" + icon, "icon", d, (256, 256), symbol=icon)
ui_pic("tick", "tick", "a big green tick for a right answer", (512, 512))
ui_pic("cross", "cross", "a soft red cross (authored wrong-answer cue, not shown by the code)",
       (512, 512))
ui_pic("star", "star", "a gold five-pointed star with a soft orange outline", (512, 512))
ui_pic("star_empty", "star", "a pale grey star outline (a slot before a star pops)", (512, 512),
       empty=True)
ui_pic("button_normal", "plate", "answer button, normal: white with a blue border",
       (600, 200), style="normal")
ui_pic("button_chosen", "plate", "answer button, chosen: filled sunny yellow with an orange border",
       (600, 200), style="chosen")
ui_pic("button_wrong", "plate", "answer button after a wrong press: pale red with a red border",
       (600, 200), style="wrong")
ui_pic("button_right", "plate", "answer button after a right press: pale green with a green border",
       (600, 200), style="right")
ui_pic("plate_normal", "plate", "picture answer plate, normal: white with a blue border",
       (420, 420), style="normal")
ui_pic("plate_chosen", "plate", "picture answer plate, chosen: yellow with an orange border",
       (420, 420), style="chosen")
ui_pic("plate_wrong", "plate", "picture answer plate after a wrong press: pale red, red border",
       (420, 420), style="wrong")
ui_pic("plate_right", "plate", "picture answer plate after a right press: pale green, green border",
       (420, 420), style="right")
ui_pic("plate_question", "plate", "frame behind the question picture: cream with a soft border",
       (560, 560), style="frame")
ui_pic("panel", "plate", "welcome and end panel: cream card with a soft blue border",
       (1400, 860), style="panel")
ui_pic("card", "plate", "topic card: white card with a green border", (480, 560), style="card")
ui_pic("bar", "plate", "navigation bar strip: light blue, rounded", (1920, 180), style="bar")
ui_pic("slider_track", "plate", "slider track: light grey rounded strip", (640, 48),
       style="track")
ui_pic("slider_fill", "plate", "slider fill: blue rounded strip", (640, 48), style="fill")
ui_pic("slider_handle", "handle", "slider handle: a big white dot with a blue ring", (120, 120))
ui_pic("cover", "solid", "loading cover: plain soft cream", (64, 64), colour="#FFF6E0")
ui_pic("hint_arrow", "hint", "a plain yellow arrow pointing right, no round plate: points at the "
       "play button on a first visit and looks like nothing to press", (256, 256))
ui_pic("hold_ring", "ring", "a thick orange ring that fills round the power button while it is held",
       (256, 256))
ui_pic("category_math", "category", "math category: numbers 1 2 3 and a plus sign", (512, 512),
       subject="math")
ui_pic("category_science", "category", "science category: a green leaf and a magnifying glass",
       (512, 512), subject="science")
ui_pic("category_english", "category", "english category: the letters A a and b", (512, 512),
       subject="english")
# Backgrounds are painted on the 1920 x 1080 canvas and stored at the 1280 x 720 the window opens
# at: soft shapes lose nothing seen, and each texture takes 3.5 MiB instead of 7.9.
ui_pic("background", "background", "soft sky blue to cream with gentle hills and round clouds",
       (1920, 1080), folder="backgrounds", stored=[1280, 720])
ui_pic("background_plain", "background", "soft cream with faint dots, for busy activities",
       (1920, 1080), folder="backgrounds", plain=True, stored=[1280, 720])
ui_pic("logo_talvo", "logo", "our own logo: the word talvo with a smiling sun", (1024, 512),
       folder="logos", brand="talvo")
ui_pic("logo_supporters", "logo",
       "a made-up supporters' logo: Bright Steps Learning Fund with three stepping stones",
       (1024, 512), folder="logos", brand="supporters")

sounds = {
    "click": {"file": "audio/sfx/click.ogg", "describe": "a soft short wooden tick"},
    "correct": {"file": "audio/sfx/correct.ogg", "describe": "two rising bell tones"},
    "wrong": {"file": "audio/sfx/wrong.ogg", "describe": "a gentle low 'boop-boop', not harsh"},
    "star_pop": {"file": "audio/sfx/star_pop.ogg", "describe": "a bright short pop"},
    "praise_jingle": {"file": "audio/sfx/praise_jingle.ogg", "describe": "a happy C-E-G-C arpeggio"},
    "bgm": {"file": "audio/music/bgm.ogg", "loop": True,
            "describe": "a calm looping tune of soft plucked chords (16 s)"},
}

# ---------------------------------------------------------------------------------------------

design = {
    "about": "Lesson design of the demo pack. Paths are relative to content/demo. Generated by "
             "tools/lesson_design.py; check with tools/check_lessons.py.",
    "style": {
        "font": "fonts/Andika-Regular.ttf", "fontBold": "fonts/Andika-Bold.ttf",
        "minFontSize": 40, "minTouchTarget": 120, "referenceResolution": [1920, 1080],
        "colours": {"text": "#1F2A5A", "background": "#FFF6E0", "buttonBorder": "#3D7BD9",
                    "chosen": "#FFD23F", "right": "#3DBB5C", "panel": "#FFFDF5"},
        "buttonSprites": ["images/ui/button_chosen.png", "images/ui/button_normal.png"],
        "buttonTextColor": ["#1F2A5A", "#1F2A5A"],
        "imageButtonSprites": ["images/ui/plate_chosen.png", "images/ui/plate_normal.png"],
        "correctSprite": "images/ui/tick.png", "wrongSprite": "images/ui/cross.png",
        "starSFX": "audio/sfx/star_pop.ogg",
    },
    "voice": {"command": "espeak-ng -v en-us -s 140 -w OUT.wav TEXT",
              "encode": "oggenc -Q -q 0 -s 1 -o OUT.ogg OUT.wav"},
    "flows": flows,
    "familyScenes": family_scenes,
    "managers": MANAGERS,
    "contentLists": content_lists,
    "math_13": math_13,
    "holders": holders,
    "choices": choices,
    "pictures": pictures,
    "ui": ui,
    "sounds": sounds,
    "praise": praise,
    "voices": voices,
}

def lesson_topics(pack):
    """The topics `talvo lesson build` wrote into the pack: lesson id -> its flow record (the
    flow it took over, or its own), read from the pack's lesson manifests."""
    topics = {}
    for manifest in sorted(glob.glob(os.path.join(pack, "lessons", "*.json"))):
        with open(manifest) as f:
            m = json.load(f)
        written = list(m.get("replaced", {})) + m.get("files", [])
        flow_files = [p for p in written if p.startswith("records/flows/") or p.endswith("/flow.json")]
        for path in flow_files[:1]:
            with open(os.path.join(pack, path)) as f:
                topics[m["lesson"]] = json.load(f)
    return topics


def lesson_scenes(flow):
    """A lesson-built flow's scenes, each with the content record it names."""
    content = flow.get("contentOfScenesInFlow", [])
    return [scene + (f" ({content[i]})" if i < len(content) and content[i] else "")
            for i, scene in enumerate(flow["nameOfScenesInFlow"])]


def markdown(d, pack):
    """A readable copy of the design for teachers and reviewers, with the topics the lesson
    files (content/lessons/) wrote into the pack as they are there."""
    topics = lesson_topics(pack)
    taken_over = {t["id"]: (lesson, t) for lesson, t in topics.items()}
    L = ["# Demo pack lessons", "",
         "Generated from tools/lesson_design.py (the machine-readable form is tools/lessons.json)",
         "and the topics built from content/lessons/; do not edit by hand. Paths are relative to",
         "content/demo.", "", "## Flows", "",
         "| Flow id | Title | Category | Index | Scenes (content list, holder) |", "|---|---|---|---|---|"]
    for f in d["flows"]:
        if "flows/" + f["id"] in taken_over:
            lesson, flow = taken_over["flows/" + f["id"]]
            parts = lesson_scenes(flow) + [f"(from content/lessons/{lesson}.toml)"]
        else:
            parts = [a["scene"] if a.get("family") else
                     f"{a['scene']} ({a['contentList']}" +
                     (f"[{a['holderIndex']}]" if a["holderIndex"] is not None else "") +
                     (", instruction" if a["instructionHandedOver"] else "") + ")"
                     for a in f["appearances"]]
        L.append(f"| {f['id']} | {f['title']} | {f['gameCategory']} | {f['gameFlowIndex']} | "
                 + "<br>".join(parts) + " |")
    L += ["", "## Topics written as lesson files", "",
          "| Lesson | Flow id | Title | Category | Index | Scenes (content) |", "|---|---|---|---|---|---|"]
    for lesson, flow in topics.items():
        L.append(f"| content/lessons/{lesson}.toml | {flow['id']} | {flow['title']} | "
                 f"{flow['gameCategory']} | {flow['gameFlowIndex']} | " + "<br>".join(lesson_scenes(flow))
                 + " |")
    L += ["", "## Question sets", ""]
    for manager, lists in d["contentLists"].items():
        for lst, hids in lists.items():
            for n, hid in enumerate(hids):
                h = d["holders"][hid]
                L.append(f"### {manager}.{lst}[{n}]: {h['topic']} (`{hid}`)")
                L.append("")
                if h["instructionText"]:
                    L.append(f"Instruction clip: \"{h['instructionText']}\"")
                    L.append("")
                if "table" in h:
                    t = h["table"]
                    L.append(f"Table: {t['firstColumnName']} / {t['secondColumnName']}; " +
                             ", ".join(f"{r['rowName']} {r['rowNumber']}" for r in t["tableRows"])
                             + f"; legend: {t['tableImage']} = {t['legend']}")
                    L.append("")
                L.append("| Question | Choices | Answer | Picture |")
                L.append("|---|---|---|---|")
                for qq in h["questions"]:
                    ch = ", ".join(d["choices"][c]["item"] for c in qq["choices"])
                    L.append(f"| {qq['question']} | {ch.replace('<', '&lt;').replace('>', '&gt;')} |"
                             f" {qq['answer']} | {qq['picture'] or ''} |")
                L.append("")
    L += ["### MCQ3ImageChoicesGM.math_13 (played whole on every appearance)", "",
          "| Question | Pictures | Answer |", "|---|---|---|"]
    for qq in d["math_13"]:
        L.append(f"| {qq['question']} | {', '.join(qq['choices'])} | {qq['answer']} |")
    L += ["", "## Praise", ""] + [f"- {p['congratulatoryText']}" for p in d["praise"]]
    return "\n".join(L) + "\n"


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    import check_lessons
    problems = check_lessons.resolve_and_check(design)
    if problems:
        for p in problems:
            print("lessons:", p, file=sys.stderr)
        sys.exit(1)
    with open(os.path.join(HERE, "lessons.json"), "w") as out:
        json.dump(design, out, indent=1, ensure_ascii=False)
        out.write("\n")
    with open(os.path.join(HERE, "..", "content", "demo", "LESSONS.md"), "w") as out:
        out.write(markdown(design, os.path.join(HERE, "..", "content", "demo")))
    print(f"lessons.json: {len(flows)} flows, {len(holders)} holders, {len(pictures)} pictures, "
          f"{len(voices)} voice lines")
