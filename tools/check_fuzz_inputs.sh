#!/usr/bin/env bash
# check_fuzz_inputs.sh TABLES FUZZ_DIR
# The fuzzer's inputs follow the runner's command rows (TABLES commands, TABLES words): every word of the
# language is an entry of FUZZ_DIR/script.dict and every command has its seed FUZZ_DIR/seeds/COMMAND.vs, so
# that a new command reaches the fuzzer too.
set -uo pipefail
tables=$1
dictionary=$2/script.dict
seeds=$2/seeds
words=$("$tables" words) || { echo "FAIL: $tables words"; exit 1; }
commands=$("$tables" commands) || { echo "FAIL: $tables commands"; exit 1; }
missing=0
while IFS= read -r word; do
  if ! grep -qxF "\"$word\"" "$dictionary"; then
    echo "FAIL: $dictionary has no entry \"$word\""
    missing=$((missing + 1))
  fi
done <<<"$(sort -u <<<"$words")"
while IFS= read -r command; do
  if [ ! -s "$seeds/$command.vs" ]; then
    echo "FAIL: no seed $seeds/$command.vs for the command $command"
    missing=$((missing + 1))
  fi
done <<<"$commands"
[ "$missing" -eq 0 ] && echo "every word of the command rows is in $dictionary and every command has a seed"
[ "$missing" -eq 0 ]
