#!/usr/bin/env python3
"""idle_cost.py BUILD [--console NAME] [--size WxH] [--seconds S] [--rounds N] [--rects N] [--pixels P]:
what an idle console costs the user's machine, the program and its display server counted together.

Each round runs three programs at once, each on an Xvfb of its own: the console opened from the selector
(BUILD/desktop/vornal), the floor (vornal-floor, a plain Qt window repainting a region of the console's size
at the tick's pace) and the work floor (vornal-work-floor, the same with that console's processing tick).
After a warm-up, the CPU time of each program and of its server is read from /proc/PID/schedstat over the
same seconds, and each program's resident memory at the start of those seconds and at their end. Prints each
round, then medians of the rounds with their range, and the ratio of the console plus its server to each
floor plus its server. The machine's load average is printed with each round: it is shared."""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "desktop"))
sys.path.insert(0, HERE)
import schedstat_meter  # noqa: E402
import x11session  # noqa: E402

WARMUP_SECONDS = 3
# The console's repaint region a tick, rectangles and pixels, as vornal-pacing measured it (README).
REGIONS = {
    ("conformal", "1920x1080"): (19, 2703), ("conformal", "3840x2160"): (39, 8532),
    ("circular", "1920x1080"): (42, 5752), ("circular", "3840x2160"): (83, 16496),
    ("illumination", "1920x1080"): (49, 4402), ("illumination", "3840x2160"): (97, 13484),
}
KINDS = ("console", "floor", "work floor")


def open_console(display, program, console):
    """The program started without the window tests' state dump (which rewrites a file after every event, a cost
    the user's program does not have), its selector operated by keys as x11session.open_console does."""
    process = subprocess.Popen([program, "--seed=1"], env=display.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    found = x11session.wait_for(lambda: x11session.visible_windows(display, pid=str(process.pid)), 60)
    if not found:
        process.kill()
        process.wait()
        raise RuntimeError("no selector window")
    time.sleep(0.3)
    x11session.xdotool(display, "windowfocus", "--sync", found[0], check=False)
    moves = {"circular": [], "illumination": ["Down"], "conformal": ["Down", "Down"]}[console]
    x11session.xdotool(display, "key", "--delay", 50, *moves, "Return" if console == "circular" else "space")
    caption = x11session.CAPTIONS[console]
    if not x11session.wait_for(lambda: x11session.visible_windows(display, name=f"^{caption}$"), 60):
        process.kill()
        process.wait()
        raise RuntimeError(f'no window titled "{caption}"')
    return process


def one_round(build, console, size, seconds, region):
    """For each kind: (program, server) CPU ms a second, and the program's resident KiB at start and end."""
    width, height = (int(n) for n in size.split("x"))
    displays, programs = {}, {}
    try:
        for kind in KINDS:
            displays[kind] = x11session.Display(width, height)
        programs["console"] = open_console(displays["console"], os.path.join(build, "desktop", "vornal"), console)
        floor_args = ["--warmup", "0", "--seconds", str(WARMUP_SECONDS + seconds + 10),
                      "--rects", str(region[0]), "--pixels", str(region[1])]
        for kind, tool, extra in (("floor", "vornal-floor", []),
                                  ("work floor", "vornal-work-floor", ["--console", console])):
            p = subprocess.Popen([os.path.join(build, "bench", "desktop", tool), *extra, *floor_args],
                                 env=displays[kind].env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            programs[kind] = p
        time.sleep(WARMUP_SECONDS)
        pids = {}
        for kind in KINDS:
            pids[(kind, "program")] = programs[kind].pid
            pids[(kind, "server")] = displays[kind].server.pid
        meter = schedstat_meter.Meter(pids)
        memory_start = {kind: schedstat_meter.resident_kib(programs[kind].pid) for kind in KINDS}
        meter.start()
        time.sleep(seconds)
        cpu = meter.stop()
        memory_end = {kind: schedstat_meter.resident_kib(programs[kind].pid) for kind in KINDS}
        for kind in KINDS:
            if programs[kind].poll() is not None:
                raise RuntimeError(f"the {kind} ended before the measurement did")
        return {kind: (cpu[(kind, "program")], cpu[(kind, "server")], memory_start[kind], memory_end[kind])
                for kind in KINDS}
    finally:
        for p in programs.values():
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        for display in displays.values():
            display.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the build folder, e.g. build/release")
    parser.add_argument("--console", default="conformal", choices=sorted(x11session.CAPTIONS))
    parser.add_argument("--size", default="1920x1080", help="the screens' size, WxH")
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--rects", type=int, help="the floors' repaint rectangles a tick")
    parser.add_argument("--pixels", type=int, help="the floors' repaint pixels a tick")
    options = parser.parse_args()
    x11session.require("Xvfb", "xdotool")
    known = REGIONS.get((options.console, options.size), REGIONS[(options.console, "1920x1080")])
    region = (options.rects or known[0], options.pixels or known[1])
    build = os.path.abspath(options.build)
    rounds = []
    for n in range(options.rounds):
        before = schedstat_meter.load_average()
        figures = one_round(build, options.console, options.size, options.seconds, region)
        rounds.append(figures)
        text = ", ".join(f"{kind} {figures[kind][0]:.2f} + {figures[kind][1]:.2f}" for kind in KINDS)
        print(f"round {n + 1} at {time.strftime('%H:%M:%S', time.gmtime())} UTC: load average {before} to"
              f" {schedstat_meter.load_average()}; CPU ms a second, program + server: {text}", flush=True)
    spread = schedstat_meter.spread
    print(f"{options.console} at {options.size}, region {region[0]} rectangles, {region[1]} pixels;"
          f" median (range) of {len(rounds)} rounds of {options.seconds:g} s")
    for kind in KINDS:
        print(f"{kind}: program {spread([r[kind][0] for r in rounds])}, server {spread([r[kind][1] for r in rounds])},"
              f" both {spread([r[kind][0] + r[kind][1] for r in rounds])} CPU ms a second;"
              f" resident MB at start {spread([r[kind][2] / 1024 for r in rounds], 1)},"
              f" at end {spread([r[kind][3] / 1024 for r in rounds], 1)}")
    for kind in KINDS[1:]:
        ratios = [(r["console"][0] + r["console"][1]) / (r[kind][0] + r[kind][1]) for r in rounds]
        print(f"console / {kind}, program and server: {spread(ratios)}")


if __name__ == "__main__":
    main()
