"""Interface sprites of the two UI atlases: buttons, tabs, badges, frames,
coins, bundle pictures and the screens' own art."""

import base64
import math

from style import (INK, WHITE, CLOTH, path, ellipse, circle, rect, group, star_path, heart_path, shade)
from items import Sprite

c = CLOTH
CREAM = "#fff6e9"
ACCENT = "#ff8fb0"
ACCENT_DARK = "#e2668f"


def ui(name, svg, w, h, border=""):
    return Sprite(name, None, svg, w, h, ui=True, border=border)


def coin(cx, cy, r):
    return (circle(cx, cy, r, "#ffcf4d", width=max(4, r // 8)) + circle(cx, cy, r * 0.72, "none", stroke="#e8a92e", width=max(3, r // 12))
            + path(f"M {cx - r * 0.2} {cy - r * 0.35} L {cx - r * 0.2} {cy + r * 0.35} M {cx + r * 0.2} {cy - r * 0.35} L {cx + r * 0.2} {cy + r * 0.35}",
                   stroke="#e8a92e", width=max(3, r // 10))
            + ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.18, r * 0.1, WHITE, stroke="none", opacity=0.8))


def cat_head(cx, cy, s, fill):
    d = (f"M {cx - 90 * s} {cy - 10 * s} L {cx - 80 * s} {cy - 90 * s} L {cx - 30 * s} {cy - 55 * s} Q {cx} {cy - 62 * s} {cx + 30 * s} {cy - 55 * s} "
         f"L {cx + 80 * s} {cy - 90 * s} L {cx + 90 * s} {cy - 10 * s} C {cx + 100 * s} {cy + 60 * s} {cx + 50 * s} {cy + 75 * s} {cx} {cy + 75 * s} "
         f"C {cx - 50 * s} {cy + 75 * s} {cx - 100 * s} {cy + 60 * s} {cx - 90 * s} {cy - 10 * s} Z")
    return path(d, fill=fill, width=max(4, 7 * s))


GLYPHS = {
    "save": lambda: rect(42, 40, 56, 60, 8, c["sky"], width=6) + rect(54, 40, 32, 20, 3, WHITE, width=4) + rect(54, 74, 32, 20, 3, WHITE, width=4),
    "setting": lambda: circle(70, 70, 26, c["grey"], width=6) + "".join(rect(64, 30, 12, 16, 3, c["grey"], width=4, transform=f"rotate({a} 70 70)") for a in range(0, 360, 60)) + circle(70, 70, 10, WHITE, width=4),
    "moregame": lambda: rect(36, 48, 68, 44, 20, c["lilac"], width=6) + path("M 52 70 L 64 70 M 58 64 L 58 76", stroke=INK, width=5) + circle(84, 66, 5, INK, stroke="none") + circle(92, 76, 5, INK, stroke="none"),
    "clear": lambda: rect(46, 50, 48, 54, 8, c["white"], width=6) + rect(38, 40, 64, 12, 4, c["red"], width=5) + path("M 60 62 L 60 92 M 80 62 L 80 92", stroke=INK, width=5),
    "store": lambda: path("M 36 56 L 104 56 L 96 100 L 44 100 Z", fill=c["yellow"], width=6) + path("M 52 56 Q 52 30 70 30 Q 88 30 88 56", stroke=INK, width=6),
    "wheel": lambda: circle(70, 70, 34, c["pink"], width=6) + path("M 70 36 L 70 104 M 36 70 L 104 70 M 46 46 L 94 94 M 94 46 L 46 94", stroke=WHITE, width=5) + circle(70, 70, 8, c["gold"], width=4),
    "daily": lambda: rect(38, 42, 64, 58, 10, WHITE, width=6) + rect(38, 42, 64, 16, 6, c["red"], width=6) + path("M 54 78 L 66 90 L 88 66", stroke=c["green"], width=7),
    "capture": lambda: rect(34, 50, 72, 50, 12, c["sky"], width=6) + circle(70, 75, 15, WHITE, width=5) + rect(56, 40, 28, 12, 4, c["sky"], width=5),
    "slot": lambda: rect(38, 40, 64, 60, 10, c["mint"], width=6) + path("M 48 90 L 62 70 L 74 84 L 82 74 L 94 90 Z", fill=WHITE, width=4),
    "close": lambda: path("M 48 48 L 92 92 M 92 48 L 48 92", stroke=INK, width=12) + path("M 48 48 L 92 92 M 92 48 L 48 92", stroke=WHITE, width=5),
    "ok": lambda: path("M 42 72 L 62 92 L 98 50", stroke=c["green"], width=12),
    "back": lambda: path("M 84 40 L 52 70 L 84 100", stroke=INK, width=12),
    "left": lambda: path("M 84 40 L 52 70 L 84 100", stroke=INK, width=12),
    "right": lambda: path("M 56 40 L 88 70 L 56 100", stroke=INK, width=12),
    "up": lambda: path("M 40 84 L 70 52 L 100 84", stroke=INK, width=12),
    "down": lambda: path("M 40 56 L 70 88 L 100 56", stroke=INK, width=12),
    "home": lambda: path("M 40 70 L 70 42 L 100 70 L 92 70 L 92 100 L 48 100 L 48 70 Z", fill=c["yellow"], width=6),
    "remove": lambda: circle(70, 70, 34, "none", stroke=c["red"], width=10) + path("M 46 94 L 94 46", stroke=c["red"], width=10),
    "cp": lambda: "".join(path(f"M 70 70 L {70 + 38 * math.cos(a * 0.785)} {70 + 38 * math.sin(a * 0.785)} "
                               f"A 38 38 0 0 1 {70 + 38 * math.cos((a + 1) * 0.785)} {70 + 38 * math.sin((a + 1) * 0.785)} Z",
                               fill=col, stroke="none")
                          for a, col in enumerate((c["red"], c["orange"], c["yellow"], c["green"], c["mint"], c["sky"], c["blue"], c["purple"])))
                  + circle(70, 70, 38, "none", width=6) + circle(70, 70, 12, WHITE, width=4),
    "music": lambda: path("M 58 90 L 58 44 L 96 36 L 96 82", stroke=INK, width=8) + ellipse(50, 92, 14, 11, INK, stroke="none") + ellipse(88, 84, 14, 11, INK, stroke="none"),
    "sfx": lambda: path("M 40 58 L 58 58 L 80 38 L 80 102 L 58 82 L 40 82 Z", fill=INK, stroke="none") + path("M 90 54 Q 102 70 90 86", stroke=INK, width=6),
}


def round_button(glyph, pressed, base="#fff6e9", size=140):
    s = size / 140
    face = shade(base, 0.88) if pressed else base
    body = (circle(70, 76, 62, shade(base, 0.7), stroke="none") + circle(70, 70 + (4 if pressed else 0), 62, face, width=7)
            + group(GLYPHS[glyph](), transform=f"translate(0 {4 if pressed else 0})"))
    return group(body, transform=f"scale({s})")


def pill(w, h, col, pressed=False):
    face = shade(col, 0.88) if pressed else col
    return rect(4, 8, w - 8, h - 12, (h - 12) / 2, shade(col, 0.7), stroke="none") + rect(4, 4 + (4 if pressed else 0), w - 8, h - 12, (h - 12) / 2, face, width=6)


def tab_icon(png_path, selected):
    with open(png_path, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    bg = ACCENT if selected else CREAM
    return (rect(6, 6, 148, 148, 30, bg, width=6) + (rect(14, 14, 132, 132, 24, "none", stroke=WHITE, width=4) if selected else "")
            + f'<image x="20" y="20" width="120" height="120" href="data:image/png;base64,{data}"/>')


def sprites(icon_png, order_samples, main_tab_samples, bundle_pictures):
    """icon_png(name) -> path of a rendered icon; order_samples: order name ->
    icon name shown on its tab; main_tab_samples: FriendType name -> icon name."""
    out = []
    for glyph in ("save", "setting", "moregame", "clear", "store", "wheel", "daily", "capture", "slot", "close", "ok", "back",
                  "left", "right", "up", "down", "home"):
        out.append(ui(f"btn_{glyph}_n", round_button(glyph, False), 140, 146))
        out.append(ui(f"btn_{glyph}_p", round_button(glyph, True), 140, 146))
    out.append(ui("btn_remove_n", round_button("remove", False, size=132), 132, 138))
    out.append(ui("btn_remove_p", round_button("remove", True, size=132), 132, 138))
    out.append(ui("icon_cp", round_button("cp", False), 140, 146))
    out.append(ui("Head_0", cat_head(70, 74, 0.7, "#fbe9d0"), 140, 140))
    out.append(ui("Head_1", cat_head(70, 74, 0.7, WHITE), 140, 140))
    out.append(ui("coin_01", coin(40, 40, 34), 80, 80))
    out.append(ui("coin_big", coin(130, 130, 118), 260, 260))
    for k, col in (("01", "#ffd95c"), ("02", "#8fcdf5")):
        for state, pressed in (("n", False), ("p", True)):
            glyph = "music" if k == "01" else "sfx"
            base = col if state == "p" else "#d8d4d0"
            out.append(ui(f"audio_seticon{k}_{state}", round_button(glyph, pressed, base), 140, 146))
    out.append(ui("capture_togglebtn_on", rect(6, 10, 188, 80, 40, c["mint"], width=6) + circle(150, 50, 32, WHITE, width=6), 200, 100))
    out.append(ui("capture_togglebtn_off", rect(6, 10, 188, 80, 40, "#d8d4d0", width=6) + circle(50, 50, 32, WHITE, width=6), 200, 100))
    out.append(ui("btn_secret_n", circle(36, 36, 30, c["purple"], width=5) + rect(22, 34, 28, 22, 5, c["gold"], width=4)
                  + path("M 28 34 Q 28 18 36 18 Q 44 18 44 34", stroke=INK, width=5), 72, 72))
    out.append(ui("btn_secret_p", circle(36, 36, 30, c["gold"], width=5) + path(star_path(36, 37, 20, 9), fill=WHITE, width=4), 72, 72))
    out.append(ui("badge_ad", rect(4, 8, 84, 48, 18, c["red"], width=5) + '<text x="46" y="45" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="30" fill="#fff">AD</text>', 92, 64))
    out.append(ui("badge_sp", circle(36, 36, 30, c["mint"], width=5) + path(heart_path(36, 38, 16), fill=WHITE, width=4), 72, 72))
    out.append(ui("badge_wheel", circle(36, 36, 30, c["pink"], width=5) + path("M 36 12 L 36 60 M 12 36 L 60 36", stroke=WHITE, width=5) + circle(36, 36, 7, c["gold"], width=3), 72, 72))
    out.append(ui("ad_check", circle(20, 20, 16, c["green"], width=4) + path("M 12 20 L 18 26 L 29 14", stroke=WHITE, width=5), 40, 40))
    out.append(ui("ad_check_off", circle(20, 20, 16, "#d8d4d0", width=4), 40, 40))
    out.append(ui("deem", rect(0, 0, 64, 64, 20, "#3a2a2a", stroke="none", opacity=0.45), 64, 64, border="22 22 22 22"))
    out.append(ui("price_mark", rect(4, 4, 56, 40, 14, WHITE, width=5) + coin(22, 24, 12), 64, 48))
    out.append(ui("item_frame", rect(6, 6, 148, 148, 30, CREAM, width=6), 160, 160, border="40 40 40 40"))
    out.append(ui("item_mask", rect(0, 0, 160, 160, 34, WHITE, stroke="none"), 160, 160, border="40 40 40 40"))
    out.append(ui("item_frame_sel", rect(6, 6, 148, 148, 30, "#ffe1ea", stroke=ACCENT_DARK, width=8), 160, 160, border="40 40 40 40"))
    out.append(ui("panel_bg", rect(6, 6, 188, 188, 48, CREAM, width=7) + rect(20, 20, 160, 160, 36, "none", stroke="#f3dcc4", width=4), 200, 200, border="64 64 64 64"))
    out.append(ui("alert_panel", rect(6, 6, 188, 188, 48, WHITE, width=7) + rect(6, 6, 188, 52, 24, ACCENT, stroke="none", opacity=0.35), 200, 200, border="64 64 64 64"))
    out.append(ui("toast_bar", rect(4, 4, 152, 72, 36, "#5b3a3a", stroke="none", opacity=0.85), 160, 80, border="40 38 40 38"))
    out.append(ui("loading_panel", rect(6, 6, 388, 388, 60, CREAM, width=7) + cat_head(200, 170, 1.0, "#fbe9d0")
                  + circle(165, 170, 10, INK, stroke="none") + circle(235, 170, 10, INK, stroke="none") + path("M 185 205 Q 200 215 215 205", width=6)
                  + "".join(circle(140 + i * 40, 310, 12, ACCENT if i % 2 == 0 else c["sky"], stroke="none") for i in range(4)), 400, 400))
    out.append(ui("loading_dot", circle(16, 16, 12, ACCENT, stroke="none"), 32, 32))
    out.append(ui("coin_counter", rect(4, 6, 272, 72, 36, "#fff6e9", width=6) + coin(40, 42, 28), 280, 84, border="80 40 40 40"))
    out.append(ui("btn_yes_n", pill(280, 110, c["mint"]), 280, 110, border="50 50 50 50"))
    out.append(ui("btn_yes_p", pill(280, 110, c["mint"], True), 280, 110, border="50 50 50 50"))
    out.append(ui("btn_no_n", pill(280, 110, "#ffc7c7"), 280, 110, border="50 50 50 50"))
    out.append(ui("btn_no_p", pill(280, 110, "#ffc7c7", True), 280, 110, border="50 50 50 50"))
    out.append(ui("btn_pill_n", pill(280, 110, ACCENT), 280, 110, border="50 50 50 50"))
    out.append(ui("btn_pill_p", pill(280, 110, ACCENT, True), 280, 110, border="50 50 50 50"))
    out.append(ui("btn_start_n", pill(520, 150, ACCENT) + path("M 238 48 L 238 106 L 288 77 Z", fill=WHITE, width=6), 520, 150))
    out.append(ui("btn_start_p", pill(520, 150, ACCENT, True) + path("M 238 52 L 238 110 L 288 81 Z", fill=WHITE, width=6), 520, 150))
    title = ('<text x="400" y="190" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="120" '
             'fill="none" stroke="#5b3a3a" stroke-width="26" stroke-linejoin="round">Meowdrobe</text>'
             '<text x="400" y="190" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="120" fill="#ff8fb0">Meowdrobe</text>')
    out.append(ui("intro_title", cat_head(400, 70, 0.6, "#fbe9d0") + circle(378, 72, 6, INK, stroke="none") + circle(422, 72, 6, INK, stroke="none") + title, 800, 240))
    out.append(ui("slider_bg", rect(4, 8, 152, 24, 12, "#e8ded4", width=5), 160, 40, border="20 16 20 16"))
    out.append(ui("slider_fill", rect(4, 8, 152, 24, 12, ACCENT, width=5), 160, 40, border="20 16 20 16"))
    out.append(ui("slider_knob", circle(30, 30, 24, WHITE, width=6), 60, 60))
    out.append(ui("combo_sel", rect(4, 4, 152, 72, 24, ACCENT, stroke="none"), 160, 80, border="30 30 30 30"))
    out.append(ui("save_item_listbox", rect(4, 4, 352, 632, 28, "#f7f1e7", width=6) + cat_head(180, 320, 0.9, "#efe4d6"), 360, 640, border="40 40 40 40"))
    out.append(ui("tool_frame", rect(3, 3, 58, 58, 8, "none", stroke=ACCENT_DARK, width=5, stroke_dasharray="10 8"), 64, 64, border="16 16 16 16"))
    for name, glyph_svg in (("scale", path("M 28 72 L 72 28 M 46 28 L 72 28 L 72 54 M 28 46 L 28 72 L 54 72", stroke=INK, width=8)),
                            ("flip", path("M 50 22 L 50 78", stroke=INK, width=5, stroke_dasharray="6 6") + path("M 42 30 L 20 50 L 42 70 Z M 58 30 L 80 50 L 58 70 Z", fill=c["sky"], width=5)),
                            ("front", rect(22, 40, 40, 40, 6, "#d8d4d0", width=5) + rect(38, 22, 40, 40, 6, c["yellow"], width=5)),
                            ("delete", path("M 30 30 L 70 70 M 70 30 L 30 70", stroke=c["red"], width=10))):
        for state, col in (("n", WHITE), ("p", "#ffe1ea")):
            out.append(ui(f"tool_{name}_{state}", circle(50, 50, 44, col, width=6) + glyph_svg, 100, 100))
    # fortune wheel
    wedges = ""
    for i in range(8):
        a0, a1 = i * math.pi / 4 - math.pi / 2, (i + 1) * math.pi / 4 - math.pi / 2
        col = (c["pink"], CREAM, c["sky"], CREAM, c["yellow"], CREAM, c["mint"], CREAM)[i]
        wedges += path(f"M 300 300 L {300 + 280 * math.cos(a0):.1f} {300 + 280 * math.sin(a0):.1f} A 280 280 0 0 1 {300 + 280 * math.cos(a1):.1f} {300 + 280 * math.sin(a1):.1f} Z", fill=col, width=5)
    out.append(ui("wheel_board", circle(300, 300, 292, c["rose"], width=8) + wedges + circle(300, 300, 40, c["gold"], width=7)
                  + "".join(circle(300 + 286 * math.cos(i * math.pi / 8), 300 + 286 * math.sin(i * math.pi / 8), 8, WHITE, width=3) for i in range(16)), 600, 600))
    out.append(ui("wheel_pointer", path("M 40 110 L 8 30 Q 40 0 72 30 Z", fill=c["red"], width=6) + circle(40, 34, 10, WHITE, width=4), 80, 120))
    out.append(ui("wheel_lamp_on", circle(16, 16, 12, "#fff3b0", width=3), 32, 32))
    out.append(ui("wheel_lamp_off", circle(16, 16, 12, "#d8c8a8", width=3), 32, 32))
    out.append(ui("wheel_miss", circle(60, 60, 50, "#e8e2dc", width=6) + path("M 40 80 Q 60 60 80 80", width=6) + circle(45, 50, 6, INK, stroke="none") + circle(75, 50, 6, INK, stroke="none"), 120, 120))
    out.append(ui("btn_spin_n", circle(90, 96, 80, shade(ACCENT, 0.7), stroke="none") + circle(90, 90, 80, ACCENT, width=7)
                  + '<text x="90" y="104" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="44" fill="#fff">SPIN</text>', 180, 180))
    out.append(ui("btn_spin_p", circle(90, 96, 80, shade(ACCENT, 0.6), stroke="none") + circle(90, 94, 80, shade(ACCENT, 0.88), width=7)
                  + '<text x="90" y="108" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="44" fill="#fff">SPIN</text>', 180, 180))
    out.append(ui("cooldown_fill", circle(60, 60, 54, "#5b3a3a", stroke="none", opacity=0.5), 120, 120))
    # daily reward and collections
    out.append(ui("daily_cell", rect(6, 6, 168, 208, 26, CREAM, width=6), 180, 220, border="40 40 40 40"))
    out.append(ui("daily_check", circle(50, 50, 42, c["green"], width=6) + path("M 28 50 L 44 66 L 74 34", stroke=WHITE, width=10), 100, 100))
    out.append(ui("collection_frame", rect(6, 6, 188, 188, 36, "#f4ecff", width=6), 200, 200, border="50 50 50 50"))
    out.append(ui("qmark", circle(50, 50, 42, "#e8e2dc", width=6) + '<text x="50" y="68" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="54" fill="#8a6262">?</text>', 100, 100))
    out.append(ui("complete_stamp", circle(80, 80, 70, "none", stroke=c["red"], width=10) + '<text x="80" y="92" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="#f26b6b">CLEAR</text>', 160, 160))
    out.append(ui("new_badge", rect(4, 4, 92, 44, 20, c["red"], width=5) + '<text x="50" y="37" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="28" fill="#fff">NEW</text>', 100, 52))
    out.append(ui("watermark", '<text x="150" y="50" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="44" fill="#5b3a3a" opacity="0.35">Meowdrobe</text>', 300, 70))
    # tabs: icon on a tab plate, "_n" normal and "_p" selected
    for order, icon in list(order_samples.items()) + list(main_tab_samples.items()):
        out.append(ui(f"tab_{order}_n", tab_icon(icon_png(icon), False), 160, 160))
        out.append(ui(f"tab_{order}_p", tab_icon(icon_png(icon), True), 160, 160))
    # bundle pictures
    for name, (col, icons_in, label) in bundle_pictures.items():
        body = rect(8, 8, 344, 344, 50, col, width=7) + rect(24, 24, 312, 312, 40, "none", stroke=WHITE, width=5, opacity=0.7)
        pos = [(110, 110), (250, 110), (110, 250), (250, 250)] if len(icons_in) > 1 else [(180, 170)]
        size = 120 if len(icons_in) > 1 else 200
        for (x, y), icon in zip(pos, icons_in):
            with open(icon_png(icon), "rb") as f:
                data = base64.b64encode(f.read()).decode()
            body += f'<image x="{x - size / 2}" y="{y - size / 2}" width="{size}" height="{size}" href="data:image/png;base64,{data}"/>'
        if label:
            body += (f'<text x="180" y="320" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="44" '
                     f'fill="none" stroke="#5b3a3a" stroke-width="12" stroke-linejoin="round">{label}</text>'
                     f'<text x="180" y="320" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="44" fill="#fff">{label}</text>')
        out.append(ui(name, body, 360, 360))
    return out


def no_ads_icon():
    return (rect(20, 40, 88, 56, 10, WHITE, width=6) + '<text x="64" y="80" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="30" fill="#5b3a3a">AD</text>'
            + circle(64, 68, 52, "none", stroke=c["red"], width=10) + path("M 28 104 L 100 32", stroke=c["red"], width=10))


def no_mark_icon():
    return (rect(16, 30, 96, 70, 12, c["sky"], width=6) + '<text x="64" y="76" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="22" fill="#5b3a3a">Meow</text>'
            + circle(64, 64, 54, "none", stroke=c["red"], width=10) + path("M 26 102 L 102 26", stroke=c["red"], width=10))
