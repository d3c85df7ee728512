#!/usr/bin/env python3
"""Finishes the web build's page once the game is linked (the build's blockside_page target).

    python3 scripts/web/finish_page.py SOURCE_DIR PAGE_DIR

SOURCE_DIR is app/web, PAGE_DIR the page (build/web) that holds the linked blockside.js,
blockside.wasm and blockside.data. Writes beside them: index.html and sw.js from their
templates, with the build's name (a hash of everything the page serves) and, for the page,
each game file's size, for its progress bar, and for the service worker, each file's SHA-256;
the manifest and the icons; and a precompressed copy of each file that compresses (those under
files/ too), FILE.gz (gzip -9) and, where Python has brotli (Debian's python3-brotli), FILE.br,
for servers that send them as they are (scripts/web/serve.py). Files whose contents did not change are left as
they are, so that an incremental build compresses only what changed.
"""

import gzip
import hashlib
import json
import os
import re
import sys

try:
    import brotli
except ImportError:  # gzip alone then
    brotli = None

GAME_FILES = ("blockside.js", "blockside.wasm", "blockside.data")
COPIED = ("manifest.webmanifest", "icons/favicon-32.png", "icons/icon-192.png", "icons/icon-512.png",
          "icons/icon-maskable-512.png")
# Already compressed, or too small to gain.
UNCOMPRESSED = (".png",)
BUILD_INFO = re.compile(r"^var blocksideBuild = .*;$", re.M)
SW_BUILD = re.compile(r"^var BUILD = .*;$", re.M)
SW_FILES = re.compile(r"^var FILES = .*;$", re.M)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_if_changed(path, data):
    """Writes the file unless it already holds `data`; True when it wrote."""
    if os.path.exists(path) and read(path) == data:
        return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return True


def substitute(template, pattern, line, what):
    text, count = pattern.subn(lambda _: line, template)
    if count != 1:
        sys.exit(f"finish_page: {what}: expected one line matching {pattern.pattern}, found {count}")
    return text


def page_files(source, page):
    """Every file the page serves but the service worker, name -> bytes, written in place."""
    files = {name: read(os.path.join(page, name)) for name in GAME_FILES}
    for name in COPIED:
        files[name] = read(os.path.join(source, name))
        write_if_changed(os.path.join(page, name), files[name])
    index_template = read(os.path.join(source, "index.html")).decode()
    sw_template = read(os.path.join(source, "sw.js")).decode()

    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + hashlib.sha256(files[name]).digest())
    digest.update(index_template.encode() + sw_template.encode())
    version = digest.hexdigest()[:16]

    info = {"version": version, "sizes": {name: len(files[name]) for name in GAME_FILES}}
    index = substitute(index_template, BUILD_INFO, f"var blocksideBuild = {json.dumps(info)};", "index.html")
    files["index.html"] = index.encode()
    write_if_changed(os.path.join(page, "index.html"), files["index.html"])

    hashes = {name: hashlib.sha256(files[name]).hexdigest() for name in sorted(files)}
    sw = substitute(sw_template, SW_BUILD, f"var BUILD = '{version}';", "sw.js")
    sw = substitute(sw, SW_FILES, f"var FILES = {json.dumps(hashes, indent=1)};", "sw.js")
    write_if_changed(os.path.join(page, "sw.js"), sw.encode())
    return version, [*files, "sw.js"]


def rarely_fetched(page):
    """The files the page serves beside the game, fetched only when needed (files/, such as the
    fallback font): compressed too, but not kept by the service worker."""
    folder = os.path.join(page, "files")
    if not os.path.isdir(folder):
        return []
    return [os.path.join("files", name) for name in sorted(os.listdir(folder))
            if not name.endswith((".gz", ".br", ".part"))]


def compress(page, name):
    """FILE.gz, and FILE.br with brotli, kept while they are newer than FILE."""
    path = os.path.join(page, name)
    made = [(path + ".gz", lambda data: gzip.compress(data, 9, mtime=0))]
    if brotli:
        made.append((path + ".br", lambda data: brotli.compress(data, quality=11)))
    elif os.path.exists(path + ".br"):
        os.remove(path + ".br")  # of another build: never serve it
    for target, packer in made:
        if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(path):
            continue
        with open(target + ".part", "wb") as f:
            f.write(packer(read(path)))
        os.replace(target + ".part", target)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, page = argv[1], argv[2]
    version, served = page_files(source, page)
    for name in served + rarely_fetched(page):
        if not name.endswith(UNCOMPRESSED):
            compress(page, name)
    print(f"web page: build {version}{'' if brotli else ' (gzip only: no python3-brotli)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
