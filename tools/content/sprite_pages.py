"""Lists the stage sprites (parts and placed items) that share run-time pages.

Every PNG below Resources/Sprites except the full-screen backgrounds is listed
in Resources/SpritePages/SpritePages.xml with its size, by its resource path
("Sprites/Parts1920/Head/Head_1"). The game puts only the sprites in use onto
pages of PAGE_W x at most PAGE_H pixels, each with its edge pixels repeated PAD
pixels outward, and looks them up by the same paths as before.
"""

import os
from xml.sax.saxutils import quoteattr

PAGE_W = 4096  # as the game's run-time pages
PAGE_H = 8192
PAD = 2
UNPACKED = {"Background"}  # full-screen pictures, one per texture


def stage_sprites(sprites_root, png_size):
    """(resource path, png file, w, h) of every sprite that goes on a page."""
    found = []
    for folder, _, files in os.walk(sprites_root):
        rel = os.path.relpath(folder, sprites_root)
        if rel.split(os.sep)[0] in UNPACKED:
            continue
        for name in files:
            if name.endswith(".png"):
                png = os.path.join(folder, name)
                w, h = png_size(png)
                path = "/".join(["Sprites"] + ([] if rel == "." else rel.split(os.sep)) + [name[:-4]])
                found.append((path, png, w, h))
    return sorted(found)


def build(builder, out):
    sprites = stage_sprites(os.path.join(out, "Resources/Sprites"), builder.png_size)
    for path, _, w, h in sprites:
        if w + 2 * PAD > PAGE_W or h + 2 * PAD > PAGE_H:
            raise RuntimeError(f"sprite {path} ({w} x {h}) is larger than a sprite page")
    out_dir = os.path.join(out, "Resources/SpritePages")
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        os.remove(os.path.join(out_dir, name))
    lines = ["<SpritePages>"]
    for path, _, w, h in sprites:
        lines.append(f'  <Sprite path={quoteattr(path)} w="{w}" h="{h}"/>')
    lines.append("</SpritePages>")
    with open(os.path.join(out_dir, "SpritePages.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return len(sprites)
