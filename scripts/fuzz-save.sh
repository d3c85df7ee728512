#!/usr/bin/env bash
# Builds the save file reader's fuzzer (clang, "fuzz" preset, in build/fuzz) and runs it
# for SECONDS (default 30) on a copy of the seed corpus, so the committed corpus stays as
# it is. Crashes land in build/fuzz/save-run/artifacts/.
#   scripts/fuzz-save.sh [SECONDS]
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

cmake --preset fuzz >/dev/null
# Only what the fuzzer needs: the rest of the tree need not build with clang.
cmake --build build/fuzz --target fuzz_save_reader -j6

run="build/fuzz/save-run"
rm -rf "$run"
mkdir -p "$run/corpus" "$run/artifacts"
cp fuzz/corpus/save/* "$run/corpus/"

build/fuzz/fuzz/save/fuzz_save_reader \
  -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$run/artifacts/" "$run/corpus"
