#!/bin/sh
# Runs a windowed program on a virtual X display (Xvfb; Mesa's llvmpipe draws OpenGL there).
# Exits 77, which ctest counts as skipped, only when xvfb-run is not installed.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
