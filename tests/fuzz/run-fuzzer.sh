#!/usr/bin/env bash
# run-fuzzer.sh [SECONDS] [fresh]
# Builds the scenario runner's fuzz target and runs it on one core for SECONDS (default 600) with the
# language's dictionary. Its corpus is seeded from the scenario files and a short seed for each command; with
# "fresh" it starts from an empty corpus of its own instead. Any crash, hang (over 10 s on one input) or
# sanitizer report, undefined behaviour included (the fuzz preset does not recover from one), ends it
# non-zero, with the input that did it in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-600}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
if [ "${2:-}" = fresh ]; then
  corpus=build/fuzz/corpus-fresh
  rm -rf "$corpus"
  mkdir -p "$corpus"
else
  corpus=build/fuzz/corpus
  mkdir -p "$corpus"
  cp tests/scenarios/*.vs tests/scenarios/errors/*.vs tests/fuzz/seeds/*.vs "$corpus"/
fi
exec build/fuzz/tests/fuzz/vornal_script_fuzzer "$corpus" -dict=tests/fuzz/script.dict -max_total_time="$seconds" \
  -timeout=10 -max_len=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/
