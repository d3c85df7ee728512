#!/usr/bin/env bash
# Installs the Debian packages of the project and of its web build (idempotent).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-packages.sh scripts/packages.txt scripts/web/packages.txt
