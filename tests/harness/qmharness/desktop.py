"""The desktop lane: Openbox as the window manager, tint2 as a taskbar along the top with
a system tray, and another program (xterm) to switch to. scripts/env.sh starts the
desktop; tests/CMakeLists.txt runs a test on it when its lane is "desktop".

On the desktop, unlike on the bare display:
- Wine docks notification icons in the taskbar's tray (24-pixel icons hosted by Wine's
  explorer.exe) instead of showing its own tray window.
- The window manager decides which window is active (_NET_ACTIVE_WINDOW); a click on a
  task button activates that window or, when it is the active one, minimises it.
- The work area starts below the taskbar, at y 36.
"""

import subprocess
import unittest

from . import config, x11
from .waiting import wait_until

OTHER_PROGRAM_TITLE = "other-program"
TRAY_ICON_SIZE = 24


def on_desktop():
    return config.lane() == "desktop"


def needs_desktop(test):
    """Runs a test in the desktop lane only: it needs a window manager, a taskbar or a tray."""
    return unittest.skipUnless(on_desktop(), "needs the desktop lane's window manager, "
                               "taskbar and tray")(test)


def _root_property(name):
    done = subprocess.run(["xprop", "-root", name], capture_output=True, text=True, timeout=30)
    return done.stdout


def window_property(window, name):
    """An X window's property as xprop prints it (empty when the window has none)."""
    done = subprocess.run(["xprop", "-id", str(window), name], capture_output=True, text=True,
                          timeout=30)
    return done.stdout if "=" in done.stdout else ""


def active_window():
    """The X window the window manager has made active, or 0."""
    value = _root_property("_NET_ACTIVE_WINDOW").split()[-1]
    return int(value, 16) if value.startswith("0x") else 0


def wait_active(window, timeout=20.0, what=None):
    return wait_until(lambda: active_window() == window, timeout,
                      what=what or f"X window {window:#x} active")


def taskbar_button(window):
    """The centre of a window's task button: tint2 tells each window where its button is."""
    def geometry():
        done = subprocess.run(["xprop", "-id", str(window), "_NET_WM_ICON_GEOMETRY"],
                              capture_output=True, text=True, timeout=30)
        return "=" in done.stdout and done.stdout
    text = wait_until(geometry, 20, what=f"a task button for X window {window:#x}")
    x, y, width, height = (int(v) for v in text.split("=", 1)[1].split(","))
    return x + width // 2, y + height // 2


def click_taskbar_button(window):
    x11.click(*taskbar_button(window))


def tray_icons():
    """(X window, screen centre) of each icon docked in the taskbar's tray, left to right."""
    done = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                          timeout=30)
    size = f"{TRAY_ICON_SIZE}x{TRAY_ICON_SIZE}+"
    icons = []
    for line in done.stdout.splitlines():
        if '("explorer.exe" "explorer.exe")' in line and size in line:
            x, y = (int(v) for v in line.split()[-1].lstrip("+").split("+"))
            icons.append((x + TRAY_ICON_SIZE // 2, y + TRAY_ICON_SIZE // 2, int(line.split()[0], 16)))
    return [(window, (x, y)) for x, y, window in sorted(icons) if _viewable(window)]


def _viewable(window):
    """Docked and shown: the tray lays out an icon's window before it maps it."""
    done = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True,
                          timeout=30)
    return "IsViewable" in done.stdout


def tray_icon(index=0, timeout=20.0):
    """(X window, screen centre) of the index-th docked icon, once it is there."""
    icons = wait_until(lambda: len(tray_icons()) > index and tray_icons(), timeout,
                       what="an icon docked in the taskbar's tray")
    return icons[index]


class OtherProgram:
    """xterm, a program that is not Wine's, at a given place: something to switch to."""

    def __init__(self, left, top, columns=80, rows=24):
        """Starts it, and makes it the active window as a program just opened is."""
        self._popen = subprocess.Popen(
            ["xterm", "-T", OTHER_PROGRAM_TITLE, "-geometry", f"{columns}x{rows}+{left}+{top}"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.window = wait_until(lambda: x11.search(name=f"^{OTHER_PROGRAM_TITLE}$",
                                                        pid=self._popen.pid), 30,
                                     what="the other program's window")[0]
            # Whether the window manager focuses a new window depends on how recent the
            # last input elsewhere was.
            x11.xdotool("windowactivate", "--sync", self.window)
            wait_active(self.window, what="the other program active once started")
        except BaseException:
            self.stop()
            raise

    def centre(self):
        left, top, width, height = x11.geometry(self.window)
        return left + width // 2, top + height // 2

    def activate(self):
        """Activates it by its task button, as a player would (a click on the active
        window's button would minimise it instead)."""
        if active_window() != self.window:
            click_taskbar_button(self.window)
        wait_active(self.window, what="the other program active")

    def stop(self):
        if self._popen.poll() is None:
            self._popen.terminate()
            self._popen.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
