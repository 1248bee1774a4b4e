"""Placed items: backgrounds, two kinds of objects, animals, text stickers and
speech bubbles. Each sprite is drawn in its own canvas."""

from style import (INK, WHITE, CLOTH, PINK, path, ellipse, circle, rect, group, mirror, star_path,
                   heart_path, shade)

c = CLOTH


class Sprite:
    def __init__(self, name, folder, svg, width, height, icon=None, icon_size=(128, 128), ui=False, border=""):
        self.name, self.folder, self.svg = name, folder, svg
        self.width, self.height = width, height
        self.icon, self.icon_size, self.ui, self.border = icon, icon_size, ui, border


# ---------------------------------------------------------------- backgrounds
def sky(top, bottom, gid):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient><rect width="1080" height="1920" fill="url(#{gid})"/>')


def cloud(x, y, s, col=WHITE):
    return group(circle(x, y, 50 * s, col, stroke="none") + circle(x + 55 * s, y - 20 * s, 60 * s, col, stroke="none")
                 + circle(x + 115 * s, y, 48 * s, col, stroke="none") + rect(x, y - 10 * s, 115 * s, 58 * s, 28 * s, col, stroke="none"),
                 opacity=0.95)


def tree(x, y, s=1.0):
    return (rect(x - 22 * s, y - 40 * s, 44 * s, 160 * s, 14 * s, "#b07a56", width=6)
            + circle(x, y - 90 * s, 110 * s, "#7fcf7a", width=6) + circle(x - 40 * s, y - 110 * s, 30 * s, "#a5e39a", stroke="none"))


def pine(x, y, s=1.0, snow=False):
    body = rect(x - 14 * s, y, 28 * s, 60 * s, 8 * s, "#b07a56", width=6)
    for i, (w, top) in enumerate(((120, -60), (96, -130), (70, -190))):
        body += path(f"M {x - w * s} {y + (top + 70) * s} L {x} {y + (top - 40) * s} L {x + w * s} {y + (top + 70) * s} Z", fill="#5fb37a", width=6)
        if snow:
            body += path(f"M {x - w * 0.45 * s} {y + (top - 0) * s} L {x} {y + (top - 40) * s} L {x + w * 0.45 * s} {y + top * s} Q {x} {y + (top + 14) * s} {x - w * 0.45 * s} {y + top * s} Z", fill=WHITE, stroke="none")
    return body


def flower(x, y, col, r=18):
    return "".join(circle(x + dx, y + dy, r, col, width=4) for dx, dy in ((0, -r), (r, 0), (0, r), (-r, 0))) + circle(x, y, r * 0.7, c["yellow"], width=4)


def backgrounds():
    b = {}
    b[1] = (rect(0, 0, 1080, 1300, 0, "#fde7d6", stroke="none") + "".join(rect(x, 0, 40, 1300, 0, "#fbd9c4", stroke="none") for x in range(0, 1080, 120))
            + rect(0, 1300, 1080, 620, 0, "#d9a47a", stroke="none") + "".join(path(f"M 0 {y} L 1080 {y}", stroke="#c28d63", width=5) for y in range(1380, 1920, 110))
            + rect(0, 1280, 1080, 30, 0, "#f2c9a8", width=6)
            + rect(340, 300, 400, 460, 30, "#bfe6ff", width=12) + path("M 540 300 L 540 760 M 340 530 L 740 530", width=12)
            + cloud(400, 420, 0.6) + rect(300, 280, 480, 40, 16, "#f2a7b8", width=8)
            + path("M 300 300 Q 250 540 320 780 L 360 780 Q 320 540 360 300 Z", fill="#f7b8c8", width=6) + mirror(path("M 300 300 Q 250 540 320 780 L 360 780 Q 320 540 360 300 Z", fill="#f7b8c8", width=6))
            + rect(60, 420, 200, 150, 12, "#fff6e9", width=8) + path(heart_path(160, 500, 34), fill=c["rose"], width=5)
            + rect(820, 700, 200, 24, 8, "#c28d63", width=6) + rect(840, 640, 30, 60, 6, c["sky"], width=4) + rect(880, 620, 30, 80, 6, c["yellow"], width=4) + rect(920, 650, 30, 50, 6, c["mint"], width=4)
            + ellipse(540, 1620, 380, 110, "#f2b8c8", width=8) + ellipse(540, 1620, 300, 78, "none", stroke="#fbd9e2", width=10))
    b[2] = (sky("#9fdcff", "#e6f7ff", "s2") + cloud(120, 300, 1) + cloud(700, 500, 0.8) + circle(900, 220, 90, "#ffe27a", stroke="none")
            + path("M 0 1150 Q 300 1050 600 1130 Q 850 1190 1080 1100 L 1080 1920 L 0 1920 Z", fill="#9be08f", stroke="none")
            + path("M 420 1920 Q 520 1500 560 1140 L 640 1140 Q 640 1500 760 1920 Z", fill="#f2dcae", stroke="none")
            + tree(140, 1120) + tree(940, 1080, 0.9) + tree(330, 1090, 0.7) + tree(780, 1060, 0.6)
            + "".join(circle(x, y, 60, "#7fcf7a", width=6) for x, y in ((80, 1400), (1010, 1360)))
            + "".join(flower(x, y, col, 12) for x, y, col in ((260, 1500, c["pink"]), (880, 1620, c["yellow"]), (200, 1760, c["white"]), (940, 1800, c["lilac"]), (330, 1640, c["rose"]))))
    b[3] = (sky("#7fd0ff", "#d9f3ff", "s3") + circle(860, 300, 110, "#ffe27a", stroke="none") + cloud(120, 380, 0.8)
            + path("M 0 1050 L 1080 1050 L 1080 1380 L 0 1380 Z", fill="#4fb3e8", stroke="none")
            + path("M 0 1100 Q 90 1080 180 1100 T 360 1100 T 540 1100 T 720 1100 T 900 1100 T 1080 1100", stroke=WHITE, width=8, opacity=0.7)
            + path("M 0 1360 Q 540 1300 1080 1360 L 1080 1920 L 0 1920 Z", fill="#ffe3a8", stroke="none")
            + path("M 150 1500 Q 170 1200 250 1000", stroke="#b07a56", width=34) + path("M 150 1500 Q 170 1200 250 1000", stroke=INK, width=6, opacity=0)
            + "".join(path(f"M 250 1000 Q {250 + dx} {1000 + dy - 60} {250 + dx * 1.8} {1000 + dy}", stroke="#5fb37a", width=30) for dx, dy in ((-120, 40), (120, 50), (-60, -60), (80, -40)))
            + path("M 700 1560 L 760 1300", stroke=INK, width=10) + path("M 580 1320 Q 760 1180 940 1320 Z", fill=c["rose"], width=8)
            + path("M 640 1320 Q 700 1240 760 1300 M 760 1300 Q 820 1240 880 1320", stroke=WHITE, width=8)
            + path(star_path(240, 1660, 50, 22), fill="#ff9f7a", width=6) + ellipse(860, 1760, 60, 30, "#ffd1dc", width=6))
    b[4] = (sky("#1d2452", "#4a3f7a", "s4") + "".join(path(star_path(x, y, r, r * 0.45), fill="#fff3b0", stroke="none")
                                                     for x, y, r in ((120, 200, 18), (300, 420, 12), (520, 160, 22), (760, 320, 14), (960, 140, 18), (200, 760, 10), (880, 640, 16), (620, 560, 10), (420, 700, 8), (80, 520, 12), (1000, 900, 10)))
            + circle(800, 900, 130, "#fff3b0", stroke="none") + circle(860, 860, 120, "#2d3264", stroke="none")
            + path("M 0 1500 Q 540 1380 1080 1500 L 1080 1920 L 0 1920 Z", fill="#2a5a4a", stroke="none")
            + rect(140, 1280, 220, 200, 10, "#3b3560", width=6) + path("M 120 1290 L 250 1180 L 380 1290 Z", fill="#4b4578", width=6)
            + rect(180, 1330, 50, 50, 6, "#ffd95c", stroke="none") + rect(270, 1330, 50, 50, 6, "#ffd95c", stroke="none")
            + rect(700, 1330, 180, 170, 10, "#3b3560", width=6) + path("M 680 1340 L 790 1250 L 900 1340 Z", fill="#4b4578", width=6) + rect(760, 1380, 50, 50, 6, "#ffd95c", stroke="none"))
    b[5] = (sky("#cfe6ff", "#f5fbff", "s5") + path("M 0 1250 Q 540 1150 1080 1250 L 1080 1920 L 0 1920 Z", fill=WHITE, stroke="none")
            + "".join(circle(x, y, r, WHITE, stroke="#b9d6f2", width=3) for x, y, r in ((100, 200, 12), (400, 500, 9), (700, 300, 14), (950, 700, 10), (250, 900, 11), (820, 1050, 9), (560, 760, 8), (160, 560, 10)))
            + pine(760, 1150, 1.0, True) + pine(930, 1200, 0.8, True) + pine(620, 1230, 0.6, True)
            + circle(250, 1260, 90, WHITE) + circle(250, 1130, 60, WHITE) + circle(230, 1120, 8, INK, stroke="none") + circle(272, 1120, 8, INK, stroke="none")
            + path("M 250 1140 L 290 1150 L 250 1156 Z", fill=c["orange"], width=4) + path("M 200 1180 Q 250 1200 300 1180 L 300 1200 Q 250 1220 200 1200 Z", fill=c["red"], width=5)
            + path("M 170 1250 L 110 1200 M 330 1250 L 390 1200", stroke="#8a5a3c", width=8))
    b[6] = (sky("#ffd9ec", "#fff4e0", "s6") + circle(200, 300, 100, "#fff0a8", stroke="none") + cloud(640, 360, 0.9)
            + path("M 0 1100 Q 540 1020 1080 1100 L 1080 1920 L 0 1920 Z", fill="#b6ea9f", stroke="none")
            + "".join(path(f"M {x} {y + 20} L {x} {y + 90}", stroke="#6cc48a", width=8) + flower(x, y, col, 22) for x, y, col in
                      ((150, 1300, c["pink"]), (420, 1220, c["yellow"]), (700, 1350, c["lilac"]), (900, 1220, c["white"]), (300, 1600, c["rose"]), (640, 1700, c["sky"]), (900, 1560, c["yellow"]), (120, 1780, c["lilac"]), (480, 1480, c["white"])))
            + "".join(ellipse(x - 16, y, 18, 26, col, width=4, transform=f"rotate(-20 {x - 16} {y})") + ellipse(x + 16, y, 18, 26, col, width=4, transform=f"rotate(20 {x + 16} {y})")
                      for x, y, col in ((600, 900, c["sky"]), (850, 760, c["orange"]))))
    b[7] = (sky("#ffe0f0", "#e8f7ff", "s7") + cloud(80, 260, 0.9, "#fff6fb") + cloud(700, 180, 0.7, "#fff6fb")
            + "".join(rect(x, 1100 - hgt, 120, hgt + 900, 60, col, width=8) + "".join(path(f"M {x} {y} L {x + 120} {y - 40}", stroke=WHITE, width=14, opacity=0.7) for y in range(1160 - hgt, 1900, 90))
                      for x, hgt, col in ((60, 300, "#ffb3d1"), (300, 180, "#b3e6ff"), (560, 360, "#fff0a8"), (820, 240, "#c8f5c0")))
            + "".join(path(f"M {x} {y + 70} L {x} {y + 320}", width=12) + circle(x, y, 70, col, width=8) + path(f"M {x - 40} {y} A 40 40 0 1 1 {x} {y + 40}", stroke=WHITE, width=12)
                      for x, y, col in ((230, 520, "#ff9fc4"), (860, 420, "#8fcdf5")))
            + "".join(rect(x, y, 20, 8, 4, col, stroke="none", transform=f"rotate({r} {x} {y})") for x, y, col, r in ((500, 300, c["pink"], 30), (600, 520, c["sky"], -20), (420, 700, c["yellow"], 60), (980, 700, c["mint"], 10), (140, 820, c["lilac"], -40))))
    b[8] = (sky("#120f2e", "#2d1f5e", "s8") + "".join(circle(x, y, r, WHITE, stroke="none") for x, y, r in ((100, 100, 4), (300, 340, 3), (600, 120, 5), (900, 400, 4), (200, 1000, 3), (780, 900, 4), (500, 1500, 5), (980, 1300, 3), (120, 1700, 4), (420, 820, 3), (860, 1650, 4)))
            + circle(760, 520, 150, "#ff9f7a") + ellipse(760, 520, 250, 40, "none", stroke="#ffd27a", width=14)
            + circle(260, 1300, 90, "#8fe0b8") + circle(230, 1270, 20, "#6cc48a", stroke="none") + circle(290, 1330, 14, "#6cc48a", stroke="none")
            + group(path("M 0 -120 C 50 -60 50 40 30 80 L -30 80 C -50 40 -50 -60 0 -120 Z", fill=WHITE, width=7) + circle(0, -20, 22, c["sky"], width=6)
                    + path("M -30 40 L -70 100 L -30 80 Z M 30 40 L 70 100 L 30 80 Z", fill=c["red"], width=6) + path("M -20 84 Q 0 150 20 84 Z", fill=c["orange"], width=5),
                    transform="translate(600 1100) rotate(30)"))
    b[9] = (rect(0, 0, 1080, 1400, 0, "#f6efd9", stroke="none") + rect(140, 260, 800, 480, 20, "#3f6a52", width=14)
            + path("M 220 360 Q 300 330 380 380 M 240 460 L 520 460 M 600 380 L 820 560", stroke=WHITE, width=8, opacity=0.8)
            + '<text x="540" y="640" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="90" fill="#ffffff" opacity="0.85">A B C</text>'
            + circle(960, 140, 60, WHITE, width=8) + path("M 960 140 L 960 100 M 960 140 L 990 150", width=7)
            + rect(0, 1400, 1080, 520, 0, "#caa27a", stroke="none") + rect(0, 1380, 1080, 30, 0, "#b08a62", width=6)
            + rect(180, 1000, 320, 40, 10, "#d9a47a", width=8) + rect(580, 1000, 320, 40, 10, "#d9a47a", width=8)
            + rect(200, 1040, 20, 160, 6, "#b08a62", width=5) + rect(460, 1040, 20, 160, 6, "#b08a62", width=5) + rect(600, 1040, 20, 160, 6, "#b08a62", width=5) + rect(860, 1040, 20, 160, 6, "#b08a62", width=5))
    b[10] = (sky("#5ec3e8", "#1f6fa8", "s10") + "".join(circle(x, y, r, "none", stroke=WHITE, width=5, opacity=0.7) for x, y, r in ((200, 600, 20), (230, 500, 12), (850, 900, 24), (820, 780, 14), (500, 300, 16), (520, 220, 9)))
             + "".join(path(f"M {x} 0 L {x + 120} 0 L {x + 40} 900 Z", fill=WHITE, stroke="none", opacity=0.08) for x in (100, 420, 760))
             + path("M 0 1600 Q 540 1500 1080 1600 L 1080 1920 L 0 1920 Z", fill="#f5d9a0", stroke="none")
             + path("M 150 1600 Q 120 1400 180 1250 Q 200 1400 190 1600 Z", fill="#5cc98a") + path("M 900 1620 Q 940 1420 880 1300 Q 860 1450 870 1620 Z", fill="#5cc98a")
             + path("M 300 1600 L 300 1480 M 300 1520 L 260 1460 M 300 1540 L 350 1470", stroke=c["coral"], width=22) + path(star_path(700, 1700, 44, 20), fill=c["yellow"], width=6)
             + fish_svg(520, 1000, 1.4, c["orange"]) + fish_svg(280, 1200, 0.8, c["yellow"]) + fish_svg(820, 1280, 0.9, c["pink"]))
    out = []
    for n, svg in b.items():
        out.append(Sprite(str(n), "Background", svg, 1080, 1920, icon=f"BG_{n}", icon_size=(108, 192)))
    out.append(Sprite("-1", "Background", "", 1080, 1920))
    return out


# ---------------------------------------------------------------- objects
def fish_svg(x, y, s, col):
    return group(path("M -60 0 C -30 -40 40 -40 60 0 C 40 40 -30 40 -60 0 Z", fill=col)
                 + path("M 60 0 L 100 -30 L 100 30 Z", fill=col) + circle(-30, -6, 7, INK, stroke="none"),
                 transform=f"translate({x} {y}) scale({s})")


def objects1():
    o = {
        1: (rect(60, 40, 180, 160, 30, c["rose"]) + rect(50, 180, 200, 50, 20, shade(c["rose"], 0.85)) + rect(70, 220, 24, 100, 8, c["brown"]) + rect(206, 220, 24, 100, 8, c["brown"]), 300, 340),
        2: (ellipse(170, 80, 160, 50, "#e3b58a") + rect(150, 110, 40, 170, 10, "#c28d63") + ellipse(170, 290, 80, 20, "#c28d63"), 340, 320),
        3: (path("M 80 40 L 200 40 L 240 160 L 40 160 Z", fill=c["yellow"]) + rect(128, 160, 24, 150, 8, c["brown"]) + ellipse(140, 320, 70, 18, c["brown"]), 280, 350),
        4: (path("M 90 200 L 210 200 L 190 320 L 110 320 Z", fill="#e9876a") + "".join(ellipse(150 + dx, 130 + dy, 30, 70, "#6cc48a", transform=f"rotate({rot} {150 + dx} {130 + dy})")
                                                                                    for dx, dy, rot in ((-50, 20, -30), (50, 20, 30), (0, -10, 0))), 300, 340),
        5: (rect(40, 30, 260, 360, 16, "#c28d63") + "".join(rect(60, y, 220, 96, 6, "#8a5a3c", width=5) for y in (50, 160, 270))
            + "".join(rect(70 + i * 34, 70 + (i % 2) * 16, 26, 76 - (i % 2) * 16, 4, col, width=4) for i, col in enumerate((c["red"], c["sky"], c["yellow"], c["mint"], c["lilac"], c["pink"]))), 340, 420),
        6: (rect(40, 120, 320, 140, 50, c["sky"]) + rect(20, 160, 70, 140, 30, shade(c["sky"], 0.85)) + rect(310, 160, 70, 140, 30, shade(c["sky"], 0.85))
            + rect(80, 190, 240, 90, 30, shade(c["sky"], 1.2)), 400, 320),
        7: (rect(40, 160, 360, 140, 30, c["white"]) + rect(40, 100, 90, 200, 30, c["brown"]) + rect(130, 170, 270, 40, 20, c["pink"]) + ellipse(100, 160, 40, 30, WHITE), 440, 330),
        8: (ellipse(220, 120, 200, 90, c["lilac"]) + ellipse(220, 120, 140, 56, shade(c["lilac"], 1.3), stroke="none") + ellipse(220, 120, 70, 26, c["pink"], stroke="none"), 440, 240),
        9: (circle(140, 140, 110, c["white"], width=10) + path("M 140 140 L 140 70 M 140 140 L 190 160", width=9) + circle(140, 140, 8, INK, stroke="none")
            + circle(60, 40, 30, c["red"]) + circle(220, 40, 30, c["red"]), 280, 270),
        10: (rect(40, 40, 260, 300, 24, "#bfe6ff", width=12) + path("M 170 40 L 170 340 M 40 190 L 300 190", width=10) + path("M 30 40 Q 60 200 40 340", stroke=c["pink"], width=24), 340, 380),
        11: (rect(60, 160, 220, 120, 20, "#fff0d2") + rect(60, 160, 220, 36, 16, c["pink"]) + rect(100, 80, 140, 90, 20, "#fff0d2") + rect(100, 80, 140, 30, 14, c["pink"])
             + rect(164, 30, 12, 50, 4, c["sky"]) + ellipse(170, 24, 8, 12, c["yellow"], stroke="none"), 340, 310),
        12: (ellipse(120, 110, 80, 96, c["red"]) + path("M 110 204 L 130 204 L 120 190 Z", fill=c["red"]) + path("M 120 206 Q 100 280 130 360", width=5)
             + ellipse(90, 80, 16, 28, WHITE, stroke="none", opacity=0.6), 240, 380),
        13: (rect(50, 110, 220, 170, 14, c["sky"]) + rect(40, 80, 240, 50, 12, shade(c["sky"], 0.9)) + rect(145, 80, 30, 200, 0, c["red"], width=5)
             + path("M 160 80 C 110 20 80 60 160 80 C 240 60 210 20 160 80 Z", fill=c["red"]), 320, 310),
        14: (path("M 110 140 C 60 200 70 300 110 320 L 190 320 C 230 300 240 200 190 140 Z", fill=c["sky"]) + rect(120, 110, 60, 40, 10, shade(c["sky"], 0.85))
             + "".join(circle(150 + dx, 60 + dy, 20, col, width=5) for dx, dy, col in ((-40, 10, c["pink"]), (0, -20, c["yellow"]), (40, 10, c["rose"])))
             + path("M 150 110 L 150 80 M 120 110 L 110 70 M 180 110 L 190 70", stroke=c["green"], width=7), 300, 340),
        15: (ellipse(150, 170, 110, 150, "#d9eef8", width=12) + ellipse(120, 130, 20, 50, WHITE, stroke="none", opacity=0.8) + rect(120, 310, 60, 40, 10, c["gold"]), 300, 370),
        16: (rect(60, 300, 240, 40, 10, "#d9a47a") + rect(160, 80, 40, 230, 6, "#f5d9b0") + rect(40, 60, 280, 40, 14, "#d9a47a") + rect(60, 180, 120, 30, 10, "#d9a47a")
             + path("M 90 100 L 90 150", stroke=c["red"], width=6) + circle(90, 160, 12, c["yellow"]), 360, 370),
    }
    types = {3: AD, 6: AD, 7: AD, 10: WHEEL, 11: WHEEL, 13: SP, 15: WHEEL}
    return [Sprite(f"Obj1_{n}", "Object1", svg, w, h, icon=f"Obj1_{n}") for n, (svg, w, h) in o.items()], types


def objects2():
    o = {
        1: (path("M 50 120 L 190 120 L 170 220 L 70 220 Z", fill=c["sky"]) + path("M 40 120 C 40 40 200 40 200 120 Z", fill=c["pink"]) + circle(120, 46, 14, c["red"]), 240, 250),
        2: (circle(120, 120, 90, "#f0b27a") + circle(120, 120, 68, c["pink"], stroke="none") + circle(120, 120, 26, WHITE)
            + "".join(rect(x, y, 16, 6, 3, col, stroke="none", transform=f"rotate({r} {x} {y})") for x, y, col, r in ((80, 80, c["yellow"], 20), (150, 70, c["sky"], -30), (160, 150, c["mint"], 40), (70, 150, WHITE, 0))), 240, 240),
        3: (path("M 70 130 L 170 130 L 120 290 Z", fill="#f0c27a") + circle(95, 110, 40, c["pink"]) + circle(145, 110, 40, c["mint"]) + circle(120, 70, 40, "#fff0d2"), 240, 310),
        4: (fish_svg(130, 90, 1.0, c["sky"]), 260, 180),
        5: (circle(110, 110, 80, c["rose"]) + path("M 50 80 Q 110 120 170 80 M 40 120 Q 110 160 180 120 M 70 40 Q 110 110 100 190", stroke=shade(c["rose"], 0.75), width=6)
            + path("M 170 150 Q 220 200 200 230", stroke=c["rose"], width=6), 240, 250),
        6: (rect(30, 60, 220, 140, 50, c["yellow"]) + circle(30, 60, 12, c["yellow"]) + circle(250, 60, 12, c["yellow"]) + circle(30, 200, 12, c["yellow"]) + circle(250, 200, 12, c["yellow"])
            + path(heart_path(140, 130, 24), fill=c["rose"], stroke="none"), 280, 260),
        7: (path(heart_path(110, 110, 90), fill=c["rose"]) + ellipse(70, 70, 16, 24, WHITE, stroke="none", opacity=0.6), 220, 210),
        8: (path(star_path(110, 116, 100, 46), fill=c["gold"]) + circle(84, 110, 8, INK, stroke="none") + circle(136, 110, 8, INK, stroke="none")
            + path("M 96 134 Q 110 146 124 134", width=5), 220, 220),
        9: (ellipse(70, 190, 44, 34, c["purple"]) + path("M 110 190 L 110 40 L 180 60 L 180 100 L 114 80", stroke=INK, width=10, fill="none"), 220, 240),
        10: ("".join(path(star_path(x, y, r, r * 0.35, 4), fill=col, stroke="none") for x, y, r, col in ((90, 90, 70, c["yellow"]), (180, 170, 40, c["sky"]), (60, 190, 30, c["pink"]))), 240, 240),
        11: (group(circle(70, 120, 50, WHITE) + circle(130, 96, 62, WHITE) + circle(190, 120, 48, WHITE) + rect(60, 110, 140, 58, 28, WHITE))
             + group(circle(70, 120, 46, WHITE, stroke="none") + circle(130, 96, 58, WHITE, stroke="none") + circle(190, 120, 44, WHITE, stroke="none")
                     + rect(64, 110, 132, 54, 26, WHITE, stroke="none"))
             + circle(110, 128, 6, INK, stroke="none") + circle(150, 128, 6, INK, stroke="none") + ellipse(96, 142, 10, 6, PINK, stroke="none")
             + ellipse(164, 142, 10, 6, PINK, stroke="none"), 260, 200),
        12: ("".join(path(f"M 30 200 A {r} {r} 0 0 1 {30 + 2 * r} 200", stroke=col, width=22) for r, col in
                     ((130, c["red"]), (108, c["orange"]), (86, c["yellow"]), (64, c["green"]), (42, c["blue"])))
             .replace("M 30 200 A 108", "M 52 200 A 108").replace("M 30 200 A 86", "M 74 200 A 86").replace("M 30 200 A 64", "M 96 200 A 64").replace("M 30 200 A 42", "M 118 200 A 42"), 320, 230),
        13: (circle(120, 120, 60, c["yellow"]) + "".join(path(f"M {120 + 74 * dx} {120 + 74 * dy} L {120 + 100 * dx} {120 + 100 * dy}", stroke=c["orange"], width=10)
                                                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)))
             + circle(100, 112, 7, INK, stroke="none") + circle(140, 112, 7, INK, stroke="none"), 240, 240),
        14: (path("M 140 30 A 90 90 0 1 0 140 210 A 110 110 0 0 1 140 30 Z", fill="#fff0a8") + circle(84, 116, 6, INK, stroke="none")
             + path("M 76 140 Q 86 148 96 140", width=4) + ellipse(70, 130, 8, 5, PINK, stroke="none"), 220, 240),
        15: (path("M 30 130 Q 140 0 250 130 Q 222 110 195 130 Q 168 110 140 130 Q 112 110 85 130 Q 58 110 30 130 Z", fill=c["lilac"])
             + path("M 140 130 L 140 250 Q 140 270 120 266", stroke=INK, width=8), 280, 280),
        16: (rect(50, 80, 130, 140, 24, WHITE) + path("M 180 110 C 230 110 230 180 180 180", stroke=INK, width=12) + ellipse(115, 86, 60, 14, "#8a5a3c", stroke="none")
             + path("M 90 60 Q 80 30 100 10 M 130 60 Q 120 30 140 10", stroke=c["grey"], width=6, opacity=0.6) + path(heart_path(115, 150, 20), fill=c["pink"], stroke="none"), 250, 240),
    }
    types = {4: AD, 8: AD, 9: STORE, 12: AD, 14: AD, 16: STORE}
    return [Sprite(f"Obj2_{n}", "Object2", svg, w, h, icon=f"Obj2_{n}") for n, (svg, w, h) in o.items()], types


def animal(body_col, ear, extra="", face_col=None, size=(280, 280)):
    w, h = size
    cx = w / 2
    fc = face_col or body_col
    return (ellipse(cx, 200, 80, 66, body_col) + ear + circle(cx, 120, 76, fc)
            + circle(cx - 28, 116, 9, INK, stroke="none") + circle(cx + 28, 116, 9, INK, stroke="none")
            + circle(cx - 25, 112, 3, WHITE, stroke="none") + circle(cx + 31, 112, 3, WHITE, stroke="none")
            + ellipse(cx - 46, 140, 14, 9, "#ff9fb5", stroke="none", opacity=0.7) + ellipse(cx + 46, 140, 14, 9, "#ff9fb5", stroke="none", opacity=0.7)
            + extra)


def animals():
    cx = 140
    a = {
        1: animal("#e8c49a", path("M 70 80 C 40 100 40 170 66 180 C 90 160 90 110 86 86 Z", fill="#b07a56") + mirror(path("M 70 80 C 40 100 40 170 66 180 C 90 160 90 110 86 86 Z", fill="#b07a56"), cx),
                  ellipse(cx, 136, 14, 10, INK, stroke="none")),
        2: animal(WHITE, ellipse(110, 40, 18, 56, WHITE) + ellipse(170, 40, 18, 56, WHITE) + ellipse(110, 44, 8, 40, PINK, stroke="none") + ellipse(170, 44, 8, 40, PINK, stroke="none"),
                  path("M 134 134 L 146 134 L 140 142 Z", fill=PINK, width=3)),
        3: animal("#b07a56", circle(84, 60, 24, "#b07a56") + circle(196, 60, 24, "#b07a56"), ellipse(cx, 138, 26, 18, "#e3c09a") + ellipse(cx, 132, 10, 7, INK, stroke="none")),
        4: animal(c["yellow"], "", path("M 130 132 L 150 132 L 140 146 Z", fill=c["orange"], width=4) + path("M 130 46 Q 140 30 150 46", stroke=INK, width=6)),
        5: animal("#f2d3b3", circle(88, 66, 18, "#f2d3b3") + circle(192, 66, 18, "#f2d3b3"), ellipse(cx, 136, 8, 6, PINK, stroke="none"), face_col="#fbe9d0"),
        6: animal("#4a4450", "", ellipse(cx, 134, 50, 44, WHITE, stroke="none") + path("M 130 136 L 150 136 L 140 148 Z", fill=c["orange"], width=4)
                  + circle(cx - 24, 116, 9, INK, stroke="none") + circle(cx + 24, 116, 9, INK, stroke="none"), face_col="#4a4450"),
        7: animal(c["orange"], path("M 80 90 L 76 20 L 124 60 Z", fill=c["orange"]) + path("M 200 90 L 204 20 L 156 60 Z", fill=c["orange"]),
                  path("M 104 140 Q 140 190 176 140 Q 140 150 104 140 Z", fill=WHITE, width=4) + ellipse(cx, 140, 8, 6, INK, stroke="none")),
        8: animal("#8fd68a", circle(100, 54, 26, "#8fd68a") + circle(180, 54, 26, "#8fd68a") + circle(100, 54, 14, WHITE) + circle(180, 54, 14, WHITE)
                  + circle(100, 56, 7, INK, stroke="none") + circle(180, 56, 7, INK, stroke="none"), path("M 110 140 Q 140 160 170 140", width=5)),
        9: animal(c["grey"], circle(80, 70, 34, c["grey"]) + circle(200, 70, 34, c["grey"]) + circle(80, 70, 18, PINK, stroke="none") + circle(200, 70, 18, PINK, stroke="none"),
                  ellipse(cx, 134, 8, 6, PINK, stroke="none") + path("M 150 230 Q 220 250 240 200", stroke=PINK, width=6)),
        10: animal("#fff6ea", path("M 100 60 L 90 10 L 130 50 Z", fill="#fff6ea") + path("M 180 60 L 190 10 L 150 50 Z", fill="#fff6ea"),
                   path(star_path(cx, 28, 18, 7), fill=c["gold"], width=4) + ellipse(cx, 136, 8, 6, PINK, stroke="none"), face_col="#fff6ea"),
    }
    types = {3: AD, 5: AD3, 6: AD, 8: AD, 9: WHEEL, 10: SP}
    return [Sprite(f"Animal_{n}", "Animal", svg, 280, 280, icon=f"Animal_{n}") for n, svg in a.items()], types


# ---------------------------------------------------------------- texts
TEXTS = [
    (1, "LOVE", c["rose"], "DejaVu Sans"), (2, "사랑해", c["pink"], "Noto Sans CJK KR"), (3, "ありがとう", c["orange"], "Noto Sans CJK JP"),
    (4, "HELLO!", c["sky"], "DejaVu Sans"), (5, "안녕!", c["mint"], "Noto Sans CJK KR"), (6, "かわいい", c["lilac"], "Noto Sans CJK JP"),
    (7, "WOW!", c["yellow"], "DejaVu Sans"), (8, "대박!", c["red"], "Noto Sans CJK KR"), (9, "すごい!", c["blue"], "Noto Sans CJK JP"),
    (10, "MEOW~", c["orange"], "DejaVu Sans"), (11, "냥냥", c["rose"], "Noto Sans CJK KR"), (12, "にゃ~ん", c["purple"], "Noto Sans CJK JP"),
]


def texts():
    out = []
    for n, word, col, font in TEXTS:
        size = 96 if len(word) <= 5 else 80
        wide = sum(1.0 if ord(ch) > 0x2e80 else 0.82 for ch in word)
        w, h = max(420, int(wide * size + 60)), 200
        t = (f'<text x="{w / 2}" y="{h / 2 + size * 0.36}" text-anchor="middle" font-family="{font}" font-weight="bold" '
             f'font-size="{size}"')
        svg = (t + f' fill="none" stroke="{INK}" stroke-width="22" stroke-linejoin="round">{word}</text>'
               + t + f' fill="none" stroke="{WHITE}" stroke-width="12" stroke-linejoin="round">{word}</text>'
               + t + f' fill="{col}">{word}</text>')
        out.append(Sprite(f"Text_{n}", "Text", svg, w, h))
    return out, {5: AD, 8: STORE, 9: STORE, 11: AD, 12: STORE}


# ---------------------------------------------------------------- bubbles
# Text-area tables of the bubble styles (shift left/right and up in world
# units at 100 pixels per unit, width and height ratios of the sprite).
BUBBLE_LAYOUT = [
    (0, 0.33, 0.54, 0.54), (0, 0.33, 0.64, 0.64), (0, 0.262, 0.64, 0.64), (0, 0.33, 0.56, 0.56),
    (0, 0.33, 0.56, 0.56), (0, 0.44, 0.7, 0.64), (0, 0.44, 0.7, 0.64), (0, 0.24, 0.6, 0.4),
    (0, 0.24, 0.6, 0.4), (0, 0.2, 0.72, 0.5), (0, 0.2, 0.72, 0.5), (0, -0.3, 0.55, 0.55),
    (0, 0, 0.54, 0.48), (-0.2, 0.2, 0.9, 0.4), (0.2, 0.2, 0.9, 0.4), (0, 0.23, 0.65, 0.55),
]
# Per style: canvas size, body shape, tail direction, fill.
BUBBLE_STYLE = [
    ((500, 420), "ellipse", "down-left", WHITE), ((520, 460), "round", "down-left", WHITE),
    ((560, 480), "thought", "down-left", "#fff6d6"), ((500, 440), "ellipse", "down-right", WHITE),
    ((560, 480), "thought", "down-right", "#ffe8f0"), ((500, 420), "round", "down", WHITE),
    ((600, 560), "thought", "down-left", "#e8f6ff"), ((500, 420), "box", "down-right", WHITE),
    ((500, 420), "box", "down-right", "#f0ffe8"), ((500, 420), "round", "down", WHITE),
    ((500, 420), "box", "down-left", "#fff0e0"), ((500, 420), "ellipse", "up", WHITE),
    ((500, 420), "box", None, "#f4ecff"), ((800, 360), "round", "side-right", WHITE),
    ((800, 360), "round", "side-left", WHITE), ((500, 420), "ellipse", "down-left", "#fffbe0"),
]


def text_area(u, size=None):
    """The text rectangle of style u in sprite pixels: (x, y, w, h), y down."""
    lr, up, wr, hr = BUBBLE_LAYOUT[u]
    w, h = size or BUBBLE_STYLE[u][0]
    tw, th = w * wr, h * hr
    cx, cy = w / 2 + lr * 100, h / 2 - up * 100
    return cx - tw / 2, cy - th / 2, tw, th


def bubble_body(shape, x, y, w, h, W, H, f):
    cx, cy = x + w / 2, y + h / 2
    edge = 6
    if shape == "ellipse":
        rx, ry = min(w / 2 * 1.42 + 6, W / 2 - edge), min(h / 2 * 1.42 + 6, H / 2 - edge)
        return ellipse(cx, cy, rx, ry, f), (cx - rx, cy - ry, 2 * rx, 2 * ry)
    m = 26 if shape != "thought" else 10
    bx, by = max(edge, x - m), max(edge, y - m)
    bw, bh = min(W - edge, x + w + m) - bx, min(H - edge, y + h + m) - by
    inset = min(x - bx, y - by, bx + bw - x - w, by + bh - y - h)
    if shape == "thought":
        r = max(14, min(46, min(bx, by, W - bx - bw, H - by - bh) - 4))
        per = 2 * (bw + bh)
        n = max(8, int(per / (r * 1.5)))
        bumps = ""
        for i in range(n):
            t = i / n * per
            if t < bw:
                px, py = bx + t, by
            elif t < bw + bh:
                px, py = bx + bw, by + (t - bw)
            elif t < 2 * bw + bh:
                px, py = bx + bw - (t - bw - bh), by + bh
            else:
                px, py = bx, by + bh - (t - 2 * bw - bh)
            bumps += circle(px, py, r, f)
        return bumps + rect(bx, by, bw, bh, 18, f, stroke="none"), (bx - r, by - r, bw + 2 * r, bh + 2 * r)
    radius = min((inset - 7) / 0.3, 90) if shape == "round" else min(22, (inset - 7) / 0.3)
    return rect(bx, by, bw, bh, radius, f), (bx, by, bw, bh)


def bubble_tail(kind, box, W, H, f):
    bx, by, bw, bh = box
    cx = bx + bw / 2
    bottom, top = by + bh, by
    if kind is None:
        return "", ""
    if kind in ("down-left", "down-right", "down"):
        side = {"down-left": -1, "down-right": 1, "down": 0}[kind]
        base = cx + side * bw * 0.22
        tip = (base + side * 50 - (0 if side else 10), min(H - 8, bottom + 70))
        pts = [(base - 26, bottom - 30), tip, (base + 26, bottom - 30)]
    elif kind == "up":
        base = cx + bw * 0.12
        pts = [(base - 24, top + 30), (base + 30, 8), (base + 24, top + 30)]
    else:
        side = 1 if kind == "side-right" else -1
        base = cx + side * (bw / 2 - 70)
        pts = [(base - 24, bottom - 30), (min(W - 8, max(8, base + side * 80)), min(H - 8, bottom + 60)), (base + 24, bottom - 30)]
    d = "M " + " L ".join(f"{px:.1f} {py:.1f}" for px, py in pts) + " Z"
    if kind == "thought":
        return "", ""
    return path(d, fill=f, width=14), path(d, fill=f, stroke="none")


def bubbles():
    out = []
    for u in range(16):
        (W, H), shape, tail, f = BUBBLE_STYLE[u]
        x, y, tw, th = text_area(u)
        body, box = bubble_body(shape, x, y, tw, th, W, H, f)
        if shape == "thought":
            bx, by, bw, bh = box
            side = -1 if "left" in tail else 1
            tx = bx + bw / 2 + side * bw * 0.25
            under, over = "", circle(tx, min(H - 24, by + bh + 6), 16, f) + circle(tx + side * 26, min(H - 10, by + bh + 30), 9, f)
        else:
            under, over = bubble_tail(tail, box, W, H, f)
        out.append(Sprite(f"Bubble_{u}", "TextBox", under + body + over, W, H, icon=f"Bubble_{u}"))
    return out, {5: AD, 6: AD, 9: AD, 10: WHEEL, 14: WHEEL, 15: AD}


NOMAL, AD, STORE, SP, WHEEL, AD3 = 0, 1, 2, 3, 4, 5
