"""The real program in a real window, on an X server and in a home of its own, for benchmarks that press keys."""

import contextlib
import ctypes
import os
import subprocess
import time

COLUMNS, ROWS = 80, 25
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


class XImage(ctypes.Structure):
    _fields_ = [*((name, ctypes.c_int) for name in ("width", "height", "offset", "format")), ("data", ctypes.c_void_p)]


x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XGetImage.restype = ctypes.POINTER(XImage)


class Window:
    def __init__(self, environment, pid, started_at):
        def xdotool(*words):
            return subprocess.check_output(["xdotool", *words], env=environment, text=True, timeout=30)

        name = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid)).split()[0]
        xdotool("windowfocus", "--sync", name)
        geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", name).split())
        self.cell_width, self.cell_height = int(geometry["WIDTH"]) // COLUMNS, int(geometry["HEIGHT"]) // ROWS
        self.id = ctypes.c_ulong(int(name))
        self.display = ctypes.c_void_p(x11.XOpenDisplay(environment["DISPLAY"].encode()))
        self.process_id, self.started_at = pid, started_at

    def press(self, keys):
        """Keys by their X names, parted by blanks: "Control_L+a Return"."""
        for chord in keys.split():
            codes = [x11.XKeysymToKeycode(self.display, x11.XStringToKeysym(name.encode())) & 0xFF
                     for name in chord.split("+")]
            for is_down in (True, False):
                for code in codes:
                    xtest.XTestFakeKeyEvent(self.display, code, is_down, 0)
        x11.XFlush(self.display)

    def cells(self, row, first=1, last=COLUMNS):
        """The pixels of these cells, counted from 1: blue, green, red and a spare byte for each."""
        width = (last - first + 1) * self.cell_width
        image = x11.XGetImage(self.display, self.id, (first - 1) * self.cell_width, (row - 1) * self.cell_height,
                              width, self.cell_height, ALL_PLANES, Z_PIXMAP)
        pixels = ctypes.string_at(image.contents.data, 4 * width * self.cell_height)
        x11.XDestroyImage(image)
        return pixels

    def has_status(self):
        """A message stands in red at the end of the last row."""
        blue, green, red = self.cells(ROWS, COLUMNS - 1, COLUMNS - 1)[:3]
        return red > blue and red > green

    def time(self, keys, is_done):
        """The milliseconds from pressing the keys until `is_done` answers true."""
        start = time.perf_counter()
        self.press(keys)
        while not is_done():
            if time.perf_counter() - start > 60:
                raise TimeoutError(f"no answer to {keys}")
            time.sleep(0.0005)
        return 1000 * (time.perf_counter() - start)

    def time_change(self, keys, row, first=1, last=COLUMNS):
        before = self.cells(row, first, last)
        return self.time(keys, lambda: self.cells(row, first, last) != before)


@contextlib.contextmanager
def running(command, **options):
    with subprocess.Popen(command, **options) as process:
        try:
            yield process
        finally:
            process.terminate()


@contextlib.contextmanager
def open_window(program, home, sound=None):
    """The settings are in `home`/quelmar. Sound takes its real time, and goes nowhere, or to the file `sound`."""
    with running(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as server:
        environment = {"PATH": os.environ["PATH"], "DISPLAY": ":" + server.stdout.readline().strip(),
                       "LC_ALL": "C.UTF-8", "SDL_AUDIODRIVER": "dummy", "DBUS_SESSION_BUS_ADDRESS": "disabled:",
                       **dict.fromkeys(("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"), str(home))}
        if sound:
            environment.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(sound))
        started_at = time.perf_counter()
        with running([program], env=environment, stderr=subprocess.DEVNULL) as process:
            yield Window(environment, process.pid, started_at)
