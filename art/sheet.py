"""Contact sheet of every part and item, and preview pictures of dressed cats,
written next to the build's work files for looking at the art."""

import base64
import os

from style import svg_doc
import cat
import layers

DRESSED = {
    "default": ["CatHead_100", "CatUpper_100", "CatLower_100", "CatTail_100", "Foot_100"],
    "dressed1": ["CatHead_103", "CatUpper_103", "CatLower_103", "CatTail_103", "Foot_103", "EyeLeft_2", "EyeRight_2", "Mouth_2",
                 "Cheek_1", "HatFront_3", "HatRear_3", "BodyAcFront_3", "TopFront_4", "TopRear_4", "Bottom_2", "Shoes_3",
                 "NecklaceFront_1", "NecklaceRear_1"],
    "dressed2": ["CatHead_101", "CatUpper_101", "CatLower_101", "CatTail_101", "Foot_101", "EyeLeft_12", "EyeRight_12", "Mouth_4",
                 "Eyebrow_1", "HatFront_54", "HatRear_54", "OuterFront_4", "OuterRear_4", "TopFront_10", "TopRear_10", "Bottom_7",
                 "Shoes_8", "Gloves_3", "BodyAcRear_2", "TailAcFront_2", "TailAcRear_2", "FaceAcFront_4"],
    "dressed3": ["CatHead_107", "CatUpper_107", "CatLower_107", "CatTail_107", "Foot_107", "EyeLeft_6", "EyeRight_6", "Mouth_7",
                 "Cheek_4", "HatFront_5", "HatRear_5", "BodyAcFront_5", "TopFront_6", "Bottom_4", "Shoes_4", "BodyAcRear_1",
                 "FaceAcRear_1", "EarrightFront_2", "EarleftFront_2", "EarrightRear_2", "EarleftRear_2", "Glasses_2"],
}


def data_uri(png):
    with open(png, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def write(builder, parts, icons, rendered):
    by_name = {p.sprite: p for p in parts}
    out_dir = os.path.join(builder.work, "pictures")
    os.makedirs(out_dir, exist_ok=True)
    for name, sprites in DRESSED.items():
        members = sorted((by_name[s] for s in sprites), key=lambda p: layers.ORDER[p.order])
        body = '<rect x="0" y="0" width="1080" height="1920" fill="#f7f1e7"/>'
        body += "".join(p.svg if not p.clip else f'<g clip-path="url(#nohead)">{p.svg}</g>' for p in members)
        builder.render(svg_doc(body, 680, 950, (200, 450, 680, 950), defs=cat.NOHEAD_DEFS), os.path.join(out_dir, name + ".png"))
    # contact sheet: every part icon, then every placed item, with its name
    cells = [(p.sprite, icons[p.sprite]) for p in sorted(parts, key=lambda p: (layers.ORDER[p.order], p.num))]
    cells += [(s.name if s.folder != "Background" else "BG " + s.name, png) for s, png in rendered if s.folder]
    cols, cw, ch = 16, 150, 176
    rows = (len(cells) + cols - 1) // cols
    body = f'<rect width="{cols * cw}" height="{rows * ch}" fill="#fbf7f1"/>'
    for i, (label, png) in enumerate(cells):
        x, y = (i % cols) * cw, (i // cols) * ch
        body += (f'<rect x="{x + 4}" y="{y + 4}" width="{cw - 8}" height="{ch - 8}" rx="14" fill="#ffffff" stroke="#eadfd2" stroke-width="2"/>'
                 f'<image x="{x + 11}" y="{y + 8}" width="128" height="128" preserveAspectRatio="xMidYMid meet" href="{data_uri(png)}"/>'
                 f'<text x="{x + cw / 2}" y="{y + ch - 16}" text-anchor="middle" font-family="DejaVu Sans" font-size="15" fill="#5b3a3a">{label}</text>')
    builder.render(svg_doc(body, cols * cw, rows * ch), os.path.join(out_dir, "contact_sheet.png"))
