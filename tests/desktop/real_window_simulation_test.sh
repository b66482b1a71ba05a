#!/usr/bin/env bash
# real_window_simulation_test.sh PROGRAM WORK_DIR
# The conformal console under Xvfb with "&Simul." clicked on: after about 200 ticks the screenshot shows
# the three targets as tall yellow bars (the moving one, the fixed one at display beam 180 and the fading
# one at 120) over the low floor elsewhere. Then, with the simulation off again, a click on "In&terp."
# raises the whole sector by the interpolated curve's offset. Exit 77 when the X tools are missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"
run_in_xvfb "$0" "$@"

program=$(realpath "$1")
work=$2
mkdir -p "$work"

# click_control TWIPS_X TWIPS_Y: a click at that point of the console's layout.
click_at() {
  # shellcheck disable=SC2086
  xdotool mousemove $(twips_to_screen 12030 8655 "$1" "$2") click 1
}

# bar_height SHOT BEAM: the yellow pixels of that display beam's column, from the bars' bottom up.
bar_height() {
  local top bottom
  read -r x top < <(twips_to_screen 12030 8655 $((692 + 365 * $2 / 10)) 1000)
  read -r _ bottom < <(twips_to_screen 12030 8655 $((692 + 365 * $2 / 10)) 4800)
  convert "$1" -crop "1x$((bottom - top))+$x+$top" +repage txt:- |
    grep -ci '#FFFF00'
}

# mean_bar_height SHOT FIRST LAST: the mean bar height over those display beams.
mean_bar_height() {
  local sum=0 n=0
  for ((b = $2; b <= $3; b++)); do
    sum=$((sum + $(bar_height "$1" "$b")))
    n=$((n + 1))
  done
  echo $((sum / n))
}

if open_console "$program" conformal; then
  sleep 2
  # "&Simul.": Check4 at 240,1440 (1215 x 615) in Frame1 at 600,5640.
  click_at $((600 + 240 + 600)) $((5640 + 1440 + 300))
  sleep 12
  import -window root "$work/simulation.png"
  floor=$(mean_bar_height "$work/simulation.png" 150 170)
  fixed=$(bar_height "$work/simulation.png" 180)
  fading=$(bar_height "$work/simulation.png" 120)
  moving=0
  for ((b = 100; b <= 112; b++)); do
    h=$(bar_height "$work/simulation.png" $b)
    [ "$h" -gt "$moving" ] && moving=$h
  done
  for ((b = 126; b <= 140; b++)); do
    h=$(bar_height "$work/simulation.png" $b)
    [ "$h" -gt "$moving" ] && moving=$h
  done
  echo "simulation: floor $floor px, fixed target $fixed, fading target $fading, moving target $moving"
  [ "$floor" -lt 20 ] || fail "the floor between the targets is $floor px high"
  for target in fixed fading moving; do
    [ "${!target}" -gt $((floor + 40)) ] || fail "no tall bar at the $target target (${!target} px)"
  done

  click_at $((600 + 240 + 600)) $((5640 + 1440 + 300))
  sleep 2
  import -window root "$work/noise.png"
  plain=$(mean_bar_height "$work/noise.png" 100 188)
  # "In&terp.": Check2 at 6360,1440 (1215 x 615) in Frame1.
  click_at $((600 + 6360 + 600)) $((5640 + 1440 + 300))
  sleep 2
  import -window root "$work/interpolation.png"
  curve=$(mean_bar_height "$work/interpolation.png" 100 188)
  echo "noise: mean bar $plain px; interpolated: mean bar $curve px"
  # The curve stands 0.3 level units (450 twips) above the plain levels.
  [ "$curve" -gt $((plain + 30)) ] || fail "In&terp. did not raise the picture ($plain -> $curve px)"

  end_program || fail "the program ended with status $?"
else
  fail "could not open the conformal console"
  kill "$PROGRAM_PID" 2>/dev/null
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
