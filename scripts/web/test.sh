#!/usr/bin/env bash
# The web build's checks, run by scripts/test.sh: the page built (scripts/web.sh --build-only),
# the test suite built for wasm and run under node, and the browser test in Chromium. Fails
# with a message naming the step that failed; nothing is skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs="${BLOCKSIDE_WEB_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}"

step() {
  local what="$1"
  shift
  echo "web: $what"
  if ! "$@"; then
    echo "web: FAILED: $what" >&2
    exit 1
  fi
}

step "build the page (scripts/web.sh --build-only)" scripts/web.sh --build-only
step "build the test suite for wasm" cmake --build --preset web -j "$jobs"
step "run the test suite under node (ctest --preset web)" ctest --preset web --output-on-failure -j "$jobs"
step "play the page in Chromium (tests/web/browser_test.py)" /usr/bin/python3 tests/web/browser_test.py build/web
wasm=$(gzip -9 -c build/web/blockside.wasm | wc -c)
content=$(gzip -9 -c build/web/blockside.data | wc -c)
echo "web: gzipped sizes: wasm $wasm bytes, content $content bytes (budget 3 MB each)"
step "keep the page within its size budget" test "$wasm" -lt 3000000 -a "$content" -lt 3000000
