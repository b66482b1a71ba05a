#!/usr/bin/env bash
# signal_exit_test.sh PROGRAM WORK_DIR
# The real program in its own Xvfb screen (a free display from -displayfd) is asked to end by a signal, as a
# desktop session or a test harness asks it: SIGTERM at the selector, SIGINT and SIGTERM with a console open.
# Each time its windows close and it exits with status 0, at once. Exit 77 when Xvfb or xdotool are missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"

program=$(realpath "$1")
work=$2
mkdir -p "$work"
for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian xvfb xdotool python3)"
    exit 77
  fi
done

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if ! [ -s "$work/display" ]; then
  echo "FAIL: Xvfb gave no display: $(cat "$work/xvfb.log")"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# ends_with_status_0 SIGNAL: sends the signal to the program and checks that it ends, with status 0.
ends_with_status_0() {
  kill "-$1" "$PROGRAM_PID"
  local status=0
  timeout 10 tail --pid="$PROGRAM_PID" -f /dev/null || fail "SIG$1: still running 10 s later"
  wait "$PROGRAM_PID" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "SIG$1: exit status 0"
  else
    fail "SIG$1: exit status $status"
  fi
}

"$program" &
PROGRAM_PID=$!
if [ -n "$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1)" ]; then
  ends_with_status_0 TERM
else
  fail "no selector window"
  kill "$PROGRAM_PID"
fi

for case in "INT conformal" "TERM circular"; do
  read -r signal configuration <<<"$case"
  if open_console "$program" "$configuration"; then
    sleep 1
    ends_with_status_0 "$signal"
  else
    kill "$PROGRAM_PID" 2>/dev/null
  fi
done

echo "$failures failures"
[ "$failures" -eq 0 ]
