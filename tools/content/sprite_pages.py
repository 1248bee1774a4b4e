"""Packs the stage sprites (parts and placed items) onto atlas pages.

Every PNG below Resources/Sprites except the full-screen backgrounds goes onto
pages of at most PAGE x PAGE pixels, each sprite with its edge pixels repeated
PAD pixels outward so filtering never reads a neighbour. The index
Resources/SpritePages/SpritePages.xml maps each sprite's resource path
("Sprites/Parts1920/Head/Head_1") to its page and rectangle; the game looks
sprites up by the same paths as before.
"""

import os
from xml.sax.saxutils import quoteattr

PAGE = 4096
PAD = 2
UNPACKED = {"Background"}  # full-screen pictures, one per texture


class Skyline:
    """Bottom-left skyline packer: each sprite goes where its top ends lowest."""

    def __init__(self, size):
        self.size = size
        self.segments = [(0, 0, size)]  # (x, y, width), left to right
        self.used_height = 0

    def place(self, w, h):
        best = None
        for i, (x, _, _) in enumerate(self.segments):
            if x + w > self.size:
                break
            y, covered, j = 0, 0, i
            while covered < w:
                y = max(y, self.segments[j][1])
                covered += self.segments[j][2]
                j += 1
            if y + h <= self.size and (best is None or (y + h, x) < best[0]):
                best = ((y + h, x), x, y)
        if best is None:
            return None
        _, x, y = best
        self.raise_to(x, w, y + h)
        self.used_height = max(self.used_height, y + h)
        return x, y

    def raise_to(self, x, w, top):
        out = []
        for sx, sy, sw in self.segments:
            if sx + sw <= x or sx >= x + w:
                out.append((sx, sy, sw))
                continue
            if sx < x:
                out.append((sx, sy, x - sx))
            if not out or out[-1][0] + out[-1][2] <= x:
                out.append((x, top, w))
            if sx + sw > x + w:
                out.append((x + w, sy, sx + sw - x - w))
        merged = []
        for seg in out:
            if merged and merged[-1][1] == seg[1]:
                merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
            else:
                merged.append(seg)
        self.segments = merged


def stage_sprites(sprites_root, png_size):
    """(resource path, png file, w, h) of every packed sprite, parts first."""
    found = []
    for folder, _, files in os.walk(sprites_root):
        rel = os.path.relpath(folder, sprites_root)
        top = rel.split(os.sep)[0]
        if top in UNPACKED:
            continue
        for name in files:
            if name.endswith(".png"):
                png = os.path.join(folder, name)
                w, h = png_size(png)
                path = "/".join(["Sprites"] + ([] if rel == "." else rel.split(os.sep)) + [name[:-4]])
                found.append((0 if top == "Parts1920" else 1, path, png, w, h))
    # Parts together (a cat is drawn from them), then the placed items; tall first.
    found.sort(key=lambda e: (e[0], -e[4], -e[3], e[1]))
    return [e[1:] for e in found]


def build(builder, out):
    sprites = stage_sprites(os.path.join(out, "Resources/Sprites"), builder.png_size)
    pages = []
    placed = []  # (path, page, x, y, w, h)
    for path, png, w, h in sprites:
        if w + 2 * PAD > PAGE or h + 2 * PAD > PAGE:
            raise RuntimeError(f"sprite {path} ({w} x {h}) is larger than an atlas page")
        spot = None
        for i, page in enumerate(pages):
            at = page[0].place(w + 2 * PAD, h + 2 * PAD)
            if at:
                spot = (i, at)
                break
        if spot is None:
            pages.append((Skyline(PAGE), []))
            spot = (len(pages) - 1, pages[-1][0].place(w + 2 * PAD, h + 2 * PAD))
        i, (x, y) = spot
        pages[i][1].append((x, y, png))
        placed.append((path, i, x + PAD, y + PAD, w, h))

    out_dir = os.path.join(out, "Resources/SpritePages")
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        os.remove(os.path.join(out_dir, name))
    lines = ["<SpritePages>"]
    for i, (packer, items) in enumerate(pages):
        height = (packer.used_height + 63) // 64 * 64
        plan = os.path.join(builder.work, f"SpritePage{i}.txt")
        with open(plan, "w") as f:
            for x, y, png in items:
                f.write(f"extrude {x + PAD} {y + PAD} {PAD} {png}\n")
        image = f"SpritePage{i}.png"
        code, _, err = builder.run([builder.args.pngtool, "compose", plan, os.path.join(out_dir, image),
                                    str(PAGE), str(height)])
        if code != 0:
            raise RuntimeError(f"sprite page {i}: {err}")
        lines.append(f'  <Page image="{image}"/>')
    for path, i, x, y, w, h in sorted(placed):
        lines.append(f'  <Sprite path={quoteattr(path)} page="{i}" x="{x}" y="{y}" w="{w}" h="{h}"/>')
    lines.append("</SpritePages>")
    with open(os.path.join(out_dir, "SpritePages.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return len(pages), len(placed)
