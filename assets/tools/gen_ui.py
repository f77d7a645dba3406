#!/usr/bin/env python3
"""Writes the effects (effects/*.svg) and the user-interface pictures (ui/*.svg).

Effects are world pictures at 100 units per world unit, like the characters. Interface
pictures are sized in pixels of the 1280 x 720 reference canvas: their width/height
attributes are that size and their viewBox is the same number of units.
Text is never drawn here: labels are laid over the pictures by the game.
"""

import math
import random
import sys

from svgkit import (INK, SW, PAL, path, circle, ellipse, rect, poly, line, tube, shade,
                    group, radial, linear, svg, star, write)
import gen_heroes

sys.dont_write_bytecode = True

GOLD, GOLD_DK, GOLD_LT = PAL["gold"], PAL["gold_dk"], PAL["gold_lt"]
UI_BLUE, UI_BLUE_DK, UI_BLUE_LT = "#3d7fd0", "#2a5a9a", "#7fb6f0"
UI_GREEN, UI_GREEN_DK, UI_GREEN_LT = "#4caf50", "#2f7a34", "#8ede7a"
WOOD, WOOD_DK, WOOD_LT = "#9a5f32", "#6a3f20", "#c0804a"
PARCH, PARCH_DK = "#f3e2b8", "#d9c08a"


def ui(size_w, size_h, body, defs=(), title=None):
    return svg(size_w, size_h, body, defs, title=title, px_w=size_w, px_h=size_h)


# ---------------------------------------------------------------- effects

def effects():
    # the werevolf's regeneration: a green column of light with rising plus signs
    defs = [radial("r", "#7fff6a", 0.3, 0.0, (0.6, 0.18))]  # light enough to lie over the werevolf
    b = ['<ellipse cx="110" cy="120" rx="100" ry="110" fill="url(#r)"/>',
         ellipse(110, 220, 90, 14, "none", stroke="#7fff6a", sw=5, extra='opacity="0.8"'),
         ellipse(110, 220, 60, 9, "none", stroke="#d8ffc8", sw=3, extra='opacity="0.8"')]
    for x, y, s in ((50, 150, 1.0), (160, 110, 1.3), (90, 60, 0.9), (150, 190, 0.8), (40, 80, 0.7)):
        d = (f"M{x - 4 * s:g},{y - 12 * s:g} L{x + 4 * s:g},{y - 12 * s:g} L{x + 4 * s:g},{y - 4 * s:g} L{x + 12 * s:g},{y - 4 * s:g} "
             f"L{x + 12 * s:g},{y + 4 * s:g} L{x + 4 * s:g},{y + 4 * s:g} L{x + 4 * s:g},{y + 12 * s:g} L{x - 4 * s:g},{y + 12 * s:g} "
             f"L{x - 4 * s:g},{y + 4 * s:g} L{x - 12 * s:g},{y + 4 * s:g} L{x - 12 * s:g},{y - 4 * s:g} L{x - 4 * s:g},{y - 4 * s:g} Z")
        b.append(path(d, "#5ae04a", sw=3))
    for x, y in ((120, 170), (70, 110), (130, 40)):
        b.append(poly(star(x, y, 7, 2.5, 4), "#ffffff", sw=1.5))
    write("effects/regeneration.svg", svg(220, 236, b, defs,
                                          title="werevolf's regeneration, shown over it while it heals; pivot = bottom centre"))

    # a plain hit: a small white-yellow spark
    b = [poly(star(40, 40, 36, 12, 8, -90), "#ffe866", sw=3), poly(star(40, 40, 20, 8, 8, -67.5), "#ffffff", sw=2.5)]
    for a in range(0, 360, 60):
        r1, r2 = 30, 38
        ax, ay = math.cos(math.radians(a + 30)), math.sin(math.radians(a + 30))
        b.append(line(40 + ax * r1, 40 + ay * r1, 40 + ax * r2, 40 + ay * r2, "#ffffff", 3))
    write("effects/hit_spark.svg", svg(80, 80, b, title="hit spark where a projectile strikes; pivot = centre"))

    # a critical hit: a big hot burst, reads at once as "more" than the spark
    defs = [radial("c", "#ff8a2a", 0.7)]
    b = ['<circle cx="80" cy="80" r="78" fill="url(#c)"/>',
         poly(star(80, 80, 74, 30, 12, -90), "#e8402a", sw=4),
         poly(star(80, 80, 54, 24, 12, -75), "#ff9a2a", sw=3),
         poly(star(80, 80, 32, 16, 8, -90), "#ffe866", sw=3),
         circle(80, 80, 10, "#ffffff", stroke=None)]
    write("effects/critical_burst.svg", svg(160, 160, b, defs,
                                            title="critical hit burst, behind the yellow damage number; pivot = centre"))

    # the mark of a critical number: a dark badge with a bright "!", so a critical hit reads by its
    # shape too, not only by its colour
    b = [circle(30, 30, 26, INK, stroke=None), circle(30, 30, 22, "#ffe866", stroke=INK, sw=3),
         path("M25,12 L35,12 L32.5,36 L27.5,36 Z", INK, stroke=None), circle(30, 45, 4.5, INK, stroke=None)]
    write("effects/crit_mark.svg", svg(60, 60, b, title="mark beside a critical damage number; pivot = centre"))

    # a dodge: pale blue speed arcs and a puff, no impact
    b = [path("M20,70 Q50,20 104,24", "none", stroke=INK, sw=10), path("M20,70 Q50,20 104,24", "none", stroke="#cfeaff", sw=5),
         path("M34,84 Q62,46 108,46", "none", stroke=INK, sw=9), path("M34,84 Q62,46 108,46", "none", stroke="#8fc8f0", sw=4),
         path("M52,94 Q74,70 108,68", "none", stroke=INK, sw=8), path("M52,94 Q74,70 108,68", "none", stroke="#cfeaff", sw=3.5)]
    for cx, cy, r in ((18, 84, 12), (32, 96, 9), (10, 66, 8)):
        b.append(circle(cx, cy, r, "#eef6ff", sw=3))
    write("effects/dodge.svg", svg(120, 110, b, title="dodge: a blue whoosh beside the mud, no damage; pivot = centre"))

    # rubble of the fallen castle, as wide as the castle canvas
    rnd = random.Random(5)
    b = [path("M10,240 Q60,120 160,110 Q240,60 330,100 Q440,90 500,160 Q540,200 552,240 Z", "#857f76")]
    for _ in range(34):
        x, y = rnd.randint(40, 520), rnd.randint(120, 230)
        w, h = rnd.randint(28, 58), rnd.randint(18, 34)
        a = rnd.randint(-30, 30)
        col = rnd.choice(("#a9a49a", "#c9c4ba", "#9a958c"))
        b.append(group([rect(-w / 2, -h / 2, w, h, col, rx=4, sw=3), shade(f"M{-w / 2 + 3},{-h / 2 + 3} L{w / 2 - 6},{-h / 2 + 3} L{w / 2 - 10},{-h / 2 + 8} L{-w / 2 + 3},{-h / 2 + 8} Z", "#ffffff", 0.35)],
                       f"translate({x},{y}) rotate({a})"))
    for x, y, a, l in ((150, 120, -30, 170), (360, 110, 25, 150), (260, 80, -8, 120)):
        b.append(group([rect(-l / 2, -9, l, 18, "#7a4526", rx=3, sw=3), line(-l / 2 + 10, -2, l / 2 - 30, -2, "#5a3318", 2),
                        poly([(l / 2, -9), (l / 2 + 14, -2), (l / 2 + 4, 2), (l / 2 + 12, 9), (l / 2, 9)], "#7a4526", sw=3)],
                       f"translate({x},{y}) rotate({a})"))
    b.append(group([line(0, 0, 0, -80, INK, 3), path("M0,-80 L40,-72 L10,-66 L34,-58 L0,-52 Z", "#d0503a", sw=3)],
                   "translate(300,90) rotate(14)", "torn flag"))
    write("effects/castle_rubble.svg", svg(560, 240, b, title="what is left of the castle; pivot = bottom centre, same width as the castle"))

    # dust cloud for the collapse and heavy landings
    b = []
    for cx, cy, r, col in ((70, 120, 56, "#c8b8a0"), (150, 90, 70, "#d8cab4"), (230, 120, 54, "#c8b8a0"),
                           (110, 150, 44, "#e4d8c6"), (200, 150, 46, "#e4d8c6"), (150, 140, 50, "#efe6d8")):
        b.append(circle(cx, cy, r, col, sw=3, extra='fill-opacity="0.92"'))
    b.append(shade("M100,70 Q120,40 150,38 Q124,52 116,76 Z", "#ffffff", 0.5))
    write("effects/dust_cloud.svg", svg(300, 200, b, title="dust cloud; pivot = centre"))


# ---------------------------------------------------------------- buttons, panels, bars

def button(pressed):
    w, h = 320, 96
    face = linear("f", [(0, UI_GREEN_LT), (0.5, UI_GREEN), (1, UI_GREEN_DK)]) if not pressed else \
        linear("f", [(0, UI_GREEN), (1, "#2a6a2e")])
    dy = 6 if pressed else 0
    b = []
    if not pressed:
        b.append(rect(4, 12, w - 8, h - 14, "#1f4a22", rx=26))  # raised edge below the face
    b.append(rect(4, 4 + dy, w - 8, h - 16, GOLD, rx=26))
    b.append(rect(12, 12 + dy, w - 24, h - 32, "url(#f)", rx=20, sw=3))
    if not pressed:
        b.append(rect(24, 18, w - 48, 14, "#ffffff", rx=7, stroke=None, extra='fill-opacity="0.35"'))
    b.append(rect(4, 4 + dy, w - 8, h - 16, "none", rx=26))
    return ui(w, h, b, [face], title=f"wide button{' (pressed)' if pressed else ''}; the label is drawn by the game")


def panel():
    w, h = 800, 560
    defs = [linear("p", [(0, "#fbf0d0"), (1, PARCH)])]
    b = [rect(6, 14, w - 12, h - 20, "#3a2414", rx=34, stroke=None, extra='fill-opacity="0.35"'),
         rect(4, 4, w - 8, h - 14, WOOD, rx=32),
         shade(f"M16,40 Q16,16 40,16 L{w - 40},16 Q{w - 16},16 {w - 16},40 L{w - 30},40 L30,40 Z", "#ffffff", 0.2),
         rect(32, 32, w - 64, h - 70, "url(#p)", rx=18),
         rect(44, 44, w - 88, h - 94, "none", rx=12, stroke=PARCH_DK, sw=3)]
    for x, y in ((22, 22), (w - 22, 22), (22, h - 32), (w - 22, h - 32)):
        b.append(circle(x, y, 9, GOLD, sw=3))
        b.append(circle(x - 2, y - 2, 3, GOLD_LT, stroke=None))
    return ui(w, h, b, defs, title="panel for menus, pause and results; the game draws its contents")


def stamina_back():
    return ui(400, 40, [rect(2, 2, 396, 36, "#2f2a3a", rx=18), rect(6, 6, 388, 28, "#4a4458", rx=14, stroke=None),
                        rect(2, 2, 396, 36, "none", rx=18, stroke=GOLD, sw=3)],
              title="stamina bar trough; the fill is laid 4 px inside it")


def stamina_fill():
    defs = [linear("s", [(0, "#fff27a"), (0.5, "#f2c230"), (1, "#e08a1a")])]
    return ui(392, 32, [rect(1, 1, 390, 30, "url(#s)", rx=14, stroke=None),
                        rect(10, 5, 372, 7, "#ffffff", rx=3.5, stroke=None, extra='fill-opacity="0.45"')],
              defs, title="stamina bar fill; scaled in x by the game")


def level_squares():
    empty = ui(40, 40, [rect(3, 3, 34, 34, "#3a3346", rx=7), rect(8, 8, 24, 24, "#2a2434", rx=4, stroke=None)],
               title="level square, not reached")
    defs = [linear("g", [(0, GOLD_LT), (1, GOLD_DK)])]
    full = ui(40, 40, [rect(3, 3, 34, 34, "url(#g)", rx=7), shade("M8,8 L28,8 L24,13 L8,13 Z", "#ffffff", 0.6)],
              defs, title="level square, reached")
    mdefs = [radial("m", "#fff3a0", 0.9)]
    marker = ui(48, 48, ['<circle cx="24" cy="24" r="23" fill="url(#m)"/>',
                         poly(star(24, 24, 18, 8, 5), "#ffffff", sw=3)],
                mdefs, title="marker on the highest reached level square; pivot = centre")
    return empty, full, marker


def diamond():
    b = [poly([(32, 6), (54, 22), (32, 58), (10, 22)], "#3fa8f0"),
         poly([(10, 22), (54, 22), (32, 58)], "#2a7ad0", sw=3),
         poly([(20, 22), (32, 6), (44, 22), (32, 58)], "#7fd0ff", sw=2.5),
         poly([(22, 14), (28, 10), (24, 20)], "#ffffff", stroke=None),
         poly(star(50, 12, 6, 2, 4), "#ffffff", sw=1.5)]
    return ui(64, 64, b, title="diamond, the game's currency")


def padlock(opened):
    b = []
    if opened:
        b.append(path("M54,44 L54,30 Q54,12 70,12 Q86,12 86,30 L86,36", "none", stroke=INK, sw=16))
        b.append(path("M54,44 L54,30 Q54,12 70,12 Q86,12 86,30 L86,36", "none", stroke="#b7c3cc", sw=8))
    else:
        b.append(path("M30,46 L30,32 Q30,10 48,10 Q66,10 66,32 L66,46", "none", stroke=INK, sw=16))
        b.append(path("M30,46 L30,32 Q30,10 48,10 Q66,10 66,32 L66,46", "none", stroke="#b7c3cc", sw=8))
    body = GOLD if opened else "#c98f1c"
    b.append(rect(16, 42, 64, 48, body, rx=10))
    b.append(shade("M22,48 L74,48 L74,56 L22,56 Z", "#ffffff", 0.35))
    b.append(circle(48, 62, 8, INK, stroke=None))
    b.append(poly([(44, 64), (52, 64), (54, 80), (42, 80)], INK, stroke=None))
    name = "unlocked (open padlock)" if opened else "locked hero (closed padlock)"
    return ui(96, 96, b, title=name)


def hero_icon(hero):
    """Head and shoulders of the hero at weapon level 3, framed; the dimmed look is a tint."""
    defs, body = gen_heroes.DRAW[hero](3)
    colour = gen_heroes.HEROES[hero]["tunic"]
    bg = linear("bg", [(0, "#fdf3d6"), (1, PARCH_DK)])
    b = [rect(0, 0, 128, 128, "url(#bg)", stroke=None),
         group(body, "translate(-50,-38) scale(1.05)", f"{hero} at weapon level 3"),
         # square frame: the loader has no clipping, so rounded corners would let the drawing peek out
         rect(4, 4, 120, 120, "none", rx=2, stroke=INK, sw=8),
         rect(4, 4, 120, 120, "none", rx=2, stroke=colour, sw=4)]
    return ui(128, 128, b, list(defs) + [bg], title=f"hero icon: {hero}")


def gate(side):
    """One wing of the load screen's gate; the two wings meet at the screen's centre line."""
    w, h = 960, 1080
    left = side == "left"
    b = [rect(0, 0, w, h, WOOD, stroke=None)]
    for i in range(8):  # planks
        x = i * 120
        col = WOOD if i % 2 == 0 else WOOD_LT
        b.append(rect(x, -4, 120, h + 8, col, sw=5))
        b.append(line(x + 84, 40, x + 84, h - 40, WOOD_DK, 3))
    for y in (150, 520, 890):  # iron straps with rivets
        b.append(rect(-6, y, w + 12, 56, "#5a5a66", sw=5))
        b.append(rect(-6, y + 6, w + 12, 10, "#8a8a96", stroke=None))
        for x in range(40, w, 120):
            b.append(circle(x, y + 28, 9, "#b7c3cc", sw=3))
    # half of the crest, at the inner edge
    cx = w if left else 0
    sweep = 0 if left else 1
    b.append(path(f"M{cx},340 A200,200 0 0 {sweep} {cx},740 Z", GOLD, sw=6))
    b.append(path(f"M{cx},380 A160,160 0 0 {sweep} {cx},700 Z", "#3d6fb6", sw=5))
    sx = -1 if left else 1
    b.append(path(f"M{cx},430 L{cx + sx * 50},500 L{cx + sx * 110},470 L{cx + sx * 90},600 L{cx},640 Z", GOLD, sw=5))
    # ring handle near the inner edge
    hx = w - 170 if left else 170
    b.append(circle(hx, 620, 44, "none", stroke=INK, sw=22))
    b.append(circle(hx, 620, 44, "none", stroke="#b7c3cc", sw=12))
    b.append(circle(hx, 572, 18, "#5a5a66", sw=4))
    # the outer edges fall into shade so the eye goes to the crest in the middle
    b.append(shade(f"M{w - 160 if not left else 0},0 L{w if not left else 160},0 L{w if not left else 160},{h} L{w - 160 if not left else 0},{h} Z", "#000000", 0.15))
    b.append(rect(0 if not left else w - 10, 0, 10, h, INK, stroke=None))
    return svg(w, h, b, title=f"{side} wing of the load screen's gate; covers the {side} half of the screen",
               px_w=640, px_h=720)


def tutorial_swipe():
    b = [path("M58,196 Q110,120 196,70", "none", stroke=INK, sw=18),
         path("M58,196 Q110,120 196,70", "none", stroke="#ffffff", sw=10),
         poly([(214, 58), (176, 60), (200, 92)], "#ffffff", sw=4)]
    for i, (x, y) in enumerate(((80, 168), (110, 136), (146, 104))):
        b.append(circle(x, y, 4 + i, "#ffe866", stroke=None))
    # a hand with the index finger pointing up, at the start of the swipe
    hand = [path("M0,0 L0,-58 Q0,-68 10,-68 Q20,-68 20,-58 L20,-20 Q28,-28 36,-22 Q44,-30 52,-22 Q62,-28 68,-18 "
                 "L68,18 Q68,44 44,50 L14,50 Q0,46 -10,30 L-30,4 Q-36,-6 -26,-10 Q-18,-12 -10,-2 Z", PAL["skin"]),
            path("M36,-22 L36,0 M52,-22 L52,2", "none", sw=3),
            shade("M4,-60 Q6,-64 12,-64 L12,-30 L4,-30 Z", "#ffffff", 0.5),
            rect(2, 50, 56, 26, "#3d7fd0", rx=4)]
    b.append(group(hand, "translate(46,168) rotate(-20) scale(0.9)", "hand"))
    return ui(256, 256, b, title="tutorial: swipe quickly to the right and up to throw")


def round_button(glyph, title, light=UI_BLUE_LT, dark=UI_BLUE_DK, rim="#1f3a66"):
    defs = [linear("f", [(0, light), (1, dark)])]
    b = [circle(48, 51, 43, rim), circle(48, 46, 43, GOLD), circle(48, 46, 35, "url(#f)", sw=3),
         shade("M22,36 Q28,18 48,16 Q34,24 30,40 Z", "#ffffff", 0.45)]
    b += glyph
    return ui(96, 96, b, defs, title=title)


def glyph_outline(d, fill="#ffffff"):
    return [path(d, fill, sw=4)]


def buttons():
    out = {}
    out["pause"] = round_button([rect(32, 28, 11, 36, "#ffffff", rx=3), rect(53, 28, 11, 36, "#ffffff", rx=3)], "pause button")
    speaker = "M24,38 L36,38 L50,26 L50,66 L36,54 L24,54 Z"
    out["sound_on"] = round_button(glyph_outline(speaker) + [path("M58,36 Q66,46 58,56", "none", stroke="#ffffff", sw=5),
                                                              path("M64,28 Q78,46 64,64", "none", stroke="#ffffff", sw=5)],
                                   "sound switch, on")
    out["sound_off"] = round_button(glyph_outline(speaker) + [line(58, 36, 74, 56, INK, 10), line(74, 36, 58, 56, INK, 10),
                                                               line(58, 36, 74, 56, "#ff6a5a", 5), line(74, 36, 58, 56, "#ff6a5a", 5)],
                                    "sound switch, off")
    out["arrow_left"] = round_button(glyph_outline("M24,46 L50,22 L50,36 L72,36 L72,56 L50,56 L50,70 Z"), "arrow left")
    out["arrow_right"] = round_button(glyph_outline("M72,46 L46,22 L46,36 L24,36 L24,56 L46,56 L46,70 Z"), "arrow right")
    out["close"] = round_button([line(34, 32, 62, 60, INK, 16), line(62, 32, 34, 60, INK, 16),
                                 line(34, 32, 62, 60, "#ffffff", 8), line(62, 32, 34, 60, "#ffffff", 8)], "close button")
    # The game-services buttons of the main menu.
    cloud = "M31,60 Q20,60 21,50 Q22,41 31,41 Q33,29 46,29 Q57,29 60,39 Q72,38 73,49 Q74,60 62,60 Z"
    out["cloud_save"] = round_button(glyph_outline(cloud) + [path("M48,55 L48,39 M41,46 L48,39 L55,46", "none",
                                                                  stroke=UI_BLUE_DK, sw=5)],
                                     "cloud save: the record goes up to the account")
    out["cloud_load"] = round_button(glyph_outline(cloud) + [path("M48,37 L48,53 M41,46 L48,53 L55,46", "none",
                                                                  stroke=UI_BLUE_DK, sw=5)],
                                     "cloud load: the record comes down from the account")
    out["leaderboard"] = round_button([rect(25, 46, 15, 18, "#ffffff"), rect(40, 36, 16, 28, "#ffffff"),
                                       rect(56, 51, 15, 13, "#ffffff"), poly(star(48, 27, 8, 3.5), GOLD, sw=2.5)],
                                      "leaderboard: the podium")
    out["delete"] = round_button([rect(30, 30, 36, 7, "#ffffff", rx=2), rect(42, 24, 12, 6, "#ffffff", rx=2, sw=3),
                                  path("M33,38 L63,38 L60,68 Q59,71 56,71 L40,71 Q37,71 36,68 Z", "#ffffff"),
                                  line(43, 45, 43, 64, "#b8322c", 4), line(53, 45, 53, 64, "#b8322c", 4)],
                                 "delete a saved game", light="#ff8a7a", dark="#b8322c", rim="#6a1c18")
    out["account"] = round_button([path("M27,68 Q28,49 48,49 Q68,49 69,68 Q58,76 48,76 Q38,76 27,68 Z", "#ffffff"),
                                   circle(48, 35, 11, "#ffffff")], "the game-services account")
    return out


def small_icons():
    out = {}
    out["heart"] = ui(64, 64, [path("M32,56 Q6,38 6,22 Q6,8 19,8 Q28,8 32,18 Q36,8 45,8 Q58,8 58,22 Q58,38 32,56 Z", "#e0343f"),
                               shade("M14,18 Q16,12 22,12 Q16,16 16,24 Z", "#ffffff", 0.6)], title="castle health")
    out["skull"] = ui(64, 64, [path("M12,30 Q10,6 32,6 Q54,6 52,30 Q52,40 44,42 L44,54 L20,54 L20,42 Q12,40 12,30 Z", "#efe8d4"),
                               ellipse(23, 29, 6, 7, INK, stroke=None), ellipse(41, 29, 6, 7, INK, stroke=None),
                               poly([(32, 36), (28, 42), (36, 42)], INK, stroke=None),
                               path("M26,48 L26,54 M32,48 L32,54 M38,48 L38,54", "none", sw=2.5),
                               shade("M16,22 Q18,10 30,10 Q20,14 20,24 Z", "#ffffff", 0.7)], title="enemies killed")
    out["crown"] = ui(64, 64, [path("M8,48 L6,18 L20,30 L32,10 L44,30 L58,18 L56,48 Z", GOLD),
                               rect(8, 46, 48, 10, GOLD_DK, rx=2),
                               circle(32, 38, 5, PAL["ruby"], sw=2), circle(18, 40, 3.5, PAL["sapphire"], sw=2),
                               circle(46, 40, 3.5, PAL["sapphire"], sw=2), shade("M12,24 L18,30 L14,44 L10,44 Z", "#ffffff", 0.45)],
                           title="bosses killed")
    out["clock"] = ui(64, 64, [circle(32, 34, 26, "#f4f1e6"), circle(32, 34, 26, "none", stroke=GOLD, sw=5),
                               circle(32, 34, 26, "none", sw=2), rect(27, 2, 10, 8, GOLD, rx=2, sw=3),
                               line(32, 34, 32, 18, INK, 4), line(32, 34, 44, 40, INK, 4), circle(32, 34, 3, PAL["ruby"], stroke=None)],
                           title="battle time")
    out["trophy"] = ui(64, 64, [path("M16,10 L48,10 L46,30 Q44,42 32,44 Q20,42 18,30 Z", GOLD),
                                path("M16,14 Q4,14 6,24 Q8,32 18,32", "none", sw=4), path("M48,14 Q60,14 58,24 Q56,32 46,32", "none", sw=4),
                                rect(28, 42, 8, 8, GOLD_DK, sw=3), rect(18, 50, 28, 8, WOOD, rx=2),
                                shade("M22,14 L28,14 L26,34 Q22,30 22,14 Z", "#ffffff", 0.5), poly(star(32, 24, 7, 3), "#ffffff", sw=2)],
                            title="best score")
    out["video"] = ui(64, 64, [rect(4, 14, 56, 38, "#3d7fd0", rx=8), rect(10, 20, 44, 26, "#2a5a9a", rx=4, sw=2.5),
                               poly([(26, 24), (42, 33), (26, 42)], "#ffffff", sw=3),
                               poly(star(54, 14, 9, 4), GOLD, sw=2.5)], title="watch a video for diamonds")
    return out


def stat_icons():
    """One picture per upgrade row: power, stamina, regeneration, castle, critical power, critical chance, weapon."""
    out = {}
    out["stat_power"] = ui(64, 64, [path("M12,40 Q8,24 20,18 L28,18 Q34,10 42,14 Q52,16 52,28 L52,44 Q52,54 40,54 L22,54 Q12,52 12,40 Z", PAL["skin"]),
                                    path("M28,18 L30,34 M40,14 L40,30", "none", sw=3),
                                    shade("M16,28 Q18,22 24,22 Q20,26 20,34 Z", "#ffffff", 0.5)], title="upgrade: projectile power")
    out["stat_stamina"] = ui(64, 64, [poly([(36, 4), (12, 36), (30, 36), (24, 60), (52, 24), (34, 24), (42, 4)], "#ffd23a"),
                                      shade("M34,8 L18,32 L24,32 Z", "#ffffff", 0.6)], title="upgrade: stamina")
    out["stat_stamina_regen"] = ui(64, 64, [path("M32,8 A24,24 0 1 1 10,40", "none", stroke=INK, sw=11),
                                            path("M32,8 A24,24 0 1 1 10,40", "none", stroke="#5ae04a", sw=5),
                                            poly([(4, 28), (22, 34), (8, 48)], "#5ae04a", sw=3),
                                            poly([(36, 18), (24, 36), (32, 36), (28, 48), (40, 30), (32, 30), (36, 18)], "#ffd23a", sw=2.5)],
                                    title="upgrade: stamina regeneration")
    out["stat_castle"] = ui(64, 64, [rect(8, 22, 48, 36, "#a9a49a")] + [rect(x, 12, 10, 12, "#a9a49a", sw=3) for x in (8, 27, 46)] +
                            [path("M24,58 L24,42 A8,8 0 0 1 40,42 L40,58 Z", "#6a4028", sw=3), shade("M44,24 L54,24 L54,56 L44,56 Z", "#000000", 0.15)],
                            title="upgrade: castle strength")
    out["stat_crit_power"] = ui(64, 64, [poly(star(32, 32, 28, 12, 8), "#e8402a"), poly(star(32, 32, 16, 8, 8, -67.5), "#ffe866", sw=3)],
                                title="upgrade: critical-hit power")
    out["stat_crit_chance"] = ui(64, 64, [circle(32, 32, 24, "#ffffff"), circle(32, 32, 15, "#e8402a", sw=3), circle(32, 32, 6, "#ffffff", sw=3),
                                          line(32, 2, 32, 14, INK, 4), line(32, 50, 32, 62, INK, 4), line(2, 32, 14, 32, INK, 4), line(50, 32, 62, 32, INK, 4)],
                                 title="upgrade: critical-hit chance")
    out["stat_weapon"] = ui(64, 64, [group([tube([(0, 0), (0, -44)], 7, PAL["wood"]), rect(-14, -4, 28, 8, GOLD, rx=3, sw=3),
                                            path("M-7,-44 L0,-58 L7,-44 Z", PAL["steel"], sw=3)], "translate(18,56) rotate(45)"),
                                     group([tube([(0, 0), (0, -44)], 7, PAL["wood"]), rect(-14, -4, 28, 8, GOLD, rx=3, sw=3),
                                            path("M-7,-44 L0,-58 L7,-44 Z", PAL["steel"], sw=3)], "translate(46,56) rotate(-45)")],
                            title="upgrade: weapon level")
    return out


def main():
    effects()
    for name, text in stat_icons().items():
        write(f"ui/{name}.svg", text)
    write("ui/button.svg", button(False))
    write("ui/button_pressed.svg", button(True))
    write("ui/panel.svg", panel())
    write("ui/diamond.svg", diamond())
    write("ui/stamina_bar_back.svg", stamina_back())
    write("ui/stamina_bar_fill.svg", stamina_fill())
    empty, full, marker = level_squares()
    write("ui/level_square_empty.svg", empty)
    write("ui/level_square_full.svg", full)
    write("ui/level_marker.svg", marker)
    write("ui/lock.svg", padlock(False))
    write("ui/unlock.svg", padlock(True))
    for hero in gen_heroes.DRAW:
        write(f"ui/icon_{hero}.svg", hero_icon(hero))
    write("ui/gate_left.svg", gate("left"))
    write("ui/gate_right.svg", gate("right"))
    write("ui/tutorial_swipe.svg", tutorial_swipe())
    for name, text in {**buttons(), **small_icons()}.items():
        write(f"ui/{name}.svg", text)


if __name__ == "__main__":
    main()
