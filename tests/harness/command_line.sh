#!/usr/bin/env bash
# Every option with a bad value gets one line on stderr and exit status 2; outputs that cannot be
# written give a non-zero status. Usage: command_line.sh path/to/gatehold
set -u
game=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
mkdir data folder locked
touch a_file
chmod 0555 locked
failures=0

# expect STATUS ARGS...: the run must end with STATUS; a status of 2 must come with one line.
# The data folder is $data_dir (data unless a case says otherwise).
data_dir=data
expect() {
  local want=$1
  shift
  timeout 60 "$game" --headless --data-dir "$data_dir" "$@" >out.txt 2>err.txt
  local got=$?
  local lines
  lines=$(wc -l <err.txt)
  if [ "$got" != "$want" ] || { [ "$want" = 2 ] && [ "$lines" != 1 ]; }; then
    echo "FAIL: gatehold $* ended with $got (want $want), $lines lines on stderr:"
    head -5 err.txt
    failures=$((failures + 1))
  fi
}

for seconds in 0 -1 nan inf -inf 1e300 abc ""; do expect 2 --seconds "$seconds"; done
for seed in -1 18446744073709551616 1.5 abc ""; do expect 2 --seed "$seed"; done
for size in 0 -5 nan 16385 99999999999; do
  expect 2 --width "$size"
  expect 2 --height "$size"
done
expect 2 --width 16384 --height 16384
for scale in 0 0.5 4.5 nan abc ""; do expect 2 --device-scale "$scale"; done
expect 2 --width 3000 --height 3000 --device-scale 4
for scene in -1 2 nan; do expect 2 --scene "$scene"; done
expect 2 --data-dir ""
for flag in --summary --screenshot --gallery --record; do
  expect 2 "$flag" ""
  expect 2 "$flag" folder
  expect 2 "$flag" missing/out.file
  if [ "$(id -u)" != 0 ]; then expect 2 "$flag" locked/out.file; fi
done
expect 2 --replay missing.jsonl
expect 2 --replay folder
expect 2 --replay a_file --record out.jsonl
echo "not a recording" >bad.jsonl
expect 2 --replay bad.jsonl
expect 2 --no-such-option

# Outputs may not name the game's own files (the record, its companions, the lock, the install
# id, anything in the game-services folder, a hard link to one of them) nor each other.
expect 0 --seconds 0.2
ln data/prefs.sqlite3 record_link
for flag in --summary --screenshot --gallery --record; do
  for own in data/prefs.sqlite3 data/prefs.sqlite3-journal data/gatehold.lock data/install-id \
    data/game-services/out.file ./data/../data/prefs.sqlite3 record_link; do
    expect 2 "$flag" "$own"
  done
done
expect 2 --summary same.out --record same.out
expect 2 --summary same.out --screenshot ./same.out
expect 2 --screenshot same.out --gallery same.out
# A data folder that is not a folder, or whose lock cannot be taken for any reason.
data_dir=a_file expect 2 --seconds 0.2
data_dir=a_file/below expect 2 --seconds 0.2
mkdir -p lock_is_folder/gatehold.lock
data_dir=lock_is_folder expect 3 --seconds 0.2
mkdir -p lock_is_link && ln -s "$work/elsewhere" lock_is_link/gatehold.lock
data_dir=lock_is_link expect 3 --seconds 0.2

# Sound values run; an unattended menu run ends by itself.
expect 0 --seconds 0.5 --seed 18446744073709551615 --width 64 --height 64
expect 0 --seconds 0.5 --width 64 --height 32 --device-scale 2.5
expect 0 --autoplay --seconds 0.5 --scene 0 --summary run.json --record run.jsonl
grep -q '"final_hash"' run.json || { echo "FAIL: no final_hash in the run report"; failures=$((failures + 1)); }
expect 0 --replay run.jsonl
expect 2 --replay run.jsonl --summary run.jsonl

# A headless run's process ends without its teardown, yet as one that tears down would end: the
# record closed (no write-ahead log left beside it), an unfinished battle's journal kept for a
# resume, every line of the log out.
data_dir=quick expect 0 --autoplay --scene 1 --seconds 1
for left in quick/prefs.sqlite3-wal quick/prefs.sqlite3-shm; do
  [ ! -e "$left" ] || { echo "FAIL: $left left after a headless run"; failures=$((failures + 1)); }
done
[ -s quick/battle-journal.jsonl ] || { echo "FAIL: no journal after an unfinished battle"; failures=$((failures + 1)); }
grep -q "Gatehold stopping after" err.txt || { echo "FAIL: the last log line is missing"; failures=$((failures + 1)); }

# Outputs that fail as they are written (a full disk: no file may grow) give status 1.
full_disk() {
  (ulimit -f 0 && trap '' XFSZ && exec timeout 60 "$game" --headless --data-dir full "$@") \
    >/dev/null 2>&1
}
for flag in --summary --screenshot --record; do
  rm -f full.out
  full_disk --seconds 0.2 "$flag" full.out
  got=$?
  if [ "$got" != 1 ]; then
    echo "FAIL: $flag on a full disk ended with $got (want 1)"
    failures=$((failures + 1))
  fi
done

# A second instance on the same data folder is refused while the first runs.
"$game" --headless --data-dir data --seconds 86400 >/dev/null 2>&1 &
first=$!
sleep 1
expect 3 --seconds 0.2
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null

if [ "$failures" != 0 ]; then
  echo "$failures command lines went wrong"
  exit 1
fi
echo "command line: every bad value refused"
