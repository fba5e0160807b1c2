#!/usr/bin/env python3
"""Writes the demo pack's scenes, templates and pack.json from the lesson design (tools/lessons.json).

The scenes share one look, so they are written by this script rather than by hand, with the
scaffolding of tools/scene_scaffold.py (the canvas, the background, the navigation bar, the
shared templates and the activity frame). This script adds the screens (splash, start,
category and topic screens) and the multiple-choice scenes with their answer button templates.

Each activity family adds its scenes and templates from its own module tools/pack_<family>.py,
found here by name: it builds on scene_scaffold.py and offers scenes() (a list of scene
documents) and, if it has any, TEMPLATES (resource path -> function returning the template);
its scenes join the build list after the ones written here, modules in name order. A module
may also offer topic_cards(category). Which scenes the flow controller counts follows from the
pack's flows (see counted_scenes); `talvo check` warns about a flow scene whose counter is not kept.

usage: build_pack.py [PACK_DIR]     (default content/demo)
Run tools/emit_records.py first when the lesson design changed; commit the outputs.
"""
import glob
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from talvo_schema import activity_scenes  # noqa: E402
from scene_scaffold import (  # noqa: E402
    BUTTON_SPRITES, CLICK, FIELDS, PLATE_SPRITES, SPRITE_BORDERS, TEXT_COLOURS, UI, activity_frame,
    activity_manager, busy_sign, call, icon_button, image, instance, label, layout_group, nav_bar, node,
    picture_plate, QUIT_FOCUS, rect, replay, scene, shared_templates, speak_on_focus, spoken_instruction, text,
    write_json)


# ---- the multiple-choice answer buttons ------------------------------------------------------

def pressed_look(plate, label=True):
    """The pressed answer shows its verdict on itself, seen without sound: red and a short shake,
    or green; the button's reset brings the normal style back."""
    look = {"type": "PressedAnswerLook", "wrongSprite": UI + plate + "_wrong.png",
            "rightSprite": UI + plate + "_right.png", "shakeSeconds": 0.4, "shakeStrength": 24}
    if label:
        look.update(wrongTextColor="#9B1C1C", rightTextColor="#1D5B2C")
    return look


# Answer buttons are locked while the feedback plays: a light opaque grey says so without
# washing out the pressed button's verdict, and a tap meanwhile shows the small wait ring.
LOCKED_ANSWER = {"type": "Button", "targetGraphic": ".", "disabledColor": [0.88, 0.88, 0.88, 1]}


def answer_button_template():
    return node("AnswerButton", (0, 0), (600, 200), [
        image(BUTTON_SPRITES[1]), LOCKED_ANSWER, CLICK,
        {"type": "MultipleChoiceButtonHandler", "buttonSprites": BUTTON_SPRITES,
         "buttonTextColor": TEXT_COLOURS}, pressed_look("button"), busy_sign()],
        [node("Label", stretch=True, components=[text("", 64, bold=True)])])


def picture_answer_button_template():
    return node("PictureAnswerButton", (0, 0), (400, 400), [
        image(PLATE_SPRITES[1]), LOCKED_ANSWER, CLICK,
        {"type": "MultipleChoiceButtonHandler", "buttonSprites": PLATE_SPRITES,
         "buttonTextColor": TEXT_COLOURS}, pressed_look("plate", label=False), busy_sign()],
        [node("Picture", (0, 0), (330, 330), [image(raycast=False, aspect=True)])])


def picture_choice_button_template():
    return node("PictureChoiceButton", (0, 0), (440, 440), [
        image(PLATE_SPRITES[1]), {"type": "Button", "targetGraphic": "."}, CLICK,
        {"type": "ImageChoiceHandler"}],
        [node("Picture", (0, 0), (360, 360), [image(raycast=False, aspect=True)])])



def all_templates(counted):
    """Every template the pack holds: the shared ones, the answer buttons and the families'.
    counted: the scenes outside the controller's own names whose repeat counters it keeps."""
    families = family_modules()
    out = shared_templates(counted)
    out.update({
        "Prefabs/AnswerButton": answer_button_template,
        "Prefabs/PictureAnswerButton": picture_answer_button_template,
        "Prefabs/PictureChoiceButton": picture_choice_button_template,
    })
    for family in families:
        out.update(getattr(family, "TEMPLATES", {}))
    return out


# ---- scenes --------------------------------------------------------------------------------

def splash_screen():
    logos = [node("LogoTalvo", (0, 0), (1200, 600),
                  [image("images/logos/logo_talvo.png", raycast=False, aspect=True)], active=False),
             node("LogoSupporters", (0, 0), (1200, 600),
                  [image("images/logos/logo_supporters.png", raycast=False, aspect=True)],
                  active=False)]
    return scene("SplashScreen", [
        node("Logos", components=[{"type": "SplashScreenManager",
                                   "sponsors": ["Logos/LogoTalvo", "Logos/LogoSupporters"]}],
             children=logos)], plain_background=True)


def hold_button(name, icon, pos, hint, on_hold, anchor, focus_order=0, extra=(), hint_width=300):
    """A button that acts only after a grown-up's hold of 1.5 s (pointer, key or switch); a
    ring fills round it meanwhile. focus_order: the keyboard reading-order group; extra: more
    components."""
    hold = {"type": "HoldButton", "targetGraphic": ".", "holdSeconds": 1.5, "ring": "HoldRing"}
    if focus_order:
        hold["focusOrder"] = focus_order
    hold["onHold"] = [on_hold]
    return node(name, pos, (150, 150), [image(UI + icon, aspect=True), hold] + list(extra),
        [node("HoldRing", (0, 0), (210, 210), [
            dict(image(UI + "hold_ring.png", raycast=False), type="Filled", fillMethod="Radial360",
                 fillOrigin=2, fillAmount=0)], active=False),
         # Below the ring, which shows while the button is held.
         label("HoldHint", hint, (0, -138), (hint_width, 56), 34, bold=True)],
        anchor=anchor)


def start_screen():
    return scene("StartScreen", [
        node("StartScreen", components=[{"type": "StartScreenManager"}]),
        node("Logo", (0, 230), (960, 480),
             [image("images/logos/logo_talvo.png", raycast=False, aspect=True)]),
        icon_button("StartButton", "icon_play", (0, -250), 340,
                    [call("/GameCanvas/StartScreen", "GoToCategorySelection")]),
        # Quitting asks for a grown-up's hold of 1.5 s (a key or Escape is held too); a ring fills
        # round the button meanwhile. Tab and the scan reach it after Play.
        hold_button("QuitButton", "icon_quit.png", (-130, -130), "Hold to quit",
                    call("/GameCanvas/StartScreen", "ExitGame"), (1, 1), focus_order=QUIT_FOCUS,
                    extra=[{"type": "CancelButton"}]),
        # What the learner has done, for a grown-up: held as quitting is, so a child does not
        # wander in.
        hold_button("ParentButton", "icon_settings.png", (130, -130), "Grown-ups",
                    call("/GameCanvas/StartScreen", "GoToParentPage"), (0, 1), focus_order=QUIT_FOCUS),
        node("VersionLabel", (260, 60), (420, 80), [{"type": "ApplicationVersion"}],
             [node("Text", stretch=True, components=[text("ver.", 40, align="MiddleLeft")])],
             anchor=(0, 0)),
    ])


def parent_page():
    page = "/GameCanvas/ParentPage"
    return scene("ParentPage", [
        node("ParentPage", components=[{"type": "ParentPage", "list": "/GameCanvas/Topics",
                                        "lineTemplate": "/GameCanvas/Topics/Line",
                                        "lineHeight": 52, "padding": 40, "chart": "/GameCanvas/Chart/Bars",
                                        "chartDays": 28, "emptyNote": "/GameCanvas/Topics/Empty",
                                        "nextPageButton": "/GameCanvas/NextPageButton"}]),
        label("Heading", "What the learner has done", (0, 440), (1400, 100), 64, bold=True),
        node("Topics", (-330, -20), (1140, 780), [image(UI + "panel.png", raycast=False)], [
            node("Line", (0, 0), (1060, 52), [dict(text("", 34, align="MiddleLeft", wrap=False), bestFit=True,
                                                   minFontSize=20)], active=False),
            label("Empty", "Nothing played yet.", (0, 0), (900, 80), 44)]),
        node("Chart", (610, 80), (600, 480), [image(UI + "panel.png", raycast=False)], [
            label("ChartTitle", "Activities per day, last 4 weeks", (0, 200), (560, 60), 32, bold=True),
            node("Bars", (0, -30), (540, 360), [])]),
        hold_button("ForgetButton", "icon_close.png", (610, -300), "Hold to forget progress",
                    call(page, "ForgetProgress"), None, hint_width=460),
        icon_button("BackButton", "icon_back", (110, -110), 150, [call(page, "BackToStartScreen")],
                    anchor=(0, 1)),
        # More topics than the list holds: the next page of them.
        icon_button("NextPageButton", "icon_next", (-330, -470), 110, [call(page, "NextPage")]),
    ], plain_background=True)


def category_screen():
    tiles = []
    for key, title, x in (("math", "Math", -600), ("science", "Science", 0), ("english", "English", 600)):
        tiles.append(node(title + "Button", (x, -40), (460, 460),
                          [image(UI + "category_%s.png" % key, aspect=True),
                           {"type": "Button", "targetGraphic": ".", "onClick": [
                               call("/GameCanvas/NavigationBar", "ButtonHandler", key,
                                    ctype="NavigationManager")]}, CLICK],
                          [label("Label", title, (0, -300), (460, 110), 72, bold=True)]))
        tiles[-1]["components"].append(speak_on_focus("audio/vo/cat_%s.ogg" % key))
    return scene("CategorySelectionScreen", tiles + [spoken_instruction("audio/vo/d_choose_category.ogg"),
        nav_bar(with_next=False,
                home_call=call("/GameCanvas/NavigationBar", "GoBackToStartScreen",
                               ctype="NavigationManager"),
                home_icon="icon_back")])


# A topic card: a picture as large as the multiple-choice answer pictures (330 to 360) over its
# title. The screen's TopicPages lays the cards out, a row of at most CARDS_PER_PAGE a page.
CARD_SIZE = (440, 620)
CARD_PICTURE = 380
CARDS_PER_PAGE = 4
CARD_ROW = (0, -40)
# The title fills the room between the picture and the card's border, padded from both.
CARD_TITLE = CARD_SIZE[1] - 20 - CARD_PICTURE - 8 - 24


# What a topic card shows of the learner's progress: a full star once finished, an empty one
# while opened and left; "finished" is spoken after its name.
CARD_HANDLER = {"type": "CardHandler", "finishedMark": UI + "star.png", "startedMark": UI + "star_empty.png",
                "finishedClip": "audio/vo/d_finished.ogg", "markSize": 96}


def topic_screen(name, category):
    cards = []
    # A family with flows of its own offers their cards through topic_cards(category).
    topics = FIELDS["topicCards"][category] + [
        c for f in family_modules() if hasattr(f, "topic_cards") for c in f.topic_cards(category)]
    pages = "/GameCanvas/TopicPages"
    for i, card in enumerate(topics, 1):
        picture = node("Picture", (0, -20 - CARD_PICTURE / 2), (CARD_PICTURE, CARD_PICTURE),
                       [image(card["picture"], raycast=False, aspect=True)], anchor=(0.5, 1))
        title = node("Title", components=[dict(text(card["title"], 48, bold=True), bestFit=True,
                                               minFontSize=24)])
        title["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 0], "position": [0, 24 + CARD_TITLE / 2],
                         "size": [-50, CARD_TITLE]}
        cards.append(node("TopicCard%d" % i, CARD_ROW, CARD_SIZE,
                          [image(UI + "card.png"),
                           {"type": "Button", "targetGraphic": ".",
                            "onClick": [call(".", "SetScriptableFlow", {"record": card["flow"]},
                                             ctype="CardHandler")]},
                           CLICK, CARD_HANDLER],
                          [picture, title]))
        voice = card.get("voice") or "audio/vo/t_%s.ogg" % card["flow"].split("/")[-1]
        if os.path.exists(os.path.join(HERE, "..", "content", "demo", voice)):
            cards[-1]["components"].append(speak_on_focus(voice))
    # More cards than a row holds: pages, turned by the two arrows under the row, the page's number
    # between them (shown only then).
    paging = [
        node("TopicPages", components=[{"type": "TopicPages", "cards": "/GameCanvas",
                                        "cardsPerPage": CARDS_PER_PAGE, "cardSize": list(CARD_SIZE),
                                        "spacing": 24, "rowCentre": list(CARD_ROW),
                                        "nextPageButton": "/GameCanvas/NextPageButton",
                                        "previousPageButton": "/GameCanvas/PreviousPageButton",
                                        "pageNumber": "/GameCanvas/PageNumber"}]),
        icon_button("PreviousPageButton", "icon_back", (-130, -455), 130,
                    [call(pages, "PreviousPage", ctype="TopicPages")]),
        label("PageNumber", "", (0, -455), (120, 80), 44, bold=True),
        icon_button("NextPageButton", "icon_next", (130, -455), 130, [call(pages, "NextPage", ctype="TopicPages")]),
    ]
    return scene(name, cards + paging + [spoken_instruction("audio/vo/d_choose_topic.ogg"),
        nav_bar(with_next=False, home_call=call("/GameCanvas/NavigationBar", "ButtonHandler", "home",
                                                ctype="NavigationManager"))])


def manager(gm_type, fields):
    values = {k: v for k, v in FIELDS[gm_type].items()}
    values.update(fields)
    return activity_manager(gm_type, values)


def buttons(template, positions, size=None, prefix="Answer"):
    out = []
    for i, pos in enumerate(positions, 1):
        n = instance(template, "%s%d" % (prefix, i), rect=rect(pos, size) if size else {"position": list(pos)})
        out.append(n)
    return out


def questionnaire_scene(name, gm_type, positions, size):
    answers = buttons("Prefabs/AnswerButton", positions, size)
    return scene(name, [
        label("Instruction", "", (60, 320), (1500, 100), 48),
        label("Question", "", (60, 190), (1500, 170), 64, bold=True),
        replay(),
        node("Answers", children=answers),
        manager(gm_type, {"choiceButtonHandlers": ["Answers/" + a["name"] for a in answers],
                          "instruction": "Instruction", "question": "Question",
                          "questionManager": "ReplayButton"}),
    ] + activity_frame(cue=(860, 10, 160)))


def one_image_scene(name, gm_type, picture_pos, picture_size, positions, size,
                    template="Prefabs/AnswerButton", image_field="mcImage",
                    question_field="mcQuestion", font=None, cue=(-875, -100, 160)):
    answers = buttons(template, positions, size)
    if font:
        for a in answers:
            a["overrides"] = {"Label": {"components": [{"type": "Text", "index": 0, "fontSize": font}]}}
    return scene(name, [
        label("Question", "", (80, 310), (1500, 120), 60, bold=True),
        replay(),
        picture_plate("QuestionPicture", picture_pos, picture_size),
        node("Answers", children=answers),
        manager(gm_type, {"choiceButtonHandlers": ["Answers/" + a["name"] for a in answers],
                          image_field: "QuestionPicture/Picture", question_field: "Question",
                          "questionManager": "ReplayButton"}),
    ] + activity_frame(cue=cue))


def table_scene():
    answers = buttons("Prefabs/AnswerButton", [(600, 130), (600, -110), (600, -350)], (560, 200))
    row = node("Row", (0, 0), (1000, 130), [image(colour=[1, 1, 1, 0.85], raycast=False),
                                            {"type": "TableRowHandler", "rowNameTMP": "RowName",
                                             "rowValueTransform": "RowValues", "rowGO": "RowPicture"}],
               [label("RowName", "", (-340, 0), (300, 120), 52, bold=True, align="MiddleLeft"),
                node("RowValues", (170, 0), (660, 120), [layout_group("Horizontal", 12, "MiddleLeft")]),
                node("RowPicture", (0, 0), (110, 110), [image(raycast=False, aspect=True)],
                     active=False)])
    header = node("Header", (0, 0), (1000, 110), [image(colour="#FFD23F", raycast=False),
                                                  {"type": "TableHeaderHandler",
                                                   "text1stColumn": "Column1", "text2ndColumn": "Column2"}],
                  [label("Column1", "", (-340, 0), (300, 100), 52, bold=True, align="MiddleLeft"),
                   label("Column2", "", (170, 0), (660, 100), 52, bold=True)])
    footer = node("Footer", (0, 0), (1000, 120), [image(colour="#E8F1FF", raycast=False),
                                                  {"type": "TableFooterHandler",
                                                   "legendImage": "LegendPicture",
                                                   "text2ndColumn": "LegendText"}],
                  [node("LegendPicture", (-120, 0), (100, 100), [image(raycast=False, aspect=True)]),
                   label("LegendText", "", (140, 0), (400, 100), 52, bold=True, align="MiddleLeft")])
    return scene("MC1-Table-3-Choices", [
        label("Question", "", (80, 320), (1500, 110), 56, bold=True),
        replay(),
        node("Table", (-250, -160), (1000, 700), [layout_group("Vertical", 10, "UpperCenter")],
            [header, footer]),
        node("Prototypes", active=False, children=[row]),
        node("Answers", children=answers),
        manager("MC1Table3ChoicesGM", {"choiceHandlers": ["Answers/" + a["name"] for a in answers],
                                       "tableHeaderHandler": "Table/Header",
                                       "tableFooterHandler": "Table/Footer",
                                       "contentContainer": "Table", "rowData": "Prototypes/Row",
                                       "questionTMP": "Question", "questionManager": "ReplayButton"}),
    ] + activity_frame(cue=(-865, -100, 160)))


def picture_choice_scene():
    answers = buttons("Prefabs/PictureChoiceButton", [(-560, -150), (0, -150), (560, -150)],
                      prefix="Picture")
    return scene("MCQuestionnaireThreeImageChoices", [
        label("Question", "", (80, 290), (1500, 140), 64, bold=True),
        replay(),
        node("Pictures", children=answers),
        manager("MCQ3ImageChoicesGM", {"choiceHandlers": ["Pictures/" + a["name"] for a in answers],
                                       "questionTMP": "Question", "questionManager": "ReplayButton"}),
    ] + activity_frame(cue=(0, 145, 140)))


def scenes():
    out = [splash_screen(), start_screen(), parent_page(), category_screen(),
           topic_screen("MathSelectionScreen", "math"),
           topic_screen("ScienceSelectionScreen", "science"),
           topic_screen("EnglishSelectionScreen", "english")]
    out += [
        questionnaire_scene("MCQuestionnaireThreeChoices", "QuestionnaireThreeChoicesGM",
                            [(-620, -230), (0, -230), (620, -230)], (560, 220)),
        questionnaire_scene("MCQuestionnaireTwoChoices", "QuestionnaireTwoChoicesGM",
                            [(-420, -230), (420, -230)], (640, 240)),
        questionnaire_scene("MCQuestionnaireFourChoices", "QuestionnaireFourChoicesGM",
                            [(-380, -70), (380, -70), (-380, -330), (380, -330)], (640, 210)),
        one_image_scene("MCOneImageThreeChoices", "MC1Image3ChoicesGM", (-400, -130), (620, 620),
                        [(520, 130), (520, -110), (520, -350)], (600, 200)),
        one_image_scene("MCOneImageFourChoices", "MC1Image4ChoicesGM", (-480, -130), (620, 620),
                        [(240, 20), (720, 20), (240, -290), (720, -290)], (440, 240), font=56),
        one_image_scene("MCOneImageTwoChoices", "MCOneImageTwoChoicesGM", (-300, -130), (960, 640),
                        [(660, 60), (660, -300)], (340, 260), image_field="questionImage",
                        question_field="question", font=150),
        one_image_scene("MCOneImageThreeImageChoices", "MC1Image3ImageChoicesGM", (-700, -160),
                        (360, 360), [(-200, -160), (230, -160), (660, -160)], (380, 380),
                        template="Prefabs/PictureAnswerButton", cue=(-640, 130, 150)),
        table_scene(),
        picture_choice_scene(),
    ]
    return out


def family_modules():
    """The activity families' generator modules (tools/pack_<family>.py), in name order."""
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    paths = sorted(glob.glob(os.path.join(HERE, "pack_*.py")))
    return [importlib.import_module(os.path.basename(p)[:-3]) for p in paths]


def flow_scene_names(pack):
    """Every scene name the pack's flow records play."""
    names = set()
    for path in glob.glob(os.path.join(pack, "records", "**", "*.json"), recursive=True):
        with open(path, encoding="utf-8") as f:
            record = json.load(f)
        if record.get("type") == "ScriptableFlow":
            names.update(record.get("nameOfScenesInFlow", []))
    return names


def counted_scenes(pack, built):
    """The built scenes a flow plays that are not among the controller's own names, in build
    order: the controller keeps their counters too, so each appearance takes its own content."""
    played = flow_scene_names(pack)
    own = set(activity_scenes())
    return [s["scene"] for s in built if s["scene"] in played and s["scene"] not in own]


def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    built = scenes()
    for family in family_modules():
        built += family.scenes()
    templates = all_templates(counted_scenes(pack, built))
    for path, make in templates.items():
        write_json(os.path.join(pack, "templates", path + ".json"), make())
    for s in built:
        write_json(os.path.join(pack, "scenes", s["scene"] + ".json"), s)
    write_json(os.path.join(pack, "pack.json"), {
        "name": "Talvo demo", "version": "1.0.0",
        "buildList": [s["scene"] for s in built], "firstScene": "SplashScreen",
        "sprites": {path: {"border": b} for path, b in sorted(SPRITE_BORDERS.items())}})
    print("wrote %d templates and %d scenes under %s" % (len(templates), len(built), pack))


if __name__ == "__main__":
    main()
