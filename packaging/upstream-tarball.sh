#!/usr/bin/env bash
# The upstream tarball: a commit's tree without debian/ (the Debian package's own part), in the folder
# NAME-VERSION/ that the top CMakeLists.txt's project() names, compressed with xz. The package build
# (debian/rules, packaging/build-deb.sh) and the test that builds the tarball alone all make it here.
#   packaging/upstream-tarball.sh COMMIT OUTPUT
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: packaging/upstream-tarball.sh COMMIT OUTPUT" >&2
  exit 2
fi
commit=$1
output=$(realpath -m -- "$2")
cd "$(dirname "$0")/.."

read -r name version < <(git show "$commit:CMakeLists.txt" |
  sed -n 's/^project(\([a-z0-9-]*\) VERSION \([0-9.]*\)[ )].*/\1 \2/p') || true
if [ -z "${version:-}" ]; then
  echo "packaging/upstream-tarball.sh: no project(NAME VERSION ...) in $commit:CMakeLists.txt" >&2
  exit 1
fi

# Written aside and renamed, so that an interrupted run leaves no tarball that looks whole.
git archive --format=tar --prefix="$name-$version/" "$commit" -- . ':(exclude)debian' | xz -6 >"$output.part"
mv -f "$output.part" "$output"
