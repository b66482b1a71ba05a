#!/usr/bin/python3
"""history_window_menu_test.py PROGRAM WORK_DIR

The history window among the console's windows through real X events under Xvfb: the pointer over a known
pixel of the stopped chart reads out its beam, bearing, time and level in the status line, and a click there
says where it pointed the console; its Menu button saves the picture through the file dialog; F1 inside it opens the console's key reference; under a window manager
(openbox) it is transient for the console and stays above it after a click on the console; opened by F2 on
small and scaled screens it lies whole on the screen. Exit 77 when a tool is missing."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import history_window_test as hw  # noqa: E402
import x11session as xs  # noqa: E402

KEY_REFERENCE_TITLE = "Tasti"
# Screens the window is to fit, as the console's: size and Qt's scale.
SCREENS = [("1024x600", 1024, 600, "1"), ("1024x600_scale_1.5", 1024, 600, "1.5"),
           ("1024x600_scale_2", 1024, 600, "2"), ("1366x768_scale_2", 1366, 768, "2")]


def xprop(display, *args):
    return subprocess.run(["xprop", *args], env=display.env(), capture_output=True, text=True,
                          timeout=30).stdout


def save_from_menu(checks, display, h, work):
    saved = os.path.join(work, "dal menu.png")
    if os.path.exists(saved):
        os.remove(saved)
    g = xs.geometry(display, h.window)
    xs.xdotool(display, "mousemove", g.x + 12, g.y + 10, "click", 1)
    time.sleep(0.5)
    xs.xdotool(display, "key", "s")
    dialog = xs.wait_for(lambda: xs.visible_windows(display, name=f"^{hw.SAVE_TITLE}$"), 20)
    if not checks.check(bool(dialog), "menu: its Salva entry opens the file dialog"):
        return
    xs.xdotool(display, "windowfocus", "--sync", dialog[0], check=False)
    xs.xdotool(display, "type", "--delay", 20, saved)
    xs.xdotool(display, "key", "Return")
    size = xs.wait_for(lambda: os.path.exists(saved) and hw.valid_png(saved), 20)
    g = xs.geometry(display, h.window)
    checks.check(size == (g.width, g.height), f"menu: a valid PNG of what the window shows ({size})")


def readout(checks, display, h):
    h.keys("space")
    xs.wait_for(lambda: h.state().get("history.window.Live") == "False", 10)
    row = 5
    tick, codes = h.shown_rows()[row]
    g = xs.geometry(display, h.window)
    _, y, _, _ = h.chart()
    xs.xdotool(display, "mousemove", g.x + h.column_x(150), g.y + y + row)
    seconds = round(tick * 800 / 14000)
    level = f"{(97 + codes[150]) / 100:.2f}".replace(".", ",")
    want = f"fascio 150, rilevamento 7,5 gradi; {seconds // 60}:{seconds % 60:02d} dall'apertura; livello {level}"
    checks.check(xs.wait_for(lambda: h.state().get("history.window.Status") == want, 10),
                 f"readout: over beam 150, row {row} ({want}), the status line says "
                 f"{h.state().get('history.window.Status')}")
    xs.xdotool(display, "click", 1)
    checks.check(xs.wait_for(lambda: h.state().get("history.window.Status", "").startswith(
        "Clic: la console punta il fascio 150, rilevamento 7,5 gradi"), 10),
                 f"readout: the click says where it points the console ({h.state().get('history.window.Status')})")
    h.keys("Home")


def key_reference(checks, display, h):
    h.keys("F1")
    checks.check(bool(xs.wait_for(lambda: xs.visible_windows(display, name=f"^{KEY_REFERENCE_TITLE}"), 10)),
                 "F1 inside the history window opens the key reference")


def transient(checks, display, program, work):
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=display.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        p = xs.open_console(display, program, work, "conformal")
        h = hw.History(p, "conformal")
        try:
            if not checks.check(h.open(), "transient: F2 opens the history window under openbox"):
                return
            out = xprop(display, "-id", str(h.window), "WM_TRANSIENT_FOR")
            checks.check(out.strip().endswith(hex(int(p.console))), f"transient: for the console ({out.strip()})")
            g = xs.geometry(display, p.console)
            xs.xdotool(display, "mousemove", g.x + g.width - 40, g.y + g.height - 40, "click", 1)
            time.sleep(1)
            stacking = xprop(display, "-root", "_NET_CLIENT_LIST_STACKING").split("#")[-1]
            order = [int(w, 16) for w in stacking.replace(",", " ").split()]
            checks.check(int(h.window) in order and int(p.console) in order
                         and order.index(int(h.window)) > order.index(int(p.console)),
                         "transient: above the console after a click on the console")
        finally:
            p.close()
    finally:
        manager.terminate()
        manager.wait(timeout=10)


def fits(checks, program, work):
    for name, width, height, scale in SCREENS:
        display = xs.Display(width, height)
        try:
            p = xs.open_console(display, program, work, "conformal", env={"QT_SCALE_FACTOR": scale})
            try:
                p.focus_window()
                xs.xdotool(display, "key", "F2")
                found = xs.wait_for(lambda: xs.visible_windows(display, name=f"^{hw.TITLES['conformal']}$"), 30)
                if not checks.check(bool(found), f"{name}: F2 opens the history window"):
                    continue
                time.sleep(0.5)
                g = xs.geometry(display, found[0])
                checks.check(g.x >= 0 and g.y >= 0 and g.x + g.width <= width and g.y + g.height <= height,
                             f"{name}: the window lies whole on the screen ({g.x},{g.y} {g.width}x{g.height})")
            finally:
                p.close()
        finally:
            display.close()


def main():
    xs.require("Xvfb", "xdotool", "xwininfo", "import", "xprop", "openbox")
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    checks = xs.Checks()
    started = time.monotonic()
    display = xs.Display()
    try:
        p = xs.open_console(display, program, work, "conformal")
        h = hw.History(p, "conformal")
        try:
            if checks.check(h.open(), "F2 opens the history window"):
                xs.wait_for(lambda: len(h.shown_rows()) >= 20, 30)
                readout(checks, display, h)
                save_from_menu(checks, display, h, work)
                key_reference(checks, display, h)
        finally:
            p.close()
    finally:
        display.close()
    display = xs.Display()
    try:
        transient(checks, display, program, work)
    finally:
        display.close()
    fits(checks, program, work)
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
