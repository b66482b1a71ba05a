#!/usr/bin/env bash
# install_test.sh CMAKE BUILD_DIR APP_ID [ICON_SIZE...]
# Installs BUILD_DIR into a scratch prefix, then checks that exactly the expected files are there, that the
# desktop entry and the AppStream metadata validate and agree on the id, that the manual pages, the
# changelog and the copyright file are in the form Debian expects, and that the installed programs run from
# the prefix. Exit 77 (skipped) when the validators are not installed.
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
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")

if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install $build --prefix $prefix"
  exit 1
fi

desktop=share/applications/$id.desktop
metainfo=share/metainfo/$id.metainfo.xml
svg=share/icons/hicolor/scalable/apps/$id.svg
# A headless build (VORNAL_DESKTOP off) installs the scenario runner and its documents only.
programs=(bin/vornal-script)
expected=(share/man/man1/vornal-script.1.gz share/doc/vornal/copyright share/doc/vornal/changelog.gz)
if grep -qx 'VORNAL_DESKTOP:BOOL=ON' "$build/CMakeCache.txt"; then
  programs+=(bin/vornal)
  expected+=("$desktop" "$metainfo" "$svg" share/man/man1/vornal.1.gz)
  for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
fi
expected+=("${programs[@]}")

for f in "${expected[@]}"; do
  if [ ! -f "$prefix/$f" ] || [ ! -s "$prefix/$f" ]; then fail "$f is not installed (or is empty)"; fi
done
for f in "${programs[@]}"; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done

# Nothing else: a static library, a header or a test program in the package is a fault too. (No pipe into
# grep -q here and below: under pipefail its early exit fails the writer with SIGPIPE now and then.)
declare -A is_expected=()
for f in "${expected[@]}"; do is_expected[$f]=1; done
while IFS= read -r f; do
  [ -n "${is_expected[$f]:-}" ] || fail "unexpected installed file $f"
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
  # A hint is a fault too (two main categories list the program twice in some menus).
  if ! report=$(desktop-file-validate "$prefix/$desktop" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate $desktop: $report"
  fi
  grep -qx "Exec=vornal" "$prefix/$desktop" || fail "$desktop does not start vornal"
  grep -qx "Icon=$id" "$prefix/$desktop" || fail "$desktop does not name the icon $id"
fi
if [ -f "$prefix/$metainfo" ]; then
  # Clean down to the pedantic hints: appstreamcli's status counts none of them.
  if ! report=$(appstreamcli validate --pedantic --strict --no-net "$prefix/$metainfo" 2>&1) ||
    grep -qE '^[EWIP]: ' <<<"$report"; then
    fail "appstreamcli validate --pedantic $metainfo: $report"
  fi
  # The licence is the one LICENSE grants; the homepage and the screenshots are given, each screenshot one of
  # the images in docs/.
  if [ "$(head -n 1 "$source/LICENSE")" = "MIT License" ]; then
    grep -q "<project_license>MIT</project_license>" "$prefix/$metainfo" ||
      fail "$metainfo does not give the licence of LICENSE (MIT)"
  fi
  grep -q '<url type="homepage">https://' "$prefix/$metainfo" || fail "$metainfo gives no homepage"
  screenshots=$(sed -n 's|.*<image[^>]*>[^<]*/\(docs/[^<]*\)</image>.*|\1|p' "$prefix/$metainfo")
  [ -n "$screenshots" ] || fail "$metainfo shows no screenshot"
  for image in $screenshots; do
    [ -f "$source/$image" ] || fail "$metainfo shows $image, which is not in the source tree"
  done
  grep -q "<id>$id</id>" "$prefix/$metainfo" || fail "$metainfo does not carry the id $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
  for binary in vornal vornal-script; do
    grep -q "<binary>$binary</binary>" "$prefix/$metainfo" || fail "$metainfo does not provide $binary"
  done
fi

# The installed programs find every library they link outside the build tree.
for f in "${programs[@]}"; do
  [ -x "$prefix/$f" ] || continue
  libraries=$(ldd "$prefix/$f")
  if grep -q 'not found' <<<"$libraries"; then
    echo "$libraries"
    fail "$f links a library that is not found"
  fi
done

# The manual pages are gzip'd roff that man reads without a warning.
for page in vornal.1 vornal-script.1; do
  gz=$prefix/share/man/man1/$page.gz
  [ -f "$gz" ] || continue
  if ! gzip -t "$gz"; then
    fail "$page.gz is not gzip'd"
  elif command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns on $page: $warnings"
  fi
done
# The changelog's latest entry is the installed version, in Debian's form.
if [ -f "$prefix/share/doc/vornal/changelog.gz" ]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  changelog=$(gzip -dc "$prefix/share/doc/vornal/changelog.gz")
  [[ ${changelog%%$'\n'*} == "vornal ($version) "* ]] ||
    fail "changelog.gz does not begin with the entry of version $version"
fi
grep -q "^Copyright: .*[0-9]" "$prefix/share/doc/vornal/copyright" 2>/dev/null ||
  fail "the copyright file names no holder"
# Its Expat licence text is LICENSE's, word for word.
if [ -f "$prefix/share/doc/vornal/copyright" ]; then
  granted=$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")
  stated=$(awk 'BEGIN { RS = "" } $0 ~ /^License: Expat\n/' "$prefix/share/doc/vornal/copyright" |
    sed '1d; s/^ //; s/^\.$//')
  if [ -z "$granted" ] || [ "$granted" != "$stated" ]; then
    fail "the copyright file's Expat text is not LICENSE's: $(diff <(echo "$granted") <(echo "$stated"))"
  fi
fi

# The runner's manual page holds what its help lists: every command and each way of writing it, every option
# and every exit status (both are written from the program's tables, so a difference is a build fault); and
# the installed runner plays a session.
runner=$prefix/bin/vornal-script
if [ -x "$runner" ]; then
  if help=$("$runner" --help); then
    page=$(gzip -dc "$prefix/share/man/man1/vornal-script.1.gz" 2>/dev/null)
    section() { sed -n "/^$1:\$/,/^\$/p" <<<"$help"; }
    page_section() { sed -n "/^\.SH $1\$/,/^\.SH /p" <<<"$page"; }
    commands=$(section Commands | sed -n 's/^  \([a-z]\+\).*/\1/p' | sort -u)
    [ -n "$commands" ] || fail "vornal-script --help lists no command"
    for command in $commands; do
      grep -qF "\\fB$command\\fP" <<<"$(page_section COMMANDS)" ||
        fail "vornal-script.1 does not name the command $command"
    done
    forms=$(section Commands | grep -c '^  [a-z]')
    page_forms=$(page_section COMMANDS | grep -c '^\.TP$')
    [ "$forms" = "$page_forms" ] ||
      fail "vornal-script --help writes $forms forms of commands, vornal-script.1 $page_forms"
    options=$(section Options | sed -n 's/^ *\(-., \)\?--\([a-z-]\+\).*/\2/p')
    [ -n "$options" ] || fail "vornal-script --help lists no option"
    for option in $options; do
      grep -qF "\\fB\\-\\-${option//-/\\-}\\fP" <<<"$(page_section OPTIONS)" ||
        fail "vornal-script.1 does not describe the option --$option"
    done
    statuses=$(section 'Exit status' | sed -n 's/^  \([0-9]\+\)  .*/\1/p')
    [ -n "$statuses" ] || fail "vornal-script --help lists no exit status"
    for status in $statuses; do
      grep -qx "\.B $status" <<<"$(page_section 'EXIT STATUS')" ||
        fail "vornal-script.1 does not explain exit status $status"
    done
  else
    fail "vornal-script --help exits with status $?"
  fi
  printf 'open conformal\nexpect windows Form2\ntick\n' | "$runner" - ||
    fail "the installed vornal-script cannot play a session"
fi

# The console's help, which needs no display, names each of its options and exit statuses; so does its
# manual page.
console=$prefix/bin/vornal
if [ -x "$console" ]; then
  if help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$console" --help); then
    page=$(gzip -dc "$prefix/share/man/man1/vornal.1.gz" 2>/dev/null)
    options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
    [ -n "$options" ] || fail "vornal --help names no option"
    for option in $options; do
      grep -qF "${option//-/\\-}" <<<"$page" || fail "vornal.1 does not name the option $option"
    done
    statuses=$(sed -n '/^Exit status:/,$s/^  \([0-9]\+\)  .*/\1/p' <<<"$help")
    [ -n "$statuses" ] || fail "vornal --help lists no exit status"
    for status in $statuses; do
      sed -n '/^\.SH EXIT STATUS$/,/^\.SH /p' <<<"$page" | grep -qx "\.B $status" ||
        fail "vornal.1 does not describe the exit status $status"
    done
  else
    fail "vornal --help exits with status $?"
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed and valid: ${expected[*]}"
