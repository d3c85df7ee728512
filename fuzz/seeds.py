#!/usr/bin/env python3
"""Writes the seed inputs of one fuzz target from the project's own files.

    python3 fuzz/seeds.py KIND DIR

KIND is a target's seed kind (fuzz/CMakeLists.txt): the content readers get the authored
files of their kind under content/, and pieces cut from them (the inline clips of animators,
the single objects of scenes, a few rows of the world's block section) so that every seed stays small enough to fuzz quickly; the
script runner gets tests/scripts; the save reader its committed corpus, fuzz/corpus/save.
"""

import glob
import hashlib
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
RESOURCES = os.path.join(CONTENT, "Resources")
# A scene seed larger than this is cut into its objects only.
MAX_SCENE_SEED = 64 * 1024
# The world has thousands of block instances alike: a few of each kind are seeds enough.
SEEDS_PER_SHAPE = 2


def files(pattern, root=RESOURCES):
    return sorted(glob.glob(os.path.join(root, "**", pattern), recursive=True))


def texts(paths):
    for path in paths:
        with open(path, "rb") as f:
            yield f.read()


def dumped(value):
    return json.dumps(value, indent=1).encode()


def shape(obj):
    """What tells objects apart for seeding: their template, components and children's shapes."""
    return (obj.get("prefab"), tuple(c.get("type") for c in obj.get("components", [])),
            tuple(shape(c) for c in obj.get("children", [])))


def scene_seeds():
    for path in files("*.scene.json", os.path.join(CONTENT, "Scenes")):
        with open(path, "rb") as f:
            text = f.read()
        if len(text) <= MAX_SCENE_SEED:
            yield text
        seen = {}
        for obj in json.loads(text)["objects"]:
            key = shape(obj)
            seen[key] = seen.get(key, 0) + 1
            piece = dumped({"objects": [obj]})
            if seen[key] <= SEEDS_PER_SHAPE and len(piece) <= MAX_SCENE_SEED:
                yield piece


def nested(depth, innermost):
    """An object `depth` levels of children above `innermost`, as text (json.dumps recurses)."""
    return '{"name": "N", "children": [' * depth + innermost + "]}" * depth


def world_scene():
    with open(os.path.join(CONTENT, "Scenes", "Scene_World_01.scene.json"), "rb") as f:
        return json.loads(f.read())


def small_world():
    """The world scene with one object of each shape (its character, database, interface and a
    box and pad of each kind) and its blocks, written compactly to fit the target's longest input."""
    scene = world_scene()
    seen = set()
    kept = []
    for obj in scene["objects"]:
        if shape(obj) not in seen:
            seen.add(shape(obj))
            kept.append(obj)
    return json.dumps({"objects": kept, "blocks": scene["blocks"]}, separators=(",", ":")).encode()


def cut_rows(section, first, count):
    """The section's rows first to first + count, as a section of their own."""
    rows = section["rows"][first:first + count]
    return dict(section, origin=[section["origin"][0], section["origin"][1] + first],
                size=[section["size"][0], len(rows)], rows=rows)


def block_section_seeds():
    """The world's section, a few of its rows (the ground, the caves), a small one with runs of
    every form, and one each of a short row and a look past the legend."""
    section = world_scene()["blocks"]
    yield dumped(section)
    for first in (0, 15, 25):
        yield dumped(cut_rows(section, first, 4))
    small = {"origin": [-2, 5], "size": [4, 3], "legend": section["legend"][:2], "rows": ["1*4", "0 2*2 1", "0*4"]}
    yield dumped(small)
    yield dumped(dict(small, rows=["1*4", "0 2*2", "0*4"]))
    yield dumped(dict(small, rows=["1*4", "0 3*2 1", "0*4"]))


def scene_load_seeds():
    yield from scene_seeds()
    yield small_world()
    templates = [os.path.relpath(p, RESOURCES)[: -len(".prefab.json")] for p in files("*.prefab.json")]
    yield dumped({"objects": [{"prefab": t} for t in templates]})
    for depth in (250, 300):
        yield ('{"objects": [' + nested(depth, '{"prefab": "Prefabs/Block_Pickup"}') + "]}").encode()


def template_load_seeds():
    """The real templates as they are, including themselves, including each other through
    "Prefabs/Fuzzed2" (after a line "%%"), and nesting about as deep as objects may."""
    for text in texts(files("*.prefab.json")):
        yield text
        template = json.loads(text)
        template.setdefault("children", []).append({"prefab": "Prefabs/Fuzzed"})
        yield dumped(template)
        template["children"][-1] = {"prefab": "Prefabs/Fuzzed2"}
        yield dumped(template) + b"\n%%\n" + dumped({"name": "Other", "children": [{"prefab": "Prefabs/Fuzzed"}]})
    for depth in (250, 300):
        yield nested(depth, '{"prefab": "Prefabs/Fuzzed2"}').encode() + b"\n%%\n" + nested(10, '{"name": "Leaf"}').encode()


def inline_clips(value):
    """Every clip written inside an animator controller."""
    if isinstance(value, dict):
        if "tracks" in value:
            yield value
        for child in value.values():
            yield from inline_clips(child)
    elif isinstance(value, list):
        for child in value:
            yield from inline_clips(child)


def clip_seeds():
    yield from texts(files("*.clip.json"))
    for text in texts(files("*.animator.json")):
        for clip in inline_clips(json.loads(text)):
            yield dumped(clip)


def script_seeds():
    yield from texts(files("*.txt", os.path.join(ROOT, "tests", "scripts")))
    yield from texts(files("*.script", os.path.join(ROOT, "tests")))


def save_seeds():
    yield from texts(sorted(glob.glob(os.path.join(ROOT, "fuzz", "corpus", "save", "*"))))


def fnv1a(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def chunk_file(number, chunks):
    """A chunk file as the world folder writes it: chunks are (x, y, [256 cells])."""
    out = b"BSWC" + (1).to_bytes(4, "little") + number.to_bytes(8, "little") + len(chunks).to_bytes(4, "little")
    for x, y, cells in chunks:
        record = x.to_bytes(4, "little", signed=True) + y.to_bytes(4, "little", signed=True)
        record += b"".join(c.to_bytes(2, "little") for c in cells)
        out += record + fnv1a(record).to_bytes(8, "little")
    return out


def world_seeds():
    """A small world's manifest, then a line "%%" and its chunk file: whole, and at its edges."""
    manifest = {"format": 1, "kind": "generated", "seed": 7, "width": 40, "height": 20, "generation": 2,
                "legend": [{"name": "Grass Block", "material": "Grass Block"}, {"name": "Stone Block", "material": "Stone Block"}],
                "emptiedLootBoxes": [[3, 4]], "chunkFiles": [{"number": 2, "chunks": [[0, 0], [2, 1]]}]}
    stone = [2] * 256
    edge = [(1 if x < 8 and y < 4 else 0) for y in range(16) for x in range(16)]
    text = json.dumps(manifest).encode()
    yield text
    yield text + b"\n%%\n" + chunk_file(2, [(0, 0, stone), (2, 1, edge)])
    yield text + b"\n%%\n" + chunk_file(2, [(2, 1, stone)])


SEEDS = {
    "save": save_seeds,
    "world": world_seeds,
    "scene": scene_seeds,
    "template": lambda: texts(files("*.prefab.json")),
    "scene_load": scene_load_seeds,
    "block_section": block_section_seeds,
    "template_load": template_load_seeds,
    "material": lambda: texts(files("*.material.json")),
    "mesh": lambda: texts(files("*.mesh.json")),
    "clip": clip_seeds,
    "animator": lambda: texts(files("*.animator.json")),
    "build_list": lambda: texts(files("build.json", os.path.join(CONTENT, "Scenes"))),
    "consent": lambda: [b'{"personalisedAds": true}\n', b'{"personalisedAds": false}\n', b'{"personalisedAds": 1}'],
    "script": script_seeds,
    # The defaults, every value changed, a key bound twice and values out of range.
    "settings": lambda: [
        b'{"format": "blockside-settings", "musicVolume": 100, "effectsVolume": 100, "uiScale": 100, '
        b'"fullscreen": false, "bindings": {"left": "A", "right": "D", "jump": "Space"}}\n',
        b'{"format": "blockside-settings", "musicVolume": 35, "effectsVolume": 0, "uiScale": 150, '
        b'"fullscreen": true, "bindings": {"left": "J", "right": "L", "jump": "K"}}\n',
        b'{"format": "blockside-settings", "bindings": {"left": "D", "right": "D", "jump": "Escape"}}',
        b'{"format": "blockside-settings", "musicVolume": -4, "uiScale": 1e9, "fullscreen": "yes"}',
    ],
}


def write_seeds(kind, directory):
    """Writes each distinct seed once, named by its hash; returns how many there are."""
    os.makedirs(directory, exist_ok=True)
    names = set()
    for seed in SEEDS[kind]():
        name = hashlib.sha1(seed).hexdigest()
        names.add(name)
        with open(os.path.join(directory, name), "wb") as f:
            f.write(seed)
    return len(names)


def main(argv):
    if len(argv) != 3 or argv[1] not in SEEDS:
        print(f"usage: {argv[0]} {{{'|'.join(sorted(SEEDS))}}} DIR", file=sys.stderr)
        return 2
    count = write_seeds(argv[1], argv[2])
    if count == 0:
        print(f"{argv[0]}: no seeds for {argv[1]}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
