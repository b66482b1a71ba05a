#!/usr/bin/env bash
# calcolo-live.sh TOOLS_DIR CONSOLE [SECONDS]: the time calcolo takes a tick in the running program. Runs
# TOOLS_DIR/vornal-pacing (idle, the floor beside it) on the current display under perf, sampling the
# window's thread every 50 us of its CPU time with frame-pointer call chains, and counts the samples whose
# chain passes through calcolo: samples x 50 us / ticks of the sampled span. Build the tools with
# -fno-omit-frame-pointer for the chains to be whole. Prints the figure, and the program's CPU a tick.
set -euo pipefail
tools=$(realpath -e -- "$1")
console=$2
seconds=${3:-30}
period_us=50
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
perf record -q -o "$work/perf.data" -e task-clock -c "${period_us}000" --call-graph fp --no-inherit -m 2048 \
  -D 4000 -- "$tools/vornal-pacing" --seconds "$seconds" --console "$console" >"$work/pacing.txt" 2>&1 || true
lost=$(perf report -i "$work/perf.data" --stdio --sort dso 2>/dev/null | awk '/Total Lost Samples/ {n = $NF} END {print n + 0}')
perf script -i "$work/perf.data" -F time,ip,sym --no-demangle 2>/dev/null | awk -v period="$period_us" \
  -v lost="$lost" -v tick_ms="$(awk 'BEGIN {print 800 / 14000 * 1000}')" '
  /^ *[0-9]+\.[0-9]+:/ { if (!seen) first = $1 + 0; seen = 1; last = $1 + 0; samples++; inside = 0; next }
  /_ZN6vornal7calcoloERNS_7ConsoleE/ { if (!inside) calcolo++; inside = 1 }
  END {
    ticks = (last - first) * 1000 / tick_ms
    if (ticks <= 0) { print "no samples"; exit 1 }
    # Samples perf lost (its buffer full on a loaded machine) are taken to fall as the others do.
    printf "calcolo %.1f us a tick in the running program (%d of %d samples, %d more lost, %.0f ticks)\n",
      calcolo * period / ticks * (samples + lost) / samples, calcolo, samples, lost, ticks
  }'
grep -E "^cpu per tick " "$work/pacing.txt" || true
