#!/usr/bin/python3
"""readout_expose_test.py PROGRAM WORK_DIR

Every readout of each of the three consoles shows its own text again after the screen uncovers it. The
console is brought to a steady state (a bearing set by the pointing's keys, the interpolation on, so that no
readout changes from tick to tick), its readouts' pixels are read from a screenshot, and then the console is
covered and uncovered: by the key reference (F1) and the history (F2) opened and closed, by another X window
mapped over it and unmapped, and by the console itself unmapped and mapped again; and then, under a window
manager (openbox, where it is installed), by the console minimised and restored. After each the readouts' pixels must be those read before, while the state dump
says their texts stayed the same. Exit 77 when Xvfb, xdotool or ImageMagick's import are missing."""

import ctypes
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

# The readouts: the bordered labels of the readout panel.
READOUTS = {
    "Label1": "S/N (dB)",
    "Label3": "RC (Sec.)",
    "Label5": "BRQ (gradi)",
    "Label7": "R.Stim. (Km)",
    "Label9": "R.Port.",
    "Label6": "Tempo di Acc.",
}
KEY_REFERENCE = "Tasti della console VORNAL"
HISTORY = "Storia dei rilevamenti - "
# Display beams the pointing's keys move from where the console starts, and the bearing that shows then:
# a bearing the first ticks never showed, so that a readout drawn with an older text cannot pass.
POINTING = {
    "conformal": (["Right", "Right"], "   2,5"),
    "circular": (["Right"], "  1,25"),
    "illumination": (["Left", "Left"], "   357,18"),
}


def screen_pixels(display):
    """The root window's pixels as rows of bytes, three a pixel."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=display.env(),
                          capture_output=True, timeout=30, check=True).stdout
    width = 1920
    return [data[y * width * 3:(y + 1) * width * 3] for y in range(len(data) // (width * 3))]


def save_screenshot(display, path):
    subprocess.run(["import", "-window", "root", path], env=display.env(), capture_output=True, timeout=30)
    print(f"     screenshot: {path}")


class X11:
    """A window of this test's own on the display, made through the X library."""

    def __init__(self, display_name):
        self.lib = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.lib.XCreateSimpleWindow.restype = ctypes.c_ulong
        self.lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                                 ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                                 ctypes.c_ulong]
        for name in ("XMapRaised", "XUnmapWindow", "XDestroyWindow"):
            getattr(self.lib, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.connection = self.lib.XOpenDisplay(display_name.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open display {display_name}")

    def cover_screen(self, seconds):
        """A window the size of the screen mapped over everything for a while, then unmapped and gone."""
        root = self.lib.XDefaultRootWindow(self.connection)
        window = self.lib.XCreateSimpleWindow(self.connection, root, 0, 0, 1920, 1080, 0, 0, 0x804020)
        self.lib.XMapRaised(self.connection, window)
        self.lib.XSync(self.connection, 0)
        time.sleep(seconds)
        self.lib.XUnmapWindow(self.connection, window)
        self.lib.XDestroyWindow(self.connection, window)
        self.lib.XSync(self.connection, 0)

    def close(self):
        self.lib.XCloseDisplay(self.connection)


class Session:
    def __init__(self, program, configuration):
        self.p = program
        self.display = program.display
        self.configuration = configuration

    def keys(self, *keys):
        self.p.focus_window()
        xs.xdotool(self.display, "key", "--clearmodifiers", "--delay", 50, *keys)

    def boxes(self):
        """Each readout's pixels on the screen, a pixel inside its edges: x, y, width, height."""
        state = self.p.state()
        boxes = {}
        for name in READOUTS:
            left, top, width, height = map(float, state[name + ".Rect"].split())
            x0, y0 = self.p.at(left, top)
            x1, y1 = self.p.at(left + width, top + height)
            boxes[name] = (x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2)
        return boxes

    def captions(self):
        state = self.p.state()
        return {name: state.get(name + ".Caption") for name in READOUTS}

    def steady(self, timeout=20):
        """The readouts' texts once they have stayed the same for a second."""
        end = time.monotonic() + timeout
        last, since = self.captions(), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            now = self.captions()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= 1.0:
                return now
        raise RuntimeError(f"the readouts kept changing: {last}")

    def readout_pixels(self):
        rows = screen_pixels(self.display)
        return {name: [rows[y][x * 3:(x + w) * 3] for y in range(y0, y0 + h)]
                for name, (x, y0, w, h) in self.boxes().items()}

    def window_comes_and_goes(self, title):
        found = xs.wait_for(lambda: xs.visible_windows(self.display, name=f"^{title}"), 15)
        if not found:
            raise RuntimeError(f'no window titled "{title}..." opened')
        xs.xdotool(self.display, "windowfocus", "--sync", found[0], check=False)
        time.sleep(0.5)
        xs.xdotool(self.display, "key", "Escape")
        if not xs.wait_for(lambda: not xs.visible_windows(self.display, name=f"^{title}"), 15):
            raise RuntimeError(f'the window titled "{title}..." did not close')

    # The ways the console is covered and uncovered.
    def key_reference(self):
        self.keys("F1")
        self.window_comes_and_goes(KEY_REFERENCE)

    def history(self):
        self.keys("F2")
        self.window_comes_and_goes(HISTORY)

    def other_window(self):
        x11 = X11(self.display.name)
        try:
            x11.cover_screen(0.5)
        finally:
            x11.close()

    def unmapped(self):
        xs.xdotool(self.display, "windowunmap", "--sync", self.p.console)
        time.sleep(0.5)
        xs.xdotool(self.display, "windowmap", "--sync", self.p.console)

    def minimised(self):
        xs.xdotool(self.display, "windowminimize", "--sync", self.p.console)
        if not xs.wait_for(lambda: self.p.console not in xs.visible_windows(self.display, pid=str(self.p.process.pid)),
                           10):
            raise RuntimeError("the window manager did not minimise the console")
        time.sleep(0.5)
        xs.xdotool(self.display, "windowactivate", "--sync", self.p.console)


# Without a window manager, and under one.
COVERS = [
    ("F1's key reference opened and closed", Session.key_reference),
    ("F2's history opened and closed", Session.history),
    ("another X window mapped over the console and unmapped", Session.other_window),
    ("the console unmapped and mapped again", Session.unmapped),
]
MANAGED_COVERS = [
    ("the console minimised and restored by the window manager", Session.minimised),
]


def run_console(checks, display, program, work, configuration, covers):
    p = xs.open_console(display, program, work, configuration)
    try:
        s = Session(p, configuration)
        moves, bearing = POINTING[configuration]
        # The interpolation's S/N readout is a fixed text: no readout changes from tick to tick.
        s.keys("alt+t", *moves)
        texts = s.steady()
        checks.check(texts["Label5"] == bearing,
                     f"{configuration}: BRQ shows {texts['Label5']!r} after the pointing's keys, expected {bearing!r}")
        time.sleep(0.5)
        before = s.readout_pixels()
        for name, rows in before.items():
            # A box the size of a readout that reads back blank would compare equal to anything blank.
            checks.check(len(rows) > 4 and len(rows[0]) > 12,
                         f"{configuration}: {READOUTS[name]} read from {len(rows)} rows on the screen")
        for number, (what, cover) in enumerate(covers):
            cover(s)
            time.sleep(0.6)
            after = s.readout_pixels()
            now = s.captions()
            if not checks.check(now == texts, f"{configuration}, {what}: the readouts' texts stayed {texts}"):
                continue
            wrong = [f"{READOUTS[name]} ({texts[name]!r})" for name in READOUTS if after[name] != before[name]]
            if not checks.check(not wrong, f"{configuration}, {what}: every readout shows its text again"
                                           + (f"; drawn otherwise: {', '.join(wrong)}" if wrong else "")):
                save_screenshot(display, os.path.join(work, f"{configuration}-{number}.png"))
    finally:
        checks.check(p.close() == 0, f"{configuration}: the program ends with status 0 when its console closes")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    xs.require("Xvfb", "xdotool", "xwininfo", "import")
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    started = time.monotonic()
    checks = xs.Checks()
    display = xs.Display()
    try:
        for configuration in ("conformal", "circular", "illumination"):
            run_console(checks, display, program, work, configuration, COVERS)
    finally:
        display.close()
    if shutil.which("openbox") is None:
        print("SKIP: openbox is not installed; the window manager's minimise is not tried")
    else:
        display = xs.Display()
        manager = subprocess.Popen(["openbox", "--sm-disable"], env=display.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            # The manager takes the screen before the program maps its first window.
            time.sleep(0.5)
            for configuration in ("conformal", "circular", "illumination"):
                run_console(checks, display, program, work, configuration, MANAGED_COVERS)
        finally:
            manager.terminate()
            manager.wait(timeout=10)
            display.close()
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
