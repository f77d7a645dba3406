#!/usr/bin/env bash
# Battles killed at random moments and started again: each kill of a battle under way leaves a
# journal that resumes to its own state hash, and the resumed battle, played on to its end,
# finishes with the very hash and record of the same battle played without a kill. A kill before
# the battle or after its bank leaves the record as it was then. Prints the kill table.
# Usage: battle_kill.sh path/to/gatehold KILLS [SEEDS]
set -u
game=$(realpath "$1")
kills=${2:-${GATEHOLD_BATTLE_KILLS:-24}}
seeds=${3:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play=(--headless --autoplay --scene 1 --seconds 900)

# The record as the game reads it at a start, one line.
record_of() {
  "$game" --headless --scene 0 --seconds 0.02 --log-events --resume no --data-dir "$1" 2>&1 |
    grep -o 'Player record: .*' | sed 's/ *$//'
}
diamonds_in() { grep -o 'Diamonds [0-9-]*' <<<"$1" | grep -o '[0-9-]*$' || echo 0; }
# The lines a kill left whole: the game drops a last line without its newline, and so does this.
whole_lines() { if [ -n "$(tail -c1 "$1")" ]; then sed '$d' "$1"; else cat "$1"; fi; }
hash_in() { grep -o '"final_hash": *"[0-9a-f]*"' "$1" | grep -o '[0-9a-f]\{16\}'; }

declare -A ref_hash ref_record ref_wall
for seed in $(seq 1 "$seeds"); do
  start=$(date +%s%N)
  "$game" "${play[@]}" --seed "$seed" --data-dir "$work/ref$seed" --summary "$work/ref$seed.json" \
    >/dev/null 2>&1 || { echo "FAIL: seed $seed does not play"; exit 1; }
  ref_wall[$seed]=$((($(date +%s%N) - start) / 1000000))
  ref_hash[$seed]=$(hash_in "$work/ref$seed.json")
  ref_record[$seed]=$(record_of "$work/ref$seed")
done

failures=0 resumed=0 before=0 banked=0 lost=0  # banked: also a battle that ended before its kill
for kill in $(seq 1 "$kills"); do
  seed=$((1 + kill % seeds))
  data="$work/kill$kill"
  # Anywhere from the first frames to a little past the battle's end.
  at=$((RANDOM * (ref_wall[$seed] + 50) / 32768 + 5))
  # A shell of its own waits for the killed program, so its "Killed" goes nowhere.
  bash -c 'timeout -s KILL "$@" >/dev/null 2>&1; exit $?' kill \
    "$((at / 1000)).$(printf '%03d' $((at % 1000)))" \
    "$game" "${play[@]}" --seed "$seed" --data-dir "$data" 2>/dev/null
  status=$?
  journal="$data/battle-journal.jsonl"
  last_run=$( [ -f "$journal" ] && whole_lines "$journal" | grep '"run"' | tail -1)
  outcome=""
  if grep -q '"battle":true,"banked":false' <<<"$last_run"; then
    # The journal brings its own seed, scene and bot; without a battle to resume this start
    # only waits in the menu, so a bank that went through just before the kill stays single.
    "$game" --headless --scene 0 --seconds 900 --resume yes --data-dir "$data" \
      --summary "$work/resumed.json" >/dev/null 2>"$work/err"
    if grep -q "banked before the game ended" "$work/err"; then
      banked=$((banked + 1)) resumed=$((resumed - 1))
    elif ! grep -q "Resumed the unfinished battle" "$work/err"; then
      outcome="did not resume: $(grep -m1 -i 'journal\|differs' "$work/err")"
    elif [ "$(hash_in "$work/resumed.json")" != "${ref_hash[$seed]}" ]; then
      outcome="resumed to another end: $(hash_in "$work/resumed.json") for ${ref_hash[$seed]}"
    fi
    resumed=$((resumed + 1))
    expected=${ref_record[$seed]}
  elif [ "$status" = 0 ] || grep -q '"banked":true' <<<"$last_run" ||
    { [ ! -f "$journal" ] && [ "$(record_of "$data")" = "${ref_record[$seed]}" ]; }; then
    # (Without a journal the kill came before it was made or after the game removed it, its
    # battle over and banked.)
    banked=$((banked + 1))
    expected=${ref_record[$seed]}
  else
    before=$((before + 1))
    expected=""
  fi
  record=$(record_of "$data")
  if [ -n "$expected" ] && [ "$record" != "$expected" ]; then
    outcome="${outcome:+$outcome; }record $record for $expected"
    lost=$((lost + $(diamonds_in "$expected") - $(diamonds_in "$record")))
  elif [ -z "$expected" ] && [ "$(diamonds_in "$record")" != 0 ]; then
    outcome="${outcome:+$outcome; }a battle never played banked: $record"
  fi
  if [ -n "$outcome" ]; then
    failures=$((failures + 1))
    echo "FAIL: kill $kill (seed $seed, after $at ms): $outcome"
  fi
done
echo "battle kills: $kills runs ($resumed resumed, $before before a battle, $banked after its bank)," \
  "$failures failures, $lost diamonds lost"
[ "$failures" = 0 ]
