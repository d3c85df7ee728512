"""The world generator: the same seed gives the same map, the map reads as a world whose spawn
point stands on the ground, and the block count asked for is reached.

    python3 -m unittest discover -s tools/scenes/tests
"""
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from scenes import character, world, world_scene, worldgen  # noqa: E402
from scenes.common import ROOT  # noqa: E402

GAME_TUNABLES = os.path.join(ROOT, "game", "worldgen", "Tunables.h")


def cells_of(text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "map.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return world.read_map(path)


class WorldgenTest(unittest.TestCase):
    def test_the_seed_decides_the_map(self):
        sizes = worldgen.Sizes(width=300)
        self.assertEqual(worldgen.map_text(3, sizes), worldgen.map_text(3, sizes))
        self.assertNotEqual(worldgen.map_text(3, sizes), worldgen.map_text(4, sizes))

    def test_a_map_holds_every_feature_and_the_spawn_stands_on_ground(self):
        cells = cells_of(worldgen.map_text(1, worldgen.Sizes(width=600, trees=0.1, lava=0.05, boxes=0.05)))
        letters = {letter for _, _, letter in cells}
        self.assertTrue({"G", "D", "S", "W", "F", "L", "X", "B"} <= letters, letters)
        for x in (13, 14):
            self.assertEqual(world.surface_height(cells, x), worldgen.SPAWN_GROUND + 0.5)
        self.assertEqual(world_scene.spawn(cells)[1], worldgen.SPAWN_GROUND + 0.5 + world_scene.SPAWN_LIFT)
        # Caves never open the floor.
        self.assertEqual({x for x, y, letter in cells if y == 0 and letter == "B"}, set(range(world.width(cells))))

    def test_columns_stop_once_the_block_count_is_reached(self):
        for blocks in (2000, 20000):
            cells = cells_of(worldgen.map_text(1, worldgen.Sizes(width=blocks, blocks=blocks)))
            count = sum(1 for _, _, letter in cells if letter in world.BLOCKS)
            self.assertGreaterEqual(count, blocks)
            self.assertLess(count, blocks + 60)

    def test_sizes_too_small_for_the_spawn_point_are_refused(self):
        for width, height in ((10, 44), (220, 30)):
            with self.assertRaises(ValueError):
                worldgen.Sizes(width=width, height=height)
        with self.assertRaises(ValueError):
            worldgen.map_text(1, worldgen.Sizes(width=100, blocks=10 ** 6))



def game_constant(text, name):
    """The value of `inline constexpr TYPE name = VALUE;` in a C++ header, as text."""
    match = re.search(r"inline constexpr \w+ " + name + r"(?:\[\])? = ([^;]+);", text)
    if match is None:
        raise AssertionError(f"{GAME_TUNABLES}: no constant {name}")
    return match.group(1).strip()


def game_number(text, name):
    return float(game_constant(text, name).rstrip("f"))


class GameGeneratorTest(unittest.TestCase):
    """The game's own world generator (C++) shares these rules: its numbers are the tools' ones.
    Those the world scene holds (the pad's throw, the lava's volume, the character) the game's
    tests check against the scene file."""

    def test_the_game_generators_numbers_are_the_tools(self):
        with open(GAME_TUNABLES, encoding="utf-8") as f:
            text = f.read()
        cases = [
            ("dirtDepth", worldgen.DIRT_DEPTH),
            ("caveLowestRow", worldgen.CAVE_LOWEST_ROW),
            ("trunkHeight", worldgen.TRUNK_HEIGHT),
            ("lavaWidth", worldgen.LAVA_WIDTH),
            ("lavaHeadroom", world.LAVA_HEADROOM),
            ("lavaSink", world.LAVA_SINK),
            ("padBounce", world.JUMP_PAD_BOUNCE),
            ("spawnLift", world_scene.SPAWN_LIFT),
            ("characterHeight", character.HEIGHT),
            ("characterRadius", character.RADIUS),
        ]
        for name, value in cases:
            with self.subTest(name):
                self.assertAlmostEqual(game_number(text, name), value, places=6)
        offsets = re.findall(r"\{(-?\d+), (-?\d+)\}", game_constant(text, "leafOffsets"))
        self.assertEqual(tuple((int(dx), int(dy)) for dx, dy in offsets), worldgen.LEAVES)


if __name__ == "__main__":
    unittest.main()
