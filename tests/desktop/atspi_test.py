#!/usr/bin/python3
"""atspi_test.py PROGRAM WORK_DIR

What a screen reader finds: the AT-SPI tree of the selector and of each console, read under its own D-Bus
session and Xvfb display. Windows are frames named by their captions; every control has its role, its name
from its caption or its label, its access key where it has one, a readout or a list its value as text; no
interactive control is nameless; lines and frames that only draw are not there; the beam display is one
object whose description gives the pointed beam; the S/N readout, changing on every tick, tells a listener
of it about once a second; past the sector's edge the bar's value and the display agree; a change of the display's description is told once; F3's answer is in
the display's description and said by a status line, and goes from both once its seconds have passed; the history's window (F2) holds a chart object that describes what it shows, and a save of it the system
refuses says why in Italian.
The selector's choices are buttons that open a console.
Exit 77 when D-Bus, the AT-SPI bus, pyatspi or Xvfb are missing."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

INTERACTIVE = {"push button", "check box", "combo box", "scroll bar", "toggle button"}

# The console's controls: name, role, access key ("" for none).
CONSOLE_CONTROLS = [
    ("Integrazione", "combo box", "Alt+Z"),
    ("Puntamento", "scroll bar", ""),
    ("Vb (Kn)", "combo box", "Alt+C"),
    ("SS", "combo box", ""),
    ("Prop.", "combo box", ""),
    ("Calcolo", "push button", "Alt+L"),
    ("Simul.", "check box", "Alt+S"),
    ("Riprist. param.", "push button", "Alt+R"),
    ("Ins. Aut.", "check box", "Alt+I"),
    ("Interp.", "check box", "Alt+T"),
    ("G.video -", "push button", "Alt+V"),
    ("Puntam. Audio", "push button", "Alt+P"),
    ("G.video +", "push button", "Alt+G"),
    ("Fz", "check box", "Alt+F"),
    ("Fz +", "push button", "Alt+A"),
    ("Fz -", "push button", "Alt+D"),
]
# Readouts: name, and the text each shows once the first second has passed ("" for any).
READOUTS = {"conformal": [("RC (Sec.)", "0,05"), ("BRQ (gradi)", "0"), ("S/N (dB)", ""), ("Tempo di Acc.", "0'")],
            "circular": [("RC (Sec.)", "0,1"), ("BRQ (gradi)", ""), ("S/N (dB)", ""), ("Tempo di Acc.", "0'")],
            "illumination": [("RC (Sec.)", "0,05"), ("BRQ (gradi)", "0"), ("S/N (dB)", ""),
                             ("Tempo di Acc.", "0'")]}
SELECTOR_CHOICES = {"circular": "BASE CIRCOLARE", "illumination": "BASE D' ILLUMINAZIONE",
                    "conformal": "BASE CONFORME"}
DRAWINGS = {"Tacca della scala", "Linea di base del display", "Riquadro di Simul.", "Bordo sinistro", "Bordo destro"}


def relaunch_in_dbus():
    if os.environ.get("VORNAL_IN_DBUS"):
        return
    xs.require("dbus-run-session", "Xvfb", "xdotool", "xwininfo")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        print("SKIP: the AT-SPI bus (Debian at-spi2-core) is not installed")
        sys.exit(xs.SKIP)
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        print("SKIP: pyatspi (Debian python3-pyatspi) is not installed")
        sys.exit(xs.SKIP)
    os.environ["VORNAL_IN_DBUS"] = "1"
    os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])


class Tree:
    def __init__(self, root):
        import pyatspi
        self.pyatspi = pyatspi
        self.nodes = []
        self._walk(root, 0)

    def _walk(self, node, depth):
        if node is None or depth > 12:
            return
        self.nodes.append(node)
        for child in node:
            self._walk(child, depth + 1)

    def named(self, name, role=None):
        return [n for n in self.nodes if n.name.strip() == name and (role is None or n.getRoleName() == role)]


def key_binding(node, action_name):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return None
    for i in range(actions.nActions):
        if actions.getName(i).lower() == action_name:
            return actions.getKeyBinding(i)
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def app_of(desktop, pid):
    # The desktop's list of applications is kept up to date by the bus's signals, which are read only when the
    # main loop runs: outside a listening loop they wait, and a program started after another has ended would
    # not be in the list. An application that has just ended may still stand in it and fail when asked.
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def frame_named(app, name):
    if app is None:
        return None
    for window in app:
        if window is not None and window.getRoleName() == "frame" and window.name == name:
            return window
    return None


def text_changes(name, seconds, first_within=30):
    """The text changes a readout tells a listening screen reader in that many seconds from the first it
    tells (each an insert); none when it tells nothing within first_within seconds. A listener that has just
    registered is heard of by the program a little later, which a loaded machine can stretch."""
    import pyatspi
    from gi.repository import GLib
    inserts = []
    loop = GLib.MainLoop()

    def heard(event):
        if event.type.endswith(":insert") and event.source is not None and event.source.name.strip() == name:
            if not inserts:
                GLib.timeout_add(int(seconds * 1000), loop.quit)
            inserts.append(event.any_data)

    pyatspi.Registry.registerEventListener(heard, "object:text-changed")
    GLib.timeout_add(int(first_within * 1000), lambda: loop.quit() if not inserts else False)
    loop.run()
    pyatspi.Registry.deregisterEventListener(heard, "object:text-changed")
    return inserts


def check_readout_pace(frame, p, failures):
    """The S/N readout changes on every tick; a screen reader hears of it about once a second, and its text
    is the value shown whenever it is read."""
    seconds = 6
    inserts = text_changes("S/N (dB)", seconds)
    print(f"the S/N readout told {len(inserts)} changes in {seconds} s")
    if not 1 <= len(inserts) <= seconds + 1:
        failures.append(f"the S/N readout told {len(inserts)} changes in {seconds} s, expected 1 to {seconds + 1}")
    node = Tree(frame).named("S/N (dB)", "label")[0]

    def current():
        shown_before = p.state().get("Label1.Caption", "").strip()
        read = (text_of(node) or "").strip()
        return read and read in (shown_before, p.state().get("Label1.Caption", "").strip())

    if not xs.wait_for(current, 3):
        failures.append(f"the S/N readout reads {text_of(node)!r}, the console shows {p.state().get('Label1.Caption')!r}")


def check_sector_edge(frame, p, display, failures):
    """Past the conformal sector's edge the bar stands at 204 while the pointing stops at 192: the bar's value
    and the display's description both tell 192."""
    p.focus_window()
    xs.xdotool(display, "keydown", "ctrl", "key", "--delay", 60, "Right", "Right", "Right", "keyup", "ctrl")
    if not xs.wait_for(lambda: p.state().get("HScroll1.Value") == "204", 3):
        failures.append(f"Ctrl+Right three times left the bar at {p.state().get('HScroll1.Value')}")
        return
    tree = Tree(frame)
    bar = tree.named("Puntamento", "scroll bar")[0]
    chart = tree.named("Display dei fasci")[0]

    def agree():
        return bar.queryValue().currentValue == 192 and chart.description.startswith("Fascio puntato 192,")

    if not xs.wait_for(agree, 3):
        failures.append(f"at the sector's edge the bar tells {bar.queryValue().currentValue}, "
                        f"the display {chart.description!r}")


def heard_while(action, seconds, kinds=("object:property-change:accessible-description",
                                       "object:property-change:accessible-name")):
    """The events of those kinds a listener hears in that many seconds from the action, each as its type and
    its source's role and name; the listener first given a moment to be heard of."""
    import pyatspi
    from gi.repository import GLib
    events = []
    loop = GLib.MainLoop()

    def heard(event):
        try:
            source = event.source
            events.append((event.type, source.getRoleName() if source else "", source.name if source else ""))
        except Exception:
            pass

    for kind in kinds:
        pyatspi.Registry.registerEventListener(heard, kind)
    GLib.timeout_add(1500, lambda: (action(), False)[1])
    GLib.timeout_add(int(1500 + seconds * 1000), loop.quit)
    loop.run()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(heard, kind)
    return events


def check_strongest_beam(frame, p, display, failures):
    """F3: the display's description tells the strongest beam of the last seconds, each change of it told
    once; the answer is said on its own, by a status line whose name it becomes; the console's state as the
    dump shows it is what it was; once the answer's seconds have passed, it goes from both."""
    chart = Tree(frame).named("Display dei fasci")[0]
    before = {k: v for k, v in p.state().items() if k.endswith((".Value", ".SmallChange", ".BackColor")) or k == "focus"}
    p.focus_window()
    asked = time.monotonic()

    def ask():
        nonlocal asked
        asked = time.monotonic()
        xs.xdotool(display, "key", "F3")

    events = heard_while(ask, 1.5)
    said = xs.wait_for(lambda: "Fascio più forte negli ultimi 3 secondi: " in chart.description, 3)
    if not said:
        failures.append(f"F3: the display's description says {chart.description!r}")
        return
    print(f"F3: {chart.description}")
    if "inseguimento automatico" not in chart.description or "S/N" not in chart.description:
        failures.append(f"F3: no S/N or tracking in {chart.description!r}")
    told = [e for e in events if e[0].endswith("accessible-description") and e[2] == "Display dei fasci"]
    if len(told) != 1:
        failures.append(f"F3: the display's one change of description was told {len(told)} times")
    announced = [e[2] for e in events if e[0].endswith("accessible-name") and e[1] == "status bar"]
    print(f"F3 announced: {announced}")
    if len(announced) != 1 or not announced[0].startswith("Fascio più forte negli ultimi 3 secondi: "):
        failures.append(f"F3: the answer was not announced once by a status line: {announced}")
    after = p.state()
    changed = [k for k, v in before.items() if after.get(k) != v and k not in ("Label6.BackColor",)]
    if changed:
        failures.append(f"F3 changed {changed}")
    # The answer's seconds past, it speaks of ticks no longer watched: it goes, unsaid.
    gone = xs.wait_for(lambda: "Fascio più forte" not in chart.description, 10)
    late = time.monotonic() - asked
    status = [n for n in Tree(frame).nodes if n.getRoleName() == "status bar"]
    if not gone:
        failures.append(f"F3: the answer is still in the display's description {late:.0f} s later")
    elif late < 2.5:
        failures.append(f"F3: the answer went after {late:.1f} s, before its 3 seconds had passed")
    if len(status) != 1 or status[0].name:
        failures.append(f"F3: the status line still says {[n.name for n in status]!r} {late:.0f} s later")


def check_description_told_once(frame, p, display, failures):
    """A change of the display's description (the pointing moved one beam, the tracking off) is told to a
    listener once."""
    p.focus_window()
    events = heard_while(lambda: xs.xdotool(display, "key", "Left"), 1.5)
    told = [e for e in events if e[0].endswith("accessible-description") and e[2] == "Display dei fasci"]
    print(f"Left: {len(told)} description events")
    if len(told) != 1:
        failures.append(f"Left: the display's one change of description was told {len(told)} times")


def check_history(desktop, p, display, failures):
    """F2: the history's window is a frame named by its title, its chart one object whose description names
    the span shown and the strongest beam of the last minute with its bearing."""
    p.focus_window()
    xs.xdotool(display, "key", "F2")
    title = "Storia dei rilevamenti - BASE CONFORME"
    frame = xs.wait_for(lambda: frame_named(app_of(desktop, p.process.pid), title), 20)
    if not frame:
        failures.append(f"F2: no frame {title!r}")
        return
    charts = Tree(frame).named("Storia dei rilevamenti")
    if len(charts) != 1 or charts[0].getRoleName() != "chart":
        failures.append(f"the history's chart is not one chart object: {[c.getRoleName() for c in charts]}")
        return
    told = xs.wait_for(lambda: "fascio più forte dell'ultimo minuto: " in charts[0].description
                       and ", rilevamento " in charts[0].description, 10)
    print(f"history: {charts[0].description}")
    if not told or not charts[0].description.startswith("Storia dei rilevamenti: mostra da 0:00 a "):
        failures.append(f"the history's chart describes {charts[0].description!r}")


def check_refused_save(desktop, p, display, work, failures):
    """A save the system refuses after the dialog accepted it (a name longer than a file system takes) says
    why in Italian, in a message box over the history's window, and leaves nothing behind."""
    title = "Storia dei rilevamenti - BASE CONFORME"
    history = xs.visible_windows(display, name=f"^{title}$")
    if not history:
        failures.append("refused save: no history window")
        return
    xs.xdotool(display, "windowfocus", "--sync", history[0], check=False)
    xs.xdotool(display, "key", "ctrl+s")
    dialog = xs.wait_for(lambda: xs.visible_windows(display, name="^Salva la storia dei rilevamenti$"), 20)
    if not dialog:
        failures.append("refused save: Ctrl+S opened no save dialog")
        return
    folder = os.path.join(os.path.realpath(work), "refused")
    os.makedirs(folder, exist_ok=True)
    xs.xdotool(display, "windowfocus", "--sync", dialog[0], check=False)
    xs.xdotool(display, "key", "--delay", 60, "alt+n", "ctrl+a")
    xs.xdotool(display, "type", "--delay", 5, os.path.join(folder, "n" * 300 + ".png"))
    xs.xdotool(display, "key", "Return")
    app = app_of(desktop, p.process.pid)

    def message():
        return [n.name for n in Tree(app).nodes if n.getRoleName() == "label" and "non salvata" in n.name]

    shown = xs.wait_for(message, 15)
    print(f"refused save: {shown}")
    if not shown:
        failures.append("refused save: no message box says why")
    elif not (shown[0].startswith("Immagine non salvata in «") and "il nome è troppo lungo" in shown[0]) or any(
            english in shown[0] for english in ("not written", "too long", "File name")):
        failures.append(f"refused save: the message is not all Italian: {shown[0]!r}")
    if os.listdir(folder):
        failures.append(f"refused save: left {os.listdir(folder)}")
    boxes = [w for w in xs.visible_windows(display, name=f"^{title}$") if w != history[0]]
    if boxes:
        xs.xdotool(display, "windowfocus", "--sync", boxes[0], check=False)
        xs.xdotool(display, "key", "Return")


def check_common(tree, where, failures):
    for node in tree.nodes[1:]:
        role = node.getRoleName()
        if role == "filler":
            failures.append(f"{where}: an object with the role filler ({node.name!r})")
        if role in INTERACTIVE and not node.name.strip():
            failures.append(f"{where}: a nameless {role}")
        if node.name.strip() in DRAWINGS:
            failures.append(f"{where}: the drawing {node.name!r} is in the tree")


def check_selector(frame, failures):
    tree = Tree(frame)
    check_common(tree, "selector", failures)
    if frame.name != "Console sonar VORNAL":
        failures.append(f"selector frame named {frame.name!r}")
    import pyatspi
    for choice in SELECTOR_CHOICES.values():
        nodes = tree.named(choice, "push button")
        if len(nodes) != 1:
            failures.append(f"selector: {choice!r} is not one push button")
            continue
        if key_binding(nodes[0], "press") is None:
            failures.append(f"selector: {choice!r} has no press action")
        if not nodes[0].getState().contains(pyatspi.STATE_FOCUSABLE):
            failures.append(f"selector: {choice!r} cannot take the focus")
    if not tree.named("SONAR VORNAL -configurazioni-", "label"):
        failures.append("selector: no title label")


def check_console(frame, configuration, failures):
    tree = Tree(frame)
    check_common(tree, configuration, failures)
    for name, role, key in CONSOLE_CONTROLS:
        nodes = tree.named(name, role)
        if len(nodes) != 1:
            roles = [n.getRoleName() for n in tree.named(name)]
            failures.append(f"{configuration}: {name!r} is not one {role} (found {roles})")
            continue
        action = {"push button": "press", "check box": "toggle", "combo box": "showmenu"}.get(role)
        if action:
            binding = key_binding(nodes[0], action)
            if binding is None:
                failures.append(f"{configuration}: {name!r} has no {action} action")
            elif binding != key:
                failures.append(f"{configuration}: {name!r} shortcut {binding!r}, expected {key!r}")
        if role == "combo box" and text_of(nodes[0]) is None:
            failures.append(f"{configuration}: the list {name!r} shows no text")
    if text_of(tree.named("Integrazione", "combo box")[0]) != {"circular": "RC=0,1"}.get(configuration, "RC=0,05"):
        failures.append(f"{configuration}: the list Integrazione does not show its preset as text")
    for name, shown in READOUTS[configuration]:
        nodes = tree.named(name, "label")
        text = text_of(nodes[0]) if len(nodes) == 1 else None
        if text is None or (shown and text != shown) or (not shown and not text):
            failures.append(f"{configuration}: readout {name!r} shows {text!r} as text, expected {shown or 'a value'!r}")
    display = tree.named("Display dei fasci")
    if len(display) != 1 or display[0].getRoleName() != "chart":
        failures.append(f"{configuration}: the beam display is not one chart object")
    elif not display[0].description.startswith("Fascio puntato 144, "):
        failures.append(f"{configuration}: the beam display describes {display[0].description!r}")


CONFIGURATIONS = ("conformal", "circular", "illumination")


def each_on_its_own_bus():
    """Each console in a run of its own, with its own session and accessibility buses: a registry left in
    a bad state by one program's end must not hide the next program from the screen reader's tree."""
    started = time.monotonic()
    statuses = []
    for configuration in CONFIGURATIONS:
        env = {k: v for k, v in os.environ.items() if k != "VORNAL_IN_DBUS"}
        statuses.append(subprocess.run([sys.executable, os.path.abspath(__file__), *sys.argv[1:3], configuration],
                                       env=env).returncode)
    print(f"all consoles in {time.monotonic() - started:.1f} s: statuses {statuses}")
    if any(status not in (0, xs.SKIP) for status in statuses):
        return 1
    return xs.SKIP if all(status == xs.SKIP for status in statuses) else 0


def main():
    if len(sys.argv) < 4:
        return each_on_its_own_bus()
    relaunch_in_dbus()
    import pyatspi
    program, work = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    display = xs.Display()
    failures = []
    started = time.monotonic()
    try:
        desktop = pyatspi.Registry.getDesktop(0)  # starts the accessibility bus before the program
        for configuration in [c for c in CONFIGURATIONS if c == sys.argv[3]]:
            print(f"== {configuration}")
            p = xs.Program(display, program, work, "atspi-" + configuration, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            # Long enough for a loaded machine; the wait ends as soon as the frame is there.
            selector = xs.wait_for(lambda: frame_named(app_of(desktop, p.process.pid), "Console sonar VORNAL"), 60)
            if not selector:
                failures.append(f"{configuration}: no selector frame in the AT-SPI tree")
                p.process.kill()
                p.process.wait()
                continue
            if configuration == "conformal":
                check_selector(selector, failures)
            # A screen reader's press on the choice opens the console.
            choice = Tree(selector).named(SELECTOR_CHOICES[configuration], "push button")[0]
            actions = choice.queryAction()
            actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Press"))
            caption = xs.CAPTIONS[configuration]
            frame = xs.wait_for(lambda: frame_named(app_of(desktop, p.process.pid), caption), 60)
            if not frame:
                failures.append(f"{configuration}: no frame {caption!r} after pressing its choice")
            else:
                p.wait_console(configuration)
                xs.wait_for(lambda: p.state().get("focus") == "HScroll1", 30)
                check_console(frame, configuration, failures)
                if configuration == "conformal":
                    check_readout_pace(frame, p, failures)
                    check_sector_edge(frame, p, display, failures)
                    check_description_told_once(frame, p, display, failures)
                    check_strongest_beam(frame, p, display, failures)
                    check_history(desktop, p, display, failures)
                    check_refused_save(desktop, p, display, work, failures)
                if configuration == "circular":
                    # F1: the key reference, a window of its own with the table of keys.
                    p.focus_window()
                    xs.xdotool(display, "key", "F1")
                    app = app_of(desktop, p.process.pid)
                    reference = xs.wait_for(lambda: [w for w in app if w is not None and
                                                     w.name == "Tasti della console VORNAL"], 5)
                    if not reference:
                        failures.append("F1 opened no key reference window")
                    else:
                        cells = [n.name for n in Tree(reference[0]).nodes]
                        for key in ("Alt+G", "Alt+A", "Alt+D", "F1", "F2", "F3", "Esc"):
                            if key not in cells:
                                failures.append(f"the key reference has no row for {key}")
            status = p.close()
            if status != 0:
                failures.append(f"{configuration}: the program ended with status {status}")
    finally:
        display.close()
    return xs.report(failures, started)


if __name__ == "__main__":
    sys.exit(main())
