#!/usr/bin/env bash
# run_script_test.sh SOURCE_DIR
# scripts/run as a user meets it from a folder of their own: it asks scripts/setup for what running needs
# only (--run), and starts the program in the caller's folder with the arguments as given, so that a
# relative --record or --replay path is the caller's. Played on a copy of the script in a scratch checkout
# whose setup and program are stand-ins that write down how they were called.
set -uo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

checkout="$work/a checkout"
mkdir -p "$checkout/scripts" "$checkout/build/run/desktop" "$work/caller's folder"
cp "$source_dir/scripts/run" "$checkout/scripts/run"
printf '#!/bin/sh\necho "$@" >"%s"\n' "$work/setup-args" >"$checkout/scripts/setup"
printf '#!/bin/sh\npwd >"%s"\nprintf "%%s\\n" "$@" >"%s"\n' "$work/program-folder" "$work/program-args" \
  >"$checkout/build/run/desktop/vornal"
chmod +x "$checkout/scripts/setup" "$checkout/build/run/desktop/vornal"

cd "$work/caller's folder" || exit 1
"../a checkout/scripts/run" --record "drill one.vs" --seed 7 || fail "scripts/run: status $?"
[ "$(cat "$work/setup-args" 2>/dev/null)" = --run ] ||
  fail "scripts/setup was asked for '$(cat "$work/setup-args" 2>/dev/null)', not --run"
[ "$(cat "$work/program-folder" 2>/dev/null)" = "$work/caller's folder" ] ||
  fail "the program ran in '$(cat "$work/program-folder" 2>/dev/null)', not in the caller's folder"
[ "$(cat "$work/program-args" 2>/dev/null)" = $'--record\ndrill one.vs\n--seed\n7' ] ||
  fail "the program was given: $(cat "$work/program-args" 2>/dev/null)"

echo "$failures failures"
[ "$failures" -eq 0 ]
