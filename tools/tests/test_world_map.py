"""The world map reader (tools/scenes/world.py) over random maps and random bytes: the game
never reads content/Worlds itself, only the scene generator does, so this is its fuzzing.

    python3 -m unittest discover -s tools/tests
"""

import os
import random
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from scenes import world  # noqa: E402

LETTERS = sorted(world.KNOWN)
ROUNDS = 300


class WorldMapTest(unittest.TestCase):
    def setUp(self):
        self.random = random.Random(18)
        self.directory = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.directory.name, "World.txt")

    def tearDown(self):
        self.directory.cleanup()

    def write(self, data):
        with open(self.path, "wb") as f:
            f.write(data)

    def random_map(self):
        """Rows of known letters (bottom row last, never empty: it would be a line end alone) with
        comment lines among them."""
        rows = ["".join(self.random.choice(LETTERS) for _ in range(self.random.randint(0, 30)))
                for _ in range(self.random.randint(1, 12))] + ["B" * self.random.randint(1, 30)]
        lines = list(rows)
        for _ in range(self.random.randint(0, 3)):
            lines.insert(self.random.randint(0, len(lines)), "# " + "".join(self.random.choice(LETTERS) for _ in range(5)))
        return rows, lines

    def test_every_cell_is_read_where_it_was_drawn_whatever_the_line_ends(self):
        for _ in range(ROUNDS):
            rows, lines = self.random_map()
            expected = sorted((x, y, letter) for y, row in enumerate(reversed(rows))
                              for x, letter in enumerate(row) if letter != " ")
            for ending in ("\n", "\r\n"):
                self.write(ending.join(lines).encode() + ending.encode() * self.random.randint(0, 1))
                self.assertEqual(sorted(world.read_map(self.path)), expected, (lines, ending))

    def test_random_bytes_read_as_cells_or_fail_naming_the_map(self):
        alphabet = list(b"GDSWFBLJX #\n\r\t\x00\xff\xc3\xa9") + list(range(256))
        for _ in range(ROUNDS):
            data = bytes(self.random.choice(alphabet) for _ in range(self.random.randint(0, 200)))
            self.write(data)
            try:
                cells = world.read_map(self.path)
            except ValueError as e:
                self.assertIn(self.path, str(e), data)
                continue
            for x, y, letter in cells:
                self.assertIn(letter, world.KNOWN - {" "}, data)
                self.assertGreaterEqual(min(x, y), 0, data)

    def test_a_map_of_air_has_no_width(self):
        self.write(b"# nothing but air\n   \n\n")
        with self.assertRaisesRegex(ValueError, "no blocks"):
            world.width(world.read_map(self.path))


if __name__ == "__main__":
    unittest.main()
