#!/usr/bin/env bash
# tracked_files_test.sh SOURCE_DIR
# No file git tracks is one that .gitignore leaves out or one that a build or a run makes (compiled Python,
# objects, libraries, a CMake cache): a tracked one is rewritten by the next test run, and the source package
# then differs from its tarball. Exit 77 (skipped) outside a git checkout.
set -euo pipefail
source=$(realpath -- "$1")
if ! command -v git >/dev/null || [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" != "$source" ]; then
  echo "SKIP: $source is not the top of a git checkout"
  exit 77
fi
cd "$source"

mapfile -t ignored < <(git ls-files --cached --ignored --exclude-standard)
mapfile -t built < <(git ls-files -- '*.pyc' '*.pyo' '*/__pycache__/*' '*.o' '*.obj' '*.a' '*.so' '*.so.*' \
  '*.gcda' '*.gcno' '*/CMakeCache.txt' 'CMakeCache.txt' '*/CMakeFiles/*' '*.ninja' '.ninja_*' '*/.ninja_*')
status=0
for f in "${ignored[@]}"; do
  echo "FAIL: $f is tracked although .gitignore leaves it out"
  status=1
done
for f in "${built[@]}"; do
  echo "FAIL: $f is tracked although a build or a run makes it"
  status=1
done
[ "$status" -ne 0 ] || echo "no tracked file is ignored or made by a build"
exit "$status"
