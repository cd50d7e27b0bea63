/*
 * Copies the resource's bytes into a new movable global block that owns them. The lock ends before
 * the block is returned, so the caller gets it unlocked.
 */
#include "skin/CopyPngResource.h"
#include "skin/CGlobalLock.h"
#include "skin/PngResourceBytes.h"
#include <cstring>

UniqueGlobal CopyPngResource(HMODULE module, UINT id) {
    const PngBytes bytes = PngResourceBytes(module, id);
    if (!bytes.data)
        return {};
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, bytes.size));
    if (!block)
        return {};
    {
        CGlobalLock lock(block.Get());
        if (!lock.Get())
            return {};
        std::memcpy(lock.Get(), bytes.data, bytes.size);
    }
    return block;
}
