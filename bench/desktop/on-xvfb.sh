#!/usr/bin/env bash
# on-xvfb.sh WIDTHxHEIGHT COMMAND...: runs the command on a screen of its own, an Xvfb of that size on a
# free display that Xvfb picks (-displayfd), and ends that Xvfb afterwards. Xvfb renders in software.
set -euo pipefail
size=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" "$@"
