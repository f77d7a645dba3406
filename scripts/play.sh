#!/usr/bin/env bash
# Starts the game in a window, or headless with the autoplay bot where there is no display.
set -euo pipefail
program="$1"
shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi
echo "No display found: playing a headless demo with the autoplay bot (see run.json and shot.png)."
exec "$program" --headless --autoplay --seconds 300 --summary run.json --screenshot shot.png "$@"
