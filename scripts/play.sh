#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds, and starts the game.
# Extra arguments go to the game (e.g. --platform phone). Without a display, run it under
# xvfb-run, or headless: scripts/play.sh --headless --script FILE --dump OUT.json
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the game itself: the tests and benchmarks are the test command's to build.
scripts/setup.sh release blockside >&2
game=build/release/app/blockside
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
No display found. To play in a virtual display:   xvfb-run -a scripts/play.sh
To run headless under a script:                   scripts/play.sh --headless --script FILE --dump OUT.json
MSG
  exit 1
fi
exec "$game" "$@"
