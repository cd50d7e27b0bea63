"""Runs one whole-program test script in a Wine prefix of its own.

    python3 -m qmharness.isolated script.py [args...]

The script runs on its lane's display (config.lane_display()). The prefix is a
fresh copy of the build tree's template with its own
wineserver, so nothing that earlier tests left running or wrote into the
session prefix can reach the script, and everything it starts under Wine ends
with it. The copy is deleted afterwards.
"""

import os
import subprocess
import sys

from .config import lane_display
from .wine import pristine_prefix


def main(argv):
    if len(argv) < 2:
        print("usage: python3 -m qmharness.isolated script.py [args...]", file=sys.stderr)
        return 2
    # Wine's own background processes start with the prefix: they must see the lane's display.
    os.environ["DISPLAY"] = lane_display()
    with pristine_prefix("wine-prefix") as prefix:
        env = dict(os.environ, WINEPREFIX=prefix)
        return subprocess.run([sys.executable, *argv[1:]], env=env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
