# shellcheck shell=bash
# The roots of scripts/check-fresh: where they live, how they are mounted and how they go away again.
# Sourced by scripts/check-fresh and by its clean-up test; it runs nothing when sourced.
#
# The roots hold bind mounts of host folders (/dev, /tmp) on the cache's own file system, so a root is
# deleted only once a fresh read of the kernel's mount table shows nothing mounted under it, and every path
# compared with that table is canonical: no "..", no doubled or trailing slash, no symlink.

# The run as fresh_start_run leaves it: its folder, its lock, its roots, the job it waits for, its X server.
run=""
run_lock=""
roots=()
job=""
xvfb_pid=""
mounts_found=()

fresh_say() { echo "scripts/check-fresh: $*" >&2; }

# fresh_cache_dir SPELLING: prints SPELLING made canonical, or refuses a cache that is empty, holds a
# control character, or is /, the host's /tmp or /var/tmp, a folder holding one of those or a kernel file
# system the roots mount; the clean-up deletes under the cache, so a wrong one costs host files.
fresh_cache_dir() {
  local spelt=$1 cache guard
  if [ -z "$spelt" ]; then
    fresh_say "the cache path is empty: refused"
    return 2
  fi
  case $spelt in *[[:cntrl:]]*)
    fresh_say "the cache path holds a control character: refused"
    return 2
    ;;
  esac
  cache=$(realpath -m -- "$spelt") || return 2
  if [ "$cache" = / ]; then
    fresh_say "cache $spelt is /: refused"
    return 2
  fi
  for guard in /tmp /var/tmp /dev /proc /sys; do
    guard=$(realpath -m -- "$guard")
    if [ "$cache" = "$guard" ]; then
      fresh_say "cache $spelt is the host's $guard: refused"
      return 2
    fi
    if [[ $guard == "$cache"/* ]]; then
      fresh_say "cache $spelt ($cache) holds the host's $guard: refused"
      return 2
    fi
  done
  for guard in /dev /proc /sys; do
    guard=$(realpath -m -- "$guard")
    if [[ $cache == "$guard"/* ]]; then
      fresh_say "cache $spelt ($cache) is inside the kernel's $guard: refused"
      return 2
    fi
  done
  printf '%s\n' "$cache"
}

# fresh_private_namespace SCRIPT ARGS...: returns in a mount namespace made for this very process, with
# nothing propagating out of it, re-executing SCRIPT under unshare when it is not. The mark left in the
# environment names this process and the namespace it came from, and counts only when the namespace differs
# from its parent's and PID 1's too, so no inherited or forged value skips the unshare.
fresh_private_namespace() {
  local here mark=${VORNAL_CHECK_FRESH_NAMESPACE:-}
  here=$(readlink /proc/self/ns/mnt)
  if [ "$mark" = "$$:$here" ]; then
    fresh_say "unshare left this process in the mount namespace it came from"
    return 1
  fi
  if [ "${mark%%:*}" != "$$" ] || [ "$here" = "$(readlink "/proc/$PPID/ns/mnt" 2>/dev/null || true)" ] ||
    [ "$here" = "$(readlink /proc/1/ns/mnt 2>/dev/null || true)" ]; then
    VORNAL_CHECK_FRESH_NAMESPACE=$$:$here exec unshare --mount --propagation private -- "$@"
  fi
  mount --make-rprivate /
}

# fresh_is_own_dir DIR: DIR is a real folder (no symlink on its way) that only root can change.
fresh_is_own_dir() {
  [ "$(realpath -e -- "$1" 2>/dev/null || true)" = "$1" ] && [ -d "$1" ] &&
    [ -z "$(find "$1" -maxdepth 0 \( ! -user 0 -o -perm /022 \) -print)" ]
}

# fresh_start_run CACHE: makes CACHE's folders and this run's folder, locked while it lives, and removes the
# folders of runs killed before their clean-up (their lock is free), never a live one: the machine is
# shared and several checks may run at once.
fresh_start_run() {
  local cache=$1 dir stale
  (umask 022 && mkdir -p -- "$cache/archives" "$cache/runs")
  for dir in "$cache" "$cache/archives" "$cache/runs"; do
    if ! fresh_is_own_dir "$dir"; then
      fresh_say "$dir is a symlink, not a folder, or writable by others than root: refused"
      return 2
    fi
  done
  run_lock=$(mktemp "$cache/runs/run.XXXXXXXX.lock")
  exec 9>"$run_lock"
  flock -n 9
  run=${run_lock%.lock}
  mkdir "$run"
  for stale in "$cache"/runs/run.*.lock; do
    if [ -e "$stale" ] && [ "$stale" != "$run_lock" ] && flock -n "$stale" true; then
      remove_tree "${stale%.lock}" && rm -f -- "$stale"
    fi
  done
}

# fresh_mount_root ROOT HOST_TMP: mounts in ROOT the kernel's file systems and binds the host's /dev and
# HOST_TMP (the host's /tmp: X displays are the machine's, their sockets and lock files, so that a display
# picked inside is free outside too).
fresh_mount_root() {
  local root=$1 host_tmp=$2
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys" 2>/dev/null || mount --bind -o ro /sys "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  mount --bind "$host_tmp" "$root/tmp"
}

# fresh_mounts_under DIR: sets mounts_found to the mount points at or below DIR in this namespace, deepest
# first, read afresh from the kernel; fails when the table cannot be read. The kernel writes a space, a tab,
# a newline and a backslash in a path as \040, \011, \012 and \134, and writes every backslash that way, so
# turning each backslash into printf's \0 gives the path back.
fresh_mounts_under() {
  local dir=$1 table line point
  local -a fields found=()
  mounts_found=()
  if ! table=$(cat /proc/self/mountinfo) || [ -z "$table" ]; then
    fresh_say "cannot read /proc/self/mountinfo"
    return 1
  fi
  while IFS= read -r line; do
    IFS=' ' read -r -a fields <<<"$line"
    printf -v point '%b' "${fields[4]//\\/\\0}"
    if [ "$point" = "$dir" ] || [[ $point == "$dir"/* ]]; then found+=("$point"); fi
  done <<<"$table"
  if [ ${#found[@]} -gt 0 ]; then
    mapfile -d '' -t mounts_found < <(printf '%s\0' "${found[@]}" | LC_ALL=C sort -rz)
  fi
}

# remove_tree DIR: ends the processes whose root is DIR or below (only this check starts any), unmounts
# everything mounted at or below DIR and deletes it; refuses, saying why, when DIR is not spelt canonically
# or while anything stays mounted there.
remove_tree() {
  local dir=$1 pid root point
  local -a signalled=()
  [ -e "$dir" ] || [ -L "$dir" ] || return 0
  if [ "$dir" = / ] || [ "$(realpath -m -- "$dir")" != "$dir" ]; then
    fresh_say "$dir is not a canonical folder path: left in place"
    return 1
  fi
  while IFS= read -r -d '' pid && IFS= read -r -d '' root; do
    if [ "$root" = "$dir" ] || [[ $root == "$dir"/* ]]; then
      if kill -s TERM "${pid#/proc/}" 2>/dev/null; then signalled+=("${pid#/proc/}"); fi
    fi
  done < <(find /proc -mindepth 2 -maxdepth 2 -name root -printf '%h\0%l\0' 2>/dev/null || true)
  if [ ${#signalled[@]} -gt 0 ]; then
    sleep 0.5
    kill -s KILL "${signalled[@]}" 2>/dev/null || true
  fi
  fresh_mounts_under "$dir" || return 1
  for point in "${mounts_found[@]}"; do
    umount -- "$point" 2>/dev/null || umount -l -- "$point" 2>/dev/null || true
  done
  fresh_mounts_under "$dir" || return 1
  if [ ${#mounts_found[@]} -gt 0 ]; then
    fresh_say "still mounted, $dir left in place:$(printf ' "%s"' "${mounts_found[@]}")"
    return 1
  fi
  rm -rf --one-file-system -- "$dir"
}

# run_job COMMAND...: runs COMMAND in a process group of its own, in the background while the script
# waits, so that a signal reaches the clean-up at once and the clean-up ends the whole group.
run_job() {
  local status=0
  setsid "$@" &
  job=$!
  wait "$job" || status=$?
  job=""
  return "$status"
}

# fresh_cleanup: the EXIT trap. It runs once, cannot be interrupted, reports no failure of its own
# commands (a job it ends exits non-zero by design) and fails the run only when something is left behind.
# shellcheck disable=SC2317  # the EXIT trap runs it
fresh_cleanup() {
  local status=$? r
  trap - ERR EXIT
  trap '' INT TERM HUP
  set +eE
  if [ -n "$job" ]; then
    kill -TERM -- "-$job" 2>/dev/null
    wait "$job" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  for r in "${roots[@]}" "$run"; do
    if [ -n "$r" ] && ! remove_tree "$r" && [ "$status" -eq 0 ]; then status=1; fi
  done
  # A folder left in place keeps its lock file, so that a later run removes it.
  if [ -n "$run" ] && [ ! -e "$run" ]; then rm -f -- "$run_lock"; fi
  exit "$status"
}

# fresh_traps: a failing command names itself; an interrupted or ended run says so once and cleans up.
fresh_traps() {
  trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR
  trap fresh_cleanup EXIT
  trap 'fresh_say interrupted; exit 130' INT
  trap 'fresh_say terminated; exit 143' TERM
  trap 'fresh_say "hung up"; exit 129' HUP
}
