#!/usr/bin/python3
"""history_watch_test.py PROGRAM WORK_DIR

The history window's watch keys through real X events under Xvfb: + and - step the ticks a pixel row
through 1, 2, 5, 10, 30, 60 and the whole ring, each row read back from a screenshot against the state
dump and each a group of that many ticks, every beam the strongest level of its ticks; Space stops the
picture (two screenshots a second apart identical, the red "FERMO" mark shown) and Home returns to live;
PageUp stops it too; T switches the time axis between the console's clock and the time before now; 1 to 4
narrow the levels the ramp is spread over, each case's rows read back through the colours it dumps, and 0
shows every level again.
Exit 77 when a tool is missing."""

import math
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import history_window_test as hw  # noqa: E402
import x11session as xs  # noqa: E402

COMPRESSIONS = [("two_ticks", 2), ("five_ticks", 5), ("ten_ticks", 10), ("thirty_ticks", 30),
                ("sixty_ticks", 60)]
CAPACITY = 252000
STOPPED_MARK = 0xD03030
COMPARED_ROWS = 12


def chart_pixels(h):
    """The chart's pixels in a screenshot of the window, at the beams' columns, top row first."""
    _, _, pixels = hw.screenshot(h.p.display, h.window)
    _, y, _, height = h.chart()
    columns = [h.column_x(beam) for beam in range(hw.BEAMS)]
    return [[pixels[y + k][c] for c in columns] for k in range(height)]


def shown_matches(h):
    """Whether the chart's rows below the top one are the dumped rows through the ramp. The top row is the
    group still filling, and the screenshot and the dump are read a moment apart: on a loaded machine a row or
    two may have come between them, either way."""
    seen, rows, ramp = chart_pixels(h), h.shown_rows(), h.ramp()
    for shift in range(-1, 4):
        window = rows[1 + shift:1 + shift + COMPARED_ROWS]
        if 1 + shift >= 0 and len(window) >= COMPARED_ROWS // 2 and \
                all(seen[1 + k] == [ramp[c] for c in window[k][1]] for k in range(len(window))):
            return True
    return False


def per_row(h):
    return int(h.state().get("history.window.TicksPerRow", 0))


def compression(checks, h):
    for name, ticks in COMPRESSIONS:
        h.keys("plus")
        if not checks.check(xs.wait_for(lambda: per_row(h) == ticks, 10), f"{name}: + gives {ticks} ticks a row"):
            return
        rows = h.shown_rows()
        newest = [tick for tick, _ in rows]
        checks.check(len(rows) > 3 and all(a - b == ticks and a % ticks == 0 for a, b in zip(newest[1:], newest[2:])),
                     f"{name}: each row below the top one a whole group of {ticks} ticks ({newest[:4]}...)")
        checks.check(xs.wait_for(lambda: shown_matches(h), 10, 0.2),
                     f"{name}: the chart's rows are the dumped rows of {ticks} ticks")
    h.keys("plus")
    height = int(h.state()["history.window.ChartPixels"].split()[1])
    whole = max(60, math.ceil(CAPACITY / height))
    checks.check(xs.wait_for(lambda: per_row(h) == whole, 10),
                 f"whole_ring: the last step fits four hours in the chart's {height} rows ({per_row(h)} ticks a row)")
    h.keys(*["minus"] * 6)
    checks.check(xs.wait_for(lambda: per_row(h) == 1, 10), "minus: back to one tick a row")


def strongest(checks, h):
    """Stopped, a row of two ticks is, beam by beam, the strongest (lowest code) of its two one-tick rows."""
    h.keys("space")
    xs.wait_for(lambda: h.state().get("history.window.Live") == "False", 10)
    single = dict(h.shown_rows())
    h.keys("plus")
    xs.wait_for(lambda: per_row(h) == 2, 10)
    pairs = h.shown_rows()[1:20]
    checks.check(bool(pairs) and all(tick in single and tick - 1 in single
                                     and list(codes) == [min(a, b) for a, b in zip(single[tick], single[tick - 1])]
                                     for tick, codes in pairs),
                 "strongest: a row of two ticks is each beam's strongest level of the two")
    h.keys("minus", "Home")
    xs.wait_for(lambda: h.state().get("history.window.Live") == "True" and per_row(h) == 1, 10)


def stopped(checks, h, key, what):
    h.keys(key)
    if not checks.check(xs.wait_for(lambda: h.state().get("history.window.Live") == "False", 10),
                        f"{what}: {key} stops the picture"):
        return
    time.sleep(0.3)
    first, rows = chart_pixels(h), int(h.state()["history.rows"])
    time.sleep(1)
    second = chart_pixels(h)
    checks.check(int(h.state()["history.rows"]) > rows + 10 and first == second,
                 f"{what}: two screenshots a second apart are the same while the ticks go on")
    _, _, pixels = hw.screenshot(h.p.display, h.window)
    _, y, _, height = h.chart()
    foot = [p for row in pixels[y + height:] for p in row]
    checks.check(STOPPED_MARK in foot, f"{what}: the red FERMO mark is shown")
    top = h.shown_rows()[0][0]
    h.keys("Home")
    checks.check(xs.wait_for(lambda: h.state().get("history.window.Live") == "True", 10),
                 f"{what}: Home returns to live")
    xs.wait_for(lambda: h.shown_rows() and h.shown_rows()[0][0] > top + 10, 5)
    checks.check(h.shown_rows()[0][0] > top + 10, f"{what}: live again, the top row moves on with the ticks")
    _, _, pixels = hw.screenshot(h.p.display, h.window)
    foot = [p for row in pixels[y + height:] for p in row]
    checks.check(STOPPED_MARK not in foot, f"{what}: live, no FERMO mark")


CONTRASTS = [("strong_end_weaker", ["1"] * 5, (50, 219)), ("weak_end_stronger", ["3"] * 4, (50, 179)),
             ("weak_end_back", ["4"], (50, 189)), ("strong_end_back", ["2"], (40, 189)),
             ("every_level", ["0"], (0, 219))]


def contrast(checks, h):
    for name, keys, (strong, weak) in CONTRASTS:
        h.keys(*keys)
        want = f"{strong} {weak}"
        if not checks.check(xs.wait_for(lambda: h.state().get("history.window.Contrast") == want, 10),
                            f"{name}: {' '.join(keys)} gives the range {want} ({h.state().get('history.window.Contrast')})"):
            continue
        ramp = h.ramp()
        checks.check(len(set(ramp[:strong + 1])) == 1 and len(set(ramp[weak:])) == 1
                     and ramp[strong] == hw.UNIFORM_STRONGEST and ramp[weak] == hw.UNIFORM_WEAKEST
                     and len(set(ramp[strong:weak + 1])) > (weak - strong) // 2,
                     f"{name}: the whole ramp spread from code {strong} to {weak}, the rest at its ends")
        checks.check(xs.wait_for(lambda: shown_matches(h), 10, 0.2),
                     f"{name}: the chart's rows are the dumped rows through those colours")


def time_axis(checks, h):
    checks.check(h.state().get("history.window.TimeAxis") == "clock",
                 "time axis: the console's clock at first")
    h.keys("t")
    checks.check(xs.wait_for(lambda: h.state().get("history.window.TimeAxis") == "beforeNow", 10),
                 "time axis: T gives the time before now")
    h.keys("t")
    checks.check(xs.wait_for(lambda: h.state().get("history.window.TimeAxis") == "clock", 10),
                 "time axis: T again the console's clock")


def main():
    xs.require("Xvfb", "xdotool", "xwininfo", "import")
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    checks = xs.Checks()
    started = time.monotonic()
    try:
        p = xs.open_console(display, program, work, "conformal", args=["--seed", "5"])
        h = hw.History(p, "conformal")
        try:
            if checks.check(h.open(), "F2 opens the history window"):
                xs.wait_for(lambda: len(h.shown_rows()) >= 100, 30)
                time_axis(checks, h)
                contrast(checks, h)
                stopped(checks, h, "space", "held")
                page = int(h.state()["history.window.ChartPixels"].split()[1])
                xs.wait_for(lambda: int(h.state().get("history.rows", 0)) > 2 * page + 40, 90)
                stopped(checks, h, "Prior", "paged back")
                strongest(checks, h)
                compression(checks, h)
        finally:
            p.close()
    finally:
        display.close()
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
