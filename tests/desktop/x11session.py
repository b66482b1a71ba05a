"""The real program on an X display of its own, for the window tests written in Python.

A free display comes from Xvfb -displayfd (never a fixed number: the machine is shared); the program, the
server and anything else started here are ended by their own process ids. The console's layout extent is
written here from the layout on purpose: the tests find the controls as a person would, by looking, and
read what each action did from the program's state dump (VORNAL_STATE_DUMP)."""

import os
import shutil
import subprocess
import sys
import time

SKIP = 77
CONSOLE_EXTENT = (12030, 8655)  # twips: the border strips' right edge and bottom
SELECTOR_EXTENT = (11880, 8592)

CAPTIONS = {
    "conformal": "PROGETTO VORNAL PER BASE CONFORME ",
    "circular": "PROGETTO VORNAL PER BASE CIRCOLARE ",
    "illumination": "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE ",
}


def require(*tools):
    """Exits as skipped when a tool the test needs is not installed."""
    for tool in tools:
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            sys.exit(SKIP)


class Display:
    """An Xvfb server of 1920 x 1080 on a display number it picks itself."""

    def __init__(self, width=1920, height=1080):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            # -noreset: without it the server resets whenever its last client leaves, and a program started
            # during that reset is told the display cannot be opened.
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 1)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.server.kill()
            raise RuntimeError("Xvfb gave no display number")
        self.name = ":" + number.decode().strip()

    def env(self, **extra):
        return dict(os.environ, DISPLAY=self.name, **extra)

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()


def xdotool(display, *args, check=True):
    result = subprocess.run(["xdotool", *map(str, args)], env=display.env(), capture_output=True, text=True,
                            timeout=30)
    if check and result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout.strip()


def wait_for(predicate, timeout=5.0, step=0.02):
    """The predicate's first true value within the timeout, else its last value."""
    end = time.monotonic() + timeout
    value = predicate()
    while not value and time.monotonic() < end:
        time.sleep(step)
        value = predicate()
    return value


class Geometry:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def point(self, extent, tx, ty):
        """The screen pixel of a point of a window's layout (twips), scaled to fill it and centred."""
        ew, eh = extent[0] / 15, extent[1] / 15
        s = min(self.width / ew, self.height / eh)
        ox = self.x + (self.width - ew * s) / 2
        oy = self.y + (self.height - eh * s) / 2
        return int(ox + tx * s / 15 + 0.5), int(oy + ty * s / 15 + 0.5)


def geometry(display, window):
    """The window's client area on the screen, as the X server has it (also under a window manager's frame)."""
    out = subprocess.run(["xwininfo", "-id", str(window)], env=display.env(), capture_output=True, text=True,
                         timeout=30, check=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return Geometry(int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))


def visible_windows(display, **criteria):
    args = ["search", "--onlyvisible"]
    for key, value in criteria.items():
        args += [f"--{key}", value]
    return xdotool(display, *args, check=False).split()


def read_state(path):
    """The last state dump written there: NAME -> value text (texts without their quotes)."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return {}
    state = {}
    for line in lines:
        name, _, value = line.partition(" ")
        if value.startswith('"') and value.endswith('"'):
            value = value[1:-1]
        state[name] = value
    return state


def frame_extents(display, window):
    """left, right, top, bottom of the window manager's frame."""
    out = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env=display.env(),
                         capture_output=True, text=True, timeout=30).stdout
    if "=" not in out:
        return (0, 0, 0, 0)
    return tuple(int(v) for v in out.split("=", 1)[1].split(","))


class Program:
    """The desktop program on the display, its state dump in a file of the work folder."""

    def __init__(self, display, program, work, name, args=(), **env):
        self.display = display
        self.dump_path = os.path.join(work, f"{name}.state")
        if os.path.exists(self.dump_path):
            os.remove(self.dump_path)
        self.process = subprocess.Popen([program, *args], env=display.env(VORNAL_STATE_DUMP=self.dump_path, **env),
                                        stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, f"{name}.log"), "w"))
        self.console = None
        self.layout = None

    def selector(self):
        found = wait_for(lambda: visible_windows(self.display, pid=str(self.process.pid)), 60)
        if not found:
            raise RuntimeError("no selector window")
        time.sleep(0.3)
        return found[0]

    def wait_console(self, configuration):
        caption = CAPTIONS[configuration]
        found = wait_for(lambda: visible_windows(self.display, name=f"^{caption}$"), 60)
        if not found:
            raise RuntimeError(f'no window titled "{caption}"')
        self.console = found[0]
        self.layout = geometry(self.display, self.console)
        return self.console

    def state(self):
        return read_state(self.dump_path)

    def at(self, tx, ty):
        return self.layout.point(CONSOLE_EXTENT, tx, ty)

    def focus_window(self):
        # No window manager gives it the input focus.
        xdotool(self.display, "windowfocus", "--sync", self.console, check=False)

    def close(self):
        """Closes the console as a window manager's close button does; the program's exit status."""
        if self.console:
            close_window(self.display, int(self.console))
        try:
            return self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


def open_console(display, program, work, configuration, how="keys", args=(), env=None):
    """The program started (with those variables added to its environment), its selector operated by mouse or
    by keys to open that console."""
    p = Program(display, program, work, configuration, args, **(env or {}))
    selector = p.selector()
    g = geometry(display, selector)
    label_top = {"circular": 2160, "illumination": 2880, "conformal": 3600}[configuration]
    if how == "mouse":
        x, y = g.point(SELECTOR_EXTENT, 520, label_top + 150)
        xdotool(display, "mousemove", x, y, "click", 1)
    else:
        # The choices in the order they stand: circular, illumination, conformal; the first has the focus
        # from the start.
        xdotool(display, "windowfocus", "--sync", selector, check=False)
        moves = {"circular": [], "illumination": ["Down"], "conformal": ["Down", "Down"]}[configuration]
        xdotool(display, "key", "--delay", 50, *moves, "Return" if configuration == "circular" else "space")
    p.wait_console(configuration)
    # The first second applies the start-up preset and gives the pointing the focus.
    if not wait_for(lambda: p.state().get("focus") == "HScroll1", 30):
        raise RuntimeError("the first second never gave the pointing the focus")
    return p


def close_window(display, window):
    send_close_request(display.name, window)


def send_close_request(display_name, window):
    """Asks WINDOW to close, as a window manager's close button does (WM_DELETE_WINDOW)."""
    import ctypes
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display_name.encode())
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


class Checks:
    """A window test's checks as they run: each printed as it is made, the failures kept for report()."""

    def __init__(self):
        self.failures = []

    def check(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            self.failures.append(what)
        return condition


def report(failures, started):
    """Prints the failures of a window test and gives its exit status."""
    print(f"{len(failures)} failures in {time.monotonic() - started:.1f} s")
    for fault in failures:
        print("FAIL:", fault)
    return 1 if failures else 0
