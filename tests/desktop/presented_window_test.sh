#!/usr/bin/env bash
# presented_window_test.sh TEST WIDTHxHEIGHT: runs the test program on an Xvfb of that size, with the X
# server's shared memory, on a display Xvfb picks. Exit 77 (skipped) without Xvfb.
set -uo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed (Debian xvfb)"; exit 77; }
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp 3>"$dir/display" 2>/dev/null &
server=$!
number=""
for _ in $(seq 100); do
  number=$(head -n 1 "$dir/display" 2>/dev/null)
  [ -n "$number" ] && break
  sleep 0.1
done
rm -rf "$dir"
if [ -z "$number" ]; then
  kill "$server" 2>/dev/null
  echo "FAIL: Xvfb gave no display"
  exit 1
fi
status=0
env -u QT_XCB_NO_MITSHM QT_QPA_PLATFORM=xcb DISPLAY=":$number" "$1" || status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
