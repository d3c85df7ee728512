#!/usr/bin/env bash
# Builds the fuzz targets (clang, "fuzz" preset, in build/fuzz) and runs each for SECONDS
# (default 30), as many at once as there are cores, each on seeds made afresh from the
# project's files (fuzz/seeds.py) so that nothing committed changes. Prints each target's
# executions and what it found; exits 1 when any target found a fault. Crashes and their
# logs land in build/fuzz/runs/TARGET/. FUZZ_JOBS sets how many run at once.
#   scripts/fuzz.sh [SECONDS [TARGET...]]     (targets: build/fuzz/fuzz-targets.txt)
set -euo pipefail

seconds="${1:-30}"
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

cmake --preset fuzz >/dev/null
manifest=build/fuzz/fuzz-targets.txt
mapfile -t entries < <(grep -v '^#' "$manifest")
wanted=("$@")
selected=()
for entry in "${entries[@]}"; do
  name="${entry%%$'\t'*}"
  if [ "${#wanted[@]}" -eq 0 ] || printf '%s\n' "${wanted[@]}" | grep -qx "$name"; then selected+=("$entry"); fi
done
[ "${#selected[@]}" -gt 0 ] || { echo "fuzz.sh: no such target: ${wanted[*]}" >&2; exit 2; }

targets=()
for entry in "${selected[@]}"; do targets+=(--target "${entry%%$'\t'*}"); done
cmake --build build/fuzz "${targets[@]}" -j "$(nproc)"

# One run: fresh seeds, the fuzzer for the given time, its log kept.
run_target() {
  local name="$1" binary="$2" max_len="$3" kind="$4"
  local run="build/fuzz/runs/$name"
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/artifacts"
  python3 fuzz/seeds.py "$kind" "$run/corpus"
  "$binary" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$run/artifacts/" "$run/corpus" >"$run/log" 2>&1
}

jobs_at_once="${FUZZ_JOBS:-$(nproc)}"
for entry in "${selected[@]}"; do
  IFS=$'\t' read -r name binary max_len kind <<<"$entry"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  run_target "$name" "$binary" "$max_len" "$kind" &
done
wait || true

failed=0
for entry in "${selected[@]}"; do
  IFS=$'\t' read -r name _ _ _ <<<"$entry"
  run="build/fuzz/runs/$name"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)"
  findings="$(find "$run/artifacts" -type f | wc -l)"
  if [ "$findings" -eq 0 ] && [ -n "$execs" ]; then
    echo "fuzz $name: ${execs} executions in ${seconds} s, no findings"
  else
    failed=1
    echo "fuzz $name: FOUND A FAULT (${execs:-?} executions); log: $run/log"
    find "$run/artifacts" -type f | sed 's/^/    /'
    grep -m1 -A12 -E '^==[0-9]+==ERROR|runtime error|deadly signal|uncaught|abort' "$run/log" | sed 's/^/    /' || true
  fi
done
exit "$failed"
