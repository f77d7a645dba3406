#!/usr/bin/env bash
# Writes a player record with Olaf's castle and every other statistic at level 6 (the tutorial
# already seen) into the data folder given, for runs such as
#   gatehold --headless --autoplay --scene 1 --data-dir <folder> ...
set -euo pipefail
folder=${1:?usage: strong_record.sh <data folder> [level]}
level=${2:-6}
mkdir -p "$folder"
{
  echo "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
  echo "INSERT OR REPLACE INTO preferences VALUES ('Tutorial', 'string', 'was_showed');"
  echo "INSERT OR REPLACE INTO preferences VALUES ('HeroChoosen', 'int', 0);"
  for statistic in power:power stamina:stam st_regen:stam_regen castle:castle \
    crit_chance:crit_chance crit_power:crit_power weapon:weapon; do
    current=${statistic%%:*}
    suffix=${statistic#*:}
    echo "INSERT OR REPLACE INTO preferences VALUES ('cur_$current', 'string', 'olaf_$suffix');"
    echo "INSERT OR REPLACE INTO preferences VALUES ('olaf_$suffix', 'int', $level);"
  done
} | sqlite3 "$folder/prefs.sqlite3"
