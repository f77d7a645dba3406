#!/usr/bin/env bash
# Plays autoplay battles to their end, one after another on one record: no crash, no sanitizer
# report, every run ends with status 0. Usage: soak.sh path/to/gatehold BATTLES
set -u
game=$(realpath "$1")
battles=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for battle in $(seq 1 "$battles"); do
  # The battle ends 30 frames after its results show; the limit only stops a bot that never loses.
  if ! "$game" --headless --autoplay --scene 1 --seconds 900 --seed "$battle" \
    --data-dir "$work/data" --summary "$work/run.json" >/dev/null 2>"$work/err" ||
    grep -q "Sanitizer\|runtime error" "$work/err"; then
    echo "FAIL: battle $battle (seed $battle)"; grep -m5 "ERROR\|runtime error\|error" "$work/err"
    failures=$((failures + 1))
  fi
  grep -q '"defeat"' "$work/run.json" || echo "note: battle $battle reached its time limit"
done
echo "soak: $battles battles, $failures failures"
[ "$failures" = 0 ]
