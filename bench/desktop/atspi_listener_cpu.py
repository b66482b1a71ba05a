#!/usr/bin/python3
"""atspi_listener_cpu.py PROGRAM [SECONDS]

The program's CPU time with a screen reader's listener on the AT-SPI bus against the same without one, side
by side: two runs of the conformal console at once, each under its own D-Bus session and Xvfb display with
accessibility on; in one a listener takes every object event (as a screen reader does). Prints both CPU
times (user and system, from /proc, over the same seconds once the console runs) and their ratio."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "desktop"))
import x11session as xs  # noqa: E402


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def child(mode, program, seconds, work):
    display = xs.Display()
    try:
        p = xs.Program(display, program, work, f"cpu-{mode}", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        selector = p.selector()
        xs.xdotool(display, "windowfocus", "--sync", selector, check=False)
        xs.xdotool(display, "key", "--delay", 80, "Down", "Down", "space")  # the conformal console
        p.wait_console("conformal")
        if not xs.wait_for(lambda: p.state().get("focus") == "HScroll1", 10):
            raise RuntimeError("the console never started")
        heard = []
        if mode == "listener":
            import pyatspi
            pyatspi.Registry.getDesktop(0)
            pyatspi.Registry.registerEventListener(lambda e: heard.append(e.type), "object")
        from gi.repository import GLib
        loop = GLib.MainLoop()
        GLib.timeout_add(1000, loop.quit)  # settle
        loop.run()
        start = cpu_seconds(p.process.pid)
        loop = GLib.MainLoop()
        GLib.timeout_add(int(seconds * 1000), loop.quit)
        loop.run()
        used = cpu_seconds(p.process.pid) - start
        print(f"{mode} {used:.3f} {len(heard)}")
        p.close()
    finally:
        display.close()


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--child":
        return child(sys.argv[2], sys.argv[3], float(sys.argv[4]), sys.argv[5])
    xs.require("dbus-run-session", "Xvfb", "xdotool", "xwininfo")
    program = os.path.realpath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    work = os.path.realpath(os.environ.get("TMPDIR", "/tmp"))
    runs = [subprocess.Popen(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--child", mode,
                              program, str(seconds), work], stdout=subprocess.PIPE, text=True)
            for mode in ("listener", "none")]
    results = {}
    for run in runs:
        out, _ = run.communicate(timeout=seconds + 90)
        for line in out.splitlines():
            words = line.split()
            if len(words) == 3 and words[0] in ("listener", "none"):
                results[words[0]] = (float(words[1]), int(words[2]))
    if len(results) != 2:
        print("a run gave no figure")
        return 1
    listener, none = results["listener"], results["none"]
    print(f"cores {os.cpu_count()}, {seconds:g} s: with a listener {listener[0]:.2f} s CPU "
          f"({listener[1]} events heard), without {none[0]:.2f} s; ratio {listener[0] / none[0]:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
