"""Everything the content build draws, gathered in one place."""

import cat
import clothes
import headwear
import items
import ui

# Icons shown on the making-screen tab of each draw order.
TAB_SAMPLES = {
    "BodyAcRear": "BodyAcRear_1", "TailAcRear": "TailAcFront_1", "CatTail": "CatTail_100", "TailAcFront": "TailAcFront_1",
    "HatRear": "HatRear_2", "EarrightRear": "EarrightFront_1", "EarleftRear": "EarleftFront_1", "FaceAcRear": "FaceAcRear_1",
    "OuterRear": "OuterRear_4", "TopRear": "TopFront_3", "CatUpper": "CatUpper_100", "TopFront": "TopFront_1",
    "CatHead": "CatHead_100", "EyeLeft": "EyeLeft_1", "EyeRight": "EyeRight_1", "Eyebrow": "Eyebrow_1", "Cheek": "Cheek_1",
    "Mouth": "Mouth_1", "BodyAcFront": "BodyAcFront_2", "EarrightFront": "EarrightFront_2", "EarleftFront": "EarleftFront_2",
    "HatFront": "HatFront_51", "Glasses": "Glasses_1", "FaceAcFront": "FaceAcFront_3", "CatLower": "CatLower_100",
    "Bottom": "Bottom_2", "Foot": "Foot_100", "Shoes": "Shoes_1", "OuterMiddle": "OuterFront_1", "OuterFront": "OuterFront_2",
    "NecklaceRear": "NecklaceFront_1", "NecklaceFront": "NecklaceFront_3", "Gloves": "Gloves_1",
}
MAIN_TAB_SAMPLES = {"Char": "CatHead_100", "BG": "BG_2", "Object1": "Obj1_1", "Object2": "Obj2_1",
                    "Animal": "Animal_1", "Bubble": "Bubble_0", "Text": "Text_1"}

BUNDLE_PICTURES = {
    "0. remove top Ads": ("#ffe1ea", ["icon_noad"], "NO ADS"),
    "1. remove waterMark": ("#e1f1ff", ["icon_nomark"], "NO MARK"),
    "2. Add All Dress Tab": ("#fff0c8", ["OuterFront_1", "Gloves_1", "Glasses_2", "BodyAcRear_1"], None),
    "3. Add Costume Tab": ("#f4ecff", ["OuterFront_4", "OuterFront_5", "OuterFront_3", "Gloves_3"], None),
    "4. Add Glasses + Neckties Tab": ("#e1f7ee", ["Glasses_1", "NecklaceFront_3", "Glasses_3", "NecklaceFront_4"], None),
    "5. Add Mask + Earing Tab": ("#ffe8dc", ["FaceAcFront_3", "EarrightFront_1", "FaceAcRear_2", "EarrightFront_4"], None),
    "6. Add Wing + Tail Tab": ("#e8f6ff", ["BodyAcRear_1", "TailAcFront_1", "BodyAcRear_3", "TailAcFront_2"], None),
    "7. Add All Object2 Tab": ("#fff6d6", ["Obj2_1", "Obj2_7", "Obj2_8", "Obj2_13"], None),
    "8. Add 21 Hair Style": ("#ffe1ea", ["HatFront_7", "HatFront_8", "HatFront_9", "HatFront_10"], None),
    "9. Add 55(Eye+Mouth+Nose)": ("#e1f1ff", ["EyeLeft_11", "EyeLeft_12", "Mouth_9", "Mouth_2"], None),
    "10. Add 34 Clothes": ("#f0ffe8", ["TopFront_7", "TopFront_8", "Bottom_5", "Shoes_7"], None),
    "11. Add Text + BG": ("#fff0e0", ["Text_8", "BG_8", "Text_9", "BG_6"], None),
}

# Wheel prizes that are character parts are also listed in the UI atlas under
# their item code, so a prize picture can be found by its code as well.


def all_parts():
    parts = (cat.body_parts() + cat.eye_parts() + cat.brow_parts() + cat.cheek_parts() + cat.mouth_parts() + cat.ear_parts()
             + headwear.hair_parts() + headwear.hat_parts() + headwear.glasses_parts() + headwear.face_acc_parts()
             + clothes.top_parts() + clothes.bottom_parts() + clothes.outer_parts() + clothes.glove_parts()
             + clothes.shoe_parts() + clothes.necklace_parts() + clothes.wing_parts() + clothes.tail_acc_parts())
    names = [p.sprite for p in parts]
    assert len(names) == len(set(names)), "duplicate part sprite"
    return parts


def item_sprites():
    out = items.backgrounds()
    for fn in (items.objects1, items.objects2, items.animals, items.texts, items.bubbles):
        out += fn()[0]
    out.append(ui.ui("icon_noad", ui.no_ads_icon(), 128, 128))
    out.append(ui.ui("icon_nomark", ui.no_mark_icon(), 128, 128))
    return out


def ui_sprites(icon_png):
    return ui.sprites(icon_png, TAB_SAMPLES, MAIN_TAB_SAMPLES, BUNDLE_PICTURES)


def icon_aliases():
    import layers
    return {p.sprite: [layers.item_code(p.sprite)] for p in all_parts() if p.item_type == cat.WHEEL}


# Icons of parts worn on the head show them on a faded default head, framed
# on the face for the small features.
_FACE_VIEWS = {"EyeLeft": (540, 812, 320), "EyeRight": (540, 812, 320), "Eyebrow": (540, 795, 320),
               "Glasses": (540, 812, 360), "Cheek": (540, 862, 320), "Mouth": (540, 872, 240),
               "FaceAcFront": (540, 840, 420), "EarrightFront": (540, 668, 420), "EarleftFront": (540, 668, 420),
               "EarrightRear": (540, 668, 420), "EarleftRear": (540, 668, 420)}
# Small pairs worn far apart show one of the pair, framed close.
_CLOSE_VIEWS = {"Gloves": (414, 1096, 130)}
_ON_HEAD = {"HatFront", "HatRear", "BodyAcFront", "EarrightFront", "EarleftFront", "EarrightRear", "EarleftRear",
            "FaceAcRear"}


def icon_context(part):
    """(svg drawn behind the part, (cx, cy, size) view or None) for a part's icon."""
    if part.order in _CLOSE_VIEWS:
        return "", _CLOSE_VIEWS[part.order]
    if part.order not in _FACE_VIEWS and part.order not in _ON_HEAD:
        return "", None
    return _ghost_head(), _FACE_VIEWS.get(part.order)


def _ghost_head():
    """A pale outline head that shows where a part sits without competing with it."""
    from style import path, mirror
    fill, line = "#fdf4e8", "#dcc7b8"
    ear = path(cat.ear_shape(), fill=fill, stroke=line, width=6) + path(cat.inner_ear(), fill="#fbdde4", stroke="none")
    return ear + mirror(ear) + path(cat.head_d(), fill=fill, stroke=line, width=6) + cat.nose().replace("#5b3a3a", line)
