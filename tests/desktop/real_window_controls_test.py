#!/usr/bin/python3
"""real_window_controls_test.py PROGRAM WORK_DIR

Every control of each of the three consoles, operated through real X events under Xvfb (xdotool: mouse
clicks, Tab and Space, access keys, arrow keys, the wheel), each case checking what it did to the console's
state as the program's state dump shows it. The selector is operated by mouse for one console and by keyboard
alone for the other two. Exit 77 when Xvfb or xdotool are missing."""

import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

CYAN, GREY = "&H00FFFF00", "&H00C0C0C0"

# The start-up preset of each console: list entry, time constant, video gain, Fz bias.
PRESETS = {
    "conformal": ("RC=0,05", 0.05, 750, 1200),
    "circular": ("RC=0,1", 0.1, 1500, 2500),
    "illumination": ("RC=0,05", 0.05, 750, 1200),
}
KEY_REFERENCE = "Tasti della console VORNAL"
ENTRIES = ["RC=0,05", "RC=0,1", "RC=0,2", "RC=0,4", "RC=0,8"]


def single(x):
    """The value as the console stores it, single precision, written as the dump writes it."""
    return "%.9g" % struct.unpack("f", struct.pack("f", x))[0]


class Session:
    def __init__(self, program, configuration):
        self.p = program
        self.configuration = configuration

    # What a person does.
    def centre(self, name, dx=0.5):
        left, top, width, height = map(float, self.p.state()[name + ".Rect"].split())
        return self.p.at(left + width * dx, top + height / 2)

    def click(self, name, dx=0.5):
        x, y = self.centre(name, dx)
        xs.xdotool(self.p.display, "mousemove", x, y, "click", 1)

    def click_at(self, tx, ty):
        x, y = self.p.at(tx, ty)
        xs.xdotool(self.p.display, "mousemove", x, y, "click", 1)

    def wheel(self, name, notches=1):
        x, y = self.centre(name)
        xs.xdotool(self.p.display, "mousemove", x, y, "click", "--repeat", notches, "--delay", 30, 5)

    def keys(self, *keys):
        self.p.focus_window()
        xs.xdotool(self.p.display, "key", "--clearmodifiers", "--delay", 30, *keys)

    def ctrl(self, *keys):
        self.p.focus_window()
        xs.xdotool(self.p.display, "keydown", "ctrl", "key", "--delay", 30, *keys, "keyup", "ctrl")

    def ctrl_up_elsewhere(self):
        """Ctrl+Right on the bar, Ctrl released while another window of the program (the key reference, on
        F1) has the input focus: the bar never sees the key come up."""
        self.keys("F1")
        found = xs.wait_for(lambda: xs.visible_windows(self.p.display, name=f"^{KEY_REFERENCE}$"), 20)
        if not found:
            raise RuntimeError("F1 showed no key reference")
        self.reference = found[0]
        # Out of the way of the bar, at the top left over the readouts.
        xs.xdotool(self.p.display, "windowsize", "--sync", self.reference, 300, 150, check=False)
        xs.xdotool(self.p.display, "windowmove", "--sync", self.reference, 0, 0, check=False)
        self.p.focus_window()
        xs.xdotool(self.p.display, "keydown", "ctrl", "key", "Right")
        xs.xdotool(self.p.display, "windowfocus", "--sync", self.reference, check=False)
        xs.xdotool(self.p.display, "keyup", "ctrl")

    def escape_in_reference(self):
        xs.xdotool(self.p.display, "windowfocus", "--sync", self.reference, check=False)
        xs.xdotool(self.p.display, "key", "Escape")

    def reference_shown(self):
        return bool(xs.visible_windows(self.p.display, name=f"^{KEY_REFERENCE}$"))

    def towards_middle(self):
        """The arrow key that moves the pointing towards beam 144, the middle of every console's limits:
        the tracking tried earlier leaves it anywhere, and four steps against a limit would not leave the
        audio step."""
        return "Left" if int(self.p.state()["HScroll1.Value"]) > 144 else "Right"

    def tab_to(self, name):
        for _ in range(40):
            if self.p.state().get("focus") == name:
                return
            before = self.p.state().get("focus")
            self.keys("Tab")
            xs.wait_for(lambda: self.p.state().get("focus") != before, 1)
        raise RuntimeError(f"Tab never reached {name}")

    def open_list_and_pick(self, name, moves):
        """A click drops the list down; the arrows and Return pick in it."""
        self.click(name)
        time.sleep(0.3)
        self.keys(*(["Down"] * moves), "Return")


def f(state, name):
    return float(state[name])


def cases(configuration):
    """(control, how it is operated, action, expectation(before, after) -> a fault or None)."""
    entry, rc, gain, fz = PRESETS[configuration]
    points_on_display = configuration != "circular"

    def expect(**wanted):
        def check(before, after):
            for key, value in wanted.items():
                name = key.replace("__", ".")
                got = after.get(name)
                want = value(before) if callable(value) else value
                if got != str(want):
                    return f"{name} = {got!r}, expected {want!r}"
            return None
        return check

    def unchanged(*names):
        def check(before, after):
            for name in names:
                if after.get(name) != before.get(name):
                    return f"{name} changed: {before.get(name)!r} -> {after.get(name)!r}"
            return None
        return check

    gain_over = lambda b: single(f(b, "state.videoGain") / 1.1)
    gain_times = lambda b: single(f(b, "state.videoGain") * 1.1)
    fz_over = lambda b: single(f(b, "state.fzLevel") / 1.05)
    fz_times = lambda b: single(f(b, "state.fzLevel") * 1.05)
    scroll_by = lambda n: (lambda b: int(b["HScroll1.Value"]) + n)
    next_entry = lambda b: ENTRIES[min(int(b["Combo2.ListIndex"]) + 1, 4)]

    return [
        ("G.video +", "mouse click", lambda s: s.click("Command8"),
         expect(state__videoGain=gain_over, Command8__BackColor=CYAN, focus="HScroll1")),
        ("G.video -", "mouse click", lambda s: s.click("Command7"),
         expect(state__videoGain=gain_times, Command7__BackColor=CYAN, focus="HScroll1")),
        ("Fz +", "mouse click", lambda s: s.click("Command2"),
         expect(state__fzLevel=fz_over, Command2__BackColor=CYAN, focus="HScroll1")),
        ("Fz -", "mouse click", lambda s: s.click("Command3"),
         expect(state__fzLevel=fz_times, Command3__BackColor=CYAN, focus="HScroll1")),
        ("G.video +", "Tab+Space", lambda s: (s.tab_to("Command8"), s.keys("space")),
         expect(state__videoGain=gain_over, Command8__BackColor=GREY, focus="HScroll1")),
        ("G.video -", "Tab+Space", lambda s: (s.tab_to("Command7"), s.keys("space")),
         expect(state__videoGain=gain_times, Command7__BackColor=GREY, focus="HScroll1")),
        ("Fz +", "Tab+Space", lambda s: (s.tab_to("Command2"), s.keys("space")),
         expect(state__fzLevel=fz_over, Command2__BackColor=GREY, focus="HScroll1")),
        ("Fz -", "Tab+Space", lambda s: (s.tab_to("Command3"), s.keys("space")),
         expect(state__fzLevel=fz_times, focus="HScroll1")),
        ("G.video +", "access key Alt+G", lambda s: s.keys("alt+g"),
         expect(state__videoGain=gain_over, focus="HScroll1")),
        ("G.video -", "access key Alt+V", lambda s: s.keys("alt+v"),
         expect(state__videoGain=gain_times, focus="HScroll1")),
        ("Fz +", "access key Alt+A", lambda s: s.keys("alt+a"), expect(state__fzLevel=fz_over, focus="HScroll1")),
        ("Fz -", "access key Alt+D", lambda s: s.keys("alt+d"), expect(state__fzLevel=fz_times, focus="HScroll1")),
        ("Fz", "mouse click", lambda s: s.click("Check3"),
         expect(Check3__Value=1, Check3__Caption="&Fz escluso", state__fzLevel=0, focus="HScroll1")),
        ("Riprist.  param.", "mouse click", lambda s: s.click("Command4"),
         expect(Check3__Value=0, Check3__Caption="&Fz ", state__fzLevel=fz, state__videoGain=gain,
                Combo2__Text=entry, Command4__BackColor=CYAN, focus="HScroll1")),
        ("Fz", "access key Alt+F", lambda s: s.keys("alt+f"), expect(Check3__Value=1, state__fzLevel=0)),
        ("Riprist.  param.", "access key Alt+R", lambda s: s.keys("alt+r"),
         expect(Check3__Value=0, state__fzLevel=fz, state__rcSeconds=single(rc))),
        ("Fz", "Tab+Space", lambda s: (s.tab_to("Check3"), s.keys("space")),
         expect(Check3__Value=1, state__fzLevel=0, focus="HScroll1")),
        ("Riprist.  param.", "Tab+Space", lambda s: (s.tab_to("Command4"), s.keys("space")),
         expect(Check3__Value=0, state__fzLevel=fz, state__videoGain=gain)),
        ("Ins. Aut.", "mouse click", lambda s: s.click("Check1"),
         expect(Check1__Value=1, Check1__BackColor=CYAN)),
        ("Ins. Aut.", "access key Alt+I", lambda s: s.keys("alt+i"), expect(Check1__Value=0)),
        ("Interp.", "Tab+Space", lambda s: (s.tab_to("Check2"), s.keys("space")), expect(Check2__Value=1)),
        ("Interp.", "mouse click", lambda s: s.click("Check2"), expect(Check2__Value=0)),
        ("Simul.", "access key Alt+S", lambda s: s.keys("alt+s"),
         expect(Check4__Value=1, Combo2__Enabled="False", state__rcSeconds=single(0.1))),
        ("Simul.", "mouse click", lambda s: s.click("Check4", 0.25), expect(Check4__Value=0, Combo2__Enabled="True")),
        ("Simul.", "Tab+Space", lambda s: (s.tab_to("Check4"), s.keys("space")),
         expect(Check4__Value=1, Combo2__Enabled="False", focus="HScroll1")),
        ("Simul.", "access key Alt+S", lambda s: s.keys("alt+s"), expect(Check4__Value=0, Combo2__Enabled="True")),
        ("Riprist.  param.", "access key Alt+R", lambda s: s.keys("alt+r"), expect(Combo2__Text=entry)),
        ("Integrazione", "wheel, without the focus", lambda s: s.wheel("Combo2", 2),
         unchanged("Combo2.ListIndex", "state.rcSeconds", "Label3.Caption", "focus")),
        ("Integrazione", "mouse click, Down, Return", lambda s: s.open_list_and_pick("Combo2", 1),
         expect(Combo2__Text=next_entry, focus="HScroll1")),
        ("Integrazione", "access key Alt+Z, Down", lambda s: s.keys("alt+z", "Down"),
         expect(Combo2__Text=next_entry, focus="HScroll1")),
        ("Integrazione", "access key Alt+Z, wheel", lambda s: (s.keys("alt+z"), s.wheel("Combo2")),
         expect(Combo2__Text=next_entry, focus="HScroll1")),
        ("Puntamento", "arrow keys Right Right Left", lambda s: s.keys("Right", "Right", "Left"),
         expect(HScroll1__Value=scroll_by(1), HScroll1__SmallChange=1)),
        ("Puntamento", "Ctrl+Right", lambda s: s.ctrl("Right"), expect(HScroll1__Value=scroll_by(20))),
        ("Puntamento", "arrow key Left after Ctrl", lambda s: s.keys("Left"),
         expect(HScroll1__Value=scroll_by(-1), HScroll1__SmallChange=1)),
        ("Puntamento", "mouse click on its right arrow", lambda s: s.click("HScroll1", 0.98),
         expect(HScroll1__Value=scroll_by(1), focus="HScroll1")),
        ("Puntamento", "Ctrl+Right, Ctrl up in another window", lambda s: s.ctrl_up_elsewhere(),
         expect(HScroll1__Value=scroll_by(20), HScroll1__SmallChange=20)),
        ("Puntamento", "then a mouse click on its right arrow", lambda s: s.click("HScroll1", 0.98),
         expect(HScroll1__Value=scroll_by(1), HScroll1__SmallChange=1, focus="HScroll1")),
        ("key reference", "Esc", lambda s: s.escape_in_reference(), None),
        ("Puntam. Audio", "mouse click", lambda s: s.click("Command14"), expect(Command14__BackColor=CYAN)),
        ("Puntamento", "arrow keys, four beams", lambda s: s.keys(*[s.towards_middle()] * 4),
         expect(Command14__BackColor=GREY)),
        ("Puntam. Audio", "access key Alt+P", lambda s: s.keys("alt+p"), expect(Command14__BackColor=CYAN)),
        ("beam display", "mouse click on column 120", lambda s: s.click_at(692 + 36.5 * 120, 3000),
         expect(HScroll1__Value=120, state__pointedBeam=120) if points_on_display
         else unchanged("HScroll1.Value", "state.pointedBeam")),
        ("Vb (Kn)", "access key Alt+C, Down", lambda s: s.keys("alt+c", "Down"),
         expect(Combo1__Text="10", focus="HScroll1")),
        ("SS", "mouse click, Down, Return", lambda s: s.open_list_and_pick("Combo3", 2), expect(Combo3__Text="3")),
        ("Prop.", "Tab, wheel", lambda s: (s.tab_to("Combo4"), s.wheel("Combo4")),
         expect(Combo4__Text="Sfer.", focus="HScroll1")),
        ("Calcolo", "mouse click", lambda s: s.click("Command1"),
         lambda b, a: None if a["Label7.Caption"] and a["Label9.Caption"] else "no range shown"),
        ("Vb (Kn)", "Tab, arrow key Down", lambda s: (s.tab_to("Combo1"), s.keys("Down")),
         expect(Combo1__Text="15")),
        ("Prop.", "Tab, arrow key Down", lambda s: (s.tab_to("Combo4"), s.keys("Down")),
         expect(Combo4__Text="Sf/C")),
        ("Calcolo", "access key Alt+L", lambda s: s.keys("alt+l"),
         lambda b, a: None if (a["Label7.Caption"], a["Label9.Caption"]) != (b["Label7.Caption"], b["Label9.Caption"])
         else "the ranges did not follow"),
    ]


def main():
    xs.require("Xvfb", "xdotool", "xwininfo")
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    failures = []
    started = time.monotonic()
    try:
        runs = (("conformal", "mouse"), ("circular", "keyboard"), ("illumination", "keyboard"))
        only = os.environ.get("VORNAL_CONSOLES", "").split()
        for configuration, how in (r for r in runs if not only or r[0] in only):
            print(f"== {configuration} console, selector by {how}")
            p = xs.open_console(display, program, work, configuration, how)
            session = Session(p, configuration)
            for control, way, action, check in cases(configuration):
                if check is None:  # a window of the program, not its state
                    check = lambda b, a: "the key reference is still shown" if session.reference_shown() else None
                before = p.state()
                action(session)
                fault = xs.wait_for(lambda: check(before, p.state()) is None, 3) or check(before, p.state())
                if fault is True:
                    fault = None
                if way.startswith("wheel, without"):
                    time.sleep(0.4)  # nothing must come of it, however long one waits
                    fault = check(before, p.state())
                print(f"{'ok  ' if not fault else 'FAIL'} {configuration:12} {control:18} {way:32} {fault or ''}")
                if fault:
                    failures.append(f"{configuration}: {control} by {way}: {fault}")
            status = p.close()
            if status != 0:
                failures.append(f"{configuration}: the program ended with status {status}")
    finally:
        display.close()
    return xs.report(failures, started)


if __name__ == "__main__":
    sys.exit(main())
