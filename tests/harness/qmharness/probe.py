"""The qmprobe tool: the Windows side's view of windows, keys and the tray."""

import queue
import subprocess
import threading
import time
from dataclasses import dataclass
from typing import Optional

from . import config
from .waiting import WaitTimeout
from .wine import wine_environment

WS_MAXIMIZE = 0x01000000
WS_MINIMIZE = 0x20000000
WS_VISIBLE = 0x10000000
WS_CAPTION = 0x00C00000
WS_POPUP = 0x80000000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080
WS_EX_APPWINDOW = 0x00040000
WS_EX_LAYERED = 0x00080000
WM_CLOSE = 0x0010


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    right: int
    bottom: int

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    @property
    def center(self):
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)

    @classmethod
    def parse(cls, text):
        return cls(*(int(v) for v in text.split(",")))


@dataclass(frozen=True)
class Window:
    hwnd: int
    pid: int
    owner: int
    id: int
    visible: bool
    style: int
    exstyle: int
    rect: Rect
    class_name: str
    title: str
    colorkey: Optional[int] = None
    alpha: Optional[int] = None

    @property
    def maximized(self):
        return bool(self.style & WS_MAXIMIZE)

    @property
    def minimized(self):
        return bool(self.style & WS_MINIMIZE)

    @property
    def topmost(self):
        return bool(self.exstyle & WS_EX_TOPMOST)

    @property
    def layered(self):
        return bool(self.exstyle & WS_EX_LAYERED)

    @classmethod
    def parse(cls, line):
        fields = _fields(line)
        optional = {k: int(fields[k], 0) for k in ("colorkey", "alpha") if k in fields}
        return cls(hwnd=int(fields["hwnd"], 16), pid=int(fields["pid"]),
                   owner=int(fields["owner"], 16), id=int(fields["id"]),
                   visible=fields["visible"] == "1", style=int(fields["style"], 16),
                   exstyle=int(fields["exstyle"], 16), rect=Rect.parse(fields["rect"]),
                   class_name=fields["class"], title=fields["title"], **optional)


def _fields(line):
    """Parses one output line: tab-separated key=value pairs."""
    return dict(part.partition("=")[::2] for part in line.split("\t"))


class ProbeError(RuntimeError):
    pass


class Probe:
    """Runs qmprobe under Wine in the session's prefix or in `prefix`."""

    def __init__(self, prefix=None):
        self.prefix = prefix

    def command(self, *args):
        return [config.wine_run(), config.probe_exe(), *map(str, args)]

    def run(self, *args, timeout=60):
        """Runs one command; returns (exit code, output lines). Usage errors raise."""
        done = subprocess.run(self.command(*args), env=wine_environment(self.prefix),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        if done.returncode == 2:
            raise ProbeError(f"qmprobe {' '.join(map(str, args))}: "
                             + done.stderr.decode("utf-8", "replace"))
        return done.returncode, done.stdout.decode("utf-8").splitlines()

    def _single(self, *args):
        code, lines = self.run(*args)
        if code != 0 or len(lines) != 1:
            raise ProbeError(f"qmprobe {' '.join(args)} failed ({code}): {lines}")
        return _fields(lines[0])

    def screen(self):
        fields = self._single("screen")
        return int(fields["width"]), int(fields["height"])

    def work_area(self):
        fields = self._single("workarea")
        return Rect(*(int(fields[k]) for k in ("left", "top", "right", "bottom")))

    def foreground(self):
        """The foreground window, or None."""
        code, lines = self.run("foreground")
        return Window.parse(lines[0]) if code == 0 and lines else None

    def _windows(self, *args):
        return [Window.parse(line) for line in self.run(*args)[1]]

    def find(self, title=None, class_name=None):
        """Top-level windows whose title and/or class match exactly."""
        args = ["find"]
        if title is not None:
            args += ["--title", title]
        if class_name is not None:
            args += ["--class", class_name]
        return self._windows(*args)

    def windows(self, exe=None, pid=None):
        """Top-level windows (hidden ones too) of a process, by image name or Windows PID."""
        args = ["windows"]
        if exe is not None:
            args += ["--exe", exe]
        if pid is not None:
            args += ["--pid", pid]
        return self._windows(*args)

    def children(self, hwnd):
        return self._windows("children", hex(hwnd))

    def close(self, hwnd):
        """Posts WM_CLOSE; False if the window is gone."""
        return self.run("close", hex(hwnd))[0] == 0

    def show(self, hwnd, command):
        """ShowWindow(hwnd, command) with a name (hide, show, minimize, maximize,
        restore, shownormal, showna) or a number; returns whether it was visible."""
        return _fields(self.run("show", hex(hwnd), command)[1][0])["wasvisible"] == "1"

    def post(self, hwnd, message, wparam=0, lparam=0):
        return self.run("post", hex(hwnd), message, wparam, lparam)[0] == 0

    def answers(self, hwnd, timeout_ms=30000):
        """Whether the window's thread takes a message within the time: it is back in its
        message loop."""
        return self.run("answer", hex(hwnd), "--wait", timeout_ms)[0] == 0

    def hotkey_free(self, key, mods="none"):
        """Whether RegisterHotKey for key (e.g. "F10") succeeds right now."""
        code, lines = self.run("hotkey", key, "--mods", mods)
        return code == 0 and _fields(lines[0]).get("registered") == "1"

    def start(self, *args):
        """Starts a long-running command (hotkey --wait, tray --wait)."""
        return BackgroundProbe(self.command(*args), wine_environment(self.prefix))


class BackgroundProbe:
    """A qmprobe command that keeps running; its lines are read as they come."""

    def __init__(self, command, env):
        self._popen = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._lines = queue.Queue()
        self._ended = False
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        with self._popen.stdout:
            for raw in self._popen.stdout:
                self._lines.put(raw.decode("utf-8").rstrip("\n"))
        self._lines.put(None)

    def expect(self, key, value=None, timeout=30.0):
        """Waits for a line with `key` (and `value`, if given); returns the value."""
        deadline = time.monotonic() + timeout
        while True:
            line = None
            if not self._ended:
                try:
                    line = self._lines.get(timeout=max(0.0, deadline - time.monotonic()))
                except queue.Empty:
                    pass
            self._ended = self._ended or (line is None and self._popen.poll() is not None)
            if line is None:
                how = "before it ended" if self._ended else f"within {timeout:g} s"
                raise WaitTimeout(f"qmprobe printed no {key}={value or '*'} {how}; "
                                  f"lines: {self.seen}")
            self.seen.append(line)
            fields = _fields(line)
            if key in fields and (value is None or fields[key] == value):
                return fields[key]

    def wait_exit(self, timeout=30.0):
        return self._popen.wait(timeout)

    def stop(self):
        if self._popen.poll() is None:
            self._popen.kill()
            self._popen.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
