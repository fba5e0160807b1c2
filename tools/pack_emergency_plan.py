#!/usr/bin/env python3
"""Demo content of the family emergency plan: its scene, member templates, pictures and voices.

Draws the pictures (images/emergency_plan/), speaks the voice lines (audio/emergency_plan/) and
writes the scene "EmergencyPlan" with its three templates (a member entry, a member line and
the note the end panel shows when the plan could not be saved), adding the scene to pack.json's
build list. The outputs are byte-reproducible like the rest of the pack. Its flow and topic card are
in tools/lesson_design.py with the others.

usage: pack_emergency_plan.py [PACK_DIR]     (default content/demo)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_pictures as dp  # noqa: E402  (drawing primitives)
import family_output as fo  # noqa: E402
import scene_scaffold as sc  # noqa: E402

SCENE = "EmergencyPlan"
IMG = "images/emergency_plan/"
VO = "audio/emergency_plan/"
ENTRY = "Prefabs/EmergencyMemberEntry"
LINE = "Prefabs/EmergencyMemberLine"
NOT_SAVED = "Prefabs/SaveFailedNote"

# Names, addresses and places hold any text up to this many characters; phone numbers less.
TEXT_LIMIT = 200
PHONE_LIMIT = 30

# ---- voice lines ---------------------------------------------------------------------------

VOICES = fo.Voices("pack_emergency_plan", VO, {
    "plan_intro": "Let's make a family emergency plan. Tap each pencil, fill in the step, "
                  "and tap save.",
    "plan_members": "Add each person in your family, with their phone number.",
    "plan_address": "Write your home address: the street, the baranggay and the city.",
    "plan_meeting": "Where will your family meet if you get separated?",
    "plan_kit": "Where is your emergency kit kept?",
    "plan_not_saved": "Your plan could not be saved on this computer this time. "
                      "Please ask a grown-up to help.",
})
vo = VOICES.path


# ---- pictures ------------------------------------------------------------------------------

INK = dp.INK
WHITE = dp.WHITE
BLUE = "#3D7BD9"
ROUND = dp.ROUND


def person(cx, top, scale, fill):
    """A friendly figure: round head over a rounded body."""
    m = dp.circle(cx, top + 26 * scale, 24 * scale, "#FFD7B0", sw=6)
    m += dp.rect(cx - 34 * scale, top + 56 * scale, cx + 34 * scale, top + 130 * scale, fill, sw=6,
                 r=int(26 * scale))
    return m


def family_icon():
    m = ROUND + dp.circle(80, 80, 76, "#FFE9A8", stroke=WHITE, sw=6)
    m += person(52, 26, 0.78, "#4DA3FF") + person(108, 26, 0.78, "#F48FB1")
    m += person(80, 58, 0.55, "#3DBB5C")
    return m


def house_icon():
    m = ROUND + dp.circle(80, 80, 76, "#CDE7FF", stroke=WHITE, sw=6)
    m += dp.rect(38, 76, 122, 132, "#FFF6E0", sw=6)
    m += dp.poly([(26, 80), (80, 30), (134, 80)], "#FF8C42", sw=6)
    m += dp.rect(68, 96, 92, 132, "#A8672E", sw=5)
    return m


def meeting_icon():
    m = ROUND + dp.circle(80, 80, 76, "#D6F5D6", stroke=WHITE, sw=6)
    m += dp.ellipse(80, 128, 56, 14, "#7BC96F", sw=5)
    m += dp.line(64, 126, 64, 34, INK, 7)
    m += dp.poly([(64, 34), (116, 48), (64, 64)], "#FF5A5F", sw=5)
    return m


def kit_icon():
    # A green bag with a white cross, the usual sign for first aid.
    m = ROUND + dp.circle(80, 80, 76, "#E3F2E1", stroke=WHITE, sw=6)
    m += dp.rect(58, 34, 102, 56, "none", stroke=INK, sw=8, r=10)
    m += dp.rect(28, 50, 132, 128, "#2FA84F", sw=6, r=16)
    m += dp.rect(72, 66, 88, 112, WHITE, stroke="none", sw=0) + dp.rect(57, 81, 103, 97, WHITE, stroke="none", sw=0)
    return m


def add_person():
    m = ROUND + dp.icon_plate(80, 80, 74, "#2FA84F", 5, 4)
    m += person(66, 30, 0.72, WHITE)
    m += dp.rect(108, 58, 120, 102, "#FFD23F", stroke="none", sw=0) + dp.rect(92, 74, 136, 86, "#FFD23F", stroke="none", sw=0)
    return m


def phone_icon():
    m = ROUND + dp.rect(18, 6, 46, 58, "#4DA3FF", stroke=INK, sw=4, r=6)
    m += dp.rect(23, 12, 41, 44, WHITE, stroke="none", sw=0)
    return m + dp.circle(32, 51, 3, WHITE, stroke="none", sw=0)


def line_person():
    return ROUND + person(32, 2, 0.42, "#F48FB1")


def card(w, h):
    return ROUND + dp.rect(8, 12, w - 4, h - 2, "#00000018", stroke="none", sw=0, r=34) + \
        dp.rect(6, 6, w - 8, h - 10, "#FFFDF5", stroke=BLUE, sw=8, r=34)


def pictures():
    """Picture path -> ((width, height), MVG)."""
    return {
        IMG + "family.png": ((160, 160), family_icon()),
        IMG + "house.png": ((160, 160), house_icon()),
        IMG + "meeting.png": ((160, 160), meeting_icon()),
        IMG + "kit.png": ((160, 160), kit_icon()),
        IMG + "pencil.png": ((160, 160), dp.paint_pencil()),
        IMG + "add_person.png": ((160, 160), add_person()),
        IMG + "phone.png": ((64, 64), phone_icon()),
        IMG + "line_person.png": ((64, 64), line_person()),
        IMG + "card.png": ((880, 310), card(880, 310)),
        IMG + "field_wide.png": ((1000, 100), dp.paint_field(1000, 100)),
        IMG + "field_name.png": ((620, 96), dp.paint_field(620, 96)),
        IMG + "field_number.png": ((460, 96), dp.paint_field(460, 96)),
    }


# ---- templates -----------------------------------------------------------------------------

node, image, label, call, text = sc.node, sc.image, sc.label, sc.call, sc.text
CLICK = sc.CLICK
GM = sc.ACTIVITY
HINT = sc.HINT


def field(name, pos, size, plate, hint, content="Standard", limit=TEXT_LIMIT, on_change=()):
    """An input field on its plate, with the typed text and a grey hint inside."""
    inner = (size[0] - 60, size[1] - 16)
    return node(name, pos, size, [
        image(IMG + plate),
        {"type": "InputField", "textComponent": "Text", "placeholder": "Hint", "contentType": content,
         "privacy": "Private",
         "characterLimit": limit, "onValueChanged": list(on_change)}],
        [node("Text", (0, 0), inner, [text("", 48, align="MiddleLeft", wrap=False)]),
         node("Hint", (0, 0), inner, [text(hint, 48, colour=HINT, align="MiddleLeft", wrap=False)])])


def member_entry_template():
    # One family member being typed: a name and a phone number side by side.
    return node("MemberEntry", (0, 0), (1160, 100), [
        {"type": "MemberDataHandler", "nameInputField": "NameField", "numberInputField": "NumberField"}], [
        field("NameField", (-260, 0), (620, 96), "field_name.png", "Name"),
        field("NumberField", (330, 0), (460, 96), "field_number.png", "Phone number", "PhoneNumber",
              PHONE_LIMIT),
    ])


def member_line_template():
    # A member as the activity screen lists it: the name on child 1, the number on child 3.
    return node("MemberLine", (0, 0), (800, 52), children=[
        node("Person", (-370, 0), (52, 52), [image(IMG + "line_person.png", raycast=False, aspect=True)]),
        label("Name", "", (-125, 0), (420, 52), 38, bold=True, align="MiddleLeft", wrap=False),
        node("Phone", (120, 0), (44, 44), [image(IMG + "phone.png", raycast=False, aspect=True)]),
        label("Number", "", (285, 0), (270, 52), 38, align="MiddleLeft", wrap=False),
    ])


def not_saved_template():
    # Shown on the end panel, above the stars, and spoken after the praise, when the plan could
    # not be written; the log tells the grown-up why.
    note = label("NotSavedText", "Your plan could not be saved on this computer this time. "
                 "Please ask a grown-up to help.", (0, 0), (1240, 110), 40, bold=True)
    return node("SaveFailedNote", (0, 360), (1240, 110), [
        {"type": "EndPanelNote", "voice": vo("plan_not_saved")}], [note])


TEMPLATES = {ENTRY: member_entry_template, LINE: member_line_template, NOT_SAVED: not_saved_template}

# ---- the scene -----------------------------------------------------------------------------

STEPS = [
    # heading on the screen, picture, question in the step panel, voice
    ("Family members", "family.png", "Who is in your family?", "plan_members"),
    ("Home address", "house.png", "Where do you live?", "plan_address"),
    ("Meeting place", "meeting.png", "Where will you meet?", "plan_meeting"),
    ("Emergency kit", "kit.png", "Where is the kit?", "plan_kit"),
]
CARD_X = (-460, 460)
CARD_Y = (60, -270)


def step_card(k, view):
    """A card of the activity screen: picture, heading, the pencil that opens step k, the view."""
    heading, picture, _, _ = STEPS[k]
    x, y = CARD_X[k % 2], CARD_Y[k // 2]
    return node("Card%d" % (k + 1), (x, y), (880, 310), [image(IMG + "card.png", raycast=False)], [
        node("Picture", (-350, 80), (110, 110), [image(IMG + picture, raycast=False, aspect=True)]),
        label("Heading", heading, (-40, 80), (480, 90), 52, bold=True, align="MiddleLeft"),
        node("Pencil", (350, 80), (120, 120), [
            image(IMG + "pencil.png", aspect=True),
            {"type": "Button", "targetGraphic": ".",
             "onClick": [call(GM, "ShowStepsPanel", k, ctype="EmergencyGM")]}, CLICK]),
        view,
    ])


def answer_view(name, hint, picture=None):
    """Child 0 shows the saved answer (hidden until then); the others are what shows before.
    With a picture, it is child 1, which saving never touches."""
    # Beside a picture the texts keep clear of it.
    at, size = ((-70, 0), (660, 170)) if picture else ((0, 0), (800, 170))
    answer = label("Answer", "", at, size, 46, bold=True)
    answer["active"] = False
    children = [answer]
    if picture:
        children.append(node("Picture", (330, 0), (110, 110),
                              [image(IMG + picture, raycast=False, aspect=True)]))
    children.append(label("Hint", hint, at, size, 42, colour=HINT))
    return node(name, (0, -65), (820, 170), children=children)


def step_panel(k, content, save):
    _, picture, question, voice = STEPS[k]
    # Over the whole of the screen's title, so none of it peeks out above the panel.
    return node(["MembersStep", "AddressStep", "MeetingStep", "KitStep"][k], (0, -75), (1400, 830),
                [image(sc.UI + "panel.png")], [
        node("Picture", (-540, 300), (120, 120), [image(IMG + picture, raycast=False, aspect=True)]),
        label("Question", question, (-40, 300), (760, 110), 64, bold=True),
        sc.icon_button("ListenButton", "icon_voice", (440, 300), 120, [sc.speak_direction(vo(voice))]),
        # Escape closes the step as its close button does.
        sc.icon_button("CloseButton", "icon_close", (600, 300), 120,
                       [call(GM, "HideStepsPanel", ctype="EmergencyGM")], extra=[{"type": "CancelButton"}]),
    ] + content + [
        sc.text_button("SaveButton", "Save", (0, -305), (420, 140), [call(GM, save, ctype="EmergencyGM")],
                       sprite=sc.BUTTON_SPRITES[0]),
    ], active=False)


def members_step():
    entries = node("Entries", (0, -10), (1160, 440), [sc.layout_group("Vertical", 12, "UpperCenter")])
    add = node("AddButton", (-380, -305), (420, 140), [
        image(sc.BUTTON_SPRITES[1]), {"type": "Button", "targetGraphic": ".",
                                      "onClick": [call(GM, "AddMembers", ctype="EmergencyGM")]}, CLICK],
        [node("Icon", (-150, 0), (100, 100), [image(IMG + "add_person.png", raycast=False, aspect=True)]),
         label("Label", "Add", (50, 0), (260, 120), 60, bold=True)])
    prototype = sc.instance(ENTRY, "MemberEntryPrototype", active=False)
    panel = step_panel(0, [entries, prototype], "SaveMembers")
    panel["children"].append(add)
    # Save sits right of Add here.
    for child in panel["children"]:
        if child["name"] == "SaveButton":
            child["rect"]["position"] = [380, -305]
    return panel


def address_step():
    rows = []
    for key, title, y in (("Street", "Street", 150), ("Baranggay", "District", 10), ("City", "City", -130)):
        rows.append(label(key + "Label", title, (-450, y), (340, 100), 52, bold=True, align="MiddleRight"))
        rows.append(field(key + "Field", (190, y), (860, 100), "field_wide.png", title))
    panel = step_panel(1, rows, "SaveAddress")
    panel["components"].append({"type": "AddressDataHandler", "streetInputField": "StreetField",
                                "baranggayInputField": "BaranggayField", "cityInputField": "CityField"})
    return panel


def place_step(k, method, hint):
    f = field("PlaceField", (0, 40), (1000, 100), "field_wide.png", hint,
              on_change=[call(GM, method, ctype="EmergencyGM", source="dynamic")])
    return step_panel(k, [f], ["", "", "SaveMeetingPlace", "SaveEmergencyKit"][k])


def plan_scene():
    members_view = node("MembersView", (0, -65), (820, 170), children=[
        node("MemberLines", (0, 0), (820, 170), [sc.layout_group("Vertical", 4, "UpperCenter")]),
        label("NoMembers", "No one yet. Tap the pencil to add your family.", (0, 0), (800, 170), 42,
              colour=HINT),
        sc.instance(LINE, "MemberLinePrototype", active=False),
    ])
    cards = [
        step_card(0, members_view),
        step_card(1, answer_view("AddressView", "Tap the pencil to write your home address.")),
        step_card(2, answer_view("MeetingView", "Tap the pencil to choose a meeting place.", "meeting.png")),
        step_card(3, answer_view("KitView", "Tap the pencil to say where the kit is.", "kit.png")),
    ]
    steps = node("StepsPanel", stretch=True, active=False, children=[
        sc.dim_layer(),
        members_step(), address_step(),
        place_step(2, "OnChangeMeetingPlace", "A place near home"),
        place_step(3, "OnChangeKitLocation", "A place at home"),
    ])
    gm = sc.activity_manager("EmergencyGM", {
        "emergencySteps": ["StepsPanel/MembersStep", "StepsPanel/AddressStep", "StepsPanel/MeetingStep",
                           "StepsPanel/KitStep"],
        "emergencyPanel": "StepsPanel",
        "memberGOView": "Card1/MembersView/MemberLinePrototype",
        "memberGOViewParent": "Card1/MembersView/MemberLines",
        "memberGO": "StepsPanel/MembersStep/MemberEntryPrototype",
        "memberParent": "StepsPanel/MembersStep/Entries",
        "membersLines": "Card1/MembersView/NoMembers",
        "addressDataHandler": "StepsPanel/AddressStep",
        "addressViewParent": "Card2/AddressView",
        "meetingPlaceParent": "Card3/MeetingView",
        "kitLocationParent": "Card4/KitView",
        "saveFailedNote": NOT_SAVED})
    return sc.scene(SCENE, [
        label("Title", "My Family Emergency Plan", (60, 285), (1200, 100), 64, bold=True),
        sc.replay((-580, 285), (120, 120), clip=vo("plan_intro")),
    ] + cards + [gm, steps] + sc.activity_frame(intro=vo("plan_intro")))


def scenes():
    """The family's scene, for tools/build_pack.py."""
    return [plan_scene()]


def main():
    pack = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "demo")
    drawn = fo.draw(pack, IMG, pictures())
    spoken = VOICES.speak(pack)
    fo.write_scenes(pack, scenes(), TEMPLATES)
    print(f"emergency plan: {drawn} pictures, {spoken} voice lines, 1 scene, {len(TEMPLATES)} templates")


if __name__ == "__main__":
    main()
