"""Deterministic integer hashing, tileable value noise and a tiny PRNG.

Our own hash rather than the random module so a texel's value depends only on its
coordinates and seed, and stays the same whatever else a generator draws.
"""

import math


def hash_u32(*values):
    h = 0x811C9DC5
    for v in values:
        h ^= v & 0xFFFFFFFF
        h = (h * 0x01000193) & 0xFFFFFFFF
        h ^= h >> 15
        h = (h * 0x2C1B3C6D) & 0xFFFFFFFF
        h ^= h >> 12
        h = (h * 0x297A2D39) & 0xFFFFFFFF
        h ^= h >> 15
    return h


def hash01(*values):
    return hash_u32(*values) / 4294967296.0


def _smooth(t):
    return t * t * (3 - 2 * t)


def value_noise(x, y, cell, period, seed):
    """Bilinear value noise in [0, 1) whose lattice wraps every `period` pixels (tileable)."""
    n = max(1, period // cell)
    gx, gy = x / cell, y / cell
    ix, iy = int(math.floor(gx)), int(math.floor(gy))
    fx, fy = _smooth(gx - ix), _smooth(gy - iy)

    def lattice(i, j):
        return hash01(seed, i % n, j % n)

    top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * fx
    bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * fx
    return top + (bottom - top) * fy


def fbm(x, y, period, seed, cells=(8, 4, 2), weights=(0.5, 0.3, 0.2)):
    return sum(w * value_noise(x, y, c, period, seed + 17 * i)
               for i, (c, w) in enumerate(zip(cells, weights)))


class Rng:
    """xorshift32: small, fast and identical on every Python version."""

    def __init__(self, seed):
        self.state = (hash_u32(seed) or 0x9E3779B9)

    def next_u32(self):
        s = self.state
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.state = s
        return s

    def random(self):
        return self.next_u32() / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        """Integer in [a, b], both ends included."""
        return a + self.next_u32() % (b - a + 1)

    def bipolar(self):
        return 2.0 * self.random() - 1.0
