#!/usr/bin/env bash
# Records README's animated walkthrough with the game itself, in a virtual display: the
# play-through of tests/scripts/playthrough.txt, a picture every half second of game time,
# made into docs/screenshots/walkthrough.gif (ImageMagick; installed here when missing).
# Usage: scripts/walkthrough.sh [path/to/blockside]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release/app/blockside}"
command -v convert >/dev/null || { sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"; $sudo apt-get install -y --no-install-recommends imagemagick; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The play-through without its checks, with a picture after every step and every half second.
python3 - tests/scripts/playthrough.txt "$work" > "$work/script.txt" <<'PY'
import sys
source, work = sys.argv[1], sys.argv[2]
shot = 0
def picture():
    global shot
    shot += 1
    print(f"screenshot {work}/shot{shot:04d}.png")
for line in open(source):
    words = line.split()
    if not words or words[0].startswith("#") or words[0] == "expect":
        continue
    if words[0] == "seconds":
        left = float(words[1])
        while left > 1e-6:
            step = min(0.5, left)
            print(f"seconds {step}")
            picture()
            left -= step
        continue
    print(line.rstrip("\n"))
    if words[0] in ("frames", "press", "click-world", "key") and not (words[0] == "key" and words[1] in ("down", "up")):
        picture()
PY
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --width 1280 --height 720 --seed 1 \
  --platform editor --script "$work/script.txt"
# One picture at a time to the small size first: all of them at full size exceed ImageMagick's memory limits.
mogrify -resize 384x216 "$work"/shot*.png
convert -delay 40 -loop 0 "$work"/shot*.png -colors 64 -layers Optimize docs/screenshots/walkthrough.gif
echo "docs/screenshots/walkthrough.gif: $(du -h docs/screenshots/walkthrough.gif | cut -f1)"
