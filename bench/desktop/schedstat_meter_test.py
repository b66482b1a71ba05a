#!/usr/bin/env python3
"""schedstat_meter_test.py VORNAL_FLOOR: the meter reads a display server's CPU. Two Xvfb servers of their
own over the same two seconds, one with no client and one that vornal-floor repaints on at the tick's pace:
the drawing server's figure is charged, above the idle one's and below one core's worth; the floor's own
program figure likewise."""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "desktop"))
sys.path.insert(0, HERE)
import schedstat_meter  # noqa: E402
import x11session  # noqa: E402

SECONDS = 2
ONE_CORE = 1000.0  # CPU ms a second

# name, metered, the least and the most its figure may be (CPU ms a second; None: the idle server's figure)
CASES = [
    ("idle server, no client", "idle server", 0.0, ONE_CORE),
    ("server the floor repaints on", "drawing server", None, ONE_CORE),
    ("the floor program itself", "floor", 0.05, ONE_CORE),
]


def main():
    floor_program = sys.argv[1]
    x11session.require("Xvfb")
    started = time.monotonic()
    idle, drawing = x11session.Display(), x11session.Display()
    floor = None
    try:
        # Large rectangles so that the server has drawing to do each tick whatever the machine.
        floor = subprocess.Popen([floor_program, "--warmup", "0", "--seconds", str(SECONDS + 4), "--rects", "4",
                                  "--pixels", "400000"],
                                 env=drawing.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        meter = schedstat_meter.Meter({"idle server": idle.server.pid, "drawing server": drawing.server.pid,
                                       "floor": floor.pid})
        meter.start()
        time.sleep(SECONDS)
        figures = meter.stop()
        alive = floor.poll() is None
    finally:
        if floor and floor.poll() is None:
            floor.terminate()
            floor.wait(timeout=10)
        idle.close()
        drawing.close()
    checks = x11session.Checks()
    checks.check(alive, "the floor ran through the metered seconds")
    for name, metered, least, most in CASES:
        low = figures["idle server"] if least is None else least
        value = figures[metered]
        strict = least is None
        within = (value > low if strict else value >= low) and value < most
        checks.check(within, f"{name}: {value:.3f} CPU ms a second, {'above' if strict else 'at least'} {low:.3f}"
                             f" and below {most:g}")
    return x11session.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
