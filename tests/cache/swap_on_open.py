"""Swaps entries of a folder the moment a program opens them: the attacker of the purge's
race tests. Runs on the Unix side, beside Wine.

    python3 swap_on_open.py FOLDER REPORT SECONDS NAME:PARTNER...

Watches FOLDER; the first time the entry NAME in it is opened, NAME and PARTNER trade
places at once (renameat2 with RENAME_EXCHANGE, one atomic step), so a program that
checked NAME and then uses it by path again meets PARTNER. REPORT.ready appears once the
watch is set; the run ends when every pair has traded, when REPORT.stop appears, or after
SECONDS; REPORT then receives "seen=N swapped=M": how many of the pairs' entries were
seen opened, and how many of those traded places (one that is already gone cannot).
"""

import ctypes
import os
import select
import struct
import sys
import time

IN_OPEN = 0x20
IN_NONBLOCK = 0o4000
AT_FDCWD = -100
RENAME_EXCHANGE = 2
EVENT = struct.Struct("iIII")

libc = ctypes.CDLL(None, use_errno=True)


def exchange(a, b):
    if libc.renameat2(AT_FDCWD, os.fsencode(a), AT_FDCWD, os.fsencode(b), RENAME_EXCHANGE):
        raise OSError(ctypes.get_errno(), f"renameat2 {a} {b}")


def events(fd):
    data = os.read(fd, 65536)
    offset = 0
    while offset < len(data):
        _, mask, _, length = EVENT.unpack_from(data, offset)
        name = data[offset + EVENT.size:offset + EVENT.size + length].rstrip(b"\0")
        offset += EVENT.size + length
        yield mask, os.fsdecode(name)


def main(folder, report, seconds, pairs):
    partners = dict(pair.split(":", 1) for pair in pairs)
    fd = libc.inotify_init1(IN_NONBLOCK)
    if fd < 0 or libc.inotify_add_watch(fd, os.fsencode(folder), IN_OPEN) < 0:
        raise OSError(ctypes.get_errno(), "inotify")
    open(report + ".ready", "w").close()
    seen = swapped = 0
    deadline = time.monotonic() + seconds
    while partners and time.monotonic() < deadline and not os.path.exists(report + ".stop"):
        if not select.select([fd], [], [], 0.05)[0]:
            continue
        for mask, name in events(fd):
            partner = partners.pop(name, None) if mask & IN_OPEN else None
            if partner:
                seen += 1
                try:
                    exchange(os.path.join(folder, name), os.path.join(folder, partner))
                    swapped += 1
                except OSError:
                    pass  # one of the pair is already gone
    with open(report + ".partial", "w") as out:
        out.write(f"seen={seen} swapped={swapped}\n")
    os.rename(report + ".partial", report)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4:])
