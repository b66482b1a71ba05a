#!/usr/bin/env bash
# command_line_test.sh PROGRAM VERSION WORK_DIR
# The program's command line, case by case, with no display at all: the help and the version print and
# exit 0 before the toolkit starts, a wrong command line is status 2 with the usage on stderr, and a missing
# or unreachable display is one line on stderr and status 1, never the toolkit's abort.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11_session.sh
. "$here/x11_session.sh"

program=$(realpath "$1")
version=$2
work=$3
mkdir -p "$work"

# An X display number with no server behind it: neither its socket nor its lock file exists.
free_display=4000
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
  free_display=$((free_display + 1))
done
mkdir -p "$work/empty-runtime"

# check NAME STATUS STDOUT_PATTERN STDERR_PATTERN ENV... -- ARGS...: runs the program with nothing of the
# session's display in its environment but ENV, and checks its status and what it wrote (extended regular
# expressions over the whole output; "^$" for nothing).
check() {
  local name=$1 want=$2 out_pattern=$3 err_pattern=$4
  shift 4
  local env=()
  while [ "$1" != -- ]; do
    env+=("$1")
    shift
  done
  shift
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR -u XDG_SESSION_TYPE \
    "${env[@]}" timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  local out err
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  if [ "$status" -ne "$want" ]; then
    fail "$name: exit status $status, not $want (stderr: $err)"
  elif ! [[ "$out" =~ $out_pattern ]]; then
    fail "$name: standard output does not match /$out_pattern/: $out"
  elif ! [[ "$err" =~ $err_pattern ]]; then
    fail "$name: standard error does not match /$err_pattern/: $err"
  else
    echo "ok: $name"
  fi
}

help='^Usage: vornal \[OPTION\]\.\.\.'$'\n''.*-h, --help .*--version .*Exit status:'
usage='Usage: vornal \[OPTION\]\.\.\.'$'\n'"Try 'vornal --help' for more information\.$"
one_line_no_display='^vornal: no display: [^'$'\n'']*$'

check "help" 0 "$help" '^$' QT_QPA_PLATFORM=xcb -- --help
check "short help" 0 "$help" '^$' QT_QPA_PLATFORM=xcb -- -h
check "abbreviated help" 0 "$help" '^$' QT_QPA_PLATFORM=xcb -- --he
check "help with an unreachable display" 0 "$help" '^$' "DISPLAY=:$free_display" -- --help
version_text="^vornal $version"$'\n'"Copyright \\(C\\) [0-9]{4} [^"$'\n'"]+"$'\n'"License: [^"$'\n'"]+"$'\n'"This is free software: [^"$'\n'"]*"$'\n'"There is NO WARRANTY, [^"$'\n'"]*\$"
check "version" 0 "$version_text" '^$' QT_QPA_PLATFORM=xcb -- --version
check "the first option acts" 0 "$version_text" '^$' -- --version --help
check "unknown long option" 2 '^$' "unrecognized option '--bogus'"$'\n'"$usage" -- --bogus
check "unknown short option" 2 '^$' "invalid option -- 'x'"$'\n'"$usage" -- -x
check "an argument to an option that takes none" 2 '^$' "'--help' doesn't allow an argument"$'\n'"$usage" \
  -- --help=yes
check "an operand" 2 '^$' "^vornal: unexpected argument 'console'"$'\n'"$usage" -- console
# A recording's file is opened before any display: one that cannot be written is status 3 and one line.
ln -sfn "$work/victim" "$work/link.vs"
mkfifo "$work/fifo.vs" 2>/dev/null || true
check "record through a symbolic link" 3 '^$' "^vornal: --record $work/link.vs: is a symbolic link; not written\$" \
  -- --record "$work/link.vs"
check "record into a FIFO" 3 '^$' "^vornal: --record $work/fifo.vs: is a FIFO; not written\$" \
  -- --record "$work/fifo.vs"
check "record into a missing folder" 3 '^$' \
  "^vornal: --record $work/none/a.vs: its folder does not exist; not written\$" -- --record "$work/none/a.vs"
check "record with an empty name" 2 '^$' "^vornal: --record needs a file name"$'\n'"$usage" -- --record=
check "a seed that is no number" 2 '^$' \
  "^vornal: --seed '12x' is not a whole number from 0 to 9223372036854775807"$'\n'"$usage" -- --seed 12x
check "a seed past the largest" 2 '^$' "--seed '9223372036854775808' is not a whole number" \
  -- --seed 9223372036854775808
[ -e "$work/victim" ] && fail "the symbolic link's target was made"
# A file that holds something is never emptied unless the user says so, and taken only once a window can
# open: a refusal, or no display, leaves it as it was, and makes no file.
printf '# an earlier recording\nseed 4\nopen circular\n' >"$work/earlier.vs"
cp "$work/earlier.vs" "$work/earlier.copy"
check "record over a file that holds something" 3 '^$' \
  "^vornal: --record $work/earlier.vs: holds 44 bytes already; not overwritten \(give a new name, or --overwrite to empty it\)\$" \
  -- --record "$work/earlier.vs"
check "record over it, without a display" 1 '^$' "$one_line_no_display" -- --record "$work/earlier.vs" --overwrite
cmp -s "$work/earlier.vs" "$work/earlier.copy" || fail "a refused recording changed the file it named"
check "record into a new file, without a display" 1 '^$' "$one_line_no_display" -- --record "$work/new.vs"
[ -e "$work/new.vs" ] && fail "a recording with no display made its file"
check "overwrite without a recording" 2 '^$' "^vornal: --overwrite goes with --record"$'\n'"$usage" -- --overwrite
# What the program echoes is escaped as the runner escapes it, and named as the program names itself.
check "an option with a control byte" 2 '^$' "^vornal: unrecognized option '--bo\\\\x1bgus'"$'\n'"$usage" \
  -- $'--bo\x1bgus'
check "an operand with a line end" 2 '^$' "^vornal: unexpected argument 'a\\\\x0ab'"$'\n'"$usage" -- $'a\nb'
check "a record path with a control byte" 3 '^$' "^vornal: --record $work/none/\\\\x07.vs: its folder" \
  -- --record "$work/none/"$'\a'".vs"

# A replay's file is read before any display: one the window cannot play is status 4 and one line naming
# its first such line; --speed and the options a replay takes from its file are checked with the rest.
printf 'seed 2\nopen circular\ntick 3\nset state.videoGain 2\nclick Check1\n' >"$work/direct.vs"
check "replay of a line no operator can do" 4 '^$' \
  "^vornal: --replay: $work/direct.vs:4: set state.videoGain 2: the window plays an operator's session, and set is not an operator's: [^"$'\n'"]*\$" \
  -- --replay "$work/direct.vs"
printf 'click Check1\nopen circular\n' >"$work/early.vs"
check "replay of an action before open" 4 '^$' \
  "^vornal: --replay: $work/early.vs:1: click Check1: comes before open: no console is open yet\$" \
  -- --replay "$work/early.vs" --speed 2
printf 'seed 2\nopen circular\ncontact add 1 range 3 bearing 10 course 0 speed 5\ntick 3\ncontact remove 1\ncontact set 1 range 2\n' \
  >"$work/contact.vs"
check "replay of a contact moved after its removal" 4 '^$' \
  "^vornal: --replay: $work/contact.vs:6: contact set 1 range 2: contact set: contact 1 is not in the water\$" \
  -- --replay "$work/contact.vs"
check "replay of a missing file" 4 '^$' "^vornal: --replay: $work/none.vs: No such file or directory\$" \
  -- --replay "$work/none.vs"
check "replay of a folder" 4 '^$' "^vornal: --replay: $work: not a regular file\$" -- --replay "$work"
check "replay with an empty name" 2 '^$' "^vornal: --replay needs a file name"$'\n'"$usage" -- --replay=
check "a speed that is no number" 2 '^$' \
  "^vornal: --speed '4x' is not a number from 0.01 to 1000"$'\n'"$usage" -- --replay "$work/direct.vs" --speed 4x
check "a speed of nought" 2 '^$' "^vornal: --speed '0' is not a number" -- --replay "$work/direct.vs" --speed 0
check "a speed without a replay" 2 '^$' "^vornal: --speed goes with --replay"$'\n'"$usage" -- --speed 2
check "a replay with a seed" 2 '^$' "^vornal: --replay takes its seed from its file and records nothing" \
  -- --replay "$work/direct.vs" --seed 3
check "a replay recorded" 2 '^$' "^vornal: --replay takes its seed from its file and records nothing" \
  -- --replay "$work/direct.vs" --record "$work/again.vs"
[ -e "$work/again.vs" ] && fail "a refused replay made the file of --record"
# Every value of every line is checked before the display too, the controls against the file's console, in
# the runner's bounds: a line over 1 MiB, ticks past the limit, a key code, a scroll position, a control.
head -c 2097152 /dev/zero | tr '\0' ' ' | sed 's/^/open circular\ntick/' >"$work/long.vs"
check "replay of a line over 1 MiB" 4 '^$' \
  "^vornal: --replay: $work/long.vs:2: line longer than 1048576 bytes \\(1 MiB\\); a scenario line is a command, not data\$" \
  -- --replay "$work/long.vs"
printf 'open circular\ntick 2147483647\n' >"$work/ticks.vs"
check "replay of ticks past the limit" 4 '^$' \
  "^vornal: --replay: $work/ticks.vs:2: tick 2147483647: tick 2147483647 would pass the file's limit of 100000 timer ticks [^"$'\n'"]*\$" \
  -- --replay "$work/ticks.vs"
printf 'open circular\ntick\nkey HScroll1 down 256\n' >"$work/key.vs"
check "replay of a key code of 256" 4 '^$' \
  "^vornal: --replay: $work/key.vs:3: key HScroll1 down 256: key code: 256 is outside 0..255\$" -- --replay "$work/key.vs"
printf 'open conformal\nscroll HScroll1 2147483648\n' >"$work/scroll.vs"
check "replay of a scroll position of 2^31" 4 '^$' \
  "^vornal: --replay: $work/scroll.vs:2: scroll HScroll1 2147483648: scroll: 2147483648 is outside [^"$'\n'"]*\$" \
  -- --replay "$work/scroll.vs"
printf 'open illumination\nclick Command99\n' >"$work/control.vs"
check "replay of an unknown control" 4 '^$' \
  "^vornal: --replay: $work/control.vs:2: click Command99: the console has no control Command99\$" \
  -- --replay "$work/control.vs"
{ printf 'open circular\n'; head -c 1000000 /dev/zero | tr '\0' '\1'; printf '\n'; } >"$work/bytes.vs"
check "replay of a line of control bytes" 4 '^$' "^vornal: --replay: $work/bytes.vs:2: [^"$'\n'"]*\$" \
  -- --replay "$work/bytes.vs"
[ "$(wc -c <"$work/err")" -le 600 ] || fail "a line of control bytes is told in $(wc -c <"$work/err") bytes"
check "no display" 1 '^$' "$one_line_no_display" --
check "no X display" 1 '^$' "$one_line_no_display" QT_QPA_PLATFORM=xcb --
check "an unreachable X display" 1 '^$' "^vornal: no display: the X display ':$free_display' cannot be opened[^"$'\n'"]*\$" \
  "DISPLAY=:$free_display" QT_QPA_PLATFORM=xcb --
check "an X display with a control byte" 1 '^$' "the X display ':$free_display\\\\x1b' cannot be opened" \
  "DISPLAY=:$free_display"$'\x1b' QT_QPA_PLATFORM=xcb --
check "no Wayland compositor" 1 '^$' "$one_line_no_display" QT_QPA_PLATFORM=wayland \
  "XDG_RUNTIME_DIR=$work/empty-runtime" --

# A platform that needs no display (offscreen, as the front-end tests use) is left to the toolkit: the
# program runs there, until a SIGTERM ends it with status 0.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout --preserve-status 3 "$program" \
  >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -ne 0 ] || grep -v QStandardPaths "$work/err" | grep -q .; then
  fail "offscreen: exit status $status, stderr: $(cat "$work/err")"
else
  echo "ok: offscreen runs with no display"
fi

# The help within 80 columns.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help >"$work/out"
wide=$(awk 'length($0) > 80' "$work/out")
[ -z "$wide" ] || fail "help lines wider than 80 columns: $wide"

# Output that cannot be written is an error, not a silent success.
[ -c /dev/full ] || echo "SKIP of the write errors: no /dev/full"
for option in --help --version; do
  [ -c /dev/full ] || break
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$option" >/dev/full 2>"$work/err" || status=$?
  if [ "$status" -ne 1 ] || ! grep -q "^vornal: cannot write to standard output" "$work/err"; then
    fail "$option > /dev/full: exit status $status, stderr: $(cat "$work/err")"
  else
    echo "ok: $option > /dev/full"
  fi
done

# Standard output closed at the start: the version cannot be written, and the program says so.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >&- 2>"$work/err" || status=$?
if [ "$status" -ne 1 ] || ! grep -q "^vornal: cannot write to standard output" "$work/err"; then
  fail "--version with standard output closed: exit status $status, stderr: $(cat "$work/err")"
else
  echo "ok: --version with standard output closed"
fi

echo "$failures failures"
[ "$failures" -eq 0 ]
