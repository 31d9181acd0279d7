#!/usr/bin/env bash
# Starts a throwaway PostgreSQL server on loopback for the test suite.
#   scripts/test-postgres.sh start DIR   prints the connection string
#   scripts/test-postgres.sh stop DIR
# The data directory lives in DIR and belongs to an unprivileged user when
# run as root (the server refuses to run as root).
set -euo pipefail

action=$1
base=$2
port=${LIRADO_TEST_PG_PORT:-55432}
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL introuvable (paquet postgresql)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$action" in
start)
  mkdir -p "$base"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$base"
  as_owner "$bindir/initdb" -D "$base/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$base/initdb.log" 2>&1 \
    || { cat "$base/initdb.log" >&2; exit 1; }
  as_owner "$bindir/pg_ctl" -D "$base/data" -l "$base/server.log" -w \
    -o "-p $port -k $base -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=60" start >/dev/null \
    || { cat "$base/server.log" >&2; exit 1; }
  as_owner "$bindir/createdb" -h 127.0.0.1 -p "$port" -U postgres lirado_test
  echo "host=127.0.0.1 port=$port user=postgres dbname=lirado_test"
  ;;
stop)
  as_owner "$bindir/pg_ctl" -D "$base/data" -m fast -w stop >/dev/null 2>&1 || true
  ;;
esac
