"""The world generator: the same seed gives the same map, the map reads as a world whose spawn
point stands on the ground, and the block count asked for is reached.

    python3 -m unittest discover -s tools/scenes/tests
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from scenes import world, world_scene, worldgen  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
