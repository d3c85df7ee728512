#!/usr/bin/env python3
"""Lay every PNG under content/Resources/ out, enlarged and labelled, on one sheet to look at.

    tools/contact_sheet.py OUT.png [--scale N] [--resources DIR]

Transparent pixels show a checkerboard. The sheet is for review only; do not commit it.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contentgen import font, png  # noqa: E402
from contentgen.image import Image  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def load(path):
    with open(path, "rb") as f:
        w, h, ctype, pixels = png.decode(f.read())
    if ctype != 6:
        raise SystemExit("%s: only RGBA PNGs are shown (colour type %d)" % (path, ctype))
    img = Image(w, h)
    img.px = [tuple(pixels[i:i + 4]) for i in range(0, len(pixels), 4)]
    return img


def sheet(entries, scale, width=1200):
    cells, x, y, row_h = [], 8, 8, 0
    for name, img in entries:
        k = scale if img.w <= 32 else max(1, scale // 3)
        w, h = img.w * k, img.h * k + 12
        if x + w > width and x > 8:
            x, y, row_h = 8, y + row_h + 8, 0
        cells.append((name, img, k, x, y))
        x += max(w, font.text_width(name[:24])) + 12
        row_h = max(row_h, h)
    out = Image(width, y + row_h + 8, (36, 36, 44, 255))
    for name, img, k, cx, cy in cells:
        for py in range(img.h * k):
            for px in range(img.w * k):
                back = (170, 170, 180, 255) if ((px // 8 + py // 8) % 2) else (120, 120, 130, 255)
                out.set(cx + px, cy + py, back)
        out.blit(img.scaled(k), cx, cy)
        font.draw_text(out, name[:24].upper(), cx, cy + img.h * k + 3, (230, 230, 240))
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("out")
    parser.add_argument("--scale", type=int, default=6)
    parser.add_argument("--resources", default=os.path.join(REPO, "content", "Resources"))
    args = parser.parse_args(argv)
    entries = []
    for folder, _, names in sorted(os.walk(args.resources)):
        for name in sorted(names):
            if name.endswith(".png"):
                path = os.path.join(folder, name)
                entries.append((os.path.relpath(path, args.resources)[:-4], load(path)))
    with open(args.out, "wb") as f:
        f.write(sheet(entries, args.scale).to_png(adaptive=False))
    print("%s: %d images" % (args.out, len(entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
