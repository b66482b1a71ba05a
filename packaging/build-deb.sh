#!/usr/bin/env bash
# Builds the Debian source and binary packages from debian/ with dpkg-buildpackage (the distribution's
# compiler flags, full hardening, the tests run unless DEB_BUILD_OPTIONS holds nocheck), checks the programs'
# hardening, and installs the package into a scratch root with dpkg, so the package can be checked without
# touching the machine's own system.
#   packaging/build-deb.sh [SCRATCH_ROOT]      (default: build/release/deb-root)
# The build works on the checkout's tracked files as they are, committed or not, copied under
# build/release/debian-source; the packages land there and the binary package in build/release too.
# Prints the package's file list and its Depends line.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m build/release)
work=$out/debian-source
root=$(realpath -m "${1:-$out/deb-root}")
source_name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
tree=$work/$source_name-$upstream

# The files to build: a commit of the working tree's tracked files (git stash create leaves the checkout
# and the stash as they are; it prints nothing when nothing changed).
snapshot=$(git -c user.name=build-deb.sh -c user.email=build-deb@localhost stash create)
snapshot=${snapshot:-HEAD}

# Only what this script made goes: its own folders, never through a symbolic link.
for d in "$work" "$root"; do
  if [ -L "$d" ]; then
    echo "packaging/build-deb.sh: $d is a symbolic link; not removing it" >&2
    exit 1
  fi
done
rm -rf --one-file-system "$work" "$root"
rm -f "$out"/"${source_name}"_*.deb
mkdir -p "$tree"

# The upstream tarball is the tree without debian/, the package's own part is debian/ alone.
packaging/upstream-tarball.sh "$snapshot" "$work/${source_name}_$upstream.orig.tar.xz"
git archive --format=tar "$snapshot" | tar -x -C "$tree"
(cd "$tree" && dpkg-buildpackage -us -uc)

arch=$(dpkg --print-architecture)
deb=$work/${source_name}_${version}_$arch.deb
cp "$deb" "$out/"
deb=$out/$(basename "$deb")

# dpkg needs its own database in the scratch root; the package's dependencies are the target system's
# business, not this root's, hence --force-depends. The package has no maintainer scripts to run.
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null -i "$deb"

# Every hardening feature in both programs (hardening-check, from devscripts, when it is installed), less
# what leaves the tool nothing to find: an executable is marked for control-flow protection only when the C
# library's start files are too (Debian 12's are not: no program of the distribution has the mark). Its
# "unknown" for stack clash protection fails nothing: GCC writes both programs' probes as a run of page
# steps, and the tool recognises only the loop form.
if command -v hardening-check >/dev/null; then
  common=()
  if ! readelf -n "$(c++ -print-file-name=crti.o)" 2>/dev/null | grep -q 'x86 feature: IBT'; then
    common+=(--nocfprotection)
    echo "The C library's start files have no control-flow protection mark: that line is not checked"
  fi
  for program in vornal vornal-script; do
    [ -e "$root/usr/bin/$program" ] || continue
    if ! hardening-check "${common[@]}" "$root/usr/bin/$program"; then
      echo "packaging/build-deb.sh: $program lacks a hardening feature" >&2
      exit 1
    fi
  done
else
  echo "hardening-check (Debian devscripts) is not installed: the programs' hardening is not checked"
fi

echo
echo "Package: $deb"
dpkg-deb -f "$deb" Package Version Architecture Section Installed-Size
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
echo "Source package: $work/${source_name}_$version.dsc"
echo
echo "Installed under $root:"
dpkg --root="$root" -L "$source_name" | while IFS= read -r f; do [ -d "$root$f" ] || echo "$f"; done
