#!/usr/bin/env python3
"""Draws every picture of tools/lessons.json with ImageMagick's convert.

Each painter returns ImageMagick draw primitives (MVG) in a 512-unit box (or the picture's own
size for UI art); counting pictures reuse the single-thing painters scaled into a grid. Output is
PNG32 without time stamps, so the same design gives the same bytes.

usage: draw_pictures.py LESSONS_JSON OUT_DIR [ID ...]
"""
import json
import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

FONT_BOLD = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
FONT = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
INK = "#3B3B58"  # soft dark outline: strong contrast without pure black
TEXT = "#1F2A5A"
W = 10

# ---------------------------------------------------------------------------------------------
# Primitive helpers (all return MVG text).


def style(fill, stroke=INK, sw=W, opacity=None):
    s = f"fill '{fill}' stroke '{stroke}' stroke-width {sw} "
    if opacity is not None:
        s += f"fill-opacity {opacity} "
    return s


def circle(cx, cy, r, fill, stroke=INK, sw=W, opacity=None):
    return style(fill, stroke, sw, opacity) + f"circle {cx},{cy} {cx + r},{cy}\n"


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=W, angle=0, opacity=None):
    if angle:
        return (f"push graphic-context translate {cx},{cy} rotate {angle}\n" +
                style(fill, stroke, sw, opacity) + f"ellipse 0,0 {rx},{ry} 0,360\n"
                "pop graphic-context\n")
    return style(fill, stroke, sw, opacity) + f"ellipse {cx},{cy} {rx},{ry} 0,360\n"


def poly(pts, fill, stroke=INK, sw=W):
    return style(fill, stroke, sw) + "polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "\n"


def rect(x0, y0, x1, y1, fill, stroke=INK, sw=W, r=0):
    if r:
        return style(fill, stroke, sw) + f"roundrectangle {x0},{y0} {x1},{y1} {r},{r}\n"
    return style(fill, stroke, sw) + f"rectangle {x0},{y0} {x1},{y1}\n"


def path(d, fill, stroke=INK, sw=W):
    return style(fill, stroke, sw) + f"path '{d}'\n"


def stroke_path(d, colour, sw, outline=None):
    """A thick line; with an outline it is drawn twice so it reads as a filled band."""
    out = ""
    if outline:
        out += f"fill none stroke '{outline}' stroke-width {sw + 2 * W} path '{d}'\n"
    return out + f"fill none stroke '{colour}' stroke-width {sw} path '{d}'\n"


def line(x0, y0, x1, y1, colour=INK, sw=W):
    return f"fill none stroke '{colour}' stroke-width {sw} line {x0},{y0} {x1},{y1}\n"


def text(x, y, s, size, fill=TEXT, bold=True, stroke="none", sw=0):
    """Centred text; y is the middle of the digits (cap height is about 0.7 em in Andika)."""
    font = FONT_BOLD if bold else FONT
    base = y + 0.34 * size
    s = s.replace("'", "\\'")
    return (f"push graphic-context font '{font}' font-size {size} fill '{fill}' stroke '{stroke}' "
            f"stroke-width {sw} text-anchor middle text {x:.1f},{base:.1f} '{s}'\npop graphic-context\n")


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def place(mvg, x, y, scale):
    """Draws a 512-box painting at (x, y), scaled."""
    return (f"push graphic-context translate {x:.1f},{y:.1f} scale {scale:.4f},{scale:.4f}\n" +
            mvg + "pop graphic-context\n")


# Round joins and caps: outlines, polygons and thick lines read softer to a child.
ROUND = "stroke-linejoin round stroke-linecap round\n"


def icon_plate(cx, cy, r, colour, sw, drop):
    """A round button plate with a white rim over its soft shadow, drop units lower."""
    return (circle(cx, cy + drop, r, "#00000022", stroke="none", sw=0) +
            circle(cx, cy, r, colour, stroke="#FFFFFF", sw=sw))


def eye(cx, cy, r=22):
    return circle(cx, cy, r, "#FFFFFF", sw=6) + circle(cx + 3, cy + 3, r * 0.55, INK, sw=0) + \
        circle(cx + 7, cy - 3, r * 0.2, "#FFFFFF", stroke="none", sw=0)


# ---------------------------------------------------------------------------------------------
# Things in a 512 box.


def paint_animal(kind, bubbles=True):
    m = ROUND
    if kind == "cat":
        o, light = "#FFA94D", "#FFE0B8"
        m += stroke_path("M 350,420 Q 470,420 455,300 Q 450,260 420,250", o, 30, outline=INK)
        m += ellipse(256, 385, 125, 95, o)
        m += ellipse(256, 405, 65, 60, light, sw=0, stroke="none")
        m += poly([(150, 170), (148, 58), (232, 112)], o)
        m += poly([(362, 170), (364, 58), (280, 112)], o)
        m += poly([(163, 145), (162, 88), (207, 116)], "#FFB3C7", sw=0, stroke="none")
        m += poly([(349, 145), (350, 88), (305, 116)], "#FFB3C7", sw=0, stroke="none")
        m += circle(256, 215, 118, o)
        m += ellipse(212, 200, 15, 24, INK, sw=0) + ellipse(300, 200, 15, 24, INK, sw=0)
        m += circle(217, 192, 5, "#FFFFFF", stroke="none", sw=0)
        m += circle(305, 192, 5, "#FFFFFF", stroke="none", sw=0)
        m += poly([(240, 240), (272, 240), (256, 258)], "#FF7FA0", sw=5)
        m += "fill none " + stroke_path("M 256,258 Q 246,280 226,272", INK, 7)
        m += stroke_path("M 256,258 Q 266,280 286,272", INK, 7)
        for dy in (-8, 10):
            m += line(200, 250 + dy, 120, 240 + 2 * dy, INK, 6)
            m += line(312, 250 + dy, 392, 240 + 2 * dy, INK, 6)
        m += ellipse(205, 470, 34, 20, o) + ellipse(307, 470, 34, 20, o)
    elif kind == "dog":
        b, dark, light = "#D19A66", "#8B5A2B", "#F6DFC3"
        m += stroke_path("M 360,400 Q 450,360 440,290", b, 28, outline=INK)
        m += ellipse(256, 390, 120, 92, b)
        m += ellipse(256, 410, 60, 55, light, sw=0, stroke="none")
        m += ellipse(205, 472, 34, 20, b) + ellipse(307, 472, 34, 20, b)
        m += circle(256, 210, 115, b)
        m += ellipse(150, 215, 40, 85, dark, angle=18)
        m += ellipse(362, 215, 40, 85, dark, angle=-18)
        m += eye(212, 192, 18) + eye(300, 192, 18)
        m += ellipse(256, 262, 62, 46, light, sw=7)
        m += ellipse(256, 240, 25, 17, INK, sw=0)
        m += "fill none " + stroke_path("M 256,258 L 256,275 Q 240,292 224,280", INK, 7)
        m += stroke_path("M 256,275 Q 272,292 288,280", INK, 7)
        m += ellipse(256, 300, 14, 14, "#FF7FA0", sw=5)
    elif kind == "cow":
        m += ellipse(150, 120, 20, 46, "#F3E3C3", angle=-35)
        m += ellipse(362, 120, 20, 46, "#F3E3C3", angle=35)
        m += ellipse(100, 200, 58, 30, "#FFFFFF", angle=20)
        m += ellipse(412, 200, 58, 30, "#FFFFFF", angle=-20)
        m += ellipse(100, 200, 36, 14, "#FFB3C7", sw=0, stroke="none", angle=20)
        m += ellipse(412, 200, 36, 14, "#FFB3C7", sw=0, stroke="none", angle=-20)
        m += ellipse(256, 250, 150, 165, "#FFFFFF")
        m += ellipse(185, 165, 42, 34, INK, sw=0, angle=-20)
        m += ellipse(340, 205, 30, 24, INK, sw=0, angle=25)
        m += eye(200, 230, 20) + eye(312, 230, 20)
        m += ellipse(256, 340, 105, 70, "#FFB3C7")
        m += ellipse(220, 340, 12, 18, "#C45C7A", sw=0) + ellipse(292, 340, 12, 18, "#C45C7A", sw=0)
        m += "fill none " + stroke_path("M 225,378 Q 256,392 287,378", INK, 6)
    elif kind == "duck":
        y, dy = "#FFD93D", "#F2B705"
        m += ellipse(300, 455, 40, 14, "#FF9F1C") + ellipse(220, 455, 40, 14, "#FF9F1C")
        m += line(230, 400, 225, 445, "#FF9F1C", 12) + line(295, 400, 300, 445, "#FF9F1C", 12)
        m += poly([(390, 300), (470, 240), (445, 345)], y)
        m += ellipse(285, 330, 160, 100, y)
        m += ellipse(315, 320, 85, 48, dy, angle=-10)
        m += circle(175, 190, 88, y)
        m += path("M 98,185 Q 40,190 30,215 Q 70,240 110,225 Z", "#FF9F1C")
        m += eye(165, 170, 16)
        m += circle(135, 215, 12, "#FFB3C7", stroke="none", sw=0, opacity=0.8)
    elif kind == "fish":
        o, fin = "#FF9F43", "#FF7A1A"
        m += poly([(370, 256), (480, 160), (470, 256), (480, 352)], fin)
        m += poly([(190, 165), (260, 95), (320, 170)], fin)
        m += poly([(230, 345), (270, 410), (300, 345)], fin)
        m += ellipse(240, 256, 170, 108, o)
        m += "fill none " + stroke_path("M 150,175 Q 185,256 150,337", INK, 7)
        for x in (240, 300):
            m += "fill none " + stroke_path(f"M {x},215 Q {x + 25},235 {x},255", "#E0781F", 6)
            m += stroke_path(f"M {x},265 Q {x + 25},285 {x},305", "#E0781F", 6)
        m += eye(115, 235, 24)
        m += "fill none " + stroke_path("M 78,285 Q 92,295 105,285", INK, 6)
        if bubbles:
            m += circle(60, 150, 18, "#BFE6FF", sw=5) + circle(40, 95, 11, "#BFE6FF", sw=5)
    elif kind == "bird":
        bl, lt, dk = "#4DA3FF", "#CDE7FF", "#2F7FD9"
        m += line(220, 410, 215, 470, "#FF9F1C", 12) + line(292, 410, 297, 470, "#FF9F1C", 12)
        m += ellipse(256, 110, 20, 38, bl, angle=-20) + ellipse(285, 105, 18, 34, bl, angle=20)
        m += circle(256, 275, 150, bl)
        m += ellipse(256, 330, 90, 78, lt, sw=0, stroke="none")
        m += ellipse(392, 320, 36, 70, dk, angle=-35)
        m += ellipse(120, 320, 36, 70, dk, angle=35)
        m += eye(205, 225, 24) + eye(307, 225, 24)
        m += poly([(232, 262), (280, 262), (256, 300)], "#FF9F1C", sw=7)
    elif kind == "pig":
        p, dp = "#FFB3C7", "#FF8FAB"
        m += poly([(110, 170), (120, 40), (225, 105)], p)
        m += poly([(402, 170), (392, 40), (287, 105)], p)
        m += circle(256, 265, 175, p)
        m += circle(160, 320, 28, "#FF9EB8", stroke="none", sw=0)
        m += circle(352, 320, 28, "#FF9EB8", stroke="none", sw=0)
        m += eye(190, 215, 20) + eye(322, 215, 20)
        m += ellipse(256, 310, 78, 55, dp)
        m += ellipse(228, 310, 11, 19, "#C45C7A", sw=0) + ellipse(284, 310, 11, 19, "#C45C7A", sw=0)
        m += "fill none " + stroke_path("M 215,390 Q 256,410 297,390", INK, 7)
    elif kind == "frog":
        g, lg = "#6BCB77", "#B8EBC0"
        m += circle(160, 175, 66, g) + circle(352, 175, 66, g)
        m += ellipse(256, 305, 195, 145, g)
        m += ellipse(256, 370, 120, 60, lg, sw=0, stroke="none")
        m += eye(160, 170, 40) + eye(352, 170, 40)
        m += "fill none " + stroke_path("M 140,320 Q 256,410 372,320", INK, 9)
        m += circle(120, 300, 22, "#FF9EB8", stroke="none", sw=0, opacity=0.8)
        m += circle(392, 300, 22, "#FF9EB8", stroke="none", sw=0, opacity=0.8)
        m += circle(235, 265, 6, INK, sw=0) + circle(277, 265, 6, INK, sw=0)
    elif kind == "sheep":
        face = "#5A5A78"
        m += rect(190, 380, 215, 470, face, r=10) + rect(297, 380, 322, 470, face, r=10)
        curls = [(256 + 150 * math.cos(math.radians(a)), 285 + 115 * math.sin(math.radians(a)))
                 for a in range(0, 360, 36)]
        for cx, cy in curls:
            m += circle(cx, cy, 60, "#FFFFFF")
        m += ellipse(256, 285, 165, 125, "#FFFFFF", stroke="none", sw=0)
        m += ellipse(170, 215, 45, 20, face, angle=25) + ellipse(342, 215, 45, 20, face, angle=-25)
        m += ellipse(256, 255, 68, 88, face)
        for cx in (228, 256, 284):
            m += circle(cx, 172, 22, "#FFFFFF", sw=6)
        m += eye(232, 245, 15) + eye(280, 245, 15)
        m += ellipse(256, 300, 9, 6, "#2E2E44", sw=0)
        m += "fill none " + stroke_path("M 240,312 Q 256,322 272,312", "#FFFFFF", 5)
    return m


def paint_fruit(kind):
    m = ROUND
    if kind == "apple":
        m += stroke_path("M 256,170 Q 258,120 280,85", "#8B5A2B", 16, outline=INK)
        m += ellipse(325, 105, 52, 24, "#6BCB77", angle=-25)
        m += path("M 256,175 C 180,120 60,160 70,290 C 80,410 180,480 256,450 "
                  "C 332,480 432,410 442,290 C 452,160 332,120 256,175 Z", "#F25C54")
        m += ellipse(165, 255, 26, 48, "#FFFFFF", stroke="none", sw=0, angle=25, opacity=0.55)
    elif kind == "banana":
        m += path("M 70,140 C 60,400 280,490 462,352 L 446,300 C 300,370 170,290 150,130 Z",
                  "#FFE066")
        m += "fill none " + stroke_path("M 115,170 C 130,360 290,420 440,330", "#F2C230", 8)
        m += rect(62, 108, 150, 142, "#8B5A2B", r=8, sw=7)
        m += circle(456, 328, 16, "#6B4423", sw=5)
    elif kind == "orange":
        m += circle(256, 285, 175, "#FFA62B")
        for k in range(26):
            a = k * 2.4
            r = 40 + (k * 47) % 120
            x, y = 256 + r * math.cos(a), 285 + r * math.sin(a)
            m += circle(round(x), round(y), 5, "#F08A00", stroke="none", sw=0)
        m += circle(256, 120, 10, "#8B5A2B", sw=5)
        m += ellipse(305, 95, 50, 22, "#6BCB77", angle=-20)
        m += ellipse(180, 225, 30, 50, "#FFFFFF", stroke="none", sw=0, angle=30, opacity=0.45)
    return m


def paint_star(fill="#FFD23F", stroke="#F29E38"):
    return "stroke-linejoin round\n" + poly(star_points(256, 270, 235, 105), fill, stroke, 18)


def paint_shape(kind):
    m = "stroke-linejoin round\n"
    sw = 14
    if kind == "circle":
        m += circle(256, 256, 190, "#FF6B6B", sw=sw)
    elif kind == "square":
        m += rect(86, 86, 426, 426, "#4D96FF", sw=sw)
    elif kind == "triangle":
        m += poly([(256, 60), (466, 430), (46, 430)], "#6BCB77", sw=sw)
    elif kind == "rectangle":
        m += rect(36, 136, 476, 376, "#A66CFF", sw=sw)
    return m


TILE_COLOURS = ["#FFADAD", "#FFD6A5", "#FDFFB6", "#CAFFBF", "#9BF6FF", "#A0C4FF", "#BDB2FF",
                "#FFC6FF", "#FFB4A2", "#B5EAD7", "#E2F0CB"]


def paint_number_tile(n):
    size = 330 if n < 10 else 270
    return rect(24, 24, 488, 488, TILE_COLOURS[n % len(TILE_COLOURS)], sw=12, r=70) + \
        text(256, 256, str(n), size)


def thing(name):
    if name in ("apple", "banana", "orange"):
        return paint_fruit(name)
    if name == "star":
        return paint_star()
    return paint_animal(name, bubbles=False)  # nothing extra that a child might count


def grid(n, w=512, h=512):
    """Row lengths that give the biggest things, rows as even as possible."""
    best = None
    for r in range(1, n + 1):
        cols = -(-n // r)
        cell = min(w / cols, h / r)
        if best is None or cell > best[0] + 0.5:
            best = (cell, r)
    r = best[1]
    rows = [n // r + (1 if k < n % r else 0) for k in range(r)]
    return rows


def items_in_box(name, n, x0, y0, w, h):
    rows = grid(n, w, h)
    cols = max(rows)
    cell = min(w / cols, h / len(rows))
    art = thing(name)
    m = ""
    top = y0 + (h - cell * len(rows)) / 2
    for r, count in enumerate(rows):
        left = x0 + (w - cell * count) / 2
        for c in range(count):
            m += place(art, left + c * cell + cell * 0.05, top + r * cell + cell * 0.05,
                       cell * 0.9 / 512)
    return m


def paint_count(p):
    return items_in_box(p["thing"], p["count"], 8, 8, 496, 496)


def question_box(cx, cy, half):
    return rect(cx - half, cy - half, cx + half, cy + half, "#FFF3B0", stroke="#F2B705", sw=10,
                r=24) + text(cx, cy, "?", int(half * 1.3), fill="#C9A227")


def paint_compare_groups(p, size):
    w, h = size
    m = ""
    for x0, n in ((16, p["left"]), (w - 316, p["right"])):
        m += rect(x0, 16, x0 + 300, h - 16, "#FFFFFF", stroke="#A0C4FF", sw=8, r=36)
        m += items_in_box(p["thing"], n, x0 + 16, 30, 268, h - 170)
        m += text(x0 + 150, h - 80, str(n), 110)
    return m + question_box(w / 2, h / 2 - 40, 55)


def paint_compare_numbers(p, size):
    w, h = size
    m = ""
    for cx, n in ((w * 0.2, p["left"]), (w * 0.8, p["right"])):
        m += rect(cx - 148, h / 2 - 150, cx + 148, h / 2 + 150, "#FFFFFF", stroke="#A0C4FF", sw=8,
                  r=36)
        m += text(cx, h / 2, str(n), 190)
    return m + question_box(w / 2, h / 2, 70)


def paint_sequence(p):
    nums = list(p["numbers"]) + ["?"]
    m = "stroke-linecap round\n"
    tile, gap = 108, 18
    x0 = (512 - (4 * tile + 3 * gap)) / 2
    y0 = 256 - tile / 2 + 30
    for k in range(3):
        xa = x0 + k * (tile + gap) + tile / 2
        xb = xa + tile + gap
        m += "fill none " + stroke_path(f"M {xa + 10},{y0 - 12} Q {(xa + xb) / 2},{y0 - 90} "
                                        f"{xb - 10},{y0 - 12}", "#F29E38", 8)
        m += poly([(xb - 10, y0 - 6), (xb - 30, y0 - 28), (xb - 2, y0 - 34)], "#F29E38",
                  stroke="#F29E38", sw=4)
    for k, v in enumerate(nums):
        x = x0 + k * (tile + gap)
        if v == "?":
            m += rect(x, y0, x + tile, y0 + tile, "#FFF3B0", stroke="#F2B705", sw=8, r=22)
            m += text(x + tile / 2, y0 + tile / 2, "?", 76, fill="#C9A227")
        else:
            m += rect(x, y0, x + tile, y0 + tile, TILE_COLOURS[(k * 3 + 5) % 11], sw=8, r=22)
            m += text(x + tile / 2, y0 + tile / 2, str(v), 72 if v < 10 else 60)
    return m


# ---------------------------------------------------------------------------------------------
# UI art.

ICON_PLATES = {"home": "#3D7BD9", "back": "#3D7BD9", "next": "#2FA84F", "play": "#2FA84F",
               "replay": "#F28C28", "voice": "#8E5BD9", "voice_off": "#8A8FA3",
               "music_on": "#E0508A", "music_off": "#8A8FA3", "settings": "#1E9E9E",
               "quit": "#D9534F", "close": "#D9534F"}
WHITE = "#FFFFFF"


def speaker(x=0):
    return poly([(52 + x, 100), (88 + x, 100), (130 + x, 62), (130 + x, 194), (88 + x, 156),
                 (52 + x, 156)], WHITE, stroke=WHITE, sw=8)


def crossed(cx, cy, r, colour=WHITE, sw=18):
    return line(cx - r, cy - r, cx + r, cy + r, colour, sw) + line(cx - r, cy + r, cx + r, cy - r,
                                                                     colour, sw)


def music_note():
    return (ellipse(92, 178, 28, 21, WHITE, stroke=WHITE, sw=2, angle=-20) +
            ellipse(172, 162, 28, 21, WHITE, stroke=WHITE, sw=2, angle=-20) +
            rect(108, 72, 122, 176, WHITE, stroke=WHITE, sw=2) +
            rect(188, 56, 202, 160, WHITE, stroke=WHITE, sw=2) +
            poly([(108, 72), (202, 52), (202, 82), (108, 102)], WHITE, stroke=WHITE, sw=2))


def paint_icon(p):
    sym = p["symbol"]
    m = ROUND + icon_plate(128, 126, 118, ICON_PLATES[sym], 6, 6)
    if sym == "home":
        m += poly([(128, 50), (208, 122), (48, 122)], WHITE, stroke=WHITE, sw=10)
        m += rect(74, 116, 182, 200, WHITE, stroke=WHITE, sw=4)
        m += rect(112, 148, 144, 200, ICON_PLATES[sym], stroke="none", sw=0, r=6)
    elif sym in ("next", "back"):
        pts = [(62, 106), (132, 106), (132, 64), (198, 126), (132, 188), (132, 146), (62, 146)]
        if sym == "back":
            pts = [(256 - x, y) for x, y in pts]
        m += poly(pts, WHITE, stroke=WHITE, sw=10)
    elif sym == "play":
        m += poly([(96, 66), (96, 186), (196, 126)], WHITE, stroke=WHITE, sw=14)
    elif sym == "voice":
        m += speaker(-8)
        m += "fill none " + stroke_path("M 150,96 Q 172,126 150,156", WHITE, 14)
        m += stroke_path("M 175,72 Q 215,126 175,180", WHITE, 14)
    elif sym == "voice_off":
        m += speaker(-12) + crossed(178, 126, 26, WHITE, 16)
    elif sym == "replay":
        m += "fill none " + stroke_path("M 128,44 A 82,82 0 1,1 46,126", WHITE, 18)
        m += poly([(120, 18), (158, 44), (120, 70)], WHITE, stroke=WHITE, sw=8)
        m += poly([(104, 110), (120, 110), (146, 88), (146, 164), (120, 142), (104, 142)], WHITE,
                  stroke=WHITE, sw=6)
    elif sym == "music_on":
        m += music_note()
    elif sym == "music_off":
        m += music_note() + line(64, 62, 192, 190, ICON_PLATES[sym], 34) + line(64, 62, 192, 190,
                                                                                 WHITE, 16)
    elif sym == "settings":
        pts = []
        for k in range(32):
            a = math.radians(k * 360 / 32 + 5.6)
            r = 86 if (k // 2) % 2 == 0 else 64
            pts.append((128 + r * math.cos(a), 126 + r * math.sin(a)))
        m += poly(pts, WHITE, stroke=WHITE, sw=6)
        m += circle(128, 126, 28, ICON_PLATES[sym], stroke="none", sw=0)
    elif sym == "quit":
        m += "fill none " + stroke_path("M 88,78 A 66,66 0 1,0 168,78", WHITE, 20)
        m += line(128, 46, 128, 126, WHITE, 20)
    elif sym == "close":
        m += crossed(128, 126, 50, WHITE, 26)
    return m


def paint_pencil():
    """The write button (a 160 box): a pencil on a round blue plate."""
    m = ROUND + icon_plate(80, 80, 74, "#3D7BD9", 5, 4)
    m += ("push graphic-context translate 80,80 rotate 45\n" +
          rect(-14, -52, 14, 30, "#FFD23F", stroke=WHITE, sw=4) +
          poly([(-14, 30), (14, 30), (0, 54)], "#F3E6C8", stroke=WHITE, sw=4) +
          rect(-14, -62, 14, -50, "#F48FB1", stroke=WHITE, sw=4) +
          "pop graphic-context\n")
    return m


def paint_field(w, h):
    """A text field's plate: white with a blue rim."""
    return rect(6, 6, w - 6, h - 6, WHITE, stroke="#3D7BD9", sw=8, r=28)


def paint_tick():
    d = "M 110,270 L 215,370 L 405,150"
    return ROUND + circle(256, 256, 230, "#E9F8EC",
                                                                   stroke="#3DBB5C", sw=14) + \
        "fill none " + stroke_path(d, "#3DBB5C", 64, outline="#FFFFFF")


def paint_cross():
    return "stroke-linecap round\n" + circle(256, 256, 230, "#FDECEC", stroke="#E57373", sw=14) + \
        crossed(256, 256, 110, "#E57373", 60)


PLATES = {
    "normal": ("#FFFFFF", "#3D7BD9", 12, "#C9D6EE"),
    "chosen": ("#FFD23F", "#F29E38", 12, "#E0B24A"),
    "wrong": ("#FDE3E3", "#D64545", 14, "#E8B4B4"),
    "right": ("#DDF5E3", "#2E9E4F", 14, "#B5DFC1"),
    "frame": ("#FFF9EC", "#E8D9B5", 10, None),
    "panel": ("#FFFDF5", "#8FB8F0", 14, "#D6E2F5"),
    "card": ("#FFFFFF", "#3DBB5C", 12, "#CFE9D6"),
    "bar": ("#DDEBFF", "#B7CFF2", 6, None),
    "track": ("#E4E6EE", "#C5C9D6", 4, None),
    "fill": ("#3D7BD9", "#2F66B8", 4, None),
}


def paint_plate(p, size):
    w, h = size
    fill, border, sw, shadow = PLATES[p["style"]]
    r = min(48, h / 2 - sw)
    m = ""
    inset = sw / 2 + 2
    bottom = h - inset - (10 if shadow else 0)
    if shadow:
        m += rect(inset, inset + 10, w - inset, h - inset, shadow, stroke="none", sw=0, r=r)
    m += rect(inset, inset, w - inset, bottom, fill, stroke=border, sw=sw, r=r)
    return m


def plate_border(p):
    """The plate's slicing border in pixels, [left, bottom, right, top]: its rounded corners, its
    outline and the shadow under it stay whole at any drawn size. An axis too short for two corners
    stretches whole."""
    w, h = p["size"]
    _, _, sw, shadow = PLATES[p["style"]]
    r = min(48, h / 2 - sw)
    side = math.ceil(sw / 2 + 2 + r) + 2  # the picture's edge to past the end of a corner's arc
    top, bottom = side, side + (10 if shadow else 0)
    if top + bottom >= h:
        top = bottom = 0
    across = side if 2 * side < w else 0
    return [across, bottom, across, top]


def paint_handle(size):
    c = size[0] / 2
    return circle(c, c, c - 10, "#FFFFFF", stroke="#3D7BD9", sw=14) + circle(c, c, c / 4, "#3D7BD9",
                                                                             stroke="none", sw=0)


def paint_category(p):
    s = p["subject"]
    # Deep enough for white and pale yellow text at 4.5:1 or more (science carries no text).
    colours = {"math": "#2160C4", "science": "#3DBB5C", "english": "#B84A00"}
    m = ROUND
    m += rect(20, 30, 492, 502, "#00000022", stroke="none", sw=0, r=80)
    m += rect(20, 20, 492, 492, colours[s], stroke="#FFFFFF", sw=12, r=80)
    if s == "math":
        m += text(256, 190, "123", 180, fill=WHITE)
        m += text(256, 375, "+ =", 210, fill="#FFF3B0")
    elif s == "science":
        m += ellipse(200, 230, 70, 130, "#B8EBC0", stroke=WHITE, sw=10, angle=35)
        m += "fill none " + stroke_path("M 130,330 Q 200,240 270,130", WHITE, 10)
        m += circle(330, 300, 80, "#DDF3FF", stroke=WHITE, sw=22, opacity=0.6)
        m += line(390, 360, 450, 430, WHITE, 34)
    else:
        m += text(256, 185, "ABC", 165, fill=WHITE)
        m += text(256, 360, "abc", 180, fill="#FFF3B0")
    return m


def paint_logo(p, size):
    w, h = size
    m = ROUND
    if p["brand"] == "talvo":
        cx, cy = 200, 256
        for k in range(12):
            a = math.radians(k * 30)
            m += line(cx + 130 * math.cos(a), cy + 130 * math.sin(a), cx + 175 * math.cos(a),
                      cy + 175 * math.sin(a), "#F29E38", 18)
        m += circle(cx, cy, 110, "#FFD23F", stroke="#F29E38", sw=12)
        m += circle(cx - 38, cy - 20, 12, INK, sw=0) + circle(cx + 38, cy - 20, 12, INK, sw=0)
        m += "fill none " + stroke_path(f"M {cx - 50},{cy + 25} Q {cx},{cy + 75} {cx + 50},{cy + 25}",
                                        INK, 12)
        m += text(690, 235, "talvo", 230, fill=TEXT)
        m += text(690, 390, "learn and play", 64, fill="#1F4FA8", bold=False)  # 6:1 on the sky
    else:
        for k, (col, x, y) in enumerate([("#6BCB77", 90, 390), ("#4DA3FF", 180, 310),
                                         ("#FF8C42", 270, 230)]):
            m += ellipse(x, y, 62, 30, col, stroke=INK, sw=6)
        m += star_and(270, 150)
        m += text(680, 200, "Bright Steps", 104, fill=TEXT)
        m += text(680, 315, "Learning Fund", 80, fill="#2FA84F", bold=False)
        m += text(680, 420, "supporting young learners", 44, fill="#5A6485", bold=False)
    return m


def star_and(cx, cy):
    return poly(star_points(cx, cy, 48, 22), "#FFD23F", stroke="#F29E38", sw=8)


def paint_background(p, size):
    w, h = size
    if p.get("plain"):
        m = ""
        for y in range(60, h, 120):
            for x in range(60 + (y // 120 % 2) * 60, w, 120):
                m += circle(x, y, 6, "#F3E6C8", stroke="none", sw=0)
        return m
    m = ellipse(420, h + 80, 700, 300, "#CFEFC9", stroke="none", sw=0)
    m += ellipse(1500, h + 120, 800, 330, "#BFE8B6", stroke="none", sw=0)
    for cx, cy, s in ((260, 170, 1.0), (1500, 120, 1.3), (980, 260, 0.8)):
        for dx, dy, r in ((0, 0, 60), (60, -25, 75), (130, 0, 60), (65, 20, 60)):
            m += circle(cx + dx * s, cy + dy * s, r * s, "#FFFFFF", stroke="none", sw=0,
                        opacity=0.85)
    return m


# ---------------------------------------------------------------------------------------------


def painting(p):
    kind = p["draw"]
    size = tuple(p["size"])
    base = "xc:none"
    if kind == "animal":
        m = paint_animal(p["kind"])
    elif kind == "fruit":
        m = paint_fruit(p["kind"])
    elif kind == "shape":
        m = paint_shape(p["kind"])
    elif kind == "number_tile":
        m = paint_number_tile(p["number"])
    elif kind == "count":
        m = paint_count(p)
    elif kind == "compare_groups":
        m = paint_compare_groups(p, size)
    elif kind == "compare_numbers":
        m = paint_compare_numbers(p, size)
    elif kind == "sequence":
        m = paint_sequence(p)
    elif kind == "icon":
        m = paint_icon(p)
    elif kind == "tick":
        m = paint_tick()
    elif kind == "cross":
        m = paint_cross()
    elif kind == "star":
        m = paint_star("#ECECF2", "#C5C5D2") if p.get("empty") else paint_star()
    elif kind == "plate":
        m = paint_plate(p, size)
    elif kind == "handle":
        m = paint_handle(size)
    elif kind == "hint":
        # An arrow on its own (the buttons are round plates): a pointer, not a button.
        m = "stroke-linejoin round\n" + poly([(20, 96), (150, 96), (150, 40), (236, 128), (150, 216),
                                              (150, 160), (20, 160)], "#FFD23F", stroke="#B86B00", sw=12)
    elif kind == "ring":
        c = size[0] / 2
        m = circle(c, c, c - 18, "none", stroke="#F29E38", sw=30)
    elif kind == "solid":
        return f"xc:{p['colour']}", ""
    elif kind == "category":
        m = paint_category(p)
    elif kind == "logo":
        m = paint_logo(p, size)
    elif kind == "background":
        m = paint_background(p, size)
        base = "xc:#FFF6E0" if p.get("plain") else "gradient:#CDEBFF-#FFF6E0"
    else:
        raise SystemExit(f"no painter for {kind}")
    return base, m


def draw(out, size, mvg, base="xc:none", stored=None):
    """One picture: the MVG drawn on base, written as PNG32 without time stamps; stored: the
    (width, height) it is kept at when that is not the size it is painted at."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    w, h = size
    cmd = ["convert", "-size", f"{w}x{h}", base]
    if mvg:
        cmd += ["-draw", mvg]
    if stored:
        # Painted at its design size, stored at the size it is drawn at.
        cmd += ["-resize", "{}x{}!".format(*stored)]
    cmd += ["-strip", "-define", "png:exclude-chunks=date,time", "-define",
            "png:compression-level=9", "PNG32:" + out]
    subprocess.run(cmd, check=True)
    return out


def draw_all(jobs):
    """jobs: (out, size, mvg, base) each; draws six at a time."""
    with ThreadPoolExecutor(max_workers=6) as pool:
        return list(pool.map(lambda job: draw(*job), jobs))


def render(p, out_dir):
    base, mvg = painting(p)
    return draw(os.path.join(out_dir, p["file"]), p["size"], mvg, base, p.get("stored"))


def main():
    lessons, out_dir = sys.argv[1], sys.argv[2]
    only = set(sys.argv[3:])
    with open(lessons) as f:
        d = json.load(f)
    jobs = [p for pid, p in list(d["pictures"].items()) + list(d["ui"].items())
            if not only or pid in only]
    with ThreadPoolExecutor(max_workers=6) as pool:
        list(pool.map(lambda p: render(p, out_dir), jobs))
    print(f"drew {len(jobs)} pictures")


if __name__ == "__main__":
    main()
