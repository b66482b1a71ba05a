#!/usr/bin/env bash
# check_fuzz_dictionary.sh TABLES DICTIONARY
# Every word of the scenario language that the runner's command rows hold (TABLES words) is an entry of the
# fuzzer's dictionary, so that a new command reaches the fuzzer too.
set -uo pipefail
words=$("$1" words) || { echo "FAIL: $1 words"; exit 1; }
missing=0
while IFS= read -r word; do
  if ! grep -qxF "\"$word\"" "$2"; then
    echo "FAIL: $2 has no entry \"$word\""
    missing=$((missing + 1))
  fi
done <<<"$(sort -u <<<"$words")"
[ "$missing" -eq 0 ] && echo "every word of the command rows is in $2"
[ "$missing" -eq 0 ]
