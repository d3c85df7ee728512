#!/usr/bin/env bash
# The game in a browser: installs what the web build needs, builds its libraries for wasm once
# (build/web-deps/), builds the page into build/web/ and serves it on 127.0.0.1.
# Usage: scripts/web.sh [--build-only] [PORT]   (PORT: 8080; --build-only: build, do not serve)
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8080
for arg in "$@"; do
  case "$arg" in
    --build-only) serve=0 ;;
    [0-9]*) port="$arg" ;;
    *) echo "usage: scripts/web.sh [--build-only] [PORT]" >&2; exit 2 ;;
  esac
done
jobs="${BLOCKSIDE_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"

scripts/web/install.sh
BLOCKSIDE_WEB_JOBS="$jobs" scripts/web/deps.sh
cmake --preset web
cmake --build --preset web -j "$jobs" --target blockside_page
echo "web: the page is in build/web/ ($(du -sh build/web | cut -f1))"
if [ "$serve" = 1 ]; then
  exec python3 scripts/web/serve.py build/web "$port"
fi
