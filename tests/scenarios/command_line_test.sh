#!/usr/bin/env bash
# command_line_test.sh RUNNER WORK_DIR
# What vornal-script's command line does beyond playing files: the progress bar of a long command on a
# terminal (a pseudo-terminal from util-linux script), sized to it, and never in a pipe, --max-ticks, the
# options in GNU's way, the help and the exit statuses it explains, output that cannot be written, input
# without a line end and file names that a terminal would act on.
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

# The width of the terminal, and its new width when it changes while the bar is shown: never a line wider.
if command -v script >/dev/null && command -v stty >/dev/null; then
  script -qec "stty cols 100; (sleep 1.6; stty cols 40 </dev/tty) & timeout --foreground -s INT 3 '$runner' '$work/long.vs'" \
    /dev/null </dev/null >"$work/resized.txt" 2>&1
  widths=$(tr '\r' '\n' <"$work/resized.txt" | sed 's/\x1b\[K//g' | grep -a 'ticks/s\|/ 1 000 000' | awk '{ print length($0) }' | uniq | tr '\n' ' ')
  [ "$widths" = "99 39 " ] || fail "the bar on a terminal of 100, then 40 columns is not 99, then 39 wide: $widths"
fi

timeout -s INT 3 "$runner" "$work/long.vs" 2>"$work/pipe.txt" | cat >/dev/null
[ -s "$work/pipe.txt" ] && fail "progress written into a pipe: $(cat -v "$work/pipe.txt" | head -c 400)"

printf 'open conformal\ntick 4\n' >"$work/four.vs"
expect_exit 4 "four.vs:2: tick 4 would pass the file's limit of 3 timer ticks" "$runner" --max-ticks 3 "$work/four.vs"
expect_exit 4 "raise it with --max-ticks N" "$runner" --max-ticks=3 "$work/four.vs"
expect_exit 0 "" "$runner" --max-ticks 4 "$work/four.vs"
expect_exit 2 "--max-ticks: x is not a whole number of ticks" "$runner" --max-ticks x "$work/four.vs"
expect_exit 2 "option '--max-ticks' requires an argument" "$runner" "$work/four.vs" --max-ticks
# Options in GNU's way: abbreviated, after the files, and GNU's words for a wrong one.
expect_exit 4 "limit of 3 timer ticks" "$runner" --max-tick 3 "$work/four.vs"
expect_exit 4 "limit of 3 timer ticks" "$runner" "$work/four.vs" --max=3
expect_exit 4 "limit of 3 timer ticks" "$runner" -m 3 "$work/four.vs"
expect_exit 2 "unrecognized option '--bogus'" "$runner" --bogus "$work/four.vs"
expect_exit 2 "invalid option -- 'x'" "$runner" -x "$work/four.vs"
expect_exit 3 "missing.vs: cannot open: No such file or directory" "$runner" "$work/four.vs" "$work/missing.vs"
# A file after -- is a file, whatever its name.
cp "$work/four.vs" "$work/--four.vs"
expect_exit 0 "" env -C "$work" "$runner" -- --four.vs
expect_exit 0 "4  a line would pass the file's tick limit" "$runner" --help
for status in 0 1 2 3 4; do
  grep -qE "^  $status  " "$work/out.txt" || fail "--help does not explain exit status $status"
done
wide=$(awk 'length($0) > 80 { print FNR ": " $0 }' "$work/out.txt")
[ -z "$wide" ] || fail "--help has lines wider than 80 columns: $wide"
expect_exit 0 "" "$runner" --vers
grep -qxE 'vornal-script \(vornal\) [0-9]+\.[0-9]+\.[0-9]+' "$work/out.txt" || fail "--version prints $(cat "$work/out.txt")"
grep -qE '^Copyright \(C\) [0-9]{4} ' "$work/out.txt" && grep -q '^License: ' "$work/out.txt" ||
  fail "--version names no copyright or licence: $(cat "$work/out.txt")"
# No file: a few lines of usage, not the whole help, written as the desktop program writes its own.
expect_exit 2 "Usage: vornal-script" "$runner"
lines=$(wc -l <"$work/err.txt")
[ "$lines" -le 5 ] || fail "vornal-script without a file prints $lines lines"

# --max-ticks is a ceiling: a file's maxticks lowers the limit under it, never raises it.
printf 'maxticks 1000000\nopen conformal\ntick 4\n' >"$work/raise.vs"
expect_exit 2 "raise.vs:1: maxticks: 1000000 is over the ceiling of 3" "$runner" --max-ticks 3 "$work/raise.vs"
printf 'maxticks 2\nopen conformal\ntick 3\n' >"$work/lower.vs"
expect_exit 4 "lower.vs:3: tick 3 would pass the file's limit of 2 timer ticks" "$runner" --max-ticks 3 "$work/lower.vs"

# Output that cannot be written is an error, whatever writes it.
printf 'open conformal\nprint windows\n' >"$work/print.vs"
for args in "$work/print.vs" --help --version; do
  status=0
  "$runner" $args >/dev/full 2>"$work/err.txt" || status=$?
  [ "$status" -eq 2 ] || fail "vornal-script $args >/dev/full exited $status, wanted 2"
  grep -qF "cannot write standard output: No space left on device" "$work/err.txt" ||
    fail "vornal-script $args >/dev/full does not say so: $(cat "$work/err.txt")"
done

# Input without a line end is read only to the line bound, whatever its source: a device, a pipe that never
# ends, a file of one 40 MB line; memory stays bounded (the peak is measured beside a small file's).
bound="line longer than 1048576 bytes (1 MiB)"
expect_exit 2 "/dev/zero:1: $bound" timeout 60 "$runner" /dev/zero
status=0
cat /dev/zero | timeout 60 "$runner" - 2>"$work/err.txt" || status=$?
[ "$status" -eq 2 ] && grep -qF -- "-:1: $bound" "$work/err.txt" ||
  fail "an endless pipe ended with $status: $(head -c 300 "$work/err.txt")"
{
  printf 'open conformal\nclick '
  head -c 40000000 /dev/zero | tr '\0' x
} >"$work/long-line.vs"
expect_exit 2 "long-line.vs:2: $bound" "$runner" "$work/long-line.vs"
# What one line may allocate is bounded too: a line within the bound holds at most 65536 words.
{
  printf 'draws'
  head -c 524280 /dev/zero | tr '\0' ' ' | sed 's/  / 0/g'
  printf '\nopen conformal\n'
} >"$work/many-words.vs"
expect_exit 2 "many-words.vs:1: more than 65536 words" "$runner" "$work/many-words.vs"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f %M -o "$work/small.kb" "$runner" "$work/four.vs" >/dev/null 2>&1
  small=$(tail -n 1 "$work/small.kb")
  for file in long-line many-words; do
    /usr/bin/time -f %M -o "$work/$file.kb" "$runner" "$work/$file.vs" >/dev/null 2>&1
    peak=$(tail -n 1 "$work/$file.kb")
    echo "peak memory: ${small} kB for a small file, ${peak} kB for $file.vs"
    [ "$peak" -le $((small + 16384)) ] || fail "$file.vs takes ${peak} kB at its peak, a small file ${small} kB"
  done
fi

# A file name is shown escaped: a terminal neither runs what it holds nor breaks FILE:LINE.
odd="$work/odd"$'\x1b]0;title\x07\n'"name.vs"
status=0
"$runner" "$odd" 2>"$work/err.txt" || status=$?
[ "$status" -eq 3 ] || fail "a missing file with an odd name exited $status"
grep -qF 'odd\x1b]0;title\x07\x0aname.vs: cannot open' "$work/err.txt" ||
  fail "the odd name is not escaped: $(cat -v "$work/err.txt")"

echo "$failures failures"
[ "$failures" -eq 0 ]
