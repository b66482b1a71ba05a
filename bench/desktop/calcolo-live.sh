#!/usr/bin/env bash
# calcolo-live.sh TOOLS_DIR CONSOLE [SECONDS]: the time calcolo takes a tick in the running program. Runs
# TOOLS_DIR/vornal-pacing (idle, the floor beside it) on the current display under perf, sampling the
# window's thread every 50 us of its CPU time with frame-pointer call chains, and counts the samples whose
# chain passes through calcolo: samples x 50 us / ticks of the sampled span. The tools are to come from the
# frame-pointers preset (build/frame-pointers/bench/desktop): without frame pointers a sample taken in one
# of calcolo's callees has no whole chain, and calcolo is not charged for it. So the samples taken in the
# callees calcolo runs (simulazione, interpolazione) are checked to chain up to calcolo: when fewer than
# three in four do, the figure would undercount, and nothing is printed but why (exit 1). Without frame
# pointers next to none chain; with them 77 to 91 in a hundred did, on a loaded machine. Prints the figure,
# the share of chained samples, and the program's CPU a tick.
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
  # A sample is its header line (the time) and then its chain, the leaf first.
  function settle() {
    if (!seen) return
    if (inCalcolo) calcolo++
    if (inCallee) { callee++; if (inCalcolo) chained++ }
  }
  /^ *[0-9]+\.[0-9]+:/ {
    settle()
    if (!seen) first = $1 + 0
    seen = 1; last = $1 + 0; samples++; inCalcolo = 0; inCallee = 0; next
  }
  /_ZN6vornal7calcoloERNS_7ConsoleE/ { inCalcolo = 1 }
  /_ZN6vornal11simulazioneERNS_7ConsoleE|_ZN6vornal14interpolazioneERNS_7ConsoleE/ { inCallee = 1 }
  END {
    settle()
    ticks = (last - first) * 1000 / tick_ms
    if (ticks <= 0) { print "no samples"; exit 1 }
    if (callee == 0 || chained < 0.75 * callee) {
      printf "the call chains are broken: %d of %d samples in calcolo'"'"'s callees chain up to it; build the tools with frame pointers (the frame-pointers preset)\n", chained, callee
      exit 1
    }
    # Samples perf lost (its buffer full on a loaded machine) are taken to fall as the others do.
    printf "calcolo %.1f us a tick in the running program (%d of %d samples, %d more lost, %.0f ticks; %d of %d samples in its callees chained to it)\n",
      calcolo * period / ticks * (samples + lost) / samples, calcolo, samples, lost, ticks, chained, callee
  }'
grep -E "^cpu per tick " "$work/pacing.txt" || true
