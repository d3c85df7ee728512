"""Writes the authored scenes and the templates, materials, meshes and animations they use
into content/, or checks that the committed files are what the generators make.

    python3 -m tools.scenes            write every file
    python3 -m tools.scenes --check    exit 1 when a committed file differs or is missing
"""
import argparse
import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    __package__ = "scenes"

from . import character, creator_scene, materials, menu_scene, prefabs, ui, world_scene, worn_items  # noqa: E402
from .common import CONTENT, Output  # noqa: E402


def build():
    """Every generated file: path relative to content/ -> text."""
    out = Output()
    materials.generate(out)
    character.generate(out)
    ui.generate(out)
    prefabs.generate(out)
    worn_items.generate(out)
    menu_scene.generate(out)
    creator_scene.generate(out)
    world_scene.generate(out)
    return out.files


def write(files, quiet=False):
    changed = 0
    for path, text in sorted(files.items()):
        full = os.path.join(CONTENT, path)
        old = _read(full)
        if old != text:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            changed += 1
            if not quiet:
                print("scenes    " + path)
    if not quiet:
        print("scenes: %d files, %d written" % (len(files), changed))


def check(files):
    bad = []
    for path, text in sorted(files.items()):
        old = _read(os.path.join(CONTENT, path))
        if old is None:
            bad.append("%s: missing (run python3 -m tools.scenes)" % path)
        elif old != text:
            bad.append("%s: differs from what tools/scenes makes" % path)
    for line in bad:
        print("scene check: " + line, file=sys.stderr)
    if not bad:
        print("scene check: %d generated files match" % len(files))
    return 1 if bad else 0


def _read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except OSError:
        return None


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the committed files; exit 1 on a difference")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args(argv)
    files = build()
    if args.check:
        return check(files)
    write(files, args.quiet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
