"""Where things are: taken from the environment CTest gives each test."""

import os
import re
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


def source_path(*parts):
    """A file of the source tree, by its path from the tree's top."""
    return os.path.join(_ROOT, *parts)


def wine_settings():
    """Wine's settings from scripts/wine.env, which the scripts read too: {name: value}."""
    settings = {}
    with open(source_path("scripts", "wine.env"), encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if not re.match(r"[A-Z_][A-Z0-9_]*=", line):
                raise RuntimeError(f"scripts/wine.env: not KEY=VALUE: {line}")
            key, value = line.split("=", 1)
            settings[key] = value
    return settings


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
