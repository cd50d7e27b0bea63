"""The X side: finding, focusing and clicking windows, keys and screenshots.

Wine quirks under plain Xvfb (no window manager) that tests must know:
- RegisterHotKey hot keys reach a Wine program only while one of Wine's own
  windows has the X input focus; focus one (focus()) before pressing the key.
- There is no XEmbed system tray, yet Shell_NotifyIconW succeeds: Wine's
  explorer then shows its own window "Wine System Tray" with the icons in
  20-pixel cells from the left, and clicks on a cell reach the icon's owner
  (click_tray_icon()). The window exists only while an icon does.
- Screenshots blend per-pixel alpha only with a compositor (scripts/test.sh
  runs xcompmgr).
"""

import subprocess
import tempfile

from .config import artifact_path
from .waiting import wait_until

TRAY_WINDOW_NAME = "Wine System Tray"
TRAY_CELL = 20


def xdotool(*args, check=True):
    done = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                          timeout=30)
    if check and done.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {done.stderr.strip()}")
    return done.stdout


def search(name=None, class_name=None, pid=None, visible=True):
    """X window ids matching all given criteria (name and class are regexes)."""
    args = ["search"]
    if visible:
        args.append("--onlyvisible")
    if pid is not None:
        args += ["--pid", pid]
    if class_name is not None:
        args += ["--class", class_name]
    if name is not None:
        args += ["--name", name]
    # xdotool needs a pattern even when only --pid is given.
    if name is None and class_name is None:
        args.append("")
    # A search that finds nothing exits 1: that is an answer, not an error.
    return [int(w) for w in xdotool(*args, check=False).split()]


def geometry(window):
    """(x, y, width, height) of an X window on the screen."""
    fields = dict(line.split("=", 1) for line in
                  xdotool("getwindowgeometry", "--shell", window).split())
    return tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def focused_window():
    return int(xdotool("getwindowfocus", "-f").strip())


def focus(window, timeout=10.0):
    """Gives the X input focus to a window and waits until it has it."""
    xdotool("windowfocus", window)
    wait_until(lambda: focused_window() == window, timeout, what=f"focus on X window {window}")


def key(*keys):
    """Presses keys (X keysyms, e.g. "F10", "Escape", "alt+F4") on the focused window."""
    xdotool("key", "--clearmodifiers", *keys)


def mouse_location():
    fields = dict(line.split("=", 1) for line in xdotool("getmouselocation", "--shell").split())
    return int(fields["X"]), int(fields["Y"])


def move_mouse(x, y, timeout=10.0):
    # Not "mousemove --sync": it waits for motion and hangs when the pointer
    # is already there.
    xdotool("mousemove", x, y)
    wait_until(lambda: mouse_location() == (x, y), timeout, what=f"pointer at {x},{y}")


def click(x, y, button=1):
    """Clicks at screen coordinates."""
    move_mouse(x, y)
    xdotool("click", button)


def click_in(window, x, y, button=1):
    """Clicks at coordinates relative to an X window."""
    left, top, _, _ = geometry(window)
    click(left + x, top + y, button)


def click_tray_icon(index=0, button=1, timeout=10.0):
    """Clicks the index-th icon of Wine's standalone tray window."""
    tray = wait_until(lambda: search(name=f"^{TRAY_WINDOW_NAME}$"), timeout,
                      what="Wine's tray window")[0]
    click_in(tray, TRAY_CELL * index + TRAY_CELL // 2, TRAY_CELL // 2, button)


def window_name(window):
    return xdotool("getwindowname", window, check=False).strip()


def screen_pixel(x, y):
    """The (r, g, b) colour the screen shows at x, y."""
    from PIL import Image
    with tempfile.NamedTemporaryFile(suffix=".png") as shot:
        subprocess.run(["import", "-window", "root", shot.name], check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with Image.open(shot.name) as image:
            return image.convert("RGB").getpixel((x, y))


def wait_drawn(x, y, looks_right, what, timeout=30.0):
    """Waits until the screen shows at x, y what looks_right accepts: windows paint, and
    the compositor draws, a little after they were asked to."""
    return wait_until(lambda: looks_right(screen_pixel(x, y)), timeout, what=what)


def screenshot(name):
    """Saves the whole screen as <artifacts>/<name>.png and returns the path."""
    path = artifact_path(f"{name}.png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return path
