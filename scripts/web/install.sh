#!/usr/bin/env bash
# Installs the Debian packages of the project and of its web build (idempotent).
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t packages < <(cat scripts/packages.txt scripts/web/packages.txt | grep -v '^\s*#' | grep -v '^\s*$')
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
