#!/usr/bin/env bash
# The resident memory of a long battle stays flat: the mean of the first and of the last tenth of
# its samples, taken once the battle runs, are within 10%. Usage: memory.sh path/to/gatehold SECONDS
set -u
game=$(realpath "$1")
seconds=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$game" --headless --autoplay --scene 1 --seconds "$seconds" --seed 5 --data-dir "$work/data" \
  >/dev/null 2>&1 &
pid=$!
# Start-up (sound synthesis, first pictures) is not the battle.
sleep 2
samples=()
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -n "$rss" ] && samples+=("$rss")
  sleep 0.1
done
wait "$pid"
count=${#samples[@]}
if [ "$count" -lt 20 ]; then
  echo "memory: only $count samples; the battle was too short to tell"
  exit 1
fi
tenth=$((count / 10))
first=0
last=0
for ((i = 0; i < tenth; i++)); do
  first=$((first + samples[i]))
  last=$((last + samples[count - tenth + i]))
done
first=$((first / tenth))
last=$((last / tenth))
echo "memory: $count samples, first tenth ${first} kB, last tenth ${last} kB"
# Within 10% of the first tenth, either way.
[ $((last * 10)) -le $((first * 11)) ] && [ $((last * 10)) -ge $((first * 9)) ]
