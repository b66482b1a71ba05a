#!/usr/bin/env python3
"""record_cost.py PROGRAM [--console NAME] [--seconds S] [--rounds N]: what --record costs the user's machine.

Each round runs the program twice at once, each on an Xvfb of its own, the same console opened from the
selector in both, one of them with --record: both feel the machine's load alike. After a warm-up, the CPU
time of each program and of its display server is read from /proc/PID/schedstat over the same seconds.
Prints each round's figures, then the medians of the rounds with their range, program and server side by
side, and the ratio of the recording pair to the plain one. The machine's load average is printed with
each round: it is shared, and the figures mean little without it."""

import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "desktop"))
import x11session  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from schedstat_meter import cpu_ns, load_average, spread  # noqa: E402

WARMUP_SECONDS = 3


def one_round(program, console, seconds, work):
    """CPU milliseconds a second of (program, server) for the plain run and the recording one."""
    runs = {}
    try:
        for mode in ("plain", "record"):
            display = x11session.Display()
            runs[mode] = (display, None)
            args = ["--seed=1"]
            if mode == "record":
                args += [f"--record={os.path.join(work, 'session.vs')}", "--overwrite"]
            runs[mode] = (display, x11session.open_console(display, program, work, console, args=args))
        time.sleep(WARMUP_SECONDS)
        start = {m: (cpu_ns(p.process.pid), cpu_ns(d.server.pid), time.monotonic()) for m, (d, p) in runs.items()}
        time.sleep(seconds)
        figures = {}
        for mode, (display, p) in runs.items():
            program_ns, server_ns, at = start[mode]
            elapsed = time.monotonic() - at
            figures[mode] = ((cpu_ns(p.process.pid) - program_ns) / 1e6 / elapsed,
                             (cpu_ns(display.server.pid) - server_ns) / 1e6 / elapsed)
        return figures
    finally:
        for display, p in runs.values():
            if p:
                p.close()
            display.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--console", default="conformal", choices=sorted(x11session.CAPTIONS))
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--rounds", type=int, default=3)
    options = parser.parse_args()
    x11session.require("Xvfb", "xdotool")
    rounds = []
    with tempfile.TemporaryDirectory() as work:
        for n in range(options.rounds):
            before = load_average()
            figures = one_round(os.path.abspath(options.program), options.console, options.seconds, work)
            rounds.append(figures)
            print(f"round {n + 1}: load average {before} to {load_average()}; CPU ms a second, program + server:"
                  f" plain {figures['plain'][0]:.2f} + {figures['plain'][1]:.2f},"
                  f" record {figures['record'][0]:.2f} + {figures['record'][1]:.2f}", flush=True)
    for mode in ("plain", "record"):
        print(f"{mode}: program {spread([r[mode][0] for r in rounds])}, server {spread([r[mode][1] for r in rounds])},"
              f" both {spread([sum(r[mode]) for r in rounds])} CPU ms a second, median (range) of {len(rounds)}")
    ratios = [sum(r["record"]) / sum(r["plain"]) for r in rounds]
    print(f"record / plain, program and server: {spread(ratios)}")


if __name__ == "__main__":
    main()
