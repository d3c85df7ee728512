#!/usr/bin/env bash
# Frames per second of the real window (Xvfb, Mesa's llvmpipe, 1280x720) in the generated worlds
# of about 10k and 1M blocks that game_bench uses, with the character standing still at the spawn
# point, and each size's rate against the first size's. The rate is the dump's `frameRate`: the
# wall clock over the latest 600 frames shown, after 600 frames to settle.
#
#   bench/windowed/fps.sh [BLOCKSIDE [SIZE...]]
#
# BLOCKSIDE defaults to the release build (cmake --preset release && cmake --build --preset
# release --target blockside); SIZES to 10000 1000000. Worlds missing from the temporary folder
# are generated first (minutes for 1M). REPEATS=N runs each size N times (default 3), the sizes
# taking turns, and keeps the median. On a busy machine llvmpipe's threads make the figure
# swing; LP_NUM_THREADS=0 draws on the game's own thread, which measures the same work steadily.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
blockside="${1:-$source_dir/build/release/app/blockside}"
shift || true
sizes=("${@:-10000 1000000}")
read -r -a sizes <<< "${sizes[*]}"
repeats="${REPEATS:-3}"
worlds="${TMPDIR:-/tmp}/blockside_bench_worlds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

world_content() {
  local root="$worlds/$1"
  if [[ ! -f "$root/done" ]]; then
    rm -rf "$root" && mkdir -p "$root"
    (cd "$source_dir" && python3 -m tools.scenes.worldgen --seed 1 --blocks "$1" --map "$root/world.txt" \
      --content "$root/content") >&2
    echo "$1" > "$root/done"
  fi
  echo "$root/content"
}

# One run: into the world as a new player, then still frames; prints the frames per second.
run_once() {
  local content="$1" dump="$work/dump.json" data="$work/data"
  rm -rf "$data" "$dump" && mkdir -p "$data"
  cat > "$work/script.txt" <<SCRIPT
frames 2
press UI_Button_ConsentNo
press UI_Button_NewGame
seconds 3
press UI_InputField_Name
type Ann
frames 1
press UI_Button_Play
seconds 4
frames 600
frames 600
dump $dump
SCRIPT
  BLOCKSIDE_CONTENT_DIR="$content" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$blockside" --script "$work/script.txt" --data-dir "$data" --seed 1 >/dev/null
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
assert d["scene"] == "Scene_World_01", d["scene"]
print("%.1f" % d["frameRate"]["framesPerSecond"])' "$dump"
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

# Sizes take turns, so that a change in the machine's load falls on all of them alike.
declare -A content rates
for size in "${sizes[@]}"; do content[$size]="$(world_content "$size")"; done
for ((i = 0; i < repeats; ++i)); do
  for size in "${sizes[@]}"; do rates[$size]+="$(run_once "${content[$size]}") "; done
done
first=""
for size in "${sizes[@]}"; do
  read -r -a runs <<< "${rates[$size]}"
  rate="$(median "${runs[@]}")"
  first="${first:-$rate}"
  printf '%-8s %7s fps (runs: %s)  %.2fx of %s\n' "$size" "$rate" "${runs[*]}" \
    "$(python3 -c "print($rate / $first)")" "${sizes[0]}"
done
