#pragma once
#include <windows.h>

// The bytes of a PNG resource where the module maps them: they live as long as the module.
struct PngBytes {
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// Resource `id` (type "PNG") of `module`; empty when it is missing, empty or unreadable.
PngBytes PngResourceBytes(HMODULE module, UINT id);
