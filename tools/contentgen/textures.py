"""16x16 block textures: noisy, shaded pixel art that tiles seamlessly."""

from . import palette as pal
from .image import Image, mix, shade
from .noise import Rng, fbm, hash01

SIZE = 16


def _stretch(t, k):
    return (t - 0.5) * k + 0.5


def _height_texture(height, colour_of, emboss=0.0):
    """Colour every texel from a tileable height field, lit from the top-left."""
    img = Image(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            h = height(x, y)
            lit = h - height((x - 1) % SIZE, (y - 1) % SIZE)
            img.set(x, y, colour_of(x, y, h + emboss * lit))
    return img


def dirt(seed=11):
    def height(x, y):
        return 0.6 * fbm(x, y, SIZE, seed, (4, 2), (0.7, 0.3)) + 0.4 * hash01(seed, x, y)

    def colour(x, y, h):
        if hash01(seed + 5, x, y) > 0.95:
            return (150, 130, 112)  # a pebble
        return pal.pick(pal.DIRT, _stretch(h, 2.4))

    return _height_texture(height, colour, emboss=0.6)


def grass_top(seed=21):
    def height(x, y):
        return 0.5 * fbm(x, y, SIZE, seed, (4, 2), (0.6, 0.4)) + 0.5 * hash01(seed, x, y)

    def colour(x, y, h):
        if hash01(seed + 3, x, y) > 0.93:
            return pal.GRASS[4]  # a bright blade tip
        return pal.pick(pal.GRASS, _stretch(h, 2.2))

    return _height_texture(height, colour, emboss=0.5)


def grass_side(seed=31):
    """Dirt with a ragged grass cap, for the side of a grass block."""
    img = dirt(seed)
    top = grass_top(seed + 1)
    for x in range(SIZE):
        depth = 3 + (hash01(seed, x) > 0.45) + (hash01(seed + 1, x) > 0.75)
        for y in range(depth):
            c = top.get(x, y)
            if y == 0:
                c = mix(c, pal.GRASS[4], 0.35)
            elif y == depth - 1:
                c = shade(c, 0.85)
            img.set(x, y, c)
        # The dirt right under the grass lies in its shadow.
        img.set(x, depth, shade(img.get(x, depth), 0.72))
    return img


def stone(seed=43):
    """Grey rock: mottled ground with flat light and dark flecks, each with a rim below."""
    img = Image(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            t = 0.55 + 0.25 * (hash01(seed, x, y) - 0.5) \
                + 0.3 * (fbm(x, y, SIZE, seed + 1, (8, 4), (0.6, 0.4)) - 0.5)
            img.set(x, y, pal.pick(pal.STONE, t))
    rng = Rng(seed)
    _flecks(img, rng, pal.STONE[3], pal.STONE[1], 6)
    _flecks(img, rng, pal.STONE[1], pal.STONE[3], 6)
    return img


def _flecks(img, rng, colour, rim, count):
    for _ in range(count):
        cx, cy = rng.randint(0, SIZE - 1), rng.randint(0, SIZE - 1)
        w, h = rng.randint(2, 4), rng.randint(1, 2)
        for dy in range(h):
            for dx in range(w - (rng.randint(0, 1) if dy else 0)):
                img.set((cx + dx) % SIZE, (cy + dy) % SIZE, colour)
        for dx in range(w):
            img.set((cx + dx) % SIZE, (cy + h) % SIZE, rim)


def bark(seed=51):
    """Vertical ridges and grooves of tree bark."""
    ridge_phase = [hash01(seed, x) for x in range(SIZE)]

    def height(x, y):
        warp = 2.0 * fbm(x, y, SIZE, seed + 1, (8, 4), (0.7, 0.3))
        column = (x + warp) % 4.0
        ridge = 1.0 - abs(column - 2.0) / 2.0
        return 0.55 * ridge + 0.25 * fbm(x, y, SIZE, seed + 2, (4, 2), (0.5, 0.5)) \
            + 0.2 * ridge_phase[x] * hash01(seed + 3, x, y // 3)

    def colour(x, y, h):
        return pal.pick(pal.BARK, _stretch(h, 1.9) + 0.05)

    return _height_texture(height, colour, emboss=0.9)


def wood_end(seed=61):
    """The cut end of a log: growth rings inside a ring of bark."""
    img = Image(SIZE, SIZE)
    outer = bark(seed)
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - 7.5, y - 7.5
            if max(abs(dx), abs(dy)) > 6.5:
                img.set(x, y, outer.get(x, y))
                continue
            r = (dx * dx + dy * dy) ** 0.5 + 0.8 * fbm(x, y, SIZE, seed, (4,), (1.0,))
            ring = (r % 2.2) / 2.2
            t = 0.35 + 0.45 * ring + 0.15 * hash01(seed, x, y)
            img.set(x, y, pal.pick(pal.WOOD_END, t))
    return img


def leaves(seed=71):
    """Clusters of leaves, each lit on its top-left and shadowed on its bottom-right."""
    img = Image(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            img.set(x, y, pal.pick(pal.LEAVES, 0.15 * hash01(seed, x, y) + 0.05))
    rng = Rng(seed)
    for _ in range(34):
        cx, cy = rng.randint(0, SIZE - 1), rng.randint(0, SIZE - 1)
        base = rng.randint(2, 3)
        for dx, dy, lift in ((0, 0, 1), (1, 0, 0), (0, 1, 0), (1, 1, -1), (-1, 0, 0), (0, -1, 1)):
            if rng.random() < 0.8:
                img.set((cx + dx) % SIZE, (cy + dy) % SIZE, pal.LEAVES[max(0, min(4, base + lift))])
        img.set((cx + 1) % SIZE, (cy + 2) % SIZE, pal.LEAVES[0])
    return img


def lava(seed=81):
    def height(x, y):
        return fbm(x, y, SIZE, seed, (8, 4, 2), (0.25, 0.5, 0.25)) + 0.08 * hash01(seed, x, y)

    def colour(x, y, h):
        t = _stretch(h, 2.4)
        if t < 0.16:
            return mix(pal.LAVA[0], (50, 10, 6), 0.4)  # cooling crust
        return pal.pick(pal.LAVA, t)

    img = _height_texture(height, colour, emboss=0.8)
    rng = Rng(seed)
    for _ in range(5):
        img.set(rng.randint(0, SIZE - 1), rng.randint(0, SIZE - 1), pal.LAVA[5])
    return img


def bedrock(seed=91):
    def height(x, y):
        return 0.55 * fbm(x, y, SIZE, seed, (4, 2), (0.6, 0.4)) + 0.45 * hash01(seed, x // 2, y)

    def colour(x, y, h):
        return pal.pick(pal.BEDROCK, _stretch(h, 2.8))

    return _height_texture(height, colour, emboss=1.4)


def _plank_rows(img, seed, rows, x0=0, x1=SIZE):
    """Horizontal planks between the given row bounds, with grain and dark seams."""
    for top, bottom in rows:
        for y in range(top, bottom):
            for x in range(x0, x1):
                grain = fbm(x, y * 4, SIZE * 4, seed + top, (8, 2), (0.7, 0.3))
                t = 0.3 + 0.5 * grain + (0.15 if y == top else 0) - (0.18 if y == bottom - 1 else 0)
                img.set(x, y, pal.pick(pal.PLANK, t))
        for x in range(x0, x1):
            img.set(x, bottom - 1, shade(img.get(x, bottom - 1), 0.8))


def _frame(img, colour, light):
    for i in range(SIZE):
        img.set(i, 0, light)
        img.set(0, i, light)
        img.set(i, SIZE - 1, colour)
        img.set(SIZE - 1, i, colour)


def loot_box(seed=101):
    """The side of a wooden chest: planks, a lid seam, iron corners and a gold latch."""
    img = Image(SIZE, SIZE)
    _plank_rows(img, seed, [(1, 5), (5, 10), (10, 15)])
    for x in range(SIZE):
        img.set(x, 5, pal.PLANK[0])  # the seam between lid and body
    _frame(img, pal.PLANK[0], pal.PLANK[1])
    for cx, cy in ((0, 0), (SIZE - 2, 0), (0, SIZE - 2), (SIZE - 2, SIZE - 2)):
        img.fill_rect(cx, cy, 2, 2, pal.IRON[2])
        img.set(cx, cy, pal.IRON[3])
        img.set(cx + 1, cy + 1, pal.IRON[1])
    img.fill_rect(7, 3, 2, 5, pal.GOLD[2])
    img.set(7, 3, pal.GOLD[3])
    img.set(8, 7, pal.GOLD[1])
    img.fill_rect(7, 5, 2, 1, pal.GOLD[0])  # keyhole
    return img


def loot_box_top(seed=111):
    """The chest's lid: planks inside a frame, crossed by two iron straps."""
    img = Image(SIZE, SIZE)
    _plank_rows(img, seed, [(1, 5), (5, 10), (10, 15)])
    _frame(img, pal.PLANK[0], pal.PLANK[1])
    for sx in (3, 11):
        for y in range(SIZE):
            img.set(sx, y, pal.IRON[2])
            img.set(sx + 1, y, pal.IRON[1])
        for y in (2, 7, 12):
            img.set(sx, y, pal.IRON[4])  # rivets
    return img


def jump_pad(seed=121):
    """A bouncy pad: green rubber top, a steel spring, a hazard-striped base."""
    img = Image(SIZE, SIZE, (30, 32, 38))
    for y in range(0, 4):
        for x in range(SIZE):
            t = (0.9, 0.7, 0.5, 0.25)[y] - 0.1 * hash01(seed, x, y)
            img.set(x, y, pal.pick(pal.LIME, t))
    for x in range(SIZE):
        img.set(x, 4, (20, 22, 26))
    # Spring coils: slanted steel bands on a dark gap.
    for y in range(5, 11):
        for x in range(2, 14):
            u = (x + 2 * (y - 5)) % 6
            if u < 2:
                img.set(x, y, pal.IRON[3] if u == 0 else pal.IRON[2])
            elif u == 2:
                img.set(x, y, pal.IRON[1])
    for y in range(11, SIZE):
        for x in range(SIZE):
            stripe = ((x + y) // 3) % 2 == 0
            c = (236, 190, 36) if stripe else (34, 34, 38)
            if y == 11:
                c = shade(c, 1.15)
            elif y == SIZE - 1:
                c = shade(c, 0.7)
            img.set(x, y, c)
    return img


def temp_placement():
    """A translucent marker: bright rim, soft inner ring, faint fill and a plus."""
    img = Image(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
            alpha = (235, 110, 44)[min(edge, 2)]
            img.set(x, y, (255, 255, 255, alpha))
    for i in range(6, 10):
        img.set(i, 7, (255, 255, 255, 170))
        img.set(i, 8, (255, 255, 255, 170))
        img.set(7, i, (255, 255, 255, 170))
        img.set(8, i, (255, 255, 255, 170))
    return img


def all_block_textures():
    """Resource path (without extension) -> Image."""
    return {
        "Textures/Blocks/Grass Block": grass_side(),
        "Textures/Blocks/Dirt": dirt(),
        "Textures/Blocks/Stone Block": stone(),
        "Textures/Blocks/Wood Block": bark(),
        "Textures/Blocks/Leaves": leaves(),
        "Textures/Blocks/Lava": lava(),
        "Textures/Blocks/JumpPad": jump_pad(),
        "Textures/Blocks/Bedrock": bedrock(),
        "Textures/Blocks/LootBox": loot_box(),
        "Textures/Blocks/LootBoxTop": loot_box_top(),
        "Textures/Blocks/TempPlacement": temp_placement(),
    }
