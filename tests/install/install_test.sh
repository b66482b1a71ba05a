#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR APP_ID [ICON_SIZE...]
# Installs BUILD_DIR into a scratch prefix, then checks that exactly the expected files are there, that the
# desktop entry and the AppStream metadata validate and agree on the id, and that the installed programs
# run from the prefix. Exit 77 (skipped) when the validators are not installed.
set -uo pipefail

cmake=$1
build=$2
id=$3
shift 3
icon_sizes=("$@")

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (Debian desktop-file-utils, appstream)"
    exit 77
  fi
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install $build --prefix $prefix"
  exit 1
fi

desktop=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
svg=share/icons/hicolor/scalable/apps/$id.svg
expected=(bin/vornal bin/vornal-script "$desktop" "$metainfo" "$svg")
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done

for f in "${expected[@]}"; do
  if [ ! -f "$prefix/$f" ] || [ ! -s "$prefix/$f" ]; then fail "$f is not installed (or is empty)"; fi
done
for f in bin/vornal bin/vornal-script; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done

# Nothing else: a static library, a header or a test program in the package is a fault too.
while IFS= read -r f; do
  printf '%s\n' "${expected[@]}" | grep -qxF -- "$f" || fail "unexpected installed file $f"
done < <(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)

# The fixed-size icons are PNGs of the size their folder names (width and height from the IHDR chunk).
for size in "${icon_sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || continue
  magic=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$magic" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  w=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
  h=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
  if [ "$w" != "$size" ] || [ "$h" != "$size" ]; then fail "$png is ${w}x${h}, not ${size}x${size}"; fi
done

if [ -f "$prefix/$desktop" ]; then
  desktop-file-validate "$prefix/$desktop" || fail "desktop-file-validate $desktop"
  grep -qx "Exec=vornal" "$prefix/$desktop" || fail "$desktop does not start vornal"
  grep -qx "Icon=$id" "$prefix/$desktop" || fail "$desktop does not name the icon $id"
fi
if [ -f "$prefix/$metainfo" ]; then
  appstreamcli validate --no-net "$prefix/$metainfo" || fail "appstreamcli validate $metainfo"
  grep -q "<id>$id</id>" "$prefix/$metainfo" || fail "$metainfo does not carry the id $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
  for binary in vornal vornal-script; do
    grep -q "<binary>$binary</binary>" "$prefix/$metainfo" || fail "$metainfo does not provide $binary"
  done
fi

# The installed programs find every library they link outside the build tree.
for f in bin/vornal bin/vornal-script; do
  [ -x "$prefix/$f" ] || continue
  if ldd "$prefix/$f" | grep -q 'not found'; then
    ldd "$prefix/$f"
    fail "$f links a library that is not found"
  fi
done

# The runner's help names every command of its language, and the installed runner plays a session.
runner=$prefix/bin/vornal-script
if [ -x "$runner" ]; then
  if help=$("$runner" --help); then
    for command in seed draws open tick clock minute click mousedown mouseup select scroll key focus set \
      print expect; do
      grep -qE "^[[:space:]]+$command([[:space:]]|\$)" <<<"$help" ||
        fail "vornal-script --help does not name the command $command"
    done
  else
    fail "vornal-script --help exits with status $?"
  fi
  printf 'open conformal\nexpect windows Form2\ntick\n' | "$runner" - ||
    fail "the installed vornal-script cannot play a session"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed and valid: ${expected[*]}"
