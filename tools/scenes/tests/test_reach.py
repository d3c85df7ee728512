"""The places a player cannot leave: none in the authored world, and the simulation that finds
them tells a pit the character climbs or is thrown out of from one it is not.

    python3 -m unittest discover -s tools/scenes/tests
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

from scenes import reach, world  # noqa: E402


def cells_of(rows):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "map.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(rows))
        return world.read_map(path)


def ground_with_pit(depth, pad=False, height=12):
    """Rows of a map, top first: flat ground 24 wide with its top row at y = `height`, the spawn
    column on it, and a pit two wide at x 17 and 18, `depth` deep, with a pad on its floor at x 17
    when asked."""
    rows = []
    for y in range(height, 0, -1):
        row = ["S"] * 24
        if y == height:
            row = ["G"] * 24
        if y > height - depth:
            row[17] = row[18] = " "
        if pad and y == height - depth + 1:
            row[17] = "J"
        rows.append("".join(row))
    return [" " * 24] * 4 + rows + ["B" * 24]


class ReachTest(unittest.TestCase):
    def test_every_place_of_the_authored_world_can_be_left(self):
        self.assertEqual(reach.trapped(world.read_map()), [])

    def test_a_pit_is_left_by_a_step_or_a_pad_that_throws_it_clear(self):
        # (what, map rows, pad bounce, trapped places: column and the row the feet stand in)
        cases = [
            ("one deep: a jump climbs out", ground_with_pit(1), 5.0, []),
            ("two deep: a jump does not", ground_with_pit(2), 5.0, [(17, 11), (18, 11)]),
            ("eight deep with a pad", ground_with_pit(8, pad=True), 5.0, []),
            ("eight deep with a pad too weak", ground_with_pit(8, pad=True), 4.2, [(17, 5), (18, 5)]),
        ]
        for what, rows, bounce, stuck in cases:
            with self.subTest(what):
                self.assertEqual(reach.trapped(cells_of(rows), bounce), stuck)

    def test_falling_off_the_world_and_resting_in_lava_are_deaths_not_places(self):
        rows = ground_with_pit(2)
        floor = len(rows) - 1 - 11
        rows[floor] = rows[floor][:17] + "LL" + rows[floor][19:]
        cells = cells_of(rows)
        self.assertEqual(reach.trapped(cells), [])
        graph = reach.explore(reach.Grid(cells), (13, 13))
        self.assertFalse([p for p in graph if p[0] in (17, 18)], "no place in the lava")
        self.assertFalse([p for p in graph if p[0] < 0 or p[0] > 23], "no place off the map")


if __name__ == "__main__":
    unittest.main()
