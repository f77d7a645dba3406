#!/usr/bin/env bash
# Same input, same battle: each seed's autoplay battle is played twice with a recording and once
# more from its recording; the final hash, the timeline (wall time aside) and the recordings must
# agree. Usage: determinism.sh path/to/gatehold SEEDS SECONDS
set -u
game=$(realpath "$1")
seeds=${2:-${GATEHOLD_SEEDS:-2}}
seconds=${3:-${GATEHOLD_SECONDS:-10}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

report_without_wall_time() { grep -v '"wall_seconds"' "$1"; }

for seed in $(seq 1 "$seeds"); do
  for take in 1 2; do
    if ! "$game" --headless --autoplay --scene 1 --seconds "$seconds" --seed "$seed" \
      --data-dir "$work/data$seed-$take" --summary "$work/play$seed-$take.json" \
      --record "$work/run$seed-$take.jsonl" >/dev/null 2>"$work/err"; then
      echo "FAIL: seed $seed take $take did not play"; cat "$work/err"; failures=$((failures + 1))
    fi
  done
  if ! "$game" --replay "$work/run$seed-1.jsonl" --summary "$work/replay$seed.json" \
    >/dev/null 2>"$work/err"; then
    echo "FAIL: seed $seed replay differs"; grep -i "differs" "$work/err"; failures=$((failures + 1))
  fi
  if ! cmp -s "$work/run$seed-1.jsonl" "$work/run$seed-2.jsonl"; then
    echo "FAIL: seed $seed: the two takes recorded different battles"; failures=$((failures + 1))
  fi
  for other in "$work/play$seed-2.json" "$work/replay$seed.json"; do
    if ! diff <(report_without_wall_time "$work/play$seed-1.json") \
      <(report_without_wall_time "$other") >"$work/diff"; then
      echo "FAIL: seed $seed: $(basename "$other") differs from the first take:"
      head -10 "$work/diff"; failures=$((failures + 1))
    fi
  done
  grep -h '"final_hash"' "$work/play$seed-1.json"
done

if [ "$failures" != 0 ]; then
  echo "determinism: $failures failures"
  exit 1
fi
echo "determinism: $seeds seeds of $seconds s, each played twice and replayed, all identical"
