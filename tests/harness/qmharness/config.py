"""Where things are: taken from the environment CTest gives each test."""

import os
import tempfile

_HERE = os.path.dirname(os.path.abspath(__file__))
_ROOT = os.path.normpath(os.path.join(_HERE, "..", "..", ".."))


def _required(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set: run this test through ctest (scripts/test.sh)")
    return value


def launcher_exe():
    return _required("QUILLMOOR_EXE")


def probe_exe():
    return _required("QUILLMOOR_PROBE")


def wine_run():
    return os.environ.get("QUILLMOOR_WINE_RUN") or os.path.join(_ROOT, "scripts", "wine-run")


def wine_prefix_tool():
    return os.environ.get("QUILLMOOR_WINE_PREFIX_TOOL") or os.path.join(
        _ROOT, "scripts", "wine-prefix")


def wine_template():
    return _required("QUILLMOOR_WINE_TEMPLATE")


def artifacts_dir():
    """This test's folder for screenshots and logs, made on first use."""
    path = os.environ.get("QUILLMOOR_ARTIFACTS")
    if not path:
        path = os.path.join(tempfile.gettempdir(), "quillmoor-artifacts")
        os.environ["QUILLMOOR_ARTIFACTS"] = path
    os.makedirs(path, exist_ok=True)
    return path


def artifact_path(name):
    return os.path.join(artifacts_dir(), name)


def lane():
    """The display this test runs on: "bare" or "desktop" (see tests/CMakeLists.txt)."""
    return os.environ.get("QUILLMOOR_LANE", "bare")


def lane_display():
    """The X display of this test's lane: the session's own for the bare lane, the
    desktop session's (window manager, taskbar, tray) for the desktop lane."""
    if lane() == "desktop":
        return _required("QUILLMOOR_DESKTOP_DISPLAY")
    return _required("DISPLAY")
