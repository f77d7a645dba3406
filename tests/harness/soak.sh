#!/usr/bin/env bash
# Plays autoplay battles to their end, one after another on one record: no crash, no sanitizer
# report, every run ends with status 0. Usage: soak.sh path/to/gatehold BATTLES [FIRST_SEED]
set -u
game=$(realpath "$1")
battles=${2:-100}
first=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for battle in $(seq "$first" $((first + battles - 1))); do
  # Every other battle starts at the menu: the bot picks and upgrades a hero, plays, and goes
  # back to the menu for a second one. A battle ends 30 frames after its results show; the time
  # limit only stops a bot that never loses.
  start=(--scene 1 --seconds 900)
  [ $((battle % 2)) = 0 ] && start=(--scene 0 --runs 2 --seconds 1800)
  if ! "$game" --headless --autoplay "${start[@]}" --seed "$battle" \
    --data-dir "$work/data" --summary "$work/run.json" >/dev/null 2>"$work/err" ||
    grep -q "Sanitizer\|runtime error" "$work/err"; then
    echo "FAIL: battle $battle (seed $battle)"; grep -m5 "ERROR\|runtime error\|error" "$work/err"
    failures=$((failures + 1))
  fi
  grep -q '"defeat"' "$work/run.json" || echo "note: battle $battle reached its time limit"
done
echo "soak: $battles battles, $failures failures"
[ "$failures" = 0 ]
