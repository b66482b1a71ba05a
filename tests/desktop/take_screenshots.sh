#!/usr/bin/env bash
# take_screenshots.sh PROGRAM [OUTPUT_DIR]
# Screenshots of the three consoles at 1920x1080, each about two seconds after it opened, written as
# console-conformal.png, console-circular.png and console-illumination.png into OUTPUT_DIR (default docs/
# of the source tree), and history-conformal.png: the conformal console on the left half of the screen with
# its simulated targets on (Alt+S), its history's window (F2) on the right half after 45 s of their tracks.
# Runs in its own Xvfb screen unless it already runs in one.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"
run_in_xvfb "$0" "$@"

program=$(realpath "$1")
out=${2:-$(cd "$here/../.." && pwd)/docs}
mkdir -p "$out"
status=0
for configuration in conformal circular illumination; do
  if ! open_console "$program" "$configuration"; then
    kill "$PROGRAM_PID" 2>/dev/null
    status=1
    continue
  fi
  sleep 2.5
  import -window root "$out/console-$configuration.png"
  echo "$out/console-$configuration.png"
  end_program || status=1
done
if open_console "$program" conformal; then
  sleep 2
  xdotool windowfocus --sync "$CONSOLE_WINDOW"
  xdotool key alt+s
  xdotool windowsize --sync "$CONSOLE_WINDOW" 960 1080
  xdotool key F2
  history=$(timeout 20 xdotool search --sync --onlyvisible --name "^Storia dei rilevamenti - BASE CONFORME\$" |
    head -n 1)
  if [ -n "$history" ]; then
    xdotool windowsize --sync "$history" 960 1080 windowmove --sync "$history" 960 0
    sleep 45
    import -window root "$out/history-conformal.png"
    echo "$out/history-conformal.png"
  else
    echo "FAIL: F2 showed no history window"
    status=1
  fi
  end_program || status=1
else
  kill "$PROGRAM_PID" 2>/dev/null
  status=1
fi
exit $status
