#pragma once
#include "framework/Handles.h"

// The bytes of PNG resource `id` (type "PNG") of `module`, copied into a movable global
// block of their own, unlocked: what GDI+ decodes from through a stream. Null when the
// resource is missing, empty or cannot be read.
UniqueGlobal CopyPngResource(HMODULE module, UINT id);
