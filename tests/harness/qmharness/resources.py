"""The launcher's resource ids (res/resource.h), read as the art tools read them:
through res/tools/resource_ids.py.

    from qmharness.resources import ids
    ids.IDC_GAME_CLOSE
"""

import importlib.util

from .config import source_path


def _resource_ids_module():
    spec = importlib.util.spec_from_file_location(
        "resource_ids", source_path("res", "tools", "resource_ids.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


ids = _resource_ids_module().load()
