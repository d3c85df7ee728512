"""3D set dressing for the menu scenes: loose blocks, floating islands, trees, clouds, the sun."""
import math

from .common import comp, obj

SKY = "#8fd0f5"


def cube(name, position, material, scale=None):
    return obj(name, [comp("MeshRenderer", mesh="cube", material=material)], position=list(position), scale=scale)


def _noise(x, y, z, seed=0):
    """A repeatable value in [0, 1) for a cell: the island's ragged edges."""
    h = (x * 73856093) ^ (y * 19349663) ^ (z * 83492791) ^ (seed * 2654435761)
    h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def island(radius, seed=0):
    """A floating island as cells: a grass top over dirt, narrowing to a stone point below.
    Returns {(x, y, z): material} with the top at y = 0."""
    cells = {}
    layers = [(0, radius, "Grass Block"), (-1, radius - 0.5, "Materials/Dirt"), (-2, radius - 1.2, "Materials/Dirt"),
              (-3, radius - 1.9, "Stone Block"), (-4, radius - 2.7, "Stone Block"), (-5, radius - 3.4, "Stone Block")]
    r = math.ceil(radius)
    for y, reach, material in layers:
        for x in range(-r, r + 1):
            for z in range(-r, r + 1):
                ragged = reach - 0.6 * _noise(x, y, z, seed)
                if math.hypot(x, z) <= ragged:
                    # Dirt shows through the stone now and then, stone through the dirt.
                    m = material
                    if material == "Materials/Dirt" and _noise(x, y, z, seed + 7) < 0.15:
                        m = "Stone Block"
                    cells[(x, y, z)] = m
    return cells


def tree(base, height=4):
    """Trunk cells from `base` up, with a rounded crown of leaves."""
    bx, by, bz = base
    cells = {(bx, by + i, bz): "Wood Block" for i in range(height)}
    top = by + height
    for dy, reach in ((-1, 2), (0, 2), (1, 1), (2, 0)):
        for dx in range(-reach, reach + 1):
            for dz in range(-reach, reach + 1):
                if reach == 2 and abs(dx) == 2 and abs(dz) == 2:
                    continue
                if dy == 2 and (dx, dz) != (0, 0):
                    continue
                cell = (bx + dx, top + dy, bz + dz)
                if cell not in cells:
                    cells[cell] = "Leaves"
    cells[(bx, top + 2, bz)] = "Leaves"
    for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        cells[(bx + dx, top + 2, bz + dz)] = "Leaves"
    return cells


def cells_to_objects(cells, prefix="Block"):
    return [cube(f"{prefix}_{x}_{y}_{z}", (x, y, z), m) for (x, y, z), m in sorted(cells.items())]


def flowers(spots):
    """Tiny coloured cubes on the grass."""
    out = []
    for i, (x, z, material) in enumerate(spots):
        out.append(obj(f"Flower_{i}", [], [
            cube("Stem", (0, -0.06, 0), "Materials/Leafy", [0.05, 0.22, 0.05]),
            cube("Bloom", (0, 0.08, 0), material, [0.16, 0.12, 0.16]),
        ], position=[x, 0.62, z]))
    return out


def clouds(count, radius, height, seed=3):
    out = []
    for i in range(count):
        angle = 2 * math.pi * (i + _noise(i, 0, 0, seed) * 0.6) / count
        r = radius * (0.85 + 0.3 * _noise(i, 1, 0, seed))
        y = height + 3 * _noise(i, 2, 0, seed)
        x, z = r * math.cos(angle), r * math.sin(angle)
        w = 3 + 3 * _noise(i, 3, 0, seed)
        parts = [cube("Puff", (0, 0, 0), "Materials/Cloud", [w, 0.9, w * 0.6]),
                 cube("Top", (w * 0.1, 0.6, 0), "Materials/Cloud", [w * 0.5, 0.6, w * 0.4])]
        out.append(obj(f"Cloud_{i}", [], parts, position=[x, y, z], rotation=[0, math.degrees(-angle), 0]))
    return out


def sun(rotation=(48, -32, 0), intensity=0.85, ambient="#8a93a8"):
    return obj("Sun", [comp("Light", colour="#fff4e0", intensity=intensity, ambient=ambient)], rotation=list(rotation))


def look_rotation(eye, target):
    """Euler angles [pitch, yaw, 0] (degrees) that turn a camera at `eye` to look at `target`;
    a positive pitch looks down, yaw 0 looks along +z."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [pitch, yaw, 0]
