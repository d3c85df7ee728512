#!/bin/sh
# Runs a windowed program on a virtual X display (Xvfb; Mesa's llvmpipe draws OpenGL there).
# Usage: run_windowed.sh [--screen WxH] PROGRAM ARGS... (the display's size: 1280x720 unless given)
# Exits 77, which ctest counts as skipped, only when xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
screen=1280x720
if [ "$1" = "--screen" ]; then
  screen=$2
  shift 2
fi
exec xvfb-run -a -s "-screen 0 ${screen}x24" "$@"
