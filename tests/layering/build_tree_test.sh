#!/usr/bin/env bash
# build_tree_test.sh CHECK WORK
# A build tree of any name, a folder holding CMakeCache.txt (as a Debian package build makes at the top,
# or one made inside a folder of the table), is not read as the project's sources; without its cache the
# same folder is, and the check fails on it.
set -euo pipefail
check=$1
work=$(realpath -m -- "$2")
case $work in
  / | "") exit 2 ;;
esac
rm -rf --one-file-system -- "$work"
mkdir -p "$work/docs" "$work/forms/build-inner" "$work/obj-x86_64-linux-gnu/tools"
cat >"$work/docs/architecture.md" <<'TABLE'
| Folder | What it holds | May include |
|---|---|---|
| `forms/` | the control model | nothing of the project |
TABLE
echo '#include "forms/form.h"' >"$work/forms/form.h"
echo '#include "app/application.h"' >"$work/forms/build-inner/generated.cpp"
echo '#include "app/application.h"' >"$work/obj-x86_64-linux-gnu/tools/generated.cpp"
touch "$work/forms/build-inner/CMakeCache.txt" "$work/obj-x86_64-linux-gnu/CMakeCache.txt"

python3 "$check" "$work"

rm "$work/forms/build-inner/CMakeCache.txt" "$work/obj-x86_64-linux-gnu/CMakeCache.txt"
status=0
out=$(python3 "$check" "$work") || status=$?
echo "$out"
[ "$status" -eq 1 ]
grep -qF 'obj-x86_64-linux-gnu/: holds C++ sources but has no row' <<<"$out"
grep -qF 'forms/build-inner/generated.cpp:1: includes "app/application.h" from app/' <<<"$out"
echo "build trees left out, the same folders read without their caches"
