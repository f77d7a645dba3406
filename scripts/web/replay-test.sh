#!/usr/bin/env bash
# The same battles on the desktop and in the browser's code: ten battles recorded by the native
# program are replayed by the web build run in Node.js, and one recorded in Node.js is replayed
# natively. A replay checks every recorded frame's state hash itself (exit status 4 at the first
# difference); the final hashes are compared here as well.
# Usage: replay-test.sh [native program] [web build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(realpath "${1:-$root/build/optimized/gatehold}")
web_build=$(realpath -m "${2:-$root/build/web-cmake}")
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --build "$web_build" --target gatehold_node -- --no-print-directory >/dev/null
web="node $web_build/node/gatehold_node.js"
seeds=${SEEDS:-"1 2 3 4 5 6 7 8 9 10"}
seconds=${SECONDS_PER_BATTLE:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

final_hash() { sed -n 's/.*"final_hash":"\([0-9a-f]*\)".*/\1/p' "$1" | tail -n 1; }
summary_hash() { node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1])).final_hash)' "$1"; }

# Records with one program and replays with the other; prints a line and fails on a difference.
check() {
  local seed=$1 recorder=$2 replayer=$3 name=$4
  local folder=$work/$name-$seed
  mkdir -p "$folder"
  (cd "$folder" && $recorder --headless --autoplay --scene 1 --seconds "$seconds" --seed "$seed" \
    --data-dir "$folder/record-data" --record "$folder/battle.jsonl" >"$folder/record.log" 2>&1)
  local status=0
  (cd "$folder" && $replayer --replay "$folder/battle.jsonl" --summary "$folder/summary.json" \
    --data-dir "$folder/replay-data" >"$folder/replay.log" 2>&1) || status=$?
  local recorded replayed
  recorded=$(final_hash "$folder/battle.jsonl")
  replayed=$(summary_hash "$folder/summary.json" 2>/dev/null || echo none)
  if [ "$status" -ne 0 ] || [ "$recorded" != "$replayed" ]; then
    echo "FAIL $name seed $seed: recorded $recorded, replayed $replayed (exit $status)"
    grep -m 1 "differs" "$folder/replay.log" || true
    return 1
  fi
  echo "ok   $name seed $seed: $recorded"
}

failed=0
for seed in $seeds; do
  check "$seed" "$native" "$web" native-to-node || failed=1
done
check 1 "$web" "$native" node-to-native || failed=1
exit "$failed"
