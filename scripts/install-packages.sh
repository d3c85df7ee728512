#!/usr/bin/env bash
# Installs the Debian packages named in the given lists (one a line, # comments) that are not
# installed yet; `apt-get update` first, and only when something is missing.
# Usage: scripts/install-packages.sh LIST...
set -euo pipefail
mapfile -t packages < <(cat "$@" | grep -v '^\s*#' | grep -v '^\s*$')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
