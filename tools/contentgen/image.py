"""An RGBA pixel canvas with the few drawing operations pixel art needs."""

import math

from . import png

TRANSPARENT = (0, 0, 0, 0)


def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(v + 0.5)


def shade(colour, factor):
    """Scale the RGB of a colour, keeping alpha."""
    r, g, b = colour[:3]
    a = colour[3] if len(colour) > 3 else 255
    return (clamp8(r * factor), clamp8(g * factor), clamp8(b * factor), a)


def mix(c1, c2, t):
    a1 = c1[3] if len(c1) > 3 else 255
    a2 = c2[3] if len(c2) > 3 else 255
    return tuple(clamp8(x + (y - x) * t) for x, y in zip(tuple(c1[:3]) + (a1,), tuple(c2[:3]) + (a2,)))


def rgba(c):
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 255)


class Image:
    def __init__(self, width, height, fill=TRANSPARENT):
        self.w, self.h = width, height
        self.px = [rgba(fill)] * (width * height)

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if self.inside(x, y):
            self.px[y * self.w + x] = rgba(c)

    def blend(self, x, y, c):
        """Source-over composite of c onto the pixel at (x, y)."""
        if not self.inside(x, y):
            return
        c = rgba(c)
        sa = c[3] / 255.0
        if sa >= 1.0:
            self.px[y * self.w + x] = c
            return
        if sa <= 0.0:
            return
        d = self.px[y * self.w + x]
        da = d[3] / 255.0
        oa = sa + da * (1 - sa)
        out = tuple(clamp8((c[i] * sa + d[i] * da * (1 - sa)) / oa) for i in range(3))
        self.px[y * self.w + x] = out + (clamp8(oa * 255),)

    def fill_rect(self, x0, y0, w, h, c, blend=False):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                (self.blend if blend else self.set)(x, y, c)

    def fill_where(self, test, colour_at, blend=False):
        """Paint every pixel whose centre passes test(x + .5, y + .5) with colour_at(x, y)."""
        for y in range(self.h):
            for x in range(self.w):
                if test(x + 0.5, y + 0.5):
                    (self.blend if blend else self.set)(x, y, colour_at(x, y))

    def fill_circle(self, cx, cy, r, c, blend=False):
        self.fill_where(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, lambda x, y: c, blend)

    def fill_polygon(self, points, c, blend=False):
        self.fill_where(lambda x, y: point_in_polygon(x, y, points), lambda x, y: c, blend)

    def blit(self, src, ox, oy, blend=True):
        for y in range(src.h):
            for x in range(src.w):
                (self.blend if blend else self.set)(ox + x, oy + y, src.get(x, y))

    def map(self, fn):
        out = Image(self.w, self.h)
        out.px = [fn(x, y, self.px[y * self.w + x]) for y in range(self.h) for x in range(self.w)]
        return out

    def scaled(self, k):
        out = Image(self.w * k, self.h * k)
        out.px = [self.px[(y // k) * self.w + (x // k)] for y in range(out.h) for x in range(out.w)]
        return out

    def flipped_x(self):
        return self.map(lambda x, y, c: self.get(self.w - 1 - x, y))

    def transposed(self):
        out = Image(self.h, self.w)
        out.px = [self.get(y, x) for y in range(out.h) for x in range(out.w)]
        return out

    def outlined(self, colour, diagonal=False):
        """Add a one-pixel outline of colour around every opaque region, outside it."""
        out = Image(self.w, self.h)
        out.px = list(self.px)
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        for y in range(self.h):
            for x in range(self.w):
                if self.get(x, y)[3] != 0:
                    continue
                if any(self.inside(x + dx, y + dy) and self.get(x + dx, y + dy)[3] >= 128
                       for dx, dy in steps):
                    out.set(x, y, colour)
        return out

    def to_png(self, adaptive=True):
        return png.encode_rgba(self.w, self.h, bytes(v for p in self.px for v in p), adaptive)


def point_in_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def rounded_rect_distance(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle: negative inside, in pixels."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r
