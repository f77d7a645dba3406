#!/usr/bin/env python3
"""Writes bosses/<boss>.svg and bosses/<boss>_attack.svg, the Ratbarb's weak part and the
witch boss's missile.

Bosses face left and stand with the middle of their feet on the bottom centre of their
canvas, like the enemies, at the same 100 units per world unit (so they are 3.5 to 5 units
tall, 250 to 350 px on a 720p screen).
"""

import sys

from svgkit import (INK, PAL, path, circle, ellipse, rect, poly, line, tube, shade,
                    group, radial, svg, star, write)
from gen_enemies import angry_eye, teeth

sys.dont_write_bytecode = True

# Where the Ratbarb's weak parts sit, in its canvas units (the weak-part sprite is centred there).
RATBARB_WEAK_PARTS = {"belly": (206, 276), "tail": (334, 322)}


def ratbarb(attack):
    fur, fur_dk, pink = "#8a7a70", "#665a52", "#e8a0a8"
    steel, steel_dk, rust = PAL["steel"], PAL["steel_dk"], "#a86a3a"
    b = []
    # tail, bare where the weak part sits
    b.append(path("M270,300 Q330,340 380,300 Q414,268 404,200 Q420,270 386,318 Q330,360 262,326 Z", pink))
    b.append(path("M396,236 L408,232 M400,262 L412,262 M384,292 L394,300", "none", stroke="#c07880", sw=3))
    # back leg and back arm
    b.append(tube([(250, 300), (274, 340), (256, 366)], 26, fur_dk))
    b.append(path("M236,378 L240,360 L276,360 L282,378 Z", steel_dk))
    b.append(tube([(262, 170), (292, 210), (280, 250)], 22, fur_dk))
    b.append(circle(280, 254, 16, pink))
    # body
    b.append(path("M150,300 Q128,210 160,150 Q210,110 270,140 Q314,190 300,300 Q250,336 150,300 Z", fur))
    b.append(shade("M270,140 Q314,190 300,300 Q284,312 266,318 Q300,230 252,132 Z"))
    b.append(path("M176,300 Q170,270 184,254 Q210,246 232,256 Q244,280 236,304 Z", "#b8a89a", sw=3))  # bare belly
    # breastplate with rivets
    b.append(path("M152,174 Q206,140 276,166 L282,246 Q220,262 158,246 Z", steel))
    b.append(shade("M160,180 Q180,164 210,158 L206,240 L162,236 Z", "#ffffff", 0.35))
    b.append(path("M218,152 L214,254", "none", stroke=steel_dk, sw=3))
    for x, y in ((170, 186), (262, 180), (170, 232), (266, 234)):
        b.append(circle(x, y, 4, steel_dk, sw=2))
    # belt and armoured skirt
    b.append(rect(150, 298, 156, 18, PAL["leather_dk"], rx=4))
    b.append(rect(212, 294, 26, 26, PAL["gold"], rx=4, sw=3))
    for x in (160, 188, 250, 278):
        b.append(path(f"M{x},316 L{x + 26},316 L{x + 22},344 L{x + 4},344 Z", steel_dk, sw=3))
    # front leg with a greave
    b.append(tube([(190, 320), (206, 346), (190, 366)], 28, fur))
    b.append(path("M190,326 L222,330 L214,356 L186,352 Z", steel, sw=3))
    b.append(path("M156,378 L162,360 L206,360 L212,378 Z", steel_dk))
    for x in (158, 170, 182):
        b.append(poly([(x, 378), (x - 8, 374), (x, 370)], "#fffbe8", sw=2))
    # head: snout to the left, helmet with horns
    b.append(path("M120,150 Q110,96 160,86 Q206,84 214,128 Q214,166 176,176 L110,170 Q60,170 44,150 Q50,134 80,134 Z", fur))
    b.append(shade("M214,128 Q214,166 176,176 L150,174 Q196,150 196,96 Z"))
    b.append(circle(44, 146, 8, "#2f2420", sw=3))
    b += teeth(64, 164, 2, 10, 14)
    for y, d in ((144, -6), (152, 0), (160, 6)):
        b.append(line(60, y, 18, y + d, INK, 2))
    b.append(ellipse(170, 100, 18, 22, pink, sw=3.5))  # ear
    b += angry_eye(110, 128, 9, "#ff4a3a")
    b.append(path("M120,112 Q130,70 178,72 Q214,78 214,114 L196,110 Q170,96 140,108 Z", steel))
    b.append(shade("M128,104 Q136,82 160,78 L156,96 Z", "#ffffff", 0.4))
    b.append(path("M150,80 Q140,40 168,22 Q156,50 168,76 Z", "#efe4cf", sw=3))
    b.append(path("M198,86 Q220,52 250,48 Q226,66 214,96 Z", "#efe4cf", sw=3))
    # front arm and the cleaver
    if attack:
        b.append(group([tube([(0, 0), (0, 30)], 10, PAL["wood_dk"]),
                        path("M-8,28 L-40,30 L-46,120 Q-20,134 12,120 L10,30 Z", PAL["iron"]),
                        path("M-44,110 Q-20,126 12,112", "none", stroke=PAL["steel_lt"], sw=4),
                        circle(-16, 48, 6, "#2f3340", sw=2.5), shade("M-30,60 L-36,110 L-20,112 Z", rust, 0.5)],
                       "translate(86,196) rotate(-70)", "cleaver swinging down"))
        b.append(tube([(176, 180), (130, 196), (92, 196)], 24, fur))
        b.append(circle(90, 196, 15, pink))
    else:
        b.append(group([tube([(0, 0), (0, 30)], 10, PAL["wood_dk"]),
                        path("M-8,28 L-40,30 L-46,120 Q-20,134 12,120 L10,30 Z", PAL["iron"]),
                        path("M-44,110 Q-20,126 12,112", "none", stroke=PAL["steel_lt"], sw=4),
                        circle(-16, 48, 6, "#2f3340", sw=2.5), shade("M-30,60 L-36,110 L-20,112 Z", rust, 0.5)],
                       "translate(92,240) rotate(16)", "cleaver held low"))
        b.append(tube([(176, 180), (130, 214), (96, 232)], 24, fur))
        b.append(circle(94, 234, 15, pink))
    # shoulder pauldron
    b.append(path("M150,196 Q144,156 184,150 Q214,152 216,184 Q186,172 150,196 Z", steel))
    b.append(circle(180, 164, 4, steel_dk, sw=2))
    return 420, 380, b


def ratbarb_weak_part():
    defs = [radial("w", "#ff4a5a", 0.7)]
    b = ['<circle cx="32" cy="32" r="31" fill="url(#w)"/>',
         path("M14,34 Q12,16 30,14 Q50,12 52,30 Q54,50 34,52 Q16,52 14,34 Z", "#f08a96"),
         shade("M18,28 Q22,18 32,18 Q24,22 22,30 Z", "#ffffff", 0.6),
         path("M18,36 L26,28 L32,38 L40,26 L48,34", "none", stroke="#b8323a", sw=3.5),
         circle(32, 34, 24, "none", stroke="#ffe23a", sw=2.5, extra='opacity="0.9"')]
    return svg(64, 64, b, defs, title="Ratbarb's weak part: a bare, scarred patch; pivot = centre")


def trol(attack):
    skin, skin_dk, cloth = "#7f9a6a", "#5f7a4e", "#7a5a3a"
    b = []
    # back arm
    b.append(tube([(270, 170), (306, 240), (290, 300)], 40, skin_dk))
    b.append(circle(290, 306, 24, skin_dk))
    # legs
    b.append(tube([(240, 330), (252, 400), (246, 420)], 50, skin_dk))
    b.append(tube([(160, 330), (150, 400), (156, 420)], 54, skin))
    b.append(path("M112,438 Q110,414 136,412 L180,412 Q190,426 186,438 Z", skin))
    b.append(path("M222,438 Q222,414 244,412 L278,414 Q286,428 282,438 Z", skin_dk))
    for x in (120, 136, 152):
        b.append(ellipse(x, 432, 6, 4, "#d8d0b0", sw=2))
    # body with a big belly
    b.append(path("M120,330 Q86,250 120,170 Q170,116 250,130 Q316,160 308,260 Q300,334 240,350 Q170,360 120,330 Z", skin))
    b.append(shade("M250,130 Q316,160 308,260 Q300,334 240,350 Q210,354 196,354 Q290,300 270,150 Z"))
    b.append(path("M140,300 Q130,250 160,222 Q200,204 230,234 Q250,280 226,318 Z", "#a8b890", sw=3))
    b.append(shade("M134,200 Q150,170 180,160 Q160,186 150,214 Z", "#ffffff", 0.25))
    # loincloth and belt with a skull
    b.append(path("M116,318 Q200,344 300,310 L296,336 L270,392 L240,346 L190,352 L160,396 L130,344 Z", cloth))
    b.append(rect(114, 306, 190, 20, PAL["leather_dk"], rx=6))
    b.append(circle(206, 316, 12, "#e8e0c8", sw=3))
    b.append(circle(202, 314, 2.5, INK, stroke=None))
    b.append(circle(210, 314, 2.5, INK, stroke=None))
    # head sunk between the shoulders, big nose and tusks
    b.append(path("M120,170 Q110,110 160,96 Q210,90 220,130 Q224,170 190,186 Q150,196 120,170 Z", skin))
    b.append(path("M112,118 Q96,130 102,150 Q118,154 128,140 Z", skin_dk, sw=3))  # ear
    b.append(path("M136,134 Q100,140 96,162 Q110,176 134,160 Z", skin, sw=3.5))  # nose
    b.append(path("M150,110 Q174,98 200,108 Q190,94 170,92 Q154,96 150,110 Z", "#3f4a30", sw=3))  # hair tuft
    b += angry_eye(152, 128, 8, "#ffe23a")
    b += angry_eye(184, 126, 7, "#ffe23a")
    b.append(path("M130,176 Q160,190 196,172" if not attack else "M128,170 Q160,204 198,168 Q160,180 128,170 Z",
                  "none" if not attack else "#3a1a10", sw=3.5))
    b += [poly([(138, 176), (134, 158), (146, 174)], "#fffbe8", sw=2.5), poly([(184, 174), (190, 156), (194, 172)], "#fffbe8", sw=2.5)]
    # front arm and the club
    club = [tube([(0, 0), (0, -70)], 16, PAL["wood_dk"]),
            path("M-22,-60 Q-34,-140 0,-170 Q36,-140 24,-60 Z", PAL["wood"]),
            shade("M-16,-70 Q-24,-130 -2,-156 Q-10,-120 -6,-72 Z", "#ffffff", 0.3),
            poly([(-26, -110), (-40, -104), (-26, -96)], PAL["iron"], sw=3),
            poly([(22, -130), (36, -124), (22, -116)], PAL["iron"], sw=3),
            poly([(-4, -164), (0, -182), (6, -164)], PAL["iron"], sw=3)]
    if attack:
        b.append(group(club, "translate(90,290) rotate(-55) scale(0.9)", "club swinging down"))
        b.append(tube([(140, 186), (104, 240), (80, 268)], 42, skin))
        b.append(circle(78, 270, 26, skin))
    else:
        b.append(group(club, "translate(82,250) rotate(-16)", "club raised"))
        b.append(tube([(140, 186), (100, 230), (84, 254)], 42, skin))
        b.append(circle(84, 256, 26, skin))
    return 400, 440, b


def witch_boss(attack):
    skin, robe, robe_dk, trim = "#8fc46a", "#4a2a6a", "#2f1a4a", "#7fe04a"
    defs = [radial("f", "#7fe04a", 0.8)]
    b = []
    # cape spread behind
    b.append(path("M120,140 Q40,260 60,396 L300,396 Q320,260 240,140 Z", robe_dk))
    b.append(path("M60,396 L84,374 L110,396 L140,370 L170,396 L200,372 L230,396 L262,372 L300,396 Z", robe_dk, sw=3))
    # robe
    b.append(path("M126,150 Q100,280 110,392 L262,392 Q270,280 240,150 Q184,128 126,150 Z", robe))
    b.append(shade("M240,150 Q270,280 262,392 L230,392 Q244,270 216,140 Z"))
    b.append(path("M110,392 L262,392 L260,376 Q186,366 112,376 Z", trim, sw=3))
    b.append(path("M184,150 L184,376", "none", stroke=trim, sw=4))
    b.append(rect(128, 222, 114, 14, "#1a1028", rx=4, sw=3))
    b.append(circle(184, 229, 12, "#e8e0c8", sw=3))  # skull buckle
    b.append(circle(180, 227, 2.5, INK, stroke=None))
    b.append(circle(188, 227, 2.5, INK, stroke=None))
    # back arm and the staff with green fire
    b.append(tube([(234, 170), (262, 220), (264, 250)], 22, robe_dk))
    b.append(tube([(270, 396), (268, 60)], 10, "#3f2f2a"))
    b.append('<circle cx="268" cy="46" r="44" fill="url(#f)"/>')
    b.append(path("M250,60 Q246,30 262,12 Q262,30 272,34 Q276,14 290,8 Q300,40 286,62 Z", trim))
    b.append(circle(268, 56, 14, "#e8e0c8", sw=3))
    b.append(circle(263, 54, 3, INK, stroke=None))
    b.append(circle(273, 54, 3, INK, stroke=None))
    b.append(circle(264, 252, 12, skin))
    # head, long nose to the left, hat
    b.append(path("M190,70 Q220,120 224,170 Q206,140 196,110 Z", "#d8d0c0"))
    b.append(circle(176, 110, 34, skin))
    b.append(path("M146,104 Q114,118 116,134 Q128,132 150,122 Z", skin, sw=3))
    b += angry_eye(160, 100, 7, "#ff4a3a")
    b += angry_eye(184, 98, 6, "#ff4a3a")
    b.append(path("M148,130 Q162,138 176,130" if not attack else "M146,126 Q162,150 180,128 Q162,134 146,126 Z",
                  "none" if not attack else "#2f1a10", sw=3))
    b.append(path("M118,84 Q190,60 240,84 Q190,100 118,84 Z", "#1a1028"))
    b.append(path("M138,80 Q150,30 190,10 Q214,0 232,14 Q206,14 196,30 Q184,54 214,78 Z", "#1a1028"))
    b.append(path("M140,76 Q176,66 212,74", "none", stroke=trim, sw=6))
    b += [poly(star(176, 70, 8, 3.5, 5), "#ffe23a", sw=2)]
    # front arm: holding the skirt, or thrust forward with a fireball
    if attack:
        b.append(tube([(140, 164), (100, 160), (66, 148)], 20, robe))
        b.append(circle(62, 146, 11, skin))
        b.append('<circle cx="40" cy="132" r="34" fill="url(#f)"/>')
        b.append(circle(40, 132, 14, trim, sw=3))
        b.append(circle(38, 130, 6, "#f0ffe0", stroke=None))
    else:
        b.append(tube([(140, 164), (120, 220), (130, 256)], 20, robe))
        b.append(circle(132, 260, 11, skin))
    return 340, 400, b, defs


def witch_boss_bolt():
    defs = [radial("f", "#7fe04a", 0.8)]
    b = ['<ellipse cx="44" cy="32" rx="42" ry="30" fill="url(#f)"/>',
         path("M44,14 Q72,10 96,22 Q78,26 84,32 Q78,38 96,44 Q70,54 44,50 Z", "#7fe04a"),
         path("M50,22 Q68,20 82,26 Q70,32 82,40 Q66,44 50,42 Z", "#c8ff8a", stroke=None),
         path("M24,24 Q24,10 40,10 Q56,10 56,26 Q56,38 48,40 L48,46 L32,46 L32,40 Q24,38 24,24 Z", "#e8e0c8"),
         circle(34, 25, 5, INK, stroke=None), circle(47, 25, 4.5, INK, stroke=None),
         circle(34, 25, 1.8, "#7fe04a", stroke=None), circle(47, 25, 1.6, "#7fe04a", stroke=None),
         path("M36,40 L36,46 M40,40 L40,46 M44,40 L44,46", "none", sw=2)]
    return svg(100, 60, b, defs, title="witch boss's flaming skull, flies left; pivot = centre of the skull")


def beast(attack):
    fur, fur_dk, horn = "#3a2f4a", "#261f33", "#d8d0b0"
    b = []
    # tail
    b.append(path("M350,180 Q420,170 430,110 Q440,190 360,214 Z", fur_dk))
    # far legs
    b.append(tube([(320, 230), (340, 290), (326, 326)], 34, fur_dk))
    b.append(tube([(140, 230), (150, 290), (134, 326)], 34, fur_dk))
    b.append(path("M302,338 L306,318 L348,318 L352,338 Z", fur_dk))
    b.append(path("M112,338 L116,318 L156,318 L160,338 Z", fur_dk))
    # body with spikes along the back
    for x, y in ((170, 104), (206, 90), (244, 88), (282, 96), (316, 112)):
        b.append(poly([(x - 16, y + 20), (x + 4, y - 26), (x + 18, y + 22)], horn, sw=3))
    b.append(path("M120,200 Q110,120 190,100 Q290,84 352,130 Q384,180 350,240 Q300,268 200,262 Q130,258 120,200 Z", fur))
    b.append(shade("M352,130 Q384,180 350,240 Q300,268 230,262 Q340,230 340,140 Z"))
    b.append(shade("M140,160 Q160,116 210,108 Q170,130 158,170 Z", "#ffffff", 0.15))
    # near legs, the front paw raised in the attack
    b.append(tube([(300, 236), (318, 290), (306, 326)], 38, fur))
    b.append(path("M282,338 L286,316 L330,316 L334,338 Z", fur))
    front = [(170, 230), (124, 236), (84, 220)] if attack else [(170, 230), (176, 290), (160, 326)]
    b.append(tube(front, 40, fur))
    px, py = front[-1]
    for i in range(3):
        b.append(poly([(px - 18 + i * 12, py + 18), (px - 22 + i * 12, py + 34), (px - 10 + i * 12, py + 20)], horn, sw=2.5)
                 if not attack else poly([(px - 18, py - 16 + i * 14), (px - 38, py - 14 + i * 14), (px - 20, py - 6 + i * 14)], horn, sw=2.5))
    if not attack:
        b.append(path(f"M{px - 24},338 L{px - 20},{py - 10} L{px + 24},{py - 10} L{px + 28},338 Z", fur))
    else:
        b.append(circle(px, py, 24, fur))
    # head low to the left, horns, glowing eyes, jaws
    b.append(path("M150,150 Q140,110 100,112 Q60,116 40,150 Q30,176 50,190 L120,200 Q160,190 150,150 Z", fur))
    b.append(path("M120,118 Q130,70 176,56 Q146,84 146,124 Z", horn))
    b.append(path("M90,116 Q84,80 106,56 Q104,86 112,116 Z", horn))
    jaw = "M44,186 Q70,214 130,204 L126,190 Q80,196 44,186 Z" if not attack else "M40,184 Q50,244 130,218 L126,192 Q80,206 40,184 Z"
    b.append(path(jaw, fur_dk))
    b += teeth(50, 182, 6, 10, 10)
    if attack:
        b += teeth(56, 224, 5, 10, 10, down=False)
    b.append(circle(38, 160, 7, INK, stroke=None))
    b += angry_eye(88, 142, 9, "#7fff5a")
    b += angry_eye(118, 140, 8, "#7fff5a")
    return 440, 340, b


def tree_boss(attack):
    bark, bark_dk, leaf, leaf_dk = "#6a4a30", "#4a3220", "#4f8a3a", "#2f6a2a"
    defs = [radial("s", "#9aff5a", 0.7)]
    b = []
    # leafy crown behind, with a few autumn leaves
    for cx, cy, r, col in ((120, 110, 70, leaf_dk), (260, 100, 74, leaf_dk), (190, 70, 80, leaf),
                           (90, 170, 54, leaf), (290, 170, 56, leaf), (190, 150, 70, leaf)):
        b.append(circle(cx, cy, r, col))
    for x, y, c in ((120, 60, "#e08a2a"), (250, 46, "#d0503a"), (300, 130, "#e0b030"), (80, 150, "#e08a2a")):
        b.append(ellipse(x, y, 9, 5, c, sw=2))
    b.append(shade("M130,60 Q160,20 210,18 Q170,36 150,70 Z", "#ffffff", 0.2))
    if attack:
        b.append('<circle cx="190" cy="60" r="110" fill="url(#s)"/>')
    # roots
    for d in ("M120,440 Q90,470 50,496 L110,496 Q130,476 150,456 Z",
              "M250,440 Q280,470 330,496 L270,496 Q252,476 230,456 Z",
              "M170,460 Q166,480 150,498 L210,498 Q200,480 200,460 Z"):
        b.append(path(d, bark_dk))
    # back arm
    back = [(250, 250), (310, 200), (340, 120)] if attack else [(250, 250), (310, 280), (336, 340)]
    b.append(tube(back, 26, bark_dk))
    b.append(circle(back[-1][0], back[-1][1], 26, leaf_dk))
    # trunk
    b.append(path("M120,470 Q100,330 130,200 Q190,170 250,200 Q280,330 260,470 Q190,486 120,470 Z", bark))
    b.append(shade("M250,200 Q280,330 260,470 Q236,476 220,478 Q254,330 226,190 Z"))
    for d in ("M150,440 Q140,360 152,290", "M236,450 Q246,380 236,320", "M196,460 Q200,420 192,380"):
        b.append(path(d, "none", stroke=bark_dk, sw=4))
    b.append(ellipse(170, 420, 12, 16, bark_dk, sw=3))  # knot hole
    # face: deep-set glowing eyes and a wide mouth
    b.append(path("M140,262 Q160,244 182,258 Q164,274 140,262 Z", "#1a1008", sw=3))
    b.append(path("M200,258 Q222,244 242,262 Q220,274 200,258 Z", "#1a1008", sw=3))
    b.append(ellipse(160, 260, 7, 5, "#ffe23a", stroke=None))
    b.append(ellipse(220, 260, 7, 5, "#ffe23a", stroke=None))
    b.append(path("M132,244 L184,252 M198,252 L250,244", "none", stroke=bark_dk, sw=8))
    mouth = "M150,316 Q190,340 232,314 Q190,324 150,316 Z" if not attack else "M146,306 Q190,370 236,304 Q190,320 146,306 Z"
    b.append(path(mouth, "#1a1008", sw=3))
    # front arm
    front = [(130, 250), (70, 200), (40, 120)] if attack else [(130, 250), (70, 290), (46, 350)]
    b.append(tube(front, 28, bark))
    fx, fy = front[-1]
    for a in (-40, 0, 40):
        b.append(group([tube([(0, 0), (0, -34)], 8, bark)], f"translate({fx},{fy}) rotate({a + (0 if attack else 180)})"))
    b.append(circle(fx, fy, 16, bark))
    return 380, 500, b, defs


# Canvas fixes so that nothing is cut off: (shift right, shift down, width, height).
FRAME = {"trol": (60, 0, 520, 440), "tree_boss": (0, 20, 380, 520)}

BOSSES = {"ratbarb": ratbarb, "trol": trol, "witch_boss": witch_boss, "beast": beast, "tree_boss": tree_boss}


def main():
    for name, draw in BOSSES.items():
        for attack in (False, True):
            res = draw(attack)
            w, h, body = res[:3]
            defs = res[3] if len(res) > 3 else ()
            if name in FRAME:
                dx, dy, w, h = FRAME[name]
                body = [group(body, f"translate({dx},{dy})")]
            pose = "attack pose" if attack else "walking pose"
            write(f"bosses/{name}{'_attack' if attack else ''}.svg",
                  svg(w, h, body, defs, title=f"{name}, {pose}; faces left; pivot = bottom centre (feet)"))
    write("bosses/ratbarb_weak_part.svg", ratbarb_weak_part())
    write("projectiles/witch_boss_bolt.svg", witch_boss_bolt())


if __name__ == "__main__":
    main()
