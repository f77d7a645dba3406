#!/usr/bin/env python3
"""Writes enemies/<kind>.svg and enemies/<kind>_attack.svg, and the ranged enemies' projectiles.

Enemies face left (they walk towards the castle) and stand with the middle of their feet
on the bottom centre of their canvas; the raven flies and is centred on its body instead.
Same ink, outline width and light from the upper left as the heroes, but darker,
cooler colours and angry eyes, so friend and foe part at a glance.
"""

import os
import sys

from svgkit import (INK, PAL, path, circle, ellipse, rect, poly, line, tube, shade,
                    group, radial, svg, star, write)

sys.dont_write_bytecode = True


def angry_eye(cx, cy, r=6, iris="#ffd23a", brow=True, look=-1):
    """An eye looking left (look=-1) with a brow slanting down towards the nose."""
    out = [circle(cx, cy, r, iris, sw=2.5), circle(cx + look * r * 0.35, cy + r * 0.1, r * 0.45, INK, stroke=None)]
    if brow:
        out.append(path(f"M{cx - r * 1.2:g},{cy - r * 1.3:g} L{cx + r * 1.2:g},{cy - r * 0.7:g}", "none", sw=3.5))
    return out


def teeth(x, y, n, w=6, h=6, down=True):
    pts = []
    for i in range(n):
        x0 = x + i * w
        pts.append(poly([(x0, y), (x0 + w, y), (x0 + w / 2, y + (h if down else -h))], "#fffbe8", sw=2))
    return pts


# ---------------------------------------------------------------- melee enemies

def enemy_claw(attack):
    """Small scuttling crab-goblin with one huge claw (the weakest enemy)."""
    shell, dark = "#d0503a", "#9a3426"
    b = []
    for x in (48, 64, 80, 96):  # legs
        b.append(tube([(x, 96), (x + 6, 112), (x + 2, 126)], 5, dark))
    b.append(ellipse(74, 86, 42, 26, shell))
    b.append(shade("M40,90 Q50,108 74,112 Q104,110 114,92 Q104,102 74,104 Q52,102 40,90 Z"))
    b.append(shade("M46,76 Q56,64 74,62 Q60,70 52,80 Z", "#ffffff", 0.35))
    # eyes on stalks
    b.append(tube([(58, 66), (54, 44)], 4, shell))
    b.append(tube([(76, 64), (76, 42)], 4, shell))
    b += angry_eye(52, 40, 7, "#fff3b0", brow=False)
    b += angry_eye(76, 38, 7, "#fff3b0", brow=False)
    b.append(path("M44,34 L60,40 M70,30 L84,36", "none", sw=3.5))
    b.append(path("M50,94 Q60,100 70,94", "none", sw=3))
    # the big claw: raised when walking, snapped forward in the attack
    if attack:
        claw = group([tube([(0, 0), (-22, 4)], 8, shell),
                      path("M-20,-8 Q-50,-22 -62,-4 Q-44,-6 -30,2 Z", shell),
                      path("M-20,14 Q-48,22 -60,6 Q-42,8 -30,4 Z", shell)], "translate(40,88)", "claw snapping")
    else:
        claw = group([tube([(0, 0), (-14, -16)], 8, shell),
                      path("M-10,-24 Q-36,-56 -20,-70 Q-20,-48 -6,-34 Z", shell),
                      path("M-16,-14 Q-44,-30 -44,-50 Q-30,-36 -10,-26 Z", shell)], "translate(42,80)", "claw raised")
    b.append(claw)
    return 140, 130, b


def skeleton(attack):
    bone, bone_sh = "#e8e0c8", "#b8ae92"
    b = []
    # back arm with a round shield
    b.append(tube([(100, 74), (112, 96), (104, 112)], 6, bone_sh))
    b.append(circle(112, 100, 22, "#7a5a3a"))
    b.append(circle(112, 100, 15, "#8a6a4a", sw=3))
    b.append(circle(112, 100, 5, PAL["iron"], sw=2.5))
    # legs
    b.append(tube([(88, 122), (94, 150), (96, 172)], 6, bone_sh))
    b.append(tube([(72, 122), (64, 150), (66, 172)], 6, bone))
    b.append(path("M54,178 L54,170 L72,168 L74,178 Z", bone))
    b.append(path("M86,178 L86,168 L104,170 L104,178 Z", bone_sh))
    # pelvis and spine
    b.append(path("M64,114 Q80,106 96,114 L92,126 Q80,122 68,126 Z", bone))
    b.append(line(80, 110, 80, 72, INK, 9))
    b.append(line(80, 110, 80, 72, bone, 4))
    # ribs
    for i, y in enumerate((74, 84, 94)):
        w = 22 - i * 3
        b.append(path(f"M{80 - w},{y + 6} Q{80 - w},{y - 4} 80,{y - 2} Q{80 + w},{y - 4} {80 + w},{y + 6}", "none", stroke=INK, sw=8))
        b.append(path(f"M{80 - w},{y + 6} Q{80 - w},{y - 4} 80,{y - 2} Q{80 + w},{y - 4} {80 + w},{y + 6}", "none", stroke=bone, sw=4))
    # skull, looking left
    b.append(path("M54,44 Q52,12 80,12 Q106,14 104,40 Q104,56 92,60 L90,68 L66,68 L64,58 Q54,56 54,44 Z", bone))
    b.append(shade("M60,30 Q66,16 80,16 Q68,22 64,34 Z", "#ffffff", 0.6))
    b.append(shade("M104,40 Q104,56 92,60 L90,68 L80,68 Q96,52 98,34 Z", "#000000", 0.15))
    b.append(ellipse(66, 40, 8, 9, INK, stroke=None))
    b.append(ellipse(88, 40, 7, 8, INK, stroke=None))
    b.append(circle(65, 41, 2.5, "#ff5a3a", stroke=None))
    b.append(circle(87, 41, 2.5, "#ff5a3a", stroke=None))
    b.append(poly([(74, 50), (70, 56), (78, 56)], INK, stroke=None))
    b.append(path("M66,62 L66,68 M72,62 L72,68 M78,62 L78,68 M84,62 L84,68", "none", sw=2.5))
    b.append(path("M52,26 Q78,4 106,26 L104,32 Q78,18 54,32 Z", "#6d737c", sw=3))  # dented helmet
    # front arm and rusty sword
    if attack:
        b.append(group([tube([(0, 0), (-36, 10)], 5, "#a86a3a"), path("M-34,4 L-80,24 L-84,18 L-36,-2 Z", "#b7a79a"),
                        rect(-6, -10, 6, 22, "#7a5a3a", rx=2, sw=2.5)], "translate(52,104)", "sword thrust"))
        b.append(tube([(66, 76), (56, 92), (48, 104)], 6, bone))
    else:
        b.append(group([path("M-3,0 L-10,-58 L-2,-66 L4,-58 L3,0 Z", "#b7a79a"),
                        shade("M-3,-4 L-8,-56 L-2,-62 Z", "#a86a3a", 0.6),
                        rect(-12, -2, 24, 6, "#7a5a3a", rx=2, sw=2.5), tube([(0, 4), (0, 18)], 4, "#5a3f28")],
                       "translate(44,96) rotate(-16)", "sword raised"))
        b.append(tube([(66, 76), (54, 92), (46, 100)], 6, bone))
    b.append(circle(46 if not attack else 48, 100 if not attack else 104, 6, bone, sw=3))
    return 160, 180, b


def kentavr(attack):
    """Centaur: horse body trailing right, human torso at the front left with a spear."""
    coat, coat_dk, skin = "#8a5a3a", "#6a4028", "#c9a07a"
    b = []
    # tail
    b.append(path("M196,104 Q230,110 228,150 Q212,130 196,124 Z", "#3a2a22"))
    # far legs
    for pts in ([(170, 130), (176, 164), (172, 190)], [(92, 134), (84, 162), (88, 190)]):
        b.append(tube(pts, 12, coat_dk))
    # near legs, the front pair raised in the attack
    front = [(104, 132), (90, 150), (72, 150)] if attack else [(108, 132), (104, 164), (106, 190)]
    for pts in ([(186, 132), (194, 162), (190, 190)], front):
        b.append(tube(pts, 13, coat))
    for x, y in ((190, 192), (172, 192), (88, 192)) + (((70, 152),) if attack else ((106, 192),)):
        b.append(rect(x - 9, y - 6, 18, 8, "#2f2420", rx=2, sw=3))
    # horse body
    b.append(path("M96,104 Q100,90 130,92 L186,94 Q208,98 206,124 Q204,142 182,142 L110,142 Q92,140 92,122 Z", coat))
    b.append(shade("M110,142 Q150,136 182,142 Q204,142 206,124 Q196,136 176,134 L110,134 Z"))
    b.append(shade("M104,104 Q110,96 130,96 L150,96 Q120,100 108,110 Z", "#ffffff", 0.3))
    # human torso, head and hair
    b.append(path("M84,108 Q78,84 84,64 L112,62 Q118,86 112,110 Z", skin))
    b.append(path("M84,84 L112,84", "none", stroke="#b8323a", sw=4))
    b.append(circle(96, 44, 20, skin))
    b.append(path("M100,26 Q126,22 124,60 Q132,76 118,84 Q116,60 108,48 Q112,36 100,26 Z", "#2f2420"))
    b += angry_eye(86, 42, 5)
    b.append(path("M76,50 Q72,54 78,56", "none", sw=3))
    b.append(path("M80,58 L90,56", "none", sw=3))
    b.append(path("M84,36 L92,38", "none", stroke="#b8323a", sw=3))  # war paint
    # spear and arms
    if attack:
        b.append(group([tube([(0, 0), (-90, 0)], 5, PAL["wood"]), poly([(-86, -7), (-110, 0), (-86, 7)], PAL["iron"])],
                       "translate(110,76) rotate(8)", "spear thrust"))
        b.append(tube([(106, 70), (90, 78), (74, 80)], 9, skin))
    else:
        b.append(group([tube([(0, 40), (0, -70)], 5, PAL["wood"]), poly([(-7, -66), (0, -90), (7, -66)], PAL["iron"])],
                       "translate(70,72) rotate(-8)", "spear upright"))
        b.append(tube([(106, 70), (86, 84), (72, 78)], 9, skin))
    b.append(circle(b and (74 if attack else 72), 80 if attack else 78, 6, skin, sw=3))
    return 240, 200, b


def tree_beast(attack):
    bark, bark_dk, moss = "#7a5a3a", "#5a3f28", "#6a8a3a"
    b = []
    # root legs
    b.append(path("M50,118 Q40,130 30,136 L52,136 Q58,128 62,120 Z", bark_dk))
    b.append(path("M96,118 Q108,130 118,136 L96,136 Q90,128 86,120 Z", bark_dk))
    # back branch arm
    b.append(tube([(100, 66), (118, 50), (126, 30)], 8, bark_dk))
    b.append(circle(128, 26, 12, moss))
    # trunk
    b.append(path("M44,120 Q36,80 46,40 Q74,24 102,40 Q112,80 104,120 Q74,128 44,120 Z", bark))
    b.append(shade("M102,40 Q112,80 104,120 Q90,124 84,124 Q98,84 92,38 Z"))
    b.append(path("M58,110 Q56,90 60,70 M90,112 Q92,96 88,78", "none", stroke=bark_dk, sw=3))
    b.append(path("M44,44 Q60,20 76,28 Q90,14 104,42 Q88,36 74,40 Q58,34 44,44 Z", moss))
    # face
    b += angry_eye(60, 60, 6, "#ffe23a")
    b += angry_eye(82, 60, 6, "#ffe23a")
    mouth = "M56,84 Q70,100 86,84 Q70,90 56,84 Z" if not attack else "M54,80 Q70,108 88,80 Q70,88 54,80 Z"
    b.append(path(mouth, "#2f1a10", sw=3))
    # front branch arm: down when walking, swiping forward in the attack
    arm = [(48, 74), (30, 64), (14, 48)] if not attack else [(48, 78), (24, 84), (4, 80)]
    b.append(tube(arm, 8, bark))
    tip = arm[-1]
    b.append(path(f"M{tip[0]},{tip[1]} l-10,-8 M{tip[0]},{tip[1]} l-12,4 M{tip[0]},{tip[1]} l-4,-14", "none", stroke=bark, sw=4))
    b.append(circle(tip[0] + 2, tip[1] - 6, 10, moss))
    return 150, 140, b


def raven(attack):
    """Raven, pivot at the centre of its body; dives talons first in the attack."""
    ink, feather = "#2f2a3a", "#4a4260"
    b = []
    if attack:
        b.append(path("M90,44 Q126,14 146,20 Q126,36 118,52 Z", feather))  # wings swept back
        b.append(path("M84,50 Q110,30 136,40 Q114,50 104,62 Z", ink))
        body_rot = "translate(75,55) rotate(-20) translate(-75,-55)"
    else:
        b.append(path("M84,48 Q94,4 124,2 Q112,26 106,50 Z", feather))  # far wing up
        body_rot = None
    body = [path("M40,52 Q44,36 66,36 Q100,38 116,56 L144,60 L140,70 L118,66 Q98,78 66,74 Q42,70 40,52 Z", ink),
            shade("M50,46 Q58,38 70,38 Q58,44 54,52 Z", "#ffffff", 0.3),
            circle(50, 48, 14, ink),
            poly([(38, 44), (14, 52), (38, 56)], "#e0a030", sw=3),
            line(18, 52, 36, 51, INK, 2),
            circle(48, 45, 4.5, "#ff3a3a", sw=2), circle(47, 45, 2, INK, stroke=None),
            path("M42,38 L56,42", "none", sw=3)]
    b.append(group(body, body_rot))
    if attack:
        b.append(tube([(66, 74), (56, 92)], 3, "#e0a030"))
        b.append(tube([(80, 74), (72, 94)], 3, "#e0a030"))
        b.append(path("M48,94 L56,92 L52,100 M64,96 L72,94 L68,102", "none", stroke="#e0a030", sw=3))
    else:
        b.append(path("M70,52 Q80,86 104,100 Q108,76 96,56 Z", feather))  # near wing down
        b.append(tube([(70, 74), (74, 84)], 3, "#e0a030"))
        b.append(tube([(84, 72), (88, 82)], 3, "#e0a030"))
    return 150, 110, b


def werevolf(attack):
    fur, fur_dk, belly = "#6a6070", "#4a4252", "#a89ca8"
    b = []
    # tail and back arm
    b.append(path("M140,140 Q180,130 186,100 Q170,140 140,152 Z", fur_dk))
    b.append(tube([(128, 84), (146, 112), (134, 136)], 14, fur_dk))
    # legs: digitigrade
    b.append(tube([(124, 150), (138, 172), (124, 186), (130, 196)], 16, fur_dk))
    b.append(tube([(96, 150), (110, 170), (92, 184), (90, 196)], 17, fur))
    b.append(path("M74,198 L78,186 L100,186 L102,198 Z", fur))
    b.append(path("M116,198 L118,188 L138,188 L140,198 Z", fur_dk))
    # hunched body
    b.append(path("M76,150 Q66,100 88,70 Q114,54 140,72 Q156,100 146,152 Q110,164 76,150 Z", fur))
    b.append(path("M86,140 Q80,110 94,86 Q104,110 110,146 Z", belly, sw=3))
    b.append(shade("M140,72 Q156,100 146,152 Q130,158 122,158 Q142,110 128,66 Z"))
    b.append(path("M90,72 L84,58 L98,66 L100,54 L110,64 L118,52 L124,66", "none", stroke=fur_dk, sw=4))
    # wolf head, snout to the left
    b.append(path("M70,58 Q66,36 88,30 Q110,28 116,50 Q118,70 98,76 L74,82 Q52,86 40,76 Q38,66 52,64 Z", fur))
    b.append(poly([(94, 32), (100, 6), (112, 38)], fur_dk))
    b.append(poly([(80, 34), (78, 12), (92, 32)], fur))
    jaw = "M44,76 Q58,92 80,84 L76,78 Q60,82 44,76 Z" if not attack else "M42,78 Q54,106 84,90 L78,80 Q60,88 42,78 Z"
    b.append(path(jaw, fur_dk))
    b += teeth(48, 74, 4, 6, 6)
    if attack:
        b += teeth(50, 90, 3, 7, 6, down=False)
    b.append(circle(40, 70, 5, INK, stroke=None))
    b += angry_eye(80, 50, 6, "#ff4a3a")
    # front arm with claws
    hand = (48, 122) if not attack else (26, 96)
    b.append(tube([(92, 88), (72, 112) if not attack else (60, 96), hand], 15, fur))
    for i in range(3):
        a = (-20 + i * 20) if not attack else (-50 + i * 20)
        b.append(group([path("M0,0 Q-12,2 -18,10 Q-10,4 0,6 Z", "#fffbe8", sw=2.5)],
                       f"translate({hand[0] - 4},{hand[1] + 2}) rotate({a})"))
    b.append(circle(hand[0], hand[1], 10, fur, sw=3.5))
    return 200, 200, b


# ---------------------------------------------------------------- ranged enemies

def mud(attack):
    body, dark = "#7a5a3a", "#5a3f28"
    b = []
    b.append(path("M20,116 Q16,90 30,70 Q40,36 70,34 Q104,36 112,74 Q124,96 120,116 Z", body))
    b.append(shade("M112,74 Q124,96 120,116 L96,116 Q110,90 100,56 Z"))
    b.append(shade("M36,70 Q44,46 62,40 Q48,56 44,74 Z", "#ffffff", 0.25))
    for x, y, r in ((34, 112, 6), (60, 114, 5), (100, 112, 7)):  # drips at the base
        b.append(circle(x, y + 4, r, dark, sw=3))
    b += angry_eye(56, 62, 7, "#ffe9a0")
    b += angry_eye(80, 60, 6, "#ffe9a0")
    b.append(path("M52,86 Q66,80 82,88" if not attack else "M50,82 Q66,100 84,84 Q66,90 50,82 Z",
                  "none" if not attack else "#2f1a10", sw=3))
    # throwing arm with a ball of mud
    if attack:
        b.append(tube([(36, 80), (16, 70), (8, 56)], 10, body))
        b.append(circle(8, 50, 9, dark))
    else:
        b.append(tube([(104, 76), (122, 60), (124, 44)], 10, body))
        b.append(circle(124, 38, 11, dark))
        b.append(shade("M118,34 Q120,28 126,28 Q122,32 121,36 Z", "#ffffff", 0.4))
    return 140, 120, b


def witch(attack):
    skin, dress, hat = "#8fc46a", "#5a3f6a", "#2f2a3a"
    b = []
    b.append(path("M94,40 Q126,70 118,120 Q106,90 98,70 Z", "#d8d0c0"))  # grey hair
    b.append(path("M60,176 Q56,130 66,100 L108,100 Q118,130 116,176 Z", dress))
    b.append(shade("M108,100 Q118,130 116,176 L100,176 Q106,130 98,100 Z"))
    b.append(path("M60,176 L66,166 L74,176 L82,166 L90,176 L98,166 L106,176 L116,166 L116,178 L60,178 Z", "#3f2a4a", sw=3))
    b.append(rect(66, 118, 48, 8, "#2f1a10", rx=2, sw=3))
    b.append(circle(86, 122, 4, PAL["gold"], sw=2))
    # head with a long nose to the left
    b.append(circle(88, 72, 22, skin))
    b.append(path("M70,70 Q52,78 54,88 Q62,86 72,80 Z", skin, sw=3))
    b.append(circle(60, 86, 3, "#5a7a3a", sw=1.5))  # wart
    b += angry_eye(78, 66, 5, "#ffe23a")
    b.append(path("M72,86 Q80,90 88,86", "none", sw=3))
    # hat with a bent tip
    b.append(path("M64,56 Q112,44 122,56 Q100,64 64,56 Z", hat))
    b.append(path("M72,54 Q84,20 108,8 Q118,2 126,10 Q112,10 104,22 Q98,36 110,52 Z", hat))
    b.append(path("M74,50 L108,48", "none", stroke="#9a4fd6", sw=5))
    # arm with the potion
    if attack:
        b.append(tube([(76, 104), (56, 96), (38, 84)], 9, dress))
        b.append(circle(36, 82, 6, skin, sw=3))
        b += potion(24, 64, 0.8)
    else:
        b.append(tube([(76, 104), (64, 120), (60, 134)], 9, dress))
        b.append(circle(60, 136, 6, skin, sw=3))
        b += potion(60, 144, 0.8)
    return 160, 180, b


def potion(cx, cy, s=1.0):
    """A round flask of green brew centred on (cx, cy)."""
    r = 14 * s
    return [rect(cx - 4 * s, cy - r - 12 * s, 8 * s, 8 * s, PAL["wood_lt"], rx=2, sw=2.5),
            rect(cx - 6 * s, cy - r - 6 * s, 12 * s, 8 * s, "#cfe8f0", rx=1, sw=2.5),
            circle(cx, cy, r, "#cfe8f0"),
            path(f"M{cx - r + 2:g},{cy:g} Q{cx:g},{cy + 5 * s:g} {cx + r - 2:g},{cy:g} A{r - 2:g},{r - 2:g} 0 0 1 {cx - r + 2:g},{cy:g} Z", "#7fe04a", stroke=None),
            circle(cx, cy, r, "none"),
            shade(f"M{cx - r * 0.6:g},{cy - r * 0.2:g} Q{cx - r * 0.5:g},{cy - r * 0.7:g} {cx:g},{cy - r * 0.75:g} Q{cx - r * 0.4:g},{cy - r * 0.5:g} {cx - r * 0.6:g},{cy - r * 0.2:g} Z", "#ffffff", 0.8)]


def shadow(attack):
    body, dark = "#3a2a5a", "#251a3d"
    defs = [radial("sg", "#b05aff", 0.6)]
    b = [f'<ellipse cx="86" cy="90" rx="84" ry="86" fill="url(#sg)"/>']
    # wisp tail touching the ground at the pivot
    b.append(path("M56,120 Q54,160 86,190 Q80,170 96,160 Q104,176 112,168 Q118,140 116,116 Z", dark))
    # cloak body
    b.append(path("M52,130 Q40,80 62,50 Q86,28 110,48 Q132,80 122,132 Q88,146 52,130 Z", body))
    b.append(shade("M110,48 Q132,80 122,132 Q110,136 102,138 Q120,90 100,44 Z"))
    # hood opening and glowing eyes
    b.append(path("M62,66 Q66,44 88,44 Q106,48 106,70 Q100,90 82,90 Q64,88 62,66 Z", "#0f0a1a"))
    b.append(path("M68,66 L80,70 L70,74 Z", "#e8ff5a", sw=2))
    b.append(path("M86,68 L98,64 L96,74 Z", "#e8ff5a", sw=2))
    # hands: gathering a bolt in the attack
    if attack:
        b.append(tube([(66, 92), (42, 88), (28, 80)], 10, body))
        b.append(tube([(96, 96), (60, 104), (34, 96)], 10, dark))
        b.append(circle(26, 86, 14, "#b05aff", sw=3))
        b.append(circle(26, 86, 6, "#f0d8ff", stroke=None))
    else:
        b.append(tube([(64, 96), (50, 112), (48, 124)], 10, body))
        for dx in (-6, 0, 6):
            b.append(line(48 + dx, 126, 46 + dx * 1.4, 136, INK, 3))
    return 170, 190, b, defs


def fluffy(attack):
    wool, wool_dk = "#f0b8d8", "#d890b8"
    b = []
    b.append(tube([(50, 96), (48, 114)], 7, "#6a3a52"))
    b.append(tube([(80, 96), (82, 114)], 7, "#6a3a52"))
    b.append(ellipse(44, 116, 10, 5, "#6a3a52", sw=3))
    b.append(ellipse(84, 116, 10, 5, "#6a3a52", sw=3))
    # puffy outline made of bumps
    puff = ("M24,70 Q14,56 28,46 Q28,28 46,30 Q56,14 72,24 Q90,14 98,32 Q118,34 112,54 "
            "Q124,68 110,80 Q112,100 92,98 Q80,110 64,102 Q46,110 38,96 Q18,94 24,70 Z")
    b.append(path(puff, wool))
    b.append(shade("M110,80 Q112,100 92,98 Q80,110 64,102 Q86,96 96,82 Q106,70 112,54 Q124,68 110,80 Z", "#7a2a5a", 0.2))
    b.append(shade("M30,52 Q32,36 46,34 Q38,44 38,56 Z", "#ffffff", 0.6))
    b.append(path("M60,40 Q64,34 70,40 M84,44 Q88,38 94,44", "none", stroke=wool_dk, sw=3))
    b += angry_eye(46, 60, 8, "#ffffff", brow=True)
    b += angry_eye(70, 58, 8, "#ffffff", brow=True)
    if attack:
        b.append(ellipse(38, 84, 10, 8, "#6a1a3a", sw=3))  # mouth wide open, spitting
        b.append(circle(20, 82, 7, "#e8f8ff", sw=2.5))
    else:
        b.append(path("M40,82 Q50,88 60,82", "none", sw=3))
    return 130, 120, b


KINDS = {"enemy_claw": enemy_claw, "skeleton": skeleton, "kentavr": kentavr, "tree_beast": tree_beast,
         "raven": raven, "werevolf": werevolf, "mud": mud, "witch": witch, "shadow": shadow, "fluffy": fluffy}


# ---------------------------------------------------------------- enemy projectiles

def enemy_projectiles():
    mb = [circle(24, 24, 13, "#7a5a3a"),
          circle(9, 14, 4, "#7a5a3a", sw=2.5), circle(40, 34, 3.5, "#7a5a3a", sw=2.5), circle(38, 10, 3, "#7a5a3a", sw=2),
          shade("M15,20 Q17,13 24,12 Q19,16 18,22 Z", "#ffffff", 0.35),
          shade("M36,26 Q34,34 26,36 Q32,30 33,24 Z", "#000000", 0.25)]
    write("projectiles/mud_ball.svg", svg(48, 48, mb, title="mud's thrown mud ball; pivot = centre"))
    write("projectiles/witch_potion.svg", svg(48, 60, potion(24, 36, 1.2),
                                              title="witch's thrown potion; pivot = centre"))
    defs = [radial("b", "#b05aff", 0.8)]
    sb = ['<ellipse cx="38" cy="22" rx="36" ry="20" fill="url(#b)"/>',
          path("M84,22 Q64,6 40,12 Q52,18 48,22 Q52,26 40,32 Q64,38 84,22 Z", "#5a2a9a", sw=3),
          path("M72,22 Q60,14 46,16 Q52,22 46,28 Q60,30 72,22 Z", "#3a2a5a", stroke=None),
          circle(30, 22, 12, "#7a3fd0"), circle(28, 20, 5, "#f0d8ff", stroke=None)]
    write("projectiles/shadow_bolt.svg", svg(90, 44, sb, defs,
                                             title="shadow's bolt, flies left (trail to the right); pivot = centre of the ball"))
    fs = [path("M20,6 Q34,8 34,22 Q34,36 20,36 Q6,34 6,22 Q8,10 20,6 Z", "#e8f8ff"),
          circle(36, 10, 3, "#e8f8ff", sw=2), circle(40, 28, 2.5, "#e8f8ff", sw=2),
          shade("M12,18 Q14,11 20,10 Q15,14 15,20 Z", "#ffffff", 1.0),
          shade("M30,24 Q28,32 20,33 Q27,28 28,22 Z", "#8ab8d8", 0.6)]
    write("projectiles/fluffy_spit.svg", svg(44, 42, fs, title="fluffy's spit glob, jumps in an arc; pivot = centre"))


# Canvas fixes so that the middle of the feet sits on the bottom centre: (shift right, width).
FRAME = {"enemy_claw": (30, 210), "kentavr": (0, 278), "werevolf": (0, 214), "mud": (6, 152), "witch": (0, 176)}


def main():
    for kind, draw in KINDS.items():
        for attack in (False, True):
            res = draw(attack)
            w, h, body = res[:3]
            defs = res[3] if len(res) > 3 else ()
            if kind in FRAME:
                dx, w = FRAME[kind]
                if dx:
                    body = [group(body, f"translate({dx},0)")]
            pivot = "pivot = centre (flies)" if kind == "raven" else "pivot = bottom centre (feet)"
            pose = "attack pose" if attack else "walking pose"
            name = f"enemies/{kind}{'_attack' if attack else ''}.svg"
            write(name, svg(w, h, body, defs, title=f"{kind}, {pose}; faces left; {pivot}"))
    enemy_projectiles()


if __name__ == "__main__":
    main()
