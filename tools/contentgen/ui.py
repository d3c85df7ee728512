"""User-interface sprites: tintable frames, arrows, small icons and the particle dot."""

import math

from . import sprites
from .image import Image, rounded_rect_distance

S = 32


def _rounded(size, radius, colour_at):
    """A size x size rounded square; colour_at(depth, nx, ny) gets the depth in pixels
    inside the edge and the rough outward normal, so rims can be lit or shaded."""
    img = Image(size, size)
    for y in range(size):
        for x in range(size):
            d = rounded_rect_distance(x + 0.5, y + 0.5, 0, 0, size, size, radius)
            if d > 0:
                continue
            cx, cy = x + 0.5 - size / 2.0, y + 0.5 - size / 2.0
            nx = cx / abs(cx) if abs(cx) >= abs(cy) else 0.0
            ny = cy / abs(cy) if abs(cy) > abs(cx) else 0.0
            img.set(x, y, colour_at(int(-d), nx, ny))
    return img


def panel():
    """A light panel with a dark rim and a bevel; every border lies within 8 pixels of the
    edge and the middle is flat, so it stretches cleanly as a nine-slice."""
    def colour(depth, nx, ny):
        if depth == 0:
            return (96, 96, 108, 255)
        if depth == 1:
            return (255, 255, 255, 255) if nx < 0 or ny < 0 else (206, 206, 214, 255)
        return (236, 236, 240, 255)
    return _rounded(S, 6, colour)


def button():
    """A raised button: dark rim, highlight along the top, a darker lip along the bottom."""
    def colour(depth, nx, ny):
        if depth == 0:
            return (70, 70, 82, 255)
        if ny > 0 and depth <= 3:
            return (178, 178, 190, 255)
        if depth == 1 and (ny < 0 or nx < 0):
            return (255, 255, 255, 255)
        return (232, 232, 238, 255)
    return _rounded(S, 6, colour)


def slot():
    """A recessed, translucent slot: shadowed on its top-left rim, lit on its bottom-right."""
    def colour(depth, nx, ny):
        if depth == 0:
            return (20, 20, 26, 230)
        if depth <= 2:
            return (0, 0, 0, 150) if nx < 0 or ny < 0 else (255, 255, 255, 110)
        return (34, 34, 44, 140)
    return _rounded(S, 4, colour)


def selection_ring():
    """A white ring with a clear middle, tinted by its image: drawn round the selected slot."""
    def colour(depth, nx, ny):
        return (255, 255, 255, 255) if depth <= 2 else (0, 0, 0, 0)
    return _rounded(S, 6, colour)


def no_selection():
    """A faint dashed square with a small dot: an empty slot."""
    img = Image(S, S)
    lo, hi = 5, S - 6
    for i in range(lo, hi + 1):
        if (i - lo) % 4 < 2:
            for x, y in ((i, lo), (i, hi), (lo, i), (hi, i)):
                img.set(x, y, (255, 255, 255, 80))
    img.fill_rect(15, 15, 2, 2, (255, 255, 255, 80))
    return img


def bar():
    return Image(16, 16, (255, 255, 255, 255))


def _arrow_left():
    head = [(4.0, 16.0), (16.0, 4.0), (16.0, 11.0), (27.0, 11.0), (27.0, 21.0), (16.0, 21.0),
            (16.0, 28.0)]
    img = Image(S, S)
    img.fill_polygon(head, (255, 255, 255, 255))
    return img.outlined((30, 30, 40, 150), diagonal=True)


def arrows():
    left = _arrow_left()
    return {"UI/Arrow_Left": left, "UI/Arrow_Right": left.flipped_x(),
            "UI/Arrow_Up": left.transposed()}


def particle():
    """An 8x8 white dot whose alpha falls off softly from the middle."""
    img = Image(8, 8)
    for y in range(8):
        for x in range(8):
            r = math.hypot(x + 0.5 - 4.0, y + 0.5 - 4.0) / 4.0
            a = max(0.0, 1.0 - r * r) ** 1.5
            img.set(x, y, (255, 255, 255, int(255 * a + 0.5)))
    return img


HEART = [
    "................",
    "................",
    "................",
    "..rrrr....rrrr..",
    ".rrHHrr..rrrrrr.",
    ".rHHrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrr.",
    "..rrrrrrrrrrrr..",
    "...rrrrrrrrrr...",
    "....rrrrrrrr....",
    ".....rrrrrr.....",
    "......rrrr......",
    ".......rr.......",
    "................",
    "................",
]

BAG = [
    "................",
    "................",
    ".....ll..ll.....",
    "......llll......",
    ".......gg.......",
    "......llll......",
    ".....llllll.....",
    "....llllllll....",
    "...llllllllll...",
    "..llllllllllll..",
    "..llllggggllll..",
    "..llllgllgllll..",
    "..llllggggllll..",
    "...llllllllll...",
    "................",
    "................",
]

FLOPPY = [
    "................",
    "................",
    "..bbbSSSSSSbb...",
    "..bbbSSDDSSbbb..",
    "..bbbSSDDSSbbb..",
    "..bbbSSDDSSbbb..",
    "..bbbSSSSSSbbb..",
    "..bbbbbbbbbbbb..",
    "..bbLLLLLLLLbb..",
    "..bbLTTTTTTLbb..",
    "..bbLLLLLLLLbb..",
    "..bbLTTTTTTLbb..",
    "..bbLLLLLLLLbb..",
    "..bbLLLLLLLLbb..",
    "................",
    "................",
]


def all_ui_sprites():
    out = {
        "UI/Icon_NoSelection": no_selection(),
        "UI/Panel": panel(),
        "UI/Button": button(),
        "UI/Slot": slot(),
        "UI/Slot_Selected": selection_ring(),
        "UI/Bar": bar(),
        "UI/Heart": sprites.render(HEART).scaled(2),
        "UI/Icon_Inventory": sprites.render(BAG).scaled(2),
        "UI/Icon_Save": sprites.render(FLOPPY).scaled(2),
        "UI/Particle": particle(),
    }
    out.update(arrows())
    return out
