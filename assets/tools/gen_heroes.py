#!/usr/bin/env python3
"""Writes heroes/<hero>_<level>.svg (6 heroes x 7 weapon levels) and the heroes' projectiles.

Heroes face right and stand with the middle of their feet on the bottom centre of a
240 x 240 canvas (2.4 world units). The weapon level shows the same way on every hero:
0 wood and stone, 1 bigger and leather-bound, 2 iron, 3 steel with gold fittings,
4 a gem, 5 the gem glows, 6 gold with a strong glow. Armour adds up with the level:
1 bracers, 2 shoulder pad, 3 gold buckle and headgear trim, 4 chest plate,
5 cape, 6 gold trims.
"""

from svgkit import (INK, SW, PAL, path, circle, ellipse, rect, poly, line, tube, shade,
                    group, radial, svg, star, write)

W = H = 240

HEROES = {
    "olaf": dict(tunic="#c8473a", pants="#6b4a32", boots="#4a3426", skin=PAL["skin"],
                 cape="#3d6fb6", glow="#8ff3ff", gem=PAL["sapphire"]),
    "odi": dict(tunic="#3f9a7a", pants="#7a5a3a", boots="#4a3426", skin=PAL["skin_tan"],
                cape="#d4a13a", glow="#b8ff8f", gem=PAL["emerald"]),
    "fiona": dict(tunic="#5a9a3a", pants="#5e4a30", boots="#5a3a22", skin=PAL["skin"],
                  cape="#3f7a2e", glow="#fff27f", gem=PAL["emerald"]),
    "morgana": dict(tunic="#7a3fb0", pants="#4e2a73", boots="#2f2240", skin="#f5d5c0",
                    cape="#2f2a5a", glow="#d08bff", gem=PAL["amethyst"]),
    "maximus": dict(tunic="#b8323a", pants="#6b4a32", boots="#5a3a22", skin=PAL["skin"],
                    cape="#8a1f2a", glow="#ffd27f", gem=PAL["ruby"]),
    "boom_boom": dict(tunic="#e07a26", pants="#3f5a8a", boots="#3a2a20", skin=PAL["skin"],
                      cape="#5a3a22", glow="#ffb347", gem=PAL["ruby"]),
}


def metal(level):
    """Fill, shade and light of a weapon's working part at a weapon level."""
    if level <= 1:
        return "#9a9088", "#6e665f", "#bdb5ad"  # rough stone
    if level == 2:
        return PAL["iron"], "#66717a", "#b4bec6"
    if level <= 5:
        return PAL["steel"], PAL["steel_dk"], PAL["steel_lt"]
    return PAL["gold"], PAL["gold_dk"], PAL["gold_lt"]


def handle_colour(level):
    return PAL["gold_dk"] if level == 6 else (PAL["wood"] if level < 3 else PAL["wood_dk"])


def glow(cx, cy, level, gid, r5=26, r6=40):
    """Glow behind a weapon's head from level 5 on."""
    if level < 5:
        return []
    r = r5 if level == 5 else r6
    out = [f'<circle cx="{cx:g}" cy="{cy:g}" r="{r}" fill="url(#{gid})"/>']
    if level == 6:
        for dx, dy, s in ((-r * 0.8, -r * 0.5, 6), (r * 0.7, -r * 0.7, 5), (r * 0.6, r * 0.6, 4)):
            out.append(poly(star(cx + dx, cy + dy, s, s * 0.35, 4, -90), "#ffffff", sw=1.5))
    return out


def gem(cx, cy, r, colour):
    return [poly([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)], colour, sw=2.5),
            shade(f"M{cx - r * 0.5:g},{cy - r * 0.1:g} L{cx:g},{cy - r * 0.6:g} L{cx + r * 0.2:g},{cy - r * 0.3:g} Z",
                  "#ffffff", 0.7)]


# ---------------------------------------------------------------- common body parts

def legs(c, level):
    out = [tube([(110, 196), (106, 224)], 16, shade_of(c["pants"])),
           tube([(132, 196), (137, 224)], 16, c["pants"])]
    out.append(path("M94,238 Q94,218 106,218 L114,218 Q120,226 121,238 Z", c["boots"]))
    out.append(path("M127,238 L127,218 L140,218 Q152,222 158,232 Q159,238 152,238 Z", c["boots"]))
    if level >= 1:  # boot cuffs
        out.append(rect(125, 214, 18, 7, PAL["leather"], rx=2, sw=3))
    if level >= 4:  # greave on the front shin
        g = PAL["gold"] if level == 6 else PAL["steel"]
        out.append(path("M128,198 L144,198 L143,216 L129,216 Z", g, sw=3))
    return out


def shade_of(colour):
    """A darker version of a hex colour for parts turned away from the light."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * 0.72), int(g * 0.72), int(b * 0.72))


def torso(c, level, robe=False):
    out = []
    if robe:
        out.append(path("M98,148 Q88,196 82,236 L164,236 Q154,196 146,148 Q122,136 98,148 Z", c["tunic"]))
        out.append(shade("M146,148 Q154,196 164,236 L136,236 Q140,190 134,146 Z"))
        out.append(path("M82,236 L164,236 L163,228 Q122,222 84,228 Z", shade_of(c["tunic"]), sw=3))
    else:
        out.append(path("M96,150 Q92,190 98,210 L146,210 Q152,190 146,150 Q121,138 96,150 Z", c["tunic"]))
        out.append(shade("M146,150 Q152,190 146,210 L130,210 Q138,180 134,146 Z"))
    buckle = PAL["gold"] if level >= 3 else PAL["iron"]
    out.append(rect(95, 184, 53, 10, PAL["leather_dk"], rx=2, sw=3))
    out.append(rect(116, 182, 12, 14, buckle, rx=2, sw=3))
    if level >= 4 and not robe:  # chest plate
        plate = PAL["gold"] if level == 6 else PAL["steel"]
        out.append(path("M102,152 Q121,144 142,152 L140,180 Q121,186 104,180 Z", plate, sw=3))
        out.append(shade("M104,156 Q110,150 120,149 L118,176 L106,174 Z", "#ffffff", 0.45))
    if level >= 4 and robe:  # gold collar with a gem
        out.append(path("M104,150 Q122,166 142,150 L138,146 Q122,156 108,146 Z", PAL["gold"], sw=3))
    if level == 6:
        out += gem(122, 166 if not robe else 158, 6, c["gem"])
    return out


def cape(c, level):
    if level < 5:
        return []
    tail = 228 if level == 6 else 212
    out = [path(f"M100,146 Q72,180 66,{tail} Q90,{tail - 6} 104,{tail + 4} L118,150 Z", c["cape"])]
    if level == 6:
        out.append(path(f"M66,{tail} Q90,{tail - 6} 104,{tail + 4}", "none", stroke=PAL["gold"], sw=3))
    return out


def arm(points, sleeve, skin, level, hand=True):
    out = [tube(points, 14, sleeve)]
    if level >= 1:  # bracer just above the hand
        (x1, y1), (x2, y2) = points[-2], points[-1]
        bx, by = x1 + (x2 - x1) * 0.55, y1 + (y2 - y1) * 0.55
        col = PAL["gold"] if level == 6 else PAL["leather"]
        out.append(tube([(bx, by), (x1 + (x2 - x1) * 0.85, y1 + (y2 - y1) * 0.85)], 16, col))
    if hand:
        out.append(circle(points[-1][0], points[-1][1], 8.5, skin))
    return out


def shoulder_pad(level, x=138, y=154):
    if level < 2:
        return []
    col = PAL["gold"] if level == 6 else (PAL["iron"] if level < 4 else PAL["steel"])
    return [path(f"M{x - 13},{y + 4} Q{x - 12},{y - 13} {x + 2},{y - 12} Q{x + 15},{y - 8} {x + 14},{y + 6} Z", col, sw=3),
            shade(f"M{x - 9},{y} Q{x - 8},{y - 8} {x},{y - 8} L{x - 2},{y + 2} Z", "#ffffff", 0.5)]


def face(c, eye_y=106, mouth=True):
    out = [circle(124, 112, 31, c["skin"]),
           shade("M155,112 A31,31 0 0 1 124,143 Q150,136 155,112 Z"),
           ellipse(112, 116, 6, 8, c["skin"], sw=3),
           ellipse(140, eye_y, 5, 6.5, "#ffffff", sw=2.5),
           circle(142, eye_y + 1, 3, INK, stroke=None),
           circle(155, 117, 6, c["skin"], sw=3)]
    if mouth:
        out.append(path("M138,129 Q145,133 150,127", "none", sw=3))
    return out


# ---------------------------------------------------------------- weapons

def axe(level, gid):
    """Olaf's throwing axe in local coordinates: the handle runs along y, the blade faces +x."""
    f, s, l = metal(level)
    out = [tube([(0, 36), (0, -40)], 7, handle_colour(level))]
    if level >= 1:
        out.append(tube([(0, 22), (0, 34)], 9, PAL["leather"]))
    out += glow(10, -30, level, gid)
    out.append(path("M-2,-42 L18,-50 Q32,-30 18,-10 L-2,-18 Z", f))
    out.append(shade("M6,-40 L18,-46 Q26,-34 22,-24 L6,-28 Z", "#ffffff", 0.35))
    out.append(shade("M22,-22 Q28,-14 18,-10 L6,-16 Z", "#000000", 0.2))
    if level >= 4:  # second bit
        out.append(path("M-2,-42 L-16,-48 Q-26,-30 -16,-12 L-2,-18 Z", f))
    if level >= 3:
        out.append(rect(-5, -44, 10, 28, PAL["gold"], rx=2, sw=3))
    if level >= 4:
        out += gem(0, -30, 6, PAL["sapphire"])
    if level >= 5:
        out.append(path("M12,-40 L16,-32 L11,-26 L15,-18", "none", stroke=PAL["glow"], sw=2.5))
    return out


def olaf(level):
    c = HEROES["olaf"]
    s = 0.85 + 0.06 * level
    defs = [radial("g", c["glow"], 0.85)]
    body = cape(c, level)
    # raised throwing axe and the arm behind the body
    body.append(group(axe(level, "g"), f"translate(80,92) rotate(-18) scale({s:.2f})", "throwing axe"))
    body += arm([(104, 152), (86, 130), (82, 104)], shade_of(c["tunic"]), c["skin"], level)
    body += legs(c, level)
    body += torso(c, level)
    # fur collar
    body.append(path("M96,152 Q100,138 122,138 Q146,138 148,152 Q122,160 96,152 Z", "#d8c3a0", sw=3))
    # head: face, beard and helmet
    body += face(c, mouth=False)
    body.append(path("M100,116 Q104,150 126,156 Q150,152 158,124 Q148,132 134,128 Q118,132 100,116 Z", "#e0782f"))
    body.append(path("M118,142 L122,156 M132,140 L134,154", "none", stroke="#b45a1f", sw=3))
    body.append(path("M134,128 Q146,120 156,126", "none", stroke="#b45a1f", sw=4))
    hel, hel_sh, hel_lt = (PAL["leather"], PAL["leather_dk"], "#b07a50") if level < 2 else metal(max(level, 3) if level >= 3 else 2)
    horn = "#efe4cf" if level < 6 else PAL["gold_lt"]
    hl = 1.0 + 0.12 * max(0, level - 3)
    body.append(path(f"M102,96 Q88,{92 - 14 * hl:.0f} {92 - 6 * hl:.0f},{70 - 16 * hl:.0f} Q98,86 110,90 Z", horn, sw=3))
    body.append(path(f"M146,96 Q160,{92 - 14 * hl:.0f} {156 + 6 * hl:.0f},{70 - 16 * hl:.0f} Q150,86 138,90 Z", horn, sw=3))
    body.append(path("M92,104 Q92,76 124,74 Q156,76 156,104 Z", hel))
    body.append(shade("M100,98 Q102,82 120,80 L118,96 Z", "#ffffff", 0.35))
    if level >= 3:
        body.append(rect(90, 98, 68, 8, PAL["gold"], rx=3, sw=3))
        body.append(path("M140,104 L146,104 L145,122 L141,122 Z", PAL["gold"], sw=2.5))  # nose guard
    if level == 6:
        body += gem(124, 88, 7, c["gem"])
    # front arm with a hand axe at the hip
    body.append(group(axe(max(level - 1, 0), "g")[:4] if level < 5 else axe(level - 1, "g")[:4],
                      "translate(166,196) rotate(160) scale(0.6)", "hand axe"))
    body += arm([(138, 156), (150, 178), (164, 188)], c["tunic"], c["skin"], level)
    body += shoulder_pad(level)
    return defs, body


def sling(level, gid):
    """Odi's sling: cords from the hand (0,0) to a pouch with the stone at the top left."""
    cord = PAL["gold"] if level == 6 else (PAL["leather_dk"] if level >= 1 else "#c9a36a")
    out = [path("M0,0 Q-6,-30 -22,-46", "none", stroke=INK, sw=6), path("M0,0 Q-6,-30 -22,-46", "none", stroke=cord, sw=3),
           path("M0,0 Q-24,-18 -34,-38", "none", stroke=INK, sw=6), path("M0,0 Q-24,-18 -34,-38", "none", stroke=cord, sw=3)]
    out += glow(-30, -48, level, gid, 22, 34)
    r = 9 + level * 0.8
    stone = {0: "#9a9088", 1: "#9a9088", 2: "#8f9aa3", 3: "#8f9aa3"}.get(level, "#5a7ab0" if level < 6 else PAL["gold"])
    out.append(circle(-30, -48, r, stone))
    out.append(shade(f"M{-30 - r * 0.6:.1f},{-48 - r * 0.1:.1f} Q{-30 - r * 0.5:.1f},{-48 - r * 0.7:.1f} {-30 + r * 0.1:.1f},{-48 - r * 0.7:.1f} Z", "#ffffff", 0.5))
    if level >= 4:
        out.append(path(f"M-34,-52 L-28,-46 L-33,-42", "none", stroke=PAL["glow"] if level < 6 else "#ffffff", sw=2.5))
    pouch = PAL["leather"] if level < 3 else (PAL["gold"] if level == 6 else PAL["leather_dk"])
    out.append(path("M-40,-36 Q-36,-28 -26,-30 Q-18,-34 -18,-44 Q-30,-34 -40,-36 Z", pouch, sw=3))
    # the whirl of the sling, so it reads as a sling and not a club
    out.append(path("M-62,-30 A40,40 0 0 1 -4,-80", "none", stroke="#ffffff", sw=5, extra='opacity="0.85"'))
    out.append(path("M-50,-14 A40,40 0 0 1 -62,-40", "none", stroke="#ffffff", sw=3, extra='opacity="0.6"'))
    return out


def odi(level):
    c = HEROES["odi"]
    defs = [radial("g", c["glow"], 0.85)]
    body = cape(c, level)
    body.append(group(sling(level, "g"), "translate(92,92)", "sling"))
    body += arm([(104, 152), (88, 124), (92, 96)], shade_of(c["tunic"]), c["skin"], level)
    body += legs(c, level)
    # stone bag on the hip
    bag = PAL["leather"] if level < 6 else PAL["gold"]
    body.append(path("M88,178 Q84,204 98,206 Q110,204 108,180 Z", bag, sw=3))
    body += torso(c, level)
    body.append(path("M98,150 L146,196", "none", stroke=INK, sw=8))  # shoulder strap
    body.append(path("M98,150 L146,196", "none", stroke=PAL["leather_dk"], sw=4))
    body += face(c)
    # dark hair and headband with feathers (more with the level)
    body.append(path("M94,118 Q88,80 124,78 Q152,78 156,98 Q136,90 120,98 Q104,100 100,122 Z", "#2f2420"))
    band = PAL["gold"] if level >= 6 else ("#c8473a" if level < 3 else "#d4a13a")
    body.append(path("M94,98 Q124,84 156,96 L155,104 Q124,92 95,106 Z", band, sw=3))
    for i in range(1 + min(level, 4) // 2):
        a = -30 - i * 16
        body.append(group([path("M0,0 Q-6,-22 0,-38 Q8,-20 0,0 Z", "#f4f1e6" if i % 2 == 0 else "#c8473a", sw=2.5),
                           line(0, 0, 0, -34, INK, 1.5)], f"translate(98,98) rotate({a})"))
    if level == 6:
        body += gem(124, 92, 6, c["gem"])
    body += arm([(138, 156), (156, 168), (170, 160)], c["tunic"], c["skin"], level)
    body += shoulder_pad(level)
    return defs, body


def bow(level, gid):
    f, s, l = metal(level)
    limb = PAL["gold"] if level == 6 else (PAL["wood"] if level < 3 else PAL["wood_dk"])
    top, bot = (178, 84 - level * 2), (178, 208 + level * 2)
    curve = 210 + level * 2
    d = f"M{top[0]},{top[1]} Q{curve},146 {bot[0]},{bot[1]}"
    if level >= 1:  # recurve tips
        d = f"M{top[0] - 8},{top[1] - 4} Q{top[0] + 2},{top[1] - 2} {top[0]},{top[1]} Q{curve},146 {bot[0]},{bot[1]} Q{bot[0] + 2},{bot[1] + 2} {bot[0] - 8},{bot[1] + 4}"
    out = glow(194, 146, level, gid, 34, 52)
    out.append(line(top[0], top[1], 150, 146, "#f4f1e6" if level < 5 else "#fffbd0", 2.5))
    out.append(line(150, 146, bot[0], bot[1], "#f4f1e6" if level < 5 else "#fffbd0", 2.5))
    out.append(path(d, "none", stroke=INK, sw=12))
    out.append(path(d, "none", stroke=limb, sw=6))
    if level >= 2:  # metal tips
        out.append(circle(top[0], top[1], 4.5, f, sw=2.5))
        out.append(circle(bot[0], bot[1], 4.5, f, sw=2.5))
    out.append(rect(190 + level, 136, 12, 20, PAL["leather"] if level < 3 else PAL["gold"], rx=3, sw=3))
    if level >= 4:
        out += gem(196 + level, 146, 6, PAL["emerald"])
    return out


def arrow_parts(x0, x1, y, level):
    f, s, l = metal(level)
    out = [line(x0, y, x1 - 8, y, INK, 7), line(x0, y, x1 - 8, y, PAL["wood_lt"], 3)]
    out.append(poly([(x1 + 8, y), (x1 - 10, y - 7), (x1 - 6, y), (x1 - 10, y + 7)], f, sw=2.5))
    out.append(poly([(x0, y), (x0 + 14, y), (x0 + 10, y - 8), (x0 - 4, y - 8)], "#e8e2d4", sw=2))
    out.append(poly([(x0, y), (x0 + 14, y), (x0 + 10, y + 8), (x0 - 4, y + 8)], "#c8473a", sw=2))
    return out


def fiona(level):
    c = HEROES["fiona"]
    defs = [radial("g", c["glow"], 0.7)]
    body = cape(c, level)
    # quiver on the back, more arrows with the level
    q = PAL["leather"] if level < 6 else PAL["gold"]
    for i in range(2 + level // 2):
        body.append(line(88 + i * 5, 150, 80 + i * 5, 118 - (i % 2) * 4, INK, 3))
        body.append(poly([(80 + i * 5, 112 - (i % 2) * 4), (76 + i * 5, 124 - (i % 2) * 4), (85 + i * 5, 124 - (i % 2) * 4)], "#e8e2d4", sw=2))
    body.append(path("M84,124 L98,122 L104,178 L90,180 Z", q, sw=3))
    # ponytail behind
    body.append(path("M100,104 Q72,112 76,150 Q84,140 96,132 Z", "#b8502a"))
    body += legs(c, level)
    body += torso(c, level)
    body += face(c)
    # hair and hood
    if level >= 3:
        hood = c["cape"] if level < 6 else "#2f6a24"
        body.append(path("M90,124 Q84,74 124,72 Q160,74 160,104 Q144,84 118,92 Q100,102 100,128 Z", hood))
        if level == 6:
            body.append(path("M98,98 Q124,82 156,96", "none", stroke=PAL["gold"], sw=4))
            body += gem(128, 88, 6, c["gem"])
    else:
        body.append(path("M92,120 Q86,78 124,78 Q156,78 158,100 Q140,90 120,98 Q104,102 100,124 Z", "#b8502a"))
        body.append(path("M96,96 Q124,82 156,94", "none", stroke="#3f7a2e", sw=5))
    body += bow(level, "g")
    body += arrow_parts(140, 206 + level, 146, level)
    # drawing arm in front of the chest, bow arm straight out
    body += arm([(106, 152), (122, 156), (146, 146)], shade_of(c["tunic"]), c["skin"], level)
    body += arm([(138, 154), (160, 150), (184, 146)], c["tunic"], c["skin"], level)
    body += shoulder_pad(level)
    return defs, body


def orb(cx, cy, r, colour, level, gid=None):
    out = []
    if gid:
        out.append(f'<circle cx="{cx:g}" cy="{cy:g}" r="{r * (2.0 + 0.25 * level):g}" fill="url(#{gid})"/>')
    out.append(circle(cx, cy, r, colour))
    out.append(path(f"M{cx - r * 0.6:g},{cy:g} Q{cx - r * 0.2:g},{cy - r * 0.7:g} {cx + r * 0.5:g},{cy - r * 0.4:g}", "none", stroke="#ffffff", sw=2.5))
    out.append(circle(cx - r * 0.35, cy - r * 0.4, r * 0.22, "#ffffff", stroke=None))
    return out


def staff(level, gid):
    f, s, l = metal(level)
    shaft = PAL["gold_dk"] if level == 6 else ("#6a4a3a" if level < 3 else "#3f2f4f")
    top = 76 - level * 3
    out = glow(86, top - 10, level, gid, 30, 44)
    out.append(tube([(90, 236), (87, 150), (86, top)], 7, shaft))
    if level == 0:  # a plain knot
        out.append(circle(86, top - 4, 8, "#6a4a3a"))
    else:
        out.append(path(f"M76,{top + 6} Q72,{top - 14} 86,{top - 26} Q100,{top - 14} 96,{top + 6} Z", f, sw=3))
        crystal = "#b98be8" if level < 4 else c_gem("morgana")
        size = 7 + level * 1.2
        out += gem(86, top - 10, size, crystal)
    if level >= 3:
        out.append(rect(80, top + 12, 12, 7, PAL["gold"], rx=2, sw=2.5))
    return out


def c_gem(hero):
    return HEROES[hero]["gem"]


def morgana(level):
    c = HEROES["morgana"]
    defs = [radial("g", c["glow"], 0.85), radial("o", c["glow"], 0.6)]
    body = cape(c, level)
    # long dark hair behind
    body.append(path("M96,100 Q78,140 88,176 Q100,168 108,150 Q104,126 110,106 Z", "#2a2038"))
    body += staff(level, "g")
    body += arm([(104, 152), (96, 176), (88, 168)], shade_of(c["tunic"]), c["skin"], level)
    body += torso(c, level, robe=True)
    body += face(c)
    body.append(path("M154,102 Q146,94 134,98", "none", sw=2.5))  # brow
    # pointed hat: taller and richer with the level
    hat = "#3f2a66"
    tip_y = 28 - level * 2
    body.append(path(f"M100,92 Q112,60 {138 - level},{tip_y} Q{150 + level},{tip_y - 6} 160,{tip_y + 6} Q140,{tip_y + 8} 134,60 Q140,76 150,90 Z", hat))
    body.append(path("M84,96 Q124,80 166,94 Q124,104 84,96 Z", hat))
    band = PAL["gold"] if level >= 3 else "#9a4fd6"
    body.append(path("M102,92 Q126,84 150,90 L150,96 Q126,90 102,98 Z", band, sw=2.5))
    body.append(poly(star(126, 70, 7, 3, 5), PAL["gold_lt"], sw=2))
    if level == 6:
        body += gem(126, 92, 6, PAL["ruby"])
    # front hand with the orb she throws
    body += arm([(138, 154), (156, 162), (168, 148)], c["tunic"], c["skin"], level)
    body += orb(172, 124, 12 + level * 0.6, "#b06bff", level, "o")
    return defs, body


def spear_parts(x0, y0, x1, y1, level, gid):
    """A spear from butt (x0,y0) to tip (x1,y1) drawn along +x after rotation."""
    import math
    f, s, l = metal(level)
    ln = math.hypot(x1 - x0, y1 - y0)
    ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
    head = 26 + level * 2
    parts = [tube([(0, 0), (ln - head, 0)], 6, handle_colour(level))]
    parts += glow(ln - head * 0.5, 0, level, gid, 22, 34)
    parts.append(path(f"M{ln - head},-{6 + level * 0.6:.1f} L{ln},0 L{ln - head},{6 + level * 0.6:.1f} Q{ln - head - 6},0 {ln - head},-{6 + level * 0.6:.1f} Z", f))
    parts.append(shade(f"M{ln - head + 2},-3 L{ln - 6},-1 L{ln - head + 2},-{4 + level * 0.6:.1f} Z", "#ffffff", 0.5))
    if level >= 1:
        parts.append(tube([(ln - head - 14, 0), (ln - head - 4, 0)], 8, PAL["leather"] if level < 3 else PAL["gold"]))
    if level >= 4:
        parts += gem(ln - head - 9, 0, 5, PAL["ruby"])
    return group(parts, f"translate({x0},{y0}) rotate({ang:.1f})", "spear")


def maximus(level):
    c = HEROES["maximus"]
    defs = [radial("g", c["glow"], 0.85)]
    body = cape(c, level)
    body.append(spear_parts(40, 150, 212 + level * 2, 66 - level, level, "g"))
    body += arm([(104, 152), (88, 128), (98, 108)], shade_of(c["tunic"]), c["skin"], level)
    body += legs(c, level)
    # leather skirt strips
    for x in (100, 112, 124, 136):
        body.append(rect(x, 194, 11, 18, PAL["leather"], rx=2, sw=3))
    body += torso(c, level)
    body += face(c)
    # helmet with a crest
    f, s, l = (PAL["leather"], PAL["leather_dk"], "#b07a50") if level < 2 else metal(max(level, 3) if level >= 3 else 2)
    crest = "#c8323a" if level < 6 else PAL["gold_lt"]
    if level >= 3:
        body.append(path("M96,82 Q100,42 134,46 Q154,48 152,70 Q130,56 110,70 Z", crest))
    body.append(path("M92,108 Q90,74 124,72 Q158,74 158,102 L146,104 L144,92 L104,98 L104,116 Z", f))
    body.append(shade("M100,96 Q102,80 120,78 L118,92 Z", "#ffffff", 0.4))
    if level >= 3:
        body.append(rect(104, 90, 46, 7, PAL["gold"], rx=3, sw=2.5))
    if level == 6:
        body += gem(126, 82, 6, c["gem"])
    # shield on the front arm
    body += arm([(138, 156), (150, 176), (162, 176)], c["tunic"], c["skin"], level)
    rim = PAL["gold"] if level >= 3 else (PAL["iron"] if level >= 2 else PAL["wood_dk"])
    face_col = "#2f5fb0" if level < 6 else "#b8323a"
    sr = 26 + level * 1.2
    body.append(circle(166, 182, sr, rim))
    body.append(circle(166, 182, sr - 6, face_col, sw=3))
    body.append(shade(f"M{166 - sr + 8:.1f},182 A{sr - 8:.1f},{sr - 8:.1f} 0 0 1 166,{182 - sr + 8:.1f} L166,182 Z", "#ffffff", 0.3))
    body.append(circle(166, 182, 7, metal(level)[0], sw=3))
    if level >= 4:
        body += gem(166, 182, 6, c["gem"])
    body += shoulder_pad(level, 132, 154)
    return defs, body


def bomb(cx, cy, r, level, gid=None, fuse=True):
    body_col = "#2f3340" if level < 6 else PAL["gold"]
    out = []
    if gid:
        out += glow(cx, cy, level, gid, r * 1.8, r * 2.4)
    out.append(circle(cx, cy, r, body_col))
    out.append(shade(f"M{cx - r * 0.7:g},{cy - r * 0.2:g} Q{cx - r * 0.6:g},{cy - r * 0.75:g} {cx - r * 0.05:g},{cy - r * 0.8:g} Q{cx - r * 0.5:g},{cy - r * 0.5:g} {cx - r * 0.7:g},{cy - r * 0.2:g} Z", "#ffffff", 0.55))
    if level >= 2:
        band = PAL["gold"] if level >= 3 else PAL["iron"]
        out.append(path(f"M{cx - r:g},{cy:g} Q{cx:g},{cy + r * 0.35:g} {cx + r:g},{cy:g}", "none", stroke=INK, sw=8))
        out.append(path(f"M{cx - r:g},{cy:g} Q{cx:g},{cy + r * 0.35:g} {cx + r:g},{cy:g}", "none", stroke=band, sw=4))
    if level >= 4:
        out += gem(cx + r * 0.1, cy + r * 0.45, r * 0.28, PAL["ruby"])
    out.append(group([rect(-r * 0.25, -r * 0.2, r * 0.5, r * 0.4, PAL["iron"], rx=2, sw=3)],
                     f"translate({cx + r * 0.6:g},{cy - r * 0.85:g}) rotate(35)"))
    if fuse:
        fx, fy = cx + r * 0.75, cy - r * 1.05
        out.append(path(f"M{fx:g},{fy:g} Q{fx + 8:g},{fy - 12:g} {fx + 2:g},{fy - 20:g}", "none", stroke="#c9a36a", sw=3.5))
        out.append(poly(star(fx + 2, fy - 22, 8 + level, 3.5, 6, -90), "#ffcf3a", sw=2))
        out.append(circle(fx + 2, fy - 22, 3, "#ffffff", stroke=None))
    return out


def boom_boom(level):
    c = HEROES["boom_boom"]
    defs = [radial("g", c["glow"], 0.85)]
    body = cape(c, level)
    body += bomb(78, 80, 15 + level * 1.3, level, "g")
    body += arm([(104, 152), (84, 128), (84, 102)], shade_of(c["tunic"]), c["skin"], level)
    body += legs(c, level)
    # round overalls body
    body.append(path("M92,154 Q84,200 100,212 L144,212 Q158,200 150,154 Q121,140 92,154 Z", c["tunic"]))
    body.append(shade("M150,154 Q158,200 144,212 L132,212 Q144,180 138,150 Z"))
    body.append(path("M102,170 L140,170 L142,206 L100,206 Z", c["pants"], sw=3))
    body.append(circle(108, 176, 3, PAL["gold"], sw=1.5))
    body.append(circle(134, 176, 3, PAL["gold"], sw=1.5))
    if level >= 4:
        plate = PAL["gold"] if level == 6 else PAL["steel"]
        body.append(path("M104,150 Q121,144 140,150 L138,168 L106,168 Z", plate, sw=3))
    if level == 6:
        body += gem(122, 158, 6, c["gem"])
    # bandolier of small bombs, one more every two levels
    body.append(path("M96,152 L146,200", "none", stroke=INK, sw=10))
    body.append(path("M96,152 L146,200", "none", stroke=PAL["leather_dk"], sw=6))
    for i in range(1 + (level + 1) // 2):
        t = 0.2 + i * 0.2
        body += bomb(96 + 50 * t, 152 + 48 * t, 6, min(level, 5), None, fuse=False)
    body += face(c, mouth=False)
    # soot smudge, big moustache, goggles
    body.append(shade("M100,128 Q110,140 124,138 Q114,130 106,120 Z", "#000000", 0.15))
    body.append(path("M132,126 Q146,116 160,126 Q156,134 146,130 Q140,136 130,132 Z", "#6a3a22"))
    body.append(path("M96,96 Q124,70 154,92 Q126,86 96,96 Z", "#6a3a22", sw=3))
    strap = PAL["leather_dk"]
    body.append(path("M94,100 Q124,86 158,96", "none", stroke=INK, sw=9))
    body.append(path("M94,100 Q124,86 158,96", "none", stroke=strap, sw=5))
    rim = PAL["gold"] if level >= 3 else PAL["iron"]
    body.append(circle(132, 92, 9, rim, sw=3))
    body.append(circle(132, 92, 5, "#8fd6ff" if level < 5 else "#ffe47a", sw=2))
    body.append(circle(150, 94, 8, rim, sw=3))
    body.append(circle(150, 94, 4.5, "#8fd6ff" if level < 5 else "#ffe47a", sw=2))
    body += arm([(140, 158), (156, 176), (168, 170)], c["tunic"], c["skin"], level)
    body += shoulder_pad(level, 140, 156)
    return defs, body


DRAW = {"olaf": olaf, "odi": odi, "fiona": fiona, "morgana": morgana,
        "maximus": maximus, "boom_boom": boom_boom}


# ---------------------------------------------------------------- projectiles

def projectiles():
    # Olaf: a spinning axe; its centre of mass is the canvas centre.
    write("projectiles/olaf.svg", svg(100, 100, [group(axe(3, "none"), "translate(46,58) scale(0.9)")],
                                      title="Olaf's throwing axe, spins in flight; pivot = centre"))
    # Odi: a round sling stone, flies without turning.
    stone = [circle(25, 25, 15, "#8f9aa3"),
             shade("M14,22 Q16,12 26,11 Q18,16 14,22 Z", "#ffffff", 0.6),
             shade("M38,28 Q34,38 24,40 Q34,32 36,24 Z", "#000000", 0.25),
             path("M20,28 L26,24 L30,30", "none", stroke="#5a646c", sw=2)]
    write("projectiles/odi.svg", svg(50, 50, stone, title="Odi's sling stone; pivot = centre"))
    # Fiona: an arrow pointing +x; it turns its nose along its flight.
    write("projectiles/fiona.svg", svg(110, 24, arrow_parts(8, 94, 12, 3),
                                       title="Fiona's arrow, nose to +x; pivot = centre"))
    # Morgana: a magic orb with a swirl so that its spin can be seen.
    defs = [radial("o", "#d08bff", 0.7)]
    o = [f'<circle cx="40" cy="40" r="38" fill="url(#o)"/>', circle(40, 40, 17, "#b06bff"),
         path("M28,44 Q30,26 46,28 Q56,32 52,44", "none", stroke="#ffffff", sw=3),
         path("M52,36 Q50,54 34,52", "none", stroke="#e6c8ff", sw=2.5),
         circle(34, 33, 4, "#ffffff", stroke=None)]
    write("projectiles/morgana.svg", svg(80, 80, o, defs, title="Morgana's magic orb, spins; pivot = centre"))
    # Maximus: a javelin pointing +x; it turns its nose along its flight.
    write("projectiles/maximus.svg", svg(160, 30, [spear_parts(8, 15, 152, 15, 3, "none")],
                                         title="Maximus's javelin, nose to +x; pivot = centre"))
    # BOOM-BOOM: a bomb with a lit fuse; it spins.
    write("projectiles/boom_boom.svg", svg(110, 110, bomb(55, 55, 20, 1, None),
                                           title="BOOM-BOOM's bomb, spins; pivot = centre"))


def king_with_treasure():
    """The little king who hurries to the right across the battle with his treasure chest."""
    c = dict(tunic="#3d6fb6", pants="#5a3a22", boots="#3a2a20", skin=PAL["skin"])
    b = [path("M100,146 Q70,180 66,228 Q96,222 118,232 L118,150 Z", "#b8323a"),  # cape
         path("M66,228 Q96,222 118,232", "none", stroke="#f4f1e6", sw=6)]
    b += legs(c, 0)
    b += torso(c, 3)
    b += face(c)
    b.append(path("M100,128 Q104,150 124,152 Q146,150 152,130 Q140,138 124,136 Q110,136 100,128 Z", "#f4f1e6"))  # white beard
    b.append(path("M98,92 L96,62 L110,78 L124,56 L138,78 L152,62 L150,92 Z", PAL["gold"]))
    b.append(rect(96, 86, 56, 10, PAL["gold_dk"], rx=3, sw=3))
    b += gem(124, 78, 5, PAL["ruby"])
    # the chest, held out in front
    b += arm([(106, 156), (130, 172), (150, 172)], shade_of(c["tunic"]), c["skin"], 0, hand=False)
    b.append(rect(142, 150, 66, 44, PAL["wood"], rx=4))
    b.append(path("M142,160 Q175,134 208,160 Z", PAL["wood_dk"]))
    b.append(rect(140, 158, 70, 8, PAL["gold"], rx=2, sw=3))
    b.append(rect(170, 162, 10, 14, PAL["gold"], rx=2, sw=2.5))
    for x, y in ((150, 146), (160, 140), (196, 144), (186, 138)):
        b.append(circle(x, y, 6, PAL["gold_lt"], sw=2.5))
    b.append(poly(star(176, 130, 7, 3, 4), "#ffffff", sw=1.5))
    b += arm([(136, 156), (148, 178), (160, 184)], c["tunic"], c["skin"], 0)
    return svg(240, 240, b, title="the king carrying his treasure to the right; pivot = bottom centre (feet)")


def main():
    write("props/king_with_treasure.svg", king_with_treasure())
    for hero, draw in DRAW.items():
        for level in range(7):
            defs, body = draw(level)
            write(f"heroes/{hero}_{level}.svg",
                  svg(W, H, body, defs, title=f"{hero} at weapon level {level}; faces right; pivot = bottom centre (feet)"))
    projectiles()


if __name__ == "__main__":
    main()
