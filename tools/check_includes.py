#!/usr/bin/env python3
"""Checks who includes what: the layers and the platform libraries.

    python3 tools/check_includes.py [ROOT]     # exit 1 and one line per offending include

Code depends only on the layers below it (app/ over game/ over engine/); inside game/ each
subsystem's folder depends only on the folders below it (GAME_FOLDERS), but for the service
hub's one arrow back up to the save mirror it carries; and a platform
library's headers are included only inside the engine folder that wraps it: SDL2 in
engine/platform, OpenGL in engine/render/gl, OpenAL in engine/audio's OpenAL backend, Bullet in
engine/physics, POSIX and emscripten's browser API in engine/platform. Game and app code see our interfaces only.
"""

import os
import re
import sys
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKED = ("engine", "game", "app")
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

POSIX_HEADERS = (
    "aio|arpa/\\w+|dirent|dlfcn|fcntl|fnmatch|ftw|glob|grp|libgen|mqueue|net/\\w+|netdb|netinet/\\w+|poll|pthread|pwd|"
    "sched|semaphore|spawn|strings|sys/\\w+|syslog|termios|unistd|utime|wordexp"
)


@dataclass(frozen=True)
class Library:
    name: str
    headers: re.Pattern
    # Files (paths relative to the root, "/"-separated) that may include it, as path prefixes.
    homes: tuple


LIBRARIES = (
    Library("SDL2", re.compile(r"^(SDL2?/|SDL(_\w+)?\.h$)"), ("engine/platform/",)),
    Library("OpenGL", re.compile(r"^(GL|GLES\d*|EGL|KHR|OpenGL|epoxy)/"), ("engine/render/gl/",)),
    Library("OpenAL", re.compile(r"^(AL|OpenAL)/"), ("engine/audio/OpenAlBackend.cpp",)),
    Library("Bullet", re.compile(r"^(bullet/|Bullet\w*/|LinearMath/|bt[A-Z]\w*\.h$)"), ("engine/physics/",)),
    Library("emscripten", re.compile(r"^emscripten(/|\.h$)"), ("engine/platform/",)),
    Library("POSIX", re.compile(r"^(" + POSIX_HEADERS + r")\.h$"), ("engine/platform/",)),
)

# Files allowed a library outside its home, each with the reason.
EXCEPTIONS = {
    ("engine/audio/QuietSoundLibraries.cpp", "POSIX"): "part of the OpenAL backend: it opens ALSA with dlopen to quiet it",
}

# The layers above each one, whose headers it may not include.
LAYERS_ABOVE = {"engine": ("game", "app"), "game": ("app",), "app": ()}

# game/'s subsystem folders, lowest first: each may include the folders before it. The files
# directly in game/ register and dump the whole game and stand above them all.
GAME_FOLDERS = ("frame", "world", "save", "settings", "ads", "inventory", "player", "blocks", "worldgen", "loot", "menus",
                "character", "worldplay")

# Arrows back up inside game/ that the design requires, each with the reason.
GAME_ARROWS_UP = {
    ("frame", "save"): "the service hub on the universal object carries the save mirror",
}


def includes(path):
    """(line number, header) of every #include in a file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(2).strip()


def game_folder(path):
    """The game/ subsystem folder a "/"-separated path lies in, or None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


def game_order_problem(relative, header):
    """Why a game/ file may not include a header of another game/ folder, or None."""
    here, there = game_folder(relative), game_folder(header)
    if there is None or here == there:
        return None
    if there not in GAME_FOLDERS:
        return f"game/{there}/ is not in check_includes.GAME_FOLDERS, which gives the game folders' order"
    if here is None:
        return None
    if here not in GAME_FOLDERS:
        return f"game/{here}/ is not in check_includes.GAME_FOLDERS, which gives the game folders' order"
    if GAME_FOLDERS.index(there) < GAME_FOLDERS.index(here) or (here, there) in GAME_ARROWS_UP:
        return None
    return f"game/{here}/ includes a header of game/{there}/, a folder above it"


def problem(relative, header):
    """Why `relative` may not include `header`, or None when it may."""
    layer = relative.split("/", 1)[0]
    for above in LAYERS_ABOVE[layer]:
        if header.startswith(above + "/"):
            return f"{layer}/ code includes a header of {above}/, a layer above it"
    if layer == "game":
        why = game_order_problem(relative, header)
        if why:
            return why
    for library in LIBRARIES:
        if not library.headers.match(header):
            continue
        if relative.startswith(library.homes) or (relative, library.name) in EXCEPTIONS:
            return None
        return f"{library.name} headers belong only in {' and '.join(library.homes)}"
    return None


def source_files(root):
    """Every C/C++ source under the checked folders, as "/"-separated paths relative to root."""
    for top in CHECKED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def violations(root):
    """One "file:line: message" per include that breaks a rule."""
    found = []
    for relative in source_files(root):
        for number, header in includes(os.path.join(root, relative)):
            why = problem(relative, header)
            if why:
                found.append(f"{relative}:{number}: includes {header}: {why}")
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else ROOT
    found = violations(root)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"check_includes: {len(found)} include(s) break the layering", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
