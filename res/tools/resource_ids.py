"""The launcher's resource ids, read from res/resource.h.

res/resource.h is the one table of ids: the resource script and the C++ code include
it, and the art tools and the whole-program tests read it through this module.
"""

import os
import re
import types

RESOURCE_H = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                          "resource.h")
_ENTRY = re.compile(r"#define\s+([A-Z_][A-Z0-9_]*)\s+([0-9]+)")


def read(path=RESOURCE_H):
    """{name: id} of every `#define NAME number` line. Any other #define is refused, so
    that nothing in the table is skipped unseen."""
    ids = {}
    with open(path, encoding="utf-8") as header:
        for number, line in enumerate(header, 1):
            line = line.split("//", 1)[0].strip()
            if not line.startswith("#define"):
                continue
            entry = _ENTRY.fullmatch(line)
            if not entry:
                raise ValueError(f"{path}:{number}: not `#define NAME number`: {line}")
            ids[entry[1]] = int(entry[2])
    return ids


def load(path=RESOURCE_H):
    """The ids as attributes: load().IDP_LOGIN_FRAME."""
    return types.SimpleNamespace(**read(path))
