#!/usr/bin/python3
"""native_display_test.py PROGRAM WORK_DIR wayland|x11

Each console of the program on small and scaled screens, as a desktop session runs it, every control
operated through the display server's own input and its effect read back from the state dump:

  wayland: natively on Wayland (Qt's wayland platform) under Weston, nested on an Xvfb display so that its
           seat takes input from xdotool, at 1920x1080 with scale 1 and at 960x540 with scale 2 (the screen
           on which a minimum size taller than the compositor's maximised area ended the program);
  x11:     under a window manager (openbox) on a 1024x600 Xvfb screen at Qt scale factors 1 and 1.5, where
           the console, maximised and not, must lie on the screen with its title bar.

In both, the selector opens the console by keyboard, a mouse click and two access keys act on it, the
window's close button ends the program with status 0, and the program writes nothing to stderr. Exit 77,
with the reason, when Weston (or Qt's Wayland plugin) cannot start, or a tool is missing."""

import os
import shutil
import subprocess
import sys
import struct
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import x11session as xs  # noqa: E402

APP_ID = "org.vornal.console"  # the installed desktop entry's name, without .desktop

# Weston's desktop shell keeps a panel of this height at the top of the output; the Qt Wayland decoration
# draws a title bar above the window's contents and a thin border round them (logical pixels).
WESTON_PANEL = 32
DECORATION = (3, 30, 3, 3)  # left, top, right, bottom

# The selector's choices, in the order they stand, taken by keyboard from the first, which has the focus
# when the selector opens.
SELECTOR_KEYS = {
    "circular": ["Return"],
    "illumination": ["Down", "space"],
    "conformal": ["Down", "Down", "space"],
}


def single(x):
    """The value as the console stores it, single precision, written as the dump writes it."""
    return "%.9g" % struct.unpack("f", struct.pack("f", x))[0]


def controls():
    """(what, action(session), check(before, after) -> fault or None): a mouse click and two access keys."""

    def gain(factor):
        def check(before, after):
            want = single(float(before["state.videoGain"]) * factor)
            return None if after.get("state.videoGain") == want else \
                f"state.videoGain = {after.get('state.videoGain')!r}, expected {want!r}"
        return check

    def fz_off(before, after):
        if after.get("Check3.Value") != "1" or after.get("state.fzLevel") != "0":
            return f"Check3.Value = {after.get('Check3.Value')!r}, state.fzLevel = {after.get('state.fzLevel')!r}"
        return None

    return [
        ("G.video + by a mouse click", lambda s: s.click("Command8"), gain(1 / 1.1)),
        ("G.video - by Alt+V", lambda s: s.key("alt+v"), gain(1.1)),
        ("Fz by Alt+F", lambda s: s.key("alt+f"), fz_off),
    ]


def pixel(display, x, y):
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "txt:-"], env=display.env(),
                         capture_output=True, text=True, timeout=30).stdout
    return out.splitlines()[-1].split()[-1] if out else ""


def screenshot(display, path):
    """What the screen showed when a check failed, for the one who reads the failure."""
    subprocess.run(["import", "-window", "root", path], env=display.env(), capture_output=True, timeout=30)
    print(f"     screenshot: {path}")


class Session:
    """One run of the program: the selector by keyboard, then its console."""

    def __init__(self, name, display, command, env, work, where):
        self.name = name
        self.display = display
        self.dump = os.path.join(work, f"{name}.state")
        self.stderr_path = os.path.join(work, f"{name}.stderr")
        if os.path.exists(self.dump):
            os.remove(self.dump)
        self.process = subprocess.Popen(command, env=dict(env, VORNAL_STATE_DUMP=self.dump),
                                        stdout=subprocess.DEVNULL, stderr=open(self.stderr_path, "w"))
        # The screen it runs on: where the console's contents are, how to give it the keyboard, how to click.
        self.where = where

    def state(self):
        return xs.read_state(self.dump)

    def key(self, *keys):
        self.where.focus()
        xs.xdotool(self.display, "key", "--clearmodifiers", "--delay", 50, *keys)

    def click(self, name):
        left, top, width, height = map(float, self.state()[name + ".Rect"].split())
        x, y = xs.Geometry(*self.where.contents()).point(xs.CONSOLE_EXTENT, left + width / 2, top + height / 2)
        self.where.press(x, y)

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def run_consoles(checks, label, start, placed, close):
    """Opens each console in a run of its own (start), checks where it stands (placed), operates it, closes it
    (close)."""
    for configuration in ("conformal", "circular", "illumination"):
        title = f"{label} {configuration}"
        session, where = start(configuration)
        try:
            if not checks.check(where.wait_selector(session), f"{title}: the selector opens"):
                continue
            session.key(*SELECTOR_KEYS[configuration])
            opened = xs.wait_for(lambda: session.state().get("focus") == "HScroll1", 20)
            for attempt in (2, 3):
                if opened or session.process.poll() is not None or session.state():
                    break
                # On a loaded machine the keys can come before the compositor has given the selector the
                # keyboard: then no console opened at all, and the same keys are sent again.
                print(f"note {title}: no console 20 s after the selector's keys; they are sent again ({attempt})")
                time.sleep(1)
                if hasattr(where, "activate"):
                    where.activate()
                session.key(*SELECTOR_KEYS[configuration])
                opened = xs.wait_for(lambda: session.state().get("focus") == "HScroll1", 30)
            if not checks.check(opened and session.process.poll() is None,
                                f"{title}: the console opens and its first second gives the pointing the focus"):
                # What the program was doing, and what the screen showed, for the one who reads the failure.
                shot = os.path.join(os.path.dirname(session.dump), f"{session.name}-no-console.png")
                screenshot(session.display, shot)
                if session.process.poll() is None and shutil.which("gdb"):
                    stacks = subprocess.run(["gdb", "-p", str(session.process.pid), "-batch", "-ex",
                                             "thread apply all bt 12"], capture_output=True, text=True,
                                            timeout=120).stdout
                    print(f"note {title}: the program's threads ({shot}):\n{stacks[-4000:]}")
                continue
            placed(session, where)
            for what, action, expected in controls():
                before = session.state()
                action(session)
                fault = xs.wait_for(lambda: expected(before, session.state()) is None, 5) or \
                    expected(before, session.state())
                fault = None if fault is True else fault
                if not checks.check(fault is None, f"{title}: {what} {fault or ''}".rstrip()):
                    screenshot(session.display, os.path.join(os.path.dirname(session.dump), f"{session.name}.png"))
            close(session, where)
            try:
                status = session.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                status = None
            checks.check(status == 0, f"{title}: the close button ends the program with status 0 ({status})")
            # The one line a session without a message bus gives (no screen reader can reach the program).
            stderr = "".join(line for line in session.stderr().splitlines(keepends=True)
                             if not line.startswith("vornal: no session bus "))
            checks.check(stderr == "", f"{title}: nothing else on stderr {stderr.strip()!r}")
        finally:
            session.end()
            where.close()


class WestonOutput:
    """Weston on an Xvfb display of its own, one output of WIDTH x HEIGHT logical pixels at SCALE."""

    def __init__(self, width, height, scale, work):
        self.width, self.height, self.scale = width, height, scale
        self.runtime = tempfile.mkdtemp(prefix="vornal-wayland-")
        os.chmod(self.runtime, 0o700)
        # A margin round Weston's window, for the pointer to enter the window from.
        self.display = xs.Display(width * scale + 16, height * scale + 16)
        self.socket = f"vornal-test-{os.getpid()}"
        self.log_path = os.path.join(work, f"weston-{width}x{height}@{scale}.log")
        # The desktop shell without its animations, and its panel's one launcher harmless.
        self.config = os.path.join(self.runtime, "weston.ini")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write("[shell]\nanimation=none\nstartup-animation=none\nfocus-animation=none\n"
                    "[launcher]\nicon=/usr/share/weston/terminal.png\npath=/bin/true\n")
        self.weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--width={width}", f"--height={height}", f"--scale={scale}",
             f"--socket={self.socket}", "--idle-time=0", f"--config={self.config}"],
            env=dict(self.display.env(), XDG_RUNTIME_DIR=self.runtime), stdout=subprocess.DEVNULL,
            stderr=open(self.log_path, "w"))
        self.window = None
        started = xs.wait_for(lambda: os.path.exists(os.path.join(self.runtime, self.socket)) and self.x_window(),
                              15)
        if not started:
            self.close()
            raise RuntimeError(f"Weston did not start (its log: {self.log_path})")
        # The desktop as it is before the program shows anything, at the middle of the output.
        self.middle = (width * scale // 2, height * scale * 3 // 4)
        xs.wait_for(lambda: pixel(self.display, *self.middle) != "", 5)
        time.sleep(1)
        self.empty = pixel(self.display, *self.middle)

    def x_window(self):
        out = subprocess.run(["xwininfo", "-root", "-tree"], env=self.display.env(), capture_output=True,
                             text=True, timeout=30).stdout
        for line in out.splitlines():
            if "Weston Compositor" in line:
                self.window = line.split()[0]
                return self.window
        return None

    def env(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "QT_SCALE_FACTOR")}
        if "LSAN_OPTIONS" in env:
            # The blocks the Wayland libraries leave come from plugins unloaded before the leak check: only
            # the full stack names the library that still is there (lsan.supp).
            env["LSAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        return dict(env, WAYLAND_DISPLAY=self.socket, XDG_RUNTIME_DIR=self.runtime, QT_QPA_PLATFORM="wayland")

    def focus(self):
        xs.xdotool(self.display, "windowfocus", "--sync", self.window, check=False)

    def wait_selector(self, session):
        shown = xs.wait_for(lambda: session.process.poll() is not None or
                            pixel(self.display, *self.middle) != self.empty, 30)
        time.sleep(0.5)
        return bool(shown) and session.process.poll() is None

    def press(self, x, y):
        # The pointer enters Weston's window from outside and then the surface; the press follows once Weston
        # has seen it there.
        self.focus()
        xs.xdotool(self.display, "mousemove", self.width * self.scale + 8, self.height * self.scale + 8)
        time.sleep(0.1)
        xs.xdotool(self.display, "mousemove", x, y)
        time.sleep(0.3)
        xs.xdotool(self.display, "click", 1)

    def activate(self):
        """A press on the middle of the window's title bar, where nothing of the program is: Weston then gives
        the window the keyboard, which it sometimes does not when the window maps on a loaded machine."""
        self.press(self.width * self.scale // 2, (WESTON_PANEL + DECORATION[1] // 2) * self.scale)
        time.sleep(0.5)

    def contents(self):
        """The maximised window's contents on the X screen: below the panel and inside the decoration."""
        left, top, right, bottom = DECORATION
        s = self.scale
        return (left * s, (WESTON_PANEL + top) * s, (self.width - left - right) * s,
                (self.height - WESTON_PANEL - top - bottom) * s)

    def close_button(self):
        # The decoration's right-most button, centred in the title bar.
        return ((self.width - DECORATION[2] - 14) * self.scale, (WESTON_PANEL + DECORATION[1] // 2) * self.scale)

    def close(self):
        if self.weston.poll() is None:
            self.weston.terminate()
            try:
                self.weston.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.weston.kill()
                self.weston.wait()
        self.display.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def wayland(program, work, checks):
    xs.require("Xvfb", "xdotool", "xwininfo", "import", "weston")
    outputs = ((1920, 1080, 1), (960, 540, 2))
    # Weston must start here, and the program must find Qt's Wayland plugin (Debian qt6-wayland). The
    # protocol log of this first run shows the application id the window gives the compositor: the desktop
    # entry's, so that the dock shows the entry's name and icon.
    try:
        probe = WestonOutput(*outputs[0], work)
    except RuntimeError as error:
        print(f"SKIP: {error}")
        return xs.SKIP
    try:
        session = Session("wayland-probe", probe.display, [program], dict(probe.env(), WAYLAND_DEBUG="client"),
                          work, probe)
        shown = probe.wait_selector(session)
        session.end()
        if not shown and 'platform plugin "wayland"' in session.stderr():
            print("SKIP: Qt's Wayland platform plugin is not installed (Debian qt6-wayland)")
            return xs.SKIP
        checks.check(f'set_app_id("{APP_ID}")' in session.stderr(),
                     f"the window's application id is the desktop entry's, {APP_ID}")
    finally:
        probe.close()

    for width, height, scale in outputs:
        def start(configuration):
            output = WestonOutput(width, height, scale, work)
            session = Session(f"wayland-{width}x{height}@{scale}-{configuration}", output.display, [program],
                              output.env(), work, output)
            return session, output

        def close(session, output):
            output.press(*output.close_button())

        run_consoles(checks, f"Weston {width}x{height} scale {scale}", start, lambda session, where: None, close)
    return 0


class ManagedScreen:
    """An Xvfb screen with openbox; the console window found by its title."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.display = xs.Display(width, height)
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.display.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
        self.window = None
        self.selector = None
        # A desktop session's own runtime folder, as the session manager gives it.
        self.runtime = tempfile.mkdtemp(prefix="vornal-x11-")
        os.chmod(self.runtime, 0o700)

    def wait_selector(self, session):
        found = xs.wait_for(lambda: xs.visible_windows(self.display, pid=str(session.process.pid)), 60)
        if found:
            self.selector = found[0]
            time.sleep(0.5)
        return bool(found)

    def focus(self):
        xs.xdotool(self.display, "windowactivate", "--sync", self.window or self.selector, check=False)

    def press(self, x, y):
        xs.xdotool(self.display, "mousemove", x, y, "click", 1)

    def contents(self):
        g = xs.geometry(self.display, self.window)
        return g.x, g.y, g.width, g.height

    def on_screen(self):
        """The window with its frame (title bar and close button included) inside the screen."""
        g = xs.geometry(self.display, self.window)
        left, right, top, bottom = xs.frame_extents(self.display, self.window)
        inside = (g.x - left >= 0 and g.y - top >= 0 and g.x + g.width + right <= self.width
                  and g.y + g.height + bottom <= self.height)
        return inside, f"{g.width}x{g.height} at {g.x},{g.y}, frame {left},{right},{top},{bottom}"

    def close(self):
        self.manager.terminate()
        self.manager.wait()
        self.display.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


def x11(program, work, checks):
    xs.require("Xvfb", "xdotool", "xwininfo", "xprop", "openbox", "wmctrl")
    for factor in ("1", "1.5"):
        label = f"openbox 1024x600 Qt scale {factor}"

        def start(configuration):
            screen = ManagedScreen(1024, 600)
            env = dict(screen.display.env(), QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=factor,
                       XDG_RUNTIME_DIR=screen.runtime)
            env.pop("WAYLAND_DISPLAY", None)
            session = Session(f"x11-{factor}-{configuration}", screen.display, [program], env, work, screen)
            return session, screen

        def placed(session, screen):
            configuration = session.name.rsplit("-", 1)[1]
            title = f"{label} {configuration}"
            caption = xs.CAPTIONS[configuration]
            found = xs.wait_for(lambda: xs.visible_windows(screen.display, name=f"^{caption}$"), 30)
            screen.window = found[0] if found else screen.selector
            time.sleep(0.5)
            inside, where = screen.on_screen()
            checks.check(inside, f"{title}: maximised, the console is on the screen with its title bar ({where})")
            subprocess.run(["wmctrl", "-i", "-r", screen.window, "-b", "remove,maximized_vert,maximized_horz"],
                           env=screen.display.env(), timeout=30)
            time.sleep(0.5)
            inside, where = screen.on_screen()
            checks.check(inside, f"{title}: un-maximised, the console is on the screen with its title bar ({where})")

        def close(session, screen):
            subprocess.run(["wmctrl", "-i", "-c", screen.window], env=screen.display.env(), timeout=30)

        run_consoles(checks, label, start, placed, close)
    return 0


def main():
    program, work, backend = os.path.realpath(sys.argv[1]), sys.argv[2], sys.argv[3]
    os.makedirs(work, exist_ok=True)
    checks = xs.Checks()
    started = time.monotonic()
    status = {"wayland": wayland, "x11": x11}[backend](program, work, checks)
    if status == xs.SKIP:
        return status
    return xs.report(checks.failures, started)


if __name__ == "__main__":
    sys.exit(main())
