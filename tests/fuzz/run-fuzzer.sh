#!/usr/bin/env bash
# run-fuzzer.sh [SECONDS] [fresh]
# Builds the fuzz targets and runs each on one core with the language's dictionary, SECONDS in all (default
# 600), half each: the scenario runner's, then the replay's (each input played by the runner and by the
# window's replay steps, which must reach the same state). Each corpus is seeded from the scenario files and
# a short seed for each command; with "fresh" each starts from an empty corpus of its own instead. Any
# crash, hang (over 10 s on one input), divergence or sanitizer report, undefined behaviour included (the
# fuzz preset does not recover from one), ends it non-zero, with the input that did it in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-600}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in script replay; do
  if [ "${2:-}" = fresh ]; then
    corpus=build/fuzz/corpus-$target-fresh
    rm -rf "$corpus"
    mkdir -p "$corpus"
  else
    corpus=build/fuzz/corpus-$target
    mkdir -p "$corpus"
    cp tests/scenarios/*.vs tests/scenarios/errors/*.vs tests/fuzz/seeds/*.vs "$corpus"/
  fi
  build/fuzz/tests/fuzz/vornal_${target}_fuzzer "$corpus" -dict=tests/fuzz/script.dict \
    -max_total_time="$(((seconds + 1) / 2))" -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/$target-
done
