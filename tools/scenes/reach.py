"""Where the character can go in a world map, by walking, jumping and jump pads alone, and the
places it cannot leave.

The character is simulated frame by frame as the game moves it: a box as wide as its capsule and
as tall (a box climbs no corner a capsule might slide up, so a way out found here is one a player
has), gravity and the jump in the controller's numbers, the vertical part of each move before the
horizontal one, and a pad's throw when the box enters the pad's volume. From each standing place
a fixed set of inputs is tried (walk a step or off an edge, jump with the direction held from some
frame and let go after some frames); where the character comes to rest is the next place. A
place is trapped when it is reachable from the spawn point but the spawn point is not reachable
from it. Resting in lava, or falling below the world, ends the try: that is a death, not a place.

    python3 -m tools.scenes.reach          # the authored map's trapped places, exit 1 if any

The game's tests run the same simulation over the game's generated worlds
(tests/worldgen/ReachCheck.cpp): a change to the inputs or the moves here belongs there too.
"""
import math
import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "scenes"

from . import character, world, world_scene  # noqa: E402

# The controller's numbers (game/player/Tunables.h): speeds are scaled by the walking speed.
SPEED = 5.0
GRAVITY = 7.0
JUMP = 2.2
DT = 1.0 / 60
SKIN = 0.015
HALF_WIDTH = character.RADIUS
HEIGHT = character.HEIGHT
# A pad's volume (world.jump_pad): half its width, its bottom and top from the pad's centre.
PAD_HALF_WIDTH, PAD_BOTTOM, PAD_TOP = 0.4, -0.25, 0.35
# Below this the character has fallen out of the world (game/player/WorldBounds.h).
FALL_DEATH_Y = -1.0
# Lava's hits (every LAVA_PERIOD frames while the character stays in it) and full health.
LAVA_DAMAGE, LAVA_PERIOD, HEALTH = 4, 60, 10
# Longest try, in frames: long enough for a pad's throw and the fall after it.
MAX_FRAMES = 600

# Inputs tried from every place: a step, walking off an edge for so many frames, and jumps with
# the direction held from frame `start` for so many frames (None: until landing).
WALK_OFF = [6, 12, 24, None]
JUMP_START = [0, 6, 12, 20]
JUMP_HOLD = [6, 12, 24, None]
# Jumps after walking this many frames toward an edge.
RUN_UP = [4, 8]
# A walk that hops each time a wall stops it (out of a lava pool), for so many frames.
HOP = "hop"
HOP_HOLD = [60, 120]
# On a pad: the direction held from this frame of the throw on, for so many frames.
PAD_START = [0, 10, 20, 30, 40]
PAD_HOLD = [8, 16, None]


class Box:
    def __init__(self, x0, x1, y0, y1):
        self.x0, self.x1, self.y0, self.y1 = x0, x1, y0, y1

    def overlaps(self, x, feet):
        return (self.x0 < x + HALF_WIDTH and x - HALF_WIDTH < self.x1 and self.y0 < feet + HEIGHT
                and feet < self.y1)


def lava_box(pool):
    (x, y, _), (width, height, _), rise = world.lava_volume(pool)
    return Box(x - width / 2, x + width / 2, y + rise - height / 2, y + rise + height / 2)


class Grid:
    def __init__(self, cells, bounce=world.JUMP_PAD_BOUNCE):
        self.solid = {(x, y) for x, y, letter in cells if letter in world.BLOCKS or letter == "B"}
        self.pads = {(x, y): bounce for x, y, letter in cells if letter == "J"}
        self.pad_volumes = {p: Box(p[0] - PAD_HALF_WIDTH, p[0] + PAD_HALF_WIDTH, p[1] + PAD_BOTTOM, p[1] + PAD_TOP)
                            for p in self.pads}
        self.lava = self.by_column([lava_box(pool) for pool in world.pools(cells)])
        self.pad_volumes = self.by_column(list(self.pad_volumes.items()))

    @staticmethod
    def by_column(volumes):
        """The volumes (boxes, or (key, box) pairs) that a box centred within half a unit of each
        column could overlap, by column."""
        out = {}
        for v in volumes:
            box = v[1] if isinstance(v, tuple) else v
            for c in range(math.floor(box.x0 - HALF_WIDTH - 0.5), math.ceil(box.x1 + HALF_WIDTH + 0.5) + 1):
                out.setdefault(c, []).append(v)
        return out

    def blocked(self, x0, x1, y0, y1):
        """Whether a solid cell overlaps the open box (x0, x1) x (y0, y1), and the cells that do."""
        out = []
        for cx in range(math.floor(x0 - 0.5) + 1, math.ceil(x1 + 0.5)):
            for cy in range(math.floor(y0 - 0.5) + 1, math.ceil(y1 + 0.5)):
                if (cx, cy) in self.solid:
                    out.append((cx, cy))
        return out

    def stands(self, x, y):
        """The character fits centred on column x with its feet on the top of cell (x, y - 1)."""
        return (x, y - 1) in self.solid and (x, y) not in self.solid and (x, y + 1) not in self.solid

    def pad_at(self, x, feet):
        return next((p for p, box in self.pad_volumes.get(round(x), ()) if box.overlaps(x, feet)), None)

    def in_lava(self, x, feet):
        return any(box.overlaps(x, feet) for box in self.lava.get(round(x), ()))


class Body:
    """The character's box: centre x, feet y, vertical speed, grounded as the last move left it,
    the pad volume it is in, and what lava has cost it."""

    def __init__(self, grid, x, feet):
        self.x, self.feet, self.speed, self.grounded = x, feet, 0.0, True
        self.pad = grid.pad_at(x, feet)
        self.burnt, self.burning = 0, None

    def move(self, grid, dx, dy):
        self.grounded = False
        e = 1e-6
        left, right = self.x - HALF_WIDTH + e, self.x + HALF_WIDTH - e
        if dy < 0:
            top = max((cy + 0.5 for _, cy in grid.blocked(left, right, self.feet + dy - SKIN, self.feet + e)),
                      default=None)
            if top is not None and top + SKIN > self.feet + dy:
                self.feet, self.grounded = max(self.feet + dy, top + SKIN), True
            else:
                self.feet += dy
        elif dy > 0:
            low = min((cy - 0.5 for _, cy in grid.blocked(left, right, self.feet + HEIGHT - e,
                                                          self.feet + HEIGHT + dy + SKIN)), default=None)
            self.feet = min(self.feet + dy, low - SKIN - HEIGHT) if low is not None else self.feet + dy
        bottom, top = self.feet + e, self.feet + HEIGHT - e
        if dx > 0:
            walls = [cx - 0.5 for cx, _ in grid.blocked(self.x, self.x + HALF_WIDTH + dx + SKIN, bottom, top)]
            self.x = min(self.x + dx, min(walls) - SKIN - HALF_WIDTH) if walls else self.x + dx
        elif dx < 0:
            walls = [cx + 0.5 for cx, _ in grid.blocked(self.x - HALF_WIDTH + dx - SKIN, self.x, bottom, top)]
            self.x = max(self.x + dx, max(walls) + SKIN + HALF_WIDTH) if walls else self.x + dx
        if dy <= 0 and not self.grounded:
            left, right = self.x - HALF_WIDTH + e, self.x + HALF_WIDTH - e
            self.grounded = bool(grid.blocked(left, right, self.feet - 2 * SKIN, self.feet + e))

    def entered_pad(self, grid):
        """The pad whose volume the box has just entered, or None."""
        inside = grid.pad_at(self.x, self.feet)
        entered = inside if inside is not None and inside != self.pad else None
        self.pad = inside
        return entered

    def burn(self, grid, frame):
        """Lava's hits: one on entering, then one a second while the box stays in it."""
        if not grid.in_lava(self.x, self.feet):
            self.burning = None
        elif self.burning is None or frame - self.burning >= LAVA_PERIOD:
            self.burning = frame
            self.burnt += LAVA_DAMAGE


def fly(grid, place, jump, direction, start, hold):
    """Tries one input from standing centred on the place's column with the feet on the cell below
    it: a jump at frame `jump` (None: no jump; HOP: whenever a wall stops the walk), the direction
    held from frame `start` for `hold` frames (None: until the character lands or meets a wall). On a pad the character is thrown at once. Returns the place where it comes to
    rest or the pad that throws it, or None for a death or no rest within MAX_FRAMES."""
    body = Body(grid, float(place[0]), place[1] - 0.5)
    if place in grid.pads:
        body.speed = grid.pads[place]
    airborne, hopped_at = False, None
    for frame in range(MAX_FRAMES):
        held = frame >= start and (hold is None or frame < start + hold)
        if body.grounded and frame == jump:
            body.speed = JUMP
        if not body.grounded:
            body.speed -= GRAVITY * DT
        if body.grounded and body.speed < -0.1:
            body.speed = 0.0
        was = body.x
        body.move(grid, (direction if held else 0) * SPEED * DT, body.speed * SPEED * DT)
        pad = body.entered_pad(grid)
        if pad is not None:
            return pad
        body.burn(grid, frame)
        if body.burnt >= HEALTH or body.feet < FALL_DEATH_Y:
            return None
        airborne = airborne or not body.grounded
        if not body.grounded or body.speed > 0:
            continue
        stopped = held and body.x == was
        if jump == HOP and held:
            # A landing goes on walking; a wall hopped at once already stops the walk.
            if stopped and hopped_at == body.x:
                return rest(grid, body)
            if stopped:
                hopped_at, body.speed = body.x, JUMP
        elif airborne or stopped or not (held or frame < start):
            return rest(grid, body)
    return None


def rest(grid, body):
    """The standing place nearest to where the box came to rest, or None in lava."""
    if grid.in_lava(body.x, body.feet):
        return None
    row = round(body.feet + 0.5)
    for c in sorted(range(math.floor(body.x - 1), math.ceil(body.x + 2)), key=lambda c: abs(c - body.x)):
        if abs(c - body.x) < 0.5 + HALF_WIDTH and grid.stands(c, row):
            return (c, row)
    return None


def inputs():
    for d in (-1, 1):
        yield from ((None, d, 0, n) for n in WALK_OFF)
        yield from ((0, d, s, n) for s in JUMP_START for n in JUMP_HOLD)
        yield from ((j, d, 0, n) for j in RUN_UP for n in JUMP_HOLD)
        yield from ((HOP, d, 0, n) for n in HOP_HOLD)


def pad_inputs():
    yield from ((None, d, s, n) for d in (-1, 0, 1) for s in PAD_START for n in PAD_HOLD)


def moves(grid, place):
    out = set()
    for jump, d, start, hold in (pad_inputs() if place in grid.pads else inputs()):
        to = fly(grid, place, jump, d, start, hold)
        if to is not None and to != place:
            out.add(to)
    return out


def explore(grid, start):
    """Every place reachable from `start`, with the moves out of each."""
    graph, todo = {}, [start]
    while todo:
        place = todo.pop()
        if place in graph:
            continue
        graph[place] = moves(grid, place)
        todo.extend(p for p in graph[place] if p not in graph)
    return graph


def trapped(cells, bounce=world.JUMP_PAD_BOUNCE):
    """The places (column, row the feet stand in) reachable from the spawn point from which the
    spawn point cannot be reached, sorted; every pad throws at `bounce`."""
    sx, sy, _ = world_scene.spawn(cells)
    start = (round(sx), round(sy - world_scene.SPAWN_LIFT + 0.5))
    graph = explore(Grid(cells, bounce), start)
    reverse = {}
    for place, targets in graph.items():
        for t in targets:
            reverse.setdefault(t, set()).add(place)
    back, todo = {start}, [start]
    while todo:
        for p in reverse.get(todo.pop(), ()):
            if p not in back:
                back.add(p)
                todo.append(p)
    return sorted(p for p in graph if p not in back)


def main():
    stuck = trapped(world.read_map())
    for x, y in stuck:
        print(f"no way back to the spawn point from x={x}, feet on y={y - 1}")
    return 1 if stuck else 0


if __name__ == "__main__":
    sys.exit(main())
