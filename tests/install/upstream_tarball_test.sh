#!/usr/bin/env bash
# upstream_tarball_test.sh CMAKE CXX SOURCE_DIR WORK
# The upstream tarball made as the package build makes it (packaging/upstream-tarball.sh, of the tracked
# files as they are, committed or not), which holds no debian/, configures, builds and installs on its own:
# the headless core without tests or benchmarks is built and installed into a scratch prefix, which must hold
# the upstream copyright file and the changelog of the tree's version; with the desktop the tree only
# configures. Exit 77 (skipped) outside a git checkout, as in the package build itself.
set -euo pipefail
cmake=$1
cxx=$2
source=$(realpath -- "$3")
work=$(realpath -m -- "$4")
case $work in
  / | "" | "$source") exit 2 ;;
esac

# (A package build's tree unpacked inside a checkout, as build-deb.sh's is, is no checkout of its own.)
if ! command -v git >/dev/null || [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" != "$source" ]; then
  echo "SKIP: $source is not the top of a git checkout"
  exit 77
fi
rm -rf --one-file-system -- "$work"
mkdir -p "$work"

# The tracked files as build-deb.sh takes them: a commit of the working tree, or HEAD when nothing changed.
snapshot=$(git -C "$source" -c user.name=upstream-tarball-test -c user.email=test@localhost stash create)
snapshot=${snapshot:-HEAD}
"$source/packaging/upstream-tarball.sh" "$snapshot" "$work/upstream.tar.xz"
tar -xJf "$work/upstream.tar.xz" -C "$work"
mapfile -t tops < <(find "$work" -mindepth 1 -maxdepth 1 -type d)
if [ ${#tops[@]} -ne 1 ]; then
  echo "FAIL: the tarball holds ${#tops[@]} top folders, not one"
  exit 1
fi
tree=${tops[0]}
if [ -e "$tree/debian" ]; then
  echo "FAIL: the upstream tarball holds debian/"
  exit 1
fi

generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
configure() {
  local build=$1
  shift
  if ! "$cmake" -S "$tree" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF \
    -DVORNAL_BENCHMARKS=OFF "$@" >"$build.log" 2>&1; then
    cat "$build.log"
    echo "FAIL: the tarball alone does not configure ($*)"
    exit 1
  fi
}

configure "$work/desktop" -DVORNAL_DESKTOP=ON
configure "$work/headless" -DVORNAL_DESKTOP=OFF
if ! "$cmake" --build "$work/headless" -j 4 >"$work/build.log" 2>&1 ||
  ! "$cmake" --install "$work/headless" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  cat "$work/build.log" "$work/install.log" 2>/dev/null | tail -n 40
  echo "FAIL: the tarball alone does not build and install"
  exit 1
fi

failures=0
doc=$work/prefix/share/doc/vornal
if ! cmp -s "$tree/packaging/copyright" "$doc/copyright"; then
  echo "FAIL: share/doc/vornal/copyright is not the tree's packaging/copyright"
  failures=$((failures + 1))
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/headless/CMakeCache.txt")
head=$(gzip -dc "$doc/changelog.gz" 2>/dev/null | head -n 1) || true
if [[ $head != "vornal ($version) "* ]]; then
  echo "FAIL: share/doc/vornal/changelog.gz begins \"$head\", not the entry of version $version"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "the upstream tarball of $version configures, builds and installs its copyright file and changelog alone"
