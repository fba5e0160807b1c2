#!/usr/bin/env python3
"""Writes the demo pack's scenes, templates and pack.json from the lesson design (tools/lessons.json).

The scenes share one look, so they are written by this script rather than by hand: every
screen and activity is a "GameCanvas" canvas at the 1920 x 1080 reference size (positions are
offsets from the canvas centre, y up), a background picture, the navigation bar, and for the
activities the welcome panel, the replay button, the answer cue and a hidden "Fin" button.

Each activity family adds its scenes and templates from its own module tools/pack_<family>.py,
found here by name: it imports the helpers below and offers scenes() (a list of scene documents)
and, if it has any, TEMPLATES (resource path -> function returning the template); its scenes
join the build list after the ones written here, modules in name order.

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
import emit_records  # noqa: E402

LESSONS = json.load(open(os.path.join(HERE, "lessons.json")))
# The content-list values of each manager, the praise list and the style, made from the design.
FIELDS = emit_records.build(LESSONS)[1]

INK = "#1F2A5A"       # text on light ground
WHITE = "#FFFFFF"
CREAM = "#FFF6E0"
UI = "images/ui/"
STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
BUTTON_SPRITES = FIELDS["MultipleChoiceButtonHandler"]["buttonSprites"]
PLATE_SPRITES = FIELDS["MultipleChoiceButtonHandler"]["buttonSpritesOnPictureButtons"]
TEXT_COLOURS = FIELDS["MultipleChoiceButtonHandler"]["buttonTextColor"]
# Every button clicks: the sound service is made at run time, so a component on the button
# reaches it rather than a binding.
CLICK = {"type": "ClickSound"}


# ---- small node builders -------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100)):
    return {"position": list(pos), "size": list(size)}


def node(name, pos=None, size=None, components=None, children=None, tag=None, active=None,
         stretch=False, anchor=None):
    """anchor: (x, y) fractions of the parent (0, 1) upper left; pos is then the offset from it."""
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if stretch:
        n["rect"] = dict(STRETCH)
    elif pos is not None or size is not None:
        n["rect"] = rect(pos or (0, 0), size or (100, 100))
    if anchor is not None:
        n.setdefault("rect", rect())
        n["rect"]["anchorMin"] = list(anchor)
        n["rect"]["anchorMax"] = list(anchor)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def text(value, size=56, colour=INK, bold=False, align="MiddleCenter", wrap=True, raycast=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": colour, "bold": bold,
            "alignment": align, "wrap": wrap, "raycastTarget": raycast}


def image(sprite=None, colour=WHITE, raycast=True, aspect=False):
    c = {"component": "Image", "color": colour, "raycastTarget": raycast, "preserveAspect": aspect}
    if sprite:
        c["sprite"] = sprite
    return c


def label(name, value, pos, size, font=56, **kw):
    return node(name, pos, size, [text(value, font, **kw)])


def call(target, method, arg=None, ctype=None, source=None):
    b = {"target": target, "method": method}
    if ctype:
        b["type"] = ctype
    if arg is not None:
        b["arg"] = arg
    if source:
        b["source"] = source
    return b


def icon_button(name, icon, pos, size=150, on_click=(), children=None, anchor=None, focus_order=0,
                extra=()):
    """focus_order: the keyboard reading-order group (lower first); extra: more components."""
    button = {"type": "Button", "targetGraphic": ".", "onClick": list(on_click)}
    if focus_order:
        button["focusOrder"] = focus_order
    return node(name, pos, (size, size),
                [image(UI + icon + ".png", aspect=True), button, CLICK] + list(extra),
                children, anchor=anchor)


def spoken_instruction(clip):
    """A screen that says what to do as it starts, for learners who cannot read yet."""
    return node("SpokenInstruction", components=[{"type": "SpokenInstruction", "clip": clip}])


def speak_on_focus(clip):
    """A tile or card that says its name when the focus reaches it or a finger rests on it."""
    return {"type": "SpeakOnFocus", "clip": clip}


def not_faded(n):
    """A button that shows at full strength while it does not take taps yet."""
    for c in n["components"]:
        if c.get("type") == "Button":
            c["disabledColor"] = [1, 1, 1, 1]
    return n


# The keyboard reads a screen's own controls first and the navigation bar after them.
BAR_FOCUS = 10


def instance(template, name, **extra):
    n = {"template": template, "name": name}
    n.update(extra)
    return n


# ---- templates -----------------------------------------------------------------------------

# The controller's own activity scene names, whose repeat counters each flow starts at 0.
ACTIVITY_SCENES = [
    "MCOneImageThreeChoices", "MCOneImageTwoChoices", "MCQuestionnaireThreeChoices",
    "MCQuestionnaireThreeImageChoices", "MCQuestionnaireTwoChoices", "StepByStep", "Story",
    "MatchingWordsToImage", "MatchingWordsToWords", "DragToTheBasket", "DragTheWordsToBasket",
    "FlashingCards", "MatchingImageToImage", "Moon Phases", "PatternsOfTheMoon", "Friction",
    "TabularFormAndLineGraph", "SequencingEvents", "MyUnforgettableExperience",
    "MC1-Table-3-Choices", "StoryImageFocus", "StepByStepImageFocus", "MCQuestionnaireFourChoices",
    "MCOneImageFourChoices", "MCOneImageThreeImageChoices"]


def game_manager_template():
    fields = {"type": "GameManager", "ScenesThatDontNeedTutorial": []}
    # A family's activity scene outside those names (its module's COUNTED_SCENES) is listed as
    # well, so that the controller counts it from the first flow on without an error line.
    counted = [n for family in family_modules() for n in getattr(family, "COUNTED_SCENES", [])]
    if counted:
        fields["scenesInDisctionary"] = ACTIVITY_SCENES + counted
    return node("GameManager", tag="GameManager", components=[fields])


def audio_manager_template():
    s = LESSONS["sounds"]
    # Channel order is the service's contract: music, effects, voice, praise, instructions.
    channels = [{"type": "AudioSource", "volume": 0.35, "loop": True, "playOnAwake": False},
                {"type": "AudioSource", "volume": 1.0, "loop": False, "playOnAwake": False},
                {"type": "AudioSource", "volume": 1.0, "loop": False, "playOnAwake": False},
                {"type": "AudioSource", "volume": 1.0, "loop": False, "playOnAwake": False},
                {"type": "AudioSource", "volume": 1.0, "loop": False, "playOnAwake": False}]
    return node("AudioManager", tag="AudioManager", components=channels + [
        {"type": "AudioManager", "bgmClip": s["bgm"]["file"], "clickSFX": s["click"]["file"],
         "congratulatorySFX": s["praise_jingle"]["file"], "correctAnswerSFX": s["correct"]["file"],
         "wrongAnswerSFX": s["wrong"]["file"]}])


def loading_manager_template():
    # The cover sits above every scene; it starts clear and lets taps through.
    return node("LoadingManager", tag="LoadingManager", components=[
        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"},
        {"type": "Canvas", "sortingOrder": 1000},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": True},
        {"type": "LoadingManager"}],
        children=[node("Cover", stretch=True, components=[image(UI + "cover.png")])])


def end_panel_template():
    praise = FIELDS["CongratulatoryManager"]
    stars = [node("Star%d" % i, (x, 200), (208.78, 208.78), [image(UI + "star.png", raycast=False,
                                                                   aspect=True)], active=False)
             for i, x in ((1, -330), (2, 0), (3, 330))]
    return node("CongratulatoryPanel", tag="CongratulatoryPanel", stretch=True, components=[
        {"type": "CongratulatoryManager",
         "starsHolder": ["Stars/Star1", "Stars/Star2", "Stars/Star3"],
         "congratulationsSpeeches": praise["congratulationsSpeeches"],
         "congratulatoryText": "PraiseText", "congratulatoryContainer": "Stars",
         "nextButton": "NextButton", "starSFX": praise["starSFX"]},
        # The jingle sounds as the panel appears.
        {"type": "PraiseJingle"}],
        children=[
            # The dim layer catches every tap, so the finished activity cannot be pressed.
            node("Dim", stretch=True, components=[image(colour=[0.05, 0.08, 0.2, 0.55])]),
            node("Panel", (0, 0), (1400, 860), [image(UI + "panel.png")]),
            node("Stars", children=stars),
            # Between the stars and the button; long praise shrinks to fit (best fit).
            node("PraiseText", (0, -50), (1240, 230),
                 [dict(text("", 100, bold=True), bestFit=True, minFontSize=56)], active=False),
            # Well inside the panel, and never faded while the stars play: it looks like the
            # button it will be (it takes taps once the praise is over).
            not_faded(icon_button("NextButton", "icon_next", (0, -290), 200)),
        ])


def slider_row(key, title, y):
    return [
        label(key + "Label", title, (-420, y), (420, 120), 52, align="MiddleLeft"),
        node(key + "Slider", (110, y), (640, 120), [
            image(colour=[1, 1, 1, 0.01]),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "targetGraphic": "HandleArea/Handle",
             "fillRect": "FillArea/Fill", "handleRect": "HandleArea/Handle",
             "onValueChanged": [call("/NavigationBar", "OnChange" + key, source="sender",
                                     ctype="NavigationManager")]}],
            [node("Track", (0, 0), (640, 48), [image(UI + "slider_track.png", raycast=False)]),
             node("FillArea", (0, 0), (640, 48), children=[
                 node("Fill", components=[image(UI + "slider_fill.png", raycast=False)],
                      stretch=True)]),
             node("HandleArea", (0, 0), (520, 120), children=[
                 node("Handle", (0, 0), (120, 0), [image(UI + "slider_handle.png")])])]),
        label(key + "Value", "100", (530, y), (160, 120), 52, bold=True),
    ]


def scan_row(y):
    """One-switch play: the focus steps on its own and any key presses."""
    return [
        label("ScanLabel", "Switch", (-420, y), (420, 110), 52, align="MiddleLeft"),
        node("ScanButton", (0, y), (260, 110), [
            image(BUTTON_SPRITES[1]), {"type": "Button", "targetGraphic": "."}, CLICK,
            {"type": "ScanToggle", "stateLabel": "Label"}],
            [node("Label", stretch=True, components=[text("Off", 52, bold=True)])]),
    ]


def navigation_bar_template():
    nav = "/NavigationBar"
    settings_rows = (slider_row("BGM", "Music", 190) + slider_row("SFX", "Sounds", 40) +
                     slider_row("VO", "Voice", -110) + slider_row("Inst", "Helper", -260))
    return node("NavigationBar", stretch=True, components=[
        {"type": "NavigationManager", "nextButton": "NextButton", "settingsGO": "SettingsPanel",
         "volumeSliders": ["SettingsPanel/%sSlider" % k for k in ("BGM", "SFX", "VO", "Inst")],
         "volumeValues": ["SettingsPanel/%sValue" % k for k in ("BGM", "SFX", "VO", "Inst")],
         "muteIcon": "MusicButton", "mutedIcon": UI + "icon_music_off.png",
         "unmutedIcon": UI + "icon_music_on.png", "voiceIcon": "VoiceButton",
         "voiceMutedIcon": UI + "icon_voice_off.png", "voiceUnmutedIcon": UI + "icon_voice.png"}],
        children=[
            # The bar keeps to the window's top edge, home to its upper left corner and the
            # other buttons to its upper right, on any window shape.
            node("Bar", components=[image(UI + "bar.png", raycast=False)]) | {
                "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "position": [0, -90], "size": [0, 180]}},
            icon_button("HomeButton", "icon_home", (110, -90), 150,
                        [call(nav, "HomeButton", ctype="NavigationManager")], anchor=(0, 1),
                        focus_order=BAR_FOCUS),
            icon_button("MusicButton", "icon_music_on", (-560, -90), 140,
                        [call(nav, "AdjustBackgroundMusic", ctype="NavigationManager")], anchor=(1, 1),
                        focus_order=BAR_FOCUS),
            icon_button("VoiceButton", "icon_voice", (-410, -90), 140,
                        [call(nav, "SfxButton", ctype="NavigationManager")], anchor=(1, 1),
                        focus_order=BAR_FOCUS),
            icon_button("SettingsButton", "icon_settings", (-260, -90), 140,
                        [call(nav, "SettingsButton", ctype="NavigationManager")], anchor=(1, 1),
                        focus_order=BAR_FOCUS),
            icon_button("NextButton", "icon_next", (-100, -90), 150,
                        [call(nav, "LoadNextFlow", ctype="NavigationManager")], anchor=(1, 1),
                        focus_order=BAR_FOCUS),
            node("SettingsPanel", active=False, stretch=True, children=[
                node("Dim", stretch=True, components=[image(colour=[0.05, 0.08, 0.2, 0.5])]),
                node("Panel", (0, -20), (1400, 860), [image(UI + "panel.png")]),
                node("MusicNote", (-560, 330), (120, 120),
                     [image(UI + "icon_music_on.png", raycast=False, aspect=True)]),
                # Escape closes the panel through its close button.
                icon_button("CloseButton", "icon_close", (600, 330), 150,
                            [call(nav, "SettingsButton", ctype="NavigationManager")],
                            extra=[{"type": "CancelButton"}]),
            ] + settings_rows + scan_row(-380)),
        ])


def welcome_panel_template():
    return node("WelcomePanel", stretch=True, components=[
        {"type": "WelcomeManager", "firstHeaderText": "FirstHeader",
         "secondHeaderText": "SecondHeader", "playButton": "PlayButton",
         "scenesToAvoidDisplayAcvity": []}],
        children=[
            node("Backdrop", stretch=True, components=[image(colour=[1.0, 0.965, 0.878, 0.96])]),
            node("Panel", (0, -40), (1400, 860), [image(UI + "panel.png")]),
            label("FirstHeader", "Let's play!", (0, 250), (1200, 130), 80, bold=True),
            label("SecondHeader", "", (0, 120), (1300, 120), 64),
            # First visit of a scene only: an arrow and a dim layer point at the play button;
            # taps pass through it, and it goes with the panel.
            node("TutorialOverlay", stretch=True, components=[{"type": "TutorialScript"}], children=[
                node("Dim", stretch=True,
                     components=[image(colour=[0.05, 0.08, 0.2, 0.12], raycast=False)]),
                node("Arrow", (-300, -170), (200, 200),
                     [image(UI + "hint_arrow.png", raycast=False, aspect=True)]),
                label("Hint", "Tap to start!", (0, -375), (600, 90), 52, bold=True),
            ]),
            icon_button("PlayButton", "icon_play", (0, -170), 320,
                        [call("/WelcomePanel", "StartGameMode", ctype="WelcomeManager")]),
            icon_button("ListenButton", "icon_voice", (560, -170), 160,
                        [call("/WelcomePanel", "PlayDirectionVO", ctype="WelcomeManager",
                              arg={"clip": "audio/vo/d_press_play.ogg"})]),
        ])


def answer_button_template():
    return node("AnswerButton", (0, 0), (600, 200), [
        image(BUTTON_SPRITES[1]), {"type": "Button", "targetGraphic": "."}, CLICK,
        {"type": "MultipleChoiceButtonHandler", "buttonSprites": BUTTON_SPRITES,
         "buttonTextColor": TEXT_COLOURS}],
        [node("Label", stretch=True, components=[text("", 64, bold=True)])])


def picture_answer_button_template():
    return node("PictureAnswerButton", (0, 0), (400, 400), [
        image(PLATE_SPRITES[1]), {"type": "Button", "targetGraphic": "."}, CLICK,
        {"type": "MultipleChoiceButtonHandler", "buttonSprites": PLATE_SPRITES,
         "buttonTextColor": TEXT_COLOURS}],
        [node("Picture", (0, 0), (330, 330), [image(raycast=False, aspect=True)])])


def picture_choice_button_template():
    return node("PictureChoiceButton", (0, 0), (440, 440), [
        image(PLATE_SPRITES[1]), {"type": "Button", "targetGraphic": "."}, CLICK,
        {"type": "ImageChoiceHandler"}],
        [node("Picture", (0, 0), (360, 360), [image(raycast=False, aspect=True)])])


def replay_button_template():
    return node("ReplayButton", (0, 0), (170, 170), [
        image(UI + "icon_replay.png", aspect=True), {"type": "Button", "targetGraphic": "."}, CLICK,
        {"type": "QuestionManager"}])


def answer_cue_template():
    return node("AnswerCue", stretch=True, components=[
        {"type": "VisualCueManager", "correctSprite": FIELDS["VisualCueManager"]["correctSprite"],
         "wrongSprite": FIELDS["VisualCueManager"]["wrongSprite"], "cueDuration": 1.0,
         "theCue": "CueImage",
         "onIncorrect": [call("/AnswerCue/WrongImage", "Shake", ctype="Shaker")]}],
        children=[node("CueImage", (0, 0), (420, 420),
                       [image(raycast=False, aspect=True)], active=False),
                  # Seen without sound: a wrong answer shakes the cue's spot and shows a soft cross.
                  node("WrongImage", (0, 0), (420, 420),
                       [image(FIELDS["VisualCueManager"]["wrongSprite"], raycast=False, aspect=True),
                        {"type": "Shaker", "seconds": 0.45, "strength": 28, "flash": "."}],
                       active=False)])


TEMPLATES = {
    "Prefabs/Managers/GameManager": game_manager_template,
    "Prefabs/Managers/AudioManager": audio_manager_template,
    "Prefabs/Managers/LoadingManager": loading_manager_template,
    "Prefabs/CongratulatoryPanel": end_panel_template,
    "Prefabs/NavigationBar": navigation_bar_template,
    "Prefabs/WelcomePanel": welcome_panel_template,
    "Prefabs/AnswerButton": answer_button_template,
    "Prefabs/PictureAnswerButton": picture_answer_button_template,
    "Prefabs/PictureChoiceButton": picture_choice_button_template,
    "Prefabs/ReplayButton": replay_button_template,
    "Prefabs/AnswerCue": answer_cue_template,
}


# ---- scenes --------------------------------------------------------------------------------

def scene(name, canvas_children, plain_background=False):
    bg = "images/backgrounds/" + ("background_plain.png" if plain_background else "background.png")
    return {"scene": name, "nodes": [
        node("Services", components=[{"type": "SingletonManager"}]),
        node("GameCanvas", tag="GameCanvas", components=[
            {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "screenMatchMode": "Expand"},
            {"type": "Canvas", "sortingOrder": 0}],
            # The picture covers the whole window, whatever its shape, without stretching.
            children=[node("Background", components=[
                image(bg, raycast=False), {"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent",
                                           "aspectRatio": 1920 / 1080}])]
            + canvas_children)]}


def nav_bar(with_next=True, home_call=None, home_icon=None):
    overrides = {}
    if not with_next:
        overrides["NextButton"] = {"active": False}
    if home_call:
        change = {"components": [{"type": "Button", "index": 0, "onClick": [home_call]}]}
        if home_icon:
            change["components"].append({"component": "Image", "index": 0, "sprite": UI + home_icon + ".png"})
        overrides["HomeButton"] = change
    n = instance("Prefabs/NavigationBar", "NavigationBar")
    if overrides:
        n["overrides"] = overrides
    return n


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


def start_screen():
    return scene("StartScreen", [
        node("StartScreen", components=[{"type": "StartScreenManager"}]),
        node("Logo", (0, 230), (960, 480),
             [image("images/logos/logo_talvo.png", raycast=False, aspect=True)]),
        icon_button("StartButton", "icon_play", (0, -250), 340,
                    [call("/GameCanvas/StartScreen", "GoToCategorySelection")]),
        # Quitting asks for a grown-up's hold of 1.5 s; a ring fills round the button meanwhile.
        node("QuitButton", (-130, -130), (150, 150), [
            image(UI + "icon_quit.png", aspect=True),
            {"type": "HoldButton", "targetGraphic": ".", "holdSeconds": 1.5, "ring": "HoldRing",
             "onHold": [call("/GameCanvas/StartScreen", "ExitGame")]}],
            [node("HoldRing", (0, 0), (210, 210), [
                dict(image(UI + "hold_ring.png", raycast=False), type="Filled", fillMethod="Radial360",
                     fillOrigin=2, fillAmount=0)], active=False),
             label("HoldHint", "Hold to quit", (0, -118), (300, 56), 34, bold=True)],
            anchor=(1, 1)),
        node("VersionLabel", (260, 60), (420, 80), [{"type": "ApplicationVersion"}],
             [node("Text", stretch=True, components=[text("ver.", 40, align="MiddleLeft")])],
             anchor=(0, 0)),
    ])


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


def card_places(n):
    """Centre, size, picture size and title font of each of n topic cards: one row of big
    cards up to three, then rows of smaller ones that still leave the navigation bar free."""
    if n <= 3:
        xs = {1: [0], 2: [-330, 330], 3: [-580, 0, 580]}[max(n, 1)]
        return [((x, -60), (500, 640), (0, 90, 400), (0, -220, 170, 48)) for x in xs[:n]]
    rows = 2 if n <= 8 else 3
    cols = -(-n // rows)
    w = min(500, 1800 // cols - 40)
    h = min(420, 860 // rows - 40)
    pic = min(w - 60, h - 170)
    places = []
    for i in range(n):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        x = (c - (in_row - 1) / 2) * (w + 40)
        y = -90 + ((rows - 1) / 2 - r) * (h + 40)
        # The title fills the room between the picture and the card's border, padded from both.
        top = h / 2 - 20 - pic - 8
        bottom = -h / 2 + 30
        places.append(((round(x), round(y)), (w, h), (0, h / 2 - 20 - pic / 2, pic),
                       (0, round((top + bottom) / 2), round(top - bottom), 40)))
    return places


def topic_screen(name, category):
    cards = []
    # A family with flows of its own offers their cards through topic_cards(category).
    topics = FIELDS["topicCards"][category] + [
        c for f in family_modules() if hasattr(f, "topic_cards") for c in f.topic_cards(category)]
    for i, (card, (pos, size, pic, title)) in enumerate(zip(topics, card_places(len(topics))), 1):
        cards.append(node("TopicCard%d" % i, pos, size,
                          [image(UI + "card.png"),
                           {"type": "Button", "targetGraphic": ".",
                            "onClick": [call(".", "SetScriptableFlow", {"record": card["flow"]},
                                             ctype="CardHandler")]},
                           CLICK, {"type": "CardHandler"}],
                          [node("Picture", pic[:2], (pic[2], pic[2]),
                                [image(card["picture"], raycast=False, aspect=True)]),
                           node("Title", title[:2], (size[0] - 100, title[2]),
                                [dict(text(card["title"], title[3], bold=True), bestFit=True,
                                      minFontSize=28)])]))
        voice = card.get("voice") or "audio/vo/t_%s.ogg" % card["flow"].split("/")[-1]
        if os.path.exists(os.path.join(HERE, "..", "content", "demo", voice)):
            cards[-1]["components"].append(speak_on_focus(voice))
    return scene(name, cards + [spoken_instruction("audio/vo/d_choose_topic.ogg"),
        nav_bar(with_next=False, home_call=call("/GameCanvas/NavigationBar", "ButtonHandler", "home",
                                                ctype="NavigationManager"))])


def activity_frame(cue=None):
    """What every activity scene carries besides its own widgets (drawn in this order).
    cue: (x, y, size) of the right/wrong cue, placed clear of the scene's pictures."""
    fin = icon_button("FinButton", "icon_next", (-140, 120), 200,
                      [call("/GameCanvas/NavigationBar", "LoadNextFlow", ctype="NavigationManager")],
                      anchor=(1, 0))
    fin["tag"] = "Fin"
    answer_cue = instance("Prefabs/AnswerCue", "AnswerCue")
    if cue:
        answer_cue["overrides"] = {"CueImage": {"rect": rect(cue[:2], (cue[2], cue[2]))},
                                   "WrongImage": {"rect": rect(cue[:2], (cue[2], cue[2]))}}
    return [answer_cue, fin, nav_bar(),
            instance("Prefabs/WelcomePanel", "WelcomePanel")]


def manager(gm_type, fields):
    values = {k: v for k, v in FIELDS[gm_type].items()}
    values.update(fields)
    return node("Activity", components=[dict({"type": gm_type}, **values)])


def buttons(template, positions, size=None, prefix="Answer"):
    out = []
    for i, pos in enumerate(positions, 1):
        n = instance(template, "%s%d" % (prefix, i), rect=rect(pos, size) if size else {"position": list(pos)})
        out.append(n)
    return out


def replay(pos):
    return instance("Prefabs/ReplayButton", "ReplayButton", rect={"position": list(pos)})


def questionnaire_scene(name, gm_type, positions, size):
    answers = buttons("Prefabs/AnswerButton", positions, size)
    return scene(name, [
        label("Instruction", "", (60, 320), (1500, 100), 48),
        label("Question", "", (60, 190), (1500, 170), 64, bold=True),
        replay((-840, 250)),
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
        replay((-840, 250)),
        node("QuestionPicture", picture_pos, picture_size,
             [image(UI + "plate_question.png", raycast=False)],
             [node("Picture", (0, 0), (picture_size[0] - 50, picture_size[1] - 50),
                   [image(raycast=False, aspect=True)])]),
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
                node("RowValues", (170, 0), (660, 120), [
                    {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleLeft",
                     "childControlWidth": False, "childControlHeight": False,
                     "childForceExpandWidth": False, "childForceExpandHeight": False}]),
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
        replay((-840, 250)),
        node("Table", (-250, -160), (1000, 700), [
            {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
             "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False}],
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
        replay((-840, 250)),
        node("Pictures", children=answers),
        manager("MCQ3ImageChoicesGM", {"choiceHandlers": ["Pictures/" + a["name"] for a in answers],
                                       "questionTMP": "Question", "questionManager": "ReplayButton"}),
    ] + activity_frame(cue=(0, 145, 140)))


def scenes():
    out = [splash_screen(), start_screen(), category_screen(),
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


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def family_modules():
    """The activity families' generator modules (tools/pack_<family>.py), in name order."""
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    paths = sorted(glob.glob(os.path.join(HERE, "pack_*.py")))
    return [importlib.import_module(os.path.basename(p)[:-3]) for p in paths]


def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    families = family_modules()
    templates = dict(TEMPLATES)
    for family in families:
        templates.update(getattr(family, "TEMPLATES", {}))
    for path, make in templates.items():
        write(os.path.join(pack, "templates", path + ".json"), make())
    built = scenes()
    for family in families:
        built += family.scenes()
    for s in built:
        write(os.path.join(pack, "scenes", s["scene"] + ".json"), s)
    write(os.path.join(pack, "pack.json"), {
        "name": "Talvo demo", "version": "1.0.0",
        "buildList": [s["scene"] for s in built], "firstScene": "SplashScreen"})
    print("wrote %d templates and %d scenes under %s" % (len(templates), len(built), pack))


if __name__ == "__main__":
    main()
