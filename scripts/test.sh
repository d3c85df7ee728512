#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds with warnings as errors, runs all tests.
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
# A short run of the save reader's fuzzer (clang, libFuzzer).
scripts/fuzz-save.sh 30
