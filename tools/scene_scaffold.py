#!/usr/bin/env python3
"""The scene scaffolding every demo scene shares, for tools/build_pack.py and each family's
tools/pack_<family>.py, so that a family's generator writes only what is its own.

Every screen and activity is a "GameCanvas" canvas at the 1920 x 1080 reference size (positions
are offsets from the canvas centre, y up) over a background picture. Here are:
  - the node builders (node, image, text, label, call, icon_button, text_button, instance,
    picture_plate, dim_layer, layout_group, main_camera, ...) and the calls every scene makes
    (next_flow, speak_direction);
  - the shared templates (shared_templates(): the managers, the end panel, the navigation bar,
    the welcome panel, the replay button and the answer cue);
  - the scene shell (scene), the navigation bar instance (nav_bar), the manager's node
    (activity_manager) and the activity frame (activity_frame: the answer cue, the "Fin"
    button, the navigation bar and the welcome panel, with the family's spoken instruction, a
    hidden or re-drawn "Fin" and more calls on play);
  - the replay button instance (replay);
  - write_json, the one way every tool writes a pack file.
The shared style (answer sprites, label colours, praise list, cue sprites) comes from the lesson
design through emit_records.build().
"""
import enum
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_pictures  # noqa: E402
import emit_records  # noqa: E402
import talvo_schema  # noqa: E402

with open(os.path.join(HERE, "lessons.json")) as _f:
    LESSONS = json.load(_f)
# The content-list values of each manager, the praise list and the style, made from the design.
FIELDS = emit_records.build(LESSONS)[1]

INK = "#1F2A5A"       # text on light ground
HINT = "#646D8F"      # placeholder and hint text: lighter than typed text, over 4.5:1 on pale plates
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
REFERENCE_SIZE = [1920, 1080]
# Where an activity's replay button sits unless its layout needs another place.
REPLAY_SPOT = (-840, 250)
# The node of an activity's manager, and the path its widgets reach it by.
ACTIVITY_NODE = "Activity"
ACTIVITY = "/GameCanvas/" + ACTIVITY_NODE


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


def fit_floor(size):
    """The smallest a label of `size` shrinks to for a long text: still easy to read."""
    return min(size, max(32, round(size * 0.7)))


def text(value, size=56, colour=INK, bold=False, align="MiddleCenter", wrap=True, raycast=False):
    # Every label shrinks a text too long for its box rather than letting it spill out.
    return {"type": "Text", "text": value, "fontSize": size, "color": colour, "bold": bold,
            "alignment": align, "wrap": wrap, "raycastTarget": raycast, "bestFit": True,
            "minFontSize": fit_floor(size)}


# The plates (buttons, panels, cards, bars) are drawn sliced along these borders, so no button
# looks stretched whatever its size; build_pack.py writes them into pack.json.
SPRITE_BORDERS = {p["file"]: draw_pictures.plate_border(p) for p in LESSONS["ui"].values()
                  if p["draw"] == "plate"}


def image(sprite=None, colour=WHITE, raycast=True, aspect=False):
    c = {"component": "Image", "color": colour, "raycastTarget": raycast, "preserveAspect": aspect}
    if sprite:
        c["sprite"] = sprite
        if sprite in SPRITE_BORDERS:
            c["type"] = "Sliced"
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


def text_button(name, value, pos, size, on_click=None, sprite=BUTTON_SPRITES[1], font=64,
                active=None, extra=()):
    """A plate with a bold word on it (Save, I'm done!); on_click None leaves the button's
    calls to the handler in extra."""
    button = {"type": "Button", "targetGraphic": "."}
    if on_click is not None:
        button["onClick"] = list(on_click)
    return node(name, pos, size, [image(sprite), button, CLICK] + list(extra),
                [node("Label", stretch=True, components=[text(value, font, bold=True)])],
                active=active)


def activity_manager(gm_type, fields, before=()):
    """The node of the activity's manager, which the widgets reach at ACTIVITY; before: other
    components of the node (the sound the manager plays)."""
    return node(ACTIVITY_NODE, components=list(before) + [dict({"type": gm_type}, **fields)])


def dim_layer(alpha=0.55):
    """A dark veil over the whole parent that catches every tap, so what lies under a panel
    cannot be pressed."""
    return node("Dim", stretch=True, components=[image(colour=[0.05, 0.08, 0.2, alpha])])


def picture_plate(name, pos, size):
    """A picture the activity sets (child "Picture") on the cream question plate."""
    return node(name, pos, size, [image(UI + "plate_question.png", raycast=False)],
                [node("Picture", (0, 0), (size[0] - 50, size[1] - 50),
                      [image(raycast=False, aspect=True)])])


def layout_group(kind, spacing, alignment):
    """A Vertical- or HorizontalLayoutGroup that places its children at their own sizes."""
    return {"type": kind + "LayoutGroup", "spacing": spacing, "childAlignment": alignment,
            "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False}


def canvas_scaler():
    return {"type": "CanvasScaler", "referenceResolution": list(REFERENCE_SIZE),
            "screenMatchMode": "Expand"}


def main_camera(half_height, reference_aspect=None):
    """The camera of a scene that draws lines in world space (half_height world units)."""
    camera = {"type": "Camera", "orthographicSize": half_height}
    if reference_aspect:
        camera["referenceAspect"] = reference_aspect
    camera["backgroundColor"] = CREAM
    return node("Main Camera", tag="MainCamera", components=[camera])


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


# The keyboard reads a screen's own controls first, then the question's replay button, then the
# navigation bar; a quit comes last of all, so neither Tab nor the scan starts there.
REPLAY_FOCUS = 5
BAR_FOCUS = 10
QUIT_FOCUS = 20


def next_flow():
    """The call that moves the learner on to the flow's next scene (through the navigation bar)."""
    return call("/GameCanvas/NavigationBar", "LoadNextFlow", ctype="NavigationManager")


def speak_direction(clip):
    """The call that speaks a clip as a voice line, through the welcome panel."""
    return call("/GameCanvas/WelcomePanel", "PlayDirectionVO", {"clip": clip}, ctype="WelcomeManager")


def instance(template, name, **extra):
    n = {"template": template, "name": name}
    n.update(extra)
    return n


# ---- templates -----------------------------------------------------------------------------

def game_manager_template(counted=()):
    """counted: the pack's scenes outside the controller's own names (talvo_schema.activity_scenes)
    that its flows play, listed after them, so that the controller counts them from the first flow
    on without an error line."""
    fields = {"type": "GameManager", "ScenesThatDontNeedTutorial": []}
    counted = list(counted)
    if counted:
        fields["scenesInDisctionary"] = talvo_schema.activity_scenes() + counted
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
        canvas_scaler(),
        {"type": "Canvas", "sortingOrder": 1000},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": True},
        {"type": "LoadingManager"}],
        children=[node("Cover", stretch=True, components=[image(UI + "cover.png")])])


def busy_sign(size=140):
    """A control that takes no taps for a while (an answer being judged, the praise still being
    spoken) shows a small wait ring, filling round once, when it is tapped meanwhile."""
    return {"type": "BusySign", "ringSprite": UI + "hold_ring.png", "ringSize": size}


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
            dim_layer(),
            node("Panel", (0, 0), (1400, 860), [image(UI + "panel.png")]),
            node("Stars", children=stars),
            # Between the stars and the button; long praise shrinks to fit (best fit).
            node("PraiseText", (0, -50), (1240, 230),
                 [dict(text("", 100, bold=True), bestFit=True, minFontSize=56)], active=False),
            # Well inside the panel, and never faded while the stars play: it looks like the
            # button it will be (it takes taps once the praise is over).
            not_faded(icon_button("NextButton", "icon_next", (0, -290), 200, extra=[busy_sign(120)])),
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
        text_button("ScanButton", "Off", (0, y), (260, 110), font=52,
                    extra=[{"type": "ScanToggle", "stateLabel": "Label"}]),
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
                dim_layer(0.5),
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
            # Escape starts the game as the play button does (the panel has nothing to go back to).
            icon_button("PlayButton", "icon_play", (0, -170), 320,
                        [call("/WelcomePanel", "StartGameMode", ctype="WelcomeManager")],
                        extra=[{"type": "CancelButton"}]),
            icon_button("ListenButton", "icon_voice", (560, -170), 160,
                        [call("/WelcomePanel", "PlayDirectionVO", ctype="WelcomeManager",
                              arg={"clip": "audio/vo/d_press_play.ogg"})]),
        ])


def replay_button_template():
    return node("ReplayButton", (0, 0), (170, 170), [
        image(UI + "icon_replay.png", aspect=True),
        {"type": "Button", "targetGraphic": ".", "focusOrder": REPLAY_FOCUS}, CLICK,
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


def shared_templates(counted=()):
    """Resource path -> function returning the template, for every template the scaffolding
    places; counted goes to the game manager (see game_manager_template)."""
    return {
        "Prefabs/Managers/GameManager": lambda: game_manager_template(counted),
        "Prefabs/Managers/AudioManager": audio_manager_template,
        "Prefabs/Managers/LoadingManager": loading_manager_template,
        "Prefabs/CongratulatoryPanel": end_panel_template,
        "Prefabs/NavigationBar": navigation_bar_template,
        "Prefabs/WelcomePanel": welcome_panel_template,
        "Prefabs/ReplayButton": replay_button_template,
        "Prefabs/AnswerCue": answer_cue_template,
    }


# ---- scenes --------------------------------------------------------------------------------

def scene(name, canvas_children, plain_background=False):
    bg = "images/backgrounds/" + ("background_plain.png" if plain_background else "background.png")
    return {"scene": name, "nodes": [
        node("Services", components=[{"type": "SingletonManager"}]),
        node("GameCanvas", tag="GameCanvas", components=[
            canvas_scaler(),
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


class Fin(enum.Enum):
    SHOWN = "shown"     # the activity shows it when it is done
    HIDDEN = "hidden"   # authored hidden: the activity moves on by a way of its own


def activity_frame(cue=None, intro=None, question=None, fin=Fin.SHOWN, fin_icon=None, on_play=()):
    """What every activity scene carries besides its own widgets (drawn in this order): the
    answer cue, the "Fin" button, the navigation bar and the welcome panel.
    cue: (x, y, size) of the right/wrong cue, placed clear of the scene's pictures.
    intro, question: clips the welcome panel speaks (the scene's instruction, its question).
    fin_icon: a sprite to draw "Fin" with instead of the next arrow.
    on_play: calls the play button makes after starting the game mode."""
    fin_button = icon_button("FinButton", "icon_next", (-140, 120), 200, [next_flow()], anchor=(1, 0))
    fin_button["tag"] = "Fin"
    if fin is Fin.HIDDEN:
        fin_button["active"] = False
    if fin_icon:
        fin_button["components"][0]["sprite"] = fin_icon
    answer_cue = instance("Prefabs/AnswerCue", "AnswerCue")
    if cue:
        answer_cue["overrides"] = {"CueImage": {"rect": rect(cue[:2], (cue[2], cue[2]))},
                                   "WrongImage": {"rect": rect(cue[:2], (cue[2], cue[2]))}}
    welcome = instance("Prefabs/WelcomePanel", "WelcomePanel")
    if intro:
        fields = {"type": "WelcomeManager", "instructionsVO": intro}
        if question:
            fields["questionVO"] = question
        welcome["components"] = [fields]
    if on_play:
        welcome["overrides"] = {"PlayButton": {"components": [{"type": "Button", "index": 0, "onClick": [
            call("/GameCanvas/WelcomePanel", "StartGameMode", ctype="WelcomeManager")] + list(on_play)}]}}
    return [answer_cue, fin_button, nav_bar(), welcome]


def replay(pos=REPLAY_SPOT, size=None, clip=None):
    """The replay button instance; clip: the question it speaks when the activity gives none."""
    place = {"position": list(pos)}
    if size:
        place["size"] = list(size)
    n = instance("Prefabs/ReplayButton", "ReplayButton", rect=place)
    if clip:
        n["components"] = [{"type": "QuestionManager", "questionClip": clip}]
    return n


def write_json(path, doc):
    """Every pack file: one-space indents, UTF-8 text as it is, a final line break."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


