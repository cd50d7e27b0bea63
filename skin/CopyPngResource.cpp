#include "skin/CopyPngResource.h"
#include "skin/CGlobalLock.h"
#include <cstring>

UniqueGlobal CopyPngResource(HMODULE module, UINT id) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (!found)
        return {};
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL resource = size ? ::LoadResource(module, found) : nullptr;
    const void* bytes = resource ? ::LockResource(resource) : nullptr;
    if (!bytes)
        return {};
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block)
        return {};
    {
        CGlobalLock lock(block.Get());
        if (!lock.Get())
            return {};
        std::memcpy(lock.Get(), bytes, size);
    }
    return block;
}
