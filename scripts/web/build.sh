#!/usr/bin/env bash
# Builds the web version into build/web: the libraries once (build/web-deps), then the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-6}
JOBS=$jobs bash scripts/web/build-deps.sh build/web-deps
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" -- --no-print-directory
