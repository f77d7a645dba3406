#!/usr/bin/env bash
# A PostgreSQL cluster of its own for a test, in a folder the test made, reached only through a
# socket in that folder:
#   throwaway_postgres.sh start FOLDER PORT    prints the database's URL
#   throwaway_postgres.sh restart FOLDER       stops and starts it again (the URL stays)
#   throwaway_postgres.sh stop FOLDER
# PostgreSQL refuses to run as root: as root the cluster belongs to the postgres user.
set -euo pipefail
command=$1 folder=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL's server is not installed (scripts/setup.sh)" >&2; exit 1; }
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case $command in
  start)
    port=$3
    [ "$(id -u)" -eq 0 ] && chown postgres "$folder"
    as_owner "$bin/initdb" -D "$folder/data" -U gatehold -A trust --no-sync >"$folder/initdb.log" 2>&1
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
      -o "-k $folder -c listen_addresses= -p $port -c fsync=off" start
    echo "postgresql:///postgres?host=$folder&port=$port&user=gatehold"
    ;;
  restart) as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s -m fast restart ;;
  stop) as_owner "$bin/pg_ctl" -D "$folder/data" -w -s -m immediate stop ;;
  *) echo "start, restart or stop" >&2; exit 2 ;;
esac
