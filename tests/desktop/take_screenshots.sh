#!/usr/bin/env bash
# take_screenshots.sh PROGRAM [OUTPUT_DIR]
# Screenshots of the three consoles at 1920x1080, each about two seconds after it opened, written as
# console-conformal.png, console-circular.png and console-illumination.png into OUTPUT_DIR (default docs/
# of the source tree). Runs in its own Xvfb screen unless it already runs in one.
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
exit $status
