"""The launcher's resource ids (res/resource.h), read as the art tools read them:
through res/tools/resource_ids.py.

    from qmharness.resources import ids
    ids.IDC_GAME_CLOSE
"""

import runpy

from .config import source_path

ids = runpy.run_path(source_path("res", "tools", "resource_ids.py"))["load"]()
