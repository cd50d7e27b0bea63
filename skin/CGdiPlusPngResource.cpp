#include "skin/CGdiPlusPngResource.h"
#include "framework/ComPtr.h"
#include "skin/CGlobalLock.h"
#include "skin/CopyPngResource.h"
#include <gdiplus.h>
#include <memory>
#include <utility>

CGdiPlusPngResource::~CGdiPlusPngResource() {
    Empty();
}

// The image goes first: GDI+ may read from the block for as long as the image exists.
void CGdiPlusPngResource::Empty() {
    m_pImage.reset();
    if (m_hBuffer) {
        ::GlobalUnlock(m_hBuffer.Get());
        m_hBuffer.Reset();
    }
}

bool CGdiPlusPngResource::LoadFromResource(UINT id, HMODULE module) {
    Empty();

    // Declared so that a failure unwinds image, stream, lock, block: never the block
    // under a live image.
    UniqueGlobal block = CopyPngResource(module, id);
    if (!block)
        return false;
    CGlobalLock lock(block.Get());
    if (!lock.Get())
        return false;

    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(block.Get(), FALSE, stream.Put())))
        return false;
    std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream.Get()));
    // GDI+ keeps its own reference to the stream while the image lives.
    stream.Reset();
    if (!image || image->GetLastStatus() != Gdiplus::Ok)
        return false;

    m_pImage = std::move(image);
    lock.Keep();
    m_hBuffer = std::move(block);
    return true;
}
