#!/usr/bin/python3
"""replay_test.py PROGRAM SCRIPT_RUNNER WORK_DIR

A session recorded from the real window replays in the window: under --replay FILE --speed 4 the console of
the file opens, its title tells the replay and its line, the ticks take at least a quarter of the session's
own time, and at the file's end the state the window dumps is what the file's expect lines say. Esc hands
the console over, its title exactly its caption again, its clock running and the operator's clicks acting;
during a replay the operator's clicks and keys do nothing. A line naming a control the console has not ends
the program with status 4, naming the line. A seeded session whose contacts are placed, moved and removed
ends in the window in the state vornal-script ends it in. Exit 77 when Xvfb or xdotool are missing."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window_controls_test as controls  # noqa: E402
import recording_test as recording  # noqa: E402
import x11session as xs  # noqa: E402

TICK_SECONDS = 800 / 14000


def title(display, window):
    return xs.xdotool(display, "getwindowname", window, check=False)


def replay_window(p, configuration, pattern, timeout):
    """The console's window once its title matches pattern (an extended regular expression after the caption)."""
    regex = "^" + re.escape(xs.CAPTIONS[configuration]) + pattern
    found = xs.wait_for(lambda: xs.visible_windows(p.display, name=regex), timeout)
    return found[0] if found else None


def expected_values(path):
    """The expect lines of a recording: EXPR -> VALUE text (texts without their quotes)."""
    wanted = {}
    for line in recording.lines_of(path):
        if not line.startswith("expect "):
            continue
        _, expr, value = line.split(" ", 2)
        if value.startswith('"') and value.endswith('"'):
            value = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
        wanted[expr] = value
    return wanted


def same(dumped, wanted):
    """The dump writes nine digits; the file writes every float's own and every double's shortest."""
    try:
        d, w = float(dumped), float(wanted)
    except ValueError:
        return dumped == wanted
    return d == w or abs(d - w) <= 1e-7 * max(abs(d), abs(w))


def click_acts(session):
    """Whether the operator's click on Check1 toggles it."""
    value = session.p.state()["Check1.Value"]
    session.click("Check1")
    return xs.wait_for(lambda: session.p.state().get("Check1.Value") != value, 15)


def check_replay(display, program, work, path, configuration, failures):
    """Plays the recording at four times its pace; its final state is what its expect lines say."""
    ticks = sum(int(line.split()[1]) if len(line.split()) == 2 else 1
                for line in recording.lines_of(path) if line.split()[:1] == ["tick"])
    count = len(recording.lines_of(path))
    p = xs.Program(display, program, work, "replay", ["--replay", path, "--speed", "4"])
    try:
        window = replay_window(p, configuration, r" \[riproduzione: riga [0-9]+ di %d;" % count, 60)
        began = time.monotonic()
        if not window:
            failures.append("no console titled as a replay")
            return
        ended = replay_window(p, configuration, r" \[riproduzione finita: riga %d di %d;" % (count, count), 240)
        took = time.monotonic() - began
        if not ended:
            failures.append(f"the replay never ended; the title is {title(display, window)!r}")
            return
        # At four times the pace, no faster: a loaded machine can only make it slower.
        if took < ticks * TICK_SECONDS / 4 * 0.8:
            failures.append(f"{ticks} ticks at four times their pace took only {took:.2f} s")
        state = xs.wait_for(lambda: p.state(), 10)
        wanted = expected_values(path)
        compared = [expr for expr in wanted if expr in state]
        wrong = [f"{expr}: dumped {state[expr]!r}, expected {wanted[expr]!r}" for expr in compared
                 if not same(state[expr], wanted[expr])]
        levels = sum(1 for expr in compared if expr.startswith("state.displayLevel["))
        if wrong or levels < 289 or len(compared) < 400:
            failures.append(f"the final state: {len(compared)} values compared, {levels} levels, "
                            f"{len(wrong)} differ: {wrong[:5]}")
        else:
            print(f"ok   replayed at speed 4 in {took:.1f} s ({ticks} ticks): {len(compared)} values as expected")
        if not title(display, ended).startswith(wanted["form.Caption"].rstrip()):
            failures.append(f"the title {title(display, ended)!r} is not the caption's")

        # Esc at the end hands the console over: its own caption, its clock running, the operator's clicks.
        p.console = ended
        p.focus_window()
        xs.xdotool(display, "key", "Escape")
        p.wait_console(configuration)
        seconds = state["state.clockSeconds"]
        if not xs.wait_for(lambda: p.state().get("state.clockSeconds") != seconds, 30):
            failures.append("after Esc the console's clock does not run")
        if not click_acts(controls.Session(p, configuration)):
            failures.append("after Esc a click on Check1 does nothing")
        else:
            print("ok   Esc at the end hands the console over: its caption, its clock, the operator's click")
    finally:
        status = p.close()
    if status != 0:
        failures.append(f"the replay ended with status {status}")


# Contacts placed, moved and removed between the ticks of a seeded session.
CONTACT_SESSION = [
    "seed 9",
    "open conformal",
    "tick 3",
    "contact add 1 range 3 bearing 40 course 120 speed 12",
    "tick 10",
    "contact add 2 range 5 bearing 200 course 10 speed 8 level 3",
    "tick 10",
    "contact set 1 bearing 60 level 6",
    "tick 10",
    "contact remove 2",
    "tick 8",
]


def runner_values(runner, path, exprs):
    """What vornal-script prints of exprs once it has played the file at path: EXPR -> VALUE text."""
    with open(path, encoding="utf-8") as f:
        content = f.read()
    printing = path + ".print.vs"
    with open(printing, "w", encoding="utf-8") as f:
        f.write(content + "print " + " ".join(exprs) + "\n")
    result = subprocess.run([runner, printing], capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        return None, result.stderr.strip()
    values = {}
    for line in result.stdout.splitlines():
        expr, _, value = line.partition(" = ")
        values[expr] = value
    return values, ""


def check_contact_replay(display, program, runner, work, failures):
    """A seeded session with contact lines ends in the window where vornal-script ends it."""
    path = os.path.join(work, "contacts.vs")
    recording.write_lines(path, CONTACT_SESSION)
    count = len(CONTACT_SESSION)
    p = xs.Program(display, program, work, "contacts", ["--replay", path, "--speed", "4"])
    try:
        ended = replay_window(p, "conformal", r" \[riproduzione finita: riga %d di %d;" % (count, count), 240)
        if not ended:
            failures.append("the replay of contact lines never ended")
            return
        p.console = ended
        state = xs.wait_for(lambda: p.state(), 10)
    finally:
        status = p.close()
    if status != 0:
        failures.append(f"the replay of contact lines ended with status {status}")
        return
    exprs = [e for e in state if e.startswith(("state.displayLevel[", "contact[")) or
             e in ("contacts", "state.snrDb", "state.pointedBeam", "state.simTickCount")]
    wanted, err = runner_values(runner, path, exprs)
    if wanted is None:
        failures.append(f"vornal-script refused the contact session: {err}")
        return
    wrong = [f"{e}: window {state[e]!r}, runner {wanted.get(e)!r}" for e in exprs
             if e not in wanted or not same(state[e], wanted[e])]
    if state.get("contacts") != "1" or "contact[1].range" not in state or "contact[2].range" in state:
        failures.append(f"the window's contacts at the end: {state.get('contacts')!r}, not contact 1 alone")
    elif wrong:
        failures.append(f"the contact session: {len(wrong)} of {len(exprs)} values differ: {wrong[:5]}")
    else:
        print(f"ok   a session with contact lines replays to vornal-script's state: {len(exprs)} values")


def check_input_ignored(display, program, work, failures):
    """A long replay: the operator's click and keys do nothing; Esc stops it midway and hands over."""
    path = os.path.join(work, "long.vs")
    recording.write_lines(path, ["seed 1", "open circular", "tick 5000"])
    p = xs.Program(display, program, work, "long", ["--replay", path])
    try:
        p.console = replay_window(p, "circular", r" \[riproduzione: riga 3 di 3;", 60)
        if not p.console or not xs.wait_for(lambda: "Check1.Value" in p.state(), 30):
            failures.append("no console titled as a replay at line 3")
            return
        p.layout = xs.geometry(display, p.console)
        session = controls.Session(p, "circular")
        before = p.state()
        session.click("Check1")
        session.keys("alt+s", "Right", "Right")
        xs.xdotool(display, "key", "Escape")
        p.wait_console("circular")
        after = p.state()
        changed = [n for n in ("Check1.Value", "Check3.Value", "focus") if after.get(n) != before.get(n)]
        if changed:
            failures.append(f"the operator's input acted during the replay: {changed}")
        if not click_acts(session):
            failures.append("after Esc midway a click on Check1 does nothing")
        else:
            print("ok   the operator's input ignored during a replay; Esc midway hands the console over")
    finally:
        status = p.close()
    if status != 0:
        failures.append(f"the stopped replay ended with status {status}")


def check_unknown_control(program, display, work, failures):
    path = os.path.join(work, "unknown.vs")
    recording.write_lines(path, ["open circular", "tick", "click Command99"])
    result = subprocess.run([program, "--replay", path], env=display.env(), capture_output=True, text=True,
                            timeout=120)
    want = f"vornal: --replay: {path}:3: click Command99: the console has no control Command99"
    if result.returncode != 4 or want not in result.stderr:
        failures.append(f"an unknown control: status {result.returncode}, stderr {result.stderr!r}")
    else:
        print(f"ok   an unknown control: {want}")


def check_cut_short(display, program, work, path, failures):
    """The recording cut among its closing lines, as a program killed or a disk full leaves it: the end's title
    says so."""
    cut = os.path.join(work, "cut.vs")
    lines = recording.lines_of(path)
    closing = next(i for i, line in enumerate(lines) if line.startswith("# the state at the close"))
    recording.write_lines(cut, lines[:closing + 5])
    count = len(recording.lines_of(cut))
    p = xs.Program(display, program, work, "cut", ["--replay", cut, "--speed", "1000"])
    try:
        ended = replay_window(p, "conformal", r" \[riproduzione finita: riga %d di %d, la registrazione si "
                              r"interrompe qui, senza le attese finali;" % (count, count), 120)
        if not ended:
            failures.append("a cut recording: the end's title does not say it was cut short")
        else:
            print("ok   a cut recording: the end's title says it stops there, without its closing lines")
    finally:
        p.close()


def main():
    xs.require("Xvfb", "xdotool", "xwininfo")
    program, runner, work = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    failures = []
    started = time.monotonic()
    try:
        path = os.path.join(work, "drill.vs")
        p = xs.open_console(display, program, work, "conformal", "mouse",
                            ["--record", path, "--overwrite", "--seed", "21"])
        recording.drive(controls.Session(p, "conformal"))
        status = p.close()
        replayed, err = recording.replay(runner, path)
        if status != 0 or replayed != 0:
            failures.append(f"the recording: the program ended with {status}, the runner with {replayed}: {err}")
        else:
            check_replay(display, program, work, path, "conformal", failures)
            check_cut_short(display, program, work, path, failures)
        check_contact_replay(display, program, runner, work, failures)
        check_input_ignored(display, program, work, failures)
        check_unknown_control(program, display, work, failures)
    finally:
        display.close()
    return xs.report(failures, started)


if __name__ == "__main__":
    sys.exit(main())
