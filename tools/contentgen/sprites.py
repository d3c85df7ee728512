"""Character-grid pixel art: each letter names a material, shaded by its place in the shape.

Lower-case letters are ramp materials, lit from the top-left: lighter along the silhouette's
upper and left edges, darker along its lower and right ones. Upper-case letters are flat
colours. '.' is transparent. The outline is added afterwards around the whole silhouette.
"""

from . import palette as pal
from .image import Image

RAMPS = {
    "i": pal.IRON, "g": pal.GOLD, "r": pal.RED, "w": pal.WHITE, "b": pal.BLUE,
    "l": pal.LEATHER, "p": pal.PLANK, "k": pal.BARK, "e": pal.IRON,
}

FLAT = {
    "K": pal.OUTLINE, "D": (44, 44, 52), "W": (246, 248, 252), "F": (240, 120, 22),
    "Y": (255, 206, 58), "Z": (255, 248, 204), "S": (186, 192, 202), "T": (150, 156, 170),
    "L": (236, 234, 224), "H": (255, 236, 236), "C": (60, 44, 30),
}


def _level(grid, x, y):
    h, w = len(grid), len(grid[0])

    def empty(xx, yy):
        return not (0 <= xx < w and 0 <= yy < h) or grid[yy][xx] == "."

    level = 3.2 - 2.0 * (x + y) / float(w + h - 2)
    if empty(x - 1, y) or empty(x, y - 1):
        level += 1
    if empty(x + 1, y) or empty(x, y + 1):
        level -= 1
    return max(0, min(4, int(level + 0.5)))


def render(rows, extra_flat=None, outline=pal.OUTLINE):
    """Render a list of equal-length strings to an Image with an outline around it."""
    flat = dict(FLAT, **(extra_flat or {}))
    img = Image(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        assert len(row) == img.w, "row %d is %d wide, expected %d" % (y, len(row), img.w)
        for x, ch in enumerate(row):
            if ch == ".":
                continue
            if ch in RAMPS:
                img.set(x, y, RAMPS[ch][_level(rows, x, y)])
            else:
                img.set(x, y, flat[ch])
    return img.outlined(outline) if outline else img
