"""Hair styles, hats, glasses and face accessories."""

from style import INK, WHITE, CLOTH, path, ellipse, circle, rect, mirror, star_path, heart_path, shade
from cat import Part, NOMAL, AD, STORE, SP, WHEEL, AD3, EYE_L, EYE_R

HAIR_COLOURS = {
    "brown": "#a8704e", "blonde": "#ffd77a", "pink": "#ffa6c9", "black": "#4d4356", "lilac": "#c3a4ee",
    "ginger": "#f08a4b", "mint": "#94e3c6", "white": "#f4f1ee", "red": "#e2555e", "blue": "#6fa8ee",
}

# Bangs: the front edge is a row of scallops between the temples.
BANG_TOP = "M 348 800 C 334 690 428 632 540 632 C 652 632 746 690 732 800 "


def bangs(kind, col):
    dark = shade(col, 0.8)
    if kind == "straight":
        d = BANG_TOP + "Q 712 744 668 766 Q 640 724 604 756 Q 574 718 540 752 Q 506 718 476 756 Q 440 724 412 766 Q 368 744 348 800 Z"
    elif kind == "side":
        d = BANG_TOP + "Q 716 760 684 748 C 620 730 520 720 440 778 Q 400 790 348 800 Z"
    elif kind == "spiky":
        d = BANG_TOP + "L 700 760 L 664 726 L 640 778 L 596 724 L 560 770 L 520 724 L 486 776 L 450 728 L 414 772 L 380 738 Z"
    elif kind == "part":
        d = BANG_TOP + "Q 700 760 640 720 Q 580 690 548 660 L 532 660 Q 500 690 440 720 Q 380 760 348 800 Z"
    elif kind == "curly":
        d = (BANG_TOP + "Q 736 760 700 760 Q 690 720 650 744 Q 632 706 596 738 Q 572 700 540 736 "
             "Q 508 700 484 738 Q 448 706 430 744 Q 390 720 380 760 Q 344 760 348 800 Z")
    else:
        raise ValueError(kind)
    shine = path("M 430 676 Q 470 656 512 652", stroke=WHITE, width=10, opacity=0.5)
    return path(d, fill=col) + shine + path("M 540 640 Q 548 660 544 690", stroke=dark, width=5)


def back_hair(kind, col):
    dark = shade(col, 0.85)
    if kind == "short":
        return path("M 344 840 C 330 700 420 622 540 622 C 660 622 750 700 736 840 C 740 900 700 930 540 930 C 380 930 340 900 344 840 Z", fill=dark)
    if kind == "long":
        return path("M 348 760 C 318 900 318 1060 352 1130 Q 450 1150 540 1136 Q 630 1150 728 1130 "
                    "C 762 1060 762 900 732 760 C 720 660 640 622 540 622 C 440 622 360 660 348 760 Z", fill=dark)
    if kind == "twin":
        tail = path("M 356 720 C 270 730 250 860 276 960 C 290 1010 300 1050 290 1080 C 340 1060 352 990 346 930 "
                    "C 340 860 350 790 380 740 Z", fill=dark) + circle(362, 726, 20, CLOTH["red"])
        return (path("M 344 830 C 330 700 420 622 540 622 C 660 622 750 700 736 830 Z", fill=dark)
                + tail + mirror(tail))
    if kind == "pony":
        return (path("M 344 830 C 330 700 420 622 540 622 C 660 622 750 700 736 830 Z", fill=dark)
                + path("M 700 660 C 800 640 830 760 800 860 C 780 930 790 980 820 1010 C 740 1000 730 920 740 850 "
                       "C 750 780 730 720 690 700 Z", fill=dark) + circle(712, 676, 22, CLOTH["sky"]))
    if kind == "buns":
        return (path("M 344 830 C 330 700 420 622 540 622 C 660 622 750 700 736 830 Z", fill=dark)
                + circle(452, 600, 52, dark) + circle(628, 600, 52, dark)
                + path("M 420 586 Q 452 566 484 586 M 596 586 Q 628 566 660 586", stroke=shade(col, 0.7), width=5))
    if kind == "curly":
        bumps = "".join(circle(x, y, 44, dark) for x, y in
                        ((350, 780), (336, 860), (344, 940), (362, 1010), (730, 780), (744, 860), (736, 940), (718, 1010)))
        return bumps + path("M 344 840 C 330 700 420 622 540 622 C 660 622 750 700 736 840 L 736 1000 L 344 1000 Z", fill=dark, stroke="none")
    raise ValueError(kind)


def side_locks(kind, col):
    dark = shade(col, 0.8)
    if kind == "chin":
        one = path("M 352 770 C 330 840 336 920 352 960 Q 374 972 392 944 C 398 890 394 830 384 780 Z", fill=col)
    elif kind == "long":
        one = path("M 352 770 C 326 870 330 990 344 1060 Q 370 1078 392 1046 C 400 960 398 850 386 780 Z", fill=col)
    elif kind == "braid":
        one = "".join(ellipse(364, 800 + i * 46, 24, 28, col) for i in range(6)) + circle(364, 1078, 14, CLOTH["pink"])
    elif kind == "curl":
        one = (path("M 352 770 C 330 850 338 930 350 980 Q 372 990 390 960 C 398 900 396 830 386 780 Z", fill=col)
               + path("M 356 980 C 330 1010 360 1040 380 1020 C 392 1004 370 994 364 1006", stroke=dark, width=7))
    elif kind == "thin":
        one = path("M 358 772 C 344 830 346 890 354 930 Q 368 938 378 920 C 382 870 380 820 376 780 Z", fill=col)
    else:
        raise ValueError(kind)
    return one + mirror(one)


HAIR = [
    # num, colour, back, bangs, locks, unlock kind
    (1, "brown", "short", "straight", "chin", NOMAL),
    (2, "blonde", "long", "part", "long", NOMAL),
    (3, "pink", "twin", "straight", "thin", NOMAL),
    (4, "black", "pony", "side", "thin", AD),
    (5, "lilac", "buns", "curly", "curl", AD),
    (6, "ginger", "curly", "curly", "curl", AD3),
    (7, "mint", "short", "spiky", "thin", STORE),
    (8, "white", "long", "straight", "braid", STORE),
    (9, "red", "twin", "part", "curl", STORE),
    (10, "blue", "long", "side", "long", WHEEL),
    (11, "black", "short", "straight", "chin", NOMAL),
    (12, "blonde", "twin", "curly", "curl", AD),
    (13, "brown", "buns", "straight", "thin", NOMAL),
    (14, "pink", "long", "curly", "braid", STORE),
    (15, "lilac", "pony", "spiky", "thin", STORE),
    (16, "ginger", "short", "side", "chin", AD),
    (17, "mint", "long", "part", "curl", STORE),
    (18, "white", "buns", "curly", "thin", STORE),
    (19, "red", "curly", "straight", "long", STORE),
    (20, "blue", "twin", "spiky", "braid", STORE),
    (21, "black", "long", "straight", "long", AD3),
]


def hair_parts():
    """Hair style N: bangs HatFront_N -> back hair HatRear_N -> locks BodyAcFront_N."""
    out = []
    for num, colour, back, bang, locks, t in HAIR:
        col = HAIR_COLOURS[colour]
        out.append(Part("HatFront", num, bangs(bang, col), link=f"HatRear_{num}", item_type=t))
        # a wheel prize is the bangs; the layers it brings along are free
        rest = NOMAL if t == WHEEL else t
        out.append(Part("HatRear", num, back_hair(back, col), link=f"BodyAcFront_{num}", item_type=rest))
        out.append(Part("BodyAcFront", num, side_locks(locks, col), item_type=rest))
    return out


def hat_parts():
    """Hats 51-58: front of the hat linked to its back."""
    h = {}
    c = CLOTH
    h[51] = (path("M 420 712 C 420 600 660 600 660 712 Z", fill=c["red"])
             + "".join(path(f"M {x} 640 L {x} 700", stroke=shade(c["red"], 0.8), width=5) for x in (470, 505, 540, 575, 610))
             + rect(410, 694, 260, 40, 18, c["white"]) + circle(540, 604, 30, c["white"]),
             ellipse(540, 712, 126, 22, shade(c["red"], 0.7)))
    h[52] = (rect(470, 560, 140, 130, 10, c["black"]) + rect(470, 644, 140, 26, 0, c["rose"])
             + ellipse(540, 690, 112, 20, c["black"]),
             ellipse(540, 684, 108, 24, shade(c["black"], 0.7)))
    h[53] = (path("M 404 690 C 380 620 480 590 580 604 C 680 616 700 680 660 696 Q 540 720 404 690 Z", fill=c["navy"])
             + path("M 560 600 q 6 -22 20 -26", stroke=INK, width=8) + path("M 420 690 Q 540 712 654 694", stroke=shade(c["navy"], 0.7), width=8),
             ellipse(540, 696, 120, 20, shade(c["navy"], 0.6)))
    h[54] = (path("M 470 690 C 480 610 520 540 600 470 C 590 560 606 630 620 690 Z", fill=c["purple"])
             + rect(468, 664, 156, 26, 4, c["gold"]) + ellipse(540, 700, 190, 30, c["purple"])
             + path(star_path(560, 610, 18, 8), fill=c["gold"], width=4),
             ellipse(540, 694, 180, 34, shade(c["purple"], 0.6)))
    h[55] = (path("M 430 700 C 420 610 660 610 650 700 Z", fill=c["blue"])
             + path("M 430 700 C 400 704 360 716 352 730 C 400 736 440 722 470 708 Z", fill=shade(c["blue"], 0.85))
             + circle(540, 626, 10, c["white"]) + path(star_path(560, 668, 16, 7), fill=c["yellow"], width=4),
             path("M 620 700 Q 660 712 700 700", stroke=shade(c["blue"], 0.6), width=10))
    flowers = "".join(circle(x + dx, y + dy, 14, col, width=4) for x, y, col in
                      ((410, 690, c["pink"]), (470, 664, c["yellow"]), (540, 654, c["white"]), (610, 664, c["sky"]), (670, 690, c["lilac"]))
                      for dx, dy in ((0, -12), (12, 0), (0, 12), (-12, 0)))
    centres = "".join(circle(x, y, 9, c["orange"], width=3) for x, y in ((410, 690), (470, 664), (540, 654), (610, 664), (670, 690)))
    h[56] = (flowers + centres,
             "".join(path(f"M {x} {y} q 20 -30 40 -10 q -20 20 -40 10 Z", fill=c["green"], width=4)
                     for x, y in ((380, 690), (440, 650), (520, 636), (600, 646), (660, 676))))
    h[57] = (path("M 460 700 C 456 620 624 620 620 700 Z", fill="#f6d48a") + rect(456, 672, 168, 22, 4, c["red"])
             + ellipse(540, 706, 210, 32, "#f6d48a") + path("M 360 706 Q 540 730 720 706", stroke="#d9ae5e", width=5),
             ellipse(540, 700, 204, 36, "#d9ae5e"))
    h[58] = (path("M 440 700 L 430 600 L 486 648 L 540 580 L 594 648 L 650 600 L 640 700 Z", fill=c["gold"])
             + circle(540, 640, 14, c["rose"], width=5) + circle(480, 676, 10, c["sky"], width=4) + circle(600, 676, 10, c["mint"], width=4)
             + circle(430, 596, 10, c["white"], width=4) + circle(650, 596, 10, c["white"], width=4) + circle(540, 576, 10, c["white"], width=4),
             path("M 460 700 L 470 630 L 510 660 L 570 660 L 610 630 L 620 700 Z", fill=shade(c["gold"], 0.7)))
    types = {51: NOMAL, 52: NOMAL, 53: AD, 54: AD3, 55: NOMAL, 56: WHEEL, 57: STORE, 58: SP}
    out = []
    for num, (front, rear) in h.items():
        out.append(Part("HatFront", num, front, link=f"HatRear_{num}", item_type=types[num]))
        out.append(Part("HatRear", num, rear, item_type=NOMAL if types[num] in (WHEEL, SP) else types[num]))
    return out


def glasses_parts():
    c = CLOTH
    (lx, y), (rx, _) = EYE_L, EYE_R
    g = {
        1: circle(lx, y, 44, "#ffffff", fill_opacity=0.25, width=8) + circle(rx, y, 44, "#ffffff", fill_opacity=0.25, width=8)
           + path(f"M {lx + 44} {y} Q 540 {y - 14} {rx - 44} {y}", width=8),
        2: path(heart_path(lx, y, 46), fill=c["rose"], fill_opacity=0.85, width=7) + path(heart_path(rx, y, 46), fill=c["rose"], fill_opacity=0.85, width=7)
           + path(f"M {lx + 40} {y - 16} L {rx - 40} {y - 16}", width=7),
        3: path(star_path(lx, y, 56, 28), fill=c["yellow"], fill_opacity=0.8, width=6) + path(star_path(rx, y, 56, 28), fill=c["yellow"], fill_opacity=0.8, width=6)
           + path(f"M {lx + 36} {y - 6} L {rx - 36} {y - 6}", width=7),
        4: rect(lx - 46, y - 34, 92, 68, 14, "#ffffff", fill_opacity=0.25, width=9) + rect(rx - 46, y - 34, 92, 68, 14, "#ffffff", fill_opacity=0.25, width=9)
           + path(f"M {lx + 46} {y - 6} L {rx - 46} {y - 6}", width=8),
        5: circle(rx, y, 46, "#ffffff", fill_opacity=0.25, stroke=c["gold"], width=8) + path(f"M {rx + 40} {y + 24} Q {rx + 60} {y + 100} {rx + 30} {y + 150}", stroke=c["gold"], width=4),
        6: rect(lx - 58, y - 40, 236, 80, 36, "#2f3a4a", fill_opacity=0.88, width=8)
           + path(f"M {lx - 30} {y - 20} L {lx + 10} {y - 20}", stroke=WHITE, width=8, opacity=0.7),
    }
    types = {2: AD, 3: AD, 5: STORE, 6: AD3}
    return [Part("Glasses", n, s, item_type=types.get(n, NOMAL)) for n, s in g.items()]


def face_acc_parts():
    c = CLOTH
    front = {
        1: path(heart_path(652, 900, 16), fill=c["rose"], width=4),
        2: rect(594, 848, 70, 26, 12, "#f5c99b", width=4, transform="rotate(-25 629 861)") + rect(618, 850, 22, 22, 4, "#e8b07a", stroke="none", transform="rotate(-25 629 861)"),
        3: path("M 470 850 Q 540 836 610 850 L 604 912 Q 540 940 476 912 Z", fill="#bfe6ff", width=6)
           + path("M 480 870 Q 540 860 600 870 M 482 892 Q 540 884 598 892", stroke="#8fc4e8", width=4)
           + path("M 470 856 L 360 830 M 610 856 L 720 830", stroke="#bfe6ff", width=5),
        4: path(star_path(420, 760, 20, 8), fill=c["gold"], width=4) + path(star_path(396, 792, 10, 4), fill=c["sky"], width=3),
        5: path("M 400 850 L 440 846 M 398 866 L 440 866 M 640 846 L 680 850 M 640 866 L 682 866", stroke=c["black"], width=6),
    }
    rear = {
        1: ellipse(540, 566, 110, 26, "none", stroke=c["gold"], width=14) + ellipse(540, 566, 110, 26, "none", stroke="#fff3b0", width=5),
        2: path("M 470 650 C 456 600 470 560 500 540 C 494 580 500 610 512 640 Z", fill=c["red"])
           + path("M 610 650 C 624 600 610 560 580 540 C 586 580 580 610 568 640 Z", fill=c["red"]),
        3: path("M 640 640 C 700 570 760 590 740 640 C 760 690 700 700 640 660 Z", fill=c["pink"])
           + path("M 640 640 C 600 570 560 590 580 640 Z", fill=c["pink"]) + circle(640, 648, 16, shade(c["pink"], 0.85)),
        4: path("M 500 650 Q 480 580 450 540 M 580 650 Q 600 580 630 540", stroke=INK, width=7)
           + circle(450, 536, 16, c["yellow"]) + circle(630, 536, 16, c["yellow"]),
    }
    types_f = {1: NOMAL, 2: NOMAL, 3: AD, 4: AD, 5: NOMAL}
    types_r = {1: STORE, 2: AD, 3: NOMAL, 4: NOMAL}
    return ([Part("FaceAcFront", n, s, item_type=types_f[n]) for n, s in front.items()]
            + [Part("FaceAcRear", n, s, item_type=types_r[n]) for n, s in rear.items()])
