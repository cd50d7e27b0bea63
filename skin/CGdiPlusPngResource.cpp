#include "skin/CGdiPlusPngResource.h"
#include "framework/ComPtr.h"
#include "skin/CGlobalLock.h"
#include <gdiplus.h>
#include <cstring>
#include <memory>
#include <utility>

CGdiPlusPngResource::~CGdiPlusPngResource() {
    Empty();
}

// The image goes first: GDI+ may read from the block for as long as the image exists.
void CGdiPlusPngResource::Empty() {
    delete std::exchange(m_pImage, nullptr);
    if (m_hBuffer) {
        ::GlobalUnlock(m_hBuffer.Get());
        m_hBuffer.Reset();
    }
}

bool CGdiPlusPngResource::LoadFromResource(UINT id, HMODULE module) {
    Empty();

    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (!found)
        return false;
    const DWORD size = ::SizeofResource(module, found);
    if (size == 0)
        return false;
    HGLOBAL resource = ::LoadResource(module, found);
    const void* bytes = resource ? ::LockResource(resource) : nullptr;
    if (!bytes)
        return false;

    // Declared so that a failure unwinds image, stream, lock, block: never the block
    // under a live image.
    UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE, size));
    if (!block)
        return false;
    CGlobalLock lock(block.Get());
    if (!lock.Get())
        return false;
    std::memcpy(lock.Get(), bytes, size);

    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(block.Get(), FALSE, stream.Put())))
        return false;
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream.Get()));
    // GDI+ keeps its own reference to the stream while the image lives.
    stream.Reset();
    if (!image || image->GetLastStatus() != Gdiplus::Ok)
        return false;

    m_pImage = image.release();
    lock.Keep();
    m_hBuffer = std::move(block);
    return true;
}
