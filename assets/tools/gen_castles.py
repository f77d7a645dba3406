#!/usr/bin/env python3
"""Writes castles/castle_<level>.svg (seven castle levels) and the three battle backgrounds.

Every castle uses the same 560 x 560 canvas (5.6 x 5.6 world units) with its base on the
bottom edge, and every one has the same flat wall walk where the hero stands: the top of the
front wall at y = 320 (2.4 units above the ground), from x = 360 to x = 540; the hero's feet go
at (450, 320). Only what stands to the left of and behind the walk grows with the level:
a wooden fort at level 0, a great stone keep at level 6.
"""

import random
import sys

from svgkit import (INK, PAL, path, circle, ellipse, rect, poly, line, shade, group, linear,
                    radial, svg, star, write)

sys.dont_write_bytecode = True

WALK_Y, WALK_X0, WALK_X1 = 320, 360, 540
GROUND = 560

LOG, LOG_DK, LOG_LT = "#a8693a", "#7a4526", "#c98a50"
STONE, STONE_DK, STONE_LT, STONE_JOINT = "#a9a49a", "#857f76", "#c9c4ba", "#7a746c"
ROOF_RED, ROOF_BLUE, ROOF_WOOD = "#b8443a", "#3d6fb6", "#7a4526"


def logs(x0, x1, top, bottom, pointed=False, w=22):
    out = []
    x, i = x0, 0
    while x < x1 - 1:
        ww = min(w, x1 - x)
        col = LOG if i % 2 == 0 else LOG_LT
        if pointed:
            out.append(path(f"M{x},{bottom} L{x},{top + 10} L{x + ww / 2:g},{top - 8} L{x + ww},{top + 10} L{x + ww},{bottom} Z", col, sw=3))
        else:
            out.append(rect(x, top, ww, bottom - top, col, sw=3))
        out.append(line(x + ww * 0.7, top + 16, x + ww * 0.7, bottom - 10, LOG_DK, 2))
        x += ww
        i += 1
    return out


def stones(x0, x1, top, bottom, seed=1, fill=STONE):
    """A stone wall face with staggered block joints."""
    rnd = random.Random(seed)
    out = [rect(x0, top, x1 - x0, bottom - top, fill)]
    y, row = top + 26, 0
    joints = []
    while y < bottom - 4:
        joints.append(f"M{x0 + 2},{y} L{x1 - 2},{y}")
        y += 26
    y, row = top, 0
    while y < bottom - 4:
        x = x0 + (20 if row % 2 else 44)
        while x < x1 - 8:
            joints.append(f"M{x},{y + 2} L{x},{min(y + 26, bottom) - 2}")
            x += 48 + rnd.randint(-6, 6)
        y += 26
        row += 1
    out.append(path(" ".join(joints), "none", stroke=STONE_JOINT, sw=2))
    out.append(shade(f"M{x1 - (x1 - x0) * 0.22:g},{top + 2} L{x1 - 2},{top + 2} L{x1 - 2},{bottom - 2} L{x1 - (x1 - x0) * 0.22:g},{bottom - 2} Z", "#000000", 0.14))
    return out


def merlons(x0, x1, y, h=26, w=26, gap=18, fill=STONE):
    out = []
    x = x0
    while x + w <= x1 + 0.5:
        out.append(rect(x, y - h, w, h + 4, fill, sw=3))
        x += w + gap
    return out


def cone_roof(cx, half, base, height, colour, finial=None):
    out = [path(f"M{cx - half - 8},{base} L{cx},{base - height} L{cx + half + 8},{base} Z", colour),
           shade(f"M{cx},{base - height} L{cx + half + 8},{base} L{cx + half * 0.3:g},{base} Z", "#000000", 0.18)]
    for i in range(1, 4):  # shingle rows
        y = base - height * i / 4
        hw = (half + 8) * (1 - i / 4)
        out.append(line(cx - hw + 4, y, cx + hw - 4, y, INK, 1.5))
    if finial == "flag":
        out.append(line(cx, base - height, cx, base - height - 44, INK, 3))
        out.append(path(f"M{cx},{base - height - 44} L{cx + 34},{base - height - 36} L{cx},{base - height - 26} Z", "#d0503a", sw=3))
    elif finial == "gold":
        out.append(line(cx, base - height, cx, base - height - 40, INK, 3))
        out.append(path(f"M{cx},{base - height - 40} Q{cx + 22},{base - height - 46} {cx + 40},{base - height - 36} Q{cx + 22},{base - height - 26} {cx},{base - height - 24} Z", "#3d6fb6", sw=3))
        out.append(circle(cx, base - height - 42, 6, PAL["gold"], sw=2.5))
    return out


def window(cx, cy, lit=False, w=18, h=30):
    col = "#ffd86a" if lit else "#2f2a3a"
    out = [path(f"M{cx - w / 2:g},{cy + h / 2:g} L{cx - w / 2:g},{cy - h / 2 + w / 2:g} A{w / 2:g},{w / 2:g} 0 0 1 {cx + w / 2:g},{cy - h / 2 + w / 2:g} L{cx + w / 2:g},{cy + h / 2:g} Z", col, sw=3)]
    if lit:
        out.append(line(cx, cy - h / 2 + 4, cx, cy + h / 2 - 2, "#c98f1c", 2))
    return out


def door(cx, w, h, material="wood", portcullis=False):
    top = GROUND - h
    out = [path(f"M{cx - w / 2 - 8:g},{GROUND} L{cx - w / 2 - 8:g},{top + w / 2:g} A{w / 2 + 8:g},{w / 2 + 8:g} 0 0 1 {cx + w / 2 + 8:g},{top + w / 2:g} L{cx + w / 2 + 8:g},{GROUND} Z",
                STONE_DK if material == "stone" else LOG_DK),
           path(f"M{cx - w / 2:g},{GROUND} L{cx - w / 2:g},{top + w / 2:g} A{w / 2:g},{w / 2:g} 0 0 1 {cx + w / 2:g},{top + w / 2:g} L{cx + w / 2:g},{GROUND} Z", "#6a4028")]
    out.append(path(" ".join(f"M{cx - w / 2 + i * w / 4:g},{top + 8 if i == 2 else top + w / 4:g} L{cx - w / 2 + i * w / 4:g},{GROUND}" for i in range(1, 4)), "none", stroke="#4a2a18", sw=2.5))
    if portcullis:
        bars = " ".join(f"M{cx - w / 2 + i * w / 6:g},{top + 10} L{cx - w / 2 + i * w / 6:g},{GROUND - 30}" for i in range(1, 6))
        out.append(path(bars, "none", stroke="#3a3a44", sw=4))
        out.append(path(f"M{cx - w / 2 + 4:g},{top + w / 2:g} L{cx + w / 2 - 4:g},{top + w / 2:g}", "none", stroke="#3a3a44", sw=4))
    else:
        out.append(path(f"M{cx - w / 2:g},{GROUND - h * 0.3:g} L{cx + w / 2:g},{GROUND - h * 0.3:g}", "none", stroke=PAL["iron"], sw=5))
    return out


def banner(x, y, colour, emblem=None, h=70):
    out = [rect(x - 4, y - 6, 40, 8, LOG_DK, rx=2, sw=2.5),
           path(f"M{x},{y} L{x + 32},{y} L{x + 32},{y + h} L{x + 16},{y + h - 12} L{x},{y + h} Z", colour, sw=3)]
    if emblem == "star":
        out.append(poly(star(x + 16, y + 26, 10, 4.5), PAL["gold"], sw=2))
    elif emblem == "crown":
        out.append(path(f"M{x + 6},{y + 34} L{x + 6},{y + 18} L{x + 11},{y + 26} L{x + 16},{y + 14} L{x + 21},{y + 26} L{x + 26},{y + 18} L{x + 26},{y + 34} Z", PAL["gold"], sw=2))
    return out


def walk_wood():
    """The wooden front wall under the hero's walk (levels 0 and 1)."""
    out = logs(340, 548, WALK_Y + 8, GROUND)
    out.append(rect(330, WALK_Y, 222, 14, LOG_DK, rx=3))  # plank walk, flat top at WALK_Y
    out.append(shade(f"M334,{WALK_Y + 3} L548,{WALK_Y + 3} L548,{WALK_Y + 6} L334,{WALK_Y + 6} Z", "#ffffff", 0.3))
    out.append(path(f"M340,{WALK_Y + 70} L548,{WALK_Y + 70} M340,{WALK_Y + 170} L548,{WALK_Y + 170}", "none", stroke=INK, sw=8))
    out.append(path(f"M340,{WALK_Y + 70} L548,{WALK_Y + 70} M340,{WALK_Y + 170} L548,{WALK_Y + 170}", "none", stroke=LOG_DK, sw=4))
    return out


def walk_stone(seed, lit=False, gold=False):
    """The stone front wall under the hero's walk (levels 2 and up; level 2 is half wood)."""
    out = stones(336, 548, WALK_Y, GROUND, seed)
    out.append(rect(330, WALK_Y - 2, 224, 16, STONE_LT if not gold else STONE_LT, rx=2))  # coping, flat top at WALK_Y - 2
    if gold:
        out.append(line(334, WALK_Y + 14, 550, WALK_Y + 14, PAL["gold"], 4))
    out.append(rect(526, WALK_Y - 30, 26, 32, STONE_LT, sw=3))  # one merlon at the far end
    out += window(440, WALK_Y + 80, lit, 16, 26)
    return out


def castle(level):
    b = []
    seed = level + 1
    if level == 0:
        b += logs(20, 340, 380, GROUND, pointed=True, w=20)  # palisade
        b += logs(120, 220, 220, GROUND, w=20)  # watchtower legs
        b.append(rect(104, 204, 132, 24, LOG_DK, rx=3))
        b.append(path("M98,206 L170,140 L242,206 Z", ROOF_WOOD))
        b += walk_wood()
        b += door(440, 60, 110)
    elif level == 1:
        b += logs(20, 340, 350, GROUND, pointed=True, w=20)
        for cx in (90, 250):
            b += logs(cx - 50, cx + 50, 200 if cx == 90 else 240, GROUND, w=20)
            top = 200 if cx == 90 else 240
            b.append(rect(cx - 62, top - 16, 124, 24, LOG_DK, rx=3))
            b.append(path(f"M{cx - 68},{top - 14} L{cx},{top - 84} L{cx + 68},{top - 14} Z", ROOF_WOOD))
        b.append(line(90, 116, 90, 76, INK, 3))
        b.append(path("M90,76 L122,84 L90,94 Z", "#d0503a", sw=3))
        b += walk_wood()
        b += door(440, 64, 116)
        b.append(path("M410,470 L470,470 M410,500 L470,500", "none", stroke=PAL["iron"], sw=5))
    elif level == 2:
        b += stones(20, 340, 420, GROUND, seed)
        b += logs(20, 340, 340, 424, pointed=True, w=20)
        b += stones(40, 180, 260, GROUND, seed + 3)
        b += logs(40, 180, 180, 264, w=20)
        b.append(rect(28, 164, 164, 24, LOG_DK, rx=3))
        b.append(path("M22,168 L110,86 L198,168 Z", ROOF_RED))
        b += walk_stone(seed)
        b.append(rect(330, WALK_Y - 2, 224, 16, LOG_DK, rx=3))
        b += door(440, 66, 120, "stone")
    elif level == 3:
        b += stones(20, 340, 360, GROUND, seed)
        b += merlons(24, 336, 360)
        b += stones(60, 200, 180, GROUND, seed + 3)
        b += merlons(54, 206, 180, 28, 28, 14)
        b += window(130, 250)
        b += window(130, 330)
        b += banner(240, 380, "#3d6fb6", "star")
        b += walk_stone(seed)
        b += door(440, 70, 126, "stone")
    elif level == 4:
        b += stones(20, 340, 330, GROUND, seed)
        b += merlons(24, 336, 330)
        b += stones(40, 170, 150, GROUND, seed + 3)
        b += cone_roof(105, 66, 150, 100, ROOF_RED, "flag")
        b += stones(200, 310, 230, GROUND, seed + 5)
        b += merlons(196, 314, 230, 26, 24, 10)
        for cx, cy in ((105, 220), (105, 300), (255, 290)):
            b += window(cx, cy)
        b += banner(90, 380, "#b8443a", "star")
        b += walk_stone(seed)
        b += door(440, 74, 130, "stone", portcullis=True)
    elif level == 5:
        b += stones(20, 340, 300, GROUND, seed)
        b += merlons(24, 336, 300)
        b += stones(30, 170, 120, GROUND, seed + 3)
        b += cone_roof(100, 70, 120, 110, ROOF_BLUE, "gold")
        b += stones(196, 316, 190, GROUND, seed + 5)
        b += cone_roof(256, 60, 190, 90, ROOF_BLUE, "gold")
        for cx, cy in ((100, 190), (100, 270), (256, 250), (256, 330)):
            b += window(cx, cy, lit=True)
        b.append(line(30, 124, 170, 124, PAL["gold"], 4))
        b.append(line(196, 194, 316, 194, PAL["gold"], 4))
        b += banner(180, 340, "#3d6fb6", "crown")
        b += walk_stone(seed, lit=True)
        b += door(440, 78, 134, "stone", portcullis=True)
    else:  # level 6: the great keep
        b += stones(10, 340, 280, GROUND, seed)
        b += merlons(14, 336, 280)
        b += stones(110, 250, 90, GROUND, seed + 7)  # central keep behind the side towers
        b += cone_roof(180, 70, 90, 80, ROOF_BLUE, "gold")
        b += stones(10, 110, 150, GROUND, seed + 3)
        b += cone_roof(60, 50, 150, 90, ROOF_BLUE, "gold")
        b += stones(246, 336, 170, GROUND, seed + 5)
        b += cone_roof(291, 45, 170, 80, ROOF_BLUE, "gold")
        for x0, x1, y in ((10, 110, 154), (110, 250, 94), (246, 336, 174), (10, 340, 284)):
            b.append(line(x0 + 4, y, x1 - 4, y, PAL["gold"], 4))
        for cx, cy in ((60, 220), (60, 300), (180, 160), (180, 240), (291, 240), (291, 320)):
            b += window(cx, cy, lit=True)
        b.append(circle(180, 330, 30, "#3d6fb6"))  # shield with a crown above the gate of the keep
        b.append(path("M164,338 L164,318 L172,328 L180,312 L188,328 L196,318 L196,338 Z", PAL["gold"], sw=2.5))
        b += banner(120, 380, "#3d6fb6", "crown", 90)
        b += banner(210, 380, "#b8443a", "star", 90)
        b += walk_stone(seed, lit=True, gold=True)
        b += door(440, 82, 138, "stone", portcullis=True)
    # a strip of trodden earth along the base hides the joint with the ground
    b.append(shade(f"M0,{GROUND - 8} L560,{GROUND - 8} L560,{GROUND} L0,{GROUND} Z", "#000000", 0.18))
    return svg(560, 560, b, title=f"castle at level {level}; base on the bottom edge, pivot = bottom centre; "
                                  f"hero's feet at (450, {WALK_Y})")


# ---------------------------------------------------------------- backgrounds

GROUND_Y = 864  # the physics ground: the top of the ground band in every background


def hills(points_y, colour, base=GROUND_Y + 4, step=160, seed=1):
    rnd = random.Random(seed)
    d = f"M0,{base} L0,{points_y}"
    x = 0
    y = points_y
    while x < 1920:
        nx = x + step
        ny = points_y + rnd.randint(-60, 40)
        d += f" Q{x + step / 2:g},{min(y, ny) - rnd.randint(20, 70)} {nx},{ny}"
        x, y = nx, ny
    d += f" L1920,{base} Z"
    return f'<path d="{d}" fill="{colour}"/>'


def cloud(cx, cy, s, colour="#ffffff", opacity=0.95):
    parts = [(0, 0, 60), (-60, 14, 40), (60, 12, 44), (24, -28, 40), (-26, -20, 34)]
    return "".join(f'<circle cx="{cx + dx * s:g}" cy="{cy + dy * s:g}" r="{r * s:g}" fill="{colour}" fill-opacity="{opacity:g}"/>'
                   for dx, dy, r in parts) + f'<rect x="{cx - 100 * s:g}" y="{cy + 10 * s:g}" width="{200 * s:g}" height="{44 * s:g}" rx="{22 * s:g}" fill="{colour}" fill-opacity="{opacity:g}"/>'


def round_tree(x, base, h, crown, crown_dk, trunk="#6a4a30"):
    r = h * 0.32
    return [rect(x - h * 0.05, base - h * 0.45, h * 0.1, h * 0.45 + 4, trunk, sw=3),
            circle(x, base - h * 0.62, r, crown, sw=3),
            shade(f"M{x + r * 0.2:g},{base - h * 0.62 + r * 0.95:g} A{r:g},{r:g} 0 0 0 {x + r:g},{base - h * 0.62:g} Q{x + r * 0.5:g},{base - h * 0.4:g} {x + r * 0.2:g},{base - h * 0.62 + r * 0.95:g} Z", crown_dk, 0.6),
            circle(x - r * 0.35, base - h * 0.62 - r * 0.35, r * 0.22, "#ffffff", stroke=None, extra='fill-opacity="0.25"')]


def pine(x, base, h, colour, snow=False):
    w = h * 0.42
    out = [rect(x - 7, base - h * 0.2, 14, h * 0.2 + 4, "#5a3a22", sw=3)]
    for i in range(3):
        top = base - h + i * h * 0.24
        bot = base - h * 0.15 - (2 - i) * h * 0.18
        hw = w * (0.55 + i * 0.22)
        out.append(poly([(x, top), (x + hw, bot), (x - hw, bot)], colour, sw=3))
        if snow:
            out.append(path(f"M{x - hw * 0.45:g},{top + (bot - top) * 0.45:g} L{x:g},{top + 2:g} L{x + hw * 0.45:g},{top + (bot - top) * 0.45:g} Q{x:g},{top + (bot - top) * 0.3:g} {x - hw * 0.45:g},{top + (bot - top) * 0.45:g} Z", "#ffffff", stroke=None))
    return out


def ground_band(top_col, soil, soil_dk, stones_col):
    rnd = random.Random(7)
    out = [rect(0, GROUND_Y, 1920, 1080 - GROUND_Y, soil, stroke=None),
           rect(0, GROUND_Y, 1920, 26, top_col, stroke=None),
           line(0, GROUND_Y + 26, 1920, GROUND_Y + 26, soil_dk, 4),
           line(0, GROUND_Y, 1920, GROUND_Y, INK, 4)]
    for _ in range(22):
        x, y = rnd.randint(20, 1900), rnd.randint(GROUND_Y + 50, 1060)
        out.append(ellipse(x, y, rnd.randint(10, 22), rnd.randint(6, 11), stones_col, sw=3))
    out.append(rect(0, GROUND_Y + 120, 1920, 1080 - GROUND_Y - 120, soil_dk, stroke=None, extra='fill-opacity="0.35"'))
    return out


def background(season):
    if season == "summer":
        sky = [(0, "#5aaee8"), (0.7, "#bfe6ff"), (1, "#e8f6ff")]
        far, mid, near = "#9ccfb0", "#78b860", "#5a9a3a"
        crown, crown_dk = "#4f9a3a", "#2f6a2a"
        top, soil, soil_dk, stone_c = "#6ab84a", "#a07040", "#7a5230", "#b0a898"
        sun = ("#fff3a0", 1520, 190, 80)
    elif season == "autumn":
        sky = [(0, "#f2a65a"), (0.65, "#fbd6a0"), (1, "#fff0d8")]
        far, mid, near = "#d8a890", "#c8864a", "#a8663a"
        crown, crown_dk = "#e0782f", "#b8443a"
        top, soil, soil_dk, stone_c = "#b89a3a", "#8a5a36", "#6a4028", "#a89a8a"
        sun = ("#fff0b0", 1480, 260, 96)
    else:
        sky = [(0, "#9cc4e8"), (0.7, "#dcebf7"), (1, "#f4f9ff")]
        far, mid, near = "#c8d8e8", "#e0ecf4", "#f4f8fc"
        crown, crown_dk = "#3f6a5a", "#2f4a40"
        top, soil, soil_dk, stone_c = "#f4f8fc", "#8a7a70", "#6a5a52", "#b8b0a8"
        sun = ("#ffffff", 1540, 170, 70)
    defs = [linear("sky", sky), radial("sun", sun[0], 0.9, 0.0, (0.45, 0.6))]
    b = [rect(0, 0, 1920, 1080, "url(#sky)", stroke=None)]
    b.append(f'<circle cx="{sun[1]}" cy="{sun[2]}" r="{sun[3] * 2.2:g}" fill="url(#sun)"/>')
    b.append(circle(sun[1], sun[2], sun[3], sun[0], stroke=None))
    for cx, cy, s in ((360, 180, 1.0), (900, 120, 0.8), (1200, 300, 0.6), (1780, 360, 0.7)):
        b.append(cloud(cx, cy, s))
    b.append(hills(620, far, seed=3, step=240))
    b.append(hills(720, mid, seed=5, step=200))
    rnd = random.Random(11)
    trees = []
    for i in range(16):
        x = 60 + i * 124 + rnd.randint(-30, 30)
        h = rnd.randint(120, 190)
        if season == "winter":
            trees += pine(x, GROUND_Y - 60 + rnd.randint(0, 30), h, crown, snow=True)
        elif season == "summer" and i % 3 == 0:
            trees += pine(x, GROUND_Y - 60 + rnd.randint(0, 30), h, "#3f7a3a")
        else:
            trees += round_tree(x, GROUND_Y - 60 + rnd.randint(0, 30), h,
                                crown if i % 2 else (crown_dk if season == "autumn" else "#6aaa3a"), crown_dk)
    b.append(group(trees, None, "tree line"))
    b.append(hills(800, near, seed=9, step=260))
    # haze over everything behind the ground pushes it back, so the fighters stand out
    b.append(rect(0, 0, 1920, GROUND_Y, sky[-1][1], stroke=None, extra='fill-opacity="0.38"'))
    if season == "winter":  # falling snow
        b.append(group([circle(rnd.randint(0, 1920), rnd.randint(0, 840), rnd.choice((3, 4, 5)), "#ffffff", stroke=None,
                               extra='fill-opacity="0.85"') for _ in range(90)], None, "snowflakes"))
    if season == "autumn":  # a few falling leaves
        for _ in range(26):
            x, y, a = rnd.randint(200, 1900), rnd.randint(100, 800), rnd.randint(0, 180)
            b.append(group([ellipse(0, 0, 9, 5, rnd.choice(("#e0782f", "#d0503a", "#e0b030")), sw=2)], f"translate({x},{y}) rotate({a})"))
    b += ground_band(top, soil, soil_dk, stone_c)
    return svg(1920, 1080, b, defs, title=f"{season} battle background; ground top at y = {GROUND_Y}", px_w=1920, px_h=1080)


def main():
    for level in range(7):
        write(f"castles/castle_{level}.svg", castle(level))
    for season in ("autumn", "summer", "winter"):
        write(f"backgrounds/{season}.svg", background(season))


if __name__ == "__main__":
    main()
