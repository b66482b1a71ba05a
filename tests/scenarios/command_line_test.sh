#!/usr/bin/env bash
# command_line_test.sh RUNNER WORK_DIR
# What vornal-script's command line does beyond playing files: the progress bar of a long command on a
# terminal (a pseudo-terminal from util-linux script) and never in a pipe, --max-ticks, wrong options and the
# exit statuses --help explains.
set -uo pipefail
runner=$(realpath "$1")
work=$2
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect_exit STATUS WORDS COMMAND...: the command ends with STATUS and says WORDS on standard error.
expect_exit() {
  local want=$1 words=$2
  shift 2
  local status=0
  "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ "$status" -eq "$want" ] || fail "$* exited $status, wanted $want: $(cat "$work/err.txt")"
  [ -z "$words" ] || grep -qF -- "$words" "$work/err.txt" "$work/out.txt" || fail "$* does not say '$words': $(cat "$work/err.txt")"
}

# A command of many seconds, stopped after three.
printf 'open circular\nmaxticks 1000000\ntick 1000000\n' >"$work/long.vs"

if command -v script >/dev/null; then
  script -qec "timeout -s INT 3 '$runner' '$work/long.vs'" /dev/null </dev/null >"$work/terminal.txt" 2>&1
  if grep -qE 'tick \[#*-*\] [0-9 ]+ / 1 000 000  [0-9 ]+ ticks/s  [0-9:d ]+ left' "$work/terminal.txt"; then
    echo "terminal: $(tr '\r' '\n' <"$work/terminal.txt" | grep -a 'ticks/s' | tail -n 1 | sed 's/\x1b\[K//')"
  else
    fail "no progress bar on a terminal: $(cat -v "$work/terminal.txt" | head -c 400)"
  fi
else
  echo "SKIP: the terminal check needs util-linux script"
fi

timeout -s INT 3 "$runner" "$work/long.vs" 2>"$work/pipe.txt" | cat >/dev/null
[ -s "$work/pipe.txt" ] && fail "progress written into a pipe: $(cat -v "$work/pipe.txt" | head -c 400)"

printf 'open conformal\ntick 4\n' >"$work/four.vs"
expect_exit 4 "four.vs:2: tick 4 would pass the file's limit of 3 timer ticks" "$runner" --max-ticks 3 "$work/four.vs"
expect_exit 4 "raise it with --max-ticks N or with a line maxticks N" "$runner" --max-ticks=3 "$work/four.vs"
expect_exit 0 "" "$runner" --max-ticks 4 "$work/four.vs"
expect_exit 2 "--max-ticks: x is not a whole number of ticks" "$runner" --max-ticks x "$work/four.vs"
expect_exit 2 "--max-ticks needs a number of ticks" "$runner" "$work/four.vs" --max-ticks
expect_exit 2 "unknown option --max-tick" "$runner" --max-tick 3 "$work/four.vs"
expect_exit 3 "missing.vs: cannot open: No such file or directory" "$runner" "$work/four.vs" "$work/missing.vs"
# A file after -- is a file, whatever its name.
cp "$work/four.vs" "$work/--four.vs"
expect_exit 0 "" env -C "$work" "$runner" -- --four.vs
expect_exit 0 "4  a line would pass the file's tick limit" "$runner" --help
for status in 0 1 2 3 4; do
  grep -qE "^  $status  " "$work/out.txt" || fail "--help does not explain exit status $status"
done

echo "$failures failures"
[ "$failures" -eq 0 ]
