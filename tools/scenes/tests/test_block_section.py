"""The scene's block section as world.block_section writes it: rows of runs, bottom row first,
read back to the same blocks for the authored map and a generated one.

    python3 -m unittest discover -s tools/scenes/tests
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from scenes import world, worldgen  # noqa: E402
from scenes.tests.test_worldgen import cells_of  # noqa: E402


def decoded(section):
    """Every block of a section: (x, y) -> (name, material, layer), as the game's reader makes them."""
    x0, y0 = section["origin"]
    width, height = section["size"]
    looks = [(look["name"], look["material"], look.get("layer", world.BLOCK_LAYER)) for look in section["legend"]]
    assert len(section["rows"]) == height
    blocks = {}
    for y, row in enumerate(section["rows"]):
        x = 0
        for token in row.split(" ") if row else []:
            look, _, count = token.partition("*")
            count = int(count) if count else 1
            assert count > 0, token
            if int(look):
                for i in range(count):
                    blocks[(x0 + x + i, y0 + y)] = looks[int(look) - 1]
            x += count
        assert x == width, (y, row)
    return blocks


def map_blocks(cells):
    """(x, y) -> (name, material, layer) of every block and bedrock of a map."""
    looks = {letter: (*look, world.BLOCK_LAYER) for letter, look in world.BLOCKS.items()}
    looks[world.BEDROCK] = tuple(world.BEDROCK_LOOK.values())
    return {(x, y): looks[letter] for x, y, letter in cells if letter in looks}


class BlockSectionTest(unittest.TestCase):
    def test_rows_are_runs_of_legend_looks_over_the_blocks_bounding_box(self):
        # Map text (top row first) -> origin, size and rows (bottom row first).
        cases = [
            ("SSSS\nBBBB", [0, 0], [4, 2], ["6*4", "3*4"]),
            ("  F\n GD\n S J\n BBB", [1, 0], [3, 4], ["6*3", "3 0*2", "1 2 0", "0 5 0"]),
            ("GGDDD  GG\n  BBBBB", [0, 0], [9, 2], ["0*2 6*5 0*2", "1*2 2*3 0*2 1*2"]),
            ("W\n\n\nS", [0, 0], [1, 4], ["3", "0", "0", "4"]),
            ("B L X J", [0, 0], [1, 1], ["6"]),
            ("  L X J", [0, 0], [0, 0], []),
        ]
        for text, origin, size, rows in cases:
            with self.subTest(map=text):
                section = world.block_section(cells_of(text + "\n"))
                self.assertEqual((section["origin"], section["size"], section["rows"]), (origin, size, rows))
                self.assertEqual(section["legend"][2], {"name": "Stone Block", "material": "Stone Block"})
                self.assertEqual(section["legend"][5], {"name": "Bedrock", "material": "Materials/Bedrock", "layer": 0})

    def test_the_authored_and_a_generated_map_read_back_to_their_blocks(self):
        generated = cells_of(worldgen.map_text(2, worldgen.Sizes(width=400, trees=0.1, lava=0.05, boxes=0.05)))
        for name, cells in (("authored", world.read_map()), ("generated", generated)):
            with self.subTest(map=name):
                blocks = map_blocks(cells)
                self.assertGreater(len(blocks), 1000)
                self.assertEqual(decoded(world.block_section(cells)), blocks)


if __name__ == "__main__":
    unittest.main()
