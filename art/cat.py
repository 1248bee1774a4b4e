"""The cat: body parts, face features and everything worn, drawn in the
1080 x 1920 part frame. Each function returns Part records; sprite numbers and
unlock kinds are set here and become the catalog through the parts manifest."""

import math

from style import (INK, INK_SOFT, WHITE, PINK, BLUSH, FUR, CLOTH, path, ellipse,
                   circle, group, tube, mirror, star_path, heart_path, shade)

NOMAL, AD, STORE, SP, WHEEL, AD3 = 0, 1, 2, 3, 4, 5


class Part:
    def __init__(self, order, num, svg, link=None, item_type=NOMAL, clip=False, defs=""):
        self.order = order
        self.num = num
        self.svg = svg
        self.link = link          # sprite name of the linked part
        self.item_type = item_type
        self.clip = clip          # keep clear of the head
        self.defs = defs

    @property
    def sprite(self):
        return f"{self.order}_{self.num}"


# ---------------------------------------------------------------- geometry
HEAD_C = (540, 803)
# Head outline as cubic segments (start point, then triples of points).
HEAD_PTS = [(540, 652), (655, 652), (738, 705), (738, 812), (738, 905), (652, 954), (540, 954),
            (428, 954), (342, 905), (342, 812), (342, 705), (425, 652), (540, 652)]


def head_d(scale=1.0, dy=0.0):
    cx, cy = HEAD_C
    p = [(cx + (x - cx) * scale, cy + (y - cy) * scale + dy) for x, y in HEAD_PTS]
    d = f"M {p[0][0]:.1f} {p[0][1]:.1f} "
    for i in range(1, len(p), 3):
        d += "C " + " ".join(f"{x:.1f} {y:.1f}" for x, y in p[i:i + 3]) + " "
    return d + "Z"


NOHEAD_DEFS = ('<clipPath id="nohead"><path clip-rule="evenodd" d="M 0 0 H 1080 V 1920 H 0 Z '
               + head_d(1.04) + '"/></clipPath>')

EYE_L, EYE_R = (468, 818), (612, 818)
ARM_L = "M 468 962 C 446 992 428 1032 418 1080"
ARM_L_SHORT = "M 468 962 C 456 978 448 992 441 1010"
ARM_L_MID = "M 468 962 C 450 985 438 1010 430 1040"
HAND_L = (414, 1094)
LEG_L, LEG_R = 496, 584
FOOT_Y = 1262
TAIL_D = "M 606 1118 C 700 1132 752 1080 744 1010 C 739 968 758 940 790 946"


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


TAIL_ACC = bezier((606, 1118), (700, 1132), (752, 1080), (744, 1010), 0.42)


def both(body):
    return body + mirror(body)


# ---------------------------------------------------------------- body
HEADS = [(100, "cream", "plain"), (101, "grey", "tabby"), (102, "black", "plain"),
         (103, "orange", "tabby"), (104, "calico", "calico"), (105, "siamese", "points"),
         (106, "tuxedo", "tuxedo"), (107, "pink", "heart")]


def ear_shape():
    return "M 366 748 C 356 682 368 626 394 584 C 428 598 470 628 494 664 Z"


def inner_ear():
    return "M 386 712 C 382 672 390 640 402 618 C 424 630 448 648 462 668 Z"


def head_part(num, fur, pattern):
    main, light, dark = FUR[fur]
    ear_fill = dark if pattern == "points" else main
    ears = path(ear_shape(), fill=ear_fill) + path(inner_ear(), fill=PINK, stroke="none")
    body = ears + mirror(ears)
    if pattern == "calico":  # one orange ear, one dark ear
        body = (path(ear_shape(), fill=dark) + path(inner_ear(), fill=PINK, stroke="none")
                + mirror(path(ear_shape(), fill="#6a5a58") + path(inner_ear(), fill=PINK, stroke="none")))
    body += path(head_d(), fill=main, stroke="none")
    marks = ""
    clip_id = f"headclip{num}"
    if pattern == "tabby":
        for dx in (-34, 0, 34):
            marks += path(f"M {540 + dx} 660 Q {540 + dx * 1.2} 690 {540 + dx} 716", stroke=dark, width=14)
        for side in (1, -1):
            for dy in (0, 26):
                x0 = 540 + side * 198
                marks += path(f"M {x0 + side * 10} {842 + dy} L {x0 - side * 30} {848 + dy}", stroke=dark, width=12)
    elif pattern == "calico":
        marks += ellipse(430, 700, 95, 70, dark, stroke="none")
        marks += ellipse(660, 728, 80, 62, "#6a5a58", stroke="none")
    elif pattern == "points":
        marks += ellipse(540, 860, 120, 95, shade(dark, 1.25), stroke="none", opacity=0.75)
    elif pattern == "tuxedo":
        marks += path("M 540 760 C 600 770 640 830 660 954 L 420 954 C 440 830 480 770 540 760 Z",
                      fill=light, stroke="none")
    elif pattern == "heart":
        marks += path(heart_path(540, 690, 26), fill="#ff7aa2", stroke="none")
    if pattern not in ("tuxedo",):
        marks += ellipse(540, 880, 74, 46, light, stroke="none")
    body += f'<clipPath id="{clip_id}"><path d="{head_d()}"/></clipPath>'
    body += group(marks, clip_path=f"url(#{clip_id})")
    # soft shine and outline
    body += ellipse(640, 700, 34, 16, "#ffffff", stroke="none", opacity=0.35, transform="rotate(25 640 700)")
    body += path(head_d(), fill="none")
    body += nose()
    whisk = path("M 346 858 L 300 850", stroke=INK, width=5) + path("M 348 880 L 304 888", stroke=INK, width=5)
    body += whisk + mirror(whisk)
    return Part("CatHead", num, body)


def upper_part(num, fur, pattern):
    main, light, dark = FUR[fur]
    hand = dark if pattern == "points" else (light if pattern == "tuxedo" else main)
    arm = tube(ARM_L, main, 50) + circle(*HAND_L, 28, hand)
    torso = "M 472 926 C 452 978 442 1060 446 1132 L 634 1132 C 638 1060 628 978 608 926 Z"
    body = arm + mirror(arm)
    body += path(torso, fill=main)
    if pattern in ("tuxedo", "plain", "calico", "heart"):
        body += ellipse(540, 1036, 50, 52, light, stroke="none")
    if pattern == "tabby":
        for y in (1000, 1040, 1080):
            body += path(f"M 452 {y} L 480 {y + 6}", stroke=dark, width=12)
            body += path(f"M 628 {y} L 600 {y + 6}", stroke=dark, width=12)
        body += ellipse(540, 1036, 46, 50, light, stroke="none")
    if pattern == "calico":
        body += ellipse(600, 990, 30, 40, dark, stroke="none")
    if pattern == "points":
        body += ellipse(540, 1036, 46, 50, light, stroke="none")
    return Part("CatUpper", num, body)


def lower_part(num, fur, pattern):
    main, light, dark = FUR[fur]
    leg = dark if pattern == "points" else main
    legs = tube(f"M {LEG_L} 1140 L {LEG_L} 1246", leg, 60) + tube(f"M {LEG_R} 1140 L {LEG_R} 1246", leg, 60)
    hips = "M 446 1090 L 634 1090 C 640 1130 634 1166 604 1182 L 476 1182 C 446 1166 440 1130 446 1090 Z"
    body = legs + path(hips, fill=main, stroke="none")
    if pattern == "calico":
        body += ellipse(480, 1130, 26, 22, dark, stroke="none")
    body += path("M 446 1090 C 440 1130 446 1166 476 1182", fill="none")
    body += path("M 634 1090 C 640 1130 634 1166 604 1182", fill="none")
    body += path("M 522 1184 Q 540 1172 558 1184", fill="none")
    return Part("CatLower", num, body, clip=True)


def foot_part(num, fur, pattern):
    main, light, dark = FUR[fur]
    fill = dark if pattern == "points" else (light if pattern == "tuxedo" else main)
    one = ellipse(LEG_L, FOOT_Y, 44, 26, fill)
    one += path(f"M {LEG_L - 12} {FOOT_Y + 6} L {LEG_L - 12} {FOOT_Y + 20}", stroke=INK_SOFT, width=4)
    one += path(f"M {LEG_L + 12} {FOOT_Y + 6} L {LEG_L + 12} {FOOT_Y + 20}", stroke=INK_SOFT, width=4)
    return Part("Foot", num, one + mirror(one), clip=True)


def tail_part(num, fur, pattern):
    main, light, dark = FUR[fur]
    body = tube(TAIL_D, dark if pattern == "points" else main, 40)
    if pattern == "tabby":
        body += path(TAIL_D, stroke=dark, width=40, stroke_dasharray="16 28", stroke_linecap="butt")
    if pattern in ("plain", "calico", "heart", "tuxedo"):
        body += circle(790, 946, 19, light if pattern != "calico" else dark, stroke="none")
    return Part("CatTail", num, body)


def body_parts():
    out = []
    for num, fur, pattern in HEADS:
        out.append(head_part(num, fur, pattern))
        out.append(upper_part(num, fur, pattern))
        out.append(lower_part(num, fur, pattern))
        out.append(foot_part(num, fur, pattern))
        out.append(tail_part(num, fur, pattern))
    types = {104: AD, 105: AD3, 106: WHEEL, 107: WHEEL}
    for p in out:
        # the wheel gives the head; the rest of those bodies is free
        p.item_type = types.get(p.num, NOMAL) if p.order == "CatHead" or p.num < 106 else NOMAL
    return out


# ---------------------------------------------------------------- face
def halo(svg):
    """A line drawing with a pale rim under it, so it reads on dark fur too."""
    rim = (svg.replace(f'stroke="{INK}"', 'stroke="#fff3ea"').replace('stroke="#6a4a40"', 'stroke="#fff3ea"')
           .replace('fill="#3b2a2a"', 'fill="#fff3ea"').replace('fill="#6a4a40"', 'fill="#fff3ea"'))
    import re
    rim = re.sub(r'stroke-width="(\d+(?:\.\d+)?)"', lambda m: f'stroke-width="{float(m.group(1)) + 7:g}"', rim)
    return f'<g opacity="0.85">{rim}</g>' + svg


def eye_parts():
    out = []
    styles = [
        (1, "round", "#3b2a2a"), (2, "sparkle", "#4f7fe0"), (3, "happy", None), (4, "sleepy", None),
        (5, "slit", "#b8d94a"), (6, "heart", "#ff6f9a"), (7, "star", "#ffc93c"), (8, "wink", "#3b2a2a"),
        (9, "teary", "#58a8f0"), (10, "dot", None), (11, "swirl", None), (12, "almond", "#5cc98a"),
    ]
    types = {5: AD, 6: AD, 7: AD, 9: AD3, 11: STORE, 12: STORE}
    for num, kind, col in styles:
        for order, (cx, cy), side in (("EyeLeft", EYE_L, -1), ("EyeRight", EYE_R, 1)):
            svg = draw_eye(kind, col, cx, cy, side)
            if kind in ("happy", "sleepy", "wink", "swirl", "dot"):
                svg = halo(svg)
            elif kind in ("round", "sparkle", "teary"):  # a pale rim under dark eyes
                svg = ellipse(cx, cy, 35, 42, "#fff3ea", stroke="none", opacity=0.55) + svg
            out.append(Part(order, num, svg, item_type=types.get(num, NOMAL)))
    return out


def draw_eye(kind, col, cx, cy, side):
    if kind == "round":
        return (ellipse(cx, cy, 26, 32, col, stroke="none") + circle(cx - 8, cy - 12, 9, WHITE, stroke="none")
                + circle(cx + 9, cy + 10, 4, WHITE, stroke="none"))
    if kind == "sparkle":
        return (ellipse(cx, cy, 30, 38, "#2f2440", stroke="none") + ellipse(cx, cy + 8, 22, 24, col, stroke="none")
                + circle(cx - 10, cy - 14, 11, WHITE, stroke="none") + circle(cx + 10, cy + 14, 5, WHITE, stroke="none")
                + path(f"M {cx - 30 * side * -1} {cy - 30} l {side * 14} -12", stroke=INK, width=6))
    if kind == "happy":
        return path(f"M {cx - 26} {cy + 8} Q {cx} {cy - 28} {cx + 26} {cy + 8}", stroke=INK, width=9)
    if kind == "sleepy":
        return (path(f"M {cx - 28} {cy} Q {cx} {cy + 18} {cx + 28} {cy}", stroke=INK, width=8)
                + path(f"M {cx - 20} {cy + 10} Q {cx} {cy + 22} {cx + 20} {cy + 10}", fill="#3b2a2a", stroke="none"))
    if kind == "slit":
        return (ellipse(cx, cy, 28, 32, col) + ellipse(cx, cy, 7, 26, "#2a2020", stroke="none")
                + circle(cx - 10, cy - 12, 6, WHITE, stroke="none"))
    if kind == "heart":
        return path(heart_path(cx, cy, 28), fill=col) + circle(cx - 10, cy - 10, 6, WHITE, stroke="none")
    if kind == "star":
        return path(star_path(cx, cy, 34, 15), fill=col) + circle(cx - 6, cy - 8, 5, WHITE, stroke="none")
    if kind == "wink":
        if side < 0:
            return draw_eye("round", col, cx, cy, side)
        return path(f"M {cx - 22} {cy - 16} L {cx + 18} {cy} L {cx - 22} {cy + 16}", stroke=INK, width=9)
    if kind == "teary":
        return (ellipse(cx, cy, 30, 36, "#2f3a55", stroke="none") + ellipse(cx, cy + 6, 24, 26, col, stroke="none")
                + circle(cx - 9, cy - 12, 11, WHITE, stroke="none") + circle(cx + 8, cy + 10, 6, WHITE, stroke="none")
                + path(f"M {cx + side * 22} {cy + 36} q {side * 8} 16 0 24 q {-side * 8} -8 0 -24 Z", fill="#9fd8ff", width=4))
    if kind == "dot":
        return circle(cx, cy + 4, 12, "#3b2a2a", stroke="none")
    if kind == "swirl":
        return path(f"M {cx} {cy} m -4 0 a 4 4 0 1 1 8 0 a 10 10 0 1 1 -20 0 a 16 16 0 1 1 32 0 a 22 22 0 1 1 -44 0",
                    stroke=INK, width=6)
    if kind == "almond":
        return (path(f"M {cx - 32} {cy} Q {cx} {cy - 36} {cx + 32} {cy} Q {cx} {cy + 34} {cx - 32} {cy} Z", fill=col)
                + ellipse(cx, cy, 10, 20, "#24302a", stroke="none") + circle(cx - 8, cy - 8, 5, WHITE, stroke="none")
                + path(f"M {cx + side * 30} {cy - 4} l {side * 14} -10", stroke=INK, width=6))
    raise ValueError(kind)


def brow_parts():
    out = []
    shapes = {
        1: lambda s: path(f"M {540 + s * 52} 760 Q {540 + s * 72} 748 {540 + s * 96} 758", stroke=INK, width=9),
        2: lambda s: path(f"M {540 + s * 46} 768 L {540 + s * 98} 748", stroke=INK, width=12),
        3: lambda s: path(f"M {540 + s * 46} 748 L {540 + s * 98} 764", stroke=INK, width=10),
        4: lambda s: ellipse(540 + s * 76, 756, 16, 10, "#6a4a40", stroke="none"),
        5: lambda s: path(f"M {540 + s * 48} 762 Q {540 + s * 74} 736 {540 + s * 100} 760", stroke="#6a4a40", width=16),
        6: lambda s: path(f"M {540 + s * 50} 754 Q {540 + s * 64} 764 {540 + s * 78} 754 Q {540 + s * 90} 746 {540 + s * 100} 756",
                          stroke=INK, width=8),
    }
    types = {5: AD, 6: WHEEL}
    for num, f in shapes.items():
        out.append(Part("Eyebrow", num, halo(f(-1) + f(1)), item_type=types.get(num, NOMAL)))
    return out


def cheek_parts():
    out = []
    shapes = {
        1: lambda s: ellipse(540 + s * 118, 874, 34, 20, BLUSH, stroke="none", opacity=0.7),
        2: lambda s: "".join(path(f"M {540 + s * (100 + i * 16)} 884 l {s * 10} -20", stroke="#f2708f", width=6) for i in range(3)),
        3: lambda s: circle(540 + s * 122, 878, 28, "#ff7f9f", stroke="none", opacity=0.55),
        4: lambda s: path(heart_path(540 + s * 120, 878, 16), fill="#ff6f9a", stroke="none", opacity=0.85),
        5: lambda s: "".join(circle(540 + s * (104 + dx), 872 + dy, 5, "#c9835a", stroke="none")
                             for dx, dy in ((0, 0), (18, 8), (8, 18), (26, -6))),
        6: lambda s: path(star_path(540 + s * 122, 874, 20, 8, 4, -90), fill="#ffd45c", stroke="none"),
    }
    types = {4: AD, 6: WHEEL}
    for num, f in shapes.items():
        out.append(Part("Cheek", num, f(-1) + f(1), item_type=types.get(num, NOMAL)))
    return out


def nose(y=852):
    return path(f"M 526 {y} Q 540 {y - 6} 554 {y} Q 548 {y + 14} 540 {y + 16} Q 532 {y + 14} 526 {y} Z", fill="#ff8fa3", width=5)


def mouth_parts():
    m = {
        1: nose() + path("M 514 878 Q 527 892 540 876 Q 553 892 566 878", stroke=INK, width=6),
        2: nose() + path("M 510 876 Q 540 920 570 876 Z", fill="#c94a5a", width=6) + ellipse(540, 898, 14, 8, "#ff8fa3", stroke="none"),
        3: nose() + ellipse(540, 888, 11, 13, "#c94a5a", width=6),
        4: nose() + path("M 512 878 Q 540 898 568 878", stroke=INK, width=6) + path("M 552 886 L 558 900 L 563 884", fill=WHITE, width=4),
        5: nose() + path("M 516 878 Q 540 890 564 878", stroke=INK, width=6) + path("M 532 884 Q 532 912 546 910 Q 556 906 552 884", fill="#ff7f95", width=5),
        6: nose() + path("M 522 884 L 558 884", stroke=INK, width=6),
        7: nose() + path("M 500 872 Q 540 940 580 872 Z", fill="#c94a5a", width=6) + path("M 508 874 L 572 874 L 566 884 L 514 884 Z", fill=WHITE, stroke="none"),
        8: nose() + path("M 532 876 Q 546 882 536 888 Q 546 894 532 900", stroke=INK, width=6),
        9: nose() + path("M 508 884 Q 516 876 524 884 Q 532 892 540 884 Q 548 876 556 884 Q 564 892 572 884", stroke=INK, width=5),
        10: nose() + path("M 528 878 L 552 898 M 552 878 L 528 898", stroke=INK, width=6),
    }
    types = {7: AD, 8: AD3, 9: STORE, 10: WHEEL}
    return [Part("Mouth", n, svg, item_type=types.get(n, NOMAL)) for n, svg in m.items()]


# ---------------------------------------------------------------- ears (accessories on the ears)
def ear_parts():
    """Ear accessories: each style is drawn on both ears, front and rear layers,
    linked right front -> left front -> right rear -> left rear."""
    styles = {}
    # hoop earrings: front half of the ring over the ear, back half behind it
    styles[1] = (lambda: path("M 368 676 A 20 20 0 0 0 370 716", stroke=CLOTH["gold"], width=9),
                 lambda: path("M 368 676 A 20 20 0 0 1 370 716", stroke=shade(CLOTH["gold"], 0.75), width=9))
    styles[2] = (lambda: (path("M 400 650 L 372 630 L 376 670 Z", fill=CLOTH["rose"], width=5)
                          + path("M 400 650 L 428 630 L 424 670 Z", fill=CLOTH["rose"], width=5)
                          + circle(400, 650, 9, shade(CLOTH["rose"], 0.85), width=5)),
                 lambda: path("M 396 656 Q 384 690 370 700 M 404 656 Q 408 690 420 704", stroke=CLOTH["rose"], width=8))
    styles[3] = (lambda: path("M 396 620 Q 410 640 420 650", stroke=WHITE, width=10),
                 lambda: path("M 394 592 L 388 546 L 402 578 L 408 540 L 410 584", fill="#5a4a48", width=5))
    styles[4] = (lambda: "".join(circle(440 + 14 * math.cos(a), 654 + 14 * math.sin(a), 10, CLOTH["yellow"], width=4)
                                 for a in (0, 1.26, 2.51, 3.77, 5.03)) + circle(440, 654, 9, CLOTH["orange"], width=4),
                 lambda: path("M 450 640 Q 478 610 494 630 Q 474 650 450 640 Z", fill=CLOTH["green"], width=5))
    styles[5] = (lambda: path(star_path(378, 736, 14, 6), fill=CLOTH["silver"], width=4)
                 + path(star_path(388, 700, 10, 4), fill=CLOTH["gold"], width=4),
                 lambda: path("M 376 748 L 376 790", stroke=CLOTH["silver"], width=5) + circle(376, 796, 8, CLOTH["sky"], width=4))
    styles[6] = (lambda: path("M 384 672 Q 400 660 420 664 L 424 680 Q 402 676 388 688 Z", fill=CLOTH["lilac"], width=5)
                 + path(heart_path(404, 700, 9), fill=CLOTH["pink"], width=4),
                 lambda: path("M 382 676 Q 368 690 370 712", stroke=CLOTH["lilac"], width=8))
    types = {3: AD, 4: NOMAL, 5: STORE, 6: AD}
    out = []
    for num, (front, rear) in styles.items():
        t = types.get(num, NOMAL)
        # left ear drawn at x < 540 belongs to the cat's right side
        out.append(Part("EarrightFront", num, front(), link=f"EarleftFront_{num}", item_type=t))
        out.append(Part("EarleftFront", num, mirror(front()), link=f"EarrightRear_{num}", item_type=t))
        out.append(Part("EarrightRear", num, rear(), link=f"EarleftRear_{num}", item_type=t))
        out.append(Part("EarleftRear", num, mirror(rear()), item_type=t))
    return out
