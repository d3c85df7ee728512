"""The world's blocks, lava, jump pads and bedrock, from the hand-drawn map in content/Worlds.
The blocks go into the scene's block section (docs/blocks.md); the rest are objects."""
import os

from .common import CONTENT, comp, obj

MAP = os.path.join(CONTENT, "Worlds", "World_01.txt")

BLOCK_LAYER = 8
# Map letter: (object name, material). The object name is the item a broken block gives, so
# dirt is a grass block under its dirt look.
BLOCKS = {
    "G": ("Grass Block", "Grass Block"),
    "D": ("Grass Block", "Materials/Dirt"),
    "S": ("Stone Block", "Stone Block"),
    "W": ("Wood Block", "Wood Block"),
    "F": ("Leaves", "Leaves"),
}
# Bedrock is a block of the section too, but off the block layer: the player's rays cannot select
# it, so the world keeps a floor.
BEDROCK = "B"
BEDROCK_LOOK = {"name": "Bedrock", "material": "Materials/Bedrock", "layer": 0}
# A pad throws the character up at this speed: with the controller's gravity and speed scale
# it rises about 8.9 units, out of the cave under the first pit (8 deep) and onto the floating
# islands (tools/scenes/reach.py finds every place a player could not leave).
JUMP_PAD_BOUNCE = 5.0
KNOWN = set(BLOCKS) | set("BLJX ")
# A pool's volume starts LAVA_SINK below its bottom row's centre and is LAVA_HEADROOM taller than
# its rows are apart, so it reaches up the legs of a character walking on the ground beside it.
LAVA_HEADROOM = 1.6
LAVA_SINK = 0.2


def read_map(path=MAP):
    """(x, y, letter) for every non-air cell; the last row is y = 0, '#' lines are comments.
    Lines may end in CR LF, as an editor on Windows saves them. A map that cannot be read raises
    ValueError naming the file."""
    try:
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.read().splitlines()
    except UnicodeDecodeError as e:
        raise ValueError(f"{path}: not UTF-8 text: {e}") from None
    rows = [line for line in lines if not line.startswith("#")]
    cells = []
    for y, row in enumerate(reversed(rows)):
        for x, letter in enumerate(row):
            if letter not in KNOWN:
                raise ValueError(f"{path}: unknown map letter {letter!r} at x={x}, y={y}")
            if letter != " ":
                cells.append((x, y, letter))
    return cells


# Legend index of each letter of the section: 0 is air, so the letters count from 1, in BLOCKS'
# order, then bedrock.
LEGEND_INDEX = {letter: k for k, letter in enumerate([*BLOCKS, BEDROCK], 1)}
LEGEND = [{"name": name, "material": material} for name, material in BLOCKS.values()] + [BEDROCK_LOOK]


def run_token(look, count):
    return str(look) if count == 1 else f"{look}*{count}"


def encoded_row(cells, width):
    """One row of the section from its (x, look) cells sorted by x, x counted from the origin."""
    tokens, at, i = [], 0, 0
    while i < len(cells):
        x, look = cells[i]
        if x > at:
            tokens.append(run_token(0, x - at))
        end = i + 1
        while end < len(cells) and cells[end] == (x + end - i, look):
            end += 1
        tokens.append(run_token(look, end - i))
        at = x + end - i
        i = end
    if at < width:
        tokens.append(run_token(0, width - at))
    return " ".join(tokens)


def block_section(cells):
    """The blocks and bedrock of the map (not lava, pads or boxes) as the scene's block section:
    their bounding box, the legend of looks, and one row of runs per y, bottom row first. Linear
    in the number of cells: rows are made from the cells they hold, air runs from the gaps."""
    blocks = [(x, y, LEGEND_INDEX[letter]) for x, y, letter in cells if letter in LEGEND_INDEX]
    legend = LEGEND
    if not blocks:
        return {"origin": [0, 0], "size": [0, 0], "legend": legend, "rows": []}
    x0, y0 = min(x for x, _, _ in blocks), min(y for _, y, _ in blocks)
    width = max(x for x, _, _ in blocks) - x0 + 1
    height = max(y for _, y, _ in blocks) - y0 + 1
    rows = [[] for _ in range(height)]
    for x, y, look in blocks:
        rows[y - y0].append((x - x0, look))
    # The map's cells come in row order already: each sort only checks it.
    for row in rows:
        row.sort()
    return {"origin": [x0, y0], "size": [width, height], "legend": legend,
            "rows": [encoded_row(row, width) for row in rows]}


def pools(cells):
    """The connected bodies of lava cells, each sorted bottom row first."""
    lava = {(x, y) for x, y, letter in cells if letter == "L"}
    out, seen = [], set()
    for start in sorted(lava, key=lambda c: (c[1], c[0])):
        if start in seen:
            continue
        pool, todo = [], [start]
        seen.add(start)
        while todo:
            x, y = todo.pop()
            pool.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in lava and n not in seen:
                    seen.add(n)
                    todo.append(n)
        out.append(sorted(pool, key=lambda c: (c[1], c[0])))
    return out


def lava_extent(pool):
    """The pool's columns and rows: (x0, x1, y0, y1)."""
    return (min(x for x, _ in pool), max(x for x, _ in pool), min(y for _, y in pool), max(y for _, y in pool))


def lava_volume(pool):
    """The pool's trigger volume: its centre on the bottom row, its size and its centre's height."""
    x0, x1, y0, y1 = lava_extent(pool)
    height = y1 - y0 + LAVA_HEADROOM
    return [(x0 + x1) / 2, y0, 0], [x1 - x0 + 1, height, 1], height / 2 - LAVA_SINK


def lava_surface(x, y):
    """The molten cube of the lava cell (x, y) of a pool whose root is at the origin."""
    return obj("LavaSurface", [comp("MeshRenderer", mesh="cube", material="Materials/Lava")],
               position=[x, y - 0.07, 0], scale=[1, 0.86, 1])


def lava_pool(name, centre, size, rise, surface):
    return obj(name, [comp("BoxCollider", size=size, centre=[0, rise, 0], isTrigger=True), comp("Lava")],
               surface, position=centre)


def lava_pools(cells):
    """Each connected body of lava cells becomes one pool: a single trigger volume over all of it
    (two overlapping volumes would burn twice), and the molten cubes (no colliders: it sinks in)."""
    objects = []
    for i, pool in enumerate(pools(cells)):
        centre, size, rise = lava_volume(pool)
        surface = [lava_surface(x - centre[0], y - centre[1]) for x, y in pool]
        objects.append(lava_pool(f"Lava_{i + 1}", centre, size, rise, surface))
    return objects


def templates(out):
    """The world's objects as templates, for worlds whose cells are made at play: a pad, a pool
    of one cell whose volume the game sizes to the pool and fills with a cell of surface for each
    of its cells, and that cell."""
    out.resource("Prefabs/World/JumpPad", jump_pad(0, 0), ".prefab.json")
    centre, size, rise = lava_volume([(0, 0)])
    out.resource("Prefabs/World/Lava", lava_pool("Lava", [0, 0, 0], size, rise, []), ".prefab.json")
    out.resource("Prefabs/World/LavaCell", obj("LavaCell", [], [lava_surface(0, 0)]), ".prefab.json")


def jump_pad(x, y):
    # The pad is not solid: the character stands in it, inside the trigger, and is thrown again
    # each time it lands back on it.
    return obj("JumpPad", [comp("BoxCollider", size=[0.8, 0.6, 1], centre=[0, 0.05, 0], isTrigger=True),
                           comp("JumpPadInfo", bounceHeight=JUMP_PAD_BOUNCE)],
               [obj("Spring", [comp("MeshRenderer", mesh="cube", material="Materials/JumpPad")],
                    position=[0, -0.27, 0], scale=[0.9, 0.46, 0.9])],
               position=[x, y, 0])


def objects(cells=None):
    cells = read_map() if cells is None else cells
    out = []
    for x, y, letter in cells:
        if letter == "J":
            out.append(jump_pad(x, y))
    # "X" marks a loot box: tools/scenes/loot.py makes them.
    out.extend(lava_pools(cells))
    return out


def width(cells=None):
    cells = read_map() if cells is None else cells
    if not cells:
        raise ValueError("the world map has no blocks")
    return max(x for x, _, _ in cells) + 1


def surface_heights(cells):
    """The top of the highest solid block of each column that has one, by x."""
    tops = {}
    for x, y, letter in cells:
        if (letter in BLOCKS or letter == "B") and y + 0.5 > tops.get(x, -1):
            tops[x] = y + 0.5
    return tops


def surface_height(cells, x):
    """The top of the highest solid block in column x (for tests of the spawn point)."""
    return surface_heights(cells).get(x)
