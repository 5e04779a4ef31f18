#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests and for trying several tills on
# one machine. It lives wholly in one folder, listens only on a socket in that
# folder and trusts whoever reaches the socket, so it must never hold a shop's
# real data.
#
#   scripts/pg-cluster.sh start DIR   make an empty server in DIR and start it;
#                                     prints the connection options to use
#   scripts/pg-cluster.sh stop DIR    stop it and remove DIR
#   scripts/pg-cluster.sh conninfo DIR
#
# The server refuses to run as root, so when started by root it runs as the
# unprivileged user "nobody".
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop|conninfo DIR" >&2
  exit 2
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ]; then
  echo "PostgreSQL is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

conninfo() { echo "host=$(cd "$dir" && pwd)/socket port=5432 user=xmpos dbname=postgres"; }

case "$cmd" in
start)
  # A server left by an interrupted run goes first: every run starts empty.
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$dir"
    # nobody must be able to reach the folder through its parents.
    chmod o+x "$(dirname "$dir")" 2>/dev/null || true
  fi
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_owner mkdir -p "$dir/socket"
    as_owner "$bindir/initdb" -D "$dir/data" -U xmpos --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
  fi
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir/socket' -c port=5432 -c fsync=off -c max_connections=200" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  conninfo
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
conninfo)
  conninfo
  ;;
*)
  echo "usage: $0 start|stop|conninfo DIR" >&2
  exit 2
  ;;
esac
