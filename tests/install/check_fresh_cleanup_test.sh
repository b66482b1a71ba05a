#!/usr/bin/env bash
# check_fresh_cleanup_test.sh SOURCE_DIR
# The clean-up of scripts/check-fresh's roots (scripts/lib/fresh-roots.sh), as root and only ever inside a
# private mount namespace of its own: a stand-in for the host's /tmp, on the cache's file system and holding
# files, is bound into a root the way check-fresh binds /tmp. For every spelling of the cache path the root
# must go and every file of the stand-in must stay, also when the run is interrupted or its mounts cannot be
# undone; cache paths that are or hold /, /tmp or /var/tmp are refused; an inherited namespace mark never
# lets a run mount in its caller's namespace. Exit 77 (skipped) when not root or without mount namespaces.
set -uo pipefail

source_dir=$(realpath "$1")
mode=${2:-}
lib=$source_dir/scripts/lib/fresh-roots.sh
self=$(realpath "$0")

case $mode in
  --run)
    # --run SPELLING STAND_IN REPORT HOW: one check-fresh run with a root; HOW is exit (it ends at once),
    # wait (it waits for a job until a signal ends it) or locked (its roots are first removed from a user
    # namespace, where the mounts are locked and cannot be undone).
    spelling=$3 standin=$4 report=$5 how=$6
    # shellcheck source=SCRIPTDIR/../../scripts/lib/fresh-roots.sh
    source "$lib"
    set -Eeuo pipefail
    fresh_traps
    cache=$(fresh_cache_dir "$spelling") || exit 2
    fresh_start_run "$cache"
    root=$run/build
    mkdir "$root"
    roots+=("$root")
    mkdir -p "$root/proc" "$root/sys" "$root/dev" "$root/tmp" "$root/etc"
    echo "the root's own file" >"$root/etc/own"
    fresh_mount_root "$root" "$standin"
    printf '%s\n' "$root" >"$report"
    case $how in
      exit) ;;
      wait)
        # shellcheck disable=SC2016  # the job's own shell expands them
        run_job "$BASH" -c 'echo $$ >"$1.tmp" && mv "$1.tmp" "$1" && exec sleep 60' _ "$report.job"
        ;;
      locked)
        # shellcheck disable=SC2016  # the user namespace's shell expands them
        unshare --user --map-root-user --mount -- "$BASH" -c 'source "$1" && remove_tree "$2"' _ "$lib" \
          "$root" && echo "locked: removed" || echo "locked: refused"
        [ -f "$root/etc/own" ] && echo "locked: root kept"
        ;;
    esac
    exit 0
    ;;
  --ns-helper)
    # --ns-helper TARGET: enters the run's namespace as check-fresh does, prints it and mounts on TARGET.
    # shellcheck source=SCRIPTDIR/../../scripts/lib/fresh-roots.sh
    source "$lib"
    set -Eeuo pipefail
    fresh_private_namespace "$BASH" "$self" "$source_dir" --ns-helper "$3"
    readlink /proc/self/ns/mnt
    mount -t tmpfs probe "$3"
    exit 0
    ;;
  --ns-case)
    # --ns-case MARK TARGET: in a namespace whose mounts propagate (as a host's do), runs the helper with
    # MARK inherited; prints whether its mount reached this namespace.
    mark=$3 target=$4
    mount --make-rshared /
    here=$(readlink /proc/self/ns/mnt)
    if [ "$mark" = unset ]; then
      inner=$(env -u VORNAL_CHECK_FRESH_NAMESPACE "$BASH" "$self" "$source_dir" --ns-helper "$target")
    else
      inner=$(VORNAL_CHECK_FRESH_NAMESPACE=$mark "$BASH" "$self" "$source_dir" --ns-helper "$target")
    fi
    echo "helper status $?"
    [ -n "$inner" ] && [ "$inner" != "$here" ] && echo "helper in a namespace of its own"
    mountpoint -q "$target" && echo "helper's mount reached its caller"
    exit 0
    ;;
  "")
    if [ "$(id -u)" -ne 0 ]; then
      echo "SKIP: needs root (it mounts)"
      exit 77
    fi
    if ! unshare --mount --propagation private true 2>/dev/null; then
      echo "SKIP: cannot make a mount namespace (unshare --mount)"
      exit 77
    fi
    # The scratch folder is removed from here, outside the namespace, where none of the test's mounts exist.
    scratch=$(mktemp -d)
    trap 'rm -rf --one-file-system -- "$scratch"' EXIT
    unshare --mount --propagation private -- "$BASH" "$self" "$source_dir" --inside "$scratch"
    exit
    ;;
  --inside) scratch=$3 ;;
  *)
    echo "usage: check_fresh_cleanup_test.sh SOURCE_DIR" >&2
    exit 2
    ;;
esac

# From here on: the test itself, in its private namespace.
if [ "$(readlink /proc/self/ns/mnt)" = "$(readlink "/proc/$PPID/ns/mnt")" ]; then
  echo "FAIL: not in a mount namespace of its own; nothing tried"
  exit 1
fi
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
cd "$scratch" || exit 1

standin="$scratch/host tmp"
mkdir -p "$standin/.X11-unix" "$standin/a folder"
echo lock >"$standin/.X7-lock"
echo one >"$standin/a folder/one"
echo two >"$standin/two"
mkdir real "with space"
ln -s real link
ln -s /tmp tmplink
ln -s / rootlink
manifest() { (cd "$standin" && find . -exec stat -c '%n %s %i' {} + | LC_ALL=C sort); }
standin_before=$(manifest)

# escaped PATH: PATH as the kernel writes it in mountinfo, to look for it there independently of the
# library's own reading.
escaped() { sed -e 's/\\/\\134/g' -e 's/ /\\040/g' -e 's/\t/\\011/g' <<<"$1"; }
mounted_below() { awk -v dir="$(escaped "$1")" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo; }

# check_after CASE ROOT: the root and its run's folder are gone with nothing mounted there, and the
# stand-in is as it was.
check_after() {
  local name=$1 root=$2
  if [ -z "$root" ]; then
    fail "$name: the run made no root"
    return
  fi
  [ ! -e "$root" ] || fail "$name: the root $root is still there"
  [ ! -e "$(dirname "$root")" ] || fail "$name: the run's folder $(dirname "$root") is still there"
  [ ! -e "$(dirname "$root").lock" ] || fail "$name: the run's lock is still there"
  [ -z "$(mounted_below "$scratch")" ] || fail "$name: still mounted: $(mounted_below "$scratch")"
  [ "$(manifest)" = "$standin_before" ] || fail "$name: the stand-in for /tmp changed:
$(diff <(echo "$standin_before") <(manifest))"
}

# Spellings of one cache: name|spelling|the canonical path check-fresh must use.
accepted=(
  "plain|$scratch/plain|$scratch/plain"
  "trailing slash|$scratch/trailing/|$scratch/trailing"
  "double slash|$scratch//double//cache|$scratch/double/cache"
  "relative|relative/./cache|$scratch/relative/cache"
  "dot-dot|$scratch/real/../dotdot|$scratch/dotdot"
  "through a symlink|$scratch/link/cache|$scratch/real/cache"
  "space|$scratch/with space/cache|$scratch/with space/cache"
  "everything at once|link//with space/../with space/all//|$scratch/real/with space/all"
)
for row in "${accepted[@]}"; do
  IFS='|' read -r name spelling canonical <<<"$row"
  # shellcheck source=SCRIPTDIR/../../scripts/lib/fresh-roots.sh
  got=$(source "$lib" && fresh_cache_dir "$spelling")
  [ "$got" = "$canonical" ] || fail "$name: cache $spelling made $got, not $canonical"
  rm -f report
  out=$("$BASH" "$self" "$source_dir" --run "$spelling" "$standin" report exit 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "$name: the run ended with status $status: $out"
  [ -z "$out" ] || fail "$name: the clean-up said: $out"
  check_after "$name" "$(cat report 2>/dev/null)"
done

# Cache paths that are refused: name|spelling. The symlinks are the scratch folder's own.
refused=(
  "empty|"
  "root|/"
  "root, double slash|//"
  "root through a symlink|rootlink/"
  "tmp|/tmp"
  "tmp, trailing slash|/tmp/"
  "tmp, double slash|//tmp"
  "tmp through a symlink|$scratch/tmplink"
  "tmp through a symlink, relative|./tmplink/"
  "tmp, relative|$(realpath --relative-to="$scratch" /tmp)"
  "var tmp|/var/tmp"
  "var tmp, trailing slashes|/var/tmp//"
  "holds var tmp|/var"
  "up from tmp|/tmp/.."
  "inside proc|/proc/cache"
  "newline|$scratch/new
line"
)
for row in "${refused[@]}"; do
  name=${row%%|*}
  spelling=${row#*|}
  out=$("$BASH" "$self" "$source_dir" --run "$spelling" "$standin" report exit 2>&1)
  status=$?
  [ "$status" -eq 2 ] || fail "$name: cache \"$spelling\" gave status $status, not 2 (refused)"
  [[ $out == *refused* ]] || fail "$name: cache \"$spelling\" was not refused with a reason: $out"
done

# A runs folder that is a symlink would put the roots' mounts where the cache's spelling does not lead.
mkdir -p planted elsewhere
ln -s "$scratch/elsewhere" planted/runs
out=$("$BASH" "$self" "$source_dir" --run "$scratch/planted" "$standin" report exit 2>&1)
status=$?
if [ "$status" -ne 2 ] || [[ $out != *refused* ]]; then fail "runs symlink: status $status, said: $out"; fi
[ -z "$(ls -A elsewhere)" ] || fail "runs symlink: the run wrote through it: $(ls -A elsewhere)"

# Interrupted while waiting for a job: one line says so, the job's group ends, the root goes.
interrupts=("INT|130|interrupted" "TERM|143|terminated")
for row in "${interrupts[@]}"; do
  IFS='|' read -r signal expected_status said <<<"$row"
  name="SIG$signal"
  rm -f report report.job
  # A background command of a script starts with SIGINT ignored; check-fresh is started in the foreground.
  env --default-signal=INT,TERM "$BASH" "$self" "$source_dir" --run "with space//sig $signal/" "$standin" \
    report wait 2>"err.$signal" &
  child=$!
  for _ in $(seq 300); do
    [ -s report.job ] && break
    sleep 0.1
  done
  job=$(cat report.job 2>/dev/null)
  kill -s "$signal" "$child"
  wait "$child"
  status=$?
  [ "$status" -eq "$expected_status" ] || fail "$name: status $status, not $expected_status"
  [ "$(cat "err.$signal")" = "scripts/check-fresh: $said" ] ||
    fail "$name: said \"$(cat "err.$signal")\", not the one line \"scripts/check-fresh: $said\""
  if [ -z "$job" ]; then
    fail "$name: the job never started"
  elif kill -0 "$job" 2>/dev/null; then
    fail "$name: the job $job outlived the run"
    kill -s KILL "$job"
  fi
  check_after "$name" "$(cat report 2>/dev/null)"
done

# Mounts that cannot be undone (locked in a user namespace): the root is kept, not deleted through them.
if unshare --user --map-root-user --mount true 2>/dev/null; then
  rm -f report
  out=$("$BASH" "$self" "$source_dir" --run "$scratch/with space/locked/" "$standin" report locked 2>&1)
  status=$?
  [[ $out == *"locked: refused"* ]] || fail "locked mounts: the root was not refused: $out"
  [[ $out == *"locked: root kept"* ]] || fail "locked mounts: the root was deleted anyway: $out"
  [[ $out == *"still mounted"* ]] || fail "locked mounts: no reason given: $out"
  [ "$status" -eq 0 ] || fail "locked mounts: the run's own clean-up failed afterwards ($status): $out"
  check_after "locked mounts" "$(cat report 2>/dev/null)"
else
  echo "note: no user namespaces here; the case of mounts that cannot be undone is not tried"
fi

# An inherited mark, old or stale, never makes a run mount in its caller's namespace: name|mark.
marks=("no mark|unset" "an old run's mark|1" "a stale mark|1:mnt:[4026531840]")
for row in "${marks[@]}"; do
  IFS='|' read -r name mark <<<"$row"
  mkdir -p target
  out=$(unshare --mount --propagation private -- "$BASH" "$self" "$source_dir" --ns-case "$mark" target 2>&1)
  [[ $out == *"helper status 0"* ]] || fail "$name: the helper failed: $out"
  [[ $out == *"helper in a namespace of its own"* ]] || fail "$name: no namespace of its own: $out"
  [[ $out != *"reached its caller"* ]] || fail "$name: a run's mount appeared in its caller's namespace"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "check-fresh clean-up: every case passed"
