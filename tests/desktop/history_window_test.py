#!/usr/bin/python3
"""history_window_test.py PROGRAM WORK_DIR

The history's window through real X events under Xvfb: F2 opens it with its title; its chart, read back
from screenshots of the window, holds one row per tick, newest at the top, each pixel the colour of the
level the state dump gives for that tick and beam; the key C switches the ramp, PageUp, the wheel and Home
scroll; a click on a column points the conformal console there, as the display's click that a recording
writes, and not the circular one; Ctrl+S writes a PNG through the file dialog; Esc closes it and the
console goes on. Exit 77 when a tool is missing."""

import os
import struct
import subprocess
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

TITLES = {"conformal": "Storia dei rilevamenti - BASE CONFORME",
          "circular": "Storia dei rilevamenti - BASE CIRCOLARE"}
SAVE_TITLE = "Salva la storia dei rilevamenti"
BEAMS = 289
COMPARED_ROWS = 24
# The ends of the perceptually uniform ramp: the weakest level dark violet, the strongest yellow.
UNIFORM_WEAKEST, UNIFORM_STRONGEST = 0x440154, 0xFDE725


def screenshot(display, window):
    """The window's pixels: width, height and rows of 0xRRGGBB values."""
    data = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=display.env(),
                          capture_output=True, timeout=30, check=True).stdout
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    width, height = int(fields[1]), int(fields[2])
    if fields[3] != b"255":
        raise RuntimeError(f"a screenshot of {fields[3].decode()} levels a colour, not 255")
    pixels = data[at:at + width * height * 3]
    rows = [[(pixels[(y * width + x) * 3] << 16) | (pixels[(y * width + x) * 3 + 1] << 8)
             | pixels[(y * width + x) * 3 + 2] for x in range(width)] for y in range(height)]
    return width, height, rows


class History:
    """The history's window of a program's console."""

    def __init__(self, program, configuration):
        self.p = program
        self.configuration = configuration
        self.window = None

    def state(self):
        return self.p.state()

    def open(self):
        self.p.focus_window()
        xs.xdotool(self.p.display, "key", "F2")
        found = xs.wait_for(lambda: xs.visible_windows(self.p.display, name=f"^{TITLES[self.configuration]}$"), 30)
        if not found:
            return False
        self.window = found[0]
        # Small, so that a page of it fills in seconds; out of the way of nothing (no window manager).
        xs.xdotool(self.p.display, "windowsize", "--sync", self.window, 700, 260, check=False)
        xs.xdotool(self.p.display, "windowmove", "--sync", self.window, 40, 40, check=False)
        return bool(xs.wait_for(lambda: self.chart() and self.chart()[3] < 260, 20))

    def focus(self):
        xs.xdotool(self.p.display, "windowfocus", "--sync", self.window, check=False)

    def keys(self, *keys):
        self.focus()
        xs.xdotool(self.p.display, "key", "--delay", 40, *keys)

    def chart(self):
        value = self.state().get("history.window.Chart")
        return tuple(map(int, value.split())) if value else None

    def column_x(self, beam):
        x, _, width, _ = self.chart()
        return x + (2 * beam + 1) * width // (2 * BEAMS)

    def click_beam(self, beam):
        g = xs.geometry(self.p.display, self.window)
        x, y, _, height = self.chart()
        xs.xdotool(self.p.display, "mousemove", g.x + self.column_x(beam), g.y + y + height // 2, "click", 1)

    def shown_rows(self):
        """The dumped rows of the chart's top: (tick, codes), newest first."""
        state = self.state()
        rows = []
        while f"history.shown.{len(rows)}" in state:
            tick, codes = state[f"history.shown.{len(rows)}"].split()
            rows.append((int(tick), bytes.fromhex(codes)))
        return rows

    def ramp(self):
        return [int(c, 16) for c in self.state()["history.window.RampColours"].split()]

    def matched_top_tick(self):
        """The tick whose row the chart's top shows, when its first rows are the dump's rows of consecutive
        ticks through the ramp, column by column; else None and why."""
        width, height, pixels = screenshot(self.p.display, self.window)
        rows, ramp = self.shown_rows(), self.ramp()
        x, y, _, _ = self.chart()
        columns = [self.column_x(beam) for beam in range(BEAMS)]
        seen = [[pixels[y + k][c] for c in columns] for k in range(COMPARED_ROWS)]
        for shift in range(len(rows) - COMPARED_ROWS + 1):
            window = rows[shift:shift + COMPARED_ROWS]
            if all(seen[k] == [ramp[code] for code in window[k][1]] for k in range(COMPARED_ROWS)):
                ticks = [tick for tick, _ in window]
                if ticks != list(range(ticks[0], ticks[0] - COMPARED_ROWS, -1)):
                    return None, f"rows of ticks {ticks[:4]}..., not one a tick"
                return ticks[0], None
        return None, f"no {COMPARED_ROWS} rows of the {len(rows)} dumped match the screenshot"


def valid_png(path):
    """The picture's size when the file is a whole PNG (every chunk's CRC right, the pixels inflating to
    their size), else None."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, idat, size, depth = 8, b"", None, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0] != zlib.crc32(kind + body):
            return None
        if kind == b"IHDR":
            width, height, bits, colour = struct.unpack(">IIBB", body[:10])
            size, depth = (width, height), {0: 1, 2: 3, 4: 2, 6: 4}.get(colour, 1) * bits // 8
        if kind == b"IDAT":
            idat += body
        if kind == b"IEND":
            break
        at += 12 + length
    if not size or len(zlib.decompress(idat)) != size[1] * (1 + size[0] * depth):
        return None
    return size


def rows_of_ticks(checks, h, what):
    """The tick of the chart's top row once a screenshot matches the dump (a few tries: the window may be
    between a tick and its repaint)."""
    result = [None, None]

    def matched():
        result[:] = h.matched_top_tick()
        return result[0] is not None

    xs.wait_for(matched, 10, 0.2)
    checks.check(result[0] is not None,
                 f"{what}: the chart's rows are the history's, one a tick ({result[1] or 'matched'})")
    return result[0]


def conformal(checks, display, program, work):
    recording = os.path.join(work, "conformal.vs")
    p = xs.open_console(display, program, work, "conformal", args=["--record", recording, "--overwrite", "--seed", "5"])
    h = History(p, "conformal")
    try:
        if not checks.check(h.open(), "conformal: F2 opens the window titled " + TITLES["conformal"]):
            return
        checks.check(h.state().get("history.window.Title") == TITLES["conformal"], "conformal: its title")
        ramp = h.ramp()
        checks.check((ramp[-1], ramp[0]) == (UNIFORM_WEAKEST, UNIFORM_STRONGEST),
                     "conformal: the uniform ramp from dark violet (weakest) to yellow (strongest)")
        xs.wait_for(lambda: len(h.shown_rows()) >= 100, 30)
        first = rows_of_ticks(checks, h, "conformal, now")
        time.sleep(2)
        second = rows_of_ticks(checks, h, "conformal, 2 s later")
        checks.check(first is not None and second is not None and second - first >= 10,
                     f"conformal: the top row moved on with the ticks ({first} -> {second})")

        h.keys("c")
        checks.check(xs.wait_for(lambda: h.state().get("history.window.Ramp") == "console", 10),
                     "conformal: C switches to the console's colours")
        rows_of_ticks(checks, h, "conformal, console's colours")
        h.keys("c")
        xs.wait_for(lambda: h.state().get("history.window.Ramp") == "uniform", 10)

        # The scroll, once the history holds more than two pages.
        page = int(h.state()["history.window.ChartPixels"].split()[1])
        xs.wait_for(lambda: int(h.state().get("history.rows", 0)) > 2 * page + 40, 90)
        h.keys("Prior")
        checks.check(xs.wait_for(lambda: h.state().get("history.window.Offset") == str(page), 10),
                     f"conformal: PageUp goes back a page ({page} ticks)")
        rows_of_ticks(checks, h, "conformal, a page back")
        h.keys("Home")
        checks.check(xs.wait_for(lambda: h.state().get("history.window.Offset") == "0", 10),
                     "conformal: Home returns to now")
        g = xs.geometry(display, h.window)
        x, y, width, height = h.chart()
        xs.xdotool(display, "mousemove", g.x + x + width // 2, g.y + y + height // 2, "click", 4)
        checks.check(xs.wait_for(lambda: h.state().get("history.window.Offset") == str(page // 10), 10),
                     f"conformal: a wheel notch goes back a tenth of the chart ({page // 10} ticks)")
        h.keys("Next")
        checks.check(xs.wait_for(lambda: h.state().get("history.window.Offset") == "0", 10),
                     "conformal: PageDown comes forward to now")

        for beam in (170, 110):
            h.click_beam(beam)
            checks.check(xs.wait_for(lambda: h.state().get("state.pointedBeam") == str(beam), 10),
                         f"conformal: a click on column {beam} points the console there "
                         f"(pointed: {h.state().get('state.pointedBeam')})")

        with open(recording, encoding="utf-8") as f:
            clicks = [line for line in f.read().splitlines() if line.startswith("mousedown form ")]
        # Beam 170's column and 110's on the console's display, in twips: 692 + 36.5 a beam.
        checks.check([line.split()[2] for line in clicks] == ["6897", "4707"],
                     f"conformal: the recording has the clicks as the display's ({clicks})")

        saved = os.path.join(work, "history saved.png")
        if os.path.exists(saved):
            os.remove(saved)
        h.focus()
        xs.xdotool(display, "key", "ctrl+s")
        dialog = xs.wait_for(lambda: xs.visible_windows(display, name=f"^{SAVE_TITLE}$"), 20)
        if checks.check(bool(dialog), "conformal: Ctrl+S opens the file dialog"):
            xs.xdotool(display, "windowfocus", "--sync", dialog[0], check=False)
            xs.xdotool(display, "type", "--delay", 20, saved)
            xs.xdotool(display, "key", "Return")
            size = xs.wait_for(lambda: os.path.exists(saved) and valid_png(saved), 20)
            g = xs.geometry(display, h.window)
            checks.check(size == (g.width, g.height),
                         f"conformal: a valid PNG of what the window shows ({size}, the window {g.width} x {g.height})")

        before = h.state()
        h.keys("Escape")
        checks.check(xs.wait_for(lambda: not xs.visible_windows(display, name=f"^{TITLES['conformal']}$"), 10),
                     "conformal: Esc closes the window")
        rows = int(before["history.rows"])
        checks.check(xs.wait_for(lambda: int(p.state().get("history.rows", 0)) > rows + 17, 20)
                     and p.state().get("state.pointedBeam") == before["state.pointedBeam"],
                     "conformal: the console goes on as it was, its history filling")

        # Qt gives a window it opens again a new X window: the ticks' rows are to reach that one.
        if checks.check(h.open(), "conformal: F2 opens the window again"):
            first = rows_of_ticks(checks, h, "conformal, opened again")
            time.sleep(2)
            second = rows_of_ticks(checks, h, "conformal, opened again, 2 s later")
            checks.check(first is not None and second is not None and second - first >= 10,
                         f"conformal: opened again, the top row moves on with the ticks ({first} -> {second})")
    finally:
        p.close()


def circular(checks, display, program, work):
    # Without the server's shared memory the ticks' rows are not sent to a picture on the server: Qt repaints
    # the chart from the same ring.
    p = xs.open_console(display, program, work, "circular", env={"QT_XCB_NO_MITSHM": "1"})
    h = History(p, "circular")
    try:
        if not checks.check(h.open(), "circular: F2 opens the window titled " + TITLES["circular"]):
            return
        xs.wait_for(lambda: len(h.shown_rows()) >= 60, 30)
        rows_of_ticks(checks, h, "circular, repainted by Qt")
        pointed = h.state().get("state.pointedBeam")
        h.click_beam(40 if pointed != "40" else 60)
        time.sleep(1.5)
        checks.check(h.state().get("state.pointedBeam") == pointed,
                     f"circular: a click on a column leaves the pointing ({pointed}) as it was")
        h.keys("F2")
        checks.check(xs.wait_for(lambda: not xs.visible_windows(display, name=f"^{TITLES['circular']}$"), 10),
                     "circular: F2 closes it again")
    finally:
        p.close()


def main():
    xs.require("Xvfb", "xdotool", "xwininfo", "import")
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    checks = xs.Checks()
    started = time.monotonic()
    try:
        for case in (conformal, circular):
            case(checks, display, program, work)
    finally:
        display.close()
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
