#!/usr/bin/env python3
"""Content build: turns the drawing code in art/ into the packaged sprites.

Writes under --out (the packaged data folder):
  Resources/Sprites/Parts1920/<Order>/<Order>_<n>.png   cropped part sprites
  Resources/Sprites/<Atlas>/<name>.png                   placed-item sprites
  Resources/SpriteAtlas/AllUIAtlas0|1.atlas.xml + folder UI atlases (icons, buttons), a picture each
  Resources/SpritePages/SpritePages.xml                 the stage pictures that go on run-time pages
and under --work: the parts manifest (parts.csv), a contact sheet and preview
pictures. Rendering is cached by SVG text, so a rebuild only redraws what changed.
"""

import argparse
import concurrent.futures
import csv
import hashlib
import json
import os
import shutil
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sprite_pages  # noqa: E402

ICON = 128
WINDOW = (180, 400, 720, 1000)  # part of the 1080 x 1920 frame where parts are drawn
PAGE_W, PAGE_H = 4096, 2048
# What a render goes through after rsvg-convert; part of each cached render's
# key, so a change here renders everything again.
RENDER_STEPS = "bleed-edges"


class Builder:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        self.work = args.work
        self.cache_path = os.path.join(self.work, "render-cache.json")
        try:
            with open(self.cache_path) as f:
                self.cache = json.load(f)
        except (OSError, ValueError):
            self.cache = {}
        self.new_cache = {}
        self.produced = set()
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4)
        self.errors = []

    # -- rendering helpers ---------------------------------------------------
    def run(self, cmd):
        r = subprocess.run(cmd, capture_output=True, text=True)
        return r.returncode, r.stdout, r.stderr

    def render(self, svg, png, key_extra=""):
        """Rasterise SVG text to png unless the cached copy is current."""
        digest = hashlib.sha1((RENDER_STEPS + svg + key_extra).encode()).hexdigest()
        entry = self.cache.get(png)
        if entry and entry.get("svg") == digest and os.path.exists(png):
            self.new_cache[png] = entry
            return entry, False
        os.makedirs(os.path.dirname(png), exist_ok=True)
        svg_path = png + ".svg"
        with open(svg_path, "w") as f:
            f.write(svg)
        code, _, err = self.run([self.args.rsvg, svg_path, "-o", png])
        if code != 0:
            raise RuntimeError(f"rsvg-convert failed for {png}: {err}")
        code, _, err = self.run([self.args.pngtool, "bleed", png])
        if code != 0:
            raise RuntimeError(f"bleed failed for {png}: {err}")
        os.remove(svg_path)
        entry = {"svg": digest}
        self.new_cache[png] = entry
        return entry, True

    def crop(self, raw, dest, offx, offy):
        """The opaque bounds of a render (its edges already coloured) into dest."""
        code, out, err = self.run([self.args.pngtool, "crop", raw, dest, str(offx), str(offy)])
        if code != 0:
            raise RuntimeError(f"crop failed for {dest}: {err.strip()} ({code})")
        return [int(v) for v in out.split()]

    def fit(self, src, dest, w, h):
        code, _, err = self.run([self.args.pngtool, "fit", src, dest, str(w), str(h)])
        if code != 0:
            raise RuntimeError(f"fit failed for {dest}: {err}")

    def parallel(self, fn, items):
        futures = [self.pool.submit(fn, it) for it in items]
        results = []
        for fut in futures:
            try:
                results.append(fut.result())
            except Exception as e:  # collect every failure, report at the end
                self.errors.append(str(e))
                results.append(None)
        return results

    # -- character parts -----------------------------------------------------
    def build_parts(self, parts):
        from style import svg_doc
        import cat
        x0, y0, w, h = WINDOW
        raw_dir = os.path.join(self.work, "parts-raw")

        def one(p):
            body = p.svg if not p.clip else f'<g clip-path="url(#nohead)">{p.svg}</g>'
            svg = svg_doc(body, w, h, (x0, y0, w, h), defs=cat.NOHEAD_DEFS + p.defs)
            raw = os.path.join(raw_dir, p.sprite + ".png")
            dest = os.path.join(self.out, "Resources/Sprites/Parts1920", p.order, p.sprite + ".png")
            entry, fresh = self.render(svg, raw)
            self.produced.add(dest)
            if fresh or "box" not in entry or not os.path.exists(dest):
                os.makedirs(os.path.dirname(dest), exist_ok=True)
                entry["box"] = self.crop(raw, dest, x0, y0)
            return p, entry["box"]

        results = [r for r in self.parallel(one, parts) if r]
        rows = []
        for p, (bx, by, bw, bh) in results:
            rows.append([p.sprite, bx, by, bw, bh, p.link or "", str(p.item_type) if p.item_type else ""])
        rows.sort(key=lambda r: r[0])
        os.makedirs(self.work, exist_ok=True)
        with open(os.path.join(self.work, "parts.csv"), "w", newline="") as f:
            wr = csv.writer(f, lineterminator="\n")
            wr.writerow(["sprite", "x", "y", "width", "height", "link", "item_type"])
            wr.writerows(rows)
        return {p.sprite: box for p, box in results}

    def part_icons(self, parts, boxes):
        """One icon per part showing the part with every part linked to it."""
        from style import svg_doc
        import cat
        import catalog
        import layers
        # connected groups through links
        parent = {p.sprite: p.sprite for p in parts}

        def find(s):
            while parent[s] != s:
                parent[s] = parent[parent[s]]
                s = parent[s]
            return s
        for p in parts:
            if p.link and p.link in parent:
                parent[find(p.sprite)] = find(p.link)
        groups = {}
        for p in parts:
            groups.setdefault(find(p.sprite), []).append(p)
        icon_dir = os.path.join(self.work, "icons")

        def one(p):
            members = sorted(groups[find(p.sprite)], key=lambda m: layers.ORDER[m.order])
            boxes_m = [boxes[m.sprite] for m in members if m.sprite in boxes]
            x1 = min(b[0] for b in boxes_m); y1 = min(b[1] for b in boxes_m)
            x2 = max(b[0] + b[2] for b in boxes_m); y2 = max(b[1] + b[3] for b in boxes_m)
            behind, view = catalog.icon_context(p)
            if view:
                cx, cy, size = view
            else:
                if behind:  # frame the head as well
                    x1, y1, x2, y2 = min(x1, 330), min(y1, 570), max(x2, 750), max(y2, 970)
                size = max(x2 - x1, y2 - y1, 180) * 1.12
                cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
            layered = [(layers.ORDER[m.order], m.svg if not m.clip else f'<g clip-path="url(#nohead)">{m.svg}</g>') for m in members]
            if behind:  # the context head sits at its own depth among the members
                layered.append((layers.ORDER["CatHead"] - 0.5, behind))
            body = "".join(svg for _, svg in sorted(layered, key=lambda e: e[0]))
            svg = svg_doc(body, ICON, ICON, (cx - size / 2, cy - size / 2, size, size),
                          defs=cat.NOHEAD_DEFS + "".join(m.defs for m in members))
            png = os.path.join(icon_dir, p.sprite + ".png")
            self.render(svg, png)
            return p.sprite, png
        return dict(r for r in self.parallel(one, parts) if r)

    # -- placed items and interface sprites ------------------------------------
    def build_sprites(self, sprites):
        """sprites: list of items.Sprite; returns name -> rendered png path."""
        from style import svg_doc

        def one(s):
            dest = os.path.join(self.out, "Resources/Sprites", s.folder, s.name + ".png") if s.folder else \
                os.path.join(self.work, "ui", re.sub(r"[^A-Za-z0-9_.-]", "_", s.name) + ".png")
            self.render(svg_doc(s.svg, s.width, s.height), dest)
            return s, dest
        return [r for r in self.parallel(one, sprites) if r]

    def item_icons(self, rendered):
        icon_dir = os.path.join(self.work, "icons")

        def one(pair):
            s, png = pair
            if not s.icon:
                return None
            w, h = s.icon_size
            dest = os.path.join(icon_dir, s.icon + ".png")
            key = f"{png}:{os.path.getmtime(png)}:{w}x{h}"
            entry = self.cache.get(dest)
            if not (entry and entry.get("svg") == key and os.path.exists(dest)):
                self.fit(png, dest, w, h)
            self.new_cache[dest] = {"svg": key}
            return s.icon, dest
        return dict(r for r in self.parallel(one, rendered) if r)

    # -- atlas packing ---------------------------------------------------------
    def pack_atlases(self, entries, aliases):
        """entries: list of (name, png, w, h, border, is_icon).

        The atlas of an interface sprite is fixed by its height so that layout
        files can name it with its atlas: taller than an icon in atlas 0, the
        rest in atlas 1. Icons (looked up in both) fill the room left on a
        4096 x 2048 page, atlas 0 first. Each sprite ships as its own picture
        in the atlas's folder; the game puts the ones in use on pages itself."""
        pad = 2
        tall = sorted((e for e in entries if not e[5] and e[3] > ICON), key=lambda e: (-e[3], e[0]))
        small = sorted((e for e in entries if not e[5] and e[3] <= ICON), key=lambda e: (-e[3], e[0]))
        icons = sorted((e for e in entries if e[5]), key=lambda e: (-e[3], e[0]))

        def fill(fixed, extra):
            placed, x, y, shelf_h = [], 0, 0, 0
            queue = list(fixed) + list(extra)
            left = []
            for i, (name, png, w, h, border, is_icon) in enumerate(queue):
                if x + w + pad > PAGE_W:
                    x, y, shelf_h = 0, y + shelf_h + pad, 0
                if y + h + pad > PAGE_H:
                    if i < len(fixed):
                        raise RuntimeError(f"interface sprites do not fit on one atlas page ({name})")
                    left = queue[i:]
                    break
                placed.append((name, png, x, y, w, h, border))
                x += w + pad
                shelf_h = max(shelf_h, h)
            return placed, left

        page0, rest = fill(tall, icons)
        page1, rest = fill(small, rest)
        if rest:
            raise RuntimeError(f"{len(rest)} UI sprites do not fit on the two atlas pages")
        pages = [page0, page1]
        from xml.sax.saxutils import quoteattr
        out_dir = os.path.join(self.out, "Resources/SpriteAtlas")
        os.makedirs(out_dir, exist_ok=True)
        for i, page in enumerate(pages):
            name = f"AllUIAtlas{i}"
            stale_page = os.path.join(out_dir, name + ".png")
            if os.path.exists(stale_page):
                os.remove(stale_page)
            folder = os.path.join(out_dir, name)
            if os.path.isdir(folder):
                shutil.rmtree(folder)
            os.makedirs(folder)
            for sname, png, _, _, _, _, _ in page:
                shutil.copyfile(png, os.path.join(folder, sname + ".png"))
            lines = [f'<SpriteAtlas folder="{name}">']
            listed = [(sname, sname, pw, ph, border) for sname, _, _, _, pw, ph, border in page]
            listed += [(alias, sname, pw, ph, border) for sname, _, _, _, pw, ph, border in page
                       for alias in aliases.get(sname, [])]
            for sname, own, pw, ph, border in sorted(listed):
                b = f' border="{border}"' if border else ""
                lines.append(f'  <Sprite name={quoteattr(sname)} file={quoteattr(own + ".png")} w="{pw}" h="{ph}" '
                             f'pivotX="0.5" pivotY="0.5"{b}/>')
            lines.append("</SpriteAtlas>")
            with open(os.path.join(out_dir, name + ".atlas.xml"), "w") as f:
                f.write("\n".join(lines) + "\n")
        return pages

    def save_cache(self):
        with open(self.cache_path, "w") as f:
            json.dump(self.new_cache, f)


def remove_stale(folder, produced):
    """Drop generated sprites that the art no longer draws."""
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if name.endswith(".png") and path not in produced:
                os.remove(path)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--art", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--pngtool", required=True)
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--stamp")
    args = ap.parse_args()
    sys.path.insert(0, args.art)
    sys.dont_write_bytecode = True
    import catalog
    import sheet

    os.makedirs(args.work, exist_ok=True)
    b = Builder(args)
    parts = catalog.all_parts()
    boxes = b.build_parts(parts)
    icons = b.part_icons(parts, boxes)
    rendered = b.build_sprites(catalog.item_sprites())
    icons.update(b.item_icons(rendered))
    if b.errors:
        sys.exit("content build failed:\n  " + "\n  ".join(b.errors))
    files = dict(icons)
    files.update({s.name: png for s, png in rendered if s.ui or s.folder == "Text"})
    rendered += b.build_sprites(catalog.ui_sprites(lambda name: files[name]))
    if b.errors:
        sys.exit("content build failed:\n  " + "\n  ".join(b.errors))

    entries = []
    for s, png in rendered:
        if s.ui:
            w, h = png_size(png)
            entries.append((s.name, png, w, h, s.border, False))
    for name, png in icons.items():
        w, h = png_size(png)
        entries.append((name, png, w, h, "", True))
    names = [e[0] for e in entries] + [a for names_ in catalog.icon_aliases().values() for a in names_]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        sys.exit(f"content build failed: duplicate UI sprite names {sorted(dupes)}")
    pages = b.pack_atlases(entries, catalog.icon_aliases())
    sheet.write(b, parts, icons, rendered)
    b.save_cache()
    remove_stale(os.path.join(args.out, "Resources/Sprites"), b.produced | set(b.new_cache))
    if b.errors:
        sys.exit("content build failed:\n  " + "\n  ".join(b.errors))
    b.png_size = png_size
    stage_sprites = sprite_pages.build(b, args.out)
    print(f"content: {len(parts)} part sprites, {len(rendered)} item/UI sprites, "
          f"{sum(len(p) for p in pages)} UI atlas sprites in {len(pages)} atlases, "
          f"{stage_sprites} stage sprites listed for sprite pages")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
