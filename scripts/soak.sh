#!/usr/bin/env bash
# Plays the game at random for MINUTES of game time (default 30) from SEED (default 1) under
# AddressSanitizer and UndefinedBehaviorSanitizer (the debug build), in sessions of 150 s that
# each start the game afresh on the next platform. Prints frames, scene switches and memory
# each game minute and at the end; from 10 minutes on, fails when memory has not levelled off
# within the first half of the run, or its trend from there rises more than 5% over the run
# (app/soak/MemoryTrend.h: the warm-up is found in the samples, however long it lasts). Each
# session's script is kept in build/soak/seed-SEED/.
#   scripts/soak.sh [MINUTES [SEED]]
set -euo pipefail

minutes="${1:-30}"
seed="${2:-1}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

[ -f build/debug/build.ninja ] || cmake --preset debug >/dev/null
cmake --build --preset debug --target blockside_soak -j "$(nproc)"

# AddressSanitizer holds freed memory back from reuse (its quarantine, 256 MB by default) to
# catch use after free, and the memory it holds counts as resident: over half an hour the
# process grows by 11% with the default quarantine and by 7% with a 16 MB one while the game
# holds no more. Without the quarantine the resident memory is what the game holds, so the long
# run measures it so; the short run in ctest keeps the quarantine and its use-after-free checks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"

scripts="build/soak/seed-$seed"
rm -rf "$scripts"
memory_check=()
if awk "BEGIN { exit !($minutes >= 10) }"; then memory_check=(--check-memory); fi
start="$(date +%s)"
status=0
build/debug/app/soak/blockside_soak --minutes "$minutes" --seed "$seed" --session-seconds 150 \
  --scripts "$scripts" "${memory_check[@]}" || status=$?
echo "soak: $(( $(date +%s) - start )) s of wall time; session scripts in $scripts"
exit "$status"
