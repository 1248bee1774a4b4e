"""Clothes and body accessories."""

from style import INK, WHITE, CLOTH, path, ellipse, circle, rect, group, tube, mirror, star_path, heart_path, shade
from cat import (Part, NOMAL, AD, STORE, WHEEL, AD3, ARM_L, ARM_L_SHORT, ARM_L_MID, HAND_L,
                 LEG_L, LEG_R, FOOT_Y, TAIL_ACC)

c = CLOTH
SHIRT = "M 470 924 C 450 976 440 1050 442 1112 Q 540 1124 638 1112 C 640 1050 630 976 610 924 Z"


def sleeves(d, col, width=64):
    one = tube(d, col, width)
    return one + mirror(one)


def shirt(col, sleeve=ARM_L_SHORT, extra=""):
    return sleeves(sleeve, col) + path(SHIRT, fill=col) + extra


def stripes(col, y0=960, y1=1110, step=30):
    return "".join(path(f"M 444 {y} L 636 {y}", stroke=col, width=12) for y in range(y0, y1, step))


def clip_shirt(body, cid):
    return f'<clipPath id="{cid}"><path d="{SHIRT}"/></clipPath>' + group(body, clip_path=f"url(#{cid})")


def top_parts():
    t = {}
    t[1] = (shirt(c["red"], extra=path(heart_path(540, 1030, 26), fill=WHITE, width=5)), None)
    t[2] = (shirt(c["white"], ARM_L_MID, clip_shirt(stripes(c["navy"]), "st2") + path(SHIRT, fill="none")), None)
    t[3] = (shirt(c["lilac"], ARM_L, path("M 500 1060 L 580 1060 L 590 1104 L 490 1104 Z", fill=shade(c["lilac"], 0.9), width=5)
                  + path("M 520 960 L 516 1010 M 560 960 L 564 1010", stroke=WHITE, width=5)),
            path("M 400 940 C 400 880 680 880 680 940 C 680 990 400 990 400 940 Z", fill=shade(c["lilac"], 0.85)))
    t[4] = (shirt(c["white"], ARM_L_SHORT, path("M 470 930 L 540 1010 L 610 930 L 600 980 L 540 1040 L 480 980 Z", fill=c["navy"], width=5)
                  + path("M 520 1010 L 500 1060 L 540 1030 L 580 1060 L 560 1010 Z", fill=c["red"], width=5)),
            path("M 420 930 L 660 930 L 640 1010 L 440 1010 Z", fill=c["navy"]))
    t[5] = (shirt(c["yellow"], ARM_L, "".join(path(f"M {x} 960 L {x} 1104", stroke=shade(c["yellow"], 0.85), width=6) for x in range(470, 620, 24))
                  + rect(446, 1088, 188, 24, 10, shade(c["yellow"], 0.9), width=5)), None)
    t[6] = (shirt(c["pink"], ARM_L_SHORT, "".join(circle(x, 1104, 14, WHITE, width=4) for x in range(452, 640, 26))
                  + path("M 500 940 Q 540 990 580 940", stroke=WHITE, width=10)), None)
    t[7] = (shirt(c["sky"], ARM_L_SHORT, rect(480, 990, 120, 120, 14, c["denim"], width=6) + circle(494, 1004, 7, c["gold"], width=3)
                  + circle(586, 1004, 7, c["gold"], width=3) + path("M 480 1000 L 470 940 M 600 1000 L 610 940", stroke=c["denim"], width=14)), None)
    t[8] = (shirt(c["mint"], ARM_L_MID, path("M 474 930 L 600 1080", stroke=shade(c["mint"], 0.7), width=10)
                  + rect(444, 1060, 192, 40, 8, c["rose"], width=5)), None)
    t[9] = (shirt(c["white"], ARM_L, path("M 520 944 L 540 1060 L 560 944 Z", fill=c["red"], width=5)
                  + path("M 490 930 L 540 960 L 590 930", stroke=INK, width=5, fill=WHITE)), None)
    t[10] = (shirt(c["lilac"], ARM_L_SHORT, "".join(path(star_path(x, y, 14, 6), fill=c["gold"], width=3)
                                                    for x, y in ((490, 990), (580, 1010), (520, 1070), (600, 1080)))
                   + path("M 446 1100 Q 540 1130 634 1100", stroke=c["gold"], width=8)),
             path("M 420 930 C 380 1000 380 1100 400 1160 L 680 1160 C 700 1100 700 1000 660 930 Z", fill=c["purple"]))
    types = {1: NOMAL, 2: NOMAL, 3: NOMAL, 4: AD, 5: NOMAL, 6: AD, 7: STORE, 8: STORE, 9: WHEEL, 10: AD3}
    out = []
    for n, (front, rear) in t.items():
        out.append(Part("TopFront", n, front, link=f"TopRear_{n}" if rear else None, item_type=types[n]))
        if rear:
            out.append(Part("TopRear", n, rear, item_type=types[n]))
    return out


PANTS = (f"M 446 1086 L 634 1086 C 640 1120 636 1150 {LEG_R + 36} 1170 L {LEG_R + 38} 1236 L {LEG_R - 38} 1236 "
         f"L 540 1176 L {LEG_L + 38} 1236 L {LEG_L - 38} 1236 L {LEG_L - 36} 1170 C 444 1150 440 1120 446 1086 Z")
SHORTS = (f"M 446 1086 L 634 1086 C 642 1130 640 1170 {LEG_R + 40} 1196 L 544 1196 L 540 1180 L 536 1196 "
          f"L {LEG_L - 40} 1196 C 440 1170 438 1130 446 1086 Z")


def skirt(col, hem=1212, flare=70):
    return path(f"M 448 1086 L 632 1086 L {632 + flare * 0.6} {hem} Q 540 {hem + 18} {448 - flare * 0.6} {hem} Z", fill=col)


def bottom_parts():
    b = {
        1: path(SHORTS, fill=c["denim"]) + path("M 540 1090 L 540 1176", stroke=shade(c["denim"], 0.7), width=5),
        2: skirt(c["red"]) + "".join(path(f"M {x} 1096 L {x + (x - 540) * 0.3} 1216", stroke=shade(c["red"], 0.75), width=5) for x in range(470, 620, 30)),
        3: path(PANTS, fill=c["brown"]) + rect(446, 1086, 188, 20, 6, shade(c["brown"], 0.8), width=5),
        4: "".join(path(f"M 448 1090 L 632 1090 L {660 + i * 10} {1180 + i * 8} Q 540 {1200 + i * 8} {420 - i * 10} {1180 + i * 8} Z",
                        fill=shade(c["pink"], 1 + i * 0.12), width=5) for i in (2, 1, 0)),
        5: path(PANTS, fill=c["black"]) + "".join(path(f"M 456 {y} L 624 {y}", stroke=c["white"], width=8) for y in (1130, 1170, 1210)),
        6: path(SHORTS, fill=c["mint"]) + rect(446, 1086, 188, 22, 6, c["white"], width=5),
        7: skirt(c["navy"], 1220, 90) + "".join(path(star_path(x, y, 12, 5), fill=c["gold"], width=3) for x, y in ((480, 1150), (540, 1190), (600, 1140), (520, 1120))),
        8: skirt(c["green"], 1200, 50) + path("M 440 1150 L 640 1150 M 430 1180 L 650 1180 M 500 1090 L 490 1206 M 580 1090 L 590 1206", stroke=c["yellow"], width=6),
    }
    types = {4: AD, 5: STORE, 6: WHEEL, 7: STORE, 8: AD}
    return [Part("Bottom", n, s, item_type=types.get(n, NOMAL), clip=True) for n, s in b.items()]


def outer_parts():
    """Outerwear: front panels -> sleeves (middle) -> back (rear)."""
    o = {}
    jacket = lambda col: (path("M 470 960 C 452 1000 440 1080 436 1150 L 512 1150 L 516 980 Z", fill=col)
                          + path("M 610 960 C 628 1000 640 1080 644 1150 L 568 1150 L 564 980 Z", fill=col))
    back = lambda col: path("M 450 960 L 630 960 L 650 1150 L 430 1150 Z", fill=shade(col, 0.8))
    long_sleeves = lambda col: sleeves(ARM_L, col, 70)
    o[1] = (jacket(c["denim"]) + circle(500, 1040, 6, c["gold"], width=3) + circle(580, 1040, 6, c["gold"], width=3),
            long_sleeves(c["denim"]), back(c["denim"]))
    o[2] = (jacket(c["rose"]) + "".join(circle(506, y, 7, WHITE, width=3) for y in (1010, 1060, 1110)),
            long_sleeves(c["rose"]), back(c["rose"]))
    o[3] = (jacket(c["yellow"]) + path("M 470 1100 L 512 1100 M 568 1100 L 610 1100", stroke=shade(c["yellow"], 0.75), width=6),
            long_sleeves(c["yellow"]), back(c["yellow"]))
    o[4] = (circle(540, 972, 16, c["gold"], width=5) + path("M 470 966 L 524 972 M 610 966 L 556 972", stroke=c["gold"], width=8),
            None, path("M 470 940 C 400 1000 360 1120 350 1200 Q 540 1230 730 1200 C 720 1120 680 1000 610 940 Z", fill=c["red"]))
    o[5] = (path("M 470 960 C 452 1010 434 1120 430 1220 L 512 1220 L 516 980 Z", fill=c["white"])
            + path("M 610 960 C 628 1010 646 1120 650 1220 L 568 1220 L 564 980 Z", fill=c["white"]) + rect(586, 1040, 36, 30, 4, c["sky"], width=4),
            long_sleeves(c["white"]), path("M 450 960 L 630 960 L 660 1220 L 420 1220 Z", fill="#e3e0dc"))
    o[6] = (path("M 470 960 C 456 980 450 1010 452 1040 L 500 1030 L 514 970 Z", fill=c["purple"])
            + path("M 610 960 C 624 980 630 1010 628 1040 L 580 1030 L 566 970 Z", fill=c["purple"]),
            sleeves(ARM_L_SHORT, c["purple"], 72), None)
    types = {1: NOMAL, 2: NOMAL, 3: AD, 4: STORE, 5: AD3, 6: AD}
    out = []
    for n, (front, middle, rear) in o.items():
        chain = [("OuterFront", front), ("OuterMiddle", middle), ("OuterRear", rear)]
        chain = [(order, svg) for order, svg in chain if svg]
        for i, (order, svg) in enumerate(chain):
            link = f"{chain[i + 1][0]}_{n}" if i + 1 < len(chain) else None
            out.append(Part(order, n, svg, link=link, item_type=types[n], clip=order != "OuterRear"))
    return out


def glove_parts():
    x, y = HAND_L
    g = {
        1: circle(x, y + 2, 34, c["red"]) + rect(x - 34, y - 36, 68, 22, 8, c["white"]),
        2: circle(x, y + 2, 32, c["white"]) + path(f"M {x - 10} {y + 10} L {x - 10} {y + 26} M {x + 8} {y + 10} L {x + 8} {y + 26}", stroke="#c9c2bc", width=4),
        3: circle(x, y + 2, 34, c["pink"]) + ellipse(x, y + 10, 14, 10, "#ff7fa0", stroke="none")
           + "".join(circle(x + dx, y - 12, 6, "#ff7fa0", stroke="none") for dx in (-14, 0, 14)),
        4: circle(x, y + 2, 32, "#f1f1f6", fill_opacity=0.9) + circle(x, y + 2, 22, "none", stroke="#c9c2dc", width=3, stroke_dasharray="4 6"),
    }
    types = {3: AD, 4: STORE}
    return [Part("Gloves", n, s + mirror(s), item_type=types.get(n, NOMAL), clip=True) for n, s in g.items()]


def shoe_parts():
    x, y = LEG_L, FOOT_Y
    s = {
        1: ellipse(x, y + 2, 50, 30, c["red"]) + path(f"M {x - 50} {y + 14} Q {x} {y + 36} {x + 50} {y + 14}", stroke=WHITE, width=10) + circle(x + 4, y - 10, 6, WHITE, width=3),
        2: rect(x - 40, y - 70, 80, 82, 14, c["brown"]) + ellipse(x, y + 6, 50, 26, c["brown"]),
        3: ellipse(x, y + 4, 48, 28, c["black"]) + path(f"M {x - 30} {y - 16} L {x + 30} {y - 16}", stroke=c["black"], width=10),
        4: ellipse(x, y + 4, 52, 30, c["pink"]) + circle(x - 22, y - 22, 12, c["pink"]) + circle(x + 22, y - 22, 12, c["pink"]),
        5: rect(x - 42, y - 80, 84, 92, 16, c["yellow"]) + ellipse(x, y + 6, 52, 26, c["yellow"]),
        6: ellipse(x, y + 12, 50, 20, "#d9a66b") + path(f"M {x - 30} {y} L {x + 30} {y}", stroke=c["mint"], width=10),
        7: ellipse(x, y + 4, 48, 28, c["lilac"]) + path(f"M {x - 36} {y - 30} L {x + 36} {y - 30}", stroke=c["lilac"], width=8),
        8: ellipse(x, y + 4, 50, 30, c["navy"]) + path(star_path(x, y + 2, 16, 7), fill=c["gold"], width=3),
    }
    types = {4: AD, 5: NOMAL, 6: WHEEL, 7: STORE, 8: STORE}
    return [Part("Shoes", n, v + mirror(v), item_type=types.get(n, NOMAL), clip=True) for n, v in s.items()]


def necklace_parts():
    collar = "M 470 968 Q 540 1004 610 968"
    n = {
        1: (circle(540, 1004, 20, c["gold"]) + path("M 526 1008 L 554 1008", stroke=INK, width=4) + circle(540, 1014, 4, INK, stroke="none"),
            path(collar, stroke=c["red"], width=16)),
        2: ("".join(circle(470 + i * 14, 968 + 36 * (1 - ((i - 5) / 5) ** 2), 8, WHITE, width=3) for i in range(11)), None),
        3: (path("M 528 972 L 552 972 L 546 990 L 562 1080 L 540 1100 L 518 1080 L 534 990 Z", fill=c["blue"], width=5), None),
        4: (path("M 540 984 L 500 964 L 500 1004 Z M 540 984 L 580 964 L 580 1004 Z", fill=c["rose"], width=5) + circle(540, 984, 10, shade(c["rose"], 0.8), width=4), None),
        5: (path(heart_path(540, 1020, 18), fill=c["rose"], width=5), path("M 476 968 Q 540 1010 604 968", stroke=c["gold"], width=6)),
        6: (path("M 560 990 L 590 1080 L 620 1070 L 586 984 Z", fill=c["sky"]) + "".join(path(f"M {x} 996 L {x + 30} 1076", stroke=WHITE, width=5) for x in (572,)),
            path("M 460 964 Q 540 1020 620 964 L 620 990 Q 540 1040 460 990 Z", fill=c["sky"])),
    }
    types = {1: NOMAL, 2: AD, 3: NOMAL, 4: STORE, 5: AD, 6: AD3}
    out = []
    for num, (front, rear) in n.items():
        out.append(Part("NecklaceFront", num, front, link=f"NecklaceRear_{num}" if rear else None, item_type=types[num], clip=True))
        if rear:
            out.append(Part("NecklaceRear", num, rear, item_type=types[num], clip=True))
    return out


def wing_parts():
    w = {
        1: (path("M 480 980 C 400 900 300 900 300 960 C 320 980 300 1000 330 1010 C 320 1040 350 1050 370 1050 C 380 1080 420 1080 470 1040 Z", fill=WHITE), None),
        2: (path("M 480 980 L 380 900 L 330 960 L 300 930 L 290 1040 L 340 1010 L 360 1070 L 400 1030 L 470 1060 Z", fill=c["purple"]), None),
        3: (path("M 480 1000 C 420 880 320 880 330 960 C 340 1010 400 1010 480 1010 C 400 1020 360 1080 400 1110 C 440 1130 470 1070 480 1020 Z", fill=c["orange"])
            + circle(390, 950, 18, c["yellow"], width=4) + circle(420, 1080, 12, c["yellow"], width=4), None),
        4: (path("M 480 990 C 430 900 350 870 340 920 C 340 980 420 1000 480 1000 C 420 1010 370 1050 390 1080 C 420 1100 470 1050 480 1010 Z",
                 fill="#d9f5ff", fill_opacity=0.75), None),
        5: (ellipse(430, 960, 70, 40, "#eef8ff", fill_opacity=0.8, transform="rotate(-30 430 960)")
            + ellipse(440, 1020, 50, 28, "#eef8ff", fill_opacity=0.8, transform="rotate(20 440 1020)"), None),
        6: (path("M 480 990 C 420 900 330 880 310 930 L 350 960 L 320 990 L 370 1010 L 340 1050 L 400 1040 L 420 1080 L 470 1030 Z", fill=c["green"])
            + path("M 470 990 L 340 950 M 460 1010 L 360 1020", stroke=shade(c["green"], 0.7), width=5), None),
    }
    types = {1: NOMAL, 2: NOMAL, 3: AD, 4: STORE, 5: AD, 6: AD3}
    return [Part("BodyAcRear", n, group(f + mirror(f), transform="translate(540 1000) scale(1.3) translate(-540 -1000)"), item_type=types[n])
            for n, (f, _) in w.items()]


def tail_acc_parts():
    x, y = TAIL_ACC
    t = {
        1: (path(f"M {x} {y} L {x - 30} {y - 24} L {x - 30} {y + 24} Z M {x} {y} L {x + 30} {y - 24} L {x + 30} {y + 24} Z", fill=c["rose"], width=5)
            + circle(x, y, 10, shade(c["rose"], 0.8), width=4),
            path(f"M {x - 4} {y + 8} L {x - 20} {y + 60} M {x + 4} {y + 8} L {x + 24} {y + 56}", stroke=c["rose"], width=12)),
        2: (circle(x, y + 22, 18, c["gold"]) + circle(x, y + 28, 4, INK, stroke="none"),
            path(f"M {x - 26} {y - 6} Q {x} {y + 12} {x + 26} {y - 6}", stroke=c["red"], width=12)),
        3: (path(heart_path(x + 6, y + 30, 16), fill=c["pink"], width=5),
            path(f"M {x - 24} {y} Q {x} {y + 14} {x + 24} {y}", stroke=c["silver"], width=8)),
        4: ("".join(circle(x + dx, y + dy, 11, c["yellow"], width=4) for dx, dy in ((0, -16), (14, -4), (8, 12), (-8, 12), (-14, -4))) + circle(x, y, 8, c["orange"], width=3),
            path(f"M {x - 26} {y + 4} Q {x} {y + 18} {x + 26} {y + 4}", stroke=c["green"], width=10)),
    }
    types = {1: NOMAL, 2: NOMAL, 3: AD, 4: AD}
    out = []
    for n, (front, rear) in t.items():
        out.append(Part("TailAcFront", n, front, link=f"TailAcRear_{n}", item_type=types[n]))
        out.append(Part("TailAcRear", n, rear, item_type=types[n]))
    return out
