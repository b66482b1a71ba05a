#!/usr/bin/env bash
# Builds the release preset, packs it as a Debian package with cpack, and installs that package into a
# scratch root with dpkg, so the package can be checked without touching the machine's own system.
#   packaging/build-deb.sh [SCRATCH_ROOT]      (default: build/release/deb-root)
# Prints the package's file list and its Depends line.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(( $(nproc) > 8 ? 8 : $(nproc) ))

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
(cd build/release && cpack -G DEB)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
deb=build/release/vornal_${version}_$(dpkg --print-architecture).deb
root=$(realpath -m "${1:-build/release/deb-root}")
rm -rf "$root"

# dpkg needs its own database in the scratch root; the package's dependencies are the target system's
# business, not this root's, hence --force-depends. The package has no maintainer scripts to run.
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null -i "$deb"

echo
echo "Package: $deb"
dpkg-deb -f "$deb" Package Version Architecture Section Installed-Size
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo
echo "Installed under $root:"
dpkg --root="$root" -L vornal | while IFS= read -r f; do [ -d "$root$f" ] || echo "$f"; done
