#!/usr/bin/env bash
# real_window_test.sh PROGRAM SCREENSHOT_CHECK WORK_DIR
# The real program in a real X server (Xvfb, 1920x1080), driven as a person drives it: a click on
# "BASE CONFORME" opens the conformal console; its beam display is read back from screenshots; a click on
# the display and Ctrl+Right move the pointing; closing the window ends the program with status 0. Then
# the screenshot script runs for all three consoles and each screenshot is checked the same way.
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick are missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"
run_in_xvfb "$0" "$@"

program=$(realpath "$1")
check=$(realpath "$2")
work=$3
mkdir -p "$work"

# shot NAME CONFIGURATION POINTED: a screenshot of the console, checked for that pointed beam.
shot() {
  import -window root "$work/$1.png"
  echo "== $1"
  "$check" "$work/$1.png" "$2" "$X" "$Y" "$WIDTH" "$HEIGHT" "$3" || fail "$1: the display is not as expected"
}

if open_console "$program" conformal; then
  name=$(xdotool getwindowname "$CONSOLE_WINDOW")
  [ "$name" = "PROGETTO VORNAL PER BASE CONFORME " ] || fail "window title \"$name\""
  # Top-level windows only (no window manager reparents them): the display's X window is the console's child.
  visible=$(xdotool search --maxdepth 1 --onlyvisible --pid "$PROGRAM_PID" | wc -l)
  [ "$visible" -eq 1 ] || fail "$visible windows visible; the selector should have closed"
  if [ "$WIDTH" -ne 1920 ] || [ "$HEIGHT" -ne 1080 ]; then
    fail "console is ${WIDTH}x${HEIGHT}, not the whole screen"
  fi

  # After the first second the start-up parameters point the console at display beam 144.
  sleep 2
  shot conformal-start conformal 144

  # A click on the display's column of beam 120 points there.
  # shellcheck disable=SC2046
  xdotool mousemove $(twips_to_screen 12030 8655 $((692 + 365 * 120 / 10)) 3000) click 1
  sleep 0.5
  shot conformal-click conformal 120

  # Ctrl+Right on the pointing scroll bar, which has the focus since start-up, steps 20 beams.
  xdotool windowfocus --sync "$CONSOLE_WINDOW"
  sleep 0.2
  xdotool key --clearmodifiers ctrl+Right
  sleep 0.5
  shot conformal-ctrl-right conformal 140

  end_program || fail "the program ended with status $?"
else
  fail "could not open the conformal console"
  kill "$PROGRAM_PID" 2>/dev/null
fi

# The README's screenshots, taken by their own script, checked too.
if "$here/take_screenshots.sh" "$program" "$work/screens"; then
  # Each console filled the screen, as checked above for the conformal one.
  for configuration in conformal circular illumination; do
    echo "== screenshot of the $configuration console"
    "$check" "$work/screens/console-$configuration.png" "$configuration" 0 0 1920 1080 144 ||
      fail "screenshot of the $configuration console"
  done
else
  fail "take_screenshots.sh"
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
