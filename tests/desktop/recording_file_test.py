#!/usr/bin/python3
"""recording_file_test.py PROGRAM SCRIPT_RUNNER WORK_DIR

The file of --record, on a real display. A second program recording to the file the first one writes is
refused with status 3, --overwrite or not, and the first one's recording replays. On a disk that fills
during the session (a small tmpfs of the test's own, mounted in a private mount namespace, so as root only)
the file is cut back to its last whole line, the program says so in one line, goes on, and ends with status
5 when the console closes; the runner plays what is there. On a disk full from the start the program ends
with status 3 before any window opens, and leaves no file. Exit 77 when Xvfb or xdotool are missing."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

# Run in a mount namespace of its own: a tmpfs of SIZE on DIR, the program recording into it with the rest
# of the file system full once the console is open ("later") or from the start ("now"); the file and the
# status copied out to OUT and OUT.status, since the tmpfs ends with the namespace.
IN_NAMESPACE = r'''
dir=$1 size=$2 when=$3 out=$4 program=$5
mount -t tmpfs -o size="$size",mode=0755 vornal-test "$dir" || exit 77
fill() { dd if=/dev/zero of="$dir/filler" bs=1k 2>/dev/null; sync; }
[ "$when" = now ] && fill
"$program" --record "$dir/drill.vs" &
pid=$!
if [ "$when" = later ]; then
  for _ in $(seq 600); do
    grep -q '^open ' "$dir/drill.vs" 2>/dev/null && break
    sleep 0.1
  done
  fill
  touch "$out.full"
fi
status=0
wait "$pid" || status=$?
[ -e "$dir/drill.vs" ] && cp "$dir/drill.vs" "$out"
echo "$status" >"$out.status"
'''


def replay(runner, path):
    result = subprocess.run([runner, path], capture_output=True, text=True, timeout=120)
    return result.returncode, result.stderr.strip()


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def second_writer(display, program, runner, work, checks):
    path = os.path.join(work, "shared.vs")
    if os.path.exists(path):
        os.remove(path)
    first = xs.open_console(display, program, work, "circular", args=["--record", path])
    for extra, why in (([], "holds"), (["--overwrite"], "is being written by another program")):
        second = subprocess.run([program, "--record", path, *extra], env=display.env(), capture_output=True,
                                text=True, timeout=60)
        checks.check(second.returncode == 3 and why in second.stderr,
                     f"a second program recording the same file {' '.join(extra)}: status "
                     f"{second.returncode}, {second.stderr.strip()!r}")
    status = first.close()
    checks.check(status == 0, f"the first program ends with status 0 ({status})")
    status, err = replay(runner, path)
    checks.check(status == 0, f"the first program's recording replays ({status} {err!r})")


def in_namespace(display, program, work, name, size, when):
    """Starts the program in its namespace; the process of the namespace's shell and the path of OUT."""
    folder = os.path.join(work, f"{name}.mount")
    os.makedirs(folder, exist_ok=True)
    out = os.path.join(work, f"{name}.vs")
    for leftover in (out, out + ".status", out + ".full"):
        if os.path.exists(leftover):
            os.remove(leftover)
    shell = subprocess.Popen(["unshare", "--mount", "--propagation", "private", "sh", "-c", IN_NAMESPACE, "sh",
                              folder, size, when, out, program], env=display.env(), stdout=subprocess.DEVNULL,
                             stderr=open(os.path.join(work, f"{name}.log"), "w"))
    return shell, out


def namespace_status(shell, out):
    """Waits for the namespace's shell: the program's exit status as it wrote it down, or "none"."""
    try:
        shell.wait(timeout=60)
    except subprocess.TimeoutExpired:
        shell.kill()
        shell.wait()
    return read_text(out + ".status").strip() if os.path.exists(out + ".status") else "none"


def full_later(display, program, runner, work, checks):
    shell, out = in_namespace(display, program, work, "full-later", "64k", "later")
    # The selector, then the circular console by keys, on a display where this program is alone.
    selector = xs.wait_for(lambda: xs.visible_windows(display, name="."), 60)
    if not checks.check(bool(selector), "disk filling: the selector opens"):
        shell.kill()
        return
    time.sleep(0.3)
    xs.xdotool(display, "windowfocus", "--sync", selector[0], check=False)
    xs.xdotool(display, "key", "Return")
    console = xs.wait_for(lambda: xs.visible_windows(display, name=f"^{xs.CAPTIONS['circular']}$"), 60)
    if not checks.check(bool(console), "disk filling: the console opens"):
        shell.kill()
        return
    full = xs.wait_for(lambda: os.path.exists(out + ".full"), 60)
    checks.check(full, "disk filling: the disk is full with the console open")
    # Keys on the pointing bar, each two lines of the recording, until the file's last page is full.
    xs.xdotool(display, "windowfocus", "--sync", console[0], check=False)
    xs.xdotool(display, "key", "--repeat", 300, "--delay", 5, "Right")
    log = os.path.join(work, "full-later.log")
    said = xs.wait_for(lambda: "No space left on device" in read_text(log), 30)
    checks.check(said, f"disk filling: the program says so ({read_text(log).strip()!r})")
    xs.close_window(display, int(console[0]))
    status = namespace_status(shell, out)
    checks.check(status == "5", f"disk filling: the program ends with status 5 ({status})")
    said_lines = [line for line in read_text(log).splitlines() if "--record" in line]
    checks.check(len(said_lines) == 1 and said_lines[0].endswith("the recording stops at its last whole line"),
                 f"disk filling: one line on stderr ({said_lines!r})")
    text = read_text(out) if os.path.exists(out) else ""
    checks.check(text.endswith("\n") and "\nopen circular\n" in text,
                 f"disk filling: the file ends with a whole line ({text[-40:]!r})")
    status, err = replay(runner, out)
    checks.check(status == 5 and "without its closing expectations" in err,
                 f"disk filling: the runner plays the {len(text.splitlines())} lines and says nothing was checked "
                 f"({status} {err!r})")


def full_now(display, program, work, checks):
    shell, out = in_namespace(display, program, work, "full-now", "16k", "now")
    status = namespace_status(shell, out)
    log = read_text(os.path.join(work, "full-now.log")).strip()
    checks.check(status == "3" and "its first lines cannot be written: No space left on device; no window opened"
                 in log, f"disk full at the start: status {status}, {log!r}")
    checks.check(not os.path.exists(out), "disk full at the start: no file is left")


def main():
    xs.require("Xvfb", "xdotool", "xwininfo")
    program, runner, work = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3]
    os.makedirs(work, exist_ok=True)
    checks = xs.Checks()
    started = time.monotonic()
    display = xs.Display()
    try:
        second_writer(display, program, runner, work, checks)
    finally:
        display.close()
    private = os.geteuid() == 0 and shutil.which("unshare") is not None and subprocess.run(
        ["unshare", "--mount", "--propagation", "private", "true"], capture_output=True).returncode == 0
    if not private:
        # Not root, or a / that is no mount point (a chroot), where no private mount namespace can be made.
        print("SKIP of the full disk: it needs root and a private mount namespace, for a tmpfs of its own")
    else:
        for case in (full_later, lambda d, p, r, w, c: full_now(d, p, w, c)):
            display = xs.Display()
            try:
                case(display, program, runner, work, checks)
            finally:
                display.close()
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
