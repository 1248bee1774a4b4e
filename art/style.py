"""Shared look of Meowdrobe art: palette, outline and small SVG builders.

Every picture is drawn in SVG with soft dark-brown outlines of one width,
round joins and flat fills with one soft highlight, so that parts, items and
interface sprites read as one family.
"""

INK = "#5b3a3a"        # outline colour
INK_SOFT = "#8a6262"   # inner detail lines
LINE = 7               # outline width in frame pixels
WHITE = "#fffaf5"
PINK = "#ff9fb5"
BLUSH = "#ff8fa8"
SHADOW = "#000000"

# Fur colours: (main, light belly/muzzle, dark markings)
FUR = {
    "cream":  ("#fbe9d0", "#fff8ee", "#e8c9a0"),
    "grey":   ("#b9bcc8", "#eceef4", "#8c90a0"),
    "black":  ("#4a4450", "#7b7384", "#2e2a33"),
    "orange": ("#f6a956", "#fde3c2", "#d9782c"),
    "calico": ("#fff6ea", "#ffffff", "#e9984a"),
    "siamese": ("#f3e3cc", "#fff6e8", "#7b5a48"),
    "tuxedo": ("#55505e", "#fffaf5", "#36323c"),
    "pink":   ("#f9c6d3", "#fff0f4", "#ea98ae"),
}

# Clothing palette (soft pastels plus a few strong accents).
CLOTH = {
    "red": "#f26b6b", "coral": "#ff8f73", "orange": "#ffad5c", "yellow": "#ffd95c",
    "mint": "#8fe0b8", "green": "#6cc48a", "sky": "#8fcdf5", "blue": "#5d8fe0",
    "navy": "#465a8c", "lilac": "#c5a6f0", "purple": "#9b72d6", "pink": "#ff9fc4",
    "rose": "#f27ca8", "white": "#fffaf5", "cream": "#fff0d2", "brown": "#b07a56",
    "denim": "#6f93c4", "grey": "#a9adb8", "black": "#4a4450", "gold": "#ffcf4d",
    "silver": "#d8dde6",
}


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{fmt(v)}"')
    return " ".join(out)


def path(d, fill="none", stroke=INK, width=LINE, **kw):
    kw.setdefault("stroke_linejoin", "round")
    kw.setdefault("stroke_linecap", "round")
    return f'<path d="{d}" {attrs(fill=fill, stroke=stroke, stroke_width=width if stroke != "none" else None, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=LINE, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=width if stroke != "none" else None, **kw)}/>'


def circle(cx, cy, r, fill, stroke=INK, width=LINE, **kw):
    return ellipse(cx, cy, r, r, fill, stroke, width, **kw)


def rect(x, y, w, h, rx, fill, stroke=INK, width=LINE, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, stroke_width=width if stroke != "none" else None, **kw)}/>'


def group(body, **kw):
    return f"<g {attrs(**kw)}>{body}</g>"


def tube(d, fill, width, outline=LINE):
    """A limb drawn as a thick stroke with an outline around it."""
    return (path(d, stroke=INK, width=width + 2 * outline)
            + path(d, stroke=fill, width=width))


def mirror(body, cx=540):
    """The same drawing mirrored about the vertical line x = cx."""
    return f'<g transform="translate({2 * cx} 0) scale(-1 1)">{body}</g>'


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def heart_path(cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    return (f"M {cx} {cy + s * 0.9} C {cx - s * 1.2} {cy + s * 0.1} {cx - s * 1.1} {cy - s * 0.9} "
            f"{cx - s * 0.5} {cy - s * 0.9} C {cx - s * 0.15} {cy - s * 0.9} {cx} {cy - s * 0.6} {cx} {cy - s * 0.4} "
            f"C {cx} {cy - s * 0.6} {cx + s * 0.15} {cy - s * 0.9} {cx + s * 0.5} {cy - s * 0.9} "
            f"C {cx + s * 1.1} {cy - s * 0.9} {cx + s * 1.2} {cy + s * 0.1} {cx} {cy + s * 0.9} Z")


def shade(hex_colour, f):
    """Darken (f < 1) or lighten (f > 1) a colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return f"#{min(r, 255):02x}{min(g, 255):02x}{min(b, 255):02x}"


def svg_doc(body, width, height, view=None, defs=""):
    vb = view or (0, 0, width, height)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{" ".join(fmt(v) for v in vb)}"><defs>{defs}</defs>{body}</svg>')
