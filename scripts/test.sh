#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds with warnings as errors, runs all tests,
# then builds and tests the headless-only preset.
# Usage: scripts/test.sh [preset]   (preset: debug (default, sanitizers) or release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/setup.sh "$preset"
python3 tools/check_content.py
python3 tools/generate_content.py --check
python3 -m unittest discover -s tools/tests
python3 -m unittest discover -s tools/scenes/tests
ctest --preset "$preset" --output-on-failure -j "$(nproc)"
# The headless-only build: the game and every test that needs no window, without SDL2, OpenGL
# and OpenAL (its own test checks that nothing links them).
cmake --preset headless
cmake --build --preset headless -j "$(nproc)"
ctest --preset headless --output-on-failure -j "$(nproc)"
# A short run of every fuzz target (clang, libFuzzer): the save, the content readers, the
# consent record and the script runner.
scripts/fuzz.sh 30
# The web build: the page, the test suite under node and the page played in Chromium.
scripts/web/test.sh
