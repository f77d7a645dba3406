"""Small helpers shared by the art generators.

The generators write plain, hand-readable SVG that the game's SVG loader can
rasterise: only shapes, groups with transforms and gradients in <defs>.
Every world picture uses the same scale (100 SVG units per world unit) so one
outline width (SW) reads the same on every sprite.
"""

import os

INK = "#2a1e17"  # the one outline colour
SW = 4  # outline width in SVG units (0.04 world units, about 3 px at 720p)
PX_PER_UNIT = 0.72  # 720p pixels per SVG unit: 100 units = 1 world unit = 72 px

PAL = {
    "skin": "#f2c29b", "skin_sh": "#d99a74", "skin_tan": "#c98e62",
    "wood": "#a8693a", "wood_dk": "#7a4526", "wood_lt": "#c98a50",
    "stone": "#9aa0a8", "stone_dk": "#6d737c", "stone_lt": "#c3c8cf",
    "iron": "#8f9aa3", "steel": "#c4d0d8", "steel_lt": "#eef4f7", "steel_dk": "#7f8d98",
    "gold": "#f2c230", "gold_dk": "#c98f1c", "gold_lt": "#ffe47a",
    "leather": "#8a5a36", "leather_dk": "#5e3b22",
    "ruby": "#e0343f", "sapphire": "#3f8fe0", "emerald": "#3fc46a", "amethyst": "#9a4fd6",
    "glow": "#8ff3ff", "white": "#ffffff", "eye": "#2a1e17",
}


def _attrs(fill, stroke=INK, sw=SW, extra=""):
    s = f'fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'
    if extra:
        s += " " + extra
    return s


def path(d, fill, stroke=INK, sw=SW, extra=""):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=SW, extra=""):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" {_attrs(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=SW, extra=""):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" {_attrs(fill, stroke, sw, extra)}/>'


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=SW, extra=""):
    r = f' rx="{rx:g}"' if rx else ""
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}"{r} {_attrs(fill, stroke, sw, extra)}/>'


def poly(points, fill, stroke=INK, sw=SW, extra=""):
    pts = " ".join(f"{x:g},{y:g}" for x, y in points)
    return f'<polygon points="{pts}" {_attrs(fill, stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=SW, extra=""):
    return (f'<line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" stroke="{stroke}" '
            f'stroke-width="{sw:g}" stroke-linecap="round"{(" " + extra) if extra else ""}/>')


def tube(points, width, fill):
    """An outlined limb or handle: a wide ink stroke under a narrower coloured one."""
    pts = " ".join(f"{x:g},{y:g}" for x, y in points)
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<polyline points="{pts}" {common} stroke="{INK}" stroke-width="{width + 2 * SW:g}"/>'
            f'<polyline points="{pts}" {common} stroke="{fill}" stroke-width="{width:g}"/>')


def shade(d, color="#000000", opacity=0.18):
    """Flat shadow or highlight shape, no outline (light comes from the upper left)."""
    return f'<path d="{d}" fill="{color}" fill-opacity="{opacity:g}"/>'


def group(body, transform=None, comment=None):
    head = f"<!-- {comment} -->\n" if comment else ""
    t = f' transform="{transform}"' if transform else ""
    inner = "\n".join("  " + ln for ln in "\n".join(body).split("\n"))
    return f"{head}<g{t}>\n{inner}\n</g>"


def radial(gid, color, inner_opacity=0.8, outer_opacity=0.0, mid=None):
    stops = f'<stop offset="0" stop-color="{color}" stop-opacity="{inner_opacity:g}"/>'
    if mid:
        stops += f'<stop offset="{mid[0]:g}" stop-color="{color}" stop-opacity="{mid[1]:g}"/>'
    stops += f'<stop offset="1" stop-color="{color}" stop-opacity="{outer_opacity:g}"/>'
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{stops}</radialGradient>'


def linear(gid, stops, vertical=True):
    # the loader reads bare numbers as user units, so bounding-box values need "%"
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    s = "".join(f'<stop offset="{o:g}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def svg(vw, vh, body, defs=(), title=None, px_w=None, px_h=None):
    """Whole document; width/height default to the 720p pixel size of the viewBox."""
    w = px_w if px_w is not None else round(vw * PX_PER_UNIT)
    h = px_h if px_h is not None else round(vh * PX_PER_UNIT)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {vw:g} {vh:g}" width="{w}" height="{h}">']
    if title:
        out.append(f"<!-- {title} -->")
    if defs:
        out.append("<defs>")
        out.extend("  " + d for d in defs)
        out.append("</defs>")
    out.extend(body)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return pts


def write(rel, text):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    p = os.path.join(root, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as f:
        f.write(text)
