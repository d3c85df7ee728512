#!/usr/bin/env python3
"""Checks who includes what: the layers and the platform libraries.

    python3 tools/check_includes.py [ROOT]     # exit 1 and one line per offending include

Code depends only on the layers below it (app/ over game/ over engine/). Inside engine/, each
folder includes only its own headers and those of the floors below it (ENGINE_FLOORS), never a
folder of its own floor or above; inside game/ each subsystem's folder depends only on the
folders below it (GAME_FOLDERS), but for the service hub's one arrow back up to the save mirror
it carries. A platform library's headers are included only inside the engine folder that wraps
it: SDL2 and emscripten's browser API in engine/platforms, OpenGL in engine/render/gl, OpenAL in
engine/audio's OpenAL backend, Bullet in engine/physics, POSIX in engine/platform and
engine/platforms. Game and app code see our interfaces only: game code the world, physics and
animation services through engine/runtime/Systems.h, and no folder another engine folder's
detail/.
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
    Library("SDL2", re.compile(r"^(SDL2?/|SDL(_\w+)?\.h$)"), ("engine/platforms/",)),
    Library("OpenGL", re.compile(r"^(GL|GLES\d*|EGL|KHR|OpenGL|epoxy)/"), ("engine/render/gl/",)),
    Library("OpenAL", re.compile(r"^(AL|OpenAL)/"), ("engine/audio/OpenAlBackend.cpp",)),
    Library("Bullet", re.compile(r"^(bullet/|Bullet\w*/|LinearMath/|bt[A-Z]\w*\.h$)"), ("engine/physics/",)),
    Library("emscripten", re.compile(r"^emscripten(/|\.h$)"), ("engine/platforms/",)),
    Library("POSIX", re.compile(r"^(" + POSIX_HEADERS + r")\.h$"), ("engine/platform/", "engine/platforms/")),
)

# Files allowed a library outside its home, each with the reason.
EXCEPTIONS = {
    ("engine/audio/QuietSoundLibraries.cpp", "POSIX"): "part of the OpenAL backend: it opens ALSA with dlopen to quiet it",
}

# The layers above each one, whose headers it may not include.
LAYERS_ABOVE = {"engine": ("game", "app"), "game": ("app",), "app": ()}

# The engine's folders, lowest floor first. Folders on one floor are peers and include none of
# each other: the services that follow transforms (physics, render, audio) share what they need
# through core. The platforms assemble renderers and sound devices, and the runtime everything.
ENGINE_FLOORS = (
    ("core",),
    ("input", "serial"),
    ("platform",),
    ("cells",),
    ("scene",),
    ("physics", "render", "audio"),
    ("ui",),
    ("anim", "ads"),
    ("platforms",),
    ("runtime",),
)
ENGINE_FLOOR = {folder: floor for floor, folders in enumerate(ENGINE_FLOORS) for folder in folders}
ENGINE_HEADER = re.compile(r"^engine/(\w+)/")

# Game code reaches these services through the narrow faces of engine/runtime/Systems.h: their
# own headers carry the frame phases and internals that only the engine calls.
BEHIND_THE_TABLE = ("engine/core/World.h", "engine/physics/Physics.h", "engine/anim/Animation.h")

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


def engine_floor_problem(relative, header):
    """Why an engine file may not include `header` for the floors, or None when it may."""
    target = ENGINE_HEADER.match(header)
    if not relative.startswith("engine/") or not target:
        return None
    folder, included = relative.split("/")[1], target.group(1)
    for name in (folder, included):
        if name not in ENGINE_FLOOR:
            return f"engine/{name}/ has no floor in check_includes.ENGINE_FLOORS: place it there"
    if folder == included or ENGINE_FLOOR[included] < ENGINE_FLOOR[folder]:
        return None
    where = "its own floor" if ENGINE_FLOOR[included] == ENGINE_FLOOR[folder] else "a floor above it"
    return f"engine/{folder}/ includes engine/{included}/, {where}"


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
    floor = engine_floor_problem(relative, header)
    if floor:
        return floor
    if layer == "game" and header in BEHIND_THE_TABLE:
        return "game/ code reaches that service through engine/runtime/Systems.h"
    detail = header.split("/detail/", 1)[0] + "/"
    if "/detail/" in header and header.startswith("engine/") and not relative.startswith(detail):
        return f"{detail}detail/ is internal to {detail}"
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
