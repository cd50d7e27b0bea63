#include "skin/LoadPngImage.h"
#include "framework/ComPtr.h"
#include "framework/Handles.h"
#include "skin/CGlobalLock.h"
#include <gdiplus.h>
#include <cstring>

Gdiplus::Image* LoadPngImage(HMODULE module, WORD id) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (!found)
        return nullptr;
    const DWORD size = ::SizeofResource(module, found);
    HGLOBAL resource = ::LoadResource(module, found);
    if (!resource)
        return nullptr;

    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block)
        return nullptr;
    {
        CGlobalLock lock(block.Get());
        const void* bytes = ::LockResource(resource);
        if (!lock.Get() || !bytes)
            return nullptr;
        std::memcpy(lock.Get(), bytes, size);
    }

    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(block.Get(), TRUE, stream.Put())))
        return nullptr;
    // The stream frees the block when its last reference goes: ours goes on return,
    // GDI+'s when the caller deletes the image.
    block.Release();
    return Gdiplus::Image::FromStream(stream.Get());
}
