#!/usr/bin/env bash
# Starts or stops the stand-in service for a test run (the CTest fixture "stand_in_service").
#
#   fixture.sh start <info-file>   start on a free loopback port; write url=... and pid=... to <info-file>
#   fixture.sh stop  <info-file>   stop the service named in <info-file> and remove the file
#
# NODE names the node program (default: node on PATH).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
node=${NODE:-node}
action=${1:-}
info=${2:-}
if [ -z "$action" ] || [ -z "$info" ]; then
  echo "usage: $0 start|stop <info-file>" >&2
  exit 2
fi

# The pid recorded in <info-file> if that process is still our server (pids get reused).
recorded_server_pid() {
  [ -f "$info" ] || return 1
  local pid
  pid=$(sed -n 's/^pid=//p' "$info")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  [ -r "/proc/$pid/cmdline" ] || return 1
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "$here/server.js" || return 1
  echo "$pid"
}

# Running and not merely a zombie waiting for its new parent to reap it.
running() {
  local state
  state=$(sed -e 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || return 1
  [ -n "$state" ] && [ "$state" != "Z" ] && [ "$state" != "X" ]
}

stop_server() {
  local pid
  if pid=$(recorded_server_pid); then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      running "$pid" || break
      sleep 0.05
    done
    if running "$pid"; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$info"
}

case "$action" in
  start)
    if [ ! -d "$here/node_modules/socket.io" ]; then
      echo "stand-in: $here/node_modules is missing; run scripts/bootstrap" >&2
      exit 1
    fi
    # A run that crashed before its cleanup may have left its server behind.
    stop_server
    mkdir -p "$(dirname "$info")"
    log="$info.log"
    : >"$log"
    # Detached, with no pipe to CTest held open, so the fixture test can end while it runs.
    setsid "$node" "$here/server.js" --port 0 </dev/null >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 1 200); do
      port=$(sed -n 's/^listening \([0-9][0-9]*\)$/\1/p' "$log" | head -n 1)
      if [ -n "$port" ]; then
        tmp="$info.tmp"
        printf 'url=http://127.0.0.1:%s\npid=%s\n' "$port" "$pid" >"$tmp"
        mv "$tmp" "$info"
        echo "stand-in service on http://127.0.0.1:$port (pid $pid)"
        exit 0
      fi
      if ! running "$pid"; then
        echo "stand-in: the service exited while starting:" >&2
        cat "$log" >&2
        exit 1
      fi
      sleep 0.05
    done
    echo "stand-in: no 'listening' line within 10 s:" >&2
    cat "$log" >&2
    kill -KILL "$pid" 2>/dev/null || true
    exit 1
    ;;
  stop)
    stop_server
    echo "stand-in service stopped"
    ;;
  *)
    echo "usage: $0 start|stop <info-file>" >&2
    exit 2
    ;;
esac
