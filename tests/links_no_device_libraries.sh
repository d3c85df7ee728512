#!/bin/sh
# Fails when any program given links (directly or through another library) SDL2, OpenGL, EGL,
# libepoxy or OpenAL: what a headless-only build must do without.
status=0
for program in "$@"; do
  if ! libraries=$(ldd "$program"); then
    echo "cannot list the libraries of $program"
    status=1
    continue
  fi
  found=$(echo "$libraries" | grep -E 'lib(SDL2|GL|GLX|EGL|GLES|OpenGL|epoxy|openal)[-.]')
  if [ -n "$found" ]; then
    echo "$program links device libraries:"
    echo "$found"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$# programs, none linking SDL2, OpenGL or OpenAL"
exit "$status"
