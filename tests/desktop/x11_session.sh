# shellcheck shell=bash
# Shell functions for driving the real program on an X display (Xvfb), sourced by the real-window test and
# the screenshot script. The selector's and the console's layout extents and the selector labels' places
# are written here from the layout on purpose: the scripts find the controls as a person would, by looking.

# fail WHAT: reports one failed check; a test ends with "$failures failures" and its status.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the calling script again inside its own Xvfb screen of 1920x1080 (or VORNAL_XVFB_SCREEN, WIDTHxHEIGHT),
# unless it already runs in one. The server picks a free display itself (-displayfd: the machine is shared)
# and is ended by its own pid.
run_in_xvfb() {
  if [ -n "${VORNAL_IN_XVFB:-}" ]; then return 0; fi
  for tool in Xvfb xdotool import python3; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (Debian xvfb xdotool imagemagick python3)"
      exit 77
    fi
  done
  local dir number="" server status=0
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "${VORNAL_XVFB_SCREEN:-1920x1080}x24" -nolisten tcp -noreset 3>"$dir/display" 2>/dev/null &
  server=$!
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
  DISPLAY=":$number" VORNAL_IN_XVFB=1 "$@" || status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  exit $status
}

# The selector's label of each configuration: its top in twips (all three start at x 120 and are 300 high).
selector_label_top() {
  case $1 in
    circular) echo 2160 ;;
    illumination) echo 2880 ;;
    conformal) echo 3600 ;;
  esac
}

window_caption() {
  case $1 in
    conformal) echo "PROGETTO VORNAL PER BASE CONFORME " ;;
    circular) echo "PROGETTO VORNAL PER BASE CIRCOLARE " ;;
    illumination) echo "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE " ;;
  esac
}

# window_geometry WINDOW: sets X Y WIDTH HEIGHT of the window's client area on the screen.
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

# twips_to_screen EXTENT_W EXTENT_H TWIPS_X TWIPS_Y: the screen pixel of a point of a window's layout,
# scaled uniformly to fill the window (geometry from window_geometry) and centred in it.
twips_to_screen() {
  awk -v ew="$1" -v eh="$2" -v tx="$3" -v ty="$4" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / (ew / 15); if (h / (eh / 15) < s) s = h / (eh / 15)
    ox = x + (w - ew / 15 * s) / 2; oy = y + (h - eh / 15 * s) / 2
    printf "%d %d\n", ox + tx * s / 15 + 0.5, oy + ty * s / 15 + 0.5 }'
}

# close_window WINDOW: asks the window to close, as a window manager's close button does.
close_window() {
  PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" python3 -c \
    'import os, sys, x11session; x11session.send_close_request(os.environ["DISPLAY"], int(sys.argv[1]))' "$1"
}

# open_console PROGRAM CONFIGURATION: starts the program, clicks the configuration's label on the selector
# and waits for the console. Sets PROGRAM_PID and CONSOLE_WINDOW; returns 1 when something does not appear.
open_console() {
  "$1" &
  PROGRAM_PID=$!
  local selector
  selector=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" | head -n 1)
  if [ -z "$selector" ]; then
    echo "FAIL: no selector window"
    return 1
  fi
  sleep 0.5
  window_geometry "$selector"
  local at
  at=$(twips_to_screen 11880 8592 520 $(($(selector_label_top "$2") + 150)))
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
  local caption
  caption=$(window_caption "$2")
  CONSOLE_WINDOW=$(timeout 30 xdotool search --sync --onlyvisible --name "^${caption}\$" | head -n 1)
  if [ -z "$CONSOLE_WINDOW" ]; then
    echo "FAIL: no window titled \"$caption\" after clicking its label"
    return 1
  fi
  window_geometry "$CONSOLE_WINDOW"
}

# end_program: closes the console and waits for the program; returns its exit status.
end_program() {
  close_window "$CONSOLE_WINDOW"
  local status=0
  wait "$PROGRAM_PID" || status=$?
  return $status
}
