"""Windows programs under Wine: the launcher itself and throw-away prefixes."""

import contextlib
import os
import shutil
import signal
import subprocess

from . import config
from .waiting import WaitTimeout


def wine_environment(prefix=None, extra=None):
    """The environment for a Wine run, in `prefix` or the session's prefix, with the
    variables in `extra` added and Wine's settings (scripts/wine.env) wherever neither
    sets them, as the scripts do."""
    env = dict(os.environ, **(extra or {}))
    for key, value in config.wine_settings().items():
        if not env.get(key):
            env[key] = value
    if prefix:
        env["WINEPREFIX"] = prefix
    return env


class WineProcess:
    """A Windows program started under Wine in a process group of its own.

    `pid` is the Linux PID, which Wine also puts into _NET_WM_PID of the
    program's X windows; the Windows PID differs (Probe.windows(exe=...) finds
    the windows from the Windows side). Output goes to a log in the artifacts.
    """

    def __init__(self, exe, args=(), prefix=None, log_name=None, env=None):
        name = log_name or os.path.splitext(os.path.basename(exe))[0]
        self.log_path = config.artifact_path(f"{name}.log")
        with open(self.log_path, "wb") as log:
            cwd = os.path.dirname(exe) if os.path.isabs(exe) else None
            self._popen = subprocess.Popen(
                [config.wine_run(), exe, *args], stdin=subprocess.DEVNULL, stdout=log,
                stderr=subprocess.STDOUT, env=wine_environment(prefix, env), cwd=cwd,
                start_new_session=True)

    @property
    def pid(self):
        return self._popen.pid

    @property
    def returncode(self):
        """The program's exit code (modulo 256, as Wine passes it on), or None."""
        return self._popen.poll()

    def running(self):
        return self._popen.poll() is None

    def wait_exit(self, timeout=30.0):
        """Waits for the program to end by itself and returns its exit code."""
        try:
            return self._popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"process {self.pid} still running after {timeout:g} s") from None

    def stop(self):
        """Ends the whole process group if the program is still running."""
        if not self.running():
            return
        for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 10)):
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self._popen.pid, sig)
            with contextlib.suppress(subprocess.TimeoutExpired):
                self._popen.wait(grace)
                return

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def _wineserver(prefix, *args):
    subprocess.run(["wineserver", *args], env=wine_environment(prefix), check=False,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)


@contextlib.contextmanager
def pristine_prefix(name="prefix"):
    """A fresh copy of the build tree's template prefix, deleted afterwards.

    Like the session prefix, it gets a lingering wineserver and a warm-up run,
    so Wine's background processes start outside the test's own process group.
    Pass the yielded path as `prefix` to WineProcess and Probe.
    """
    path = config.artifact_path(name)
    subprocess.run([config.wine_prefix_tool(), "copy", config.wine_template(), path], check=True)
    try:
        _wineserver(path, "-p60")
        subprocess.run([config.wine_run(), "cmd", "/c", "exit"], env=wine_environment(path),
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120, check=False)
        yield path
    finally:
        _wineserver(path, "-k")
        _wineserver(path, "-w")
        shutil.rmtree(path, ignore_errors=True)
