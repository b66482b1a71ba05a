#!/usr/bin/env bash
# signal_exit_test.sh PROGRAM WORK_DIR
# The real program in its own Xvfb screen (a free display from -displayfd) is asked to end by a signal, as a
# desktop session or a test harness asks it: SIGTERM and SIGINT while it is still starting, SIGTERM at the
# selector, SIGINT, SIGTERM, SIGHUP and SIGQUIT with a console open. Each time its windows close and it exits
# with status 0, at once, leaving no file behind. With the display server stopped (a stuck toolkit), a
# SIGTERM still ends it within its deadline, and a second one at once, its recording cut at a whole line.
# Exit 77 when Xvfb or xdotool are missing.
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
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill -CONT "$xvfb_pid" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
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
  if ! timeout 10 tail --pid="$PROGRAM_PID" -f /dev/null; then
    fail "SIG$1: still running 10 s later"
    kill -KILL "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
    return
  fi
  wait "$PROGRAM_PID" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "SIG$1: exit status 0"
  else
    fail "SIG$1: exit status $status"
  fi
}

# threads_of PID: sets THREADS to the number of the process's threads (0 once it has gone), with builtins
# only, so that a loop of it can follow the first milliseconds of a start.
threads_of() {
  THREADS=0
  local key value
  while read -r key value; do
    if [ "$key" = Threads: ]; then
      THREADS=$value
      return
    fi
  done 2>/dev/null </proc/"$1"/status
}

# Early signals: sent as soon as the program's second thread exists, which the toolkit makes while it
# connects to the display, well before the selector shows; several times, as the moment varies.
for signal in TERM INT; do
  for attempt in 1 2 3 4 5; do
    "$program" &
    PROGRAM_PID=$!
    deadline=$((SECONDS + 20))
    threads_of "$PROGRAM_PID"
    while [ "$THREADS" -lt 2 ] && [ -d /proc/"$PROGRAM_PID" ] && [ "$SECONDS" -lt "$deadline" ]; do
      threads_of "$PROGRAM_PID"
    done
    if [ "$THREADS" -lt 2 ]; then
      fail "early SIG$signal, attempt $attempt: the program never started a second thread"
      kill -KILL "$PROGRAM_PID" 2>/dev/null
      wait "$PROGRAM_PID"
      continue
    fi
    echo -n "early (attempt $attempt) "
    ends_with_status_0 "$signal"
  done
done

"$program" &
PROGRAM_PID=$!
if [ -n "$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1)" ]; then
  ends_with_status_0 TERM
else
  fail "no selector window"
  kill "$PROGRAM_PID"
fi

# With a console open, the state dump is being replaced after every event: the signal must not leave a
# temporary file of it behind.
dumps="$work/dumps"
for case in "INT conformal" "TERM circular" "HUP illumination" "QUIT conformal"; do
  read -r signal configuration <<<"$case"
  rm -rf "$dumps"
  mkdir -p "$dumps"
  export VORNAL_STATE_DUMP="$dumps/state"
  if open_console "$program" "$configuration"; then
    sleep 1
    ends_with_status_0 "$signal"
    left=$(ls -A "$dumps")
    [ "$left" = state ] || fail "SIG$signal with the $configuration console: the dump folder holds: $left"
  else
    kill "$PROGRAM_PID" 2>/dev/null
  fi
  unset VORNAL_STATE_DUMP
done

# Without a session bus the bus library would start one (dbus-launch), forking the multi-threaded program:
# a dbus-launch of the test's own, first on PATH, tells whether it was ever run.
mkdir -p "$work/bin"
printf '#!/bin/sh\ntouch "%s"\nexit 1\n' "$work/bus-started" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
rm -f "$work/bus-started"
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR PATH="$work/bin:$PATH" "$program" 2>"$work/bus.err" &
PROGRAM_PID=$!
if [ -n "$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1)" ]; then
  sleep 1
  ends_with_status_0 TERM
  [ -e "$work/bus-started" ] && fail "without a session bus, the program had one started (dbus-launch ran)"
  grep -q '^vornal: no session bus ' "$work/bus.err" || fail "without a session bus, nothing said: $(cat "$work/bus.err")"
  echo "no session bus: none started, said in one line"
else
  fail "without a session bus: no selector window"
  kill "$PROGRAM_PID" 2>/dev/null
fi

# Standard error closed at the start: what the toolkit writes there must not reach the signals' socket and
# end the program; it runs until it is asked to end.
"$program" 2>&- &
PROGRAM_PID=$!
if [ -n "$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1)" ]; then
  sleep 6
  if kill -0 "$PROGRAM_PID" 2>/dev/null; then
    echo -n "standard error closed: still running 6 s on; "
    ends_with_status_0 TERM
  else
    status=0
    wait "$PROGRAM_PID" || status=$?
    fail "standard error closed: the program ended by itself, status $status"
  fi
else
  fail "standard error closed: no selector window"
  kill "$PROGRAM_PID" 2>/dev/null
fi

# A display server that stops answering leaves the toolkit waiting on it, in the event loop or in its
# teardown: the program still ends, within its 5 s deadline after one SIGTERM, at once after a second, with
# status 0 if the session closed first, 128 + 15 if it was cut short; either way its recording holds whole
# lines only.
recording="$work/stuck.vs"
printf '#!/bin/sh\nexec "%s" --record "%s" --overwrite\n' "$program" "$recording" >"$work/record.sh"
chmod +x "$work/record.sh"
for case in "1 8" "2 3"; do
  read -r signals within <<<"$case"
  rm -f "$recording"
  if ! open_console "$work/record.sh" circular; then
    kill "$PROGRAM_PID" 2>/dev/null
    continue
  fi
  sleep 1
  kill -STOP "$xvfb_pid"
  sleep 0.5
  started=$SECONDS
  for _ in $(seq "$signals"); do
    kill -TERM "$PROGRAM_PID"
    sleep 1
  done
  if timeout $((within + 5)) tail --pid="$PROGRAM_PID" -f /dev/null; then
    status=0
    wait "$PROGRAM_PID" || status=$?
    took=$((SECONDS - started))
    if [ "$took" -gt "$within" ] || { [ "$status" -ne 0 ] && [ "$status" -ne 143 ]; }; then
      fail "stuck display, $signals SIGTERM: status $status after $took s (at most $within s, status 0 or 143)"
    else
      echo "stuck display, $signals SIGTERM: status $status after $took s"
    fi
    if [ -s "$recording" ] && [ "$(tail -c 1 "$recording" | od -An -c | tr -d ' ')" != '\n' ]; then
      fail "stuck display, $signals SIGTERM: the recording ends inside a line"
    fi
    grep -q '^open circular$' "$recording" || fail "stuck display, $signals SIGTERM: the recording lost its lines"
  else
    fail "stuck display, $signals SIGTERM: still running $((within + 5)) s later"
    kill -KILL "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
  fi
  kill -CONT "$xvfb_pid"
done

# At the selector the event loop still closes without the server, and the toolkit's teardown is what waits
# on it: the teardown's deadline ends the program with the session's status, 0.
"$program" &
PROGRAM_PID=$!
if [ -n "$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1)" ]; then
  kill -STOP "$xvfb_pid"
  sleep 0.5
  started=$SECONDS
  kill -TERM "$PROGRAM_PID"
  if timeout 13 tail --pid="$PROGRAM_PID" -f /dev/null; then
    status=0
    wait "$PROGRAM_PID" || status=$?
    took=$((SECONDS - started))
    if [ "$took" -gt 8 ] || { [ "$status" -ne 0 ] && [ "$status" -ne 143 ]; }; then
      fail "stuck display at the selector: status $status after $took s (at most 8 s, status 0 or 143)"
    else
      echo "stuck display at the selector: status $status after $took s"
    fi
  else
    fail "stuck display at the selector: still running 13 s later"
    kill -KILL "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null
  fi
  kill -CONT "$xvfb_pid"
else
  fail "stuck display at the selector: no selector window"
  kill "$PROGRAM_PID" 2>/dev/null
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
