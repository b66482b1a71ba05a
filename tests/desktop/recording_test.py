#!/usr/bin/python3
"""recording_test.py PROGRAM SCRIPT_RUNNER WORK_DIR

A session recorded from the real window replays exactly: each console, opened from the selector by mouse or
by keyboard, runs under --record with a seed while real X events (clicks, keys with and without Ctrl,
access keys, a list picked, the wheel, presses on the pointing bar with Ctrl and without, Tab, a press
on the display) operate its controls with the ticks running; after the close the runner plays the file with every expectation holding. The same file with one
action left out, or one expected value changed, fails naming its line; a recording cut by SIGKILL has no
expectations and replays to where it stopped. Exit 77 when Xvfb or xdotool are missing."""

import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_controls_test as controls  # noqa: E402
import x11session as xs  # noqa: E402


def drive(session):
    """About ten seconds of an operator's work, every kind of control."""
    for name in ("Check1", "Command8", "Command8", "Check4", "Command7", "Check3", "Command14", "Command1"):
        session.click(name)
        time.sleep(0.5)
    session.open_list_and_pick("Combo1", 2)
    time.sleep(0.5)
    session.wheel("HScroll1", 2)
    session.keys("Right", "Right", "ctrl+Left", "Left")
    # Presses on the bar's right arrow, with Ctrl held and without: the press tells the bar the keys held.
    xs.xdotool(session.p.display, "keydown", "ctrl")
    session.click("HScroll1", 0.98)
    xs.xdotool(session.p.display, "keyup", "ctrl")
    session.click("HScroll1", 0.98)
    session.keys("alt+f", "Tab", "Tab", "space")
    session.click("Check4")
    x, y = session.p.at(6000, 5200)  # on the beam display
    xs.xdotool(session.p.display, "mousemove", x, y, "click", 1)
    time.sleep(2)


def replay(runner, path):
    result = subprocess.run([runner, path], capture_output=True, text=True, timeout=300)
    return result.returncode, result.stderr.strip()


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def check_mutations(runner, path, failures):
    """One action left out, one expected value changed: each fails, naming the line."""
    lines = lines_of(path)
    action = next(i for i, line in enumerate(lines) if line.startswith("clicked Check1"))
    changed = next(i for i, line in enumerate(lines) if line.startswith("expect Check1.Value "))
    value = lines[changed].split()[-1]
    cases = {
        "an action left out": (lines[:action] + lines[action + 1:], None),
        "an expected value changed":
            (lines[:changed] + [f"expect Check1.Value {1 - int(value)}"] + lines[changed + 1:], changed + 1),
    }
    for name, (mutated, line_number) in cases.items():
        mutated_path = path + ".mutated"
        write_lines(mutated_path, mutated)
        status, err = replay(runner, mutated_path)
        named = re.search(re.escape(mutated_path) + r":(\d+): expected ", err)
        if status == 0 or not named:
            failures.append(f"{name}: the runner gave status {status}, stderr {err!r}")
        elif line_number and int(named.group(1)) != line_number:
            failures.append(f"{name}: the runner named line {named.group(1)}, not {line_number}")
        else:
            print(f"ok   {name}: {err}")


def main():
    xs.require("Xvfb", "xdotool", "xwininfo")
    program, runner, work = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    failures = []
    started = time.monotonic()
    try:
        runs = (("circular", "mouse", 7), ("illumination", "keyboard", 12345), ("conformal", "keyboard", 0))
        for configuration, how, seed in runs:
            path = os.path.join(work, f"{configuration}.vs")
            p = xs.open_console(display, program, work, configuration, how,
                                      ["--record", path, "--overwrite", "--seed", str(seed)])
            drive(controls.Session(p, configuration))
            status = p.close()
            if status != 0:
                failures.append(f"{configuration}: the program ended with status {status}")
            lines = lines_of(path)
            begins = [f"seed {seed}", f"# chosen on the selector by {how}", f"open {configuration}"]
            if lines[1:4] != begins or not any(line.startswith("expect ") for line in lines):
                failures.append(f"{configuration}: the recording begins {lines[:4]}, not with {begins}, "
                                "or has no expectations")
            status, err = replay(runner, path)
            print(f"{'ok  ' if status == 0 else 'FAIL'} {configuration}: {len(lines)} lines replayed, status {status}")
            if status != 0:
                failures.append(f"{configuration}: the replay failed: {err}")
            if configuration == "circular":
                check_mutations(runner, path, failures)

        # Killed: the lines so far are on the disk, no expectation among them, and they replay.
        path = os.path.join(work, "killed.vs")
        p = xs.open_console(display, program, work, "circular", "mouse", ["--record", path, "--overwrite", "--seed", "3"])
        session = controls.Session(p, "circular")
        session.click("Check4")
        session.keys("Right", "Right")
        time.sleep(1.5)
        p.process.send_signal(signal.SIGKILL)
        p.process.wait()
        lines = lines_of(path)
        status, err = replay(runner, path)
        actions = [line for line in lines if line.startswith(("clicked", "key"))]
        # Status 5: every line played, and the runner says that nothing of the state could be checked.
        if any(line.startswith("expect") for line in lines) or not actions or status != 5 or \
                "without its closing expectations" not in err:
            failures.append(f"killed: {len(actions)} actions, status {status}, stderr {err!r}")
        else:
            print(f"ok   killed: {len(lines)} lines, {len(actions)} actions, replayed")
    finally:
        display.close()
    return xs.report(failures, started)


if __name__ == "__main__":
    sys.exit(main())
