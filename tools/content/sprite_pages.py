"""Lists the stage sprites (parts and placed items) that share run-time pages.

Every PNG below Resources/Sprites except the full-screen backgrounds is listed
in Resources/SpritePages/SpritePages.xml with its size, by its resource path
("Sprites/Parts1920/Head/Head_1"), and with the part of it that holds pixels:
its opaque bounds grown by MARGIN transparent pixels, so a picture filtered on
screen looks the same as the whole one. The game puts only that part of the
sprites in use onto pages of PAGE_W x at most PAGE_H pixels, each with its edge
pixels repeated PAD pixels outward, and looks them up by the same paths as
before.
"""

import os
from xml.sax.saxutils import quoteattr

PAGE_W = 4096  # as the game's run-time pages
PAGE_H = 8192
PAD = 2
MARGIN = 1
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


def drawn_parts(builder, pngs):
    """(x, y, w, h) of the part of each png that holds pixels."""
    code, out, err = builder.run([builder.args.pngtool, "bounds", str(MARGIN)] + pngs)
    parts = [tuple(int(n) for n in line.split()) for line in out.splitlines()]
    if code != 0 or len(parts) != len(pngs):
        raise RuntimeError(f"pngtool bounds failed: {err.strip()}")
    return parts


def build(builder, out):
    sprites = stage_sprites(os.path.join(out, "Resources/Sprites"), builder.png_size)
    for path, _, w, h in sprites:
        if w + 2 * PAD > PAGE_W or h + 2 * PAD > PAGE_H:
            raise RuntimeError(f"sprite {path} ({w} x {h}) is larger than a sprite page")
    parts = drawn_parts(builder, [png for _, png, _, _ in sprites])
    out_dir = os.path.join(out, "Resources/SpritePages")
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        os.remove(os.path.join(out_dir, name))
    lines = ["<SpritePages>"]
    for (path, _, w, h), (x, y, dw, dh) in zip(sprites, parts):
        lines.append(f'  <Sprite path={quoteattr(path)} w="{w}" h="{h}" x="{x}" y="{y}" dw="{dw}" dh="{dh}"/>')
    lines.append("</SpritePages>")
    with open(os.path.join(out_dir, "SpritePages.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return len(sprites)
