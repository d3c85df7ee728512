#!/usr/bin/env bash
# The save file reader's fuzzer alone, for SECONDS (default 30): scripts/fuzz.sh runs it with
# the others.
#   scripts/fuzz-save.sh [SECONDS]
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/fuzz.sh" "${1:-30}" fuzz_save_reader
