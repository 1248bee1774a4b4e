"""Draw-order names and their layer values (the layer table of the game)."""

ORDER = {
    "BodyAcRear": 0, "TailAcRear": 1, "CatTail": 2, "TailAcFront": 3, "HatRear": 4,
    "EarrightRear": 5, "EarleftRear": 6, "FaceAcRear": 7, "OuterRear": 8, "TopRear": 9,
    "CatUpper": 10, "TopFront": 11, "CatHead": 12, "EyeLeft": 13, "EyeRight": 14,
    "Eyebrow": 15, "Cheek": 16, "Mouth": 17, "BodyAcFront": 18, "EarrightFront": 19,
    "EarleftFront": 20, "HatFront": 21, "Glasses": 22, "FaceAcFront": 23,
    "CatLower": 30, "Bottom": 31, "Foot": 32, "Shoes": 33, "OuterMiddle": 34,
    "OuterFront": 35, "NecklaceRear": 36, "NecklaceFront": 37, "Gloves": 38,
}

# Layers drawn in front of the head whose art must stay clear of it.
CLEAR_OF_HEAD = ["CatLower", "Bottom", "Foot", "Shoes", "OuterMiddle", "OuterFront",
                 "NecklaceRear", "NecklaceFront", "Gloves"]


def item_code(sprite):
    order, num = sprite.split("_")
    return f"{ORDER[order]:03d}{int(num):03d}"
