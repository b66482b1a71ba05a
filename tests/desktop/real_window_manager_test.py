#!/usr/bin/python3
"""real_window_manager_test.py PROGRAM WORK_DIR

The program under a window manager (openbox) on its own Xvfb display: the selector and the console open
maximised with the program's own icon; un-maximised, the console keeps its proportions, centred, its title
bar on the screen; it cannot be made smaller than its minimum size; the window manager's close ends the
program with status 0. Exit 77 when Xvfb, openbox, wmctrl or xprop are missing."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

# The console's minimum size: its smallest text (7.8 points) 9 pixels high.
MINIMUM = (int(xs.CONSOLE_EXTENT[0] / 15 * 9 / (7.8 * 4 / 3)), int(xs.CONSOLE_EXTENT[1] / 15 * 9 / (7.8 * 4 / 3)))


def wmctrl(display, *args):
    subprocess.run(["wmctrl", *args], env=display.env(), check=True, timeout=30)


def has_icon(display, window):
    out = subprocess.run(["xprop", "-id", str(window), "-notype", "_NET_WM_ICON"], env=display.env(),
                         capture_output=True, text=True, timeout=30).stdout
    return "Icon (" in out


def main():
    xs.require("Xvfb", "xdotool", "xwininfo", "openbox", "wmctrl", "xprop")
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=display.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    failures = []

    def check(condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            failures.append(what)

    try:
        time.sleep(0.5)
        p = xs.Program(display, program, work, "window-manager")
        selector = p.selector()
        g = xs.wait_for(lambda: (lambda g: g if g.width == 1920 else None)(xs.geometry(display, selector)), 5) \
            or xs.geometry(display, selector)
        check(g.width == 1920 and g.y > 0, f"the selector is maximised below its title bar ({g.width}x{g.height}"
                                           f" at {g.x},{g.y})")
        check(has_icon(display, selector), "the selector carries the program's icon")
        x, y = g.point(xs.SELECTOR_EXTENT, 520, 3600 + 150)
        xs.xdotool(display, "mousemove", x, y, "click", 1)
        console = p.wait_console("conformal")
        time.sleep(0.5)
        g = xs.geometry(display, console)
        left, right, top, bottom = xs.frame_extents(display, console)
        check(g.width + left + right == 1920 and g.y - top >= 0,
              f"the console is maximised with its title bar on the screen ({g.width}x{g.height} at {g.x},{g.y})")
        check(has_icon(display, console), "the console carries the program's icon")

        wmctrl(display, "-i", "-r", console, "-b", "remove,maximized_vert,maximized_horz")
        normal = xs.wait_for(lambda: (lambda g: g if g.width < 1900 else None)(xs.geometry(display, console)), 5)
        check(bool(normal), "un-maximised, the console is smaller than the screen")
        if normal:
            left, right, top, bottom = xs.frame_extents(display, console)
            check(normal.y - top >= 0 and normal.x - left >= 0 and normal.x + normal.width + right <= 1920
                  and normal.y + normal.height + bottom <= 1080,
                  f"un-maximised, the console and its title bar are on the screen ({normal.width}x{normal.height}"
                  f" at {normal.x},{normal.y})")
            centre = (normal.x + normal.width / 2, normal.y + normal.height / 2)
            check(abs(centre[0] - 960) <= 2 and abs(centre[1] - (1080 + top) / 2) <= top + 2,
                  f"un-maximised, the console is centred ({centre[0]:.0f},{centre[1]:.0f})")
            aspect = normal.width / normal.height
            check(abs(aspect - xs.CONSOLE_EXTENT[0] / xs.CONSOLE_EXTENT[1]) < 0.01,
                  f"un-maximised, the console keeps its proportions ({aspect:.3f})")
            wmctrl(display, "-i", "-r", console, "-e", "0,100,100,300,200")
            time.sleep(0.5)
            small = xs.geometry(display, console)
            check(small.width >= MINIMUM[0] and small.height >= MINIMUM[1],
                  f"the console keeps its minimum size ({small.width}x{small.height}, at least {MINIMUM})")
        wmctrl(display, "-i", "-c", console)
        try:
            status = p.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            p.process.kill()
            status = p.process.wait()
        check(status == 0, f"the window manager's close ends the program with status 0 (status {status})")
    finally:
        manager.terminate()
        manager.wait()
        display.close()
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
