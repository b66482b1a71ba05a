#!/usr/bin/python3
"""history_save_dialog_test.py PROGRAM WORK_DIR

The history window's save dialog (Ctrl+S) through real X events under Xvfb. It deletes, renames and makes
nothing: Delete, the context menu's entries and F2 on a file and on a folder of a scratch folder, with "y"
to any question, leave the folder as it was. Shown /proc, it leaves the console's ticks running and the
program ends on SIGTERM. A path in /dev, /proc or /sys (also through "..", or a folder's symbolic link) or a
symbolic link at the name is refused inside the dialog, which stays open, and nothing is written; a bare
name gets ".png", a full path is written as typed, each a whole PNG; an existing file is replaced only when
the operator says so. Exit 77 when a tool is missing."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import history_window_test as hw  # noqa: E402
import x11session as xs  # noqa: E402

REFUSED_TITLE = "Percorso rifiutato"
REPLACE_TITLE = "Sostituire il file\\?"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Dialog:
    """The save dialog of a history window: opened by Ctrl+S, its file name field reached by Alt+N."""

    def __init__(self, history):
        self.h = history
        self.display = history.p.display
        self.window = None

    def open(self):
        self.h.focus()
        xs.xdotool(self.display, "key", "ctrl+s")
        found = xs.wait_for(lambda: xs.visible_windows(self.display, name=f"^{hw.SAVE_TITLE}$"), 20)
        self.window = found[0] if found else None
        # The program's windows with the dialog open (the selector among them): a question is a window more.
        self.baseline = set(xs.visible_windows(self.display, pid=str(self.h.p.process.pid)))
        if self.window:
            # Room for the list and the note; no window manager places it.
            xs.xdotool(self.display, "windowsize", "--sync", self.window, 900, 560, check=False)
            xs.xdotool(self.display, "windowmove", "--sync", self.window, 60, 60, check=False)
            self.focus()
        return bool(self.window)

    def shown(self):
        return bool(xs.visible_windows(self.display, name=f"^{hw.SAVE_TITLE}$"))

    def focus(self):
        xs.xdotool(self.display, "windowfocus", "--sync", self.window, check=False)

    def keys(self, *keys):
        xs.xdotool(self.display, "key", "--delay", 60, *keys)

    def enter(self, text):
        """text typed into the file name field in place of what it held, then Return."""
        self.focus()
        self.keys("alt+n", "ctrl+a")
        xs.xdotool(self.display, "type", "--delay", 15, text)
        self.keys("Return")

    def others(self):
        """The program's visible windows opened over the dialog: a question, a menu."""
        return [w for w in xs.visible_windows(self.display, pid=str(self.h.p.process.pid)) if w not in self.baseline]

    def answer_yes(self):
        """Any question the last keys raised answered "y", then Return if it is still there."""
        if not xs.wait_for(self.others, 1.5):
            return False
        for key in ("y", "Return"):
            if not self.others():
                break
            xs.xdotool(self.display, "windowfocus", "--sync", self.others()[0], check=False)
            self.keys(key)
            xs.wait_for(lambda: not self.others(), 1.5)
        return True


def listing(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, dirs, files in os.walk(folder) for name in dirs + files)


def content(path):
    """The file's bytes, None when there is none."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def mtime(path):
    """The file's modification time, None when there is none (a symbolic link taken as its target)."""
    return os.stat(path).st_mtime_ns if os.path.exists(path) else None


def scratch_folder(work, name):
    folder = os.path.join(work, name)
    subprocess.run(["rm", "-rf", "--", folder], check=True)
    os.makedirs(os.path.join(folder, "sub"))
    with open(os.path.join(folder, "keep.png"), "w", encoding="utf-8") as f:
        f.write("kept\n")
    with open(os.path.join(folder, "sub", "inner.txt"), "w", encoding="utf-8") as f:
        f.write("inner\n")
    return folder


def start(display, program, work, name):
    p = xs.open_console(display, program, work, "circular",
                        env={"XDG_CONFIG_HOME": os.path.join(work, f"{name}-config")})
    h = hw.History(p, "circular")
    return p, h


def nothing_removed(checks, display, program, work):
    folder = scratch_folder(work, "read-only")
    before = listing(folder)
    p, h = start(display, program, work, "read-only")
    try:
        if not checks.check(h.open(), "read-only: F2 opens the history window"):
            return
        d = Dialog(h)
        if not checks.check(d.open(), "read-only: Ctrl+S opens the save dialog"):
            return
        d.enter(folder)
        time.sleep(1)
        # Into the list (before the file name field), on its first entry (the folder "sub"), then its last
        # (keep.png), each with the list's own keys and its context menu's (Menu key, then the entry's letter).
        # Home leaves a folder unselected, Ctrl+Space selects it: Delete acts on the selection.
        attempts = [("Delete on the folder", ["Home", "ctrl+space"], ["Delete"]),
                    ("Delete on the file", ["End"], ["Delete"]),
                    ("the context menu's Delete on the folder", ["Home"], ["Menu", "d"]),
                    ("the context menu's Delete on the file", ["End"], ["Menu", "d"]),
                    ("F2 on the file", ["End"], ["F2", "ctrl+a", "r", "e", "n", "Tab"]),
                    ("the context menu's Rename on the folder", ["Home"], ["Menu", "r", "ctrl+a", "r", "e", "Tab"]),
                    ("the context menu's New Folder", ["End"], ["Menu", "n", "x", "Tab"])]
        for what, place, keys in attempts:
            d.focus()
            d.keys("alt+n", "shift+Tab", *place)
            if keys[0] == "Menu":
                # The menu opening shows the keys reach the list.
                d.keys("Menu")
                checks.check(bool(xs.wait_for(d.others, 3)), f"read-only: {what}: the list's context menu opens")
                keys = keys[1:]
            d.keys(*keys)
            d.answer_yes()
            time.sleep(0.5)
            # A menu or an editor left open closes; the dialog stays.
            if d.others():
                d.keys("Escape")
            checks.check(listing(folder) == before,
                         f"read-only: {what} leaves the folder as it was ({listing(folder)})")
        checks.check(content(os.path.join(folder, "keep.png")) == b"kept\n",
                     "read-only: the file's content is as it was")
        checks.check(d.shown(), "read-only: the dialog is still open")
        d.focus()
        d.keys("Escape")
        checks.check(xs.wait_for(lambda: not d.shown(), 10), "read-only: Esc closes the dialog")
    finally:
        p.close()


def refused_and_written(checks, display, program, work):
    folder = scratch_folder(work, "save")
    os.symlink("/dev", os.path.join(folder, "devlink"))
    os.symlink(os.path.join(folder, "keep.png"), os.path.join(folder, "link.png"))
    p, h = start(display, program, work, "save")
    try:
        if not checks.check(h.open(), "save: F2 opens the history window"):
            return
        d = Dialog(h)
        if not checks.check(d.open(), "save: Ctrl+S opens the save dialog"):
            return
        d.enter(folder)
        time.sleep(0.5)
        # What is typed, and where a write would have landed.
        refused = [("/dev/full", ["/dev/full", "/dev/full.png"]),
                   ("/proc/self/x.png", ["/proc/self/x.png"]),
                   ("/sys/x.png", ["/sys/x.png"]),
                   ("/tmp/../dev/x.png", ["/dev/x.png"]),
                   (os.path.join(folder, "devlink", "y.png"), ["/dev/y.png"]),
                   (os.path.join(folder, "link.png"), [os.path.join(folder, "keep.png")]),
                   ("/x.png", ["/x.png"])]
        for typed, targets in refused:
            existed = {t: mtime(t) for t in targets}
            d.enter(typed)
            box = xs.wait_for(lambda: xs.visible_windows(display, name=f"^{REFUSED_TITLE}$"), 5)
            checks.check(bool(box) and d.shown(), f"save: {typed} is refused inside the dialog, which stays open")
            if box:
                xs.xdotool(display, "windowfocus", "--sync", box[0], check=False)
                d.keys("Return")
                xs.wait_for(lambda: not xs.visible_windows(display, name=f"^{REFUSED_TITLE}$"), 5)
            after = {t: mtime(t) for t in targets}
            checks.check(after == existed, f"save: nothing written for {typed} ({existed} -> {after})")
            if not d.shown():
                if not d.open():
                    return
        checks.check(content(os.path.join(folder, "keep.png")) == b"kept\n",
                     "save: the file behind the link is as it was")

        # A bare name in the folder shown gets ".png"; a full path is the file written.
        written = [("saved", os.path.join(folder, "saved.png"), []),
                   (os.path.join(folder, "exact"), os.path.join(folder, "exact"),
                    [os.path.join(folder, "exact.png")])]
        for typed, path, not_written in written:
            if not d.shown() and not d.open():
                return
            d.enter(typed)
            closed = xs.wait_for(lambda: not d.shown(), 10)
            signature = (content(path) or b"")[:8]
            checks.check(closed and signature == PNG_SIGNATURE and hw.valid_png(path)
                         and not any(map(os.path.exists, not_written)),
                         f"save: {typed} writes a whole PNG at {path} and nothing else "
                         f"(signature {signature!r}, also there: {[n for n in not_written if os.path.exists(n)]})")

        # Over an existing file only when told: "Annulla" keeps it and the dialog; "Sostituisci" replaces it.
        saved = os.path.join(folder, "saved.png")
        stamp = mtime(saved)
        time.sleep(0.05)
        if checks.check(d.open(), "save: Ctrl+S opens the dialog again"):
            for key, replaced in (("Escape", False), ("s", True)):
                d.enter("saved")
                box = xs.wait_for(lambda: xs.visible_windows(display, name=f"^{REPLACE_TITLE}$"), 5)
                if not checks.check(bool(box), "save: an existing file's name asks whether to replace it"):
                    break
                xs.xdotool(display, "windowfocus", "--sync", box[0], check=False)
                d.keys(key)
                xs.wait_for(lambda: not xs.visible_windows(display, name=f"^{REPLACE_TITLE}$"), 5)
                closed = xs.wait_for(lambda: not d.shown(), 5 if replaced else 1)
                # The file is written once the dialog has closed.
                xs.wait_for(lambda: mtime(saved) != stamp, 5 if replaced else 0.5)
                now = mtime(saved)
                checks.check((now != stamp) == replaced and bool(closed) == replaced,
                             f"save: {'Sostituisci replaces the file' if replaced else 'Annulla keeps the file'}"
                             f" and {'closes' if replaced else 'keeps'} the dialog (modified: {now != stamp},"
                             f" closed: {bool(closed)})")
            if d.shown():
                d.focus()
                d.keys("Escape")
    finally:
        p.close()


def proc_listed(checks, display, program, work):
    p, h = start(display, program, work, "proc")
    try:
        if not checks.check(h.open(), "proc: F2 opens the history window"):
            return
        d = Dialog(h)
        if not checks.check(d.open(), "proc: Ctrl+S opens the save dialog"):
            return
        d.enter("/proc")
        time.sleep(1)
        # The console's history grows a row a tick while the dialog lists /proc.
        rows = []
        for _ in range(5):
            rows.append(int(h.state().get("history.rows", 0)))
            time.sleep(1)
        checks.check(all(b > a for a, b in zip(rows, rows[1:])),
                     f"proc: the ticks go on while the dialog shows /proc (history rows {rows})")
        p.process.send_signal(signal.SIGTERM)
        try:
            status = p.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            status = None
        checks.check(status == 0, f"proc: SIGTERM ends the program within 5 s (status {status})")
    finally:
        if p.process.poll() is None:
            p.process.kill()
            p.process.wait()


def main():
    xs.require("Xvfb", "xdotool", "xwininfo", "import")
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    checks = xs.Checks()
    started = time.monotonic()
    try:
        for case in (nothing_removed, refused_and_written, proc_listed):
            case(checks, display, program, work)
    finally:
        display.close()
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
