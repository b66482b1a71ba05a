#!/usr/bin/env bash
# start-stop-loop.sh PROGRAM RUNS: starts PROGRAM RUNS times in a row on an X display of its own (Xvfb from
# -displayfd), without a session bus, waits for its first window, asks it to end with SIGTERM and counts the
# runs that hang: no window within 60 s, or still running 20 s after the signal (then ended by SIGKILL, by its
# own pid). Load the machine beside it to see what a loaded machine does. Prints one line a hang and a
# summary; exit 1 on any.
set -uo pipefail
program=$(realpath -e -- "$1")
runs=$2
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf -- "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

hangs=0
started=$SECONDS
for run in $(seq "$runs"); do
  env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb LSAN_OPTIONS=detect_leaks=0 "$program" \
    2>"$work/program.log" &
  pid=$!
  shown=1
  if [ -z "$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" ]; then
    shown=0
    hangs=$((hangs + 1))
    echo "run $run: no window within 60 s"
  fi
  kill -TERM "$pid" 2>/dev/null
  if ! timeout 20 tail --pid="$pid" -f /dev/null; then
    [ "$shown" -eq 1 ] && hangs=$((hangs + 1))
    echo "run $run: still running 20 s after SIGTERM (started: $shown); $(tail -n 2 "$work/program.log" | tr '\n' ' ')"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
done
echo "$runs runs, $hangs hangs, $((SECONDS - started)) s"
[ "$hangs" -eq 0 ]
