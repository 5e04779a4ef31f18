#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests and for trying several tills on
# one machine. It lives wholly in one folder, listens only on a socket in that
# folder and trusts whoever reaches the socket, so it must never hold a shop's
# real data.
#
#   scripts/pg-cluster.sh start DIR         make an empty server in DIR and start it;
#                                           prints the connection options to use
#   scripts/pg-cluster.sh stop DIR          stop it and remove what start made in DIR
#   scripts/pg-cluster.sh stop DIR --keep   stop it and keep its data
#   scripts/pg-cluster.sh restart DIR       stop it if it runs and start it again,
#                                           with the data it had
#   scripts/pg-cluster.sh conninfo DIR
#
# DIR is a new folder, an empty one, or one an earlier start made; a folder
# holding anything else is refused, and only what this script made is ever
# removed from it.
#
# The server refuses to run as root, so when started by root it runs as the
# unprivileged user "nobody".
set -euo pipefail

usage() {
  echo "usage: $0 start|stop|restart|conninfo DIR  (stop DIR --keep keeps the data)" >&2
  exit 2
}

cmd=${1:-}
dir=${2:-}
option=${3:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  usage
fi
if [ -n "$option" ] && { [ "$cmd" != stop ] || [ "$option" != --keep ]; }; then
  usage
fi

# What start makes in DIR; nothing else there is touched.
marker=.xmpos-pg-cluster
made=("$marker" data socket log initdb.log)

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

ours() { [ -f "$dir/$marker" ]; }

conninfo() { echo "host=$(cd "$dir" && pwd)/socket port=5432 user=xmpos dbname=postgres"; }

# Data that is kept is shut down cleanly; data about to go, at once.
stop_server() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m "${1:-immediate}" -w stop >/dev/null 2>&1 || true
  fi
}

start_server() {
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/log/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir/socket' -c port=5432 -c fsync=off -c max_connections=200" \
    start >/dev/null || { cat "$dir/log/server.log" >&2; exit 1; }
}

# Removes what start made, and DIR itself when start made it and it is empty now.
remove_ours() {
  local made_dir=no
  grep -qx "made-folder" "$dir/$marker" 2>/dev/null && made_dir=yes
  for part in "${made[@]}"; do
    rm -rf "${dir:?}/$part"
  done
  if [ "$made_dir" = yes ]; then
    rmdir "$dir" 2>/dev/null || true
  fi
}

refuse_foreign() {
  echo "$dir holds files this script did not make; it is left as it is. Use a new or empty folder." >&2
  exit 1
}

case "$cmd" in
start)
  if [ -d "$dir" ] && ! ours && [ -n "$(ls -A "$dir")" ]; then
    refuse_foreign
  fi
  made_folder=no
  if [ -d "$dir" ] && ours; then
    # A server left by an interrupted run goes first: every run starts empty.
    grep -qx "made-folder" "$dir/$marker" && made_folder=yes
    stop_server
    for part in "${made[@]}"; do rm -rf "${dir:?}/$part"; done
  elif [ ! -e "$dir" ]; then
    mkdir -p "$dir"
    made_folder=yes
  elif [ ! -d "$dir" ]; then
    refuse_foreign
  fi
  dir=$(cd "$dir" && pwd)
  if [ "$made_folder" = yes ]; then echo made-folder >"$dir/$marker"; else : >"$dir/$marker"; fi
  mkdir -p "$dir/data" "$dir/socket" "$dir/log"
  chmod 700 "$dir/data"
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$dir/data" "$dir/socket" "$dir/log"
    # nobody must be able to reach the folder through its parents.
    chmod o+x "$dir" "$(dirname "$dir")" 2>/dev/null || true
  fi
  as_owner "$bindir/initdb" -D "$dir/data" -U xmpos --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  start_server
  conninfo
  ;;
stop)
  [ -e "$dir" ] || exit 0
  ours || refuse_foreign
  if [ "$option" = --keep ]; then
    stop_server fast
  else
    stop_server
    remove_ours
  fi
  ;;
restart)
  ours && [ -f "$dir/data/PG_VERSION" ] || { echo "$dir holds no server made by start" >&2; exit 1; }
  dir=$(cd "$dir" && pwd)
  stop_server fast
  start_server
  conninfo
  ;;
conninfo)
  conninfo
  ;;
*)
  usage
  ;;
esac
