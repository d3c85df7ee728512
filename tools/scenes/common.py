"""Small builders for scene and template files, so authored content reads as data.

Nothing here writes to disk: generators add files to an `Output`, which build.py writes or
compares with what is committed.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

OBJECT_KEYS = ("tag", "layer", "active", "position", "rotation", "scale")


def _object_keys(o, name, keys):
    unknown = set(keys) - set(OBJECT_KEYS)
    if unknown:
        raise ValueError(f"unknown object keys {sorted(unknown)} for {name}")
    for key in OBJECT_KEYS:
        if keys.get(key) is not None:
            o[key] = keys[key]


def obj(name, components=(), children=(), **keys):
    """An object description: name, optional tag/layer/active/position/rotation/scale."""
    o = {"name": name}
    _object_keys(o, name, keys)
    if components:
        o["components"] = [c for c in components if c is not None]
    if children:
        o["children"] = [c for c in children if c is not None]
    return o


def instance(prefab, name=None, set_fields=None, children=(), **keys):
    """An instance of a template, with overrides of the root's keys and component fields."""
    o = {"prefab": prefab}
    if name is not None:
        o["name"] = name
    _object_keys(o, name or prefab, keys)
    if set_fields:
        o["set"] = set_fields
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def rounded(value, digits=4):
    """Floats cut to a few decimals (and whole floats to ints) so files stay short and stable."""
    if isinstance(value, float):
        r = round(value, digits)
        return int(r) if r == int(r) else r
    if isinstance(value, list) or isinstance(value, tuple):
        return [rounded(v, digits) for v in value]
    if isinstance(value, dict):
        return {k: rounded(v, digits) for k, v in value.items()}
    return value


def to_json(value, width=110):
    """Indented JSON in which any part that fits on one line of `width` stays on one line."""
    return _format(rounded(value), 0, width) + "\n"


def _format(value, indent, width):
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + _format(v, indent + 1, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k, ensure_ascii=False) + ": " + _format(v, indent + 1, width).lstrip()
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


class Output:
    """Generated files by path relative to content/, as text."""

    def __init__(self):
        self.files = {}

    def add(self, path, text):
        # Shared pieces (a controller several scenes use) may be added again, unchanged.
        if path in self.files and self.files[path] != text:
            raise ValueError(f"{path} is generated twice, differently")
        self.files[path] = text

    def resource(self, path, value, extension):
        self.add("Resources/" + path + extension, to_json(value))
        return path

    def scene(self, name, objects, blocks=None):
        """A scene of objects, and of a block section (docs/blocks.md) when given one."""
        scene = {"objects": objects}
        if blocks is not None:
            scene["blocks"] = blocks
        self.add("Scenes/" + name + ".scene.json", to_json(scene))
