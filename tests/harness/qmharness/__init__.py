"""Helpers for whole-program tests: the launcher under Wine on Xvfb.

Tests run through CTest (quillmoor_add_gui_test), which puts the launcher, the
qmprobe tool and an artifact folder into the environment and runs each script
in a fresh Wine prefix of its own (isolated.py); scripts/test.sh has already
started Xvfb with a compositor.
"""

from .config import artifact_path, artifacts_dir, launcher_exe, probe_exe
from .portal import RecordingServer
from .probe import BackgroundProbe, Probe, Rect, Window
from .waiting import WaitTimeout, wait_until
from .wine import WineProcess, pristine_prefix, wine_environment
from . import desktop, x11

__all__ = [
    "BackgroundProbe", "Probe", "Rect", "RecordingServer", "WaitTimeout", "Window",
    "WineProcess", "artifact_path", "artifacts_dir", "launcher_exe", "pristine_prefix",
    "probe_exe", "wait_until", "wine_environment", "x11",
]
