/*
 * Each step runs only if the one before it succeeded, so a missing, zero-size or unloadable
 * resource falls through to an empty result.
 */
#include "skin/PngResourceBytes.h"

PngBytes PngResourceBytes(HMODULE module, UINT id) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    const DWORD size = found ? ::SizeofResource(module, found) : 0;
    HGLOBAL resource = size ? ::LoadResource(module, found) : nullptr;
    const auto* data = resource ? static_cast<const BYTE*>(::LockResource(resource)) : nullptr;
    if (!data)
        return {};
    return {data, size};
}
