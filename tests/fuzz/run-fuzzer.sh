#!/usr/bin/env bash
# Builds the scenario runner's fuzz target and runs it for SECONDS (default 600), its corpus seeded from
# the scenario files. Any crash, hang (over 10 s on one input) or sanitizer report ends it non-zero.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-600}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
corpus=build/fuzz/corpus
mkdir -p "$corpus"
cp tests/scenarios/*.vs tests/scenarios/errors/*.vs "$corpus"/
exec build/fuzz/tests/fuzz/vornal_script_fuzzer "$corpus" -max_total_time="$seconds" -timeout=10 \
  -max_len=4096 -print_final_stats=1 -artifact_prefix=build/fuzz/
