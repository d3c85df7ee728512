#!/usr/bin/env python3
"""Generate Blockside's procedural content into content/Resources/.

    tools/generate_content.py                 write every generated file, the authored
                                              scenes of tools/scenes and the web page's
                                              icons (app/web/icons)
    tools/generate_content.py --only sfx ui   just some kinds
    tools/generate_content.py --check         regenerate into a temporary folder and fail
                                              if the committed files differ (for CI); the
                                              scenes and page icons are checked too
    tools/generate_content.py --out DIR       write somewhere else (resources only)
"""

import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from contentgen import catalog, page_icons, png, wav  # noqa: E402
from scenes import build as scenes  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(REPO, "content", "Resources")
PAGE_ICONS = os.path.join(REPO, "app", "web", "icons")


def generate(kinds, out_dir, quiet=False):
    """Write every file of the given kinds under out_dir; returns name -> bytes."""
    files = {}
    for kind in kinds:
        made = catalog.build(kind)
        write(kind, made, out_dir, quiet)
        files.update(made)
    return files


def page_icon_files():
    return {name: image.to_png() for name, image in page_icons.all_page_icons().items()}


def write(kind, made, out_dir, quiet):
    for name, data in sorted(made.items()):
        path = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = _read(path)
        if old != data:
            with open(path, "wb") as f:
                f.write(data)
        if not quiet:
            print("%-9s %s%s" % (kind, name, "" if old != data else "  (unchanged)"))


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def same_content(name, committed, fresh):
    """Byte equality, or for PNGs equal pixels (zlib builds may pack data differently), or
    for WAVs samples within one step (libm may round a last bit differently)."""
    if committed == fresh:
        return True
    if committed is None:
        return False
    try:
        if name.endswith(".png"):
            return png.decode(committed) == png.decode(fresh)
        if name.endswith(".wav"):
            a, b = wav.decode(committed), wav.decode(fresh)
            if a[:4] != b[:4] or len(a[4]) != len(b[4]):
                return False
            return all(abs(x - y) <= 1 for x, y in zip(wav.samples16(a[4]), wav.samples16(b[4])))
    except (png.PngError, wav.WavError):
        return False
    return False


def check(kinds, resources):
    with tempfile.TemporaryDirectory(prefix="blockside-content-") as tmp:
        fresh = generate(kinds, tmp, quiet=True)
    return compare(fresh, resources)


def compare(fresh, folder):
    bad = []
    for name in sorted(fresh):
        committed = _read(os.path.join(folder, name))
        if committed is None:
            bad.append("%s: missing (run tools/generate_content.py)" % name)
        elif not same_content(name, committed, fresh[name]):
            bad.append("%s: differs from what the generators make" % name)
    for line in bad:
        print("content check: " + line, file=sys.stderr)
    if not bad:
        print("content check: %d generated files match" % len(fresh))
    return 1 if bad else 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--only", nargs="+", choices=catalog.KINDS, metavar="KIND",
                        help="kinds to generate: " + ", ".join(catalog.KINDS))
    parser.add_argument("--check", action="store_true",
                        help="compare fresh output with the files in place; exit 1 on a difference")
    parser.add_argument("--out", default=RESOURCES, help="resources folder (default: %(default)s)")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args(argv)
    kinds = args.only or list(catalog.KINDS)
    # The scenes live beside the resources (content/Scenes), so they go with a whole run in place.
    with_scenes = not args.only and os.path.abspath(args.out) == RESOURCES
    if args.check:
        status = check(kinds, args.out)
        if with_scenes:
            status |= scenes.check(scenes.build())
            status |= compare(page_icon_files(), PAGE_ICONS)
        return status
    generate(kinds, args.out, args.quiet)
    if with_scenes:
        scenes.write(scenes.build(), args.quiet)
        write("page", page_icon_files(), PAGE_ICONS, args.quiet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
