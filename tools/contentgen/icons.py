"""32x32 item icons: isometric cubes for the blocks, drawn sprites for everything else."""

from . import palette as pal
from . import sprites, textures
from .image import Image, shade

ICON = 32

# Face corners of an isometric cube inside a 32x32 icon, leaving room for the outline.
_BACK, _RIGHT, _FRONT, _LEFT = (16.0, 1.5), (29.5, 8.25), (16.0, 15.0), (2.5, 8.25)
_DROP = 15.0  # height of the side faces


def _face_uv(px, py, origin, u, v):
    """Solve p = origin + a*u + b*v for (a, b)."""
    det = u[0] * v[1] - u[1] * v[0]
    dx, dy = px - origin[0], py - origin[1]
    return (dx * v[1] - dy * v[0]) / det, (u[0] * dy - u[1] * dx) / det


def iso_cube(top, left, right):
    """An isometric cube with the three textures on its top, left and right faces."""
    faces = [
        (top, _BACK, (_RIGHT[0] - _BACK[0], _RIGHT[1] - _BACK[1]),
         (_LEFT[0] - _BACK[0], _LEFT[1] - _BACK[1]), 1.0),
        (left, _LEFT, (_FRONT[0] - _LEFT[0], _FRONT[1] - _LEFT[1]), (0.0, _DROP), 0.8),
        (right, _FRONT, (_RIGHT[0] - _FRONT[0], _RIGHT[1] - _FRONT[1]), (0.0, _DROP), 0.62),
    ]
    img = Image(ICON, ICON)
    for y in range(ICON):
        for x in range(ICON):
            for tex, origin, u, v, light in faces:
                a, b = _face_uv(x + 0.5, y + 0.5, origin, u, v)
                if 0.0 <= a < 1.0 and 0.0 <= b < 1.0:
                    texel = tex.get(min(15, int(a * 16)), min(15, int(b * 16)))
                    img.set(x, y, shade(texel, light))
                    break
    _edge_highlight(img)
    return img.outlined(pal.OUTLINE)


def _edge_highlight(img):
    # A lighter line along the top face's front edges makes the cube read crisply.
    for y in range(ICON):
        for x in range(ICON):
            c = img.get(x, y)
            if c[3] == 0:
                continue
            below = img.get(x, y + 1) if y + 1 < ICON else (0, 0, 0, 0)
            a, b = _face_uv(x + 0.5, y + 0.5, _BACK, (_RIGHT[0] - _BACK[0], _RIGHT[1] - _BACK[1]),
                            (_LEFT[0] - _BACK[0], _LEFT[1] - _BACK[1]))
            on_top = 0.0 <= a < 1.0 and 0.0 <= b < 1.0
            if on_top and (a > 0.93 or b > 0.93) and below[3]:
                img.set(x, y, shade(c, 1.18))


def _sword_rows():
    """A sword on the diagonal x + y = 14: tip at the top right, pommel at the bottom left."""
    grid = [["."] * 16 for _ in range(16)]

    def put(x, y, ch):
        grid[y][x] = ch

    for y in range(1, 9):
        c = 14 - y
        put(c - 1, y, "W")  # the lit cutting edge
        put(c, y, "e")
        if y > 1:
            put(c + 1, y, "e")
    for t in range(-2, 3):
        put(5 + t, 9 + t, "g")  # cross guard, two pixels thick
        put(4 + t, 9 + t, "g")
    put(6, 9, "e")
    for x, y in ((4, 10), (3, 10), (3, 11), (2, 11)):
        put(x, y, "l")  # grip
    for x, y in ((2, 12), (1, 12), (1, 13), (2, 13)):
        put(x, y, "g")  # pommel
    return ["".join(r) for r in grid]


TORCH = [
    "................",
    "................",
    ".......F........",
    "......FYF.......",
    "......FYYF......",
    ".....FYZYF......",
    ".....FYZZF......",
    "......FYF.......",
    "......CppC......",
    ".......pp.......",
    ".......pp.......",
    ".......pp.......",
    ".......pp.......",
    ".......pp.......",
    ".......pp.......",
    "................",
]

HELMET = [
    "................",
    "................",
    "................",
    ".....iiiiii.....",
    "...iiiiiiiiii...",
    "..iiiiiiiiiiii..",
    "..iiiiiiiiiiii..",
    ".iiiiiiiiiiiiii.",
    ".iiiiiiiiiiiiii.",
    ".gggggggggggggg.",
    ".iiiDDDDDDDDiii.",
    ".iii........iii.",
    ".iii........iii.",
    ".iii........iii.",
    "..ii........ii..",
    "................",
]

CHEST_PLATE = [
    "................",
    "................",
    "..iiii....iiii..",
    ".iiiiig..giiiii.",
    ".iiiiiiggiiiiii.",
    ".iiiiiiiiiiiiii.",
    ".iii.iiiiii.iii.",
    ".....iiiiii.....",
    "....iiiiiiii....",
    "....iiiiiiii....",
    "....iiiiiiii....",
    "....iiiiiiii....",
    "....gggggggg....",
    "....iiiiiiii....",
    "................",
    "................",
]

HEALTH_PACK = [
    "................",
    "................",
    "................",
    "......DDDD......",
    ".....D....D.....",
    "..wwwwwwwwwwww..",
    "..wwwwwwwwwwww..",
    "..wwwwwrrwwwww..",
    "..wwwwwrrwwwww..",
    "..wwwrrrrrrwww..",
    "..wwwrrrrrrwww..",
    "..wwwwwrrwwwww..",
    "..wwwwwrrwwwww..",
    "..wwwwwwwwwwww..",
    "................",
    "................",
]


def _sprite_icon(rows):
    return sprites.render(rows).scaled(2)


def all_item_icons():
    stone = textures.stone()
    wood_side = textures.bark()
    leaves = textures.leaves()
    return {
        "Grass Block": iso_cube(textures.grass_top(), textures.grass_side(), textures.grass_side()),
        "Sword": _sprite_icon(_sword_rows()),
        "Torch": _sprite_icon(TORCH),
        "Stone Block": iso_cube(stone, stone, stone),
        "Wood Block": iso_cube(textures.wood_end(), wood_side, wood_side),
        "Leaves": iso_cube(leaves, leaves, leaves),
        "Chest Plate": _sprite_icon(CHEST_PLATE),
        "Helmet": _sprite_icon(HELMET),
        "Health Pack": _sprite_icon(HEALTH_PACK),
    }
