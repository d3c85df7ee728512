"""Seeded world maps in the format of content/Worlds (one letter per cell), for worlds far larger
than the authored one: the same seed and sizes give the same map on every run.

    python3 -m tools.scenes.worldgen --seed 1 --blocks 100000 --map /tmp/world.txt
    python3 -m tools.scenes.worldgen --seed 1 --blocks 100000 --content /tmp/content

--content copies the game's content folder there (once) and writes that folder's world scene
from the generated map, so that the game started on it plays the generated world.
"""
import argparse
import os
import random
import shutil
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "scenes"

from . import world, world_scene  # noqa: E402
from .common import CONTENT, Output  # noqa: E402

# The columns around the spawn point stay flat, bare and solid at the authored ground height.
SPAWN_COLUMNS = range(8, 20)
SPAWN_GROUND = 26
# The world's rules that the game's own generator (game/worldgen/Tunables.h) shares: the dirt
# under the grass, the lowest row a cave reaches, a tree's trunk and leaves over its top (column,
# row from the trunk's top cell), and a lava pool's width.
DIRT_DEPTH = 3
CAVE_LOWEST_ROW = 2
TRUNK_HEIGHT = 3
LEAVES = ((-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1), (0, 2))
LAVA_WIDTH = 3
# Ground stays this far from the floor and from the top of the map.
FLOOR_MARGIN = 8
SKY_MARGIN = 10


class Sizes:
    def __init__(self, width=220, height=44, caves=0.08, trees=0.06, lava=0.02, boxes=0.01, blocks=None):
        if height < SPAWN_GROUND + SKY_MARGIN:
            raise ValueError(f"height {height}: the map needs at least {SPAWN_GROUND + SKY_MARGIN} rows")
        if width < SPAWN_COLUMNS.stop:
            raise ValueError(f"width {width}: the map needs at least {SPAWN_COLUMNS.stop} columns")
        self.width, self.height = width, height
        self.caves, self.trees, self.lava, self.boxes = caves, trees, lava, boxes
        # Columns stop being added once the map holds this many blocks.
        self.blocks = blocks


def grounds(rng, sizes):
    """The top solid row of each column: a random walk, flat at the spawn point."""
    low, high = FLOOR_MARGIN, sizes.height - SKY_MARGIN
    ground, out = SPAWN_GROUND, []
    for x in range(sizes.width):
        if x in SPAWN_COLUMNS:
            ground = SPAWN_GROUND
        elif rng.random() < 0.35:
            ground = min(high, max(low, ground + rng.choice((-1, 1))))
        out.append(ground)
    return out


def column(ground, height):
    """Bedrock, stone, dirt and grass from the bottom up; air above."""
    cells = ["B"] + ["S"] * (ground - DIRT_DEPTH - 1) + ["D"] * DIRT_DEPTH + ["G"]
    return cells + [" "] * (height - len(cells))


def carve_caves(rng, grid, tops, sizes):
    # Elliptic hollows under the dirt, never through the floor or under the spawn point.
    count = int(sizes.caves * sizes.width * sizes.height / 12)
    for _ in range(count):
        cx, cy = rng.randrange(sizes.width), rng.randrange(CAVE_LOWEST_ROW, sizes.height)
        rx, ry = rng.uniform(1.5, 4.0), rng.uniform(1.0, 2.5)
        for x in range(max(0, int(cx - rx)), min(sizes.width, int(cx + rx) + 1)):
            if x in SPAWN_COLUMNS:
                continue
            # Only the cells under the dirt: most of a tall map's hollows would fall in the sky.
            for y in range(max(CAVE_LOWEST_ROW, int(cy - ry)), min(int(cy + ry) + 1, tops[x] - DIRT_DEPTH)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
                    grid[x][y] = " "


def tree(grid, x, ground):
    for y in range(ground + 1, ground + 1 + TRUNK_HEIGHT):
        grid[x][y] = "W"
    top = ground + TRUNK_HEIGHT
    for dx, dy in LEAVES:
        if grid[x + dx][top + dy] == " ":
            grid[x + dx][top + dy] = "F"


def decorate(rng, grid, tops, sizes):
    """Trees, lava pools sunk into the grass and loot boxes, kept apart from one another."""
    x = SPAWN_COLUMNS.stop + 1
    while x < sizes.width - 2:
        roll, ground = rng.random(), tops[x]
        if roll < sizes.trees:
            tree(grid, x, ground)
            x += 4
        elif roll < sizes.trees + sizes.lava and tops[x - 1] == ground == tops[x + 1]:
            for lx in range(x - LAVA_WIDTH // 2, x - LAVA_WIDTH // 2 + LAVA_WIDTH):
                grid[lx][ground] = "L"
            x += 4
        elif roll < sizes.trees + sizes.lava + sizes.boxes:
            grid[x][ground + 1] = "X"
            x += 3
        else:
            x += 1


def generate(seed, sizes):
    """The map's rows, top row first, as content/Worlds holds them."""
    rng = random.Random(seed)
    tops = grounds(rng, sizes)
    grid = [column(top, sizes.height) for top in tops]
    carve_caves(rng, grid, tops, sizes)
    decorate(rng, grid, tops, sizes)
    grid = trimmed(grid, sizes.blocks)
    # The grid is kept by column; zip turns it into rows without a step per cell in Python.
    return ["".join(row).rstrip() for row in reversed(list(zip(*grid)))]


def trimmed(grid, blocks):
    if blocks is None:
        return grid
    count = 0
    for x, cells in enumerate(grid):
        count += sum(1 for letter in cells if letter in world.BLOCKS)
        if count >= blocks:
            return grid[:x + 1]
    raise ValueError(f"the map holds only {count} blocks, fewer than the {blocks} asked for: make it wider")


def map_text(seed, sizes):
    rows = generate(seed, sizes)
    width = max(len(row) for row in rows)
    header = f"# Generated world, seed {seed}, {width}x{sizes.height}: bottom row is y = 0.\n"
    return header + "\n".join(rows) + "\n"


def write_content(folder, map_path):
    """The game's content under `folder`, its world scene made from the map at `map_path`."""
    if not os.path.isdir(folder):
        shutil.copytree(CONTENT, folder)
    out = Output()
    world_scene.generate(out, world.read_map(map_path))
    path = "Scenes/Scene_World_01.scene.json"
    with open(os.path.join(folder, path), "w", encoding="utf-8", newline="\n") as f:
        f.write(out.files[path])


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--width", type=int, default=220)
    parser.add_argument("--height", type=int, default=44)
    parser.add_argument("--caves", type=float, default=0.08, help="share of the underground hollowed out, about")
    parser.add_argument("--trees", type=float, default=0.06, help="chance of a tree per column")
    parser.add_argument("--lava", type=float, default=0.02, help="chance of a lava pool per column")
    parser.add_argument("--boxes", type=float, default=0.01, help="chance of a loot box per column")
    parser.add_argument("--blocks", type=int, help="stop adding columns once the map holds this many blocks")
    parser.add_argument("--map", required=True, help="the map file to write")
    parser.add_argument("--content", help="also write a content folder whose world is this map")
    args = parser.parse_args(argv)
    width = args.width if args.blocks is None else max(args.width, args.blocks // 10)
    try:
        sizes = Sizes(width, args.height, args.caves, args.trees, args.lava, args.boxes, args.blocks)
        text = map_text(args.seed, sizes)
    except ValueError as error:
        print(f"worldgen: {error}", file=sys.stderr)
        return 1
    with open(args.map, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    if args.content:
        write_content(args.content, args.map)
    return 0


if __name__ == "__main__":
    sys.exit(main())
