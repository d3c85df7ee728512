#!/bin/sh
# Starts the game in a real window for a few frames and fails when anything but the game's own
# lines reached stderr from the sound libraries (ALSA's "ALSA lib ..." and OpenAL Soft's
# "AL lib: ..."). Without a sound device the game warns once itself; with one, nobody prints.
# Usage: quiet_start.sh RUN_WINDOWED BLOCKSIDE
run_windowed="$1"
game="$2"
rm -rf quiet_start_data
printf 'frames 3\n' > quiet_start.script
"$run_windowed" "$game" --script quiet_start.script --data-dir quiet_start_data 2> quiet_start.err
status=$?
cat quiet_start.err >&2
[ "$status" -eq 0 ] || exit "$status"
if grep -E '^(ALSA lib|AL lib)' quiet_start.err >/dev/null; then
  echo "the sound libraries wrote to the terminal" >&2
  exit 1
fi
